#pragma once
// Voices [signal source -> effect -> probe] for the delay-based effects: the effect harness's
// source plays a given planar signal (silence after it), the probe records what the effect gave.
// The mix rate (22050 Hz unless a test sets another) can be set before the voice is built.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "EffectHarness.h"
#include "ProbeFrames.h"

namespace AudioTest {

using Planar = std::vector<std::vector<float>>;

// Uniform noise in [-amplitude, amplitude), the same for a seed on every run.
inline std::vector<float> Noise(size_t frames, unsigned seed, float amplitude = 0.5f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-amplitude, amplitude);
    std::vector<float> samples(frames);
    for (float& sample : samples)
        sample = value(random);
    return samples;
}

// 1, 2, 3, ...: every sample tells where it came from (exact as floats up to 2^24).
inline std::vector<float> Ramp(size_t frames)
{
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = float(i + 1);
    return samples;
}

class DelayEffectsFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { mEngine.Stop(); }

    bool Start(Vy::Allocator::ICoreAllocator* allocator = nullptr)
    {
        if (!mEngine.Start(Engine::Options(), allocator))
            return false;
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&gSignalType.mDesc);
        mpSystem->Unlock();
        return true;
    }

    void SetRate(float rate)
    {
        mpSystem->Lock();
        mpSystem->mSampleRate = rate;
        mpSystem->mMixFrameSeconds = float(K_MIX_FRAMES) / rate;
        mpSystem->mTimerManager.mSecondsPerFrame = mpSystem->mMixFrameSeconds;
        mpSystem->Unlock();
    }

    // [source of `inputs` channels -> effect `id` of `outputs` channels -> probe]; null params
    // give the effect's defaults. The probe keeps `blocks` blocks.
    Voice* Build(const char* id, unsigned inputs, unsigned outputs, std::vector<Param> params, Planar signal,
                 size_t blocks = 64)
    {
        PlaySignal(std::move(signal));
        mpSink = std::make_unique<ProbeSink>(blocks, outputs);
        mEffectParams = std::move(params);
        mSourceParam = Param::Pointer(&mScript);
        mProbeParam = Param::Pointer(mpSink.get());
        mpVoice = mEngine.CreateVoice(
            0, {{&mSourceParam, &gSignalType.mDesc, uint8_t(inputs)},
                {mEffectParams.empty() ? nullptr : mEffectParams.data(), mEngine.Type(id), uint8_t(outputs)},
                {&mProbeParam, mEngine.Type("TPr0"), uint8_t(outputs)}});
        return mpVoice;
    }

    // What the source plays from the next voice on: channel c of `signal`, then silence.
    void PlaySignal(Planar signal)
    {
        mScript.miFrame = 0;
        mScript.mFunction = [signal = std::move(signal)](unsigned channel, long frame) {
            return channel < signal.size() && frame >= 0 && size_t(frame) < signal[channel].size()
                       ? signal[channel][size_t(frame)]
                       : 0.0f;
        };
    }

    template <class T>
    T* Effect() const
    {
        return static_cast<T*>(mpVoice->GetPlugIn(1));
    }

    void SetAttribute(int index, float value)
    {
        mpSystem->Lock();
        mpVoice->GetPlugIn(1)->SetAttributeFloat(index, value);
        mpSystem->Unlock();
    }
    void SetAttributeInt(int index, int32_t value)
    {
        mpSystem->Lock();
        mpVoice->GetPlugIn(1)->SetAttributeInt(index, value);
        mpSystem->Unlock();
    }

    void Mix(uint32_t blocks = 1)
    {
        for (uint32_t i = 0; i < blocks; ++i)
            mEngine.Mix(1);
    }

    std::vector<float> Output(unsigned channel) const { return ReceivedFrames(*mpSink, channel); }

    Engine mEngine;
    System* mpSystem = nullptr;
    SignalScript mScript;
    std::unique_ptr<ProbeSink> mpSink;
    std::vector<Param> mEffectParams;
    Param mSourceParam;
    Param mProbeParam;
    Voice* mpVoice = nullptr;
};

} // namespace AudioTest
