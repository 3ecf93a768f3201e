/*
 * Runs six kinds of second-order filter on the mixer's channels. Each Process turns its attributes
 * into radians per sample, then either calls Bypass, when the filter would have next to nothing to
 * do, or passes limited settings and a design function to Filter. Bypass leaves the mixer's
 * buffers alone, while FilterChannels writes the spare buffer with one state per channel and swaps
 * it in. mLast and mFiltering carry over between blocks, so that the states can be cleared once on
 * the change from filtering to bypass.
 */
#include "dsp/IirFilters.h"

#include <algorithm>

#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kIirFiltersChannelMaps[] = {{-3, -4}, {-1, -1}};

constexpr uint32_t kIirFiltersHertz = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ);
constexpr uint32_t kGain = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN);

// Frames of silence each filter needs to ring out after its source stops.
constexpr float K_PASS_DECAY = 450.0f;
constexpr float K_BAND_DECAY = 1000.0f;
constexpr float K_SHELF_DECAY = 700.0f;
constexpr float K_PEAKING_DECAY = 1500.0f;

// The default sits at the end of the range where the filter has least to remove; the high-pass
// default of 0 Hz does the same from the other side.
ParameterDescRunTime sIirFiltersLowPassParameters[] = {
    {kIirFiltersHertz, Param::Double(96000.0), 0.0, 96000.0, nullptr}};
ParameterDescRunTime sIirFiltersHighPassParameters[] = {
    {kIirFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr}};
ParameterDescRunTime sIirFiltersBandPassParameters[] = {
    {kIirFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr},
    {kIirFiltersHertz, Param::Double(192000.0), 0.0, 192000.0, nullptr}};
// The gain limits are reciprocal, 0.05 and 20, so cut and boost both reach about 26 dB; the
// default of 1 makes Process bypass.
ParameterDescRunTime sLowShelfParameters[] = {{kIirFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr},
                                              {kGain, Param::Double(1.0), 0.05, 20.0, nullptr}};
ParameterDescRunTime sHighShelfParameters[] = {
    {kIirFiltersHertz, Param::Double(96000.0), 0.0, 96000.0, nullptr},
    {kGain, Param::Double(1.0), 0.05, 20.0, nullptr}};
ParameterDescRunTime sPeakingParameters[] = {
    {kIirFiltersHertz, Param::Double(96000.0), 0.0, 96000.0, nullptr},
    {kGain, Param::Double(1.0), 0.05, 20.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(3.0), 0.2, 20.0, nullptr}};

const ParameterDescToolSide kIirFiltersCutOffToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Cut-off frequency.", 0.0, 24000.0, nullptr, 1}};
const ParameterDescToolSide kIirFiltersBandPassToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Centre frequency.", 0.0, 24000.0, nullptr, 1},
    {"ATTRIBUTE_SETBANDWIDTH", "Bandwidth", "Width of the pass band.", 0.0, 48000.0, nullptr, 1}};
const ParameterDescToolSide kShelfToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Shelf corner frequency.", 0.0, 24000.0, nullptr, 1},
    {"ATTRIBUTE_SETGAIN", "Gain", "Shelf gain as an amplitude ratio (1 = 0 dB).", 0.05, 20.0, nullptr, 1}};
const ParameterDescToolSide kPeakingToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Centre frequency.", 0.0, 24000.0, nullptr, 1},
    {"ATTRIBUTE_SETGAIN", "Gain", "Gain at the centre frequency as an amplitude ratio.", 0.05, 20.0, nullptr,
     1},
    {"ATTRIBUTE_SETQ", "Q Factor", "Centre frequency divided by bandwidth.", 0.2, 20.0, nullptr, 1}};

const PlugInDescToolSide kIirFiltersLowPassTool = {"Lowpass Filter (IIR)", "Second-order low-pass."};
const PlugInDescToolSide kIirFiltersHighPassTool = {"Highpass Filter (IIR)", "Second-order high-pass."};
const PlugInDescToolSide kIirFiltersBandPassTool = {"Bandpass Filter (IIR)",
                                                    "Second-order band-pass, 0 dB at its centre."};
const PlugInDescToolSide kLowShelfTool = {"Lowshelf Filter (IIR)", "Boosts or cuts below the corner."};
const PlugInDescToolSide kHighShelfTool = {"Highshelf Filter (IIR)", "Boosts or cuts above the corner."};
const PlugInDescToolSide kPeakingTool = {"Peaking Filter (IIR)", "Boosts or cuts around a centre frequency."};

const PlugInModule kIirFiltersLowPassModule = {nullptr, nullptr, &LowPassIir2::Process, nullptr};
const PlugInModule kIirFiltersHighPassModule = {nullptr, nullptr, &HighPassIir2::Process, nullptr};
const PlugInModule kIirFiltersBandPassModule = {nullptr, nullptr, &BandPassIir2::Process, nullptr};
const PlugInModule kLowShelfModule = {nullptr, nullptr, &LowShelfIir2::Process, nullptr};
const PlugInModule kHighShelfModule = {nullptr, nullptr, &HighShelfIir2::Process, nullptr};
const PlugInModule kPeakingModule = {nullptr, nullptr, &PeakingIir2::Process, nullptr};

// Radians per sample at the job's mix rate.
float IirFiltersOmega(const Mixer* mixer, float hertz)
{
    // For example, 12000 Hz at a rate of 48000 Hz gives pi / 2, about 1.571.
    return AngularFrequency(hertz, mixer->mpParams->mSampleRate);
}

template <class T>
T* Get(PlugIn* plugIn)
{
    return static_cast<T*>(plugIn);
}

} // namespace

// Defines the descriptor, registration, GetSize and CreateInstance of one filter. parameters has
// to be an array, not a pointer, because its entry count comes from sizeof. module has to name the
// Process of the same class, since Process casts the instance through Get without a check.
#define VY_AUDIO_IIR2_DEFINE(Name, id, parameters, toolSide, tool, module, standard, decay)                  \
    PlugInDescRunTime Name::sPlugInDescRunTime = MakePlugInDesc(                                             \
        #Name, &Name::GetSize, &Name::CreateInstance, &module, kIirFiltersChannelMaps, parameters, nullptr,  \
        nullptr, id, PLUGINTYPE_STANDARD, 0, uint8_t(sizeof(parameters) / sizeof(parameters[0])), 0, 0);     \
    const PlugInRegistration Name::sRegistration = {                                                         \
        &sPlugInDescRunTime, &tool, toolSide, nullptr, nullptr, true, standard};                             \
    uint32_t Name::GetSize(const PlugInConfig1*)                                                             \
    {                                                                                                        \
        return sizeof(Name);                                                                                 \
    }                                                                                                        \
    bool Name::CreateInstance(PlugIn* instance, const Param*)                                                \
    {                                                                                                        \
        return Create<Name>(instance, decay);                                                                \
    }

// The last argument is the ring-out time in frames handed to Create, longest for the peaking
// filter.
VY_AUDIO_IIR2_DEFINE(LowPassIir2, "LI20", sIirFiltersLowPassParameters, kIirFiltersCutOffToolSide,
                     kIirFiltersLowPassTool, kIirFiltersLowPassModule, true, K_PASS_DECAY)
VY_AUDIO_IIR2_DEFINE(HighPassIir2, "HI20", sIirFiltersHighPassParameters, kIirFiltersCutOffToolSide,
                     kIirFiltersHighPassTool, kIirFiltersHighPassModule, true, K_PASS_DECAY)
VY_AUDIO_IIR2_DEFINE(BandPassIir2, "BI20", sIirFiltersBandPassParameters, kIirFiltersBandPassToolSide,
                     kIirFiltersBandPassTool, kIirFiltersBandPassModule, false, K_BAND_DECAY)
VY_AUDIO_IIR2_DEFINE(LowShelfIir2, "LS20", sLowShelfParameters, kShelfToolSide, kLowShelfTool,
                     kLowShelfModule, false, K_SHELF_DECAY)
VY_AUDIO_IIR2_DEFINE(HighShelfIir2, "HS20", sHighShelfParameters, kShelfToolSide, kHighShelfTool,
                     kHighShelfModule, false, K_SHELF_DECAY)
VY_AUDIO_IIR2_DEFINE(PeakingIir2, "PI20", sPeakingParameters, kPeakingToolSide, kPeakingTool, kPeakingModule,
                     false, K_PEAKING_DECAY)

#undef VY_AUDIO_IIR2_DEFINE

void Iir2FilterPlugIn::Bypass(bool previousFiltered, const Settings& settings)
{
    // A later restart must not replay the past of the last filtering run.
    if (previousFiltered)
        for (Iir2& state : mStates)
            state = Iir2();
    mFiltering = 0;
    // The pass filters read these on the next block to tell whether this one filtered. Bypassed
    // settings meet a bypass condition and those given to Filter do not, so a record left here
    // cannot equal a later request to filter, for which mCoefficients may not be designed.
    mLast = settings;
    mbCacheValid = 1;
}

// mCoefficients must be designed before this call. All channels share it, but each needs its own
// state, since the state holds that channel's recent past.
void Iir2FilterPlugIn::FilterChannels(Mixer* mixer)
{
    // The shelves and the peaking filter hand this flag to Bypass, which then clears the states.
    mFiltering = 1;
    for (unsigned c = 0; c < mNumOutputChannels; ++c)
        mStates[c].Filter(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                          &mCoefficients, K_MIX_FRAMES);
    mixer->SwapBuffers();
}

int LowPassIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<LowPassIir2>(plugIn);
    const float w = IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    if (w >= K_MAX_BIQUAD_OMEGA) {
        // The last settings show whether the previous block filtered: valid and below the limit
        // means it did. On the next bypassed block mLast holds this w, so the states are cleared
        // once and not on every block.
        filter->Bypass(filter->mbCacheValid && !(filter->mLast.mOmega >= K_MAX_BIQUAD_OMEGA), {w});
        return 1;
    }
    // The clamped value is both the setting and the design input, so 0 Hz and any other frequency
    // under the minimum count as one setting.
    const float clamped = std::max(w, K_MIN_BIQUAD_OMEGA);
    filter->Filter(mixer, {clamped}, [clamped] { return LowPassQ1(clamped); });
    return 1;
}

int HighPassIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<HighPassIir2>(plugIn);
    const float w = IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    // Mirror image of the low-pass: here the lower limit bypasses and the upper one clamps, as a
    // cut-off near 0 Hz has almost nothing to remove.
    if (w <= K_MIN_BIQUAD_OMEGA) {
        filter->Bypass(filter->mbCacheValid && !(filter->mLast.mOmega <= K_MIN_BIQUAD_OMEGA), {w});
        return 1;
    }
    const float clamped = std::min(w, K_MAX_BIQUAD_OMEGA);
    filter->Filter(mixer, {clamped}, [clamped] { return HighPassQ1(clamped); });
    return 1;
}

int BandPassIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<BandPassIir2>(plugIn);
    const float w0 =
        std::clamp(IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat()),
                   K_MIN_BIQUAD_OMEGA, K_MAX_BIQUAD_OMEGA);
    // Only a lower limit: a band wider than the spectrum is valid input and is left to
    // BandCoversSpectrum below.
    const float wb = std::max(IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETBANDWIDTH].GetFloat()),
                              K_MIN_BIQUAD_OMEGA);
    const Settings settings = {w0, wb};
    if (BandCoversSpectrum(w0, wb)) {
        // last is a reference to mLast, so the old values must be tested before Bypass overwrites
        // them; as an argument the test runs first.
        const Settings& last = filter->mLast;
        filter->Bypass(filter->mbCacheValid && !BandCoversSpectrum(last.mOmega, last.mBandwidthOmega),
                       settings);
        return 1;
    }
    filter->Filter(mixer, settings, [w0, wb] { return BandPassConstantPeak(w0, wb); });
    return 1;
}

int LowShelfIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<LowShelfIir2>(plugIn);
    const float w = IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    const float gain = filter->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    // A gain of 1 changes nothing, and a corner at the bottom leaves almost no frequencies below
    // it to boost or cut.
    if (w <= K_MIN_BIQUAD_OMEGA || gain == 1.0f) {
        // Either condition alone can cause the bypass, so mFiltering, not mLast, tells whether the
        // last block filtered. The 0.0f fills the bandwidth slot, which the shelf design does not
        // use.
        filter->Bypass(filter->mFiltering != 0, {w, 0.0f, gain});
        return 1;
    }
    // A corner above the limit still has the spectrum below it to boost or cut, so it is clamped
    // and filtered instead of bypassed.
    const float clamped = std::min(w, K_MAX_BIQUAD_OMEGA);
    filter->Filter(mixer, {clamped, 0.0f, gain}, [clamped, gain] { return LowShelf(clamped, gain); });
    return 1;
}

int HighShelfIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<HighShelfIir2>(plugIn);
    const float w = IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    const float gain = filter->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    // The other way round from the low shelf: a corner at the top leaves nothing above it, while
    // one at 0 Hz is raised to the minimum and still filters.
    if (w >= K_MAX_BIQUAD_OMEGA || gain == 1.0f) {
        filter->Bypass(filter->mFiltering != 0, {w, 0.0f, gain});
        return 1;
    }
    const float clamped = std::max(w, K_MIN_BIQUAD_OMEGA);
    filter->Filter(mixer, {clamped, 0.0f, gain}, [clamped, gain] { return HighShelf(clamped, gain); });
    return 1;
}

int PeakingIir2::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = Get<PeakingIir2>(plugIn);
    // The frequency is clamped at both ends and does not cause a bypass; only a gain of exactly 1
    // does.
    const float w = std::clamp(IirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat()),
                               K_MIN_BIQUAD_OMEGA, K_MAX_BIQUAD_OMEGA);
    const float gain = filter->mAttributes[ATTRIBUTE_SETGAIN].GetFloat();
    const float q = filter->mAttributes[ATTRIBUTE_SETQ].GetFloat();
    const Settings settings = {w, 0.0f, gain, q};
    if (gain == 1.0f) {
        filter->Bypass(filter->mFiltering != 0, settings);
        return 1;
    }
    filter->Filter(mixer, settings, [w, gain, q] { return Peaking(w, gain, q); });
    return 1;
}

} // namespace Vy::Audio::Core
