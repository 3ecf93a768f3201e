/*
 * Sets up an engine, voices and scripted readers, so that a test can compare the frames a player
 * produced with the frames its chunks decode to. A test fills a script from NewScript, builds a
 * voice with PlayerVoice, queues the script with Play, runs mixes on mEngine and inspects Sink.
 * The queries and commands in between go through Event, which takes the system lock for the call.
 * Scripts and factories sit in two vectors paired by index, and TearDown stops the engine before
 * it counts live memory and reader releases.
 */
#pragma once
// An engine with the XAS decoder and sample-player voices [SamplePlayer, probe] (or [SamplePlayer,
// Rechannel, probe] where the sample's channels differ from the voice's) at the mix rate of
// 22050 Hz: the probe sees exactly the frames the player produced. Every request plays through a
// ScriptedSampleReader.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioHarness.h"
#include "ScriptedSampleReader.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/players/SamplePlayer.h"

namespace AudioTest {

using Planar = std::vector<std::vector<float>>;

// Each channel gets its own frequency (0.07 radians a frame for channel 0, 0.10 for channel 1), so
// swapped channels don't compare equal. The phase of 0.4 makes the first frame non-zero, about
// 0.19 at the default level, so a lost or shifted start shows too.
inline Planar Tones(unsigned channels, size_t frames, float level = 0.5f)
{
    Planar planar(channels, std::vector<float>(frames));
    for (unsigned c = 0; c < channels; ++c)
        for (size_t i = 0; i < frames; ++i)
            planar[c][i] = level * std::sin((0.07f + 0.03f * float(c)) * float(i) + 0.4f);
    return planar;
}

class SamplePlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        mpSystem->GetDecoderRegistry()->RegisterDecoder(&Xas1Dec::sDecoderDesc);
        mpSystem->Unlock();
    }

    void TearDown() override
    {
        mEngine.Stop(); // releases the voices, and so every request's reader
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
        for (const auto& script : mScripts)
            EXPECT_EQ(script->miReleases, script->miCreated) << "a reader was not released";
    }

    // The first parameter's address is still used after the second push_back, so maProbeParams
    // must keep its elements in place as it grows.
    Voice* PlayerVoice(unsigned channels = 2, int queueSize = 1, size_t blocks = 96, bool rechannel = false)
    {
        mSinks.emplace_back(std::make_unique<ProbeSink>(blocks, channels));
        mEngine.maProbeParams.push_back(Param::Pointer(mSinks.back().get()));
        const Param* probe = &mEngine.maProbeParams.back();
        mEngine.maProbeParams.push_back(Param::Int(queueSize));
        const Param* queue = &mEngine.maProbeParams.back();
        if (rechannel)
            return mEngine.CreateVoice(0, {{queue, mEngine.Type("SaP0"), uint8_t(channels)},
                                           {nullptr, mEngine.Type("Rch0"), uint8_t(channels)},
                                           {probe, mEngine.Type("TPr0"), uint8_t(channels)}});
        return mEngine.CreateVoice(0, {{queue, mEngine.Type("SaP0"), uint8_t(channels)},
                                       {probe, mEngine.Type("TPr0"), uint8_t(channels)}});
    }
    // The index counts PlayerVoice calls, so a test that builds several voices notes mSinks.size()
    // just before each one.
    ProbeSink& Sink(size_t index = 0) { return *mSinks[index]; }
    // The cast holds only because PlayerVoice puts the player first in both chains.
    static SamplePlayer* Player(Voice* voice) { return static_cast<SamplePlayer*>(voice->GetPlugIn(0)); }

    // Pushes to both vectors, which keeps the pairing FactoryOf relies on. The returned pointer
    // survives later calls, because a growing vector moves the unique_ptr and not the script.
    ReaderScript* NewScript()
    {
        mScripts.push_back(std::make_unique<ReaderScript>());
        mFactories.push_back(std::make_unique<ScriptedReaderFactory>(mScripts.back().get()));
        return mScripts.back().get();
    }
    ISampleReaderFactory* FactoryOf(const ReaderScript* script)
    {
        for (size_t i = 0; i < mScripts.size(); ++i)
            if (mScripts[i].get() == script)
                return mFactories[i].get();
        return nullptr;
    }

    // Runs event `index` of the voice's player under the lock with the event's default
    // parameters, after `fill` set the inputs; returns the parameters.
    template <class Fill>
    std::vector<Param> Event(Voice* voice, unsigned index, Fill fill)
    {
        std::vector<Param> params(8);
        mpSystem->Lock();
        // The defaults have to be written before `fill` runs, or they would overwrite the inputs
        // it sets.
        InitEventParams(mpSystem, voice->GetPlugIn(0)->mpDesc, index, params.data());
        fill(params.data());
        voice->GetPlugIn(0)->Event1(index, params.data());
        mpSystem->Unlock();
        return params;
    }
    std::vector<Param> Event(Voice* voice, unsigned index)
    {
        return Event(voice, index, [](Param*) {});
    }

    // A null script plays with a null factory. The handle is read from the parameter the event
    // wrote back.
    float Play(Voice* voice, const ReaderScript* script, float startSeconds = 0.0f, float seekSeconds = 0.0f)
    {
        ISampleReaderFactory* factory = script ? FactoryOf(script) : nullptr;
        return Event(voice, SamplePlayer::EVENT_PLAY,
                     [&](Param* p) {
                         p[SamplePlayer::PLAYPARAM_SAMPLEREADERFACTORY].mpPointer = factory;
                         p[SamplePlayer::PLAYPARAM_RELATIVESTARTTIME].mFloat = startSeconds;
                         p[SamplePlayer::PLAYPARAM_SEEKTIME].mFloat = seekSeconds;
                     })[SamplePlayer::PLAYPARAM_REQUESTHANDLE]
            .mFloat;
    }
    float Delay(Voice* voice, float seconds)
    {
        return Event(voice, SamplePlayer::EVENT_DELAY,
                     [&](Param* p) {
                         p[SamplePlayer::DELAYPARAM_DELAYTIME].mFloat = seconds;
                     })[SamplePlayer::DELAYPARAM_REQUESTHANDLE]
            .mFloat;
    }
    bool IsDone(Voice* voice, float handle)
    {
        return Event(voice, SamplePlayer::EVENT_ISREQUESTDONE,
                     [&](Param* p) {
                         p[SamplePlayer::ISREQUESTDONEPARAM_REQUESTHANDLE].mFloat = handle;
                     })[SamplePlayer::ISREQUESTDONEPARAM_ISREQUESTDONE]
                   .mBool != 0;
    }
    void ModifyStartTime(Voice* voice, float handle, float startSeconds)
    {
        Event(voice, SamplePlayer::EVENT_MODIFYSTARTTIME, [&](Param* p) {
            p[SamplePlayer::MODIFYSTARTTIMEPARAM_REQUESTHANDLE].mFloat = handle;
            p[SamplePlayer::MODIFYSTARTTIMEPARAM_RELATIVESTARTTIME].mFloat = startSeconds;
        });
    }
    float Attribute(Voice* voice, int index)
    {
        mpSystem->Lock();
        const float value = voice->GetPlugIn(0)->GetAttributeFloat(index);
        mpSystem->Unlock();
        return value;
    }

    Engine mEngine;
    System* mpSystem = nullptr;
    std::vector<std::unique_ptr<ProbeSink>> mSinks;
    std::vector<std::unique_ptr<ReaderScript>> mScripts;
    std::vector<std::unique_ptr<ScriptedReaderFactory>> mFactories;
};

} // namespace AudioTest
