/*
 * Implements a compressor, an expander and a limiter on one engine that differs per type in its
 * exponent, its times and the way channels are combined. Run reads the attributes for each block,
 * returns early when the effect is off, reconfigures the engine when a value has changed, and then
 * lets it process. The engine follows the mean magnitude of the input or of a side-chain bus,
 * turns it into a gain per sample, smooths the gains and multiplies the input by them. Detector
 * and gain states carry over from block to block, and the side-chain bus is read and emptied under
 * its lock.
 */
#include "dsp/Dynamics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"
#include "VyThread/Futex.h"

namespace Vy::Audio::Core {
namespace {

constexpr float K_E = 2.7182817f;
// -500 dB is a linear 1e-25, whose inverse 1e25 still fits a float. Far lower thresholds would
// underflow to 0 and make the inverse infinite.
constexpr float K_MIN_THRESHOLD = -500.0f;
// In seconds: 2400 frames at 48 kHz.
constexpr float K_LIMITER_ATTACK = 0.05f;
// Equals 1 / 10 - 1, the compressor's exponent for a ratio of 10.
constexpr float K_LIMITER_EXPONENT = -0.9f;
// Above this attack the detector averages over a fixed 15 ms; below it over a fifth of the attack.
constexpr float K_LONG_ATTACK_MS = 75.0f;

const ChannelMap kDynamicsChannelMaps[] = {{-3, -4}, {-1, -1}};

constexpr uint32_t kDecibels = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_DECIBELS);
constexpr uint32_t kSeconds = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS);
constexpr uint32_t kRatio = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_RATIO);
constexpr uint32_t kDynamicsEnum = ParamFlags(PARAMTYPE_ENUM);
constexpr uint32_t kDynamicsPointerOut = ParamFlags(PARAMTYPE_POINTER, PARAMUNIT_NONE, true);

// Compressor1 and Expander: threshold, ratio, attack, release, channel mode, then event 0's
// connector. Each type keeps its own array: registration converts the defaults in place.
#define VY_AUDIO_RATIO_PROCESSOR_PARAMETERS                                                                  \
    {                                                                                                        \
        {kDecibels, Param::Double(20.0), -500.0, 20.0, nullptr},                                             \
            {kRatio, Param::Double(1.0), 1.0, 100.0, nullptr},                                               \
            {kSeconds, Param::Double(0.1), 0.0, 10.0, nullptr},                                              \
            {kSeconds, Param::Double(0.5), 0.0, 30.0, nullptr},                                              \
            {kDynamicsEnum, Param::Double(1.0), 0.0, 1.0, nullptr},                                          \
            {kDynamicsPointerOut, Param::Double(0.0), 0.0, 0.0, nullptr},                                    \
    }
ParameterDescRunTime sCompressorParameters[] = VY_AUDIO_RATIO_PROCESSOR_PARAMETERS;
ParameterDescRunTime sExpanderParameters[] = VY_AUDIO_RATIO_PROCESSOR_PARAMETERS;
#undef VY_AUDIO_RATIO_PROCESSOR_PARAMETERS
// No ratio and no attack here, so release and channel mode sit at other indices than in the two
// arrays above; ReadValues depends on this order.
ParameterDescRunTime sLimiterParameters[] = {
    {kDecibels, Param::Double(20.0), -500.0, 20.0, nullptr},
    {kSeconds, Param::Double(0.1), 0.0, 10.0, nullptr},
    {kDynamicsEnum, Param::Double(1.0), 0.0, 1.0, nullptr},
    {kDynamicsPointerOut, Param::Double(0.0), 0.0, 0.0, nullptr},
};

const EnumMemberDesc kChannelModes[] = {
    {"CHANNELMODE_INDEPENDENT", "Independent", "Each channel gets the gain of its own level.", 0},
    {"CHANNELMODE_GROUPED", "Grouped", "All channels get one common gain.", 1},
};

#define VY_AUDIO_THRESHOLD_TOOL_SIDE                                                                         \
    {                                                                                                        \
        "ATTRIBUTE_SETTHRESHOLD", "Threshold",                                                               \
            "Level the mean magnitude must exceed; 20 dB or more switches off.", -120.0, 12.0, nullptr, 1    \
    }
// Expands to two entries, the channel mode and the event's connector, in the order in which the
// parameter arrays end.
#define VY_AUDIO_SIDECHAIN_TOOL_SIDE(enumDesc)                                                               \
    {                                                                                                        \
        "ATTRIBUTE_SETCHANNELMODE",                                                                          \
        "Channel Mode",                                                                                      \
        "Independent or grouped operation.",                                                                 \
        0.0,                                                                                                 \
        1.0,                                                                                                 \
        &enumDesc,                                                                                           \
        1},                                                                                                  \
    {                                                                                                        \
        "GETSUBMIXCONNECTORPARAM_CONNECTOR", "Submix Connector", nullptr, 0.0, 0.0, nullptr, 1               \
    }

const ParameterDescToolSide kCompressorToolSide[] = {
    VY_AUDIO_THRESHOLD_TOOL_SIDE,
    {"ATTRIBUTE_SETRATIO", "Ratio", "Input decibels per output decibel above the threshold.", 1.0, 20.0,
     nullptr, 1},
    {"ATTRIBUTE_SETATTACKTIME", "Attack Time", "Time constant of a falling gain.", 0.0, 10.0, nullptr, 1},
    {"ATTRIBUTE_SETRELEASETIME", "Release Time", "Time constant of a rising gain.", 0.0, 30.0, nullptr, 1},
    VY_AUDIO_SIDECHAIN_TOOL_SIDE(Compressor1::sChannelModeEnumDesc),
};
const ParameterDescToolSide kExpanderToolSide[] = {
    VY_AUDIO_THRESHOLD_TOOL_SIDE,
    {"ATTRIBUTE_SETRATIO", "Ratio", "Output decibels per input decibel above the threshold.", 1.0, 20.0,
     nullptr, 1},
    {"ATTRIBUTE_SETATTACKTIME", "Attack Time", "Time constant of a falling gain.", 0.0, 10.0, nullptr, 1},
    {"ATTRIBUTE_SETRELEASETIME", "Release Time", "Time constant of a rising gain.", 0.0, 30.0, nullptr, 1},
    VY_AUDIO_SIDECHAIN_TOOL_SIDE(Expander::sChannelModeEnumDesc),
};
const ParameterDescToolSide kLimiterToolSide[] = {
    VY_AUDIO_THRESHOLD_TOOL_SIDE,
    {"ATTRIBUTE_SETRELEASETIME", "Release Time", "Time constant of a rising gain.", 0.0, 10.0, nullptr, 1},
    VY_AUDIO_SIDECHAIN_TOOL_SIDE(Limiter1::sChannelModeEnumDesc),
};

#undef VY_AUDIO_THRESHOLD_TOOL_SIDE
#undef VY_AUDIO_SIDECHAIN_TOOL_SIDE

// The run-time descriptors are separate for each type, while the const tool-side ones below are
// shared by all three.
EventDescRunTime sCompressorEvents[] = {{1, nullptr}};
EventDescRunTime sExpanderEvents[] = {{1, nullptr}};
EventDescRunTime sLimiterEvents[] = {{1, nullptr}};
const EventDescToolSide kDynamicsEventToolSide[] = {
    {"EVENT_GETSUBMIXCONNECTOR", "GetSubmixConnector", "Get Submix Connector",
     "Returns the side-chain connector a send connects to.", 1}};

SignalDescRunTime sCompressorSignals[] = {{nullptr, SIGNALKIND_BUS}};
SignalDescRunTime sExpanderSignals[] = {{nullptr, SIGNALKIND_BUS}};
SignalDescRunTime sLimiterSignals[] = {{nullptr, SIGNALKIND_BUS}};
const SignalDescToolSide kSignalToolSide[] = {
    {"SIGNAL_SIDECHAIN", "Sidechain", "A signal fed here sets the gains instead of the input.", 1}};

const PlugInDescToolSide kCompressorTool = {"Compressor", "Compresses the level above a threshold."};
const PlugInDescToolSide kExpanderTool = {"Expander", "Expands the level above a threshold."};
const PlugInDescToolSide kLimiterTool = {"Limiter", "Limits the level above a threshold by 10:1."};

const PlugInModule kCompressorModule = {nullptr, nullptr, &Compressor1::Process, nullptr};
const PlugInModule kExpanderModule = {nullptr, nullptr, &Expander::Process, nullptr};
const PlugInModule kLimiterModule = {nullptr, nullptr, &Limiter1::Process, nullptr};

// Moves the gain g towards each target of the row with the attack coefficient when it falls and
// the release coefficient when it rises, writing the smoothed gains over the targets.
void Smooth(float* row, float* gainState, float attack, float release)
{
    // Works on a local copy that is written back after the loop, so the next block continues from
    // the last gain without a step.
    float g = *gainState;
    for (int i = 0; i < K_MIX_FRAMES; ++i) {
        const float t = row[i];
        const float e = t < g ? attack : release;
        // With g = 1, t = 0.5 and e = 0.9 the new gain is 0.95. The tiny constant keeps g from
        // decaying into denormal numbers, which are slow on many processors, and is far too small
        // to hear.
        g = e * g + (1.0f - e) * t + 1e-18f;
        row[i] = g;
    }
    *gainState = g;
}

// Compressor1 and Expander: threshold, ratio, attack, release, mode; Limiter1: threshold,
// release, mode.
DynamicsProcessor::Values ReadValues(const DynamicsProcessor* p, bool hasRatio)
{
    // The sample rate is not an attribute; Run adds it before it compares the values.
    const Param* a = p->mAttributes;
    if (hasRatio)
        return {a[0].GetFloat(), a[1].GetFloat(), a[2].GetFloat(), a[3].GetFloat(), a[4].mInt};
    // The limiter's missing ratio and attack are filled with constants, so they cannot show up as
    // a change between blocks.
    return {a[0].GetFloat(), 0.0f, 0.0f, a[1].GetFloat(), a[2].mInt};
}

template <class T>
bool Create(PlugIn* instance)
{
    // The engine indexes its detector and gain states by channel, so more channels than
    // K_MAX_CHANNELS are refused, and this before the instance is touched.
    if (instance->mNumOutputChannels > CompressorLimiter1::K_MAX_CHANNELS)
        return false;
    T* processor = PlugIn::Initialize<T>(instance);
    processor->InitializeAttributes(processor->mAttributes);
    processor->InitializeSignals(&processor->mSideChain, nullptr);
    // Must follow InitializeAttributes, since it takes the attributes' starting values as the last
    // ones seen.
    processor->mLast = ReadValues(processor, T::K_HAS_RATIO);
    return true;
}

// The common Process: off or on, reconfigured on any change, then the engine.
template <class T>
int Run(T* processor, Mixer* mixer)
{
    constexpr bool hasRatio = T::K_HAS_RATIO;
    DynamicsProcessor::Values values = ReadValues(processor, hasRatio);
    // A ratio of 1 would give the exponent 0 and thus a gain of 1 throughout, so the work is
    // skipped. Stopping here also keeps a ratio of 0 away from the division in
    // Compressor1::Configure. The hasRatio test is needed because the limiter's placeholder ratio
    // of 0 would otherwise read as off.
    const bool off =
        values.mThreshold >= DynamicsProcessor::K_OFF_THRESHOLD || (hasRatio && values.mRatio <= 1.0f);
    if (off) {
        // Done once, on the block that switches off, so that a later start does not measure from
        // an old level.
        if (processor->mProcessing) {
            std::fill(std::begin(processor->mEngine.mDetectorStates),
                      std::end(processor->mEngine.mDetectorStates), 0.0f);
            processor->mProcessing = 0;
        }
        // Leaving the off state takes a change of the threshold or the ratio. With the values that
        // meant off stored here, that change differs from mLast and brings on a Configure before
        // the engine runs again.
        processor->mLast.mThreshold = values.mThreshold;
        processor->mLast.mRatio = values.mRatio;
        // Senders keep adding into the bus; emptied only while on, it would pile up without end.
        if (CompressorLimiter1::SideChainInUse(&processor->mSideChain)) {
            // ResetSideChain takes no lock itself, so it must be held around the call.
            Thread::Futex* lock = processor->mSideChain.mMixBuffer.GetLock();
            lock->Lock();
            CompressorLimiter1::ResetSideChain(&processor->mSideChain);
            lock->Unlock();
        }
        return 1;
    }
    processor->mProcessing = 1;
    // Set before the comparison, so that a new sample rate counts as a change too: the frame
    // counts in the engine depend on it.
    values.mSampleRate = mixer->mpParams->mSampleRate;
    if (!(values == processor->mLast)) {
        processor->Configure(values.mSampleRate);
        // A threshold of -600 dB, for instance, is now -500 in the attribute. Keeping the old
        // value in mLast would make the next block see a change and configure again.
        values = ReadValues(processor, hasRatio); // the threshold may have been corrected
        values.mSampleRate = mixer->mpParams->mSampleRate;
        processor->mLast = values;
    }
    // The spare buffer serves as scratch space for the gains, and the engine exchanges the buffers
    // itself, so nothing is left to do here.
    processor->mEngine.Process(mixer, processor->mNumOutputChannels, &processor->mSideChain,
                               processor->mpSystem, T::K_COMBINE_MODE);
    return 1;
}

// Threshold in decibels to a linear amplitude, after raising it to -500 dB in the attribute.
float CorrectedThreshold(Param* attribute)
{
    float threshold = attribute->GetFloat();
    if (threshold < K_MIN_THRESHOLD) {
        // Written back so that a reader of the attribute sees the value in force.
        attribute->SetFloat(K_MIN_THRESHOLD);
        threshold = K_MIN_THRESHOLD;
    }
    // Amplitude decibels, hence the 20: -20 dB gives 0.1 and -6 dB about 0.501.
    return float(std::pow(10.0, double(threshold / 20.0f)));
}

} // namespace

// One description for the three types; the tool-side tables reach it through the derived class
// names.
const EnumDesc DynamicsProcessor::sChannelModeEnumDesc = {"Channel Mode", "Independent or grouped operation.",
                                                          2, kChannelModes};

PlugInDescRunTime Compressor1::sPlugInDescRunTime =
    MakePlugInDesc("Compressor1", &Compressor1::GetSize, &Compressor1::CreateInstance, &kCompressorModule,
                   kDynamicsChannelMaps, sCompressorParameters, sCompressorEvents, sCompressorSignals, "Co10",
                   PLUGINTYPE_STANDARD, 0, 5, 1, 1);
const PlugInRegistration Compressor1::sRegistration = {&sPlugInDescRunTime,
                                                       &kCompressorTool,
                                                       kCompressorToolSide,
                                                       kDynamicsEventToolSide,
                                                       kSignalToolSide,
                                                       true,
                                                       false};

PlugInDescRunTime Expander::sPlugInDescRunTime = MakePlugInDesc(
    "Expander", &Expander::GetSize, &Expander::CreateInstance, &kExpanderModule, kDynamicsChannelMaps,
    sExpanderParameters, sExpanderEvents, sExpanderSignals, "Exp0", PLUGINTYPE_STANDARD, 0, 5, 1, 1);
const PlugInRegistration Expander::sRegistration = {&sPlugInDescRunTime,
                                                    &kExpanderTool,
                                                    kExpanderToolSide,
                                                    kDynamicsEventToolSide,
                                                    kSignalToolSide,
                                                    true,
                                                    false};

PlugInDescRunTime Limiter1::sPlugInDescRunTime = MakePlugInDesc(
    "Limiter1", &Limiter1::GetSize, &Limiter1::CreateInstance, &kLimiterModule, kDynamicsChannelMaps,
    sLimiterParameters, sLimiterEvents, sLimiterSignals, "Li10", PLUGINTYPE_STANDARD, 0, 3, 1, 1);
const PlugInRegistration Limiter1::sRegistration = {&sPlugInDescRunTime,
                                                    &kLimiterTool,
                                                    kLimiterToolSide,
                                                    kDynamicsEventToolSide,
                                                    kSignalToolSide,
                                                    true,
                                                    false};

// ---------------------------------------------------------------------------------------------

float CompressorLimiter1::Exp(double exponent)
{
    // K_E is a float widened to double, so results differ slightly from std::exp. An exponent of
    // minus infinity gives 0.
    return float(std::pow(double(K_E), exponent));
}

// Converts times in seconds to frame counts and derives the detector's averaging window from the
// attack.
void CompressorLimiter1::ConfigureTimes(float attack, float release, float fs, bool attackMayBeZero)
{
    mAttackFrames = int32_t(std::lround(attack * fs));
    // At least one frame unless the caller allows zero. With 0 frames Process would get the
    // coefficient 0, and a falling gain would jump to its target at once.
    if (!attackMayBeZero)
        mAttackFrames = std::max(mAttackFrames, 1);
    mReleaseFrames = std::max(int32_t(std::lround(release * fs)), 1);
    const float attackMs = float(mAttackFrames) / fs * 1000.0f;
    // At 48 kHz an attack of 0.1 s is 4800 frames or 100 ms, which takes the fixed window of 720
    // frames; 0.05 s is 2400 frames and takes a fifth, 480. At exactly 75 ms both rules give 15
    // ms, so the window does not jump as the attack crosses the limit.
    const float window = attackMs > K_LONG_ATTACK_MS ? 0.015f * fs : 0.2f * float(mAttackFrames);
    // With e^(-2.2 / N) a step has moved about 89 % of the way after N frames.
    mDetectorCoefficient = window > 0.0f ? Exp(-2.2 / double(window)) : 0.0f;
}

bool CompressorLimiter1::SideChainInUse(const Signal* sideChain)
{
    // The pointer is tested first, so null simply gives false. Process and Run share this test, so
    // the bus is emptied under the same condition whether the effect is on or off.
    return sideChain && sideChain->mpNext && sideChain->mMixBuffer.mpExternal;
}

void CompressorLimiter1::ResetSideChain(Signal* sideChain)
{
    // The caller must hold the buffer's lock. The samples of all channels lie in one contiguous
    // run, cleared in one go, and the mask drops every contribution bit except the pending
    // declick.
    MixBuffer& buffer = sideChain->mMixBuffer;
    std::memset(buffer.Samples(), 0, sizeof(float) * K_MIX_FRAMES * buffer.mNumChannels);
    *buffer.ContributionWord() &= MixBuffer::K_DECLICK_PENDING;
}

// Computes one channel's unsmoothed gains for a block. They go to the channel's own row, or are
// merged into the common row when `group` is set.
void CompressorLimiter1::CalcGainsUnVectorized(const float* detectorInput, float* gains, float* group,
                                               float* detectorState, int channel, int combineMode)
{
    const float a = mDetectorCoefficient;
    const float threshold = mThreshold;
    const float inverse = 1.0f / threshold;
    float d = *detectorState;
    float* out = group ? group : gains;
    // Channel 0 overwrites the common row and later channels merge into it, so channel 0 has to
    // come first; otherwise stale samples of the spare buffer would enter the gains.
    const bool combine = group && channel > 0;
    for (int i = 0; i < K_MIX_FRAMES; ++i) {
        // A one-pole mean of the magnitude. The coefficient a is the share of the old value that
        // is kept, and the small constant again keeps the state out of the denormal range.
        d = a * d + (1.0f - a) * std::fabs(detectorInput[i]) + 1e-18f;
        // Below the threshold the gain is exactly 1 and no power is taken.
        const float gain = d > threshold ? float(std::pow(double(d * inverse), double(mExponent))) : 1.0f;
        // Combining sample by sample lets a different channel decide at each moment. Smallest
        // means the channel with the strongest reduction wins; any other mode takes the largest
        // gain.
        if (!combine)
            out[i] = gain;
        else
            out[i] = combineMode == COMBINE_SMALLEST ? std::min(out[i], gain) : std::max(out[i], gain);
    }
    *detectorState = d;
}

void CompressorLimiter1::Process(Mixer* mixer, int channels, Signal* sideChain, System*, int combineMode)
{
    // Gains are built in the spare buffer while the input stays untouched in the current one,
    // since it is needed again for the multiplication at the end.
    SampleBuffer* gainsBuffer = mixer->mpSpareBuffer;
    SampleBuffer* input = mixer->mpCurrentBuffer;
    const bool useSideChain = SideChainInUse(sideChain);
    Thread::Futex* lock = nullptr;
    if (useSideChain) {
        // Held from the first read until the bus is emptied, so that a sender using the same lock
        // cannot add samples in between that would be wiped unheard.
        lock = sideChain->mMixBuffer.GetLock();
        lock->Lock();
        sideChain->mbBusy = 1;
    }
    // The common gain borrows channel 0's row of the spare buffer, which the loops below have to
    // respect.
    float* group = mGrouped ? gainsBuffer->Channel(0) : nullptr;
    // About 11 % of the distance is left after N frames, as e^-2.2 is 0.11. For 2400 frames the
    // coefficient is about 0.99908, for one frame 0.11.
    const float attack = Exp(-2.2 / double(mAttackFrames));
    const float release = Exp(-2.2 / double(mReleaseFrames));
    for (int c = 0; c < channels; ++c) {
        // The bus stores its channels one after another, K_MIX_FRAMES samples each, so channel 1
        // starts at sample K_MIX_FRAMES.
        const float* detectorInput = useSideChain ? sideChain->mMixBuffer.Samples() + size_t(c) * K_MIX_FRAMES
                                                  : input->Channel(unsigned(c));
        float* gains = gainsBuffer->Channel(unsigned(c));
        // Detector states stay separate per channel even when grouped; what is shared is the
        // resulting gain.
        CalcGainsUnVectorized(detectorInput, gains, group, &mDetectorStates[c], c, combineMode);
        // Independent rows are finished at once. The common row is complete only after the last
        // channel, so smoothing it earlier would mix smoothed gains with raw targets. Its state
        // lives at the last channel's index, which is 1 for two channels.
        if (!mGrouped)
            Smooth(gains, &mGainStates[c], attack, release);
        else if (c == channels - 1)
            Smooth(group, &mGainStates[c], attack, release);
    }
    // The gains are ready, so the bus is emptied for the next block and released before the
    // multiplication, which keeps the lock short.
    if (useSideChain) {
        ResetSideChain(sideChain);
        sideChain->mbBusy = 0;
        lock->Unlock();
    }
    // Grouped: row 0 holds the common gain and is overwritten last.
    for (int c = channels - 1; c >= 0; --c) {
        // Running forwards would replace the common gain with channel 0's output before channel 1
        // had read it.
        const float* in = input->Channel(unsigned(c));
        float* out = gainsBuffer->Channel(unsigned(c));
        // When independent, gain and out are the same row. This works because each element is read
        // before it is overwritten and no other element is used.
        const float* gain = mGrouped ? group : out;
        for (int i = 0; i < K_MIX_FRAMES; ++i)
            out[i] = in[i] * gain[i];
    }
    // The products are in the spare buffer and become the current signal here.
    mixer->SwapBuffers();
}

// ---------------------------------------------------------------------------------------------

void DynamicsProcessor::ConfigureWithRatio(float sampleRate, float exponent)
{
    // May change the threshold attribute, which is why Run reads the values again after Configure.
    mEngine.mThreshold = CorrectedThreshold(&mAttributes[ATTRIBUTE_SETTHRESHOLD]);
    mEngine.mExponent = exponent;
    // The times are clamped for the engine alone; the attributes keep what was set. Passing false
    // gives an attack of 0 s one frame.
    mEngine.ConfigureTimes(std::clamp(mAttributes[ATTRIBUTE_SETATTACKTIME].GetFloat(), 0.0f, 10.0f),
                           std::clamp(mAttributes[ATTRIBUTE_SETRELEASETIME].GetFloat(), 0.0f, 30.0f),
                           sampleRate, false);
    mEngine.mGrouped = mAttributes[ATTRIBUTE_SETCHANNELMODE].mInt == CHANNELMODE_GROUPED ? 1 : 0;
}

void DynamicsProcessor::EventEvent(unsigned index, Param* params)
{
    // The connector is a pointer into this instance, so it must not be used after the instance is
    // gone. Without a parameter array the event does nothing.
    if (index == EVENT_GETSUBMIXCONNECTOR && params)
        params[0] = Param::Pointer(&mSideChain);
}

// Supplies the static entry points named in the modules and descriptors above. They forward to the
// templates with the concrete type, which selects its T::K_HAS_RATIO and T::K_COMBINE_MODE at
// compile time.
#define VY_AUDIO_DYNAMICS_DEFINE(Name)                                                                       \
    uint32_t Name::GetSize(const PlugInConfig1*)                                                             \
    {                                                                                                        \
        return sizeof(Name);                                                                                 \
    }                                                                                                        \
    bool Name::CreateInstance(PlugIn* instance, const Param*)                                                \
    {                                                                                                        \
        return Create<Name>(instance);                                                                       \
    }                                                                                                        \
    int Name::Process(PlugIn* plugIn, Mixer* mixer, bool)                                                    \
    {                                                                                                        \
        return Run(static_cast<Name*>(plugIn), mixer);                                                       \
    }

VY_AUDIO_DYNAMICS_DEFINE(Compressor1)
VY_AUDIO_DYNAMICS_DEFINE(Expander)
VY_AUDIO_DYNAMICS_DEFINE(Limiter1)

#undef VY_AUDIO_DYNAMICS_DEFINE

void Compressor1::Configure(float sampleRate)
{
    // A ratio of 4 gives the exponent -0.75. With a threshold of 0.1 and a level of 1, the gain is
    // 10^-0.75 = 0.178: 20 dB above the threshold become 5 dB. Run calls this with ratios above 1,
    // so the exponent is negative and the gain falls as the level rises.
    ConfigureWithRatio(sampleRate, 1.0f / mAttributes[ATTRIBUTE_SETRATIO].GetFloat() - 1.0f);
}

void Expander::Configure(float sampleRate)
{
    // A ratio of 2 gives the exponent 1. A level of 0.2 over a threshold of 0.1 then gets the gain
    // 2, so 6 dB above the threshold become 12 dB.
    ConfigureWithRatio(sampleRate, mAttributes[ATTRIBUTE_SETRATIO].GetFloat() - 1.0f);
}

// Sets the engine up by itself instead of through ConfigureWithRatio, because the limiter has
// neither a ratio nor an attack attribute.
void Limiter1::Configure(float sampleRate)
{
    // No correction of the threshold here: the limiter keeps whatever was set.
    mEngine.mThreshold =
        float(std::pow(10.0, double(mAttributes[ATTRIBUTE_SETTHRESHOLD].GetFloat() / 20.0f)));
    mEngine.mExponent = K_LIMITER_EXPONENT;
    // The release is capped at 10 s here, against 30 s for the other two types. Passing true lets
    // the attack round down to 0 frames.
    mEngine.ConfigureTimes(K_LIMITER_ATTACK,
                           std::clamp(mAttributes[ATTRIBUTE_SETRELEASETIME].GetFloat(), 0.0f, 10.0f),
                           sampleRate, true);
    mEngine.mGrouped = mAttributes[ATTRIBUTE_SETCHANNELMODE].mInt == CHANNELMODE_GROUPED ? 1 : 0;
}

} // namespace Vy::Audio::Core
