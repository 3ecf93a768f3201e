/*
 * Runs the three linear-phase filters as plug-ins: their parameter tables and descriptors, the
 * layout of an instance, and a Process for each type. Process turns hertz into radians per sample
 * at the mix rate, then either bypasses or passes a design callback to the shared Filter, which
 * redesigns if needed and convolves. The cached frequencies serve two purposes: they decide
 * whether the taps are still valid, and they tell whether the previous block was filtered, and so
 * whether the history must be cleared on bypass.
 */
#include "dsp/FirFilters.h"

#include <algorithm>
#include <cstring>

#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kFirFiltersChannelMaps[] = {{-3, -4}, {-1, -1}};

constexpr uint32_t kFirFiltersHertz = ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ);
// The filter delays by 32 frames and rings for as long again.
constexpr float K_FIR_DECAY = 64.0f;

// With the default values a new instance of each type bypasses at mix rates up to 192 kHz: the
// low-pass cut-off is at its top, the high-pass cut-off at 0, and the 192 kHz band around 0 Hz
// reaches 96 kHz.
ParameterDescRunTime sFirFiltersLowPassParameters[] = {
    {kFirFiltersHertz, Param::Double(96000.0), 0.0, 96000.0, nullptr}};
ParameterDescRunTime sFirFiltersHighPassParameters[] = {
    {kFirFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr}};
ParameterDescRunTime sFirFiltersBandPassParameters[] = {
    {kFirFiltersHertz, Param::Double(0.0), 0.0, 96000.0, nullptr},
    {kFirFiltersHertz, Param::Double(192000.0), 0.0, 192000.0, nullptr}};

const ParameterDescToolSide kFirFiltersCutOffToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Cut-off frequency.", 0.0, 24000.0, nullptr, 1}};
const ParameterDescToolSide kFirFiltersBandPassToolSide[] = {
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Centre frequency.", 0.0, 24000.0, nullptr, 1},
    {"ATTRIBUTE_SETBANDWIDTH", "Bandwidth", "Width of the pass band.", 0.0, 48000.0, nullptr, 1}};

const PlugInDescToolSide kFirFiltersLowPassTool = {"Lowpass Filter (FIR)", "Linear-phase 65-tap low-pass."};
const PlugInDescToolSide kFirFiltersHighPassTool = {"Highpass Filter (FIR)",
                                                    "Linear-phase 65-tap high-pass."};
const PlugInDescToolSide kFirFiltersBandPassTool = {"Bandpass Filter (FIR)",
                                                    "Linear-phase 65-tap band-pass."};

const PlugInModule kFirFiltersLowPassModule = {nullptr, nullptr, &LowPassFir64::Process, nullptr};
const PlugInModule kFirFiltersHighPassModule = {nullptr, nullptr, &HighPassFir64::Process, nullptr};
const PlugInModule kFirFiltersBandPassModule = {nullptr, nullptr, &BandPassFir64::Process, nullptr};

constexpr uint32_t FirFiltersAlignUp8(size_t bytes)
{
    return uint32_t((bytes + 7) & ~size_t(7));
}

// Because the mix rate is read on each call, a change of rate changes the angular frequency and so
// triggers a new design.
float FirFiltersOmega(const Mixer* mixer, float hertz)
{
    return AngularFrequency(hertz, mixer->mpParams->mSampleRate);
}

} // namespace

// An instance is the object, then the Fir64 record, then 256 bytes of history per channel, so
// stereo adds 512. Create clears mNumOutputChannels histories, so that count must not exceed the
// one used here.
template <class T>
uint32_t Fir64FilterPlugIn::Size(const PlugInConfig1* config)
{
    return FirFiltersAlignUp8(sizeof(T)) + FirFiltersAlignUp8(sizeof(Fir64)) +
           Fir64::K_HISTORY * sizeof(float) * config->mNumChannels;
}

template <class T>
bool Fir64FilterPlugIn::Create(PlugIn* instance)
{
    T* filter = Initialize<T>(instance);
    filter->InitializeAttributes(filter->mAttributes);
    // The order matters: Record() depends on this offset, and History() on the fields InitHeader
    // writes. One memset from channel 0 clears all the histories because they are contiguous.
    filter->mFirOffset = uint16_t(FirFiltersAlignUp8(sizeof(T)));
    Fir64* record = filter->Record();
    record->InitHeader(filter->mNumOutputChannels);
    std::memset(record->History(0), 0, Fir64::K_HISTORY * sizeof(float) * filter->mNumOutputChannels);
    filter->SetDecayContribution(K_FIR_DECAY);
    return true;
}

// `parameters` must be the array itself, not a pointer, since its element count is taken with
// sizeof.
#define VY_AUDIO_FIR64_DEFINE(Name, id, parameters, toolSide, tool, module)                                  \
    PlugInDescRunTime Name::sPlugInDescRunTime = MakePlugInDesc(                                             \
        #Name, &Name::GetSize, &Name::CreateInstance, &module, kFirFiltersChannelMaps, parameters, nullptr,  \
        nullptr, id, PLUGINTYPE_STANDARD, 0, uint8_t(sizeof(parameters) / sizeof(parameters[0])), 0, 0);     \
    const PlugInRegistration Name::sRegistration = {                                                         \
        &sPlugInDescRunTime, &tool, toolSide, nullptr, nullptr, true, false};                                \
    VY_AUDIO_EFFECT_SIZE_AND_CREATE(Name)

VY_AUDIO_FIR64_DEFINE(LowPassFir64, "LF60", sFirFiltersLowPassParameters, kFirFiltersCutOffToolSide,
                      kFirFiltersLowPassTool, kFirFiltersLowPassModule)
VY_AUDIO_FIR64_DEFINE(HighPassFir64, "HF60", sFirFiltersHighPassParameters, kFirFiltersCutOffToolSide,
                      kFirFiltersHighPassTool, kFirFiltersHighPassModule)
VY_AUDIO_FIR64_DEFINE(BandPassFir64, "BF60", sFirFiltersBandPassParameters, kFirFiltersBandPassToolSide,
                      kFirFiltersBandPassTool, kFirFiltersBandPassModule)

#undef VY_AUDIO_FIR64_DEFINE

void Fir64FilterPlugIn::Bypass(bool previousFiltered, float omega, float bandwidthOmega)
{
    // A later restart filters as if silence had preceded it.
    if (previousFiltered)
        std::memset(Record()->History(0), 0, Fir64::K_HISTORY * sizeof(float) * Record()->mNumChannels);
    // The taps are left as they were, yet the cache is marked valid. That works because values
    // that bypass never equal values that filter, so the first filtered block after a bypass finds
    // a difference and redesigns.
    mLastOmega = omega;
    mLastBandwidthOmega = bandwidthOmega;
    mbCacheValid = 1;
}

int LowPassFir64::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = static_cast<LowPassFir64*>(plugIn);
    const float w = FirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    if (w >= K_PI) {
        // Evaluated before Bypass overwrites the cached value. On the very first call the cache is
        // invalid and nothing is cleared, as Create has already zeroed the history.
        filter->Bypass(filter->mbCacheValid && !(filter->mLastOmega >= K_PI), w, 0.0f);
        return 1;
    }
    // A cut-off of 0 makes every tap 0, so the output is silence rather than a bypass.
    const float clamped = std::max(w, 0.0f);
    filter->Filter(mixer, clamped, 0.0f, [clamped](float* h) { DesignLowPassFir64(clamped, h); });
    return 1;
}

int HighPassFir64::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = static_cast<HighPassFir64*>(plugIn);
    const float w = FirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat());
    if (w <= 0.0f) {
        filter->Bypass(filter->mbCacheValid && !(filter->mLastOmega <= 0.0f), w, 0.0f);
        return 1;
    }
    // Cut-offs above the Nyquist rate share the cached value pi, so moving among them causes no
    // redesign.
    const float clamped = std::min(w, K_PI);
    filter->Filter(mixer, clamped, 0.0f, [clamped](float* h) { DesignHighPassFir64(clamped, h); });
    return 1;
}

int BandPassFir64::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    auto* filter = static_cast<BandPassFir64*>(plugIn);
    // The centre is limited to the spectrum, but the width only from below, so that a very wide
    // band can still cover everything and bypass. A width of 0 filters to silence.
    const float w0 = std::clamp(
        FirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat()), 0.0f, K_PI);
    const float wb =
        std::max(FirFiltersOmega(mixer, filter->mAttributes[ATTRIBUTE_SETBANDWIDTH].GetFloat()), 0.0f);
    if (BandCoversSpectrum(w0, wb)) {
        const bool previousFiltered =
            filter->mbCacheValid && !BandCoversSpectrum(filter->mLastOmega, filter->mLastBandwidthOmega);
        filter->Bypass(previousFiltered, w0, wb);
        return 1;
    }
    // The edges are clamped only for the design; the cache holds centre and width. At 48 kHz, a
    // centre of 1000 Hz with a width of 4000 Hz would span -1000 to 3000 Hz and is designed as 0
    // to 3000 Hz.
    filter->Filter(mixer, w0, wb, [w0, wb](float* h) {
        DesignBandPassFir64(std::max(0.0f, w0 - wb / 2.0f), std::min(K_PI, w0 + wb / 2.0f), h);
    });
    return 1;
}

} // namespace Vy::Audio::Core
