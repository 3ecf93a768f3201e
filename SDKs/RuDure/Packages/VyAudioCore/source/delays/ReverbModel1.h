#pragma once
// "RM10": a parameterised reverberator. Six parallel comb filters, each with a one-pole low-pass
// in its feedback loop, are summed (each weighted 1/6) into one signal that up to three all-pass
// filters with slightly different settings colour; the all-pass outputs are spread over the
// output channels (1, 2, 4, 6 or 8; others are refused at creation; the low-frequency channel of
// 6 and 8 is silent). The first input channel is the mono source.
//
// Reverb time (seconds) sets the combs' loop gain; 0 silences the plug-in, which is meant to sit
// in a parallel path that carries the dry signal elsewhere, and a switch back on starts from
// silence. Space size (metres, the average distance between opposite surfaces) sets the comb
// lengths: distinct primes of samples from the space size and the speed of sound. Brightness
// divides the combs' low-pass coefficients (1 is the model's own colour).
//
// Parameter changes are computed in Process; the lines grow and the new coefficients take over
// in the timer before the next mix, never while processing, and the old settings keep playing
// until then. A line that cannot grow keeps its old delay.

#include <array>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "delays/DelayLine.h"

namespace Vy::Audio::Core {

class ReverbModel1 : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXSPACESIZE = 0 };
    enum Attribute { ATTRIBUTE_SETREVERBTIME = 0, ATTRIBUTE_SETSPACESIZE, ATTRIBUTE_SETBRIGHTNESS };
    enum State {
        STATE_OFF = 0,
        STATE_CHANGED = 1,
        STATE_COMPUTED = 2,
        STATE_LINES_UPDATED = 3,
        STATE_STEADY = 4,
    };
    static constexpr int K_COMBS = 6;
    static constexpr int K_ALLPASSES = 3;
    static constexpr int K_NUM_PRIMES = 1652;
    static constexpr int K_SCRATCH_FLOATS = 768;
    // Shorter reverb times act as this one (a loop gain of 0).
    static constexpr float K_MIN_REVERB_TIME = 0.366f;
    static constexpr float K_SPEED_OF_SOUND = 344.8f; // metres per second
    // Comb lengths are chosen at most at this rate and scaled above it.
    static constexpr float K_COMB_RATE_LIMIT = 48000.0f;

    // The primes below 14000, ascending.
    static const std::array<float, K_NUM_PRIMES> mPrimesTo14000;
    // Per reference rate (10000, 25000, 50000 Hz) nine path lengths (0 to 100 m) and the comb
    // low-pass coefficients at them; two zeros follow.
    static const float mG1Values[3 * 18 + 2];

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    // Fails for an unsupported output channel count or when the timer cannot be added.
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void TimerCallback(void* userData, float secondsPerFrame);

    // The six path lengths (metres) for a space size; the clamped size is returned.
    static float PathLengths(float spaceSize, float* lengths);
    // The six comb delays (samples) for path lengths at a rate.
    void CombDelays(const float* lengths, float rate, int32_t* delays) const;
    void CalculateAllpass();
    int CalculateG1Values(float* g1, float rate, const float* lengths);
    void ConfigModelProcSide(Mixer* mixer);
    int ConfigureModel();
    void UpdateLatencyAndDecay();

    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;
    ~ReverbModel1() override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[3];
    AllPassFilter maAllPassFilters[K_ALLPASSES];
    DelayLine maAllPassLines[K_ALLPASSES];
    TimerHandle mTimer;
    float mCachedSampleRate = 0.0f;
    float mCachedReverbTime = 0.0f;
    float mCachedSpaceSize = 0.0f;
    float mCachedBrightness = 1.0f;
    float maPathLengths[K_COMBS] = {};
    int32_t maCombDelays[K_COMBS] = {};
    float maG1[K_COMBS] = {};
    float maQ[K_COMBS] = {};
    CombFilter maCombFilters[K_COMBS];
    DelayLine maCombLines[K_COMBS];
    float maAllPassG[K_ALLPASSES] = {};
    int32_t maAllPassDelays[K_ALLPASSES] = {};
    float mAllPassGain = 1.0f;
    bool mbAllPassConfigured = false;
    uint8_t mGroups = 1;
    bool mbTimerAdded = false;
    int32_t mState = STATE_OFF;
    const float* mpPrimes = mPrimesTo14000.data();
    float mSampleRate = 0.0f;

private:
    void RestartComb(int k, int32_t delay);
    void SilenceOutputs(Mixer* mixer) const;
    void RunAllPasses(Mixer* mixer);
    void FreeLines();
};

} // namespace Vy::Audio::Core
