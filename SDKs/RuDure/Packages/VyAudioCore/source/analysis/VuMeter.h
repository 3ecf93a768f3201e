#pragma once
// "VuM0": measures the signal passing through it, per channel, and leaves it untouched: a running
// RMS and a running peak over a sliding window of W measured mix frames, and the largest peak
// since the last reset, published as read-only attributes named by speaker position (1 channel:
// Center; 2: Front Left, Front Right; 4: those and Rear Left, Rear Right; 6: Front Left, Center,
// Front Right, Rear Left, Rear Right, LFE; 7 or 8: those with Far Rear Left and Far Rear Right
// before LFE; 3 or 5: measured but not published).
//
// Constructor parameters: efficiency E (measure one mix frame in every trunc(E + 0.5); 100 or
// more never measures) and the window in milliseconds (1 to 1000); W = trunc(window x rate /
// 256000 + 0.5), at least 1. Both histories live inside the instance, sized for the window at
// 48000 Hz; at a higher mix rate W is held at that size (a shorter window), never beyond it.
// "Reset" clears every attribute and measurement before the next frame.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

struct SampleBuffer;

class VuMeter : public PlugIn {
public:
    enum ConstructorParam { CONSTRUCTORPARAM_EFFICIENCY = 0, CONSTRUCTORPARAM_WINDOWSIZE };
    enum Attribute {
        ATTRIBUTE_GETRMS_FRONTLEFT = 0,
        ATTRIBUTE_GETRMS_CENTER,
        ATTRIBUTE_GETRMS_FRONTRIGHT,
        ATTRIBUTE_GETRMS_REARLEFT,
        ATTRIBUTE_GETRMS_REARRIGHT,
        ATTRIBUTE_GETRMS_LFE,
        ATTRIBUTE_GETPEAK_FRONTLEFT,
        ATTRIBUTE_GETPEAK_CENTER,
        ATTRIBUTE_GETPEAK_FRONTRIGHT,
        ATTRIBUTE_GETPEAK_REARLEFT,
        ATTRIBUTE_GETPEAK_REARRIGHT,
        ATTRIBUTE_GETPEAK_LFE,
        ATTRIBUTE_GETLARGESTPEAK_FRONTLEFT,
        ATTRIBUTE_GETLARGESTPEAK_CENTER,
        ATTRIBUTE_GETLARGESTPEAK_FRONTRIGHT,
        ATTRIBUTE_GETLARGESTPEAK_REARLEFT,
        ATTRIBUTE_GETLARGESTPEAK_REARRIGHT,
        ATTRIBUTE_GETLARGESTPEAK_LFE,
        ATTRIBUTE_GETRMS_FARREARLEFT,
        ATTRIBUTE_GETRMS_FARREARRIGHT,
        ATTRIBUTE_GETPEAK_FARREARLEFT,
        ATTRIBUTE_GETPEAK_FARREARRIGHT,
        ATTRIBUTE_GETLARGESTPEAK_FARREARLEFT,
        ATTRIBUTE_GETLARGESTPEAK_FARREARRIGHT,
        K_NUM_ATTRIBUTES
    };
    enum Event { EVENT_RESET = 0 };
    static constexpr int K_MAX_CHANNELS = 8;
    static constexpr int32_t K_NEVER = 2147483647;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    static uint32_t ResetHandler(const Command* command);
    // The window length in measured frames for a window (ms) at a rate (Hz), at least 1.
    static int32_t WindowFrames(float windowMs, float rate);

    void EventEvent(unsigned index, Param* params) override;
    void UpdateRunningPeakandRMS(const SampleBuffer* buffer);
    void UpdateAttributes();

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    struct ChannelValues {
        float mBlockSum;
        float mWindowMeanSquare;
        float mRunningPeak;
        float mLargestPeak;
    };

    Param mAttributes[K_NUM_ATTRIBUTES];
    ChannelValues maChannels[K_MAX_CHANNELS] = {};
    float mSampleRate = 0.0f;
    float mWindowMs = 30.0f;
    int32_t mWindow = 1; // W
    int32_t mInterval = 1; // E
    uint16_t mFrameCounter = 1;
    uint16_t mHistoryIndex = 0;
    int32_t mCapacity = 1; // history slots per channel
    int32_t mChannels = 0; // measured channels

private:
    float* Peaks() const;
    float* Terms() const;
    void ClearHistories();
};

} // namespace Vy::Audio::Core
