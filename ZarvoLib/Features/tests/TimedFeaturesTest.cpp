// The features that change a rule of play for a while: the time bonus, the super multiplier, the
// traffic speed features, the detonator and drive-in-again.

#include "FeatureFixture.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibLevel/WorldScreen.h"

namespace FeatureTest {
namespace {

class TimedFeaturesTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ENDLESS);
        HUDOverlay::mCountdownQueue.Reset();
        WorldScreen::mbDriveInAgainPending = false;
    }
    void TearDown() override
    {
        FeatureManager::StopAndDestroyFeatureAudio();
        AudioMixer::DestroyInstance(FeatureManager::mSuperMultiplierManager->mMultiplierAudioInstance);
        HUDOverlay::mCountdownQueue.Reset();
        WorldScreen::mbDriveInAgainPending = false;
        FeatureFixture::TearDown();
    }
    // Frames until the feature message's pause of the simulation has ended (at most 4 s).
    static int FramesUntilResumed()
    {
        int frames = 0;
        while (PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE) && frames < 128) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // One frame with the HUD's countdowns running, as the HUD's update runs them.
    static void FrameWithCountdowns()
    {
        Frame();
        HUDOverlay::mCountdownQueue.Update();
    }
    static bool Playing(const MixerInstance* instance, AudioDictionary::EAudio id)
    {
        return instance != nullptr && instance->getAudio() == id;
    }
};

TEST_F(TimedFeaturesTest, TheTimeBonusAddsFifteenSecondsToTheClock)
{
    const float before = HUDOverlay::mTimerHUD.getPendingBonus();
    FeatureManager::TriggerFeature(u"add_time");
    EXPECT_FLOAT_EQ(HUDOverlay::mTimerHUD.getPendingBonus() - before, 15.0f)
        << "the bonus flies to the clock, which then takes it";
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(FramesUntilResumed(), 96) << "3 s of game time";
    Frame();
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"add_time"))
        << "a time of 0 ends with the first simulated step";
}

// On the timed mode's stage the scores are tripled for 9.5 s of simulated time; the jingle plays
// 0.2 s of game time after the trigger, and the HUD counts 9.75 s down.
TEST_F(TimedFeaturesTest, TheSuperMultiplierTriplesScoresForNineAndAHalfSeconds)
{
    FeatureManager::TriggerFeature(u"super_multiplier");
    EXPECT_FALSE(
        HUDOverlay::mCountdownQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_SUPER_MULTIPLIER));
    const SuperMultiplierManager& feature = *FeatureManager::mSuperMultiplierManager;
    ASSERT_TRUE(Playing(feature.mMultiplierAudioInstance, AudioDictionary::E_SUPER_MULTIPLIER));
    Frames(6);
    EXPECT_GT(feature.mfMultiplierAudioDelay, 0.0f) << "6/32 s is not yet 0.2 s";
    Frame();
    EXPECT_LE(feature.mfMultiplierAudioDelay, 0.0f) << "the jingle was played";
    FramesUntilResumed();
    EXPECT_EQ(FeatureManager::getGetSuperMultiplier(), 3);
    Frames(9 * 32 + 15);
    EXPECT_TRUE(FeatureManager::getIsInSuperMultiplier()) << "9.5 s of simulated time have not passed";
    Frames(2);
    EXPECT_FALSE(FeatureManager::getIsInSuperMultiplier());
}

// Traffic drives 15 mph slower (faster) for 16 s of simulated time; the change's sound and the
// lasting sound start once the message has gone, and the lasting one stops with the feature.
TEST_F(TimedFeaturesTest, TheTrafficSpeedFeaturesLastSixteenSecondsWithTheirSounds)
{
    struct Case {
        const char16_t* key;
        AudioDictionary::EAudio change;
        AudioDictionary::EAudio state;
        bool (*changed)();
    };
    const Case cases[] = {
        {u"slow_down", AudioDictionary::E_SLOW_DOWN, AudioDictionary::E_SLOW_DOWN_STATE,
         &FeatureManager::getIsTrafficSlowed},
        {u"speed_up", AudioDictionary::E_SPEED_UP, AudioDictionary::E_SPEED_UP_STATE,
         &FeatureManager::getIsTrafficSpedUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        auto& feature = static_cast<TrafficSpeedManager&>(*FeatureManager::GetFeature(c.key));
        FeatureManager::TriggerFeature(c.key);
        EXPECT_TRUE(c.changed());
        FramesUntilResumed();
        EXPECT_FALSE(feature.mbSpeedAudioStarted) << "the message has just gone";
        Frame();
        EXPECT_TRUE(Playing(feature.mSpeedChangeAudioInstance, c.change));
        EXPECT_TRUE(Playing(feature.mSpeedStateAudioInstance, c.state));
        Frames(16 * 32 - 2);
        EXPECT_TRUE(c.changed()) << "16 s of simulated time have not passed";
        Frames(2);
        EXPECT_FALSE(c.changed());
        Frame();
        EXPECT_EQ(feature.mSpeedStateAudioInstance, nullptr) << "the lasting sound stops";
        FeatureManager::StopAndDestroyFeatureAudio();
    }
}

// Outside the timed mode (an arcade stage's threshold can name them) these features do none of
// their own work, but their clock runs and their message's pause of the simulation ends.
TEST_F(TimedFeaturesTest, OutsideTheTimedModeTheMessagePauseStillEnds)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    const char16_t* const keys[] = {u"add_time", u"super_multiplier", u"speed_up", u"slow_down"};
    for (const char16_t* key : keys) {
        SCOPED_TRACE(static_cast<int>(&key - keys));
        FeatureManager::TriggerFeature(key);
        ASSERT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
        EXPECT_EQ(FramesUntilResumed(), 96);
        Frames(17 * 32);
        EXPECT_FALSE(FeatureManager::IsFeatureActive(key)) << "its time runs out";
    }
    EXPECT_GT(FeatureManager::mSuperMultiplierManager->mfMultiplierAudioDelay, 0.0f) << "no jingle";
    EXPECT_EQ(FeatureManager::mSpeedUpManager->mSpeedChangeAudioInstance, nullptr) << "no speed sounds";
}

// The detonator is active from its trigger through the 10.2 s countdown (simulated time) and 6 s of simulated time
// after the blast; a countdown cancelled before it ends blasts nothing.
TEST_F(TimedFeaturesTest, TheDetonatorBlastsWhenItsCountdownEndsAndStaysActiveSixSecondsMore)
{
    const Detonator& detonator = *FeatureManager::mDetonator;
    FeatureManager::TriggerFeature(u"detonator");
    EXPECT_TRUE(FeatureManager::IsFeatureActive(u"detonator"));
    EXPECT_FALSE(detonator.mbHasDetonated);
    // The countdown runs on simulated time, which the message holds for 3 s of game time.
    FramesUntilResumed();
    int frames = 0;
    while (!HUDOverlay::mCountdownQueue.CountdownFinished(DetonatorCountdown::E_COUNTDOWN_DETONATOR) &&
           frames < 20 * 32) {
        EXPECT_TRUE(FeatureManager::IsFeatureActive(u"detonator"));
        FrameWithCountdowns();
        ++frames;
    }
    EXPECT_NEAR(frames / 32.0f, 10.2f, 0.05f);
    EXPECT_FALSE(detonator.mbHasDetonated) << "the blast comes with the next update";
    FrameWithCountdowns();
    EXPECT_TRUE(detonator.mbHasDetonated);
    EXPECT_FLOAT_EQ(detonator.mfExplosionTime, 6.0f);
    Frames(6 * 32);
    EXPECT_TRUE(FeatureManager::IsFeatureActive(u"detonator")) << "6 s of simulated time count down to 0";
    Frame();
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"detonator"));

    FeatureManager::TriggerFeature(u"detonator");
    FeatureManager::CancelCurrentFeature();
    HUDOverlay::mCountdownQueue.Reset();
    FrameWithCountdowns();
    EXPECT_TRUE(detonator.mbHasDetonated);
    EXPECT_LT(detonator.mfExplosionTime, 0.0f) << "no blast after a cancel";
}

// The drive-in is offered again in the first frame after 1 s of simulated time has gone below 0.
TEST_F(TimedFeaturesTest, DriveInAgainHandsOverAfterOneSecondOfSimulatedTime)
{
    FeatureManager::TriggerFeature(u"drive_in");
    EXPECT_TRUE(FeatureManager::IsFeatureActive(u"drive_in"));
    FramesUntilResumed();
    EXPECT_FALSE(WorldScreen::mbDriveInAgainPending) << "no simulated time has passed";
    Frames(32);
    EXPECT_FALSE(WorldScreen::mbDriveInAgainPending) << "exactly 1 s leaves the delay at 0";
    Frame();
    EXPECT_FALSE(WorldScreen::mbDriveInAgainPending) << "the delay went below 0 in this frame";
    Frame();
    EXPECT_TRUE(WorldScreen::mbDriveInAgainPending);
    EXPECT_FALSE(FeatureManager::IsFeatureActive(u"drive_in"));
}

} // namespace
} // namespace FeatureTest
