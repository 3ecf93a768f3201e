// The hardware player on a platform without hardware voices: it takes every request, ends each at
// its next service tick (expelling its voice in die mode), answers the stream player's queries,
// and leaves the signal of its voice untouched.

#include <gtest/gtest.h>

#include <string>

#include "EffectHarness.h"
#include "players/HwPlayer.h"

namespace {

using namespace AudioTest;

// Builds a chain with the player as its effect and sends it events. Events are sent under the
// system lock and answer in the parameter array that carried their inputs.
class HwPlayerTest : public EffectFixture {
protected:
    HwPlayer* Player(EffectChain& chain) { return static_cast<HwPlayer*>(chain.Effect()); }
    // Plays in `mode`; returns the request's handle.
    float Play(EffectChain& chain, int mode, const char* path = "MUSIC/TRACK01.SND")
    {
        mpSystem->Lock();
        Param params[7];
        // Sets up all seven parameters, so only the mode and the path need values of their own.
        InitEventParams(mpSystem, mEngine.Type("HPl0"), HwPlayer::EVENT_PLAY, params);
        params[HwPlayer::PLAYPARAM_EXPELMODE].mInt = mode;
        params[HwPlayer::PLAYPARAM_STREAMFILEPATH] = Param::String(path);
        chain.Effect()->Event1(HwPlayer::EVENT_PLAY, params);
        mpSystem->Unlock();
        // The handle is an output of the play event; a refused play leaves 0 here.
        return params[HwPlayer::PLAYPARAM_REQUESTHANDLE].GetFloat();
    }
    // A handle counts as done once its request has ended or was dropped, but not before it has
    // been issued.
    bool IsDone(EffectChain& chain, float handle)
    {
        mpSystem->Lock();
        Param params[2];
        InitEventParams(mpSystem, mEngine.Type("HPl0"), HwPlayer::EVENT_ISREQUESTDONE, params);
        params[HwPlayer::ISREQUESTDONEPARAM_REQUESTHANDLE].SetFloat(handle);
        chain.Effect()->Event1(HwPlayer::EVENT_ISREQUESTDONE, params);
        mpSystem->Unlock();
        return params[HwPlayer::ISREQUESTDONEPARAM_ISREQUESTDONE].GetFloat() != 0.0f;
    }
    EffectChain& BuildPlayer(int requests)
    {
        EffectChain& chain = NewChain();
        chain.mScript.mFunction = Sine(440.0, 0.5);
        // The plug-in gets the address of this element, so it must stay valid while later calls
        // add more.
        maParams.push_back(Param::Int(requests));
        EXPECT_TRUE(Build(chain, "HPl0", 2, &maParams.back()));
        return chain;
    }

    // A deque, because adding at its end does not move the parameters that earlier chains were
    // built with.
    std::deque<Param> maParams;
};

// One mix both runs the queued play and reaches the service tick that ends it. The slot is freed
// as well, so the request reads as done even on the expelled voice.
TEST_F(HwPlayerTest, InDieModeTheVoiceIsExpelledWithinOneMixAndTheRequestReadsDone)
{
    EffectChain& chain = BuildPlayer(1);
    Mix(1);
    const float handle = Play(chain, HwPlayer::EXPELMODE_DIE);
    EXPECT_EQ(handle, 1.0f);
    EXPECT_FALSE(IsDone(chain, handle)) << "its command has not run yet";
    Mix(1);
    EXPECT_TRUE(chain.mpVoice->IsExpelled());
    EXPECT_EQ(chain.mpVoice->mExpelReason, EXPELREASON_FINISHED);
    EXPECT_EQ(Player(chain)->mpRequests[0].mState, HwPlayer::REQUEST_FREE);
    EXPECT_TRUE(IsDone(chain, handle));
}

// Four plays on three slots make the ring wrap: the fourth (k = 3) uses slot 0 again and moves the
// index to 1. Handles keep counting and do not wrap with the slots.
TEST_F(HwPlayerTest, SuccessivePlaysTakeTheNextSlotAndAreFreedInOrder)
{
    EffectChain& chain = BuildPlayer(3);
    Mix(1);
    for (int k = 0; k < 4; ++k) {
        const float handle = Play(chain, HwPlayer::EXPELMODE_LIVE);
        EXPECT_EQ(handle, float(k + 1));
        // The index moves when the mix handles the play's command, not when the event is sent.
        EXPECT_EQ(Player(chain)->mWriteIndex, unsigned(k % 3)) << "the play has not been handled yet";
        Mix(1);
        EXPECT_EQ(Player(chain)->mWriteIndex, unsigned((k + 1) % 3)) << k;
        EXPECT_EQ(Player(chain)->mCurrentIndex, unsigned((k + 1) % 3)) << "freed by the same tick";
        EXPECT_TRUE(IsDone(chain, handle)) << k;
        EXPECT_FALSE(IsDone(chain, handle + 1.0f)) << "not issued yet";
        // The attribute shows the request only one mix after it was handled, hence a second mix in
        // each round.
        Mix(1);
        EXPECT_EQ(chain.Effect()->GetAttributeFloat(HwPlayer::ATTRIBUTE_GETCURRENTREQUEST), handle) << k;
    }
    EXPECT_FALSE(chain.mpVoice->IsExpelled());
}

// With two slots the plays take slots 0 and 1, and the third comes back to slot 0 before the tick
// that would free it.
TEST_F(HwPlayerTest, APlayFindingItsSlotBusyIsDropped)
{
    // Three plays in one batch, the last in die mode: with three slots it is taken and expels the
    // voice; with two the first slot is still busy when it comes, so nothing is expelled.
    const struct {
        int requests;
        bool bExpelled;
    } cases[] = {{3, true}, {2, false}};
    for (const auto& c : cases) {
        EffectChain& chain = BuildPlayer(c.requests);
        Mix(1);
        Play(chain, HwPlayer::EXPELMODE_LIVE);
        Play(chain, HwPlayer::EXPELMODE_LIVE);
        const float last = Play(chain, HwPlayer::EXPELMODE_DIE);
        Mix(1);
        EXPECT_EQ(chain.mpVoice->IsExpelled(), c.bExpelled) << c.requests << " requests";
        // A dropped play had been given a handle and also reads as done, so a caller waiting for
        // it does not hang.
        EXPECT_TRUE(IsDone(chain, last)) << c.requests << " requests";
    }
}

// 70000 is above 65535, the most a 16-bit size can hold. Die mode makes a play that slipped
// through visible, as it would expel the voice.
TEST_F(HwPlayerTest, APlayWhoseRecordIsTooLongIsRefusedWithoutAHandle)
{
    EffectChain& chain = BuildPlayer(1);
    Mix(1);
    const std::string path(70000, 'A'); // the record's length would not fit its 16-bit size
    EXPECT_EQ(Play(chain, HwPlayer::EXPELMODE_DIE, path.c_str()), 0.0f);
    EXPECT_EQ(Player(chain)->mPlaysQueued, 0);
    Mix(1);
    EXPECT_FALSE(chain.mpVoice->IsExpelled());
    const float handle = Play(chain, HwPlayer::EXPELMODE_LIVE);
    // Still handle 1: the refused play did not use up a number.
    EXPECT_EQ(handle, 1.0f);
    // The first mix ends the request, the second publishes it in the attribute.
    Mix(2);
    EXPECT_TRUE(IsDone(chain, handle));
    EXPECT_EQ(chain.Effect()->GetAttributeFloat(HwPlayer::ATTRIBUTE_GETCURRENTREQUEST), handle);
}

TEST_F(HwPlayerTest, ProcessLeavesTheVoicesSignalUntouched)
{
    EffectChain& chain = BuildPlayer(1);
    Play(chain, HwPlayer::EXPELMODE_LIVE);
    Mix(6);
    for (unsigned c = 0; c < 2; ++c)
        EXPECT_EQ(chain.Out(c), chain.In(c)) << c;
    EXPECT_EQ(chain.mAfter.maBuffers, chain.mBefore.maBuffers) << "the same buffer, not a copy";

    // No request is ever buffered here.
    mpSystem->Lock();
    Param params[3];
    InitEventParams(mpSystem, mEngine.Type("HPl0"), HwPlayer::EVENT_GETREQUESTBUFFERED, params);
    params[HwPlayer::GETREQUESTBUFFEREDPARAM_REQUESTHANDLE].SetFloat(1.0f);
    // Set to 1 beforehand, so the 0 read below must have been written by the event.
    params[HwPlayer::GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED].SetFloat(1.0f);
    chain.Effect()->Event1(HwPlayer::EVENT_GETREQUESTBUFFERED, params);
    mpSystem->Unlock();
    EXPECT_EQ(params[HwPlayer::GETREQUESTBUFFEREDPARAM_STREAMBYTESBUFFERED].GetFloat(), 0.0f);
    EXPECT_EQ(params[HwPlayer::GETREQUESTBUFFEREDPARAM_ISFULLYBUFFERED].GetFloat(), 0.0f);
}

} // namespace
