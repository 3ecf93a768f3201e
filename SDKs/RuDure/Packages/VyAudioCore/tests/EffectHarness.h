#pragma once
// Effect plug-ins in voices of their own at a 48 kHz mix rate: [signal source, tap, effect,
// tap]. The source plays a function of (channel, frame); each tap records, per block, the
// samples and the address of the mixer's current buffer, so a test sees what the effect did and
// whether it exchanged the buffers. Tones are measured by correlation over whole periods.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <functional>
#include <vector>

#include "AudioHarness.h"

namespace AudioTest {

inline constexpr float K_EFFECT_RATE = 48000.0f;

struct SignalScript {
    std::function<float(unsigned channel, long frame)> mFunction = [](unsigned, long) { return 0.0f; };
    long miFrame = 0;
};

// "TSg0": a source playing its SignalScript (constructor parameter 0) on every channel.
struct SignalSource : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(SignalSource); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        SignalSource* source = Initialize<SignalSource>(instance);
        source->mpScript = static_cast<SignalScript*>(params[0].mpPointer);
        return true;
    }
    static int PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
    {
        static_cast<SignalSource*>(plugIn)->miWanted = frames;
        return 0;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        SignalSource* source = static_cast<SignalSource*>(plugIn);
        SignalScript* script = source->mpScript;
        for (unsigned c = 0; c < source->mNumOutputChannels; ++c)
            for (int i = 0; i < source->miWanted; ++i)
                mixer->mpSpareBuffer->Channel(c)[i] = script->mFunction(c, script->miFrame + i);
        script->miFrame += source->miWanted;
        mixer->mFrames = source->miWanted;
        mixer->mChannels = source->mNumOutputChannels;
        mixer->mContentSampleRate = mixer->mpParams->mSampleRate;
        mixer->SwapBuffers();
        return 1;
    }
    SignalScript* mpScript = nullptr;
    int miWanted = 0;
};

struct TapRecord {
    std::vector<std::vector<float>> maChannels; // every frame that passed, per channel
    std::vector<const SampleBuffer*> maBuffers; // the current buffer of each block
};

// "TTp0": records into its TapRecord (constructor parameter 0) and passes the signal on.
struct Tap : PlugIn {
    static uint32_t GetSize(const PlugInConfig1*) { return sizeof(Tap); }
    static bool CreateInstance(PlugIn* instance, const Param* params)
    {
        Tap* tap = Initialize<Tap>(instance);
        tap->mpRecord = static_cast<TapRecord*>(params[0].mpPointer);
        return true;
    }
    static int Process(PlugIn* plugIn, Mixer* mixer, bool)
    {
        Tap* tap = static_cast<Tap*>(plugIn);
        TapRecord* record = tap->mpRecord;
        record->maChannels.resize(tap->mNumInputChannels);
        for (unsigned c = 0; c < tap->mNumInputChannels; ++c) {
            const float* row = mixer->mpCurrentBuffer->Channel(c);
            record->maChannels[c].insert(record->maChannels[c].end(), row, row + K_MIX_FRAMES);
        }
        record->maBuffers.push_back(mixer->mpCurrentBuffer);
        return 1;
    }
    TapRecord* mpRecord = nullptr;
};

inline TestType gSignalType{"SignalSource",
                            "TSg0",
                            PLUGINTYPE_INPUT_SOURCE,
                            &SignalSource::GetSize,
                            &SignalSource::CreateInstance,
                            &SignalSource::PreProcess,
                            &SignalSource::Process,
                            PARAMTYPE_POINTER};
inline TestType gTapType{"Tap",   "TTp0",        PLUGINTYPE_STANDARD, &Tap::GetSize, &Tap::CreateInstance,
                         nullptr, &Tap::Process, PARAMTYPE_POINTER};

// One voice [source, tap, effect, tap] and what passed through it.
struct EffectChain {
    SignalScript mScript;
    TapRecord mBefore, mAfter;
    Param maSourceParam[1], maBeforeParam[1], maAfterParam[1];
    Voice* mpVoice = nullptr;

    PlugIn* Effect() const { return mpVoice->GetPlugIn(2); }
    const std::vector<float>& In(unsigned channel = 0) const { return mBefore.maChannels[channel]; }
    const std::vector<float>& Out(unsigned channel = 0) const { return mAfter.maChannels[channel]; }
};

class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        for (TestType* type : {&gSignalType, &gTapType})
            mpSystem->mpPlugInRegistry->RegisterPlugInRunTime(&type->mDesc);
        mpSystem->mSampleRate = K_EFFECT_RATE;
        mpSystem->Unlock();
    }
    // Voices go before the chains they write into.
    void TearDown() override { mEngine.Stop(); }

    // A chain that lives as long as the test, so a voice released in a mix still has its records.
    EffectChain& NewChain() { return maChains.emplace_back(); }
    void Release(EffectChain& chain)
    {
        mpSystem->Lock();
        EXPECT_TRUE(chain.mpVoice->Release());
        mpSystem->Unlock();
    }

    // Builds [source, tap, effect, tap] at `stage`; false when the voice was refused.
    bool Build(EffectChain& chain, const char* effectId, unsigned channels,
               const Param* effectParams = nullptr, unsigned stage = 0)
    {
        chain.maSourceParam[0] = Param::Pointer(&chain.mScript);
        chain.maBeforeParam[0] = Param::Pointer(&chain.mBefore);
        chain.maAfterParam[0] = Param::Pointer(&chain.mAfter);
        const uint8_t n = uint8_t(channels);
        chain.mpVoice = mEngine.CreateVoice(stage, {{chain.maSourceParam, mEngine.Type("TSg0"), n},
                                                    {chain.maBeforeParam, mEngine.Type("TTp0"), n},
                                                    {effectParams, mEngine.Type(effectId), n},
                                                    {chain.maAfterParam, mEngine.Type("TTp0"), n}});
        return chain.mpVoice != nullptr;
    }
    // Queues an attribute write; it takes effect at the next mix.
    void Set(PlugIn* plugIn, int index, float value)
    {
        mpSystem->Lock();
        plugIn->SetAttributeFloat(index, value);
        mpSystem->Unlock();
    }
    void SetInt(PlugIn* plugIn, int index, int32_t value)
    {
        mpSystem->Lock();
        plugIn->SetAttributeInt(index, value);
        mpSystem->Unlock();
    }
    // Mixes `blocks` blocks, in batches the mix jobs' rings can hold.
    void Mix(uint32_t blocks)
    {
        for (uint32_t done = 0; done < blocks; done += 32)
            mEngine.Mix(std::min(blocks - done, 32u));
    }

    std::deque<EffectChain> maChains;
    Engine mEngine;
    System* mpSystem = nullptr;
};

inline std::function<float(unsigned, long)> Sine(double hertz, double amplitude = 1.0)
{
    return [hertz, amplitude](unsigned, long frame) {
        return float(amplitude * std::sin(2.0 * M_PI * hertz * double(frame) / K_EFFECT_RATE));
    };
}

// The amplitude of the `hertz` component of samples [first, first + count) (count should hold
// whole periods).
inline double ToneAmplitude(const std::vector<float>& samples, size_t first, size_t count, double hertz)
{
    std::complex<double> sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * hertz * double(first + i) / K_EFFECT_RATE;
        sum += double(samples[first + i]) * std::complex<double>(std::cos(angle), -std::sin(angle));
    }
    return 2.0 * std::abs(sum) / double(count);
}

inline double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

} // namespace AudioTest
