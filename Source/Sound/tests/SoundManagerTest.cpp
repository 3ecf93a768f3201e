// The platform sound manager on the real audio engine: its set-up and release, the slots' wanted
// states turned into voice commands (gain, pitch, pan, pausing, looping), the 160 voices, the
// half-full command buffer that holds the slots back, and a streamed sound whose file is missing.

#include "SoundFixture.h"

#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/decoders/DecoderRegistry.h"
#include "VyAudioCore/dsp/Resample.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/players/StreamPool.h"
#include "VyAudioCore/routing/Buses.h"
#include "VyAudioCore/routing/Panners2D.h"
#include "Platform/MissingFiles.h"
#include "TestSupport/ReadFile.h"
#include "qmfilesystem/Manager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace SoundTest {
namespace {

using CSSound::QmacVoiceWrapper;
using CSSound::VoiceManager;
using Vy::Audio::Core::Dac;
using Vy::Audio::Core::FourCC;
using Vy::Audio::Core::Pan2D1;
using Vy::Audio::Core::PlugIn;
using Vy::Audio::Core::Resample;
using Vy::Audio::Core::Send;
using Vy::Audio::Core::SetAttributeCommand;
using Vy::Audio::Core::SndPlayer1;
using Vy::Audio::Core::StreamPool;

// The voice chain's plug-ins.
enum : unsigned { K_PLAYER = 0, K_RESAMPLER = 2, K_PANNER = 3, K_SEND = 4 };

class SoundManagerTest : public SoundFixture {
protected:
    float Attribute(const SoundEffectInstance* slot, unsigned plugIn, int attribute)
    {
        EXPECT_NE(slot->mpVoice, nullptr);
        if (!slot->mpVoice)
            return -1.0f;
        mpSystem->Lock();
        const float value = slot->mpVoice->GetVoice()->GetPlugIn(plugIn)->GetAttributeFloat(attribute);
        mpSystem->Unlock();
        return value;
    }
    // Seconds the voice's player has played of its current request.
    double Position(const SoundEffectInstance* slot)
    {
        mpSystem->Lock();
        const PlugIn* player = slot->mpVoice->GetVoice()->GetPlugIn(K_PLAYER);
        const double seconds = player->mpAttributes[SndPlayer1::ATTRIBUTE_GETSAMPLEPOSITION].mDouble;
        mpSystem->Unlock();
        return seconds;
    }
    // Bytes one pass over the slots queues.
    int32_t BytesOfSlotUpdate()
    {
        mpSystem->Lock();
        const int32_t before = mpSystem->mCommandBufferUsed;
        EXPECT_TRUE(mManager.UpdateSlots());
        const int32_t bytes = mpSystem->mCommandBufferUsed - before;
        mpSystem->Unlock();
        return bytes;
    }
    bool IsDone(QmacVoiceWrapper* voice, float request)
    {
        mpSystem->Lock();
        const bool done = voice->IsRequestDone(request);
        mpSystem->Unlock();
        return done;
    }
    QmacVoiceWrapper::EState StateOf(QmacVoiceWrapper& voice)
    {
        mpSystem->Lock();
        const QmacVoiceWrapper::EState state = voice.GetCurrentState();
        mpSystem->Unlock();
        return state;
    }

    const std::vector<uint8_t> mMono = ToneAsset(1, 2.0);
    const std::vector<uint8_t> mStereo = ToneAsset(2, 2.0);
};

TEST_F(SoundManagerTest, PrepareSetsTheEngineUpAndStartsTheOutputAtTheGamesMixRate)
{
    EXPECT_EQ(mpSystem->mCommandBufferSize, CSSoundManager::K_COMMAND_BUFFER_BYTES);
    EXPECT_EQ(mpSystem->mMaxCpuPercent, 100.0f);
    EXPECT_EQ(mpSystem->mCpuTimingDisableMask, 0xFFFFFFFFu);
    EXPECT_TRUE(mpSystem->mbUserScheduledMixing);
    EXPECT_TRUE(mpSystem->mbStartOutputThread);
    EXPECT_EQ(mpSystem->mpMixerJobScheduler, &mScheduler);
    EXPECT_EQ(mpSystem->mpSystemJobScheduler, &mScheduler);
    ASSERT_NE(mpSystem->GetDecoderRegistry(), nullptr);
    EXPECT_NE(mpSystem->GetDecoderRegistry()->FindDecoder(FourCC("Xas1")), nullptr);

    const Vy::Audio::Core::Voice* master = mManager.GetMasterVoice();
    ASSERT_NE(master, nullptr);
    EXPECT_STREQ(master->mpName, "Master");
    EXPECT_EQ(master->mStage, 255);
    EXPECT_EQ(mpSystem->GetMasteringSubMix(), master->GetPlugIn(0));
    EXPECT_EQ(GetDac(), master->GetPlugIn(1));
    EXPECT_EQ(GetDac()->GetProcessingMode(), Vy::Audio::Core::PROCESSINGMODE_REALTIME);
    EXPECT_EQ(GetDac()->GetAttributeFloat(Dac::ATTRIBUTE_GETSAMPLERATE), 22050.0f);
    EXPECT_TRUE(mManager.getDacRunning());

    EXPECT_NE(qm::core::filesys::Manager::GetInstance(), nullptr) << "the file system for streamed sounds";
    const StreamPool* pool = StreamPool::Find(FourCC("Musi"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->mNumSlots, 8);
    EXPECT_EQ(pool->mBufferBytes, 131072);

    // Preparing again (the game object repeats its whole preparation) changes nothing.
    EXPECT_TRUE(mManager.Prepare(&mMemory, &mScheduler));
    EXPECT_EQ(mManager.GetSystem(), mpSystem);

    mManager.StopDac(true);
    EXPECT_FALSE(mManager.getDacRunning());
    Flush();
    EXPECT_EQ(GetDac()->GetProcessingMode(), Vy::Audio::Core::PROCESSINGMODE_STOPPED);
    mManager.StartDac(true);
    Flush();
    EXPECT_EQ(GetDac()->GetProcessingMode(), Vy::Audio::Core::PROCESSINGMODE_REALTIME);

    EXPECT_TRUE(mManager.ReleasePreVySharp());
    EXPECT_EQ(System::spInstance, nullptr);
    EXPECT_EQ(StreamPool::Find(FourCC("Musi")), nullptr);
    // The file system made on the game's allocator goes with the engine: none of its threads
    // outlives the release.
    EXPECT_EQ(qm::core::filesys::Manager::GetInstance(), nullptr);
    EXPECT_FALSE(mManager.IsPrepared());
    // After the release nothing reaches the engine any more.
    mManager.Update();
    mManager.StartDac(true);
    EXPECT_FALSE(mManager.getDacRunning());
    EXPECT_TRUE(mManager.ReleasePreVySharp());
}

TEST_F(SoundManagerTest, GainPitchAndPanFollowEachSlot)
{
    struct Case {
        const char* what;
        int channels;
        float volume, pitch, pan;
        float gain, angle;
    };
    const Case cases[] = {
        {"one channel is raised to the level of two", 1, 1.0f, 1.0f, 0.0f, 1.413f, 0.0f},
        {"two channels", 2, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {"pan beyond the left is clamped", 2, 0.5f, 1.5f, -2.0f, 0.5f, -95.0f},
        {"half right", 1, 0.5f, 0.75f, 0.5f, 0.7065f, 47.5f},
        {"full right", 2, 1.0f, 1.0f, 1.0f, 1.0f, 95.0f},
    };
    std::vector<SoundEffectInstance*> slots;
    for (const Case& c : cases) {
        slots.push_back(Play(c.channels == 1 ? mMono : mStereo, c.channels));
        slots.back()->mfVolume = c.volume;
        slots.back()->mfPitch = c.pitch;
        slots.back()->mfPan = c.pan;
    }
    Frame();
    for (size_t i = 0; i < slots.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_NE(slots[i]->mpVoice, nullptr) << c.what;
        EXPECT_EQ(slots[i]->meState, SoundEffectInstance::E_STATE_PLAYING) << c.what;
        EXPECT_FLOAT_EQ(Attribute(slots[i], K_SEND, Send::ATTRIBUTE_SETGAIN), c.gain) << c.what;
        EXPECT_FLOAT_EQ(Attribute(slots[i], K_PANNER, Pan2D1::ATTRIBUTE_SETPANANGLE), c.angle) << c.what;
        EXPECT_FLOAT_EQ(Attribute(slots[i], K_PANNER, Pan2D1::ATTRIBUTE_SETPANDISTANCE), 1.0f) << c.what;
        EXPECT_FLOAT_EQ(Attribute(slots[i], K_RESAMPLER, Resample::ATTRIBUTE_SETPITCH), c.pitch) << c.what;
    }
}

// Every attribute write is a command: gain and distance go every frame, pitch and angle only
// when they change.
TEST_F(SoundManagerTest, PitchAndAngleAreSentOnlyWhenTheyChange)
{
    SoundEffectInstance* slot = Play(mStereo, 2);
    slot->mfPan = 0.25f;
    Frame();
    const int32_t record = int32_t(sizeof(SetAttributeCommand));
    EXPECT_EQ(BytesOfSlotUpdate(), 2 * record) << "gain and distance";
    Flush();
    slot->mfPan = -0.25f;
    EXPECT_EQ(BytesOfSlotUpdate(), 3 * record) << "and the new angle";
    Flush();
    slot->mfPitch = 2.0f;
    EXPECT_EQ(BytesOfSlotUpdate(), 3 * record) << "and the new pitch";
    Flush();
    EXPECT_EQ(BytesOfSlotUpdate(), 2 * record);
}

TEST_F(SoundManagerTest, PausingFreezesTheVoiceAndResumingRestoresItsPitch)
{
    SoundEffectInstance* slot = Play(mStereo, 2);
    slot->mfPitch = 1.25f;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Attribute(slot, K_RESAMPLER, Resample::ATTRIBUTE_SETPITCH), 1.25f);
    EXPECT_GT(Position(slot), 0.0);

    slot->meState = SoundEffectInstance::E_STATE_PAUSED;
    Frame();
    EXPECT_EQ(Attribute(slot, K_RESAMPLER, Resample::ATTRIBUTE_SETPITCH), 0.0f);
    Frame();
    const double paused = Position(slot);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Position(slot), paused) << "a paused voice does not move on";
    EXPECT_EQ(slot->meState, SoundEffectInstance::E_STATE_PAUSED);

    slot->meState = SoundEffectInstance::E_STATE_PLAYING;
    Frame();
    EXPECT_FLOAT_EQ(Attribute(slot, K_RESAMPLER, Resample::ATTRIBUTE_SETPITCH), 1.25f);
    Frame();
    EXPECT_GT(Position(slot), paused);
}

// A frozen voice would hold its last sample: pausing ramps the voice down to digital silence
// instead, and resuming ramps it up again, neither with a step that clicks.
TEST_F(SoundManagerTest, APausedVoiceIsSilentAndResumingRampsItBackIn)
{
    // The voice reads the asset's bytes as it plays: they must outlive it.
    const std::vector<uint8_t> tone = ToneAsset(2, 4.0);
    SoundEffectInstance* slot = Play(tone, 2);
    std::vector<int16_t> playing;
    for (int i = 0; i < 4; ++i)
        Frame(&playing);
    int16_t peak = 0;
    for (int16_t sample : playing)
        peak = std::max<int16_t>(peak, int16_t(std::abs(sample)));
    ASSERT_GT(peak, 8000) << "the tone plays";

    slot->meState = SoundEffectInstance::E_STATE_PAUSED;
    std::vector<int16_t> paused;
    for (int i = 0; i < 8; ++i)
        Frame(&paused);
    ASSERT_GT(paused.size(), 2048u);
    // What was mixed before the pause still drains first; the second half is all pause.
    EXPECT_TRUE(std::all_of(paused.end() - 1024, paused.end(), [](int16_t s) { return s == 0; }))
        << "the paused output is silence, not the frozen sample";

    slot->meState = SoundEffectInstance::E_STATE_PLAYING;
    std::vector<int16_t> resumed;
    for (int i = 0; i < 4; ++i)
        Frame(&resumed);
    ASSERT_TRUE(std::any_of(resumed.begin(), resumed.end(), [peak](int16_t s) {
        return std::abs(s) > peak / 2;
    })) << "the tone plays again";

    // A 440 Hz tone moves at most 2 pi 440 / 44100 of its peak from one sample to the next; a
    // step of a tenth of the peak would be a click.
    std::vector<int16_t> all = playing;
    all.insert(all.end(), paused.begin(), paused.end());
    all.insert(all.end(), resumed.begin(), resumed.end());
    int largest = 0;
    for (size_t i = 1; i < all.size(); ++i)
        largest = std::max(largest, std::abs(int(all[i]) - int(all[i - 1])));
    EXPECT_LT(largest, peak / 10) << "pausing and resuming ramp the level";
}

TEST_F(SoundManagerTest, ALoopedSlotKeepsOneRequestQueuedBehindTheCurrentOne)
{
    const std::vector<uint8_t> blip = ToneAsset(1, 0.05);
    SoundEffectInstance* slot = Play(blip, 1, true);
    mManager.Update();
    ASSERT_NE(slot->mpVoice, nullptr);
    const float first = slot->mfCurrentRequest;
    EXPECT_GT(first, 0.0f);
    EXPECT_EQ(slot->mfQueuedRequest, first + 1.0f);

    for (int pass = 1; pass <= 3; ++pass) {
        float current = slot->mfCurrentRequest;
        for (int frame = 0; frame < 200 && slot->mfCurrentRequest == current; ++frame)
            Frame();
        EXPECT_EQ(slot->mfCurrentRequest, first + float(pass)) << "the queued request became current";
        EXPECT_EQ(slot->mfQueuedRequest, slot->mfCurrentRequest + 1.0f) << "and another is queued";
        EXPECT_EQ(slot->meState, SoundEffectInstance::E_STATE_PLAYING);
    }

    QmacVoiceWrapper* voice = slot->mpVoice;
    const float queued = slot->mfQueuedRequest;
    slot->meState = SoundEffectInstance::E_STATE_STOPPED;
    slot->mbStopRequested = true;
    Frame();
    EXPECT_EQ(slot->mpVoice, nullptr);
    EXPECT_EQ(slot->mfCurrentRequest, 0.0f);
    EXPECT_EQ(slot->mfQueuedRequest, 0.0f);
    EXPECT_TRUE(IsDone(voice, queued)) << "the stop ends the queued request too";
    EXPECT_EQ(StateOf(*voice), QmacVoiceWrapper::E_STATE_IDLE);
}

TEST_F(SoundManagerTest, TheSoundBeyondTheHundredAndSixtiethIsStoppedAtItsFirstUpdate)
{
    std::vector<SoundEffectInstance*> slots;
    for (int i = 0; i <= VoiceManager::K_NUM_VOICES; ++i)
        slots.push_back(Play(mStereo, 2));
    Frame();
    std::vector<const QmacVoiceWrapper*> voices;
    for (int i = 0; i < VoiceManager::K_NUM_VOICES; ++i) {
        ASSERT_NE(slots[size_t(i)]->mpVoice, nullptr) << i;
        EXPECT_EQ(slots[size_t(i)]->meState, SoundEffectInstance::E_STATE_PLAYING) << i;
        voices.push_back(slots[size_t(i)]->mpVoice);
        EXPECT_EQ(StateOf(*slots[size_t(i)]->mpVoice), QmacVoiceWrapper::E_STATE_BUSY) << i;
    }
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end()) << "each sound has its own voice";
    SoundEffectInstance* last = slots.back();
    EXPECT_EQ(last->meState, SoundEffectInstance::E_STATE_STOPPED);
    EXPECT_EQ(last->mpVoice, nullptr);
    Frame();
    EXPECT_EQ(last->meState, SoundEffectInstance::E_STATE_STOPPED) << "dropped, not delayed";

    // Once a voice is free again the next sound takes it.
    QmacVoiceWrapper* freed = slots[3]->mpVoice;
    slots[3]->meState = SoundEffectInstance::E_STATE_STOPPED;
    slots[3]->mbStopRequested = true;
    Frame();
    EXPECT_EQ(StateOf(*freed), QmacVoiceWrapper::E_STATE_IDLE);
    last->meState = SoundEffectInstance::E_STATE_PLAYING;
    Frame();
    EXPECT_EQ(last->mpVoice, freed);
    EXPECT_EQ(last->meState, SoundEffectInstance::E_STATE_PLAYING);
}

TEST_F(SoundManagerTest, DisposingAPlayingSlotFreesItAtOnceAndStopsItsVoiceAtTheNextUpdate)
{
    int index = -1;
    SoundEffectInstance* slot = Play(mStereo, 2, false, &index);
    Frame();
    QmacVoiceWrapper* voice = slot->mpVoice;
    ASSERT_NE(voice, nullptr);
    const float request = slot->mfCurrentRequest;

    slot->DetachContent();
    EXPECT_TRUE(slot->IsFree());
    int next = -1;
    EXPECT_EQ(mManager.GetFreeSoundEffectInstance(&next), slot);
    EXPECT_EQ(next, index);
    EXPECT_FALSE(IsDone(voice, request)) << "still playing until the next update";

    Frame();
    EXPECT_EQ(slot->mpVoice, nullptr);
    EXPECT_TRUE(IsDone(voice, request));
    EXPECT_EQ(StateOf(*voice), QmacVoiceWrapper::E_STATE_IDLE);
}

TEST_F(SoundManagerTest, SlotsAreTakenLowestFirstAndASoundThatDidNotLoadKeepsItsOwn)
{
    for (int i = 0; i < CSSoundManager::K_NUM_SLOTS; ++i) {
        int index = -1;
        SoundEffectInstance* slot = mManager.GetFreeSoundEffectInstance(&index);
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(index, i);
        slot->AttachContent(CSSound::Content());
    }
    int index = 99;
    EXPECT_EQ(mManager.GetFreeSoundEffectInstance(&index), nullptr);
    EXPECT_EQ(index, 99) << "the index is written only for a slot";
    EXPECT_EQ(mManager.GetSoundEffectInstance(-1), nullptr);
    EXPECT_EQ(mManager.GetSoundEffectInstance(CSSoundManager::K_NUM_SLOTS), nullptr);

    mManager.GetSoundEffectInstance(7)->DetachContent();
    EXPECT_EQ(mManager.GetFreeSoundEffectInstance(&index), mManager.GetSoundEffectInstance(7));
    EXPECT_EQ(index, 7);

    // Slot 3 holds a sound whose resource could not be loaded: it is taken, and it never plays.
    SoundEffectInstance* missing = mManager.GetSoundEffectInstance(3);
    EXPECT_FALSE(missing->IsFree());
    missing->meState = SoundEffectInstance::E_STATE_PLAYING;
    Frame();
    EXPECT_EQ(missing->meState, SoundEffectInstance::E_STATE_STOPPED);
    EXPECT_EQ(missing->mpVoice, nullptr);
}

// A streamed sound (the music) whose file is not there plays as silence: its path is named once in
// the log and once in the missing-files list, however often it is played.
TEST_F(SoundManagerTest, AStreamedSoundWhoseFileIsMissingIsNamedOnceInTheLogAndTheList)
{
    const std::string list = (mHome.Path() / "missing.txt").string();
    Platform::SetMissingFileLog(list);
    const std::string path = (mHome.Path() / "AUDIO" / "MUSIC" / "GONE.SPS").string();
    testing::internal::CaptureStderr();
    for (int play = 0; play < 2; ++play) {
        SoundEffectInstance* slot = mManager.GetFreeSoundEffectInstance(nullptr);
        ASSERT_NE(slot, nullptr);
        CSSound::Content content;
        content.Set(path.c_str(), 0, 2);
        slot->AttachContent(content);
        slot->mbStopRequested = true;
        slot->meState = SoundEffectInstance::E_STATE_PLAYING;
        for (int frame = 0; frame < 200 && TestSupport::ReadFile(list).empty(); ++frame)
            Frame();
        for (int frame = 0; frame < 20; ++frame)
            Frame();
        slot->DetachContent();
        Frame();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    Platform::SetMissingFileLog("");
    EXPECT_EQ(TestSupport::ReadFile(list), path + "\n");
    const size_t named = log.find(path);
    ASSERT_NE(named, std::string::npos) << log;
    EXPECT_EQ(log.find(path, named + 1), std::string::npos) << "named once: " << log;
}

TEST_F(SoundManagerTest, SlotsWaitWhileTheCommandBufferIsHalfFull)
{
    SoundEffectInstance* slot = Play(mStereo, 2);
    Frame();
    slot->mfVolume = 0.25f;

    // With the output thread held off by the lock, the buffer holds exactly what is queued here.
    mpSystem->Lock();
    ASSERT_EQ(mpSystem->mCommandBufferUsed, 0);
    QueueFiller(uint32_t(CSSoundManager::K_SLOT_UPDATE_LIMIT));
    EXPECT_FALSE(mManager.UpdateSlots());
    EXPECT_EQ(mpSystem->mCommandBufferUsed, CSSoundManager::K_SLOT_UPDATE_LIMIT) << "nothing was queued";
    mpSystem->Unlock();
    Flush();
    EXPECT_FLOAT_EQ(Attribute(slot, K_SEND, Send::ATTRIBUTE_SETGAIN), 1.0f) << "the new volume waits";

    mpSystem->Lock();
    QueueFiller(uint32_t(CSSoundManager::K_SLOT_UPDATE_LIMIT) - Vy::Audio::Core::K_COMMAND_ALIGNMENT);
    EXPECT_TRUE(mManager.UpdateSlots()) << "one record less than half";
    mpSystem->Unlock();
    Flush();
    EXPECT_FLOAT_EQ(Attribute(slot, K_SEND, Send::ATTRIBUTE_SETGAIN), 0.25f);
}

// The release of the stream pool must go before the engine's own; a full command buffer cannot
// take it yet, so the release reports unfinished and the next call, after a mix, completes it.
TEST_F(SoundManagerTest, ReleaseWaitsForRoomForThePoolsRelease)
{
    Play(mStereo, 2);
    Frame();
    mpSystem->Lock();
    QueueFiller(uint32_t(mpSystem->mCommandBufferSize - mpSystem->mCommandBufferUsed));
    EXPECT_FALSE(mManager.ReleasePreVySharp());
    EXPECT_NE(StreamPool::Find(FourCC("Musi")), nullptr);
    EXPECT_EQ(mManager.GetSystem(), mpSystem);
    mpSystem->Unlock();
    Flush();
    EXPECT_TRUE(mManager.ReleasePreVySharp());
    EXPECT_EQ(StreamPool::Find(FourCC("Musi")), nullptr);
    EXPECT_EQ(System::spInstance, nullptr);
}

// A sound held in memory is played from memory whatever its first byte: a header of the older
// format does not begin with the 'H' a path could also begin with.
TEST_F(SoundManagerTest, ASoundInMemoryOfTheOlderFormatPlays)
{
    const std::vector<uint8_t> older = ToneAsset(2, 0.5, 0);
    ASSERT_NE(older[0], 'H');
    SoundEffectInstance* slot = Play(older, 2);
    std::vector<int16_t> left;
    for (int i = 0; i < 4; ++i)
        Frame(&left);
    EXPECT_EQ(slot->meState, SoundEffectInstance::E_STATE_PLAYING);
    int16_t peak = 0;
    for (int16_t sample : left)
        peak = std::max<int16_t>(peak, int16_t(std::abs(sample)));
    EXPECT_GT(peak, 5000) << "the tone reached the output";
}

// No allocation during play: the slots and voices are fixed, and an engine voice made once is
// used for every later sound.
TEST_F(SoundManagerTest, SteadyFramesOfEveryVoicePlayingAllocateNothing)
{
    std::vector<SoundEffectInstance*> slots;
    for (int i = 0; i < VoiceManager::K_NUM_VOICES; ++i)
        slots.push_back(Play(i % 2 ? mStereo : mMono, i % 2 ? 2 : 1));
    Frame();
    Frame();
    const int before = mMemory.miAllocations.load();
    for (int i = 0; i < 10; ++i) {
        slots[size_t(i)]->mfPan = 0.1f * float(i);
        Frame();
    }
    EXPECT_EQ(mMemory.miAllocations.load(), before);
    for (const SoundEffectInstance* slot : slots)
        EXPECT_EQ(slot->meState, SoundEffectInstance::E_STATE_PLAYING);

    // The same voices serve the next sounds.
    const int voicesBefore = mMemory.miAllocations.load();
    for (SoundEffectInstance* slot : slots) {
        slot->meState = SoundEffectInstance::E_STATE_STOPPED;
        slot->mbStopRequested = true;
    }
    Frame();
    for (SoundEffectInstance* slot : slots)
        slot->meState = SoundEffectInstance::E_STATE_PLAYING;
    // Under the lock the engine cannot start the new requests (whose decoders it makes) yet.
    mpSystem->Lock();
    mManager.Update();
    EXPECT_EQ(mMemory.miAllocations.load(), voicesBefore) << "no voice was made again";
    for (const SoundEffectInstance* slot : slots)
        EXPECT_NE(slot->mpVoice, nullptr);
    mpSystem->Unlock();
}

} // namespace
} // namespace SoundTest
