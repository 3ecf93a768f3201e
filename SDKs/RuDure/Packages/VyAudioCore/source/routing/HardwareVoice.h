#pragma once
// The plug-ins of hardware voices and remote speakers. This platform mixes in software only, so
// each keeps its parameters and leaves the audio untouched:
// - "HGa0" HwGain: the send-level gain of a hardware voice, normally after a HwPlayer.
// - "HFx0" HwFxReturn: a source returning one of the hardware's mono effect buses.
// - "Wrs0" WiiRemoteSpeaker: a sink for the speakers of the selected remotes, driven by a timer
//   of its own; a voice whose timer cannot be registered is not created.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class HwGain : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETGAIN = 0 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
};

class HwFxReturn : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_FXBUS = 0 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    uint8_t mFxBus = 0;
};

class WiiRemoteSpeaker : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_REMOTESELECTOR = 0 };
    enum Attribute { ATTRIBUTE_SETONCONTROL = 0 };
    enum RemoteSelector { REMOTE_0 = 1, REMOTE_1 = 2, REMOTE_2 = 4, REMOTE_3 = 8 };
    enum OnControl { ONCONTROL_OFF = 0, ONCONTROL_ON = 1 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    // The fixed part and one byte per selected remote (one without constructor parameters).
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails when its timer cannot be registered.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void TimerCallback(void* userData, float secondsPerFrame);

    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;

    // The remote indices 0 to 3 the selector's low four bits pick, in order.
    const uint8_t* Remotes() const { return mpRemotes; }

    static const EnumDesc sRemoteSelectorEnumDesc;
    static const EnumDesc sOnControlEnumDesc;
    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
    TimerHandle mTimer;
    bool mbTimerRegistered = false;
    uint8_t mNumRemotes = 0;
    uint8_t* mpRemotes = nullptr; // after the fixed part
    uint32_t mOwnTicks = 0; // ticks the callback spends (it does nothing here)
};

} // namespace Vy::Audio::Core
