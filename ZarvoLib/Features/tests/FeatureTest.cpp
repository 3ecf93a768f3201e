// The feature base: its active clock, the HUD message with its pause, the looping sound, the
// voice-over lines, the end countdown and the score hooks.

#include <vector>

#include "FeatureFixture.h"
#include "VySTL/printable.h"
#include "Z4Language/LanguageManager.h"

namespace FeatureTest {
namespace {

using EAudio = AudioDictionary::EAudio;
constexpr EAudio KE_NONE = AudioDictionary::E_AUDIO_COUNT;

class BaseFeatureTest : public FeatureFixture {
protected:
    // A row with the given time, loop sound, end countdown and score record.
    void Define(float duration, EAudio loop = KE_NONE, bool countdown = false,
                EBonusScoreType bonus = E_BONUS_NONE, bool showScore = false)
    {
        mDefinition = std::make_unique<FeatureDefinition>(
            u"test", FeatureDefinition::E_GOOD, ImageDictionary::E_IMAGE_FEATURE_BADCOP, 0.5f, duration,
            bonus, loop, showScore, 0.3f, AudioDictionary::Range(static_cast<EAudio>(410)),
            AudioDictionary::Range(static_cast<EAudio>(446), static_cast<EAudio>(448)), 2.25f, countdown,
            AudioDictionary::E_GONG, 1.0f, 1.0f, false);
        mFeature.mpDefinition = mDefinition.get();
    }
    void TearDown() override
    {
        mFeature.StopAndDestroyFeatureAudio();
        AudioMixer::DestroyInstance(mWarning);
        AudioMixer::DestroyInstance(mGong);
        FeatureFixture::TearDown();
    }
    // One update of the feature alone, with the given game and simulated steps.
    void Step(float game = KF_STEP, float simulation = KF_STEP)
    {
        mFeature.Update(StepTime{simulation, game});
    }
    // One update, the simulated step at the simulation's speed.
    void PausableStep() { Step(KF_STEP, KF_STEP * SimSpeedManager::GetSimulationSpeed()); }
    static HUDMessageData* Request()
    {
        return FeatureManager::GetHUDMessage(
            HUDMessageData::E_FEATURE, ImageDictionary::E_IMAGE_FEATURE_BADCOP, FeatureDefinition::E_GOOD,
            1.0f, StringId::HUDMESSAGE_CRASHMETER_FILLED, StringId::EMPTY_STRING, StringId::EMPTY_STRING);
    }

    std::unique_ptr<FeatureDefinition> mDefinition;
    Feature mFeature;
    MixerInstance* mWarning = nullptr;
    MixerInstance* mGong = nullptr;
};

TEST_F(BaseFeatureTest, ATriggeredFeatureStaysActiveForItsDurationOfSimulatedTime)
{
    Define(1.0f);
    // The fog achievement's conditions hold, so its time-out check awards it.
    AchievementManager::mbFogConditionsMet = true;
    EXPECT_FALSE(mFeature.getIsActive());
    mFeature.Trigger();
    EXPECT_TRUE(mFeature.getIsActive());
    EXPECT_FLOAT_EQ(mFeature.mfTimeRemaining, 1.0f);
    for (int i = 0; i < 64; ++i)
        Step(KF_STEP, 0.0f);
    EXPECT_FLOAT_EQ(mFeature.mfTimeRemaining, 1.0f) << "a paused simulation stops the clock";
    EXPECT_FLOAT_EQ(mFeature.mfGameTimeActive, 2.0f) << "game time runs on";
    for (int i = 0; i < 31; ++i)
        Step();
    EXPECT_FALSE(Awarded(E_ACHIEVEMENT_BLIND_LUCK));
    Step();
    EXPECT_TRUE(mFeature.getIsActive()) << "no time left still counts";
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_BLIND_LUCK)) << "checked when the time runs out";
    Step();
    EXPECT_FALSE(mFeature.getIsActive());
    EXPECT_FLOAT_EQ(mFeature.mfSimTimeActive, 33.0f / 32.0f);
}

// A feature of no time stays active until the first update with simulated time, through its own
// message's pause; each such update checks the time-out achievement.
TEST_F(BaseFeatureTest, AFeatureOfNoTimeEndsAtTheFirstSimulatedStep)
{
    Define(0.0f);
    AchievementManager::mbFogConditionsMet = true;
    mFeature.Trigger();
    Step(KF_STEP, 0.0f);
    EXPECT_TRUE(Awarded(E_ACHIEVEMENT_BLIND_LUCK)) << "checked during the pause";
    Step(KF_STEP, 0.0f);
    EXPECT_TRUE(mFeature.getIsActive());
    Step();
    EXPECT_FALSE(mFeature.getIsActive());
}

TEST_F(BaseFeatureTest, TheHUDMessagePausesTheSimulationForThreeSecondsOfGameTime)
{
    Define(5.0f);
    mFeature.Trigger();
    const int escapedMeter = WorldScreen::mHUDOverlay.miEscapedMeterShown;
    mFeature.TriggerHUDMessage(Request());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"feature_hud_message");
    EXPECT_EQ(WorldScreen::mHUDOverlay.miEscapedMeterShown, escapedMeter + 1);
    EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 1);
    EXPECT_TRUE(mFeature.getShowingFeatureMessage());
    for (int i = 0; i < 95; ++i)
        PausableStep();
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_FLOAT_EQ(mFeature.mfTimeRemaining, 5.0f) << "no simulated time during the message";
    PausableStep();
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "3 s of game time";
    EXPECT_FALSE(mFeature.getShowingFeatureMessage());
    EXPECT_EQ(WorldScreen::mHUDOverlay.getCurrentHUDSet(), u"arcade") << "the mode's HUD";
}

TEST_F(BaseFeatureTest, AMessageStandsStillOnceTheZudavOverIsDetected)
{
    Define(5.0f);
    mFeature.Trigger();
    mFeature.TriggerHUDMessage(Request());
    WorldScreen::mbZudavOverDetected = true;
    for (int i = 0; i < 200; ++i)
        PausableStep();
    EXPECT_TRUE(mFeature.getShowingFeatureMessage());
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "its pause stays";
}

TEST_F(BaseFeatureTest, AMessageAskedForDuringTheLastVehicleZoomIsDroppedWithoutAPause)
{
    Define(5.0f);
    WorldScreen::mLastVehicleZoom.mbTriggered = true;
    mFeature.TriggerHUDMessage(Request());
    EXPECT_EQ(HUDOverlay::mHUDMessageManager.getNumQueued(), 0);
    EXPECT_FALSE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE));
    EXPECT_LT(mFeature.mfTimeSinceHUDMessage, 0.0f);
}

// The title line follows the message at once, the second line after its delay; both are queued
// during the message's pause.
TEST_F(BaseFeatureTest, VoiceOverLinesFollowTheMessageOnGameTime)
{
    Define(5.0f);
    mFeature.Trigger();
    PausableStep();
    EXPECT_TRUE(VoiceOverQueue::getRequested().empty()) << "no line before the message";
    mFeature.TriggerHUDMessage(Request());
    PausableStep();
    EXPECT_TRUE(VoiceOverQueue::getRequested().empty()) << "0.03 s: not yet";
    PausableStep();
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.getFirst(), 410);
    EXPECT_EQ(VoiceOverQueue::getRequested()[0].miPriority, 3);
    for (int i = 0; i < 70; ++i)
        PausableStep();
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u) << "2.25 s exactly is not past the delay";
    PausableStep();
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 2u);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].mRange.getLast(), 448);
    EXPECT_EQ(VoiceOverQueue::getRequested()[1].miPriority, 2);
    EXPECT_TRUE(PausedFor(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE)) << "still within the message";
    for (int i = 0; i < 200; ++i)
        PausableStep();
    EXPECT_EQ(VoiceOverQueue::getRequested().size(), 2u) << "once a trigger";
}

TEST_F(BaseFeatureTest, TheLoopSoundStartsHalfASecondAfterTheTriggerAndDucksTheMusic)
{
    Define(2.0f, static_cast<EAudio>(85));
    mFeature.Trigger();
    for (int i = 0; i < 16; ++i)
        Step();
    EXPECT_EQ(mFeature.mFeatureAudioInstance, nullptr) << "exactly 0.5 s is not past it";
    Step();
    ASSERT_NE(mFeature.mFeatureAudioInstance, nullptr);
    EXPECT_EQ(mFeature.mFeatureAudioInstance->getAudio(), 85);
    EXPECT_TRUE(mFeature.mbFeatureAudioStartedThisFrame);
    Step();
    EXPECT_FALSE(mFeature.mbFeatureAudioStartedThisFrame);
    mFeature.Cancel();
    EXPECT_EQ(mFeature.mFeatureAudioInstance, nullptr) << "released on cancel";

    Define(0.4f, static_cast<EAudio>(85));
    mFeature.Trigger();
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(mFeature.mFeatureAudioInstance, nullptr) << "a feature under 0.5 s never starts it";
}

// The countdown lines at 3, 2 and 1 s left and the end sound at 0, one step a frame.
TEST_F(BaseFeatureTest, TheEndCountdownSpeaksThreeTwoOneThenTheEndSound)
{
    struct Case {
        bool countdown;
        std::vector<int> warnings;
        int gong;
    };
    const Case cases[] = {{true, {115, 116, 117}, AudioDictionary::E_GONG}, {false, {}, KE_NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        Define(4.0f, KE_NONE, c.countdown);
        mFeature.Trigger();
        std::vector<int> warnings;
        int gong = KE_NONE;
        for (int i = 0; i < 200; ++i) {
            Step(0.25f, 0.25f);
            mFeature.UpdateFeatureEndAudio(mWarning, mGong);
            // Each line has its own sound, so a change of sound is a new line.
            if (mWarning != nullptr && (warnings.empty() || warnings.back() != mWarning->getAudio()))
                warnings.push_back(mWarning->getAudio());
            if (mGong != nullptr)
                gong = mGong->getAudio();
        }
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(gong, c.gong);
        EXPECT_EQ(mFeature.meEndAudioState, 0);
        AudioMixer::DestroyInstance(mWarning);
        AudioMixer::DestroyInstance(mGong);
    }
}

// A cancelled feature is idle at once and says nothing more of its end.
TEST_F(BaseFeatureTest, ACancelEndsTheFeatureAndSilencesItsCountdown)
{
    Define(10.0f, KE_NONE, true, E_BONUS_RAIN, true);
    mFeature.Trigger();
    // 2 s left: "three" has been said.
    for (int i = 0; i < 8; ++i) {
        Step(1.0f, 1.0f);
        mFeature.UpdateFeatureEndAudio(mWarning, mGong);
    }
    ASSERT_NE(mWarning, nullptr);
    ASSERT_NE(mFeature.meEndAudioState, 0);
    AudioMixer::DestroyInstance(mWarning);
    // A panel of the feature's record stands on the HUD: the cancel takes it off.
    HUDOverlay::mFeatureScoreStack.AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                                              1.0f, true);
    ASSERT_TRUE(HUDOverlay::mFeatureScoreStack.DoesFeatureScoreExist(E_BONUS_RAIN));
    mFeature.Cancel();
    EXPECT_FALSE(mFeature.getIsActive());
    EXPECT_FALSE(HUDOverlay::mFeatureScoreStack.DoesFeatureScoreExist(E_BONUS_RAIN));
    for (int i = 0; i < 10; ++i) {
        Step(1.0f, 1.0f);
        mFeature.UpdateFeatureEndAudio(mWarning, mGong);
    }
    EXPECT_EQ(mWarning, nullptr);
    EXPECT_EQ(mGong, nullptr);
}

// A panel's number counts up to its points over the frames with a new text in most of them,
// formatted in place in the panel's own text: no heap call once the panel is built.
TEST_F(BaseFeatureTest, APanelsCountingNumberIsFormattedWithoutAHeapCall)
{
    HUDOverlay::mFeatureScoreStack.AddFeature(E_BONUS_RAIN, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN,
                                              1.0f, true);
    ASSERT_EQ(HUDOverlay::mFeatureScoreStack.getFeatureScores().size(), 1u);
    FeatureScore& panel = *HUDOverlay::mFeatureScoreStack.getFeatureScores()[0];
    panel.AddPoints(1234567);
    View::mfGameTimestep = KF_STEP;
    const size_t before = vystl::AllocationCount();
    for (int i = 0; i < 200 && panel.getShownScore() < panel.getTargetScore(); ++i)
        panel.UpdateScore();
    panel.UpdateScore();
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(panel.getShownScore(), 1234567);
    EXPECT_EQ(vystl::printable_ascii(panel.getScoreText().getText()),
              vystl::printable_ascii(ZarvoLib::LanguageManager::FormatNumber(1234567, true, 9, true, true)))
        << "the text shows the whole count, padded as before";
}

TEST_F(BaseFeatureTest, AScoringTriggerIsCountedAndStacksAPanelInTheTimedModeOnly)
{
    struct Case {
        Progression::EGameMode mode;
        size_t panels;
    };
    const Case cases[] = {{Progression::E_GAME_MODE_ARCADE, 0}, {Progression::E_GAME_MODE_ENDLESS, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Progression::SetCurrentGameMode(c.mode);
        HUDOverlay::mFeatureScoreStack.Reset();
        const int before = Results::miScoringFeaturesTriggered;
        Define(2.0f, KE_NONE, false, E_BONUS_TAXI, true);
        mFeature.Trigger();
        EXPECT_EQ(Results::miScoringFeaturesTriggered, before + 1);
        EXPECT_EQ(HUDOverlay::mFeatureScoreStack.getFeatureScores().size(), c.panels);
        Define(2.0f);
        mFeature.Trigger();
        EXPECT_EQ(Results::miScoringFeaturesTriggered, before + 1) << "a row that does not score";
    }
}

} // namespace
} // namespace FeatureTest
