/*
 * Converts a voice to the mix rate, pitch included, by linear interpolation, and supplies the step
 * and frame arithmetic for doing so. PreProcess runs first and hands the request to
 * ResamplePreProcess; Process then works from the step, fraction, wanted frames and history count
 * held in the instance. The sample history lies directly behind the object in the same allocation.
 * Process writes to the spare buffer, swaps, and marks the result as being at the mix rate.
 */
#include "VyAudioCore/dsp/Resample.h"

#include <algorithm>
#include <cmath>

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

// Rounds the object size up to a multiple of 8, so 84 would give 88. GetSize and CreateInstance
// must both use this offset, or the history would overrun the allocation.
constexpr uint16_t ResampleHistoryOffset()
{
    return uint16_t((sizeof(Resample) + 7) & ~size_t(7));
}

const ChannelMap kResampleChannelMaps[] = {{-2, -4}, {-1, -1}};

ParameterDescRunTime sResampleParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_PITCH), Param::Double(1.0), 0.0, 32.0, nullptr},
};

const ParameterDescToolSide kResampleParameterToolSide[] = {
    {"ATTRIBUTE_SETPITCH", "Pitch", "Linear pitch factor: 1 unchanged, 0.5 an octave down, 2 an octave up.",
     0.0, 2.0, nullptr, 1},
};

const PlugInDescToolSide kResampleToolSide = {"Resample",
                                              "Converts the signal to the mix rate and applies the pitch."};

const PlugInModule kResampleModule = {nullptr, &Resample::PreProcess, &Resample::Process, nullptr};

} // namespace

PlugInDescRunTime Resample::sPlugInDescRunTime = MakePlugInDesc(
    "Resample", &Resample::GetSize, &Resample::CreateInstance, &kResampleModule, kResampleChannelMaps,
    sResampleParameters, nullptr, nullptr, "Rsp0", PLUGINTYPE_INPUT_RESAMPLE, 0, 1, 0, 0);

const PlugInRegistration Resample::sRegistration = {
    &sPlugInDescRunTime, &kResampleToolSide, kResampleParameterToolSide, nullptr, nullptr, true, true};

// Turns the ratio into a 16.16 step, recomputed only on a change: 0.5 gives 32768. Past the
// largest step the returned ratio is 4, so the caller sees the speed really in force.
float ResampleRate::Update(float ratio)
{
    if (ratio != mLastRatio) {
        mLastRatio = ratio;
        // Half away from zero; a negative or NaN ratio (a pitch outside its range) holds still.
        const uint32_t step = FloatToUnsignedSaturated(std::round(double(ratio) * 65536.0));
        if (step > K_MAX_STEP) {
            mStep = K_MAX_STEP;
            mEffectiveRatio = 4.0f;
        } else {
            mStep = step;
            mEffectiveRatio = ratio;
        }
    }
    return mEffectiveRatio;
}

// Counts outputs so that the position after the last one still has lookAhead samples from it
// onwards. With 258 available, lookAhead 2, step 65536 and fraction 0 the result is 256. The sum
// fits 32 bits only while available - lookAhead is below 65536. Step 0 never advances, so a fixed
// count avoids the division.
uint32_t ResampleOutputFrames(uint32_t available, uint32_t lookAhead, uint32_t step, uint32_t fraction)
{
    if (available < lookAhead)
        return 0;
    if (step == 0)
        return 8192;
    return ((available - lookAhead) * 65536u + 65535u - fraction) / step;
}

// The inverse of ResampleOutputFrames: 256 wanted at step 0x18000, fraction 0, lookAhead 2 and no
// history needs 384 + 2 = 386 inputs, from which that function yields 256 again.
int ResampleInputFrames(uint32_t fraction, int wanted, uint32_t step, uint32_t lookAhead,
                        uint32_t historyCount)
{
    const int64_t needed = int64_t((uint64_t(fraction) + uint64_t(std::max(wanted, 0)) * step) / 65536u) +
                           int64_t(lookAhead) - int64_t(historyCount);
    return int(std::max<int64_t>(0, needed));
}

uint32_t Resample::GetSize(const PlugInConfig1* config)
{
    return ResampleHistoryOffset() + uint32_t(sizeof(float)) * K_HISTORY * config->mNumChannels;
}

bool Resample::CreateInstance(PlugIn* instance, const Param*)
{
    Resample* resample = Initialize<Resample>(instance);
    resample->InitializeAttributes(resample->mAttributes);
    resample->mInputRate = resample->mpSystem->mSampleRate;
    // History() adds this offset to the object's address, so it must be set before the fill below.
    resample->mHistoryOffset = ResampleHistoryOffset();
    std::fill_n(resample->History(), K_HISTORY * resample->mNumOutputChannels, 0.0f);
    resample->SetDecayContribution(float(K_HISTORY));
    resample->mLatencyFrames = float(K_HISTORY);
    return true;
}

int Resample::PreProcess(PlugIn* plugIn, Mixer* mixer, bool, int frames)
{
    return ResamplePreProcess(*static_cast<Resample*>(plugIn), *mixer, frames);
}

int Resample::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    Resample* resample = static_cast<Resample*>(plugIn);
    const float mixRate = mixer->mpParams->mSampleRate;
    if (mixer->mContentSampleRate != resample->mInputRate) {
        // A new source rate: this pass goes on unconverted, the new ratio applies next pass.
        resample->mInputRate = mixer->mContentSampleRate;
        mixer->mContentSampleRate = mixRate;
        return 1;
    }
    const uint32_t frames = uint32_t(std::max(mixer->mFrames, 0));
    const uint32_t available = frames + resample->mHistoryCount;
    const uint32_t out = std::min<uint32_t>(
        ResampleOutputFrames(available, resample->mLookAhead, resample->mRate.mStep, resample->mFraction),
        resample->mWantedFrames);
    // The history holds the plug-in's own channel count.
    const unsigned channels = std::min<unsigned>(mixer->mChannels, resample->mNumOutputChannels);

    void* scratchTop = mixer->mpScratchTop;
    // ResampleChannel never keeps more than K_HISTORY samples, so the carried samples and the new
    // frames always fit.
    float* scratch = static_cast<float*>(mixer->TakeScratch(uint32_t(sizeof(float)) * (frames + K_HISTORY)));
    for (unsigned c = 0; c < channels; ++c)
        ResampleChannel(mixer->mpCurrentBuffer->Channel(c), mixer->mpSpareBuffer->Channel(c), scratch,
                        resample->History(), c, channels, frames, out, K_HISTORY, &resample->mHistoryCount, 0,
                        resample->mRate.mStep, &resample->mFraction, true);
    mixer->GiveBackScratch(scratchTop);
    mixer->SwapBuffers();
    mixer->mChannels = uint8_t(channels);
    mixer->mFrames = int(out);
    mixer->mContentSampleRate = mixRate;
    return 1;
}

} // namespace Vy::Audio::Core
