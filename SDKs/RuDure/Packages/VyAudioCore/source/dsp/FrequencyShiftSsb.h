#pragma once
// "FSS0": moves every frequency of channel 0 up (positive) or down (negative) by the same number
// of hertz (attribute 0) by single-sideband modulation: two chains of all-pass sections turn the
// signal into two components 90 degrees apart, which a cosine and a sine at the shift frequency
// combine so that only one sideband remains. With the band-limiting filter (constructor
// parameter 0, the default), a 65-tap FIR first removes what the shift would move above the
// Nyquist rate or below 0 Hz, delaying the signal by 32 frames; a shift beyond the Nyquist rate
// leaves nothing to pass and gives silence. Other channels pass unshifted (through the same
// filter when it is on).

#include "dsp/EffectPlugInType.h"
#include "VyAudioCore/dsp/FilterKernels.h"
#include "dsp/FirDesigns.h"

namespace Vy::Audio::Core {

class FrequencyShiftSsb : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_FREQUENCYSHIFTSSBFILTER = 0 };
    enum Attribute { ATTRIBUTE_SETFREQUENCY = 0 };
    enum FrequencyShiftSsbFilter { FREQUENCYSHIFTSSBFILTER_NONE = 0, FREQUENCYSHIFTSSBFILTER_FIR64 = 1 };

    VY_AUDIO_EFFECT_TYPE_MEMBERS
    static const EnumDesc sFrequencyShiftSsbFilterEnumDesc;
    // The all-pass sections of the two paths, in Iir2's order (b0 = a2, b1 = a1, b2 = 1).
    static const Iir2::FilterCoefficients sPath1PhaseShiftCoefficients0;
    static const Iir2::FilterCoefficients sPath1PhaseShiftCoefficients1;
    static const Iir2::FilterCoefficients sPath2PhaseShiftCoefficients0;
    static const Iir2::FilterCoefficients sPath2PhaseShiftCoefficients1;

    Fir64* FirRecord() { return reinterpret_cast<Fir64*>(reinterpret_cast<uint8_t*>(this) + mFirOffset); }

    Param mAttributes[1];
    Iir2 mSections[4]; // path 1 sections 0 and 1, path 2 sections 0 and 1
    alignas(16) float mCoefficients[K_FIR64_COEFFICIENTS] = {};
    float mPhase = 0.0f; // radians, within one turn of zero
    int32_t mFilter = FREQUENCYSHIFTSSBFILTER_FIR64;
    float mDesignFrequency = -100000.0f; // the shift the FIR was designed for
    uint16_t mFirOffset = 0; // 0 without the filter
};

} // namespace Vy::Audio::Core
