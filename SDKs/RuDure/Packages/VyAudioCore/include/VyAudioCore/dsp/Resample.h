#pragma once
// "Rsp0": converts a voice's signal from the source's rate to the mix rate while applying the
// pitch attribute (linear factor: 1 unchanged, 2 an octave up, 0 holds the current sample). It
// stands in the input section after the player and the channel mapper. The read position (a
// 16-bit fraction) and up to 6 samples per channel carry over from mix to mix, and across the
// source's requests. The step is at most 4.0 (0x40000); a higher ratio is clamped.

#include <algorithm>
#include <cstdint>

#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistration.h"

namespace Vy::Audio::Core {

// Shared by both resampler types: the rate ratio in force and its 16.16 step.
struct ResampleRate {
    static constexpr uint32_t K_MAX_STEP = 0x40000;

    // Recomputes the step when the ratio (pitch x input rate / mix rate) changed; returns the
    // effective ratio (the clamped one).
    float Update(float ratio);

    float mEffectiveRatio = 1.0f;
    float mLastRatio = -1.0f;
    uint32_t mStep = 0;
};

class Resample : public PlugIn {
public:
    enum Attribute { ATTRIBUTE_SETPITCH = 0 };
    static constexpr unsigned K_LOOK_AHEAD = 2;
    static constexpr unsigned K_HISTORY = 6;

    static PlugInDescRunTime* GetPlugInDescRunTime() { return &sPlugInDescRunTime; }
    static uint32_t GetSize(const PlugInConfig1* config);
    static bool CreateInstance(PlugIn* instance, const Param* constructorParams);
    static int PreProcess(PlugIn* plugIn, Mixer* mixer, bool firstCall, int frames);
    static int Process(PlugIn* plugIn, Mixer* mixer, bool firstCall);

    static PlugInDescRunTime sPlugInDescRunTime;
    static const PlugInRegistration sRegistration;

    float* History() { return reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(this) + mHistoryOffset); }

    Param mAttributes[1];
    ResampleRate mRate;
    float mInputRate = 0.0f;
    uint32_t mFraction = 0;
    uint16_t mHistoryOffset = 0;
    uint16_t mWantedFrames = 0;
    uint8_t mHistoryCount = 0;
    uint8_t mLookAhead = K_LOOK_AHEAD;
};

// The output frames a pass of `available` samples (history included) yields at the step and
// fraction, before the limit of the wanted frames: 0 below the look-ahead, 8192 for step 0.
uint32_t ResampleOutputFrames(uint32_t available, uint32_t lookAhead, uint32_t step, uint32_t fraction);
// The input frames a resampler needs to give `wanted` frames: at least 0.
int ResampleInputFrames(uint32_t fraction, int wanted, uint32_t step, uint32_t lookAhead,
                        uint32_t historyCount);

// The pre-process pass of both resampler types: the ratio (pitch attribute x input rate / mix
// rate) brought into the mixer's pitch, the wanted frames kept (at most 0xFFFF) and the input
// frames the pass needs returned.
template <class Resampler, class MixerType>
int ResamplePreProcess(Resampler& resample, MixerType& mixer, int frames)
{
    const float pitch = resample.mAttributes[Resampler::ATTRIBUTE_SETPITCH].GetFloat();
    const float ratio = pitch * resample.mInputRate / mixer.mpParams->mSampleRate;
    mixer.mPitch *= resample.mRate.Update(ratio);
    resample.mWantedFrames = uint16_t(std::clamp(frames, 0, 0xFFFF));
    return ResampleInputFrames(resample.mFraction, frames, resample.mRate.mStep, resample.mLookAhead,
                               resample.mHistoryCount);
}

} // namespace Vy::Audio::Core
