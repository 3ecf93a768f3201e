#pragma once
// Equaliser building blocks that filter every channel of a voice with one second-order section:
//   LowPassIir2   ("LI20")  low-pass with Q = 1; bypasses at or above 0.999 x the Nyquist rate
//   HighPassIir2  ("HI20")  high-pass with Q = 1; bypasses at or below 0.001 x the Nyquist rate
//   BandPassIir2  ("BI20")  0 dB-peak band-pass; bypasses when the band covers the spectrum
//   LowShelfIir2  ("LS20")  shelf of slope 1 below the corner; bypasses at gain exactly 1
//   HighShelfIir2 ("HS20")  shelf of slope 1 above the corner; bypasses at gain exactly 1
//   PeakingIir2   ("PI20")  bell at a centre frequency; bypasses at gain exactly 1
// Frequencies are in hertz, gains linear amplitude ratios. A bypassing Process leaves the
// mixer's buffers untouched (no exchange). Leaving bypass starts from a silent past and a fresh
// design; coefficients are otherwise redesigned only when a value they depend on (or the mix
// rate) changes, at once and without smoothing. An instance serves at most eight channels: a
// voice that gives it more is refused at creation.

#include "dsp/EffectPlugInType.h"
#include "VyAudioCore/dsp/FilterKernels.h"

namespace Vy::Audio::Core {

// What the six types share: the record, the bypass bookkeeping and the filtering pass.
class Iir2FilterPlugIn : public PlugIn {
public:
    static constexpr unsigned K_MAX_CHANNELS = 8;
    // Attribute indices; which a type has is in the table above.
    enum Attribute {
        ATTRIBUTE_SETFREQUENCY = 0,
        ATTRIBUTE_SETBANDWIDTH = 1, // BandPassIir2
        ATTRIBUTE_SETGAIN = 1, // the shelves and PeakingIir2
        ATTRIBUTE_SETQ = 2, // PeakingIir2
    };

    // The values a design depends on (radians per sample; gain and Q as set).
    struct Settings {
        float mOmega = 0.0f;
        float mBandwidthOmega = 0.0f;
        float mGain = 0.0f;
        float mQ = 0.0f;
        bool operator==(const Settings&) const = default;
    };

    // Zeroes the channel states when the previous Process filtered, caches `settings` and
    // leaves the buffers as they are.
    void Bypass(bool previousFiltered, const Settings& settings);
    // Redesigns through `design` when `settings` differ from the cache (or it is empty), then
    // filters every output channel from the current into the spare buffer and exchanges them.
    template <class Design>
    void Filter(Mixer* mixer, const Settings& settings, Design design)
    {
        if (!mbCacheValid || !(mLast == settings)) {
            mCoefficients = design();
            mLast = settings;
            mbCacheValid = 1;
        }
        FilterChannels(mixer);
    }

    // Creates the instance: attributes, zeroed states, the decay tail in frames.
    template <class T>
    static bool Create(PlugIn* instance, float decayFrames)
    {
        if (instance->mNumOutputChannels > K_MAX_CHANNELS)
            return false;
        T* filter = Initialize<T>(instance);
        filter->InitializeAttributes(filter->mAttributes);
        filter->SetDecayContribution(decayFrames);
        return true;
    }

    Param mAttributes[3];
    Iir2 mStates[K_MAX_CHANNELS];
    uint32_t mFiltering = 0; // the shelves and the peaking filter: 1 while filtering
    Iir2::FilterCoefficients mCoefficients = {0, 0, 0, 0, 0};
    Settings mLast; // the values in force at the last Process
    uint8_t mbCacheValid = 0;

private:
    void FilterChannels(Mixer* mixer);
};

VY_AUDIO_EFFECT_TYPE(LowPassIir2, Iir2FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(HighPassIir2, Iir2FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(BandPassIir2, Iir2FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(LowShelfIir2, Iir2FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(HighShelfIir2, Iir2FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(PeakingIir2, Iir2FilterPlugIn)

} // namespace Vy::Audio::Core
