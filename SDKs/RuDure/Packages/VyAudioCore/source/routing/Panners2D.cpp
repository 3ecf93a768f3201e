/*
 * Mixes up to eight input channels into 2, 4, 6 or 8 outputs through a matrix of gains that a
 * Pan2DKernel works out from angle, distance, size and twist. CreateInstance lays out the speakers
 * and records the starting values. Process compares the attributes with the values in use, has
 * ComputeLevels refill mLevels when they differ, and lets PanOutput or RampPanOutput apply the
 * matrix from the current buffer to the spare one before the swap. HwPan2D holds the same kind of
 * parameters, but its Process leaves the audio untouched. The parameter tables are positional,
 * constructor parameters first and attributes after them.
 */
#include "VyAudioCore/routing/Panners2D.h"

#include <cmath>
#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

// Slightly below the largest finite float, so a limit that is narrowed from double to float stays
// finite.
constexpr double K_FLT_MAX = 3.40282e+38;

const ChannelMap kPan2D1Maps[] = {{-3, 2}, {-3, 4}, {-3, 6}, {-3, 8}, {-1, -1}};
const ChannelMap kHwPan2DMaps[] = {{1, 4}, {2, 4}, {4, 4}, {6, 4}, {-1, -1}};

const EnumMemberDesc kNormModeMembers[] = {
    {"NORMALIZATIONMODE_UNIT", "None", nullptr, 0},
    {"NORMALIZATIONMODE_NUM_INPUT_CHANNELS", "Input Channels", nullptr, 1},
    {"NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS", "Square Root Input Channels", nullptr, 2},
};
const EnumDesc kNormModeEnum = {"Normalization Mode", nullptr, 3, kNormModeMembers};
const EnumMemberDesc kHwNormModeMembers[] = {
    {"NORMALIZATIONMODE_UNIT", "None", nullptr, 0},
    {"NORMALIZATIONMODE_NUM_INPUT_CHANNELS", "Input Channel Count", nullptr, 1},
    {"NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS", "Square Root Input Channel Count", nullptr, 2},
};
const EnumDesc kHwNormModeEnum = {"Normalization Mode", nullptr, 3, kHwNormModeMembers};

constexpr uint32_t kPanners2DDegrees = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_DEGREES);
constexpr uint32_t kLinear = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN);
constexpr uint32_t kPlain = ParamFlags(PARAMTYPE_FLOAT);

// Rows 0 to 3 are the constructor parameters and rows 4 to 14 the attributes, matching the counts
// 4 and 11 given to MakePlugInDesc. InitializeAttributes finds the attribute defaults by skipping
// the constructor rows, so a row added or moved here must be matched in those counts, in the enums
// and in kPan2D1ToolSide.
ParameterDescRunTime sPan2D1Parameters[] = {
    {kPanners2DDegrees, Param::Double(30.0), 1.0, 90.0, nullptr},
    {kPanners2DDegrees, Param::Double(110.0), 90.0, 180.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(2.0), 0.0, 2.0, nullptr},
    {kPanners2DDegrees, Param::Double(150.0), 90.0, 180.0, nullptr},
    {kPanners2DDegrees, Param::Double(0.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kPlain, Param::Double(1.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kPlain, Param::Double(1.0), 0.0, K_FLT_MAX, nullptr},
    {kPanners2DDegrees, Param::Double(0.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kLinear, Param::Double(1.0), 0.0, 1.0, nullptr},
    {kLinear, Param::Double(1.0), 0.0, 1.0, nullptr},
    {kLinear, Param::Double(0.0), 0.0, 1.0, nullptr},
    {kPanners2DDegrees, Param::Double(30.0), 1.0, 90.0, nullptr},
    {kPanners2DDegrees, Param::Double(110.0), 90.0, 180.0, nullptr},
    {kPanners2DDegrees, Param::Double(150.0), 90.0, 180.0, nullptr},
    {kLinear, Param::Double(1.0), 0.0, 1.0, nullptr},
};

// Rows run in the same order as sPan2D1Parameters and repeat its limits, so a range has to be
// changed in both tables.
const ParameterDescToolSide kPan2D1ToolSide[] = {
    {"CONSTRUCTORPARAM_FRONTANGLE", "Front Angle", nullptr, 1.0, 90.0, nullptr, 0},
    {"CONSTRUCTORPARAM_REARANGLE", "Rear Angle", nullptr, 90.0, 180.0, nullptr, 0},
    {"CONSTRUCTORPARAM_NORMALIZATIONMODE", "Normalization Mode", nullptr, 0.0, 2.0, &kNormModeEnum, 1},
    {"CONSTRUCTORPARAM_FARREARANGLE", "Far Rear Angle", nullptr, 90.0, 180.0, nullptr, 0},
    {"ATTRIBUTE_SETPANANGLE", "Pan Angle", "Direction of the sound, degrees clockwise.", -K_FLT_MAX,
     K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANDISTANCE", "Pan Distance", "Distance from the listener in circle radii.", -K_FLT_MAX,
     K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANSIZE", "Pan Size", nullptr, 0.0, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANTWIST", "Pan Twist", nullptr, -K_FLT_MAX, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETCENTERLEVEL", "Center Level", nullptr, 0.0, 1.0, nullptr, 1},
    {"ATTRIBUTE_SETMAINLEVEL", "Main Level", nullptr, 0.0, 1.0, nullptr, 1},
    {"ATTRIBUTE_SETLFELEVEL", "LFE Level", nullptr, 0.0, 1.0, nullptr, 1},
    {"ATTRIBUTE_SETSOURCEFRONTANGLE", "Source Front Angle", nullptr, 1.0, 90.0, nullptr, 1},
    {"ATTRIBUTE_SETSOURCEREARANGLE", "Source Rear Angle", nullptr, 90.0, 180.0, nullptr, 1},
    {"ATTRIBUTE_SETSOURCEFARREARANGLE", "Source Far Rear Angle", nullptr, 90.0, 180.0, nullptr, 1},
    {"ATTRIBUTE_SETLFEPASSTHROUGHLEVEL", "LFE Pass Through Level", nullptr, 0.0, 1.0, nullptr, 1},
};

// Three constructor rows, then six attribute rows. HwPan2D::CreateInstance addresses both groups
// by bare index, so the order here is what gives those indices their meaning.
ParameterDescRunTime sHwPan2DParameters[] = {
    {kPanners2DDegrees, Param::Double(45.0), 1.0, 89.0, nullptr},
    {kPanners2DDegrees, Param::Double(135.0), 91.0, 179.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(2.0), 0.0, 2.0, nullptr},
    {kPanners2DDegrees, Param::Double(0.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kPlain, Param::Double(1.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kPlain, Param::Double(1.0), 0.0, K_FLT_MAX, nullptr},
    {kPanners2DDegrees, Param::Double(0.0), -K_FLT_MAX, K_FLT_MAX, nullptr},
    {kPanners2DDegrees, Param::Double(45.0), 1.0, 89.0, nullptr},
    {kPanners2DDegrees, Param::Double(135.0), 91.0, 179.0, nullptr},
};

const ParameterDescToolSide kHwPan2DToolSide[] = {
    {"CONSTRUCTORPARAM_FRONTANGLE", "Front Angle", nullptr, 1.0, 89.0, nullptr, 0},
    {"CONSTRUCTORPARAM_REARANGLE", "Rear Angle", nullptr, 91.0, 179.0, nullptr, 0},
    {"CONSTRUCTORPARAM_NORMALIZATIONMODE", "Normalization Mode", nullptr, 0.0, 2.0, &kHwNormModeEnum, 1},
    {"ATTRIBUTE_SETPANANGLE", "Pan Angle", nullptr, -K_FLT_MAX, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANDISTANCE", "Pan Distance", nullptr, -K_FLT_MAX, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANSIZE", "Pan Size", nullptr, 0.0, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETPANTWIST", "Pan Twist", nullptr, -K_FLT_MAX, K_FLT_MAX, nullptr, 1},
    {"ATTRIBUTE_SETSOURCEFRONTANGLE", "Source Front Angle", nullptr, 1.0, 89.0, nullptr, 1},
    {"ATTRIBUTE_SETSOURCEREARANGLE", "Source Rear Angle", nullptr, 91.0, 179.0, nullptr, 1},
};

const PlugInDescToolSide kPan2D1Tool = {"Panner (2D)",
                                        "Places the sound in a horizontal circle of speakers."};
const PlugInDescToolSide kHwPan2DTool = {"Hardware Panner (2D)", "Pan parameters of a hardware voice."};

const PlugInModule kPan2D1Module = {nullptr, nullptr, &Pan2D1::Process, nullptr};
const PlugInModule kHwPan2DModule = {nullptr, nullptr, &HwPan2D::Process, nullptr};

// These are the output counts listed in kPan2D1Maps; the two have to agree, or a layout offered by
// the map would be refused at creation.
bool IsOutputLayout(int outputs)
{
    return outputs == 2 || outputs == 4 || outputs == 6 || outputs == 8;
}

} // namespace

PlugInDescRunTime Pan2D1::sPlugInDescRunTime =
    MakePlugInDesc("Pan2D1", &Pan2D1::GetSize, &Pan2D1::CreateInstance, &kPan2D1Module, kPan2D1Maps,
                   sPan2D1Parameters, nullptr, nullptr, "Pn21", PLUGINTYPE_STANDARD, 4, 11, 0, 0);
const PlugInRegistration Pan2D1::sRegistration = {
    &sPlugInDescRunTime, &kPan2D1Tool, kPan2D1ToolSide, nullptr, nullptr, true, true};

PlugInDescRunTime HwPan2D::sPlugInDescRunTime =
    MakePlugInDesc("HwPan2D", &HwPan2D::GetSize, &HwPan2D::CreateInstance, &kHwPan2DModule, kHwPan2DMaps,
                   sHwPan2DParameters, nullptr, nullptr, "HP20", PLUGINTYPE_STANDARD, 3, 6, 0, 0);
const PlugInRegistration HwPan2D::sRegistration = {
    &sPlugInDescRunTime, &kHwPan2DTool, kHwPan2DToolSide, nullptr, nullptr, true, false};

// Scales the mix by the number of inputs the kernel counts as panned, which can differ from the
// raw channel count. With 4 counted inputs the modes give 1, 1/4 and 1/sqrt(4) = 0.5. A mode
// outside the enum behaves like no normalization.
float Pan2D1::NormalizationFactor(int mode, int inputs)
{
    const int counted = Pan2DKernel::PannedInputs(inputs);
    // With nothing to count, the divisions below would be by zero.
    if (counted <= 0)
        return 1.0f;
    switch (mode) {
    case NORMALIZATIONMODE_NUM_INPUT_CHANNELS:
        return 1.0f / float(counted);
    case NORMALIZATIONMODE_SQRT_NUM_INPUT_CHANNELS:
        return 1.0f / std::sqrt(float(counted));
    default:
        return 1.0f;
    }
}

uint32_t Pan2D1::GetSize(const PlugInConfig1*)
{
    return sizeof(Pan2D1);
}

// The layout is checked before Initialize, so a refused instance is left as it came. Zero inputs
// are accepted and give silence later. The gain matrix is not computed here; that waits for the
// first Process call, which sees any attributes set in between.
bool Pan2D1::CreateInstance(PlugIn* instance, const Param* params)
{
    if (!IsOutputLayout(instance->mNumOutputChannels) || instance->mNumInputChannels > 8)
        return false;
    Pan2D1* pan = Initialize<Pan2D1>(instance);
    pan->InitializeAttributes(pan->mAttributes);
    pan->mInputs = pan->mNumInputChannels;
    pan->mOutputs = pan->mNumOutputChannels;
    const float front =
        params ? params[CONSTRUCTORPARAM_FRONTANGLE].GetFloat() : sDefaultConstructorFrontAngle;
    const float rear = params ? params[CONSTRUCTORPARAM_REARANGLE].GetFloat() : sDefaultConstructorRearAngle;
    const float farRear =
        params ? params[CONSTRUCTORPARAM_FARREARANGLE].GetFloat() : sDefaultConstructorFarRearAngle;
    const int mode = params ? params[CONSTRUCTORPARAM_NORMALIZATIONMODE].mInt : sDefaultConstructorNormMode;
    // The mode itself is not kept: the factor is worked out once and reused whenever the levels
    // are recomputed.
    pan->mNormalization = NormalizationFactor(mode, pan->mInputs);
    // The source angles start out equal to the speaker angles, replacing the table defaults. This
    // has to follow InitializeAttributes, which would overwrite them, and come before the snapshot
    // below, or the first Process would see a change that nobody made.
    pan->mAttributes[ATTRIBUTE_SETSOURCEFRONTANGLE].SetFloat(front);
    pan->mAttributes[ATTRIBUTE_SETSOURCEREARANGLE].SetFloat(rear);
    pan->mAttributes[ATTRIBUTE_SETSOURCEFARREARANGLE].SetFloat(farRear);
    for (int i = 0; i < K_NUM_ATTRIBUTES; ++i)
        pan->mValuesInUse[i] = pan->mAttributes[i].GetFloat();
    pan->mKernel.SpeakerConfig(pan->mOutputs, front, rear, farRear);
    return true;
}

// Takes the attribute values as an array so that Process can pass the snapshot it compared. The
// order is fixed: EmitterConfig fills mEmitters from the source geometry, and the kernel then
// turns those emitters into mLevels[input][output].
void Pan2D1::ComputeLevels(const float* v)
{
    mKernel.EmitterConfig(mEmitters, mInputs, v[ATTRIBUTE_SETPANANGLE], v[ATTRIBUTE_SETPANDISTANCE],
                          v[ATTRIBUTE_SETPANSIZE], v[ATTRIBUTE_SETPANTWIST], v[ATTRIBUTE_SETSOURCEFRONTANGLE],
                          v[ATTRIBUTE_SETSOURCEREARANGLE], v[ATTRIBUTE_SETSOURCEFARREARANGLE]);
    mKernel.ComputeLevels(mEmitters, mInputs, v[ATTRIBUTE_SETMAINLEVEL], v[ATTRIBUTE_SETCENTERLEVEL],
                          v[ATTRIBUTE_SETLFELEVEL], v[ATTRIBUTE_SETLFEPASSTHROUGHLEVEL], mNormalization,
                          &mLevels);
}

// Chooses between a steady mix and a ramped one. On the first call there is no earlier output to
// glide from, so new levels apply at once; on later calls a change ramps from the old matrix to
// the new one.
int Pan2D1::Process(PlugIn* plugIn, Mixer* mixer, bool firstCall)
{
    Pan2D1* pan = static_cast<Pan2D1*>(plugIn);
    float values[K_NUM_ATTRIBUTES];
    bool changed = false;
    for (int i = 0; i < K_NUM_ATTRIBUTES; ++i) {
        // Copied once, so that the comparison, the new levels and mValuesInUse all rest on the
        // same numbers.
        values[i] = pan->mAttributes[i].GetFloat();
        changed = changed || values[i] != pan->mValuesInUse[i];
    }
    if (changed) {
        Pan2DKernel::Levels previous;
        // ComputeLevels overwrites mLevels, so the old matrix must be saved first as the starting
        // point of the ramp.
        std::memcpy(previous, pan->mLevels, sizeof(previous));
        pan->ComputeLevels(values);
        if (firstCall)
            pan->PanOutput(mixer);
        else
            pan->RampPanOutput(mixer, previous);
        std::memcpy(pan->mValuesInUse, values, sizeof(values));
    } else {
        // The values still equal the snapshot from CreateInstance, but the matrix has not been
        // filled yet.
        if (firstCall)
            pan->ComputeLevels(values);
        pan->PanOutput(mixer);
    }
    // The mix was read from the current buffer and written to the spare one, so the swap has to
    // come after the last output channel is done.
    mixer->SwapBuffers();
    return 1;
}

// Applies mLevels as constant gains. The spare buffer is not cleared first: input 0 overwrites
// each output channel and the later inputs add to it.
void Pan2D1::PanOutput(Mixer* mixer) const
{
    const SampleBuffer* in = mixer->mpCurrentBuffer;
    for (int o = 0; o < mOutputs; ++o) {
        float* out = mixer->mpSpareBuffer->Channel(unsigned(o));
        // Without an input 0 to overwrite the channel, whatever the spare buffer held before would
        // be heard.
        if (mInputs == 0) {
            std::memset(out, 0, sizeof(float) * K_MIX_FRAMES);
            continue;
        }
        for (int i = 0; i < mInputs; ++i) {
            const float level = mLevels[i][o];
            const float* samples = in->Channel(unsigned(i));
            // Input 0 must be written even when its level is 0, because that write is what removes
            // the old contents. Unity gain takes the plain copy.
            if (i == 0) {
                if (level == 1.0f)
                    std::memcpy(out, samples, sizeof(float) * K_MIX_FRAMES);
                else
                    for (int f = 0; f < K_MIX_FRAMES; ++f)
                        out[f] = samples[f] * level;
            } else if (level == 1.0f) {
                for (int f = 0; f < K_MIX_FRAMES; ++f)
                    out[f] += samples[f];
            } else {
                for (int f = 0; f < K_MIX_FRAMES; ++f)
                    out[f] += samples[f] * level;
            }
        }
    }
}

// Glides each gain from its previous value to the new one over the first 64 frames and holds it
// for the rest, so the ramp is finished within one call and needs no state between calls.
// K_MIX_FRAMES must be at least 64, since the ramp loop does not check it.
void Pan2D1::RampPanOutput(Mixer* mixer, const Pan2DKernel::Levels& previous) const
{
    const SampleBuffer* in = mixer->mpCurrentBuffer;
    for (int o = 0; o < mOutputs; ++o) {
        float* out = mixer->mpSpareBuffer->Channel(unsigned(o));
        // Every input adds here, unlike in PanOutput, so the channel has to start from zero. This
        // also covers the case of no inputs.
        std::memset(out, 0, sizeof(float) * K_MIX_FRAMES);
        for (int i = 0; i < mInputs; ++i) {
            const float* samples = in->Channel(unsigned(i));
            const float target = mLevels[i][o];
            float level = previous[i][o];
            // 0.015625 is 1/64. Going from 0 to 1, frame 0 is scaled by 0, frame 1 by 0.015625 and
            // frame 63 by 0.984375; frame 64 onwards gets the full 1.
            const float step = (target - level) * 0.015625f;
            int f = 0;
            if (step != 0.0f) {
                for (; f < 64; ++f, level += step)
                    out[f] += samples[f] * level;
                // Ends exactly on the target, dropping the rounding error of 64 additions, so the
                // next steady mix continues at the same gain.
                level = target;
            }
            // Starts at frame 0 when the gain did not change, otherwise at frame 64.
            for (; f < K_MIX_FRAMES; ++f)
                out[f] += samples[f] * level;
        }
    }
}

uint32_t HwPan2D::GetSize(const PlugInConfig1*)
{
    return sizeof(HwPan2D);
}

// Accepts any channel count, unlike Pan2D1. Parameters 0 to 2 are front angle, rear angle and
// normalization mode; the fallback values 45, 135 and 2 repeat the defaults in sHwPan2DParameters
// and should change together with them.
bool HwPan2D::CreateInstance(PlugIn* instance, const Param* params)
{
    HwPan2D* pan = Initialize<HwPan2D>(instance);
    pan->InitializeAttributes(pan->mAttributes);
    pan->mFrontAngle = params ? params[0].GetFloat() : 45.0f;
    pan->mRearAngle = params ? params[1].GetFloat() : 135.0f;
    pan->mNormalizationMode = params ? params[2].mInt : 2;
    // Copies of the attribute defaults, so they can be read only after InitializeAttributes has
    // run.
    pan->mPanAngle = pan->mAttributes[0].GetFloat();
    pan->mPanDistance = pan->mAttributes[1].GetFloat();
    pan->mPanSize = pan->mAttributes[2].GetFloat();
    pan->mPanTwist = pan->mAttributes[3].GetFloat();
    // Attributes 4 and 5 are the source front and rear angles; they follow the speaker angles
    // chosen at construction instead of the table defaults.
    pan->mAttributes[4].SetFloat(pan->mFrontAngle);
    pan->mAttributes[5].SetFloat(pan->mRearAngle);
    pan->mKernel.SpeakerConfig(pan->mNumOutputChannels, pan->mFrontAngle, pan->mRearAngle, 0.0f);
    return true;
}

// Neither reads nor swaps the mix buffers, so the signal passes on as it is.
int HwPan2D::Process(PlugIn*, Mixer*, bool)
{
    return 1;
}

} // namespace Vy::Audio::Core
