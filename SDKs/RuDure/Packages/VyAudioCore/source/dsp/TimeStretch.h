#pragma once
// "TSt0": lengthens or shortens a sound without changing its pitch, in the time domain. The input
// is cut into windows of N samples; the lag of highest normalised correlation between a window
// and what follows it (searched from N/2 to N - 1, coarsely in steps of the efficiency, then
// sample by sample around the best) says where the signal repeats itself, and a section of that
// length is repeated (ratio above 1) or dropped (below 1), the pieces joined by a linear
// cross-fade over one window. A drift figure keeps the output length at ratio x input on average.
// Meant for speech at ratios of about 0.75 to 1.5; the ratio attribute is held within 0.5 to 2.0,
// and within 0.75 to 1.5 for two or more channels searched independently. In combined mode one
// search on the sum of the channels decides for all of them, keeping them in step.
//
// An input-section plug-in: it gives a different number of frames than it takes. At ratio 1.0 it
// passes the signal through untouched; a change to 1.0 fades the buffered output into the
// buffered input over at most 16 samples and drains both before passing through again.
//
// Buffers are taken at creation (creation fails without them); nothing is allocated while
// processing. Up to 8 channels.

#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

class TimeStretch : public PlugIn {
public:
    enum ConstructorParam {
        CONSTRUCTORPARAM_WINDOWSIZE = 0,
        CONSTRUCTORPARAM_MULTICHANNELMODE,
        CONSTRUCTORPARAM_EFFICIENCY
    };
    enum Attribute { ATTRIBUTE_STRETCHRATIO = 0 };
    enum MultiChannelMode {
        MULTICHANNELMODE_INDEPENDENT_CHANNELS = 0,
        MULTICHANNELMODE_COMBINED_CHANNELS = 1
    };
    enum Mode { MODE_PASS_THROUGH = 0, MODE_STRETCHING = 1, MODE_RETURNING = 2, MODE_DRAINING = 3 };
    static constexpr int K_MAX_CHANNELS = 8;
    static constexpr int K_CROSS_FADE = 16;

    struct TSChanData {
        float mDrift = 0.0f; // output samples made less those the ratio asks for
        float* mpWindow[2] = {};
        float* mpOutput = nullptr;
        int32_t mLastLag = 0;
        int32_t mOutputFill = 0;
        int32_t mReadPosition = 0;
    };
    struct AutoCorrData {
        float mEnergy = 0.0f;
        int32_t mLag = 0;
        bool mbValid = false;
    };

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);
    // The window length in samples: window ms x rate / 1000, truncated, then rounded to a multiple
    // of 8 (remainders 1 to 4 down, 5 to 7 up).
    static int32_t WindowLength(float windowMs, float rate);

    void ReleaseEvent() override;

    // The lag from N/2 to N - 1 at which the sequence A then B best repeats A.
    int32_t FindCorrPeak(const float* a, const float* b) const;
    // The energy of the N samples starting `lag` samples into A followed by B, updated from the
    // state's previous lag when it is valid.
    float CalcAutocorr(const float* a, const float* b, int32_t lag, AutoCorrData* state) const;
    // Appends the processed windows to the channel's output (after moving its unread part to the
    // start): `action` > 0 repeats that many samples, < 0 drops them, 0 passes the windows.
    void ApplyAction(const float* a, const float* b, TSChanData* channel, int32_t action) const;

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    float* mapSumWindow[2] = {}; // combined mode only
    float* mpSamples = nullptr; // "Vy::Audio::Core::TimeStretch - Samples Buffers"
    Param mAttributes[1];
    float mAppliedRatio = 1.0f;
    float mLastRatio = 1.0f;
    float mWindowMs = 9.0f;
    int32_t mChannels = 0;
    int32_t mMultiChannelMode = MULTICHANNELMODE_INDEPENDENT_CHANNELS;
    int32_t mWindow = 0; // N
    int32_t mOutputCapacity = 0; // samples per channel output buffer
    int32_t mStep = 16; // coarse search step
    int32_t mInputFill = 0; // samples in the two windows, 0 to 2N
    int32_t mWanted = 0; // frames asked of the output in the last PreProcess
    int32_t mAskedInput = 0;
    int32_t mSmallestOutputFill = 0;
    int32_t mMode = MODE_PASS_THROUGH;
    int32_t mToggle = 0; // the current window
    TSChanData maChannels[K_MAX_CHANNELS];

private:
    float Correlation(const float* a, const float* b, int32_t lag, AutoCorrData* state) const;
    void ResetStretcher();
    int32_t Decide(TSChanData& channel, int32_t lag) const;
    void Append(TSChanData& channel, const float* samples, int32_t count) const;
    void Deliver(TSChanData& channel, float* to, int32_t count) const;
    void MoveUnreadToStart(TSChanData& channel) const;
    int32_t SmallestOutputFill() const;
};

} // namespace Vy::Audio::Core
