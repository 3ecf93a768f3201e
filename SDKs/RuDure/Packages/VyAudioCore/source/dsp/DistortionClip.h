#pragma once
// "DCl0": hard-clips every sample to +- the clip level (attribute 0, linear amplitude). A level
// of 100 or more switches it off: the signal passes and the mixer's buffers are not exchanged.
// A NaN sample passes through; nothing is kept from one block to the next.

#include "dsp/EffectPlugInType.h"

namespace Vy::Audio::Core {

class DistortionClip : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETCLIPLEVEL = 0 };
    static constexpr float K_OFF_LEVEL = 100.0f;

    VY_AUDIO_EFFECT_TYPE_MEMBERS

    Param mAttributes[1];
};

} // namespace Vy::Audio::Core
