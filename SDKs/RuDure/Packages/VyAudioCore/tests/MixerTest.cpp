// Voices and the mixer: stage order, the input section's gathering of short passes, decay
// tails and expelling, and mixing without allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioHarness.h"

using namespace AudioTest;

namespace {

// Follows voices through their life in the mixer: creation, the gathering of source passes into
// blocks of 256 frames, decay tails, expelling and release. Scripted sources decide how many
// frames a pass gives, and probes record the blocks that reach the end of the chain. Creation and
// release are queued as commands and take effect when the next Mix runs the queue. Direct changes
// to a voice are made under the system lock. At the end the engine is stopped and its memory must
// be back.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A scripted voice adds three entries, so 64 is enough for 21 voices in a test. Growing
        // past the capacity would move the array and leave the parameter pointers handed out
        // earlier dangling.
        mParams.reserve(64);
        ASSERT_TRUE(mEngine.Start());
    }
    void TearDown() override
    {
        mEngine.Stop();
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    // A voice [scripted source -> (decay tail) -> probe], 1 channel.
    Voice* CreateScriptedVoice(SourceScript* script, ProbeSink* sink, float decayFrames = -1.0f)
    {
        mParams.push_back(Param::Pointer(script));
        const Param* sourceParam = &mParams.back();
        mParams.push_back(Param::Pointer(sink));
        const Param* probeParam = &mParams.back();
        mParams.push_back(Param::Float(decayFrames));
        const Param* decayParam = &mParams.back();
        // A negative length builds the voice without the decay plug-in, so it has no tail. Its
        // entry in mParams is added all the same.
        if (decayFrames < 0.0f)
            return mEngine.CreateVoice(
                0, {{sourceParam, mEngine.Type("TSr0"), 1}, {probeParam, mEngine.Type("TPr0"), 1}});
        return mEngine.CreateVoice(0, {{sourceParam, mEngine.Type("TSr0"), 1},
                                       {decayParam, mEngine.Type("TDc0"), 1},
                                       {probeParam, mEngine.Type("TPr0"), 1}});
    }

    void Release(Voice* voice)
    {
        mEngine.mpSystem->Lock();
        // Release queues a command and gives false when the buffer has no room; this helper
        // expects room. The voice goes at the next Mix, so its script and sink must live until
        // then.
        EXPECT_TRUE(voice->Release());
        mEngine.mpSystem->Unlock();
    }

    Engine mEngine;
    std::vector<Param> mParams; // constructor parameters; reserved, so pointers stay valid
};

TEST_F(MixerTest, ASineVoiceIsContinuousAcrossBlocks)
{
    ProbeSink sink(16);
    const float frequency = 1000.0f;
    Voice* voice = mEngine.CreateSineVoice(0, &sink, frequency);
    ASSERT_NE(voice, nullptr);
    mEngine.Mix(8);
    ASSERT_EQ(sink.miBlocks.load(), 8);
    EXPECT_EQ(mEngine.mOutput.miCopies, 8);
    EXPECT_NEAR(mEngine.mpSystem->mMixTime, 8 * 256 / double(K_MIX_RATE), 1e-6);
    // Both channels carry sin(2 pi f n / rate), frame after frame over the block edges; the
    // phase accumulates in float, so the error grows slowly.
    double worst = 0.0;
    for (size_t n = 0; n < 8 * 256; ++n) {
        const double expected = std::sin(2.0 * M_PI * frequency * double(n) / K_MIX_RATE);
        worst = std::max(worst, std::fabs(sink.maChannels[0][n] - expected));
        ASSERT_EQ(sink.maChannels[1][n], sink.maChannels[0][n]);
    }
    EXPECT_LT(worst, 2e-3);
    // The largest step between neighbours stays that of the sine itself: no seam at 256k.
    const double step = 2.0 * M_PI * frequency / K_MIX_RATE;
    // Between neighbouring frames a sine changes by no more than its phase increment, and the
    // extra 1 % allows for rounding. A phase lost at a block edge would show as a larger step.
    for (size_t n = 1; n < 8 * 256; ++n)
        EXPECT_LE(std::fabs(sink.maChannels[0][n] - sink.maChannels[0][n - 1]), step * 1.01) << n;
}

TEST_F(MixerTest, ASineStartingInsideABlockGivesZerosThenAnAdvancedPhase)
{
    ProbeSink sink(2, 1);
    const double start = 10.0 / K_MIX_RATE;
    ASSERT_NE(mEngine.CreateSineVoice(0, &sink, 440.0f, 1, start), nullptr);
    mEngine.Mix();
    const float increment = 6.2831855f / K_MIX_RATE * 440.0f;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sink.maChannels[0][size_t(i)], 0.0f) << i;
    // The phase counts from the start of the block, not from the start of the sound, so frame 10
    // carries sin(10 x increment) and not sin(0).
    EXPECT_NEAR(sink.maChannels[0][10], std::sin(10 * increment), 1e-5);
}

TEST_F(MixerTest, ShortPassesAreGatheredIntoASeamlessBlock)
{
    struct Case {
        int miMaxPerPass;
        std::vector<int> maRequests;
    };
    // A source that gives at most 100 frames is asked for 256, then for the 156 still missing,
    // then for 56, which it gives in full. The empty list marks the case of one frame a pass,
    // which is checked by count.
    for (const Case& c : {Case{100, {256, 156, 56}}, Case{256, {256}}, Case{1, {}}}) {
        SourceScript script;
        script.miMaxPerPass = c.miMaxPerPass;
        script.maRequests.reserve(512);
        ProbeSink sink(4, 1);
        Voice* voice = CreateScriptedVoice(&script, &sink);
        ASSERT_NE(voice, nullptr);
        mEngine.Mix(2);
        ASSERT_EQ(sink.miBlocks.load(), 2);
        if (!c.maRequests.empty())
            EXPECT_EQ(std::vector<int>(script.maRequests.begin(),
                                       script.maRequests.begin() + long(c.maRequests.size())),
                      c.maRequests);
        else
            EXPECT_EQ(script.maRequests.size(), 512u); // one frame a pass: 256 passes a block
        // The source counts upwards from 1, so frame n holds n + 1. A frame lost or repeated where
        // two passes or two blocks meet breaks the count.
        for (size_t n = 0; n < 512; ++n)
            ASSERT_EQ(sink.maChannels[0][n], float(n + 1)) << "pass size " << c.miMaxPerPass;
        // The script and sink are locals of this round, so another Mix has to carry out the
        // release before they go out of scope.
        Release(voice);
        mEngine.Mix();
    }
}

TEST_F(MixerTest, ASourceEndingInsideABlockIsPaddedWithZerosAndThenStops)
{
    SourceScript script;
    script.miTotal = 40;
    ProbeSink sink(4, 1);
    Voice* voice = CreateScriptedVoice(&script, &sink);
    // Three mixes give one block: 40 frames arrive in the first and the other 216 are filled with
    // zeros. After that the source has nothing, and without a tail the probe is not reached again.
    mEngine.Mix(3);
    ASSERT_EQ(sink.miBlocks.load(), 1);
    for (size_t n = 0; n < 256; ++n)
        EXPECT_EQ(sink.maChannels[0][n], n < 40 ? float(n + 1) : 0.0f) << n;
    EXPECT_EQ(voice->mNumReady, 0);
}

TEST_F(MixerTest, AFreshVoiceWhoseSourceHasNothingEndsAtOnce)
{
    SourceScript script;
    script.miTotal = 0;
    ProbeSink sink(4, 1);
    Voice* voice = CreateScriptedVoice(&script, &sink, 1000.0f);
    // The voice has a tail of 1000 frames but has never sounded, so there is nothing to decay. It
    // is marked silent for good and the probe gets no block.
    mEngine.Mix(2);
    EXPECT_EQ(sink.miBlocks.load(), 0);
    EXPECT_EQ(voice->mSilentFrames, Voice::K_SILENT_FOREVER);
}

TEST_F(MixerTest, ADecayTailIsPlayedAsZerosThenTheExpellingVoiceIsExpelled)
{
    SourceScript script;
    // One full block, so the source ends exactly on a block edge and the tail starts with a block
    // of its own.
    script.miTotal = 256;
    ProbeSink sink(16, 1);
    Voice* voice = CreateScriptedVoice(&script, &sink, 1000.0f);
    ASSERT_EQ(voice->mDecayFrames, 1000.0f);
    mEngine.Mix();
    mEngine.mpSystem->Lock();
    // Expelling is requested while the tail is still to come, and has to wait until the tail has
    // been played.
    voice->StartExpelling(); // as a player whose request ended does
    mEngine.mpSystem->Unlock();
    mEngine.Mix(8);
    // One block of sound, then four of zeros (4 x 256 >= 1000), then nothing.
    ASSERT_EQ(sink.miBlocks.load(), 5);
    for (size_t n = 256; n < 5 * 256; ++n)
        ASSERT_EQ(sink.maChannels[0][n], 0.0f);
    EXPECT_TRUE(voice->IsExpelled());
    EXPECT_EQ(voice->mExpelReason, EXPELREASON_FINISHED);
    EXPECT_EQ(mEngine.mpSystem->mNumActiveVoices, 0);
    // An expelled voice leaves the active array but stays on the expelled list, where its owner
    // can still use it, until its release has been carried out.
    EXPECT_EQ(mEngine.mpSystem->mpExpelledVoices, voice);
    Release(voice);
    mEngine.Mix();
    EXPECT_EQ(mEngine.mpSystem->mpExpelledVoices, nullptr);
}

// The expelling check of each command batch: silent frames against the decay length in force,
// which is first raised to the voice's decay length.
TEST_F(MixerTest, TheExpellingCheckComparesSilenceWithTheLargestDecay)
{
    struct Case {
        float mSilent;
        float mMaxDecay;
        float mDecay;
        bool mbExpelled;
    };
    // Silence equal to the limit is enough: 512 of 512 expels and 511 does not. A decay of 700
    // first raises the limit of 512, so 600 silent frames are too few and 700 are enough.
    for (const Case& c : {Case{512, 512, 0, true}, Case{511, 512, 0, false}, Case{600, 512, 700, false},
                          Case{700, 512, 700, true}}) {
        SourceScript script;
        script.miTotal = 0;
        ProbeSink sink(1, 1);
        Voice* voice = CreateScriptedVoice(&script, &sink);
        mEngine.Mix();
        System* system = mEngine.mpSystem;
        system->Lock();
        voice->StartExpelling();
        // The mix above made the voice active. The fields are now set by hand and ExecuteCommands
        // is called by itself, so the check runs without a mix that could change the silent
        // frames.
        voice->mSilentFrames = c.mSilent;
        voice->mMaxDecayFrames = c.mMaxDecay;
        voice->mDecayFrames = c.mDecay;
        system->Unlock();
        system->ExecuteCommands();
        EXPECT_EQ(voice->IsExpelled(), c.mbExpelled) << c.mSilent << " " << c.mMaxDecay << " " << c.mDecay;
        EXPECT_EQ(voice->mMaxDecayFrames, std::max(c.mMaxDecay, c.mDecay));
        Release(voice);
        mEngine.Mix();
    }
}

TEST_F(MixerTest, ASourceThatGivesNoFramesCannotHoldTheMix)
{
    SourceScript script;
    // With miTotal at 0 a source ends; with mbEmpty it gives no frames and does not end. The mixer
    // asks K_MAX_EMPTY_PASSES times, gives the voice up for this block and asks as often again in
    // the next mix.
    script.mbEmpty = true;
    script.maRequests.reserve(1000);
    ProbeSink sink(4, 1);
    SourceScript good;
    ProbeSink goodSink(4, 1);
    Voice* voice = CreateScriptedVoice(&script, &sink);
    CreateScriptedVoice(&good, &goodSink);
    mEngine.Mix(2);
    EXPECT_EQ(sink.miBlocks.load(), 0);
    EXPECT_EQ(script.maRequests.size(), size_t(2 * Mixer::K_MAX_EMPTY_PASSES));
    EXPECT_EQ(goodSink.miBlocks.load(), 2); // the voices after it are mixed as usual
    EXPECT_FALSE(voice->IsExpelled());
}

TEST_F(MixerTest, NewVoicesGoBeforeTheVoicesOfTheirStage)
{
    ProbeSink sink(1);
    Voice* late = mEngine.CreateSineVoice(255, &sink, 100.0f);
    Voice* first = mEngine.CreateSineVoice(0, &sink, 100.0f);
    Voice* second = mEngine.CreateSineVoice(0, &sink, 100.0f);
    Voice* middle = mEngine.CreateSineVoice(7, &sink, 100.0f);
    mEngine.Mix();
    System* system = mEngine.mpSystem;
    ASSERT_EQ(system->mNumActiveVoices, 4);
    // The array is sorted by stage, and within a stage the newest voice comes first. Created with
    // stages 255, 0, 0 and 7, the voices end up as second, first, middle, late.
    const Voice* expected[] = {second, first, middle, late};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(system->mpVoiceListNodes[i].mpVoice, expected[i]) << i;
    // The list node keeps its own copy of the voice's size, which must agree with the voice.
    EXPECT_EQ(system->mpVoiceListNodes[0].mSize, second->mSize);
    EXPECT_EQ(system->mPeakActiveVoices, 4u);
    EXPECT_EQ(first->mLastInputPlugIn, 0);
}

TEST_F(MixerTest, AMutedVoiceIsProcessedAndMarkedSilenced)
{
    ProbeSink sink(2);
    Voice* voice = mEngine.CreateSineVoice(0, &sink, 100.0f);
    mEngine.mpSystem->Lock();
    // Muting does not take the voice out of the mix: the probe still receives its block, and the
    // block carries the silenced mark.
    voice->Mute();
    mEngine.mpSystem->Unlock();
    mEngine.Mix();
    EXPECT_EQ(sink.miBlocks.load(), 1);
    EXPECT_EQ(sink.miSilencedBlocks.load(), 1);
}

// Voices with no input section run the single pass; a plug-in that fails to create gives no
// voice and leaks nothing.
TEST_F(MixerTest, VoiceCreationFailuresGiveNullAndLeakNothing)
{
    ProbeSink sink(1);
    Param probe = Param::Pointer(&sink);
    // Neither plug-in is a source, so the voice has no input section and mLastInputPlugIn is 255.
    // A voice that begins with a sine player has 0 there.
    Voice* standard =
        mEngine.CreateVoice(0, {{&probe, mEngine.Type("TPr0"), 2}, {nullptr, mEngine.Type("Uma0"), 2}});
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->mLastInputPlugIn, 255);
    mEngine.Mix();
    EXPECT_EQ(sink.miBlocks.load(), 1);

    System* system = mEngine.mpSystem;
    // The baselines are taken after the mix has run the queued commands. Both failed creations
    // must return to them in live blocks and in command bytes, since a command left in the buffer
    // would run for a voice that no longer exists.
    const int live = mEngine.mMemory.miLive.load();
    const int32_t used = system->mCommandBufferUsed;
    // No memory for the voice's block.
    mEngine.mMemory.Arm(1);
    EXPECT_EQ(mEngine.CreateVoice(0, {{nullptr, mEngine.Type("Sin0"), 2}}), nullptr);
    // The block, but no timer node for the Pause plug-in (the first timer of its stage): the
    // sine player built before it is released with the partial voice.
    mEngine.mMemory.Arm(2);
    EXPECT_EQ(
        mEngine.CreateVoice(0, {{nullptr, mEngine.Type("Sin0"), 2}, {nullptr, mEngine.Type("Pau0"), 2}}),
        nullptr);
    // Arm(n) makes the n-th allocation from then on fail, and 0 switches this off again.
    mEngine.mMemory.Arm(0);
    EXPECT_EQ(system->mCommandBufferUsed, used);
    EXPECT_EQ(mEngine.mMemory.miLive.load(), live);
}

TEST_F(MixerTest, AVoiceTheCommandBufferRefusesIsNotCreated)
{
    mEngine.Stop();
    Engine::Options options;
    options.miCommandBufferSize = 64;
    ASSERT_TRUE(mEngine.Start(options));
    System* system = mEngine.mpSystem;
    const int live = mEngine.mMemory.miLive.load();
    ProbeSink sink(1);
    system->Lock();
    for (int i = 0; i < 4; ++i) {
        // A filler does nothing when it runs except report its own size. With four of them queued,
        // the 64-byte buffer has no room for the commands of a new voice.
        ObjectCommand* filler = system->QueueCommand<ObjectCommand>();
        ASSERT_NE(filler, nullptr);
        filler->mpHandler = [](const Command*) -> uint32_t { return sizeof(ObjectCommand); };
    }
    system->Unlock();
    EXPECT_EQ(mEngine.CreateSineVoice(0, &sink, 100.0f), nullptr);
    EXPECT_EQ(mEngine.mMemory.miLive.load(), live);
    // The mix runs the fillers and empties the buffer, so the same creation now succeeds.
    mEngine.Mix();
    Voice* voice = mEngine.CreateSineVoice(0, &sink, 100.0f);
    ASSERT_NE(voice, nullptr);
    mEngine.Mix();
    system->Lock();
    for (int i = 0; i < 4; ++i) {
        ObjectCommand* filler = system->QueueCommand<ObjectCommand>();
        if (filler)
            filler->mpHandler = [](const Command*) -> uint32_t { return sizeof(ObjectCommand); };
    }
    EXPECT_FALSE(voice->Release()); // refused: the voice stays and the caller tries again
    system->Unlock();
    mEngine.Mix();
    system->Lock();
    EXPECT_TRUE(voice->Release());
    system->Unlock();
    mEngine.Mix();
    EXPECT_EQ(system->mNumActiveVoices, 0);
}

TEST_F(MixerTest, NoAllocationInSteadyMixing)
{
    std::vector<ProbeSink> sinks(16);
    std::vector<Voice*> voices;
    for (ProbeSink& sink : sinks)
        voices.push_back(mEngine.CreateSineVoice(0, &sink, 300.0f));
    mEngine.Mix(4); // warm-up: the job pools grow to their working size
    // The engine and the scheduler have separate memories. Both totals are counted, so a job queue
    // that grows fails the test as well.
    const int allocations =
        mEngine.mMemory.miAllocations.load() + mEngine.mSchedulerMemory.miAllocations.load();
    // Sixty mixes, with 16 frequency changes queued before every second one, must get by with the
    // memory the warm-up left.
    for (int frame = 0; frame < 30; ++frame) {
        mEngine.mpSystem->Lock();
        for (Voice* voice : voices)
            voice->GetPlugIn(0)->SetAttributeFloat(SinePlayer::ATTRIBUTE_SETFREQUENCY, 300.0f + float(frame));
        mEngine.mpSystem->Unlock();
        mEngine.Mix(2);
    }
    EXPECT_EQ(mEngine.mMemory.miAllocations.load() + mEngine.mSchedulerMemory.miAllocations.load(),
              allocations);
}

TEST_F(MixerTest, TheActiveArrayGrowsBy32AndAFailedGrowthExpelsTheVoice)
{
    System* system = mEngine.mpSystem;
    std::vector<ProbeSink> sinks(33);
    std::vector<Voice*> voices;
    for (int i = 0; i < 32; ++i)
        voices.push_back(mEngine.CreateSineVoice(0, &sinks[size_t(i)], 100.0f));
    // These voices fill the first 32 places exactly, so one more forces the array to grow.
    mEngine.Mix();
    EXPECT_EQ(system->mActiveVoiceCapacity, 32);
    Voice* extra = mEngine.CreateSineVoice(0, &sinks[32], 100.0f);
    // The voice is created while memory is there; the failure comes when its queued command needs
    // a larger array. The caller already holds the pointer by then, so the voice is expelled with
    // a reason and stays valid until it is released.
    mEngine.mMemory.mbFail = true;
    mEngine.Mix();
    mEngine.mMemory.mbFail = false;
    EXPECT_TRUE(extra->IsExpelled());
    EXPECT_EQ(extra->mExpelReason, EXPELREASON_NO_MEMORY);
    EXPECT_EQ(system->mNumActiveVoices, 32);
    // The release is queued before the new voice. The next Mix runs both in that order and tries
    // the growth again, now from 32 to 64.
    Release(extra);
    extra = mEngine.CreateSineVoice(0, &sinks[32], 100.0f);
    mEngine.Mix();
    EXPECT_EQ(system->mActiveVoiceCapacity, 64);
    EXPECT_EQ(system->mNumActiveVoices, 33);
}

} // namespace
