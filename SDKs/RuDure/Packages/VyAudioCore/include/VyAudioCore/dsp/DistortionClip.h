#pragma once
// "DCl0": hard-clips every sample to +- the clip level (attribute 0, linear amplitude). A level
// of 100 or more switches it off: the signal passes and the mixer's buffers are not exchanged.
// A NaN sample passes through; nothing is kept from one block to the next.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class DistortionClip : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETCLIPLEVEL = 0 };
    static constexpr float K_OFF_LEVEL = 100.0f;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
};

} // namespace Vy::Audio::Core
