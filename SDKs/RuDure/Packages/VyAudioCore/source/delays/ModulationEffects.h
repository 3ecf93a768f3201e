#pragma once
// Three plug-ins that modulate a delay with a sine, all on an InterpDelayLine:
//   Chorus ("Cho0")   up to 8 modulated taps spread around a median delay, depth and rate (the
//                     k-th tap scales delay and depth by 1.0, 0.9, 1.2, 0.7, 1.4, 0.5, 1.6, 0.3
//                     and divides the rate by the same factor), over the dry signal;
//   Flanger ("Fla0")  one modulated tap, a fixed-delay feedback path and a feedthrough, all at
//                     0.7; a fixed delay of 0 switches the delayed paths off;
//   Vibrato ("Vib0")  one modulated tap and no dry signal: only the pitch-wobbled signal.
// Times convert to samples by truncation at the rate seen at creation. A depth whose sine would
// move the read position by more than 0.99 samples per sample is limited, so the read position
// never runs backwards. Every tap sounds 511 samples later than its delay (the line's latency).
//
// A change that needs a longer history than the one allocated keeps playing the old taps until
// the timer (before the next mix) has allocated the new, silent history; the old history is freed
// only once the new one exists, and while allocation fails the old settings keep playing. The
// decay contribution is the history's length.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/Timer.h"
#include "delays/InterpDelayLine.h"

namespace Vy::Audio::Core {

// What the three plug-ins share: the history, its growth and the processing; each class gives
// its attributes, its capacity inputs and its tap settings.
class ModulationEffect : public PlugIn {
public:
    enum Kind : uint8_t { KIND_CHORUS, KIND_FLANGER, KIND_VIBRATO };
    enum State { STATE_GROW = 0, STATE_CONFIGURE = 1, STATE_CONFIGURED = 2 };
    static constexpr const char* K_HISTORY_NAME = "Vy::Audio::Core::InterpDelayLine::mpDelayLine";

    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static void TimerCallback(void* userData, float secondsPerFrame);

    // Computes the tap records and line settings from the cached attributes and copies them into
    // the line, whose write position starts again at 0.
    void ConfigDelayLine();

    void ReleaseEvent() override;
    uint32_t GetSystemCpuTicksEvent() const override;

    Param mAttributes[4];
    InterpDelayLine mLine;
    int32_t mState = STATE_CONFIGURE;
    TimerHandle mTimer;
    InterpDelayLine::Tap maConfiguredTaps[InterpDelayLine::K_MAX_TAPS];
    float mDryGain = 1.0f;
    float mSampleRate = 0.0f; // at creation
    float mCachedDelay = 0.0f; // seconds (unused by the vibrato)
    float mCachedDepth = 0.0f; // seconds
    float mCachedFrequency = 0.0f; // hertz
    uint32_t mExtent = 0; // the largest fixed delay + 2 x depth + 1 the history serves
    uint32_t mRingLength = 0;
    int32_t mTapCount = 1; // the chorus's raw tap-count attribute
    uint32_t mNumChannels = 0;
    bool mbTimerAdded = false;
    Kind mKind = KIND_CHORUS;

protected:
    // Creation of a T, which names its constructor parameters (K_DELAY_PARAM is -1 for none) and
    // its timer.
    template <class T>
    static bool CreateAs(PlugIn* instance, const Param* constructorParams)
    {
        T* effect = Initialize<T>(instance);
        return Create(effect, ConstructorSeconds(constructorParams, T::K_DELAY_PARAM),
                      ConstructorSeconds(constructorParams, T::K_DEPTH_PARAM), T::K_NAME);
    }
    // The shared creation: constructor parameters (delay, depth in seconds), history, timer.
    static bool Create(ModulationEffect* effect, float maxDelay, float maxDepth, const char* timerName);
    // Constructor parameter `index` in seconds; its default without parameters, 0 for index -1.
    static float ConstructorSeconds(const Param* params, int index);

private:
    // The history's extent for a fixed delay and depth in seconds, by the class's capacity rule.
    uint32_t ExtentFor(float delay, float depth) const;
    // Allocates a zeroed history for the extent and, only then, frees the old one. False (the
    // old history kept) when the allocation fails.
    bool ReplaceHistory(uint32_t extent);
    // Reads the attributes; true when any differs from the cached values. `delay` is 0 for the
    // vibrato.
    bool ReadAttributes(float* delay, float* depth, float* frequency, int32_t* taps) const;
    void ConfigureTap(InterpDelayLine::Tap& tap, float factor, float gain, float feedback) const;
};

class Chorus : public ModulationEffect {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXDELAY = 0, CONSTRUCTORPARAM_MAXMODULATIONDEPTH = 1 };
    enum Attribute {
        ATTRIBUTE_SETNUMBEROFTAPS = 0,
        ATTRIBUTE_SETDELAY,
        ATTRIBUTE_SETMODULATIONDEPTH,
        ATTRIBUTE_SETMODULATIONFREQUENCY
    };

    Chorus() { mKind = KIND_CHORUS; }
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static constexpr int K_DELAY_PARAM = CONSTRUCTORPARAM_MAXDELAY;
    static constexpr int K_DEPTH_PARAM = CONSTRUCTORPARAM_MAXMODULATIONDEPTH;
    static constexpr const char* K_NAME = "Chorus";

    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Chorus); }
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams)
    {
        return CreateAs<Chorus>(instance, constructorParams);
    }
    // The k-th tap's spread factor (k from 0 to 7).
    static float SpreadFactor(int k);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;
};

class Flanger : public ModulationEffect {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXDELAY = 0, CONSTRUCTORPARAM_MAXMODULATIONDEPTH = 1 };
    enum Attribute { ATTRIBUTE_SETDELAY = 0, ATTRIBUTE_SETMODULATIONDEPTH, ATTRIBUTE_SETMODULATIONFREQUENCY };

    Flanger() { mKind = KIND_FLANGER; }
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static constexpr int K_DELAY_PARAM = CONSTRUCTORPARAM_MAXDELAY;
    static constexpr int K_DEPTH_PARAM = CONSTRUCTORPARAM_MAXMODULATIONDEPTH;
    static constexpr const char* K_NAME = "Flanger";

    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Flanger); }
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams)
    {
        return CreateAs<Flanger>(instance, constructorParams);
    }

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;
};

class Vibrato : public ModulationEffect {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_MAXMODULATIONDEPTH = 0 };
    enum Attribute { ATTRIBUTE_SETMODULATIONDEPTH = 0, ATTRIBUTE_SETMODULATIONFREQUENCY };

    Vibrato() { mKind = KIND_VIBRATO; }
    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static constexpr int K_DELAY_PARAM = -1;
    static constexpr int K_DEPTH_PARAM = CONSTRUCTORPARAM_MAXMODULATIONDEPTH;
    static constexpr const char* K_NAME = "Vibrato";

    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Vibrato); }
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams)
    {
        return CreateAs<Vibrato>(instance, constructorParams);
    }

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;
};

} // namespace Vy::Audio::Core
