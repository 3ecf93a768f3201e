#pragma once
// "Del0": delays every channel of its voice by a settable time, with optional feedback: an echo,
// or a timing offset between voices. The output is the delayed signal only (no dry path); a
// delay time that gives less than one sample passes the block through untouched.
//
// A change of the delay time while running cross-fades from the old delay to the new one over
// 128 samples; a change of the feedback alone takes effect at once. The ring is sized at
// creation from the maximum delay; a longer delay makes the timer grow it, keeping the buffered
// audio, and the new delay takes over only once the grown ring holds enough samples written
// since the growth. While the line cannot hold a wanted delay (its growth keeps failing), a start
// waits: the blocks pass through untouched, never reading past the ring.
//
// Reports its latency (the delay) and its decay contribution: the time until the echoes have
// fallen by 100 dB.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "delays/DelayLine.h"

namespace Vy::Audio::Core {

class Delay : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXDELAY = 0 };
    enum Attribute { ATTRIBUTE_SETDELAYTIME = 0, ATTRIBUTE_SETFEEDBACK = 1 };
    enum State { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_WAITING_FOR_HISTORY = 2 };
    static constexpr int K_SCRATCH_FLOATS = 704;
    static constexpr float K_MAX_FEEDBACK = 0.99f;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails when the ring or the timer cannot be had.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void TimerCallback(void* userData, float secondsPerFrame);

    // Seconds to samples, rounding half away from zero.
    static int32_t SecondsToSamples(float seconds);

    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;
    ~Delay() override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[2];
    int32_t mState = STATE_IDLE;
    float mSampleRate = 0.0f; // as the timer last saw it
    float mMaxDelay = 0.0f; // seconds; raised to every longer delay time asked for
    DelayFilter mFilter;
    DelayLine mLine;
    TimerHandle mTimer;
    bool mbTimerAdded = false;

private:
    void UpdateFeedbackAndDelay(float feedback, int32_t delay);
    void ReportFigures();
};

} // namespace Vy::Audio::Core
