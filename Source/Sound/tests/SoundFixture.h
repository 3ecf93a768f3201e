#pragma once
// A sound manager prepared on the real audio engine over a counting allocator, mixing on a job
// scheduler that runs each job on the thread that makes it ready, with the platform output in
// its manual back end: nothing plays until the test drains the output as the hardware would.
// The engine's own output thread runs as in the game.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "CSSound/CSSoundManager.h"
#include "DataBuilder/SndAssetWriter.h"
#include "Platform/AudioOutput.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/TempDir.h"
#include "VyAudioCore/core/Command.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/output/Dac.h"
#include "job_manager/JobScheduler.h"
#include "qmfilesystem/Manager.h"

namespace SoundTest {

using CSSound::CSSoundManager;
using CSSound::SoundEffectInstance;
using Vy::Audio::Core::System;

constexpr double K_RATE = 22050.0;

// An in-memory sound asset of a 440 Hz tone (its second channel an octave up) at the level.
inline std::vector<uint8_t> ToneAsset(unsigned channels, double seconds, unsigned formatVersion = 1,
                                      float level = 0.5f)
{
    const size_t frames = size_t(seconds * K_RATE);
    std::vector<std::vector<float>> planar(channels, std::vector<float>(frames));
    for (unsigned c = 0; c < channels; ++c)
        for (size_t i = 0; i < frames; ++i)
            planar[c][i] = level * float(std::sin(2.0 * M_PI * 440.0 * double(c + 1) * double(i) / K_RATE));
    DataBuilder::SndAssetRecipe recipe;
    recipe.formatVersion = formatVersion;
    DataBuilder::SndAsset asset;
    std::string error;
    EXPECT_TRUE(DataBuilder::WriteSndAsset(planar, recipe, &asset, &error)) << error;
    return asset.memory;
}

// A record that does nothing but take room in the command buffer.
struct FillerCommand : Vy::Audio::Core::Command {
    uint32_t mBytes;
};

inline uint32_t SkipFiller(const Vy::Audio::Core::Command* command)
{
    return static_cast<const FillerCommand*>(command)->mBytes;
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome.UseAsHome();
        Platform::AudioOutput::Settings settings;
        settings.meBackend = Platform::AudioOutput::Backend::Manual;
        Platform::AudioOutput::SetSettings(settings);
        Vy::Jobs::JobScheduler::Parameters parameters;
        parameters.mpAllocator = &mSchedulerMemory;
        parameters.SetCallingThreadMayRunJobsDeferred(true);
        parameters.SetCallingThreadMayRunJobsImmediate(true);
        ASSERT_TRUE(mScheduler.Initialize(parameters));
        mManager.Construct();
        ASSERT_TRUE(mManager.Prepare(&mMemory, &mScheduler));
        ASSERT_TRUE(mManager.IsPrepared());
        mpSystem = mManager.GetSystem();
        Flush();
    }

    void TearDown() override
    {
        for (int attempt = 0; attempt < 100 && !mManager.ReleasePreVySharp(); ++attempt)
            Flush();
        EXPECT_FALSE(mManager.IsPrepared());
        EXPECT_TRUE(mManager.Release());
        mManager.Destruct();
        qm::core::filesys::Manager::DestroyInstance();
        EXPECT_EQ(mMemory.miLive.load(), 0) << "everything the engine and the file system took came back";
        Platform::AudioOutput::SetSettings(Platform::AudioOutput::Settings());
    }

    Vy::Audio::Core::Dac* GetDac() const { return static_cast<Vy::Audio::Core::Dac*>(mpSystem->mpDac); }

    // Pulls everything the output holds, as the hardware would; appends the left channel's
    // samples to `left` when given.
    void Drain(std::vector<int16_t>* left = nullptr)
    {
        mpSystem->Lock();
        Vy::Audio::Core::Dac* dac = GetDac();
        Platform::AudioOutput* output = dac ? dac->mpOutput : nullptr;
        int16_t buffer[2 * 1024];
        while (output) {
            const uint32_t frames = output->Pull(buffer, 1024);
            if (frames == 0)
                break;
            for (uint32_t f = 0; left && f < frames; ++f)
                left->push_back(buffer[2 * f]);
        }
        mpSystem->Unlock();
    }

    // Runs the engine until every command queued so far has been executed: the output is drained
    // and the mixes it then asks for run (or the commands alone while it is stopped).
    void Flush(std::vector<int16_t>* left = nullptr)
    {
        mpSystem->Lock();
        const uint32_t start = mpSystem->mMixCount;
        mpSystem->Unlock();
        for (int attempt = 0; attempt < 5000; ++attempt) {
            Drain(left);
            mpSystem->Lock();
            mpSystem->ScheduleJobs(mpSystem->GetFramesToMix(), nullptr);
            const bool executed = mpSystem->mMixCount > start;
            mpSystem->Unlock();
            if (executed)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the engine never ran its commands";
    }

    // One frame of the game: the manager's update, then the engine runs what it queued.
    void Frame(std::vector<int16_t>* left = nullptr)
    {
        mManager.Update();
        Flush(left);
    }

    // The next free slot with the content, told to play as the facade tells it: a stop carrying
    // the loop flag, then the play.
    SoundEffectInstance* Play(const std::vector<uint8_t>& asset, int channels, bool looped = false,
                              int* index = nullptr)
    {
        SoundEffectInstance* slot = mManager.GetFreeSoundEffectInstance(index);
        EXPECT_NE(slot, nullptr);
        if (!slot)
            return nullptr;
        CSSound::Content content;
        content.Set(asset.data(), uint32_t(asset.size()), channels);
        slot->AttachContent(content);
        slot->mbStopRequested = true;
        slot->mbLooped = looped;
        slot->meState = SoundEffectInstance::E_STATE_PLAYING;
        return slot;
    }

    // Queues a record of `bytes` bytes (a multiple of 8) that only takes room.
    void QueueFiller(uint32_t bytes)
    {
        FillerCommand* filler = static_cast<FillerCommand*>(mpSystem->QueueCommand(bytes));
        ASSERT_NE(filler, nullptr);
        filler->mpHandler = &SkipFiller;
        filler->mBytes = bytes;
    }

    TestSupport::TempDir mHome{"sound"};
    TestSupport::CountingAllocator mMemory;
    TestSupport::CountingAllocator mSchedulerMemory;
    Vy::Jobs::JobScheduler mScheduler;
    CSSoundManager mManager;
    System* mpSystem = nullptr;
};

} // namespace SoundTest
