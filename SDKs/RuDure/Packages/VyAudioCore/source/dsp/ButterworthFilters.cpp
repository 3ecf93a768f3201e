/*
 * Defines a low-pass and a high-pass effect that share one implementation and differ in defaults,
 * filter type and frequency rules. Create places a Butterworth record behind the instance in the
 * same memory. For each block, Process derives the limits from the mixer's sample rate and calls
 * Run, which either bypasses or filters, redesigning the record first if the frequency or the
 * order differs from the cached one.
 */
#include "dsp/ButterworthFilters.h"

#include <cstring>

#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kButterworthFiltersChannelMaps[] = {{-3, -4}, {-1, -1}};

constexpr uint32_t kButterworthFiltersHertz = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ);
constexpr float K_BUTTERWORTH_DECAY = 450.0f;

// The default of 96000 Hz lies above the low-pass's upper limit at common sample rates (23760 Hz
// at 48 kHz), so a new instance starts in bypass. The high-pass gets the same effect from its
// default of 0 Hz.
ParameterDescRunTime sButterworthFiltersLowPassParameters[] = {
    {kButterworthFiltersHertz, Param::Double(96000.0), 0.0, 96000.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(4.0), 1.0, 4.0, nullptr}};
ParameterDescRunTime sButterworthFiltersHighPassParameters[] = {
    {kButterworthFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(4.0), 1.0, 4.0, nullptr}};

const ParameterDescToolSide kToolSideParameters[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Cut-off (-3 dB) frequency.", 0.0, 24000.0, nullptr, 1},
    {"ATTRIBUTE_SETORDER", "Order", "Filter order.", 1.0, 4.0, nullptr, 1}};

const PlugInDescToolSide kButterworthFiltersLowPassTool = {"Lowpass Filter (Butterworth)",
                                                           "Butterworth low-pass of order 1 to 4."};
const PlugInDescToolSide kButterworthFiltersHighPassTool = {"Highpass Filter (Butterworth)",
                                                            "Butterworth high-pass of order 1 to 4."};

const PlugInModule kButterworthFiltersLowPassModule = {nullptr, nullptr, &LowPassButterworth::Process,
                                                       nullptr};
const PlugInModule kButterworthFiltersHighPassModule = {nullptr, nullptr, &HighPassButterworth::Process,
                                                        nullptr};

// Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
constexpr uint32_t ButterworthFiltersAlignUp8(size_t bytes)
{
    return uint32_t((bytes + 7) & ~size_t(7));
}

// The cut-off stays 1 % of the Nyquist rate away from 0 Hz and from the Nyquist rate.
struct Limits {
    explicit Limits(float sampleRate)
        : mNyquist(sampleRate * 0.5f), mUpper(mNyquist - mNyquist / 100.0f), mLower(mNyquist / 100.0f)
    {
    }
    // Members are initialised in the order declared here, so mNyquist must stay first: the other
    // two are computed from it. At 48 kHz they are 24000, 23760 and 240 Hz.
    float mNyquist, mUpper, mLower;
};

} // namespace

// The rounding must match the record offset set in Create, or the record would not fit the size
// reported here.
template <class T>
uint32_t ButterworthFilterPlugIn::Size(const PlugInConfig1* config)
{
    return ButterworthFiltersAlignUp8(sizeof(T)) + Butterworth::GetSize(config->mNumChannels);
}

template <class T>
bool ButterworthFilterPlugIn::Create(PlugIn* instance)
{
    T* filter = Initialize<T>(instance);
    filter->InitializeAttributes(filter->mAttributes);
    // Record() adds this offset to the instance's address, so it must be set before the first
    // call. It is kept in 16 bits, which bounds the rounded instance size.
    filter->mRecordOffset = uint16_t(ButterworthFiltersAlignUp8(sizeof(T)));
    Butterworth* record = filter->Record();
    // Cleared before InitHeader, as clearing afterwards would wipe the header again.
    std::memset(static_cast<void*>(record), 0, Butterworth::GetSize(filter->mNumOutputChannels));
    record->InitHeader(filter->mNumOutputChannels);
    filter->SetDecayContribution(K_BUTTERWORTH_DECAY);
    return true;
}

template <class BypassTest, class CutOff>
void ButterworthFilterPlugIn::Run(Mixer* mixer, Butterworth::FilterType type, BypassTest bypass,
                                  CutOff cutOff)
{
    Butterworth* record = Record();
    const float frequency = mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat();
    if (bypass(frequency)) {
        // A later restart filters as if silence had preceded it.
        if (mbCacheValid && !bypass(mLastFrequency.mFloat))
            for (unsigned c = 0; c < record->mNumChannels; ++c) {
                // Reached on the block that enters bypass. On the following ones the stored
                // frequency bypasses too, so the loop is skipped.
                std::memset(record->InputHistory(c), 0, 5 * sizeof(float));
                std::memset(record->OutputHistory(c), 0, 5 * sizeof(float));
            }
        // Storing the bypassed frequency is what forces a redesign later: at a steady sample rate,
        // a frequency that leaves bypass must differ from this one.
        mLastFrequency = Param::Float(frequency);
        mbCacheValid = 1;
        return;
    }
    const int32_t order = mAttributes[ATTRIBUTE_SETORDER].mInt;
    // The raw attribute is compared and cached, not the limited cut-off. A low-pass at 48 kHz
    // moved from 100 to 200 Hz is therefore redesigned, although both are designed at 240 Hz.
    if (!mbCacheValid || frequency != mLastFrequency.mFloat || order != mLastOrder.mInt) {
        record->CalculateFilterCoefficients(cutOff(frequency), order, mixer->mpParams->mSampleRate, type);
        mLastFrequency = Param::Float(frequency);
        mLastOrder = Param::Int(order);
        mbCacheValid = 1;
    }
    record->Filter(mixer);
}

// The initialiser of a static member is looked up in the scope of its class, so the unqualified
// sPlugInDescRunTime in sRegistration is the descriptor of the same Name.
#define VY_AUDIO_BUTTERWORTH_DEFINE(Name, id, parameters, tool, module)                                      \
    PlugInDescRunTime Name::sPlugInDescRunTime = MakePlugInDesc(                                             \
        #Name, &Name::GetSize, &Name::CreateInstance, &module, kButterworthFiltersChannelMaps, parameters,   \
        nullptr, nullptr, id, PLUGINTYPE_STANDARD, 0, 2, 0, 0);                                              \
    const PlugInRegistration Name::sRegistration = {                                                         \
        &sPlugInDescRunTime, &tool, kToolSideParameters, nullptr, nullptr, true, false};                     \
    VY_AUDIO_EFFECT_SIZE_AND_CREATE(Name)

VY_AUDIO_BUTTERWORTH_DEFINE(LowPassButterworth, "LPB0", sButterworthFiltersLowPassParameters,
                            kButterworthFiltersLowPassTool, kButterworthFiltersLowPassModule)
VY_AUDIO_BUTTERWORTH_DEFINE(HighPassButterworth, "HPB0", sButterworthFiltersHighPassParameters,
                            kButterworthFiltersHighPassTool, kButterworthFiltersHighPassModule)

#undef VY_AUDIO_BUTTERWORTH_DEFINE

int LowPassButterworth::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    // At 48 kHz, 23760 Hz is still filtered and 23761 Hz bypasses, while 240 Hz and below, 0
    // included, is designed at 240 Hz. The lambdas refer to this local, so they must not outlive
    // the call of Run.
    const Limits limits(mixer->mpParams->mSampleRate);
    static_cast<LowPassButterworth*>(plugIn)->Run(
        mixer, Butterworth::FILTERTYPE_LOWPASS, [&limits](float f) { return f > limits.mUpper; },
        [&limits](float f) { return f <= limits.mLower ? limits.mLower : f; });
    return 1;
}

int HighPassButterworth::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    // Mirrors the low-pass: at 48 kHz, 239 Hz bypasses, 240 Hz is filtered, and 23760 Hz and above
    // is designed at 23760 Hz.
    const Limits limits(mixer->mpParams->mSampleRate);
    static_cast<HighPassButterworth*>(plugIn)->Run(
        mixer, Butterworth::FILTERTYPE_HIGHPASS, [&limits](float f) { return f < limits.mLower; },
        [&limits](float f) { return f >= limits.mUpper ? limits.mUpper : f; });
    return 1;
}

} // namespace Vy::Audio::Core
