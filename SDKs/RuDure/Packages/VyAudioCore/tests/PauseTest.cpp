// The pause plug-in walking its voice's pause state machine, one step per frame.
#include <gtest/gtest.h>

#include "AudioHarness.h"
#include "core/Pause.h"

using namespace AudioTest;

namespace {

// Runs a voice made of a sine player, the pause plug-in and a probe through real mixes and checks
// how it leaves the mix and returns to it. Set() queues an attribute write under the system lock,
// Frame() runs the mix that executes it, and the returned pair is the voice's state after that
// mix. The probe's block count gives independent evidence of whether the voice was mixed. A
// separate table test skips the plug-in and calls the voice's SetPauseState directly, with the
// start state arranged by hand.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mEngine.Start());
        mpSystem = mEngine.mpSystem;
        mProbe = Param::Pointer(&mSink);
        // The order sets the indices used below: 0 is the sine player, 1 the pause plug-in. The
        // probe comes last, so it counts the blocks that pass through the whole chain.
        mpVoice = mEngine.CreateVoice(0, {{nullptr, mEngine.Type("Sin0"), 1},
                                          {nullptr, mEngine.Type("Pau0"), 1},
                                          {&mProbe, mEngine.Type("TPr0"), 1}});
        ASSERT_NE(mpVoice, nullptr);
        mpPause = static_cast<Pause*>(mpVoice->GetPlugIn(1));
        mpSystem->Lock();
        Param play[1];
        InitEventParams(mpSystem, mEngine.Type("Sin0"), SinePlayer::EVENT_PLAY, play);
        mpVoice->GetPlugIn(0)->Event1(SinePlayer::EVENT_PLAY, play);
        mpSystem->Unlock();
    }
    void TearDown() override
    {
        mEngine.Stop();
        // Checked after Stop(), because a running engine still holds memory of its own.
        EXPECT_EQ(mEngine.mMemory.miLive.load(), 0);
    }

    // The value waits in the command queue until the next mix, so two calls without a Frame()
    // between them run in the same batch.
    void Set(float value)
    {
        mpSystem->Lock();
        mpPause->SetAttributeFloat(Pause::ATTRIBUTE_SETPAUSECONTROL, value);
        mpSystem->Unlock();
    }
    // A timer without a node also counts as inactive, so false alone does not tell a suspended
    // timer from an unregistered one.
    bool TimerActive() const { return mpPause->mTimer.mpNode && mpPause->mTimer.mpNode->mbActive; }
    bool InMix() const
    {
        for (unsigned i = 0; i < mpSystem->mNumActiveVoices; ++i)
            if (mpSystem->mpVoiceListNodes[i].mpVoice == mpVoice)
                return true;
        return false;
    }
    // Runs one mix and returns the voice's (state, pause state).
    std::pair<int, int> Frame()
    {
        mEngine.Mix();
        return {mpVoice->mState, mpVoice->mPauseState};
    }

    Engine mEngine;
    System* mpSystem = nullptr;
    // Room for 64 blocks of one channel; no test of this fixture mixes more than eight times.
    ProbeSink mSink{64, 1};
    Param mProbe;
    Voice* mpVoice = nullptr;
    Pause* mpPause = nullptr;
};

using State = std::pair<int, int>;

TEST_F(PauseTest, ANewVoiceKeepsRunningAndItsTimerSuspendsItself)
{
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_RUNNING));
    EXPECT_FALSE(TimerActive());
    // The timer stops running but stays registered, which is what lets a later command resume it.
    EXPECT_TRUE(mpPause->mTimer.IsRegistered());
    EXPECT_EQ(mSink.miBlocks.load(), 1);
}

TEST_F(PauseTest, PausingTakesTheVoiceOutOfTheMixAndUnpausingBringsItBack)
{
    // Lets the timer suspend itself first, so the command below starts from an idle plug-in.
    Frame();
    Set(1.0f);
    // The command requests the pause; the next frame's timer puts the voice on the pausing
    // list and the pause update takes it out of the mix in the same frame.
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_PAUSE_REQUESTED));
    EXPECT_EQ(Frame(), State(VOICESTATE_PAUSED, PAUSESTATE_PAUSED));
    EXPECT_FALSE(InMix());
    EXPECT_EQ(mpSystem->mpPausedVoices, mpVoice);
    const int blocks = mSink.miBlocks.load();
    EXPECT_EQ(Frame(), State(VOICESTATE_PAUSED, PAUSESTATE_PAUSED));
    EXPECT_EQ(mSink.miBlocks.load(), blocks) << "a paused voice costs nothing";
    EXPECT_FALSE(TimerActive()) << "its timers are suspended";

    // Coming back takes one frame more than leaving: the first resumes the timer, the second puts
    // the voice back in the mix, the third reaches RUNNING.
    Set(0.0f);
    EXPECT_EQ(Frame(), State(VOICESTATE_PAUSED, PAUSESTATE_PAUSED)); // the command resumes the timer
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_UNPAUSE_REQUESTED));
    EXPECT_TRUE(InMix());
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_RUNNING));
    EXPECT_TRUE(TimerActive());
    // The timer is still active in the frame that reaches RUNNING and suspends itself one frame
    // later.
    Frame();
    EXPECT_FALSE(TimerActive());
    EXPECT_EQ(mpSystem->mpPausedVoices, nullptr);
    EXPECT_EQ(mpSystem->mpUnpausingVoices, nullptr);
}

TEST_F(PauseTest, PausedAndUnpausedInOneBatchNeverLeavesTheMix)
{
    Frame();
    Set(1.0f);
    Set(0.0f);
    // Set() does not mix, so the count taken here precedes the four frames below.
    const int blocks = mSink.miBlocks.load();
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_PAUSE_REQUESTED));
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_UNPAUSE_REQUESTED));
    EXPECT_EQ(Frame(), State(VOICESTATE_ACTIVE, PAUSESTATE_RUNNING));
    Frame();
    EXPECT_FALSE(TimerActive());
    EXPECT_EQ(mSink.miBlocks.load(), blocks + 4) << "mixed in every frame";
}

TEST_F(PauseTest, AnExpelledVoicesTimerDoesNothing)
{
    Frame();
    Set(1.0f);
    Frame();
    // The pause is requested but not yet carried out. Without the expulsion the next frame would
    // pause the voice; here both states must stay as they are for two frames.
    mpSystem->Lock();
    mpVoice->ExpelImmediate(EXPELREASON_CPU);
    mpSystem->Unlock();
    EXPECT_EQ(Frame(), State(VOICESTATE_EXPELLED, PAUSESTATE_PAUSE_REQUESTED));
    EXPECT_EQ(Frame(), State(VOICESTATE_EXPELLED, PAUSESTATE_PAUSE_REQUESTED));
}

TEST_F(PauseTest, ReleasingAPausingVoiceTakesItOffTheListAndOutOfTheArray)
{
    Frame();
    mpSystem->Lock();
    mpVoice->SetPauseState(PAUSESTATE_PAUSED);
    EXPECT_EQ(mpVoice->mState, VOICESTATE_PAUSING);
    EXPECT_EQ(mpSystem->mpPausingVoices, mpVoice);
    // A pausing voice keeps its place in the array until the pausing update runs, and no mix has
    // run since the request.
    EXPECT_TRUE(InMix());
    mpVoice->ReleaseImmediate(false); // as the system's release does
    mpSystem->Unlock();
    EXPECT_EQ(mpSystem->mpPausingVoices, nullptr);
    EXPECT_EQ(mpSystem->mpPausedVoices, nullptr);
    EXPECT_EQ(mpSystem->mNumActiveVoices, 0);
}

// The state machine's table: request by voice state.
TEST(VoicePauseStateTest, RequestsFollowTheTable)
{
    Engine engine;
    ASSERT_TRUE(engine.Start());
    System* system = engine.mpSystem;
    // The request is a plain number so that the table can also hold 4, which is ignored.
    struct Case {
        unsigned mRequest;
        VoiceState mFrom;
        VoiceState mTo;
        PauseState mPauseState;
    };
    const Case cases[] = {
        {0, VOICESTATE_ACTIVE, VOICESTATE_PAUSING, PAUSESTATE_PAUSED},
        {0, VOICESTATE_PAUSED, VOICESTATE_PAUSED, PAUSESTATE_PAUSED},
        {1, VOICESTATE_ACTIVE, VOICESTATE_ACTIVE, PAUSESTATE_PAUSE_REQUESTED},
        {1, VOICESTATE_EXPELLED, VOICESTATE_EXPELLED, PAUSESTATE_PAUSED},
        {2, VOICESTATE_ACTIVE, VOICESTATE_ACTIVE, PAUSESTATE_RUNNING},
        {2, VOICESTATE_EXPELLED, VOICESTATE_EXPELLED, PAUSESTATE_RUNNING},
        {2, VOICESTATE_PAUSED, VOICESTATE_UNPAUSING, PAUSESTATE_UNPAUSE_REQUESTED},
        {2, VOICESTATE_PAUSING, VOICESTATE_ACTIVE, PAUSESTATE_RUNNING}, // the pause is called off
        {3, VOICESTATE_PAUSED, VOICESTATE_UNPAUSING, PAUSESTATE_UNPAUSE_REQUESTED},
        {3, VOICESTATE_ACTIVE, VOICESTATE_ACTIVE, PAUSESTATE_UNPAUSE_REQUESTED},
        {4, VOICESTATE_ACTIVE, VOICESTATE_ACTIVE, PAUSESTATE_RUNNING}, // ignored
    };
    ProbeSink sink(1, 1);
    for (const Case& c : cases) {
        Voice* voice = engine.CreateSineVoice(0, &sink, 100.0f, 1);
        engine.Mix();
        system->Lock();
        switch (c.mFrom) {
        case VOICESTATE_PAUSED:
            voice->SetPauseState(PAUSESTATE_PAUSED);
            // Does by hand the step a mix would do, taking the voice from pausing to paused while
            // the lock is held.
            system->UpdatePausingVoices();
            break;
        case VOICESTATE_PAUSING:
            voice->SetPauseState(PAUSESTATE_PAUSED);
            break;
        case VOICESTATE_EXPELLED:
            voice->ExpelImmediate(EXPELREASON_CPU);
            break;
        default:
            break;
        }
        ASSERT_EQ(voice->mState, c.mFrom);
        // The preparation may have left PAUSED here. Starting from RUNNING shows that the request
        // itself set the value: the row with request 0 from PAUSED would otherwise pass even if
        // nothing was written.
        voice->mPauseState = PAUSESTATE_RUNNING;
        voice->SetPauseState(c.mRequest);
        EXPECT_EQ(voice->mState, c.mTo) << "request " << c.mRequest << " from " << int(c.mFrom);
        EXPECT_EQ(voice->mPauseState, c.mPauseState) << "request " << c.mRequest << " from " << int(c.mFrom);
        // On exactly the list its state names, and in the array only while active or pausing.
        int lists = 0;
        for (Voice* head : {system->mpExpellingVoices, system->mpExpelledVoices, system->mpPausingVoices,
                            system->mpPausedVoices, system->mpUnpausingVoices})
            for (Voice* v = head; v; v = v->mpNextNode)
                lists += v == voice;
        // The sum covers five lists, so a voice linked into two of them would give 2 and fail.
        EXPECT_EQ(lists, c.mTo == VOICESTATE_ACTIVE ? 0 : 1);
        EXPECT_TRUE(voice->Release());
        system->Unlock();
        // Lets the release finish before the next row creates its voice, and before the final
        // count of active voices.
        engine.Mix();
    }
    EXPECT_EQ(system->mNumActiveVoices, 0);
    engine.Stop();
    EXPECT_EQ(engine.mMemory.miLive.load(), 0);
}

} // namespace
