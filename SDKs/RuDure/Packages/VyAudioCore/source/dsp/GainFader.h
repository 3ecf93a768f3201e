#pragma once
// "GaF0": scheduled gain fades. A fade starts at a system time (seconds of mix time; 0 = now),
// lasts a duration, ends at a gain and follows a curve (linear amplitude, linear power or sine
// amplitude). A new fade replaces the one in progress from the gain it has reached; a fade with
// start 0 and duration 0 sets the gain at once. Attribute 0 reads the gain being applied.
//
// A fade that reaches the mixer after its start time is handled by its mode. Mode 0 (event 0, an
// absolute start time) plays it from its beginning, or drops it when it is already over. Mode 1
// (event 1, a start relative to the mix clock) keeps to the clock: it joins the fade where it has
// got to, or sets the end gain at once when it is already over.

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class GainFader : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_GETCURRENTGAIN = 0 };
    enum Event { EVENT_STARTFADE = 0, EVENT_STARTFADE1 = 1 };
    enum StartFadeParam {
        STARTFADEPARAM_STARTTIME = 0,
        STARTFADEPARAM_FADETIME = 1,
        STARTFADEPARAM_ENDGAIN = 2,
        STARTFADEPARAM_FADETYPE = 3
    };
    enum StartFade1Param {
        STARTFADE1PARAM_STARTTIMEOFFSET = 0,
        STARTFADE1PARAM_FADETIME = 1,
        STARTFADE1PARAM_ENDGAIN = 2,
        STARTFADE1PARAM_FADETYPE = 3
    };
    enum FadeType { FADETYPE_LINEARAMPLITUDE = 0, FADETYPE_LINEARPOWER = 1, FADETYPE_SINAMPLITUDE = 2 };
    enum FadeState : uint8_t { FADESTATE_NONE = 0, FADESTATE_SCHEDULED = 1, FADESTATE_RUNNING = 2 };

    struct StartFadeCommand : Command {
        GainFader* mpFader;
        double mStartTime;
        float mDuration;
        float mEndGain;
        int32_t mFadeType;
        int32_t mMode; // 0 or 1: how a late fade is handled (above)
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t StartFadeHandler(const Command* command);

    // 0 queues a fade at an absolute start time, 1 at an offset from the current mix time;
    // other indices are ignored. A record the full command buffer refuses is dropped.
    void EventEvent(unsigned index, Param* params) override;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    Param mAttributes[1];
    // Pending fade.
    double mPendingStart = 0.0;
    float mPendingDuration = 0.0f;
    float mPendingEndGain = 0.0f;
    int32_t mPendingType = 0;
    int32_t mPendingMode = 0;
    // Active fade.
    double mStart = 0.0;
    float mDuration = 0.0f;
    int32_t mLength = 1; // samples, at least 1
    int32_t mPosition = 0; // samples into the fade; negative before it starts
    float mStartGain = 1.0f;
    float mEndGain = 1.0f;
    float mCurrentGain = 1.0f;
    float mLowerBound = 1.0f;
    float mUpperBound = 1.0f;
    uint8_t mbFadePending = 0;
    uint8_t mFadeState = FADESTATE_NONE;
    uint8_t mFadeType = 0;
    uint8_t mMode = 0;
};

// Fill out[0..n) with the gains of a fade from g0 to g1 of length L whose position at out[0] is
// P; entries before the fade hold g0 and after it g1. Both return 1.
int GainVectorLinearPower(float* out, int n, float g0, float g1, int position, int length);
int GainVectorSine(float* out, int n, float g0, float g1, int position, int length);

} // namespace Vy::Audio::Core
