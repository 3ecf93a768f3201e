#pragma once
// An engine with the file system and the game's stream pool "Musi" (8 streams of 128 KB), and
// stream-player voices [SndPlayer1, Rechannel, Resample, probe] at the mix rate of 22050 Hz:
// with assets at that rate and as many channels as the voice, the probe sees exactly what the
// player decoded. Assets are made with the data builder's writers, which also report what the
// engine will decode.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AudioHarness.h"
#include "DataBuilder/SndAssetWriter.h"
#include "TestSupport/TempDir.h"
#include "VyAudioCore/decoders/Xas1Dec.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/players/StreamPool.h"
#include "qmfilesystem/Manager.h"
#include "qmfilesystem/Stream.h"

namespace AudioTest {

using Planar = std::vector<std::vector<float>>;

// Two channels of distinct tones.
inline Planar TwoTones(size_t frames, float level = 0.5f)
{
    Planar channels(2, std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i) {
        channels[0][i] = level * std::sin(0.11f * float(i) + 0.3f);
        channels[1][i] = 0.6f * level * std::sin(0.047f * float(i) + 1.0f);
    }
    return channels;
}

struct PlayArgs {
    const void* mpMemory = nullptr;
    size_t mMemoryBytes = 0;
    std::string mPath;
    double mFileOffset = 0.0;
    double mSeekTime = 0.0;
    const void* mpTable = nullptr;
    size_t mTableBytes = 0;
    double mStartTime = 0.0;
    int mExpelMode = SndPlayer1::EXPELMODE_LIVE;
};

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr uint32_t K_MUSI = FourCC("Musi");

    void SetUp() override
    {
        qm::core::filesys::Options options(&mFileMemory);
        options.mbChangeWorkingDirectory = false;
        ASSERT_NE(qm::core::filesys::Manager::CreateInstance(options), nullptr);
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
        mpSystem->Lock();
        mpSystem->GetDecoderRegistry()->RegisterDecoder(&Xas1Dec::sDecoderDesc);
        mpPool = StreamPool::CreateInstance(K_MUSI, 8, 0x20000, 2, mpSystem, nullptr, 0);
        mpSystem->Unlock();
        ASSERT_NE(mpPool, nullptr);
        mSinks.reserve(16);
    }

    void TearDown() override
    {
        if (mpPool) {
            mpSystem->Lock();
            EXPECT_TRUE(mpPool->Release());
            mpSystem->Unlock();
        }
        mEngine.Stop(); // runs the pool's release to its end
        EXPECT_EQ(StreamPool::Find(K_MUSI), nullptr);
        qm::core::filesys::Manager::DestroyInstance();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
        EXPECT_EQ(mFileMemory.miLive.load(), 0);
    }

    // [SndPlayer1, Rechannel, Resample, probe] of `channels` channels; with `bare`, [SndPlayer1,
    // probe], whose probe sees the player's frames where they fall (the resampler reads two
    // frames ahead of what it gives).
    Voice* PlayerVoice(unsigned channels = 2, int requests = 1, size_t blocks = 128, bool bare = false)
    {
        mSinks.emplace_back(std::make_unique<ProbeSink>(blocks, channels));
        mEngine.maProbeParams.push_back(Param::Pointer(mSinks.back().get()));
        const Param* probe = &mEngine.maProbeParams.back();
        mEngine.maProbeParams.push_back(Param::Int(requests));
        const Param* count = &mEngine.maProbeParams.back();
        if (bare)
            return mEngine.CreateVoice(0, {{count, mEngine.Type("SnP1"), uint8_t(channels)},
                                           {probe, mEngine.Type("TPr0"), uint8_t(channels)}});
        return mEngine.CreateVoice(0, {{count, mEngine.Type("SnP1"), uint8_t(channels)},
                                       {nullptr, mEngine.Type("Rch0"), uint8_t(channels)},
                                       {nullptr, mEngine.Type("Rsp0"), uint8_t(channels)},
                                       {probe, mEngine.Type("TPr0"), uint8_t(channels)}});
    }
    ProbeSink& Sink(size_t index = 0) { return *mSinks[index]; }
    static SndPlayer1* Player(Voice* voice) { return static_cast<SndPlayer1*>(voice->GetPlugIn(0)); }

    float Play(Voice* voice, const PlayArgs& args)
    {
        mpSystem->Lock();
        Param params[11];
        InitEventParams(mpSystem, voice->GetPlugIn(0)->mpDesc, SndPlayer1::EVENT_PLAY1, params);
        params[SndPlayer1::PLAY1PARAM_STARTTIME].mDouble = args.mStartTime;
        params[SndPlayer1::PLAY1PARAM_STREAMFILEOFFSET].mDouble = args.mFileOffset;
        params[SndPlayer1::PLAY1PARAM_SEEKTIME].mDouble = args.mSeekTime;
        params[SndPlayer1::PLAY1PARAM_STREAMFILEPATH].mpString = args.mPath.c_str();
        params[SndPlayer1::PLAY1PARAM_RAMDATA].mpPointer = const_cast<void*>(args.mpMemory);
        params[SndPlayer1::PLAY1PARAM_RAMDATASIZE].mUnsigned = uint32_t(args.mMemoryBytes);
        params[SndPlayer1::PLAY1PARAM_SEEKTABLE].mpPointer = const_cast<void*>(args.mpTable);
        params[SndPlayer1::PLAY1PARAM_SEEKTABLESIZE].mUnsigned = uint32_t(args.mTableBytes);
        params[SndPlayer1::PLAY1PARAM_STREAMPOOLGUID].mUnsigned = K_MUSI;
        params[SndPlayer1::PLAY1PARAM_EXPELMODE].mInt = args.mExpelMode;
        voice->GetPlugIn(0)->Event1(SndPlayer1::EVENT_PLAY1, params);
        mpSystem->Unlock();
        return params[SndPlayer1::PLAY1PARAM_REQUESTHANDLE].mFloat;
    }
    float PlayMemory(Voice* voice, const std::vector<uint8_t>& asset)
    {
        PlayArgs args;
        args.mpMemory = asset.data();
        args.mMemoryBytes = asset.size();
        return Play(voice, args);
    }

    void Stop(Voice* voice)
    {
        mpSystem->Lock();
        voice->GetPlugIn(0)->Event1(SndPlayer1::EVENT_STOP, nullptr);
        mpSystem->Unlock();
    }

    bool IsDone(Voice* voice, float handle)
    {
        mpSystem->Lock();
        Param params[2];
        InitEventParams(mpSystem, voice->GetPlugIn(0)->mpDesc, SndPlayer1::EVENT_ISREQUESTDONE, params);
        params[0].mFloat = handle;
        voice->GetPlugIn(0)->Event1(SndPlayer1::EVENT_ISREQUESTDONE, params);
        mpSystem->Unlock();
        return params[1].mBool != 0;
    }

    // Waits until no stream of the pool is reading (each has read all it was asked or filled its
    // buffer), so that the next mix cannot run short of data.
    void Settle()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < mpPool->mNumSlots; ++i)
            while (mpPool->mpSlots[i].mpStream->GetState() == qm::core::filesys::Stream::kStateStreaming) {
                ASSERT_LT(std::chrono::steady_clock::now(), limit) << "a stream never settled";
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
    }
    // Mixes one block at a time, settling the streams before each.
    void MixSettled(int blocks)
    {
        for (int i = 0; i < blocks; ++i) {
            Settle();
            mEngine.Mix(1);
        }
    }

    // Every frame of a channel the probe received, in order.
    static std::vector<float> Received(const ProbeSink& sink, unsigned channel)
    {
        return std::vector<float>(sink.maChannels[channel].begin(),
                                  sink.maChannels[channel].begin() +
                                      ptrdiff_t(sink.miBlocks.load()) * K_MIX_FRAMES);
    }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path path = mFolder.Path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }

    static DataBuilder::SndAsset MakeAsset(const Planar& channels, const DataBuilder::SndAssetRecipe& recipe,
                                           Planar* decoded)
    {
        DataBuilder::SndAsset asset;
        std::string error;
        EXPECT_TRUE(DataBuilder::WriteSndAsset(channels, recipe, &asset, &error, decoded)) << error;
        return asset;
    }

    TestSupport::CountingAllocator mFileMemory;
    TestSupport::TempDir mFolder{"sndplayer"};
    Engine mEngine;
    System* mpSystem = nullptr;
    StreamPool* mpPool = nullptr;
    std::vector<std::unique_ptr<ProbeSink>> mSinks;
};

} // namespace AudioTest
