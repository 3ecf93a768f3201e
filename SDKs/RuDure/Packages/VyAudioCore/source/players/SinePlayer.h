#pragma once
// "Sin0": a source that generates a full-scale sine of a settable frequency (attribute 0, hertz)
// on every output channel from a start time on (stream seconds; 0 plays at once). The phase runs
// on across blocks, so consecutive mixes join without a seam. A test and tooling source.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class SinePlayer : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETFREQUENCY = 0 };
    enum Event { EVENT_PLAY = 0, EVENT_STOP = 1 };
    enum PlayParam { PLAYPARAM_STARTTIME = 0 };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t PlayHandler(const Command* command);
    static uint32_t StopHandler(const Command* command);

    // Play (parameter 0: the start time, a double) or, for any other index, stop; both are
    // queued and take effect at the next frame. A record the full command buffer refuses is
    // dropped.
    void EventEvent(unsigned index, Param* params) override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    double mStartTime = 0.0;
    Param mAttributes[1];
    float mPhase = 0.0f; // radians
    uint8_t mbPlaying = 0;
    int32_t mWantedFrames = 0;
};

struct SinePlayCommand : Command {
    SinePlayer* mpPlayer;
    double mStartTime;
};

} // namespace Vy::Audio::Core
