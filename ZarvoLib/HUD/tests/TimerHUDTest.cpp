// The stage clock of the timed mode: the read-out of whole seconds, the tick and the voices when
// it goes down, the ten-second feature countdown, time bonuses flying in, the drumroll and red
// flash of the last ten seconds, the level music's stages, and the overlay's questions about the
// time left. Stepped at 1/32 s of simulation time, sounds on the fake platform.
#include <gtest/gtest.h>

#include <string>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "TestSupport/NarrowText.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibHUD/DetonatorCountdown.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using AD = AudioDictionary;

using TestSupport::Narrow;

class TimerHUDTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"UI/ios_style/hud/HUD_BAR_TIMER_YELL", 160, 80);
        Fonts::m2dDigitalFont = mFont.Get();
        Fonts::m2dMenuFont = mFont.Get();
        mTimer.Construct(&mParent);
        mTimer.LoadContent();
        mTimer.Show();
        HUDOverlay::mCountdownQueue.Construct(&mParent);
    }
    void TearDown() override
    {
        mTimer.Hide();
        mTimer.UnloadContent();
        mTimer.Destruct();
        HUDOverlay::mCountdownQueue.UnloadContent();
        MusicManager::mDynamicMusicPlayer.Release();
        Fonts::m2dDigitalFont = nullptr;
        Fonts::m2dMenuFont = nullptr;
        HUDFixture::TearDown();
    }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            mTimer.UpdateAnimation(KF_STEP);
    }
    std::string ReadOut() const { return Narrow(mTimer.getTimeText().getText()); }
    // The voice of 90, 60 or 30 s that plays; none when none does.
    AD::EAudio HeldVoice() const
    {
        for (const MixerInstance* voice : {mTimer.getVoice90(), mTimer.getVoice60(), mTimer.getVoice30()})
            if (Playing(voice))
                return voice->getAudio();
        return AD::E_AUDIO_NONE;
    }
    static bool Playing(const MixerInstance* sound)
    {
        return sound != nullptr && sound->getState() == MixerInstance::E_STATE_PLAYING;
    }

    AudioTest::AudioTestScope mAudio{{AD::E_COUNTDOWN_TICK, AD::E_VO_ZIDI_ZUDI_COUNTDOWN_90_1,
                                      AD::E_VO_ZIDI_ZUDI_COUNTDOWN_60, AD::E_VO_ZIDI_ZUDI_COUNTDOWN_30_1,
                                      AD::E_VO_ZIDI_ZUDI_COUNTDOWN_0_1, AD::E_VO_ZIDI_ZUDI_COUNTDOWN_0_2,
                                      AD::E_DRUMROLL_START, AD::E_DRUMROLL_LOOP},
                                     64,
                                     true};
    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    TimerHUD mTimer;
};

TEST_F(TimerHUDTest, ABlankClockHasAllTheTimeThereIsUntilAStageSetsIt)
{
    TimerHUD fresh;
    fresh.Construct(&mParent);
    EXPECT_FALSE(fresh.TimeUp());
    EXPECT_TRUE(fresh.HasEnoughTimeRemaining(1.0e30f));

    Stage stage;
    stage.SetTimer(120);
    Progression::setCurrentStage(&stage);
    fresh.LoadStage();
    EXPECT_EQ(fresh.getTimeRemaining(), 120.0f);
    EXPECT_TRUE(fresh.HasEnoughTimeRemaining(120.0f));
    EXPECT_FALSE(fresh.HasEnoughTimeRemaining(120.5f));
}

TEST_F(TimerHUDTest, AStageOf120SecondsShows120UntilBelow119ThenTicks119)
{
    Stage stage;
    stage.SetTimer(120);
    Progression::setCurrentStage(&stage);
    mTimer.LoadStage();
    Step();
    EXPECT_EQ(ReadOut(), "120");
    AudioTest::AudioTestScope::EndEverySound();
    Step(31); // exactly 119 s left
    EXPECT_EQ(ReadOut(), "120");
    EXPECT_EQ(mTimer.getTick(), nullptr);
    Step();
    EXPECT_EQ(ReadOut(), "119");
    ASSERT_TRUE(Playing(mTimer.getTick()));
    EXPECT_EQ(mTimer.getTick()->getAudio(), AD::E_COUNTDOWN_TICK);
    // The tick goes once its sound has ended.
    AudioTest::AudioTestScope::EndEverySound();
    Step();
    EXPECT_EQ(mTimer.getTick(), nullptr);
}

// The action belongs to the read-out's new value: voices at 90, 60, 30 and 0, the feature
// countdown and no tick at 10, the tick otherwise; one step from just above each value.
TEST_F(TimerHUDTest, EachSecondReachedPlaysItsOwnSound)
{
    struct Case {
        float start;
        const char* shown;
        AD::EAudio voice; // E_AUDIO_NONE: none
        bool tick;
        bool countdown;
    };
    const Case cases[] = {
        {90.0f, "090", AD::E_VO_ZIDI_ZUDI_COUNTDOWN_90_1, false, false},
        {60.0f, "060", AD::E_VO_ZIDI_ZUDI_COUNTDOWN_60, false, false},
        {30.0f, "030", AD::E_VO_ZIDI_ZUDI_COUNTDOWN_30_1, false, false},
        {10.0f, "010", AD::E_AUDIO_NONE, false, true},
        {45.0f, "045", AD::E_AUDIO_NONE, true, false},
        {KF_STEP / 2.0f, "000", AD::E_AUDIO_NONE, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        mTimer.setTimeRemaining(c.start);
        Step();
        EXPECT_EQ(ReadOut(), c.shown);
        EXPECT_EQ(HeldVoice(), c.voice);
        EXPECT_EQ(Playing(mTimer.getTick()), c.tick);
        const auto& countdowns = HUDOverlay::mCountdownQueue.getCountdowns();
        ASSERT_EQ(countdowns.size(), c.countdown ? 1u : 0u);
        if (c.countdown) {
            EXPECT_EQ(countdowns[0]->getTime(), 10.0f);
            EXPECT_TRUE(countdowns[0]->getSpoken());
            EXPECT_EQ(countdowns[0]->getType(), DetonatorCountdown::E_COUNTDOWN_TIMER);
        }
        HUDOverlay::mCountdownQueue.UnloadContent();
        mTimer.UnloadContent();
    }
    // Time up says so with one of the two last voices, and stays at "000".
    mTimer.setTimeRemaining(KF_STEP / 2.0f);
    Step();
    ASSERT_TRUE(Playing(mTimer.getVoice0()));
    EXPECT_TRUE(mTimer.getVoice0()->getAudio() == AD::E_VO_ZIDI_ZUDI_COUNTDOWN_0_1 ||
                mTimer.getVoice0()->getAudio() == AD::E_VO_ZIDI_ZUDI_COUNTDOWN_0_2);
    EXPECT_TRUE(mTimer.TimeUp());
    Step(40);
    EXPECT_EQ(ReadOut(), "000");
    EXPECT_LT(mTimer.getTimeRemaining(), 0.0f);
}

TEST_F(TimerHUDTest, AStepFrom11To9PlaysOnlyTheTickFor9)
{
    mTimer.setTimeRemaining(10.1f);
    Step();
    EXPECT_EQ(ReadOut(), "011");
    View::mfSimTimestep = 1.5f;
    Step();
    EXPECT_EQ(ReadOut(), "009");
    EXPECT_TRUE(Playing(mTimer.getTick()));
    EXPECT_TRUE(HUDOverlay::mCountdownQueue.getCountdowns().empty());
}

TEST_F(TimerHUDTest, WhileAVoiceOverWaitsSecondsPassSilentlyAndNoCountdownStarts)
{
    VoiceOverQueue::mbIsQueuing = true;
    mTimer.setTimeRemaining(11.0f);
    Step(40);
    EXPECT_EQ(ReadOut(), "010");
    EXPECT_EQ(mTimer.getTick(), nullptr);
    EXPECT_TRUE(HUDOverlay::mCountdownQueue.getCountdowns().empty());
}

// A bonus pops up at its start point, flies to the clock and lands at 1.5 s with a bounce; one
// started while another flies carries both amounts.
TEST_F(TimerHUDTest, BonusesLandAfterOneAndAHalfSecondsAndASecondOneInFlightAddsBothAmounts)
{
    mTimer.setTimeRemaining(100.0f);
    mTimer.AddTime(5.0f, Vector2(2000.0f, -10.0f));
    EXPECT_EQ(Narrow(mTimer.getBonusText().getText()), "+0:05");
    Step();
    EXPECT_TRUE(mTimer.getBonusText().getVisible());
    // The start point is kept 40 pixels inside the screen.
    EXPECT_EQ(mTimer.getBonusText().getPosition().X, 1240.0f);
    EXPECT_EQ(mTimer.getBonusText().getPosition().Y, 40.0f);
    Step(15); // 0.5 s
    mTimer.AddTime(3.0f, Vector2(640.0f, 360.0f));
    EXPECT_EQ(Narrow(mTimer.getBonusText().getText()), "+0:08");
    Step(47);
    EXPECT_FLOAT_EQ(mTimer.getTimeRemaining(), 100.0f - 63.0f * KF_STEP);
    EXPECT_EQ(mTimer.getPendingBonus(), 8.0f);
    AudioTest::AudioTestScope::EndEverySound();
    Step(); // 1.5 s after the second bonus: both land
    EXPECT_FLOAT_EQ(mTimer.getTimeRemaining(), 108.0f - 64.0f * KF_STEP);
    EXPECT_EQ(mTimer.getPendingBonus(), 0.0f);
    EXPECT_FALSE(mTimer.getBonusText().getVisible());
    EXPECT_EQ(mTimer.getTick(), nullptr) << "the read-out going up makes no sound";
    // The read-out bounces, up by the bonus.
    Step();
    EXPECT_GT(mTimer.getContainer().getScale().X, 1.0f);
    EXPECT_EQ(ReadOut(), "106");
    Step(64);
    EXPECT_FLOAT_EQ(mTimer.getTimeRemaining(), 108.0f - 129.0f * KF_STEP) << "added once only";
}

TEST_F(TimerHUDTest, ABonusStillFlyingWhenTimeIsUpIsNeverAdded)
{
    mTimer.setTimeRemaining(0.5f);
    mTimer.AddTime(10.0f, Vector2(640.0f, 360.0f));
    Step(64);
    EXPECT_TRUE(mTimer.TimeUp());
    EXPECT_EQ(mTimer.getTimeRemaining(), 0.0f);
    // Time up exactly at 0 shows "000" with the last voice, as below 0 does.
    EXPECT_EQ(ReadOut(), "000");
    EXPECT_TRUE(Playing(mTimer.getVoice0()));
    // A reset drops the pending bonus too, so that a later bonus carries only its own amount.
    mTimer.Reset();
    EXPECT_EQ(mTimer.getPendingBonus(), 0.0f);
}

TEST_F(TimerHUDTest, TheLastTenSecondsFlashRedAndPlayTheDrumrollUntilTimeIsUp)
{
    mTimer.setTimeRemaining(10.0f + KF_STEP);
    Step();
    EXPECT_EQ(mTimer.getDrumrollState(), 0);
    EXPECT_EQ(mTimer.getTimeText().getColour().R, 254);
    Step();
    EXPECT_EQ(mTimer.getDrumrollState(), 1);
    ASSERT_TRUE(Playing(mTimer.getDrumrollIntro()));
    Step(3);
    EXPECT_EQ(mTimer.getDrumrollLoop(), nullptr) << "the loop waits for the intro's end";
    AudioTest::AudioTestScope::EndEverySound();
    Step(); // the intro is freed at the end of this frame
    Step(); // and the loop starts in the next
    EXPECT_EQ(mTimer.getDrumrollState(), 2);
    ASSERT_TRUE(Playing(mTimer.getDrumrollLoop()));
    EXPECT_TRUE(mTimer.getDrumrollLoop()->getIsLooped());
    EXPECT_EQ(mTimer.getDrumrollLoop()->getVolume(), 0.5f);

    // The flash follows the pulse at 1.42 a second: over a second both colours show, and the
    // unit text copies the time text.
    bool red = false, yellow = false;
    for (int i = 0; i < 32; ++i) {
        View::mGameTime.setTotalGameTime(
            View::mGameTime.getTotalGameTime().Add(System::TimeSpan(static_cast<int64_t>(KF_STEP * 1.0e7f))));
        Step();
        const auto colour = mTimer.getTimeText().getColour();
        red = red || (colour.R == 255 && colour.G == 0);
        yellow = yellow || (colour.R == 254 && colour.G == 238);
        EXPECT_EQ(mTimer.getUnitText().getColour().G, colour.G);
        EXPECT_EQ(mTimer.getUnitText().getOutlineColour().R, mTimer.getTimeText().getOutlineColour().R);
    }
    View::mGameTime = View::GameTime();
    EXPECT_TRUE(red);
    EXPECT_TRUE(yellow);

    mTimer.setTimeRemaining(KF_STEP / 2.0f);
    Step();
    Step();
    EXPECT_EQ(mTimer.getDrumrollLoop(), nullptr) << "time up stops the loop";
}

TEST_F(TimerHUDTest, InTheEndlessModeTheMusicChangesOnceAtEachStage)
{
    const Audio::DynamicMusicPlayer& music = MusicManager::mDynamicMusicPlayer;
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    mTimer.setTimeRemaining(75.0f);
    View::mfSimTimestep = 0.25f;
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(music.getCues(), 0) << "outside the endless mode the music is never touched";

    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
    mTimer.Reset();
    mTimer.setTimeRemaining(75.0f);
    Step();
    EXPECT_EQ(music.getCues(), 1);
    EXPECT_EQ(music.getIntro(), &Songs::maZidiZudi[0]);
    EXPECT_EQ(music.getLoop(), &Songs::maZidiZudiLoops[0]);
    struct Band {
        float above;
        int cues;
        int stage;
    };
    const Band bands[] = {{60.0f, 2, 1}, {30.0f, 3, 2}, {10.366f, 4, 3}};
    for (const Band& band : bands) {
        while (mTimer.getTimeRemaining() >= band.above)
            Step();
        EXPECT_EQ(music.getCues(), band.cues) << band.above;
        EXPECT_EQ(mTimer.getMusicStage(), band.stage);
        EXPECT_EQ(music.getIntro(), &Songs::maZidiZudi[band.stage]);
        Step(3);
        EXPECT_EQ(music.getCues(), band.cues) << "once each";
    }
    EXPECT_EQ(music.getLoop(), nullptr) << "the ending plays once";
}

TEST_F(TimerHUDTest, TheOverlayAsksTheClock)
{
    HUDOverlay& overlay = WorldScreen::mHUDOverlay;
    TimerHUD& clock = HUDOverlay::mTimerHUD;
    // The overlay's own clock, built with this test's fonts.
    clock.Construct(&mParent);
    clock.LoadContent();
    clock.setTimeRemaining(3.0f);
    EXPECT_TRUE(overlay.IsTimeRemaining(3.0f));
    EXPECT_FALSE(overlay.IsTimeRemaining(3.5f));
    EXPECT_FALSE(overlay.TimeUp());
    clock.setTimeRemaining(0.0f);
    EXPECT_TRUE(overlay.TimeUp());
    overlay.ResetWorldReports();
    EXPECT_FALSE(overlay.TimeUp());
    EXPECT_TRUE(overlay.IsTimeRemaining(1.0e30f));
    // A bonus earned in play flies to the clock.
    overlay.AddTimeOn(5.0f);
    EXPECT_EQ(clock.getPendingBonus(), 5.0f);
    clock.Reset();
    clock.Destruct();
}

} // namespace
