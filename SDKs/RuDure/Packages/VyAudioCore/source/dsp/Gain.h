#pragma once
// "Gai0": scales the signal by a linear gain (attribute 0; 0 silences, negative inverts). A new
// value glides from the old one over the first 64 samples of the next block; the first block of
// a voice starts at the value without a glide.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class Gain : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETGAIN = 0 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
    float mPreviousGain = 1.0f;
};

// Writes out = in x gain over 256 frames, where the gain starts at `start` and moves by `step`
// per frame for the first 64 frames, then holds (a block copy at exactly 1.0).
void ApplyGainRamp(float* out, const float* in, float start, float step);
// The same ramp from `start` towards `target` ((target - start) / 64 per frame) that holds
// exactly `target` from frame 64 on.
void ApplyGainRampTo(float* out, const float* in, float start, float target);

} // namespace Vy::Audio::Core
