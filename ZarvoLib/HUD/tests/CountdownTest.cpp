// The start countdown (READY, GO, its voices, when the world screen may start play) and the queue
// of feature countdowns (numbers over the player's vehicle, spoken seconds, only the oldest shown
// and heard, all of them running). Stepped at 1/32 s, sounds on the fake platform.
#include <gtest/gtest.h>

#include <string>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "TestSupport/NarrowText.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/DetonatorCountdown.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using AD = AudioDictionary;
using Type = DetonatorCountdown::ECountdownType;

using TestSupport::Narrow;

// A voice that was never made is null and counts as not playing, so tests can ask about it without
// checking first.
bool Playing(const MixerInstance* sound)
{
    return sound != nullptr && sound->getState() == MixerInstance::E_STATE_PLAYING;
}

// Drives the start countdown by calling its animation update directly, without a scene, so the
// steps a test asks for are the time that passes.
class CountdownTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCountdown.Construct(&mParent);
        mCountdown.LoadContent();
    }
    void TearDown() override
    {
        // Hidden first, so that the countdown is out of mParent before its content goes. The audio
        // flag is static and one test clears it, so it is set again for the tests that follow.
        mCountdown.Hide();
        mCountdown.UnloadContent();
        WorldScreen::mbPlayCountdownAudio = true;
        HUDFixture::TearDown();
    }
    void Step(int n)
    {
        for (int i = 0; i < n; ++i)
            mCountdown.UpdateAnimation(KF_STEP);
    }

    // Members are destroyed in reverse order: the countdown goes before its parent frame, and both
    // go before the sound platform its voices play on.
    AudioTest::AudioTestScope mAudio{{AD::E_VO_MOTION_READY, AD::E_VO_MOTION_GO}, 64, true};
    CGt2dFrame mParent;
    Countdown mCountdown;
};

// The steps add up to 1, 24, 31, 32, 33, 63, 64 and 65, and 32 of them make a second. GO is
// therefore reached at step 32 and the countdown is over at step 64, exactly 2 s.
TEST_F(CountdownTest, ReadyForASecondThenGoForASecondWithTheirVoicesThenNothingToShow)
{
    mCountdown.Show();
    EXPECT_TRUE(mCountdown.getShowable());
    EXPECT_EQ(mCountdown.getText().getStringID(), StringId::COUNTDOWN_READY);
    EXPECT_EQ(mCountdown.getText().getPosition().X, 640.0f);
    Step(1);
    EXPECT_TRUE(Playing(mCountdown.getReadyVoice()));
    EXPECT_FALSE(Playing(mCountdown.getGoVoice()));
    EXPECT_FALSE(mCountdown.HasReachedGo());
    // The word grows to its full height by 0.7 s and holds it.
    Step(23); // 0.75 s
    EXPECT_FLOAT_EQ(mCountdown.getText().getTextHeight(), 100.0f);
    Step(7); // 0.96875 s
    EXPECT_EQ(mCountdown.getText().getStringID(), StringId::COUNTDOWN_READY);
    EXPECT_FALSE(mCountdown.HasReachedGo());
    Step(1); // 1.0 s: GO is reached and heard
    EXPECT_TRUE(mCountdown.HasReachedGo());
    EXPECT_TRUE(Playing(mCountdown.getGoVoice()));
    Step(1);
    // The word and its height are checked at step 33, one after GO is reached: at 1.03125 s the
    // new word has had a single step to grow.
    EXPECT_EQ(mCountdown.getText().getStringID(), StringId::COUNTDOWN_GO);
    EXPECT_LT(mCountdown.getText().getTextHeight(), 10.0f) << "GO grows from nothing";
    Step(30); // 1.96875 s
    EXPECT_TRUE(mCountdown.getShowable());
    Step(1);
    EXPECT_FALSE(mCountdown.getShowable());
    Step(1);
    EXPECT_EQ(mCountdown.getText().getTextHeight(), 0.0f);
    // The end of the display does not take GO back: it stays reached until a reset or while the
    // countdown is hidden.
    EXPECT_TRUE(mCountdown.HasReachedGo());

    // A reset starts it over.
    mCountdown.Reset();
    EXPECT_TRUE(mCountdown.getShowable());
    EXPECT_FALSE(mCountdown.HasReachedGo());
}

// Forty steps are 1.25 s, past GO. Hiding masks the answer without losing the time, so showing
// again gives true before any further step. Show does not restart the countdown; Reset does.
TEST_F(CountdownTest, GoIsNeverReachedWhileTheCountdownIsNotShown)
{
    mCountdown.Show();
    Step(40);
    mCountdown.Hide();
    EXPECT_FALSE(mCountdown.HasReachedGo());
    mCountdown.Show();
    EXPECT_TRUE(mCountdown.HasReachedGo());
}

TEST_F(CountdownTest, WithoutCountdownAudioTheWordsShowSilently)
{
    WorldScreen::mbPlayCountdownAudio = false;
    mCountdown.Show();
    Step(40);
    EXPECT_EQ(mCountdown.getText().getStringID(), StringId::COUNTDOWN_GO);
    // The voices are null, not merely stopped: with the flag cleared before Show, none is made in
    // 1.25 s, although both words have had their turn.
    EXPECT_EQ(mCountdown.getReadyVoice(), nullptr);
    EXPECT_EQ(mCountdown.getGoVoice(), nullptr);
}

// Forty steps would be 1.25 s and well into GO if they counted. The word, the voice and
// HasReachedGo all show that no time passed, and the 32 steps after the release are the full
// second a fresh countdown needs.
TEST_F(CountdownTest, APopUpHoldsTheCountdownStill)
{
    mCountdown.Show();
    PopUpManager::InternalSpawnPopUp(new PopUp());
    ASSERT_TRUE(PopUpManager::getPopUpActive());
    Step(40);
    EXPECT_EQ(mCountdown.getText().getStringID(), StringId::COUNTDOWN_READY);
    EXPECT_FALSE(Playing(mCountdown.getReadyVoice()));
    EXPECT_FALSE(mCountdown.HasReachedGo());
    PopUpManager::Release();
    // The simulation's hold for pop-ups and the input switch are global state, so both are put
    // back by hand before play goes on.
    SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_POP_UP);
    InputManager::setShowRealInput(true);
    Step(32);
    EXPECT_TRUE(mCountdown.HasReachedGo());
}

// Covers content that was unloaded and content that was never loaded. TearDown unloads the first
// countdown a second time, so unloading must bear being repeated.
TEST_F(CountdownTest, WithoutItsContentTheCountdownHasNothingToShow)
{
    mCountdown.UnloadContent();
    EXPECT_FALSE(mCountdown.getShowable());
    Countdown blank;
    blank.Construct(&mParent);
    EXPECT_FALSE(blank.getShowable());
}

// Drives the queue through Update, which takes no time argument: the step comes from
// View::mfSimTimestep. Tests change that value to pause or slow the countdowns.
class FeatureCountdownsTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        Fonts::m2dFuturaBoldFont = mFont.Get();
        mQueue.Construct(&mParent);
    }
    void TearDown() override
    {
        mQueue.Hide();
        mQueue.UnloadContent();
        // The font slot is shared by all tests and points at this fixture's font, so it is emptied
        // before the fixture goes.
        Fonts::m2dFuturaBoldFont = nullptr;
        HUDFixture::TearDown();
    }
    void Step(int n)
    {
        for (int i = 0; i < n; ++i)
            mQueue.Update();
    }
    // The index is a place in the queue, not a fixed countdown: once the front one is removed,
    // At(0) is the next. A reference must not be kept across a step that may delete its countdown.
    // A missing place throws instead of reading past the end.
    DetonatorCountdown& At(size_t i) const { return *mQueue.getCountdowns().at(i); }
    static std::string Number(const DetonatorCountdown& countdown)
    {
        return Narrow(countdown.getText().getText());
    }

    AudioTest::AudioTestScope mAudio{
        {AD::E_VO_ZIDI_ZUDI_COUNTDOWN_10, AD::E_VO_ZIDI_ZUDI_COUNTDOWN_9, AD::E_VO_ZIDI_ZUDI_COUNTDOWN_1},
        64,
        true};
    CGt2dFrame mParent;
    FeatureCountdowns mQueue;
};

// The number is the time left rounded up. After 6 steps 10.2 s has become 10.0125 s and shows 11;
// the seventh leaves 9.98125 s, which shows 10 and starts its voice.
TEST_F(FeatureCountdownsTest, ADetonatorCountdownShows11ForItsFirstFifthOfASecondThenSpeaksTen)
{
    mQueue.Show();
    mQueue.AddCountdown(10.2f, true, DetonatorCountdown::E_COUNTDOWN_DETONATOR);
    EXPECT_EQ(At(0).getParentFrame(), &mQueue);
    Step(6); // 0.1875 s
    EXPECT_EQ(Number(At(0)), "11");
    EXPECT_EQ(At(0).getVoice(10), nullptr);
    Step(1);
    EXPECT_EQ(Number(At(0)), "10");
    ASSERT_TRUE(Playing(At(0).getVoice(10)));
    EXPECT_EQ(At(0).getVoice(10)->getAudio(), AD::E_VO_ZIDI_ZUDI_COUNTDOWN_10);
    EXPECT_TRUE(At(0).getVisible());
    // On to 0.4 s left ("1", spoken), then the frame in which the time falls below 0 removes it.
    mAudio.EndEverySound();
    Step(312); // 0.23125 s left
    EXPECT_EQ(Number(At(0)), "1");
    EXPECT_TRUE(Playing(At(0).getVoice(1)));
    Step(7); // 0.0125 s left
    ASSERT_EQ(mQueue.getCountdowns().size(), 1u);
    // This step takes the time from 0.0125 s to -0.01875 s, and the same update removes the
    // countdown.
    Step(1);
    EXPECT_TRUE(mQueue.getCountdowns().empty());
    EXPECT_TRUE(mQueue.getChildren().empty()) << "out of the tree before it was deleted";
}

// Time runs for the whole queue, but showing and speaking belong to the front. The 32 steps after
// the last two were added take exactly 1 s from both, hidden or not.
TEST_F(FeatureCountdownsTest, ALaterCountdownWaitsHiddenBehindTheFrontOneButCountsDown)
{
    mQueue.Show();
    mQueue.AddCountdown(10.2f, true, DetonatorCountdown::E_COUNTDOWN_DETONATOR);
    Step(1);
    mQueue.AddCountdown(9.75f, false, DetonatorCountdown::E_COUNTDOWN_SUPER_MULTIPLIER);
    mQueue.AddCountdown(10.0f, true, DetonatorCountdown::E_COUNTDOWN_TIMER);
    Step(32);
    EXPECT_TRUE(At(0).getVisible());
    EXPECT_FALSE(At(1).getVisible());
    EXPECT_FALSE(At(2).getVisible());
    EXPECT_FLOAT_EQ(At(1).getTime(), 9.75f - 1.0f);
    EXPECT_FLOAT_EQ(At(2).getTime(), 9.0f);
    // The timer's countdown crossed 9 while behind: silent.
    EXPECT_EQ(At(2).getVoice(9), nullptr);
    EXPECT_EQ(At(2).getVoice(10), nullptr);

    // The front one ends; the super multiplier is now the front, shown, in the same update.
    At(0).setTime(0.01f);
    // 0.01 s is less than one step of 0.03125 s, so a single update ends the front countdown and
    // must also bring the next one forward.
    Step(1);
    ASSERT_EQ(mQueue.getCountdowns().size(), 2u);
    EXPECT_EQ(At(0).getType(), DetonatorCountdown::E_COUNTDOWN_SUPER_MULTIPLIER);
    EXPECT_TRUE(At(0).getVisible());
    EXPECT_FALSE(At(1).getVisible());
    // The super multiplier ends: the timer's countdown speaks from its next second on.
    At(0).setTime(0.01f);
    Step(1);
    ASSERT_EQ(mQueue.getCountdowns().size(), 1u);
    EXPECT_TRUE(At(0).getVisible());
    // The timer's countdown comes to the front at 8.9375 s, already showing 9. The loop stops at
    // 7.96875 s, the first time below 8, which rounds up to 8. A voice starts when the number
    // changes at the front, so the 9 stays unspoken.
    while (At(0).getTime() >= 8.0f)
        Step(1);
    EXPECT_EQ(Number(At(0)), "8");
    EXPECT_EQ(At(0).getVoice(9), nullptr) << "no voice for the 9 it showed behind the others";
}

// A kind with nothing in the queue counts as finished, even before the first add. The queue is not
// shown here, yet 0.05 s runs down to 0.01875 s and then to -0.0125 s, where the countdown is
// gone.
TEST_F(FeatureCountdownsTest, CountdownFinishedAsksForARunningCountdownOfTheKind)
{
    EXPECT_TRUE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR));
    mQueue.AddCountdown(0.05f, true, DetonatorCountdown::E_COUNTDOWN_DETONATOR);
    EXPECT_FALSE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR));
    EXPECT_TRUE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_TIMER));
    Step(1);
    EXPECT_FALSE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR));
    Step(1);
    EXPECT_TRUE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR));
}

// Hiding takes a countdown out of the tree but leaves it in the queue, so a second Show must
// attach the same one again without doubling it.
TEST_F(FeatureCountdownsTest, CountdownsAddedOutOfTheTreeAttachOnceWhenShownAndLeaveBeforeDeletion)
{
    mQueue.AddCountdown(5.0f, true, DetonatorCountdown::E_COUNTDOWN_DETONATOR);
    EXPECT_FALSE(At(0).IsInTree());
    mQueue.Show();
    EXPECT_EQ(mQueue.getChildren().size(), 1u);
    EXPECT_EQ(At(0).getText().getParentFrame(), &At(0));
    mQueue.Hide();
    EXPECT_FALSE(At(0).IsInTree());
    mQueue.Show();
    EXPECT_EQ(mQueue.getChildren().size(), 1u);
    // Unloading while shown takes them out of the tree first.
    mQueue.UnloadContent();
    EXPECT_TRUE(mQueue.getCountdowns().empty());
    EXPECT_TRUE(mQueue.getChildren().empty());
}

TEST_F(FeatureCountdownsTest, AResetEndsEveryCountdownAtTheNextUpdateSilently)
{
    mQueue.Show();
    mQueue.AddCountdown(10.2f, true, DetonatorCountdown::E_COUNTDOWN_DETONATOR);
    mQueue.AddCountdown(10.0f, true, DetonatorCountdown::E_COUNTDOWN_TIMER);
    mQueue.Pause();
    mQueue.Reset();
    EXPECT_FALSE(mQueue.getIsPaused());
    EXPECT_TRUE(mQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR));
    // The reset leaves both entries in the queue until the next update, while CountdownFinished
    // already answers true. An empty queue and a finished kind are thus not the same thing. The
    // reset also lifts the pause, so that the next update can clear them.
    EXPECT_EQ(mQueue.getCountdowns().size(), 2u);
    Step(1);
    EXPECT_TRUE(mQueue.getCountdowns().empty());
    EXPECT_TRUE(mQueue.getChildren().empty());
}

TEST_F(FeatureCountdownsTest, FeatureCountdownsStandStillWhileTheSimulationIsPaused)
{
    mQueue.AddCountdown(9.75f, false, DetonatorCountdown::E_COUNTDOWN_SUPER_MULTIPLIER);
    View::mfSimTimestep = 0.0f;
    Step(100);
    EXPECT_EQ(At(0).getTime(), 9.75f);
    View::mfSimTimestep = KF_STEP / 2.0f; // slow motion: half speed
    Step(32);
    // 32 half steps are 0.5 s, which takes 9.75 s to 9.25 s.
    EXPECT_FLOAT_EQ(At(0).getTime(), 9.25f);
}

// The queue has room for the features' countdowns from the start: the first countdowns of a play
// take no new storage for it.
TEST_F(FeatureCountdownsTest, CountdownsUpToTheRoomGivenKeepTheQueuesStorage)
{
    // Taken before the first add, when the fixture has merely constructed the queue, so the room
    // must exist by then. A vector that outgrows its room moves its elements, which would change
    // this address.
    DetonatorCountdown* const* storage = mQueue.getCountdowns().data();
    for (int i = 0; i < FeatureCountdowns::KI_RESERVED_COUNTDOWNS; ++i)
        mQueue.AddCountdown(5.0f, false, DetonatorCountdown::E_COUNTDOWN_TIMER);
    EXPECT_EQ(mQueue.getCountdowns().size(), static_cast<size_t>(FeatureCountdowns::KI_RESERVED_COUNTDOWNS));
    EXPECT_EQ(mQueue.getCountdowns().data(), storage);
}

} // namespace
