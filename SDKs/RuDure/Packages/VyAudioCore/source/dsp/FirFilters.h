#pragma once
// Linear-phase 65-tap FIR filters designed at run time (Hamming-windowed sinc, see FirDesigns.h):
//   LowPassFir64  ("LF60")  passes 0 Hz to the cut-off; bypasses at or above the Nyquist rate
//   HighPassFir64 ("HF60")  passes the cut-off to the Nyquist rate; bypasses at or below 0 Hz
//   BandPassFir64 ("BF60")  passes centre +- bandwidth / 2 (edges clamped to 0 and the Nyquist
//                           rate); bypasses when the band covers the whole spectrum
// Filtering delays the signal by 32 frames; a bypassing Process neither delays it nor exchanges
// the mixer's buffers. Leaving bypass starts from an empty history and a fresh design; the design
// is otherwise redone only when the angular frequencies (hertz over the mix rate) change. The
// history (64 samples per channel) lies in the instance behind the fixed record.

#include "dsp/EffectPlugInType.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "dsp/FirDesigns.h"

namespace Vy::Audio::Core {

// What the three types share: the record and the bypass bookkeeping.
class Fir64FilterPlugIn : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETFREQUENCY = 0, ATTRIBUTE_SETBANDWIDTH = 1 };

    Fir64* Record() { return reinterpret_cast<Fir64*>(reinterpret_cast<uint8_t*>(this) + mFirOffset); }
    // Empties the history when the previous Process filtered and caches the values.
    void Bypass(bool previousFiltered, float omega, float bandwidthOmega);
    // Designs through `design` when the values differ from the cache (or it is empty), then
    // filters every channel into the spare buffer and exchanges the buffers.
    template <class Design>
    void Filter(Mixer* mixer, float omega, float bandwidthOmega, Design design)
    {
        if (!mbCacheValid || omega != mLastOmega || bandwidthOmega != mLastBandwidthOmega) {
            design(mCoefficients);
            mLastOmega = omega;
            mLastBandwidthOmega = bandwidthOmega;
            mbCacheValid = 1;
        }
        Record()->Filter(mixer, mCoefficients);
    }

    template <class T>
    static uint32_t Size(const PlugInConfig1* config);
    template <class T>
    static bool Create(PlugIn* instance);

    alignas(16) float mCoefficients[K_FIR64_COEFFICIENTS] = {};
    Param mAttributes[2];
    float mLastOmega = 0.0f;
    float mLastBandwidthOmega = 0.0f; // BandPassFir64
    uint8_t mbCacheValid = 0;
    uint16_t mFirOffset = 0; // bytes from the instance to its Fir64 record
};

VY_AUDIO_EFFECT_TYPE(LowPassFir64, Fir64FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(HighPassFir64, Fir64FilterPlugIn)
VY_AUDIO_EFFECT_TYPE(BandPassFir64, Fir64FilterPlugIn)

} // namespace Vy::Audio::Core
