#pragma once
// "Pau0": takes its voice out of the mix while it is idle and puts it back, following its one
// attribute (0 unpaused, 1 paused). It sits in the voice's input section and passes the signal
// through; a stage-0 timer walks the voice's pause state machine one step per frame (requests 1
// then 0 to pause, 3 then 2 to unpause) and suspends itself once the wanted state is reached.
// While the voice is paused its timers are suspended too; setting the attribute resumes this one.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Audio::Core {

class Pause : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETPAUSECONTROL = 0 };
    enum PauseControl { PAUSECONTROL_UNPAUSED = 0, PAUSECONTROL_PAUSED = 1 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void TimerCallback(void* userData, float secondsPerFrame);

    static void AttributeCallback(PlugIn* plugIn, int index, Param* attribute);
    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
    TimerHandle mTimer;
    uint8_t mLastPauseState = 2; // the voice's pause state as last seen; running at creation
    bool mbTimerRegistered = false;
};

} // namespace Vy::Audio::Core
