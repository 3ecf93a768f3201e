// The sample player: XAS chunks from readers played back to back, start times and delays, failed
// requests, the queue and its handles, the idle attributes, the stop fade and expulsion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "players/RequestHandles.h"
#include "players/SamplePlayerBlock.h"
#include "ProbeFrames.h"
#include "SamplePlayerFixture.h"

using namespace AudioTest;

namespace {

using SamplePlayerTest = SamplePlayerFixture;

// The chunks hold 1000, 1000, 500 and then 640, 640, 20 frames. The seam at frame 2500 lies inside
// the tenth block (frames 2304 to 2559), so the player has to end one request and begin the next
// within a single mix.
TEST_F(SamplePlayerTest, XasChunksOfTwoRequestsPlayBackToBackWithoutAGap)
{
    ReaderScript* first = NewScript();
    EncodedSegmentInfo start;
    start.mbContinues = 0;
    first->AddSegment(start); // the first chunk resets the decoder
    const Planar a = XasChunks(first, Tones(2, 2500), 1000);
    ReaderScript* second = NewScript();
    const Planar b = XasChunks(second, Tones(2, 1300, 0.3f), 640);

    // Both requests are queued before the first mix, so the queue needs two slots; with one, the
    // second Play would fail.
    Voice* voice = PlayerVoice(2, 2);
    ASSERT_NE(voice, nullptr);
    const float handleA = Play(voice, first);
    const float handleB = Play(voice, second);
    EXPECT_EQ(handleA, 1.0f);
    EXPECT_EQ(handleB, 2.0f);
    mEngine.Mix(20);

    // 3800 frames, then the rest of the fifteenth block padded with zeros, then nothing.
    ASSERT_EQ(Sink().miBlocks.load(), 15);
    ExpectReceived(Sink(), 0, a, 0, 2500, "the first request");
    ExpectReceived(Sink(), 2500, b, 0, 1300, "the second request, right after");
    ExpectSilent(Sink(), 2, 3800, 15 * K_MIX_FRAMES - 3800, "after the end");

    EXPECT_TRUE(IsDone(voice, handleA));
    EXPECT_TRUE(IsDone(voice, handleB));
    // Each chunk was handed back once the player was done with it, in order, and each request
    // learnt once whether a sound followed it.
    EXPECT_EQ(first->maReleasedTokens, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(second->maReleasedTokens, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(first->miFollowOns, 1);
    EXPECT_EQ(second->miFollowOns, 0);
    EXPECT_EQ(first->miReleases, 1);
    EXPECT_EQ(second->miReleases, 1);
    EXPECT_FALSE(Player(voice)->IsOnServiceList());
}

TEST_F(SamplePlayerTest, ASampleThatEndsWithABlockIsReportedDone)
{
    // Its last frame ends a block: it is retired only in the next mix, after that mix's service,
    // and must still be freed.
    ReaderScript* script = NewScript();
    // Two chunks of one block each: the sound is over after two mixes, and the other two of the
    // four leave time to retire and free the request.
    XasChunks(script, Tones(2, 2 * K_MIX_FRAMES), K_MIX_FRAMES);
    Voice* voice = PlayerVoice();
    const float handle = Play(voice, script);
    mEngine.Mix(4);
    EXPECT_TRUE(IsDone(voice, handle));
    EXPECT_EQ(script->miReleases, 1);
    EXPECT_FALSE(Player(voice)->IsOnServiceList());
}

TEST_F(SamplePlayerTest, PlayingAllocatesNothingOnceItStarted)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 20000), 1024);
    Voice* voice = PlayerVoice(2, 1, 40);
    Play(voice, script);
    // The two mixes before the count is taken cover what starting a request allocates. The 30
    // after it cross several chunk boundaries of 1024 frames, so taking and returning chunks is
    // held to no allocation as well.
    mEngine.Mix(2);
    const long before = mEngine.mMemory.miAllocations.load();
    mEngine.Mix(30);
    EXPECT_EQ(mEngine.mMemory.miAllocations.load(), before);
    ExpectReceived(Sink(), 0, decoded, 0, 32 * K_MIX_FRAMES, "steady");
}

TEST_F(SamplePlayerTest, ARequestStartsOnTheFrameOfItsStartTime)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 1000), 1000);
    Voice* voice = PlayerVoice();
    // 100 frames and a quarter into the first pass: 100 silent frames, and the next pass starts
    // the sample exactly there.
    Play(voice, script, 100.25f / K_MIX_RATE);
    mEngine.Mix(6);
    // 100 silent frames and 1000 of the sample make 1100, which needs five blocks of 256.
    ASSERT_GE(Sink().miBlocks.load(), 5);
    ExpectSilent(Sink(), 2, 0, 100, "before the start");
    ExpectReceived(Sink(), 100, decoded, 0, 1000, "from the start time on");
}

TEST_F(SamplePlayerTest, AStartTimeAFewBlocksAheadSoundsOnlyOnceItIsNear)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 600), 600);
    Voice* voice = PlayerVoice();
    // 600.5 frames ahead: two mixes with nothing, then 88 silent frames and the sample.
    Play(voice, script, 600.5f / K_MIX_RATE);
    mEngine.Mix(2);
    // While the start is a block or more away the probe receives no block at all, not a silent
    // one. After two mixes 600.5 - 512 = 88.5 frames remain, so the third mix is the first to
    // deliver.
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    mEngine.Mix(4);
    ExpectSilent(Sink(), 2, 0, 88, "the rest of the wait");
    ExpectReceived(Sink(), 88, decoded, 0, 600, "on time");
}

// The delay counts in its own rate: 0.5 * 48000 = 24000 frames, or 93.75 blocks. The sample
// therefore starts 192 frames into the 94th block and ends at frame 24500, well within the 100
// mixes. Its frames arrive one for one although its rate is not the mix rate, as nothing in this
// chain resamples.
TEST_F(SamplePlayerTest, ADelayOfHalfASecondIs24000SilentSamplesAt48000Hz)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(1, 500), 500, 48000.0f);
    // The delay takes a queue slot just as a sample does, hence a queue of two.
    Voice* voice = PlayerVoice(1, 2, 110);
    const float delay = Delay(voice, 0.5f);
    Play(voice, script);
    mEngine.Mix(1);
    // A delay is a nameless silent request at 48000 Hz.
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETCURRENTREQUEST), delay);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_SAMPLERATE), 48000.0f);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETLENGTH), 0.5f);
    EXPECT_STREQ(Player(voice)->mAttributes[SamplePlayer::ATTRIBUTE_ASSETNAME].mpString, "");
    const std::vector<Param> level = Event(voice, SamplePlayer::EVENT_GETBUFFERLEVEL, [&](Param* p) {
        p[SamplePlayer::GETBUFFERLEVELPARAM_REQUESTHANDLE].mFloat = delay;
    });
    // The largest 32-bit int stands for a delay's buffered bytes: it has nothing to load, so it
    // can never run short.
    EXPECT_EQ(level[SamplePlayer::GETBUFFERLEVELPARAM_BYTESBUFFERED].mInt, 2147483647);
    EXPECT_EQ(level[SamplePlayer::GETBUFFERLEVELPARAM_ISFULLYBUFFERED].mBool, 1);
    for (int i = 0; i < 99; ++i)
        mEngine.Mix(1);
    ExpectSilent(Sink(), 1, 0, 24000, "the delay");
    ExpectReceived(Sink(), 24000, decoded, 0, 500, "the sample after it");
}

TEST_F(SamplePlayerTest, AStartTimeOfNeverWaitsUntilItIsModified)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 700), 700);
    Voice* voice = PlayerVoice();
    const float handle = Play(voice, script, float(SamplePlayer::REQUESTSTARTTIME_NEVER));
    mEngine.Mix(5);
    // Queued and fed, but silent.
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    // The script's only chunk has been taken already, so the wait holds back the sound and not the
    // loading.
    EXPECT_EQ(script->miNextStep, 1u);
    EXPECT_FALSE(IsDone(voice, handle));
    ModifyStartTime(voice, handle, 0.0f);
    // 700 frames end in the third block; the fourth mix lets the request be freed, which IsDone
    // below needs.
    mEngine.Mix(4);
    ExpectReceived(Sink(), 0, decoded, 0, 700, "once its start time is now");
    EXPECT_TRUE(IsDone(voice, handle));
}

TEST_F(SamplePlayerTest, ModifyingAStartTimeThatHasPassedChangesNothing)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 1500), 500);
    Voice* voice = PlayerVoice();
    const float handle = Play(voice, script);
    mEngine.Mix(2);
    // Two blocks have sounded by now. If the new time were applied, a second of silence (22050
    // frames) would open at frame 512, and the comparison over all 1500 frames would fail.
    ModifyStartTime(voice, handle, 1.0f);
    mEngine.Mix(6);
    ExpectReceived(Sink(), 0, decoded, 0, 1500, "without a pause");
}

TEST_F(SamplePlayerTest, ModifyingADelaysStartTimeChangesNothing)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(1, 300), 300, 48000.0f);
    Voice* voice = PlayerVoice(1, 2);
    const float delay = Delay(voice, 0.015625f); // 750 samples
    // Were it applied, five seconds would hold the delay back far beyond the five mixes below. 750
    // frames of delay and 300 of sample fit in their 1280.
    ModifyStartTime(voice, delay, 5.0f);
    Play(voice, script);
    mEngine.Mix(5);
    ExpectSilent(Sink(), 1, 0, 750, "the delay");
    ExpectReceived(Sink(), 750, decoded, 0, 300, "then the sample");
}

// Each case starts from a script that would play and spoils one property of it. Such a request has
// a reader and a slot, so it is freed like one that has sounded and moves the last completed
// handle on; a request that never got a reader does not.
TEST_F(SamplePlayerTest, UnplayableSamplesAreFreedWithoutSoundAndBecomeTheLastCompleted)
{
    struct Case {
        const char* name;
        int32_t channels;
        float rate;
        uint32_t decoder;
    };
    const Case cases[] = {
        {"65 channels", 65, 22050.0f, FourCC("Xas1")},
        {"more channels than the voice", 3, 22050.0f, FourCC("Xas1")},
        {"3999 Hz", 2, 3999.0f, FourCC("Xas1")},
        {"200001 Hz", 2, 200001.0f, FourCC("Xas1")},
        {"an unknown decoder", 2, 22050.0f, FourCC("Zzz0")},
        {"no channels", 0, 22050.0f, FourCC("Xas1")},
        {"no samples", 2, 22050.0f, FourCC("Xas1")},
    };
    for (const Case& c : cases) {
        ReaderScript* script = NewScript();
        XasChunks(script, Tones(2, 800), 400);
        script->mInfo.mChannels = c.channels;
        script->mInfo.mSampleRate = c.rate;
        script->mInfo.mDecoderId = c.decoder;
        // The sample count isn't a column of the table, so this case is picked out by its name.
        if (std::string(c.name) == "no samples")
            script->mInfo.mTotalSamples = 0;
        // The voices of earlier cases stay alive in the same engine, so each case has to look at
        // its own sink.
        const size_t sinkIndex = mSinks.size();
        Voice* voice = PlayerVoice();
        const float handle = Play(voice, script);
        mEngine.Mix(4);
        EXPECT_EQ(Sink(sinkIndex).miBlocks.load(), 0) << c.name;
        // The player turns the sample down on its info alone, before it takes a step of the
        // script.
        EXPECT_EQ(script->miNextStep, 0u) << c.name << ": no chunk was asked for";
        EXPECT_EQ(script->miReleases, 1) << c.name;
        EXPECT_TRUE(IsDone(voice, handle)) << c.name;
        EXPECT_EQ(Player(voice)->LastCompletedHandle(), handle) << c.name;
        EXPECT_FALSE(Player(voice)->IsOnServiceList()) << c.name;
    }
}

// Both limits are inclusive: 4000 and 200000 Hz play, while the test above has 3999 and 200001 Hz
// refused.
TEST_F(SamplePlayerTest, TheEdgesOfThePlayableRangePlay)
{
    for (const float rate : {4000.0f, 200000.0f}) {
        ReaderScript* script = NewScript();
        const Planar decoded = XasChunks(script, Tones(2, 300), 300, rate);
        const size_t sinkIndex = mSinks.size();
        Voice* voice = PlayerVoice();
        Play(voice, script);
        mEngine.Mix(3);
        ExpectReceived(Sink(sinkIndex), 0, decoded, 0, 300, rate == 4000.0f ? "4000 Hz" : "200000 Hz");
    }
}

TEST_F(SamplePlayerTest, ARequestWithoutAReaderGetsAHandleAndFails)
{
    Voice* voice = PlayerVoice(2, 2);
    ReaderScript* refused = NewScript();
    // Replaces the factory at the index of `refused`, so FactoryOf still finds it by that script.
    // No reader is ever created, and TearDown's comparison of releases with creations holds at
    // zero.
    mFactories.back() = std::make_unique<ScriptedReaderFactory>(nullptr); // creates no reader
    const float noFactory = Play(voice, nullptr);
    const float noReader = Play(voice, refused);
    EXPECT_EQ(noFactory, 1.0f);
    EXPECT_EQ(noReader, 2.0f);
    mEngine.Mix(2);
    // Failed without a slot: never the last completed, but the player passes them when idle.
    EXPECT_FALSE(IsDone(voice, noFactory));
    EXPECT_FALSE(IsDone(voice, noReader));
    // An idle player reads as the last issued handle plus a half. Both failed requests used up a
    // handle, so that is 2 + 0.5.
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETCURRENTREQUEST), 2.5f);
    EXPECT_EQ(Sink().miBlocks.load(), 0);
}

TEST_F(SamplePlayerTest, AQueueOfOneGivesASecondPlayAHandleAndAFailedRequest)
{
    ReaderScript* first = NewScript();
    const Planar decoded = XasChunks(first, Tones(2, 600), 600);
    ReaderScript* second = NewScript();
    XasChunks(second, Tones(2, 600), 600);
    Voice* voice = PlayerVoice(2, 1);
    const float one = Play(voice, first);
    const float two = Play(voice, second);
    EXPECT_EQ(two, 2.0f);
    EXPECT_EQ(second->miCreated, 0); // no slot, so no reader
    const std::vector<Param> details = Event(voice, SamplePlayer::EVENT_GETREQUESTQUEUEDETAILS);
    // The highest handle counts issued handles, including that of the failed play. The high-water
    // mark below counts occupied slots, so it stays at 1.
    EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_MAXREQUESTHANDLE].mFloat, 2.0f);
    EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_NUMSLOTS].mFloat, 1.0f);
    EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_NUMSLOTSFREE].mFloat, 0.0f);
    EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_HIGHWATER].mFloat, 1.0f);
    mEngine.Mix(6);
    ExpectReceived(Sink(), 0, decoded, 0, 600, "the first request alone");
    EXPECT_TRUE(IsDone(voice, one));
    EXPECT_FALSE(IsDone(voice, two)); // never the last completed ...
    ReaderScript* third = NewScript();
    XasChunks(third, Tones(2, 300), 300);
    const float three = Play(voice, third);
    mEngine.Mix(4);
    EXPECT_TRUE(IsDone(voice, three));
    // IsDone asks whether a handle was issued no later than the last completed one. Handle 2 never
    // completes itself, but once 3 has been freed it lies before the last completed.
    EXPECT_TRUE(IsDone(voice, two)); // ... until a later request is freed
}

// A size outside the range is clamped and does not make the voice fail: 300 becomes 255, and 0
// becomes 1.
TEST_F(SamplePlayerTest, TheQueueSizeIsAtMost255)
{
    for (const int asked : {300, 255, 0}) {
        Voice* voice = PlayerVoice(2, asked);
        ASSERT_NE(voice, nullptr);
        const std::vector<Param> details = Event(voice, SamplePlayer::EVENT_GETREQUESTQUEUEDETAILS);
        EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_NUMSLOTS].mFloat,
                  asked == 0 ? 1.0f : 255.0f)
            << asked;
        EXPECT_EQ(details[SamplePlayer::GETREQUESTQUEUEDETAILSPARAM_NUMSLOTSFREE].mFloat,
                  asked == 0 ? 1.0f : 255.0f);
    }
}

TEST_F(SamplePlayerTest, AReaderThatIsNeverReadyStarvesTheVoiceWithoutHoldingTheMix)
{
    ReaderScript* waiting = NewScript();
    const Planar decoded = XasChunks(waiting, Tones(2, 500), 500);
    // Far more refusals than the test has mixes, so the info stays unavailable until the count is
    // set back to zero below.
    waiting->miInfoNotYet = 1000000;
    Voice* voice = PlayerVoice();
    const float handle = Play(voice, waiting);
    mEngine.Mix(10);
    EXPECT_EQ(Sink().miBlocks.load(), 0);
    EXPECT_EQ(waiting->miInfoCalls, 10); // asked once per service
    EXPECT_FALSE(IsDone(voice, handle));
    waiting->miInfoNotYet = 0;
    mEngine.Mix(3);
    ExpectReceived(Sink(), 0, decoded, 0, 500, "once it is ready");

    // A chunk that is not there yet starves the sound in the middle; it goes on when it comes.
    ReaderScript* late = NewScript();
    const Planar halves = XasChunks(late, Tones(2, 1024), 512);
    ReaderStep wait;
    wait.mAnswer = ISampleReader::RESULT_NOT_YET;
    // The wait goes between the two chunks, so 512 frames can play and then nothing more is there.
    late->maSteps.insert(late->maSteps.begin() + 1, wait);
    const size_t sinkIndex = mSinks.size();
    Voice* second = PlayerVoice();
    Play(second, late);
    mEngine.Mix(5);
    // Five mixes but only two blocks: a starved voice sends nothing, not silence. That is why the
    // second chunk continues at frame 512 of the sink and not after a gap.
    EXPECT_EQ(Sink(sinkIndex).miBlocks.load(), 2);
    ExpectReceived(Sink(sinkIndex), 0, halves, 0, 512, "the first chunk");
    // The player is still held at this step, because a step that answers "not yet" isn't passed.
    // Once it is erased, the same index gives the second chunk.
    late->maSteps.erase(late->maSteps.begin() + 1);
    mEngine.Mix(3);
    ExpectReceived(Sink(sinkIndex), 512, halves, 512, 512, "the second chunk, when it came");
}

TEST_F(SamplePlayerTest, SegmentsSkipStartAndPlaceThePosition)
{
    ReaderScript* script = NewScript();
    EncodedSegmentInfo segment;
    segment.mPositionBase = 44100;
    segment.mSkip = 100;
    segment.mStartOffset = 28;
    // Added ahead of the chunks, so that it applies from the first of them on.
    script->AddSegment(segment);
    const Planar decoded = XasChunks(script, Tones(2, 1024), 512);
    script->mInfo.mTotalSamples = 88200;
    Voice* voice = PlayerVoice();
    Play(voice, script);
    mEngine.Mix(1);
    // The decoder skips 28 samples, the player drops the next 100; the position counts from the
    // segment's base, both included.
    ExpectReceived(Sink(), 0, decoded, 128, 256, "after the skips");
    // After one mix the position is 44100 + 28 + 100 + 256 = 44484 samples, about 2.02 s of the
    // 88200 / 22050 = 4 s. The 128 skipped samples move the position but use up no output, so the
    // first block is full.
    const float position = Attribute(voice, SamplePlayer::ATTRIBUTE_GETPOSITION);
    EXPECT_FLOAT_EQ(position, float(44100 + 28 + 100 + 256) / 22050.0f);
    EXPECT_FLOAT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETLENGTH), 4.0f);
    EXPECT_FLOAT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETTIMEREMAINING), 4.0f - position);
    EXPECT_FLOAT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETPROGRESS), position / 4.0f);
    EXPECT_EQ(Player(voice)->mAttributes[SamplePlayer::ATTRIBUTE_DECODERID].mUnsigned, FourCC("Xas1"));
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_CHANNELS), 2.0f);
    EXPECT_STREQ(Player(voice)->mAttributes[SamplePlayer::ATTRIBUTE_ASSETNAME].mpString, "(unknown)");
}

// The estimate scales the samples seen by the whole size over the bytes seen. One chunk is 512
// samples in a sixteenth of the bytes, which gives 8192, and taking more of the equal chunks gives
// the same result.
TEST_F(SamplePlayerTest, AnUnknownLengthIsEstimatedFromTheBytesSoFar)
{
    ReaderScript* script = NewScript();
    XasChunks(script, Tones(2, 2048), 512);
    // -1 means the length is unknown and the sample still plays, whereas a total of 0 makes it
    // unplayable.
    script->mInfo.mTotalSamples = -1;
    // Multiplies the size XasChunks has put there, so it must come after that call.
    script->mInfo.mAssetSize *= 4; // four times the bytes of these chunks
    script->mInfo.mpName = "SAMPLE";
    Voice* voice = PlayerVoice();
    Play(voice, script);
    mEngine.Mix(1);
    EXPECT_FLOAT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETLENGTH), 4.0f * 2048.0f / 22050.0f);
    EXPECT_STREQ(Player(voice)->mAttributes[SamplePlayer::ATTRIBUTE_ASSETNAME].mpString, "SAMPLE");
}

TEST_F(SamplePlayerTest, HandlesWrapAndIsRequestDoneFollowsTheOrderTheyWereIssued)
{
    Voice* voice = PlayerVoice(2, 4);
    // Start the player's count 4 handles before the top.
    RequestHandleCounter handles;
    for (int i = 0; i < 4194300; ++i)
        handles.Issue();
    // Replaced before the first Play, so that no queued request holds a handle from the old count.
    // The next four handles are 4194301 to 4194304.
    Player(voice)->mpBlock->mHandles = handles;

    std::vector<float> issued;
    for (int i = 0; i < 4; ++i) {
        ReaderScript* script = NewScript();
        XasChunks(script, Tones(2, 300), 300);
        issued.push_back(Play(voice, script));
    }
    EXPECT_EQ(issued.back(), 4194304.0f);
    mEngine.Mix(8);
    EXPECT_TRUE(IsDone(voice, 4194304.0f));

    ReaderScript* after = NewScript();
    XasChunks(after, Tones(2, 300), 300);
    after->miInfoNotYet = 1000000; // stays queued
    EXPECT_EQ(Play(voice, after), 1.0f);
    mEngine.Mix(2);
    // Made after the wrap: not done, though 1.0 is below the last completed 4194304.0.
    EXPECT_FALSE(IsDone(voice, 1.0f));
    // By issue order, handle 4194301 is number 4194301 and the new 1.0 is number 4194305. The last
    // completed is number 4194304, so the first counts as done and the second does not.
    EXPECT_TRUE(IsDone(voice, 4194301.0f));
    EXPECT_TRUE(IsDone(voice, 2.0f)); // its latest issue is long done
    // Handle 0 comes before every issued one, so order alone would call it done; it has to be
    // ruled out as no request at all.
    EXPECT_FALSE(IsDone(voice, 0.0f));
    EXPECT_FALSE(IsDone(voice, 3.5f));
    after->miInfoNotYet = 0;
    mEngine.Mix(4);
    EXPECT_TRUE(IsDone(voice, 1.0f));
}

// Sequence turns a handle into the number of its latest issue, which goes on rising when handles
// wrap. The top is 2^22, where a float still tells halves apart, so even 4194304 + 0.5, the idle
// reading after the last handle, is exact.
TEST(RequestHandleCounterTest, HandlesCountToTheTopThenStartAgainAtOne)
{
    RequestHandleCounter counter;
    EXPECT_EQ(counter.Sequence(1.0f), -1); // nothing issued
    EXPECT_EQ(counter.Sequence(0.0f), 0);
    EXPECT_EQ(counter.Issue(), 1.0f);
    // One issue came before the loop and 4194302 happen in it, so the next call is number 4194304.
    for (int i = 2; i < 4194304; ++i)
        counter.Issue();
    EXPECT_EQ(counter.Issue(), 4194304.0f); // the 4194304th
    EXPECT_EQ(counter.Issue(), 1.0f); // and the next
    EXPECT_EQ(counter.Issue(), 2.0f);
    // Handle 2 was issued again after the wrap, so its latest number is 4194304 + 2.
    EXPECT_EQ(counter.Sequence(2.0f), 4194306);
    EXPECT_EQ(counter.Sequence(4194304.0f), 4194304);
    EXPECT_EQ(counter.Sequence(3.0f), 3); // its latest issue came before the wrap
    // Values that can't be handles (above the top, fractional, negative or NaN) give -1, the same
    // answer as a handle not issued yet.
    EXPECT_EQ(counter.Sequence(4194305.0f), -1);
    EXPECT_EQ(counter.Sequence(2.5f), -1);
    EXPECT_EQ(counter.Sequence(-1.0f), -1);
    EXPECT_EQ(counter.Sequence(std::nanf("")), -1);
}

TEST_F(SamplePlayerTest, IdleAfterTwoRequestsTheCurrentRequestReadsTwoAndAHalf)
{
    Voice* voice = PlayerVoice(2, 2);
    // Nothing has been issued, so the idle reading is 0 + 0.5.
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETCURRENTREQUEST), 0.5f);
    for (int i = 0; i < 2; ++i) {
        ReaderScript* script = NewScript();
        XasChunks(script, Tones(2, 400), 400);
        Play(voice, script);
    }
    mEngine.Mix(1);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETCURRENTREQUEST), 1.0f);
    EXPECT_FALSE(IsDone(voice, 1.0f));
    mEngine.Mix(6);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETCURRENTREQUEST), 2.5f);
    // With no current request the length is 0, so progress is given as a plain 1 and not as
    // position over length.
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETPROGRESS), 1.0f);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETPOSITION), 0.0f);
    EXPECT_EQ(Attribute(voice, SamplePlayer::ATTRIBUTE_GETLENGTH), 0.0f);
    EXPECT_STREQ(Player(voice)->mAttributes[SamplePlayer::ATTRIBUTE_ASSETNAME].mpString, "");
    const std::vector<Param> idle = Event(voice, SamplePlayer::EVENT_GETIDLEDETAILS);
    EXPECT_EQ(idle[SamplePlayer::GETIDLEDETAILSPARAM_ISIDLE].mBool, 1);
    // The two sounds end in the fourth block and seven mixes have run, so some idle time must have
    // built up.
    EXPECT_GT(idle[SamplePlayer::GETIDLEDETAILSPARAM_IDLETIME].mFloat, 0.0f);
    // The buffer level of a finished request: fully buffered.
    const std::vector<Param> level = Event(voice, SamplePlayer::EVENT_GETBUFFERLEVEL, [](Param* p) {
        p[SamplePlayer::GETBUFFERLEVELPARAM_REQUESTHANDLE].mFloat = 1.0f;
    });
    EXPECT_EQ(level[SamplePlayer::GETBUFFERLEVELPARAM_ISFULLYBUFFERED].mBool, 1);
}

// The fade a stop starts: from `value`, 16 steps of value / count with the count going down.
std::vector<float> FadeFrom(float value, int frames = SamplePlayer::K_DECLICK_FRAMES)
{
    std::vector<float> fade;
    // The step always comes from the full fade length, so a smaller `frames` gives the beginning
    // of the same fade and not a steeper one.
    const float step = value / float(SamplePlayer::K_DECLICK_FRAMES);
    for (int i = 0; i < frames; ++i) {
        // Subtracts before storing, so the first value is already one step down: from 0.8 the step
        // is 0.05, and the fade runs 0.75, 0.70 and so on to about 0. Repeated subtraction also
        // matters for rounding, as the tests compare these values for exact equality.
        value -= step;
        fade.push_back(value);
    }
    return fade;
}

TEST_F(SamplePlayerTest, AStopFadesTheLastValueOutOver16Samples)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 5000), 1000);
    Voice* voice = PlayerVoice();
    const float handle = Play(voice, script);
    mEngine.Mix(3);
    Event(voice, SamplePlayer::EVENT_STOP);
    mEngine.Mix(3);
    // The block after the stop: the fade, then zeros (the voice's decay) to the block's end.
    ASSERT_EQ(Sink().miBlocks.load(), 4);
    for (unsigned c = 0; c < 2; ++c) {
        const std::vector<float> got = ReceivedFrames(Sink(), c);
        // The fade starts from the last frame that sounded, frame 767 of the sample, which also
        // ended the third block.
        const std::vector<float> fade = FadeFrom(decoded[c][3 * K_MIX_FRAMES - 1]);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(got[3 * K_MIX_FRAMES + size_t(i)], fade[size_t(i)]) << c << " " << i;
        // Sixteen rounded subtractions need not reach exactly zero, hence the tolerance.
        EXPECT_NEAR(got[3 * K_MIX_FRAMES + 15], 0.0f, 1e-6f);
    }
    ExpectSilent(Sink(), 2, 3 * K_MIX_FRAMES + 16, K_MIX_FRAMES - 16, "after the fade");
    EXPECT_TRUE(IsDone(voice, handle));
    EXPECT_EQ(script->miReleases, 1);
}

TEST_F(SamplePlayerTest, AFadeIsMixedIntoTheFirstSamplesOfTheNextRequest)
{
    ReaderScript* first = NewScript();
    const Planar a = XasChunks(first, Tones(2, 5000), 1000);
    ReaderScript* second = NewScript();
    const Planar b = XasChunks(second, Tones(2, 600, 0.2f), 600);
    Voice* voice = PlayerVoice(2, 2);
    Play(voice, first);
    mEngine.Mix(2);
    Event(voice, SamplePlayer::EVENT_STOP);
    // Played before another mix runs, so the fade and the new sound fall into the same block.
    Play(voice, second);
    mEngine.Mix(4);
    for (unsigned c = 0; c < 2; ++c) {
        const std::vector<float> got = ReceivedFrames(Sink(), c);
        const std::vector<float> fade = FadeFrom(a[c][2 * K_MIX_FRAMES - 1]);
        // The new request starts at the first frame of the block, with the fade added on top; it
        // is not put off by the 16 frames.
        for (size_t i = 0; i < 16; ++i)
            EXPECT_EQ(got[2 * K_MIX_FRAMES + i], b[c][i] + fade[i]) << c << " " << i;
    }
    ExpectReceived(Sink(), 2 * K_MIX_FRAMES + 16, b, 16, 600 - 16, "the rest of the new request");
}

// The fade has two channels and the new sound has one, so they can't be added together before the
// rechannel. The mono request starts 16 frames later, at frame 528 of the sink.
TEST_F(SamplePlayerTest, ANewRequestOfOtherChannelsWaitsForTheFade)
{
    ReaderScript* first = NewScript();
    const Planar a = XasChunks(first, Tones(2, 3000), 1000);
    ReaderScript* mono = NewScript();
    const Planar b = XasChunks(mono, Tones(1, 500, 0.25f), 500);
    Voice* voice = PlayerVoice(2, 2, 96, true);
    Play(voice, first);
    mEngine.Mix(2);
    Event(voice, SamplePlayer::EVENT_STOP);
    Play(voice, mono);
    mEngine.Mix(4);
    // The fade alone, then the mono sound through the rechannel (0.707 on both sides).
    const std::vector<float> left = ReceivedFrames(Sink(), 0);
    const std::vector<float> fade = FadeFrom(a[0][2 * K_MIX_FRAMES - 1]);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(left[2 * K_MIX_FRAMES + i], fade[i]) << i;
    // The left side is enough here. The comparison has a tolerance because 0.7071 only
    // approximates the rechannel's gain.
    for (size_t i = 0; i < 500; ++i)
        ASSERT_NEAR(left[2 * K_MIX_FRAMES + 16 + i], 0.7071f * b[0][i], 1e-4f) << i;
}

TEST_F(SamplePlayerTest, AnExpelTakesEffectOnceThePlayerIsIdle)
{
    ReaderScript* script = NewScript();
    XasChunks(script, Tones(2, 1000), 500);
    Voice* voice = PlayerVoice(2, 2);
    Play(voice, script);
    // Sent while the sample still has all its 1000 frames to play. These reach into the fourth
    // block, so the voice must still be active after two mixes and may be expelled only later.
    Event(voice, SamplePlayer::EVENT_EXPEL);
    mEngine.Mix(2);
    EXPECT_EQ(voice->mState, VOICESTATE_ACTIVE);
    // The count is 1 although no other request is queued; the last request of a player that isn't
    // being expelled gets 0.
    EXPECT_EQ(script->miFollowOns, 1); // it will not be the last sound ... of a living voice
    mEngine.Mix(6);
    EXPECT_EQ(voice->mState, VOICESTATE_EXPELLED);
    EXPECT_EQ(voice->mExpelReason, EXPELREASON_FINISHED);
}

TEST_F(SamplePlayerTest, ReadersHearTheStartSeekAndPriorityChanges)
{
    ReaderScript* script = NewScript();
    XasChunks(script, Tones(2, 30000), 512);
    Voice* voice = PlayerVoice();
    Play(voice, script, 0.0f, 1.5f);
    mEngine.Mix(1);
    EXPECT_EQ(script->miStarts, 1);
    EXPECT_EQ(script->mSeek, 1.5);
    voice->mPriority = 42.0f;
    mEngine.Mix(2);
    // Three mixes but two entries: the reader is told the priority at the start and again when it
    // changes, not on every mix.
    EXPECT_EQ(script->maPriorities, (std::vector<float>{100.0f, 42.0f}));
    script->miBufferedBytes = 1000;
    const std::vector<Param> level = Event(voice, SamplePlayer::EVENT_GETBUFFERLEVEL, [](Param* p) {
        p[SamplePlayer::GETBUFFERLEVELPARAM_REQUESTHANDLE].mFloat = 1.0f;
    });
    // What the reader holds plus the chunks the player took and has not given back.
    EXPECT_GT(level[SamplePlayer::GETBUFFERLEVELPARAM_BYTESBUFFERED].mInt, 1000);
    // Most of the 30000 frames are still in the script, so the request can't be fully buffered.
    EXPECT_EQ(level[SamplePlayer::GETBUFFERLEVELPARAM_ISFULLYBUFFERED].mBool, 0);
}

TEST_F(SamplePlayerTest, ChunksWithoutSamplesAreSkipped)
{
    ReaderScript* script = NewScript();
    const Planar decoded = XasChunks(script, Tones(2, 800), 400);
    // An empty chunk between the two.
    ReaderStep empty;
    empty.mChunk.mToken = 99;
    script->maSteps.insert(script->maSteps.begin() + 1, empty);
    Voice* voice = PlayerVoice();
    Play(voice, script);
    mEngine.Mix(5);
    // The seam at frame 400 lies inside the second block, so a pause caused by the empty chunk
    // would show.
    ExpectReceived(Sink(), 0, decoded, 0, 800, "both chunks, back to back");
    // The empty chunk is handed back too, in its place between the others.
    EXPECT_EQ(script->maReleasedTokens, (std::vector<uint32_t>{1, 99, 2}));
}

TEST_F(SamplePlayerTest, ReleasingAVoiceWhilePlayingReleasesItsReaders)
{
    Voice* voice = PlayerVoice(2, 3);
    for (int i = 0; i < 3; ++i) {
        ReaderScript* script = NewScript();
        XasChunks(script, Tones(2, 9000), 1000);
        Play(voice, script);
    }
    // 768 of the first sample's 9000 frames have played, so the release meets one sounding request
    // and two that are still queued.
    mEngine.Mix(3);
    mpSystem->Lock();
    ASSERT_TRUE(voice->Release());
    mpSystem->Unlock();
    // The readers are checked only after one more mix has followed the release. Exactly one
    // release each rules out both a leaked reader and one released twice.
    mEngine.Mix(1);
    for (const auto& script : mScripts)
        EXPECT_EQ(script->miReleases, 1);
}

} // namespace
