/*
 * Pans a mono sound to 2, 4, 6 or 8 channels as one direct path plus a number of indirect ones,
 * each with its own delay, low-pass filter and channel gains. The caller's side only queues
 * commands; their handlers copy settings records into a three-slot queue, and the renderer
 * normally takes the next record once the previous one's update interval has been counted down.
 * Process feeds the input into a delay line shared by the paths, and PanOutput cuts the block at
 * record boundaries while PanPath adds each live path to the outputs. Paths own two slots, so a
 * replaced path can fade out while its successor fades in. Output is silent until two records have
 * arrived, and gains and delays are held when records run out.
 */
#include "routing/Pan3D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

// One input to 2, 4, 6 or 8 outputs, closed by the -1 pair. CreateInstance checks the same four
// output counts, so a new layout has to be added in both places.
const ChannelMap kPan3DChannelMaps[] = {{1, 2}, {1, 4}, {1, 6}, {1, 8}, {-1, -1}};

constexpr uint32_t kPan3DDegrees = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_DEGREES);

// Rows here and in kPan3DParameterToolSide follow the same order: five constructor parameters, the
// master level, then the event's settings pointer. Inserting a row in one table means inserting it
// at the same place in the other.
ParameterDescRunTime sPan3DParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.2), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(0.0), 0.0, 32.0, nullptr},
    {kPan3DDegrees, Param::Double(30.0), 1.0, 90.0, nullptr},
    {kPan3DDegrees, Param::Double(110.0), 90.0, 180.0, nullptr},
    {kPan3DDegrees, Param::Double(150.0), 90.0, 180.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(1.0), -100000.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_POINTER), Param::Double(0.0), 0.0, 0.0, nullptr},
};

const ParameterDescToolSide kPan3DParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXDELAY", "Maximum Delay",
     "Length of the delay line; longer delays are clamped to it.", 0.0, 10.0, nullptr, 1},
    {"CONSTRUCTORPARAM_MAXINDIRECTPATHS", "Maximum Paths (i.e. reflected or diffracted paths)",
     "Indirect paths rendered.", 0.0, 32.0, nullptr, 1},
    {"CONSTRUCTORPARAM_FRONTANGLE", "Front Angle", nullptr, 1.0, 90.0, nullptr, 0},
    {"CONSTRUCTORPARAM_REARANGLE", "Rear Angle", nullptr, 90.0, 180.0, nullptr, 0},
    {"CONSTRUCTORPARAM_FARREARANGLE", "Far Rear Angle", nullptr, 90.0, 180.0, nullptr, 0},
    {"ATTRIBUTE_SETMASTERLEVEL", "Master Level", "Multiplies every path gain.", -100000.0, 100000.0, nullptr,
     1},
    {"APPLYDSPSETTINGSPARAM_DSPSETTINGS", "DSP Settings", "Address of the paths' settings record.", 0.0, 0.0,
     nullptr, 1},
};

EventDescRunTime sPan3DEvents[] = {{1, nullptr}, {0, nullptr}};
const EventDescToolSide kPan3DEventToolSide[] = {
    {"EVENT_APPLYDSPSETTINGS", "ApplyDspSettingsParam", "Apply DSP Settings",
     "Queues a copy of a settings record.", 1},
    {"EVENT_STOP", nullptr, "Stop", "Silences every path at once.", 1},
};

const PlugInDescToolSide kPan3DToolSide = {
    "Panner (3D)", "Places a mono sound in space with delays, Doppler and air filtering."};
const PlugInModule kPan3DModule = {nullptr, nullptr, &Pan3D::Process, nullptr};

constexpr float K_PAN3_D_PI = 3.1415927f;
constexpr float K_ROOT_TWO = 1.414f; // the single-precision constant the filter designs use
constexpr float K_SHELF_HERTZ = 1000.0f;
constexpr float K_PHASE_FRACTION = 0.000015258f; // 1 / 65536
constexpr uint32_t K_ALIGN = 32;

// Carries the address of the caller's record and not its contents. The copy is made in
// ApplyDSPSettingsHandler, so the record must stay valid and unchanged until that handler has run.
struct ApplyCommand : Command {
    Pan3D* mpPan;
    const Pan3D::DSPSettings* mpSettings;
};

int RoundHalfAway(double value)
{
    return FloatToIntSaturated(value < 0.0 ? value - 0.5 : value + 0.5);
}

// GetSize and CreateInstance both take the path count from here, which keeps the bytes reserved
// behind the object equal to the bytes CreateInstance clears. Without parameters the count is the
// full maximum.
int MaxPaths(const Param* params)
{
    if (!params)
        return Pan3D::K_MAX_PATHS;
    // The raw integer, kept inside the path arrays.
    return std::clamp(int(params[Pan3D::CONSTRUCTORPARAM_MAXINDIRECTPATHS].mInt), 0, Pan3D::K_MAX_PATHS);
}

// Where each region lies in the block, for a delay line of `lineLength` floats and `paths`
// indirect paths.
struct BlockLayout {
    // Each region starts at the previous one's end, rounded up to 32 bytes. There are three
    // settings records for the queue, two direct slots, and two slots per indirect path, so 4
    // paths need 8 PathInfo entries.
    explicit BlockLayout(uint32_t lineLength, int paths)
    {
        work = 0;
        line = RoundUp(work + sizeof(float) * K_MIX_FRAMES, K_ALIGN);
        settings = RoundUp(line + sizeof(float) * lineLength, K_ALIGN);
        direct = RoundUp(settings + 3 * sizeof(Pan3D::DSPSettings), K_ALIGN);
        indirect = RoundUp(direct + 2 * sizeof(Pan3D::DirSlot), K_ALIGN);
        size = RoundUp(indirect + 2 * uint32_t(paths) * sizeof(Pan3D::PathInfo), K_ALIGN);
    }
    uint32_t work, line, settings, direct, indirect, size;
};

} // namespace

PlugInDescRunTime Pan3D::sPlugInDescRunTime =
    MakePlugInDesc("Pan3D", &Pan3D::GetSize, &Pan3D::CreateInstance, &kPan3DModule, kPan3DChannelMaps,
                   sPan3DParameters, sPan3DEvents, nullptr, "Pn30", PLUGINTYPE_STANDARD, 5, 1, 2, 0);
const PlugInRegistration Pan3D::sRegistration = {
    &sPlugInDescRunTime, &kPan3DToolSide, kPan3DParameterToolSide, kPan3DEventToolSide, nullptr, true, false};

uint32_t Pan3D::GetSize(const PlugInConfig1* config)
{
    const int paths = MaxPaths(config ? config->mpParams : nullptr);
    // The tail holds the small per-path indices that mpCurrentIndirect points to. The object size
    // is rounded to 8 here exactly as in CreateInstance, and the two expressions must stay equal.
    return RoundUp(uint32_t(sizeof(Pan3D)), 8) + 2 * uint32_t(paths);
}

bool Pan3D::CreateInstance(PlugIn* instance, const Param* params)
{
    const int outputs = instance->mNumOutputChannels;
    if (outputs != 2 && outputs != 4 && outputs != 6 && outputs != 8)
        return false;
    Pan3D* pan = Initialize<Pan3D>(instance);
    pan->InitializeAttributes(pan->mAttributes);
    const float maxDelay = params ? params[CONSTRUCTORPARAM_MAXDELAY].GetFloat() : 1.0f;
    // A NaN or infinite delay becomes 0, because clamp alone would let a NaN through. When there
    // are no parameters the line is sized for 1 second.
    pan->mMaxDelay = std::isfinite(maxDelay) ? std::clamp(maxDelay, 0.0f, 10.0f) : 0.0f;
    pan->mMaxPaths = MaxPaths(params);
    pan->mpCurrentIndirect =
        reinterpret_cast<int8_t*>(reinterpret_cast<uint8_t*>(pan) + RoundUp(uint32_t(sizeof(Pan3D)), 8));
    std::memset(pan->mpCurrentIndirect, 0, 2 * size_t(pan->mMaxPaths));

    System* system = pan->mpSystem;
    pan->mSampleRate = system->mSampleRate;
    pan->mConversionRate = pan->mSampleRate;
    pan->mInverseRate = pan->mSampleRate > 0.0f ? 1.0f / pan->mSampleRate : 0.0f;
    pan->mMaxDelaySamples = RoundHalfAway(double(pan->mMaxDelay) * double(pan->mSampleRate));
    // Rounding down after adding 767 leaves at least 512 samples beyond the longest delay. At
    // 48000 Hz a maximum of 0.2 s is 9600 samples; 10367 / 256 gives 40, so the line is 10240
    // long. The spare room keeps the block being written apart from the oldest samples still being
    // read.
    pan->mDelayLineLength = (uint32_t(pan->mMaxDelaySamples) + 767u) / 256u * 256u;

    const BlockLayout layout(pan->mDelayLineLength, pan->mMaxPaths);
    void* block = system->mpAllocator->Alloc(
        layout.size, "Vy::Audio::Core::Pan3D::Delay line, internal buffer and DSPSettingsLocal", 0, K_ALIGN,
        0);
    if (!block)
        return false;
    // Zeroing gives a silent delay line, so a path with a long delay reads silence until real
    // input has travelled that far.
    std::memset(block, 0, layout.size);
    uint8_t* bytes = static_cast<uint8_t*>(block);
    pan->mpBlock = block;
    pan->mpWork = reinterpret_cast<float*>(bytes + layout.work);
    pan->mpDelayLine = reinterpret_cast<float*>(bytes + layout.line);
    pan->mpSettings = reinterpret_cast<DSPSettings*>(bytes + layout.settings);
    pan->mpDirect = reinterpret_cast<DirSlot*>(bytes + layout.direct);
    pan->mpIndirect = reinterpret_cast<PathInfo*>(bytes + layout.indirect);
    pan->ResetQueue();
    pan->mState = pan->mStateCopy = STATE_EMPTY;
    pan->mCountdown = 0;
    pan->mWritePosition = 0;
    // The voice rings out for the delay line's length after its source stops.
    pan->SetDecayContribution(float(pan->mDelayLineLength));

    const float front =
        params ? params[CONSTRUCTORPARAM_FRONTANGLE].GetFloat() : sDefaultConstructorFrontAngle;
    const float rear = params ? params[CONSTRUCTORPARAM_REARANGLE].GetFloat() : sDefaultConstructorRearAngle;
    const float farRear =
        params ? params[CONSTRUCTORPARAM_FARREARANGLE].GetFloat() : sDefaultConstructorFarRearAngle;
    pan->mKernel.SpeakerConfig(outputs, front, rear, farRear);
    // With 6 or 8 outputs the last channel gets no panned signal, leaving 5 or 7 to work on.
    // PanOutput silences that channel itself.
    pan->mPannedChannels = outputs >= 6 ? outputs - 1 : outputs;
    return true;
}

void Pan3D::ReleaseEvent()
{
    if (mpBlock)
        mpSystem->mpAllocator->Free(mpBlock, 0);
    // Clearing the pointer keeps the destructor from freeing the same block a second time.
    mpBlock = nullptr;
}

Pan3D::~Pan3D()
{
    if (mpBlock && mpSystem)
        mpSystem->mpAllocator->Free(mpBlock, 0);
}

// ---- Caller's side -----------------------------------------------------------------------------

void Pan3D::EventEvent(unsigned index, Param* params)
{
    System* system = mpSystem;
    if (index == EVENT_APPLYDSPSETTINGS) {
        const Param& param = params[APPLYDSPSETTINGSPARAM_DSPSETTINGS];
        ApplyCommand* record = system->QueueCommand<ApplyCommand>();
        if (record) {
            record->mpHandler = &Pan3D::ApplyDSPSettingsHandler;
            record->mpPan = this;
            // A parameter of another type is turned into a null record, which the handler treats
            // like a stop: paths, queue and state are all cleared.
            record->mpSettings = param.GetType() == PARAMTYPE_POINTER
                                     ? static_cast<const DSPSettings*>(param.mpPointer)
                                     : nullptr;
        }
    } else if (index == EVENT_STOP) {
        ObjectCommand* record = system->QueueCommand<ObjectCommand>();
        if (record) {
            record->mpHandler = &Pan3D::StopHandler;
            record->mpObject = this;
        }
    }
}

// ---- Command handlers --------------------------------------------------------------------------

uint32_t Pan3D::StopHandler(const Command* command)
{
    Pan3D* pan = static_cast<Pan3D*>(static_cast<const ObjectCommand*>(command)->mpObject);
    // Reset only clears the paths, so the queue and the state have to be cleared with it.
    // Otherwise records queued before the stop would start the sound again. Rendering then waits
    // for two new records.
    pan->Reset();
    pan->ResetQueue();
    pan->mState = pan->mStateCopy = STATE_EMPTY;
    return sizeof(ObjectCommand);
}

uint32_t Pan3D::ApplyDSPSettingsHandler(const Command* command)
{
    const ApplyCommand* record = static_cast<const ApplyCommand*>(command);
    Pan3D* pan = record->mpPan;
    if (!record->mpSettings) {
        pan->Reset();
        pan->ResetQueue();
        pan->mState = pan->mStateCopy = STATE_EMPTY;
        return sizeof(ApplyCommand);
    }
    // Counts records up to two, both at the start and after the renderer has run dry. Two are
    // required so that one can be applied while its successor is already waiting. In the running
    // state, and once two are waiting, the state stays as it is.
    switch (pan->mState) {
    case STATE_EMPTY:
        pan->mState = STATE_ONE;
        break;
    case STATE_ONE:
        pan->mState = STATE_TWO;
        break;
    case STATE_STARVED:
        pan->mState = STATE_STARVED_ONE;
        break;
    case STATE_STARVED_ONE:
        pan->mState = STATE_STARVED_TWO;
        break;
    default:
        break;
    }
    // The queue has two positions but three slots. maQueueSlot names the slot last written for a
    // position, maQueueInUse the slot the renderer reads next there. They differ only while the
    // queue overflows, when one position stands for both an old and a new record.
    const uint8_t w = pan->mQueueWrite;
    uint8_t& r = pan->mQueueRead;
    bool dropOldest = false;
    bool takeThirdSlot = false;
    // Example from a fresh queue: A goes to slot 0 and B to slot 1, then C finds position 0 still
    // occupied. C gets slot 3 - 0 - 1 = 2, while maQueueInUse[0] still names slot 0, so the
    // renderer gets A, B and C in order.
    if (w == r && pan->maQueueReady[r]) {
        // Both positions hold records the renderer has not taken.
        if (!pan->mbQueueOverflow) {
            pan->mbQueueOverflow = 1;
            takeThirdSlot = true;
        } else {
            dropOldest = true;
        }
    } else if (pan->mbQueueOverflow) {
        dropOldest = true;
    }
    if (dropOldest) {
        // Continuing that example, a fourth record D arrives before A was taken. A is given up:
        // position 0 now reads C from slot 2, the read position moves on to B, and D is stored in
        // the freed slot 3 - 2 - 1 = 0. The order becomes B, C, D, and the overflow mark stays set
        // because position 1 now holds both B and D.
        pan->maQueueInUse[r] = pan->maQueueSlot[r];
        r ^= 1;
        takeThirdSlot = true;
    }
    if (takeThirdSlot) {
        // Slots 0, 1 and 2 add up to 3: the third is the one neither position holds.
        pan->maQueueSlot[w] = uint8_t(3 - pan->maQueueSlot[0] - pan->maQueueSlot[1]);
        pan->mCountdown = -100; // the renderer takes the next record at once
    }
    std::memcpy(&pan->mpSettings[pan->maQueueSlot[w]], record->mpSettings, sizeof(DSPSettings));
    pan->maQueueReady[w] = 1;
    pan->mQueueWrite = w ^ 1;
    pan->mStateCopy = pan->mState;
    return sizeof(ApplyCommand);
}

void Pan3D::ResetQueue()
{
    maQueueSlot[0] = maQueueInUse[0] = 0;
    maQueueSlot[1] = maQueueInUse[1] = 1;
    maQueueReady[0] = maQueueReady[1] = 0;
    mQueueWrite = mQueueRead = 0;
    mbQueueOverflow = 0;
}

// Drops gains, ramps, delays and filter histories of both slots of every path. The delay line and
// the record queue are left alone, so callers that want an empty queue call ResetQueue as well.
void Pan3D::Reset()
{
    mCurrentDirect = 0;
    mCountdown = 0;
    std::memset(static_cast<void*>(mpDirect), 0, 2 * sizeof(DirSlot));
    std::memset(static_cast<void*>(mpIndirect), 0, 2 * size_t(mMaxPaths) * sizeof(PathInfo));
    std::memset(mpCurrentIndirect, 0, size_t(mMaxPaths));
}

// ---- Filters and gains -------------------------------------------------------------------------

void Pan3D::Iir2Filter(IIR2Data* f, float* samples, int count)
{
    float x1 = f->x1, x2 = f->x2, y1 = f->y1, y2 = f->y2;
    for (int i = 0; i < count; ++i) {
        const float x = samples[i];
        // The constant keeps the state out of denormals.
        const float y = f->b0 * x + f->b1 * x1 + f->b2 * x2 + 1e-18f - f->a1 * y1 - f->a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        samples[i] = y;
    }
    f->x1 = x1, f->x2 = x2, f->y1 = y1, f->y2 = y2;
}

// Second-order Butterworth low-pass, with the tangent compensating for the frequency warping of
// the digital form. Its gain at 0 Hz is 1. The floor on w, which also catches NaN, limits the
// cutoff to no less than 48 Hz at a rate of 48000.
void Pan3D::LowPassCoefficients(IIR2Data* f, float cutOff, float rate)
{
    float w = cutOff / rate;
    if (!(w >= 0.001f))
        w = 0.001f;
    const float k = std::tan(K_PAN3_D_PI * w);
    const float n = 1.0f / (1.0f + K_ROOT_TWO * k + k * k);
    f->b0 = f->b2 = k * k * n;
    f->b1 = 2.0f * k * k * n;
    f->a1 = 2.0f * (k * k - 1.0f) * n;
    f->a2 = (1.0f - K_ROOT_TWO * k + k * k) * n;
}

// Low shelf around K_SHELF_HERTZ: the gain is v at 0 Hz and falls to 1 at the top of the band, so
// v = 2 doubles the amplitude of the lowest frequencies. Values below 1.001, and NaN, give a
// filter that passes its input unchanged; the shelf therefore never cuts.
void Pan3D::ShelfCoefficients(Iir2::FilterCoefficients* c, float v, float rate)
{
    if (!(v >= 1.001f)) {
        c->a1 = c->a2 = c->b1 = c->b2 = 0.0f;
        c->b0 = 1.0f;
        return;
    }
    const float k = std::tan(K_PAN3_D_PI * K_SHELF_HERTZ / rate);
    const float n = 1.0f / (1.0f + K_ROOT_TWO * k + k * k);
    const float root = std::sqrt(2.0f * v);
    c->b0 = (1.0f + root * k + v * k * k) * n;
    c->b1 = 2.0f * (v * k * k - 1.0f) * n;
    c->b2 = (1.0f - root * k + v * k * k) * n;
    c->a1 = 2.0f * (k * k - 1.0f) * n;
    c->a2 = (1.0f - K_ROOT_TWO * k + k * k) * n;
}

// Fills all eight gains from the azimuth and distance. The row is passed through the interior
// term, then the perimeter term, and is normalized last to the given level, so the order of these
// calls matters. Stereo has its own perimeter calculation.
void Pan3D::VbapCoeffCalc(const Pan2DKernel& kernel, float distance, float azimuth, float level,
                          float centreLevel, float* gains)
{
    Pan2DKernel::Emitter emitter;
    kernel.EmitterConfig(&emitter, 1, azimuth, distance, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    float row[8] = {};
    kernel.ComputeInteriorTerm(emitter, centreLevel, row);
    if (kernel.mOutputs == 2)
        kernel.ComputePerimeterTermStereo(emitter, row);
    else
        kernel.ComputePerimeterTerm(emitter, centreLevel, row);
    kernel.NormalizeLevels(level, 1.0f, row, emitter.q);
    std::memcpy(gains, row, sizeof(row));
}

// ---- Applying records --------------------------------------------------------------------------

void Pan3D::FadeOut(PathInfo& info)
{
    for (int c = 0; c < mPannedChannels; ++c) {
        if (info.maGain[c] > 0.0f) {
            info.maRamp[c] = RAMP_TO_ZERO;
            info.maGainStep[c] = -info.maGain[c] / float(FADE_IN_OUT_SAMPLES);
        } else {
            info.maRamp[c] = RAMP_IDLE;
            info.maGain[c] = 0.0f;
            info.maGainStep[c] = 0.0f;
        }
    }
    info.mGainFramesLeft = FADE_IN_OUT_SAMPLES;
    info.mDelayFramesLeft = FADE_IN_OUT_SAMPLES;
    info.mDelayStep = 0.0f;
    info.mActivity = ACTIVITY_FADING_OUT;
}

void Pan3D::SetupDelayParams(PathInfo& info, const Path& path, bool reset)
{
    // A record with an update interval of 0 completes its changes within one frame.
    const int ramp = std::max(mCountdown, 1);
    if (reset) {
        const float rate = path.mDelayRate;
        // Works back from the target so that the delay arrives there as the interval ends: a
        // target of 1000 with a rate of 0.1 over 480 frames starts at 952. If that start lies
        // outside the usable range, or the rate is 0, the path simply begins at its target.
        const float start = info.mTargetDelay - rate * float(mCountdown);
        const float longest = float(std::max(mMaxDelaySamples, K_MIN_DELAY_SAMPLES));
        if (rate == 0.0f || !(start >= float(K_MIN_DELAY_SAMPLES) && start <= longest)) {
            info.mDelay = info.mTargetDelay;
            info.mDelayStep = 0.0f;
            info.mDelayFramesLeft = FADE_IN_OUT_SAMPLES;
        } else {
            info.mDelay = start;
            info.mDelayStep = rate;
            info.mDelayFramesLeft = ramp;
        }
        info.mGainFramesLeft = FADE_IN_OUT_SAMPLES;
        for (int c = 0; c < K_MAX_PANNED; ++c) {
            info.maGain[c] = 0.0f;
            info.maGainStep[c] = 0.0f;
            info.maRamp[c] = RAMP_IDLE;
        }
        // A restarted slot may still hold the history of the path that used it before, which would
        // be heard as a click.
        info.mLowPass.x1 = info.mLowPass.x2 = info.mLowPass.y1 = info.mLowPass.y2 = 0.0f;
        return;
    }
    float step = (info.mTargetDelay - info.mDelay) / float(ramp);
    // A non-zero integer part means the delay would change by a whole sample or more per frame,
    // where a growing delay stops or reverses the read position. The limited step may leave the
    // delay short of its target; the next record then starts from the delay actually reached.
    if (int(step) != 0)
        step = std::copysign(K_MAX_DELAY_STEP, step);
    info.mDelayStep = step;
    info.mDelayFramesLeft = ramp;
    info.mGainFramesLeft = ramp;
}

void Pan3D::SetupPath(PathInfo& info, const Path& path, float distance, float centreLevel, bool reset,
                      float minimumDelay)
{
    const float rate = mSampleRate;
    // A negative or NaN cutoff becomes 0, and 0 mutes the path: the gains below stay at zero and
    // sounding channels ramp down, with the previous filter coefficients still in use. The upper
    // limit, 23760 Hz at a rate of 48000, stays clear of half the rate, where the tangent has no
    // finite value.
    float cutOff = path.mCutOff;
    if (!(cutOff >= 0.0f))
        cutOff = 0.0f;
    cutOff = std::min(cutOff, 0.99f * rate * 0.5f);
    float target = float(mMaxDelaySamples);
    // Delays are whole samples, for example 0.01 s at 48000 Hz is 480. The maximum is used for
    // delays at or above mMaxDelay and for NaN. For indirect paths minimumDelay is the direct
    // path's delay, so a reflection cannot arrive before the direct sound.
    if (path.mDelay < mMaxDelay)
        target = std::floor(path.mDelay * rate);
    target = std::max({target, float(K_MIN_DELAY_SAMPLES), minimumDelay});
    info.mTargetDelay = target;
    // Has to come before the gain loop, which divides by the mGainFramesLeft set here.
    SetupDelayParams(info, path, reset);
    if (cutOff != 0.0f)
        LowPassCoefficients(&info.mLowPass, cutOff, rate);
    float gains[8] = {};
    if (cutOff != 0.0f)
        VbapCoeffCalc(mKernel, distance, path.mAzimuth,
                      mAttributes[ATTRIBUTE_SETMASTERLEVEL].GetFloat() * path.mGain, centreLevel, gains);
    for (int c = 0; c < mPannedChannels; ++c) {
        const float wanted = std::isfinite(gains[c]) ? gains[c] : 0.0f;
        // A channel stays marked RAMP_TO_TARGET after its ramp has ended, which is how a sounding
        // channel is recognised when a later record no longer wants it. Idle channels with nothing
        // to play are left untouched. Steps start from the present gain, so rounding errors of
        // earlier ramps do not add up.
        if (wanted > 0.0f)
            info.maRamp[c] = RAMP_TO_TARGET;
        else if (info.maRamp[c] != RAMP_IDLE)
            info.maRamp[c] = RAMP_TO_ZERO;
        if (info.maRamp[c] != RAMP_IDLE)
            info.maGainStep[c] = (wanted - info.maGain[c]) / float(info.mGainFramesLeft);
    }
    info.mActivity = ACTIVITY_ACTIVE;
}

void Pan3D::ApplyChanges()
{
    const float rate = mSampleRate;
    if (rate != mConversionRate) {
        mConversionRate = rate;
        mInverseRate = rate > 0.0f ? 1.0f / rate : 0.0f;
    }
    uint8_t& r = mQueueRead;
    // Reads through maQueueInUse, because during an overflow maQueueSlot already names the newer
    // record for this position.
    const DSPSettings& s = mpSettings[maQueueInUse[r]];
    const double frames = double(s.mUpdateInterval) * double(rate);
    // Frames until the next record is due: 0.01 s at 48000 Hz gives 480. It is set before the
    // paths because SetupDelayParams uses it as the ramp length.
    mCountdown = frames > 0.0 ? RoundHalfAway(frames) : 0;

    const uint32_t directFlags = s.mDirect.mFlags & 3u;
    // Anything but a plain continuation retires the current slot. The index flips to the other
    // slot, and PanOutput renders both until the old one has faded out.
    if (directFlags != PATHFLAGS_CONTINUE && CurrentDirect().mPath.mActivity != ACTIVITY_INACTIVE) {
        FadeOut(CurrentDirect().mPath);
        mCurrentDirect ^= 1;
    }
    if (directFlags & PATHFLAG_PRESENT) {
        DirSlot& slot = CurrentDirect();
        // A path that continues nothing starts afresh.
        const bool reset = (directFlags & PATHFLAG_RESET) || slot.mPath.mActivity == ACTIVITY_INACTIVE;
        ShelfCoefficients(&slot.mShelfCoefficients, s.mShelfGain, rate);
        if (reset)
            slot.mShelf = Iir2();
        SetupPath(slot.mPath, s.mDirect, s.mDirect.mDistance, s.mCentreLevel, reset, 0.0f);
    }

    // Taken after the direct path has been set up, so the indirect paths are held to the new delay
    // and not the previous one.
    const float directDelay = CurrentDirect().mPath.mTargetDelay;
    for (int i = 0; i < mMaxPaths; ++i) {
        const Path& path = s.maIndirect[i];
        const uint32_t flags = path.mFlags & 3u;
        if (flags != PATHFLAGS_CONTINUE && CurrentIndirect(i).mActivity != ACTIVITY_INACTIVE) {
            FadeOut(CurrentIndirect(i));
            mpCurrentIndirect[i] = int8_t(mpCurrentIndirect[i] ^ 1);
        }
        if (!(flags & PATHFLAG_PRESENT))
            continue;
        PathInfo& info = CurrentIndirect(i);
        const bool reset = (flags & PATHFLAG_RESET) || info.mActivity == ACTIVITY_INACTIVE;
        // Records older than version 4 do not supply a distance for indirect paths, so 1 is used
        // for them.
        const float distance = s.mVersion >= 4 ? path.mDistance : 1.0f;
        SetupPath(info, path, distance, s.mCentreLevel, reset, directDelay);
    }

    // Release the record.
    if (mbQueueOverflow) {
        maQueueInUse[r] = maQueueSlot[r];
        mbQueueOverflow = 0;
    } else {
        maQueueReady[r] = 0;
    }
    r ^= 1;
}

// ---- Rendering ---------------------------------------------------------------------------------

int Pan3D::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    Pan3D* pan = static_cast<Pan3D*>(plugIn);
    pan->mSampleRate = mixer->mpParams->mSampleRate;
    // The wrap is done just before writing. The block is copied in one piece, which relies on the
    // line length being a multiple of K_MIX_FRAMES.
    if (pan->mWritePosition >= pan->mDelayLineLength)
        pan->mWritePosition -= pan->mDelayLineLength;
    const uint32_t base = pan->mWritePosition;
    std::memcpy(pan->mpDelayLine + base, mixer->mpCurrentBuffer->Channel(0), sizeof(float) * K_MIX_FRAMES);
    pan->mWritePosition += K_MIX_FRAMES;
    // Reset does not touch the delay line, so the input just stored is kept.
    if (firstCall)
        pan->Reset();
    // Depends on the order of the state values: the empty and one-record states must lie below
    // STATE_TWO, and the running and starved ones above it. Input is stored even while the output
    // is silent, so the first path finds earlier sound in the line.
    if (pan->mState >= STATE_TWO) {
        pan->PanOutput(mixer, base);
    } else {
        for (unsigned c = 0; c < pan->mNumOutputChannels; ++c)
            std::memset(mixer->mpSpareBuffer->Channel(c), 0, sizeof(float) * K_MIX_FRAMES);
    }
    mixer->SwapBuffers();
    pan->mStateCopy = pan->mState;
    return 1;
}

void Pan3D::PanOutput(Mixer* mixer, uint32_t base)
{
    float* outputs[8];
    for (unsigned c = 0; c < mNumOutputChannels; ++c)
        outputs[c] = mixer->mpSpareBuffer->Channel(c);
    for (int c = 0; c < mPannedChannels; ++c)
        std::memset(outputs[c], 0, sizeof(float) * K_MIX_FRAMES);

    int remaining = K_MIX_FRAMES;
    int offset = 0;
    // Each pass renders up to the next record boundary. With 100 frames left on the countdown, the
    // first pass renders 100, then the next record is applied and the rest of the block follows
    // with it.
    while (remaining > 0) {
        if (mCountdown <= 0) {
            switch (mState) {
            case STATE_RUNNING:
                if (maQueueReady[mQueueRead]) {
                    ApplyChanges();
                } else {
                    mState = STATE_STARVED;
                    // Without a new record the rest of the block is rendered with the current
                    // gains and delays. The starved states keep doing so, even with one record
                    // waiting, until a second arrives.
                    mCountdown = remaining;
                }
                break;
            case STATE_STARVED:
            case STATE_STARVED_ONE:
                mCountdown = remaining;
                break;
            default: // two records waiting
                ApplyChanges();
                mState = STATE_RUNNING;
                break;
            }
        }
        // An interval of 0 gives no frames here, so the loop goes straight on to the next record.
        // It still ends, because each such pass uses up a record and an empty queue sets the
        // countdown to the remaining frames.
        const int frames = std::clamp(mCountdown, 0, remaining);
        if (frames > 0) {
            // Both slots are visited, not just the current one, since the other may still be
            // fading out.
            for (int d = 0; d < 2; ++d)
                if (mpDirect[d].mPath.mActivity != ACTIVITY_INACTIVE)
                    PanPath(mpDirect[d].mPath, outputs, base, frames, &mpDirect[d], offset);
            for (int i = 0; i < 2 * mMaxPaths; ++i)
                if (mpIndirect[i].mActivity != ACTIVITY_INACTIVE)
                    PanPath(mpIndirect[i], outputs, base, frames, nullptr, offset);
        }
        mCountdown -= frames;
        remaining -= frames;
        offset += frames;
    }
    if (mNumOutputChannels == 6 || mNumOutputChannels == 8)
        std::memset(outputs[mNumOutputChannels - 1], 0, sizeof(float) * K_MIX_FRAMES);
}

void Pan3D::DelayPath(PathInfo& info, float* out, uint32_t base, int frames, int offset)
{
    const int64_t length = int64_t(mDelayLineLength);
    // The read point lies mDelay samples behind the frame being rendered and can be negative near
    // the start of the line. With base 0, offset 0 and a delay of 480 in a line of 10240, the
    // index becomes 9760.
    const double start = double(base) + double(offset) - double(info.mDelay);
    double whole = std::floor(start);
    const double fraction = start - whole;
    int64_t index = int64_t(whole) % length;
    if (index < 0)
        index += length;
    // 16.16 fixed point: the integer part indexes the line, the fraction weighs the next sample.
    int64_t position = (index << 16) + int64_t(std::lround(fraction * 65536.0));
    // A growing delay is read more slowly and a shrinking one faster, which makes the Doppler
    // shift. A step of 0.25 gives an increment of 49152, three quarters of normal speed.
    const int64_t increment = RoundHalfAway(double(1.0f - info.mDelayStep) * 65536.0);
    const int64_t wrap = length << 16;
    const float* line = mpDelayLine;
    for (int k = 0; k < frames; ++k) {
        if (position >= wrap)
            position -= wrap;
        const int64_t i0 = position >> 16;
        const int64_t i1 = i0 + 1 == length ? 0 : i0 + 1;
        const float f = float(position & 0xFFFF) * K_PHASE_FRACTION;
        out[k] = line[i0] + f * (line[i1] - line[i0]);
        position += increment;
    }
    Iir2Filter(&info.mLowPass, out, frames);
    info.mDelay += info.mDelayStep * float(frames);
}

void Pan3D::PanPath(PathInfo& info, float* const* outputs, uint32_t base, int frames, DirSlot* shelf,
                    int offset)
{
    float* work = mpWork;
    while (frames > 0 && info.mActivity != ACTIVITY_INACTIVE) {
        int n = frames;
        // Stops the segment where the delay ramp ends, so that DelayPath works with a single step
        // throughout. The step is then cleared and the rest of the frames use a constant delay.
        if (info.mDelayFramesLeft > 0)
            n = std::min(n, info.mDelayFramesLeft);
        DelayPath(info, work, base, n, offset);
        if (info.mDelayFramesLeft > 0) {
            info.mDelayFramesLeft -= n;
            if (info.mDelayFramesLeft == 0)
                info.mDelayStep = 0.0f;
        }
        if (shelf)
            shelf->mShelf.Filter(work, work, &shelf->mShelfCoefficients, unsigned(n));
        int done = 0;
        while (done < n && info.mActivity != ACTIVITY_INACTIVE) {
            // The gain ramp can end at a different frame from the delay ramp, so the delayed
            // samples are divided again here.
            int k = n - done;
            if (info.mGainFramesLeft > 0)
                k = std::min(k, info.mGainFramesLeft);
            const float* in = work + done;
            for (int c = 0; c < mPannedChannels; ++c) {
                float gain = info.maGain[c];
                float step = info.maGainStep[c];
                if (gain == 0.0f && step == 0.0f)
                    continue;
                // Paths are summed into the outputs, which is why PanOutput clears them first.
                float* out = outputs[c] + offset + done;
                if (step == 0.0f) {
                    for (int j = 0; j < k; ++j)
                        out[j] += in[j] * gain;
                    continue;
                }
                for (int j = 0; j < k; ++j) {
                    out[j] += in[j] * gain;
                    gain += step;
                    // Rounding can carry a falling gain below zero before the ramp is over. The
                    // channel is then finished, and the remaining frames add nothing.
                    if (info.maRamp[c] == RAMP_TO_ZERO && gain < 0.0f) {
                        gain = 0.0f;
                        step = 0.0f;
                        info.maRamp[c] = RAMP_IDLE;
                        break;
                    }
                }
                info.maGain[c] = gain;
                info.maGainStep[c] = step;
            }
            if (info.mGainFramesLeft > 0) {
                info.mGainFramesLeft -= k;
                if (info.mGainFramesLeft == 0) {
                    for (int c = 0; c < K_MAX_PANNED; ++c) {
                        info.maGainStep[c] = 0.0f;
                        // Rounding may equally leave a small remainder, so the gain is set to
                        // exactly zero and the channel is skipped from now on.
                        if (info.maRamp[c] == RAMP_TO_ZERO) {
                            info.maGain[c] = 0.0f;
                            info.maRamp[c] = RAMP_IDLE;
                        }
                    }
                    if (info.mActivity == ACTIVITY_FADING_OUT) {
                        for (int c = 0; c < K_MAX_PANNED; ++c) {
                            info.maGain[c] = 0.0f;
                            info.maRamp[c] = RAMP_IDLE;
                        }
                        // Ends both loops, since nothing of this path is left to hear, and frees
                        // the slot for a later path.
                        info.mActivity = ACTIVITY_INACTIVE;
                    }
                }
            }
            done += k;
        }
        frames -= n;
        offset += n;
    }
}

} // namespace Vy::Audio::Core
