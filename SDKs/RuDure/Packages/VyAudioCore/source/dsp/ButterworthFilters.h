#pragma once
// Butterworth filters of order 1 to 4 (bilinear transform), run as one fourth-order recursion:
//   LowPassButterworth  ("LPB0")  bypasses above 0.99 x the Nyquist rate; a cut-off below
//                                 1 % of the Nyquist rate is designed at that 1 %
//   HighPassButterworth ("HPB0")  bypasses below 1 % of the Nyquist rate; a cut-off above
//                                 0.99 x the Nyquist rate is designed there
// The cut-off is the -3 dB frequency in hertz. A bypassing Process leaves the mixer's buffers
// untouched. Leaving bypass starts from empty histories and a fresh design; otherwise a change
// of the frequency or of the order redesigns at the next Process. The order attribute is an
// integer the caller keeps within 1 to 4; any other order designs a filter that outputs silence.

#include "dsp/EffectPlugInType.h"
#include "VyAudioCore/dsp/FilterKernels.h"

namespace Vy::Audio::Core {

// What the two types share: the record and the bypass bookkeeping.
class ButterworthFilterPlugIn : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETFREQUENCY = 0, ATTRIBUTE_SETORDER = 1 };

    Butterworth* Record()
    {
        return reinterpret_cast<Butterworth*>(reinterpret_cast<uint8_t*>(this) + mRecordOffset);
    }
    // Runs one block: `bypass` tells whether a frequency in hertz passes everything, `cutOff`
    // maps the frequency to the designed cut-off.
    template <class BypassTest, class CutOff>
    void Run(Mixer* mixer, Butterworth::FilterType type, BypassTest bypass, CutOff cutOff);

    template <class T>
    static uint32_t Size(const PlugInConfig1* config);
    template <class T>
    static bool Create(PlugIn* instance);

    Param mAttributes[2];
    Param mLastFrequency; // the values in force at the last Process
    Param mLastOrder;
    uint8_t mbCacheValid = 0;
    uint16_t mRecordOffset = 0; // bytes from the instance to its Butterworth record
};

VY_AUDIO_EFFECT_TYPE(LowPassButterworth, ButterworthFilterPlugIn)
VY_AUDIO_EFFECT_TYPE(HighPassButterworth, ButterworthFilterPlugIn)

} // namespace Vy::Audio::Core
