// A second play in one run of the game starts as the first did: the player plays a level, quits to
// the start menu and plays it again, all in one prepared game, with none of the test fixtures'
// resets between. What one play leaves in the game's statics (a feature's count, a finale's power,
// the vehicle the camera framed) must not carry into the next.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlay.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/BadCopCarManager.h"
#include "ZarvoLibFeatures/BulldozerManager.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/GasTankManager.h"
#include "ZarvoLibFeatures/GoodCopCarManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/LimoManager.h"
#include "ZarvoLibFeatures/MissileTruckManager.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibFeatures/TaxiManager.h"
#include "ZarvoLibFeatures/WeatherFeatures.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/AchievementManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibRendering/ZoomManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/WorldScreenCarSelect.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace PlayAgainTests {
namespace {

using LevelPlay::Game;
using namespace ZarvoLib;

// The text form lets bools, ints, floats and plain enums share one list and be compared with ==. A
// bool reads as 0 or 1 and an enum as its number. A float keeps the stream's default six
// significant digits, so 0.1234567 and 0.1234568 read alike and pass as equal.
template <class T>
std::string Text(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// A static the game keeps, by its name in code, and its value as text.
struct Field {
    // The macro's text of the expression, a string literal, so the pointer stays good for the
    // whole run.
    const char* mName;
    // Captures nothing and reads the static at the moment it is called, not when the table is
    // built. That is why one table can serve all the snapshots of a test.
    std::function<std::string()> mRead;
};

// clang-format off
#define FIELD(expr) Field{#expr, [] { return Text(expr); }}
// clang-format on

// What each play starts afresh: the counts and states of the features, the finales and their
// effects, the thresholds, the last hurrah, the world screen's play, the results and the awards.
// clang-format off
const std::vector<Field>& Fields()
{
    // Built once, on the first call, and never changed, so a row's index means the same field in
    // every snapshot. Pointers enter as a test against null and containers by their size, since an
    // address may differ between two plays that are otherwise alike. A new static that play
    // changes needs a row here, or the test does not see it carry over.
    static const std::vector<Field> fields = {
        FIELD(FeatureThresholdManager::miCount),
        FIELD(FeatureThresholdManager::miTotalCount),
        FIELD(FeatureThresholdManager::miThresholdIndex),
        FIELD(FeatureThresholdManager::mbFinished),
        FIELD(FeatureThresholdManager::mbReadyToTriggerWheelOfFortune),
        FIELD(FeatureThresholdManager::meFeatureState),
        FIELD(FeatureThresholdManager::mfTimeInAnimatingState),
        FIELD(FeatureThresholdManager::mFeatureToTrigger.size()),
        FIELD(SpecialVehicleThresholdManager::miThresholdIndex),
        FIELD(SpecialVehicleThresholdManager::miVehiclesCrashed),
        FIELD(SuperFeatureManager::mfSuperFeaturePower),
        FIELD(SuperFeatureManager::miSuperFeatureRawPower),
        FIELD(SuperFeatureManager::mbPlayingStartHUD),
        FIELD(SuperFeatureManager::mbPlayingEndHUD),
        FIELD(SuperFeatureManager::mbFinished),
        FIELD(SuperFeatureManager::mbFadingMusic),
        FIELD(SuperFeatureManager::mfMusicFade),
        FIELD(SuperFeatureManager::mStartHUDMessageID.miId),
        FIELD(SuperFeatureManager::mEndHUDMessageID.miId),
        FIELD((SuperFeatureManager::mCurrentSuperFeature != nullptr)),
        FIELD(SuperFeatureState::mbIsPlayingSuperFeature),
        FIELD(SuperFeatureState::mbSuperFeatureWasReached),
        FIELD(SuperFeatureEffects::meEffectsState),
        FIELD(SuperFeatureEffects::mfTimeSinceStarted),
        FIELD(SuperFeatureEffects::meRainingState),
        FIELD(SuperFeatureEffects::mfRainAmount),
        FIELD(SuperFeatureEffects::meShakeType),
        FIELD(SuperFeatureEffects::meLightningType),
        FIELD(SuperFeatureEffects::mfTimeToNextLightning),
        FIELD(LastHurrah::mbInLastHurrah),
        FIELD(LastHurrah::mbInLastActivatedThisStage),
        FIELD(LastHurrah::mHUDMessageID.miId),
        FIELD(LastHurrah::mfGracePeriodElapsed),
        FIELD(LastHurrah::mfSafetyTimeout),
        FIELD(QuakeManager::mfQuakePendingTimeout),
        FIELD((Detonator::mpDetonated != nullptr)),
        FIELD(BadCopCarManager::maBadCopsInfo.size()),
        FIELD(TaxiManager::maTaxiInfo.size()),
        FIELD(MissileTruckManager::mMissileId.IsValid()),
        FIELD(MissileTruckManager::mTruckInfo.getIsValid()),
        FIELD(GoodCopCarManager::maGoodCopsInfo.size()),
        FIELD(BulldozerManager::mBulldozerInfo.getIsValid()),
        FIELD(LimoManager::mLimoInfo.getIsValid()),
        FIELD(GasTankManager::mGasTankerInfo.getIsValid()),
        FIELD(FeatureManager::maFeaturesLoaded.size()),
        FIELD(FeatureManager::mManholeManager.getIsActive()),
        FIELD(FeatureManager::mMagnetManager.getIsActive()),
        FIELD(FeatureManager::mIceCreamVanManager.getIsActive()),
        FIELD(FeatureManager::mTaxiManager.getIsActive()),
        FIELD(FeatureManager::mMeteorManager.getIsActive()),
        FIELD(FeatureManager::mManholeManager.mfGameTimeActive),
        FIELD(FeatureManager::mMagnetManager.mfGameTimeActive),
        FIELD(FeatureManager::mIceCreamVanManager.mfGameTimeActive),
        FIELD(FeatureManager::mTaxiManager.mfGameTimeActive),
        FIELD(FeatureManager::mMeteorManager.mfGameTimeActive),
        FIELD(StarAwardManager::maCurrentLevelStarsWon.size()),
        FIELD(WorldScreenObjects::miSpecialVehicleCalls),
        FIELD(WorldScreenObjects::mbShowingTryAgainMessage),
        FIELD(WorldScreenObjects::mbTickerTape),
        FIELD(WorldScreenObjects::mbPlayCountdownAudio),
        FIELD(WorldScreenObjects::mbZudavOverDetected),
        FIELD(WorldScreenObjects::miMaxNumOfEscapingVehicles),
        FIELD(WorldScreenCarSelect::miPlayCarSelectSoundCalls),
        FIELD(ZoomManager::mZoomTrafficId.IsValid()),
        FIELD(SimSpeedManager::GetSimulationSpeed()),
        FIELD(AudioMixer::mbFadingHUDIn),
        FIELD(AudioMixer::mbFadingHUDOut),
        FIELD(AudioMixer::mbPreviouslyPlayingHUDMessage),
        FIELD(LightingMixer::mbPlayingLightTransition),
        FIELD(LightingMixer::mbLerpToNewLight),
        FIELD(LightingMixer::mfLerpElapsed),
        FIELD(LightingMixer::miSuperFeatureLightingVersion),
        FIELD(Results::miNumCrashedVehicles),
        FIELD(Results::miPropsDamaged),
        FIELD(Results::miFeaturesScore),
        FIELD(Results::miSuperFeatureScore),
        FIELD(Results::miCurrentPropChain),
        FIELD(Results::mfDistanceDriven),
        FIELD(Results::miTimesFellOut),
        FIELD(Results::miStagesComplete),
        FIELD(Results::miScoringFeaturesTriggered),
        FIELD(Results::miWheelOfFortunesTriggered),
        FIELD(AchievementManager::mfShowAchievementTimeRemaining),
        FIELD(AchievementManager::miGoldCarScore),
        FIELD(AchievementManager::miMoneyBagScore),
        FIELD(AchievementManager::miPlayerSmashbreakerVehiclesHit),
        FIELD(AchievementManager::miSmashbreakerSkillshots),
        FIELD(AchievementManager::mbFogConditionsMet),
        FIELD(AchievementManager::miLongestDemolitionChain),
        FIELD(PopUpManager::getNumPopUps()),
        FIELD(WorldScreen::miTryAgainMessages),
        FIELD(WorldScreen::mbTryingAgain),
        FIELD(WorldScreen::mbSmashbreakerPossible),
        FIELD(WorldScreen::mbPauseLevel),
        FIELD(WorldScreen::mbDoPause),
        FIELD(WorldScreen::maCrashReports.size()),
        FIELD(WorldScreen::maTrafficReports.size()),
        FIELD(WorldScreen::miExplosionCount),
        FIELD(WorldScreen::mTryAgainMessageId.miId),
        FIELD(WorldScreen::meNextWheelOfFortune),
        FIELD(WorldScreen::mfTimeSinceLastChance),
        FIELD(WorldScreen::mbDriveInAgainPending),
        FIELD(WorldScreen::mLastSpecialVehicleCall.miLane),
        FIELD(HUDOverlay::mAftermath.getIsTriggered()),
        FIELD(HUDOverlay::mAftermath.IsOver()),
        FIELD(HUDOverlay::mHUDMessageManager.getNumQueued()),
        FIELD((HUDOverlay::mHUDMessageManager.getCurrentMessage() != nullptr)),
        FIELD(HUDOverlay::mPauseButton.getVisible()),
        FIELD(FlowManager::mbIsLeavingZudavOver),
        FIELD(FlowManager::mbIsShowingRaiseArmsPopUp),
        FIELD((TutorialPopUpManager::GetZudavDelay() > 0.0f)),
        FIELD(VoiceOverQueue::getIsQueuing()),
        FIELD(VoiceOverQueue::getInterrupt()),
    };
    return fields;
}
// clang-format on

#undef FIELD

// One snapshot of the table: entry i is the value of Fields()[i] now. The test relies on this
// order to find the name of a value that differs.
std::vector<std::string> Read()
{
    std::vector<std::string> values;
    for (const Field& field : Fields())
        values.push_back(field.mRead());
    return values;
}

// Plays again from the start menu, as the event select does: the same level, mode and car.
void StartLevelFromTheMenu(const char16_t* level)
{
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    // The mode is looked up from the level, so a scenario names only its level and cannot pair it
    // with the wrong mode.
    Progression::SetCurrentGameMode(static_cast<Progression::EGameMode>(Levels::LevelGameMode(level)));
    Progression::SetCurrentLevel(level);
    Progression::getCurrentSession()->StartRound();
    // Set outright, so the second play begins at intersection 0 wherever the first one ended.
    Progression::SetCurrentIntersection(0);
    // The move to the load screen comes last, once the mode, level and round it is to load are
    // chosen. It only starts the load: the caller still has to run frames until play begins.
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_LEVEL_LOAD);
}

// A way to leave a play: what it does after play starts, before the player quits.
struct Scenario {
    // Also the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* mName;
    const char16_t* mLevel;
    // Called with the level already playing. It returns nothing, which the ASSERT macros need in a
    // function that uses them.
    std::function<void(Game&)> mPlay;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as Scenario.
// Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.mName;
}

// Frames of play in which the player's car drives into the traffic.
void CrashAway(Game& run, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Asked for again before each frame, so the car is sent into the traffic throughout the
        // run and not just once at its start.
        LevelPlay::CrashTheCarIntoTheTraffic();
        run.Frame();
    }
}

// Each row becomes one test with a game of its own. The rows differ in which statics they stir up,
// so a value left behind by one feature shows under the name of the play that used it.
const Scenario kScenarios[] = {
    {"taxis", u"arcade1",
     [](Game& run) {
         FeatureManager::TriggerFeature(u"taxi");
         CrashAway(run, 900);
     }},
    {"features", u"arcade1",
     [](Game& run) {
         CrashAway(run, 200);
         // Eight features, 30 frames apart, after 200 frames of crashing: 200 + 8 * 30 = 440
         // frames in all. The loop switches none of them off, so the player may quit with several
         // still active.
         for (const char16_t* key :
              {u"manhole", u"meteor", u"magnet", u"ice_cream", u"rain", u"hole", u"detonator", u"speed_up"}) {
             FeatureManager::SetFeatureActive(key, true);
             CrashAway(run, 30);
         }
     }},
    {"special_vehicles", u"arcade1",
     [](Game& run) {
         CrashAway(run, 120);
         for (const char16_t* key : {u"bad_cops", u"good_cops", u"gas", u"bulldozer", u"limo", u"missile",
                                     u"bank_van", u"pizza_van", u"ambulance", u"gold_car", u"sports_car"}) {
             // Each call is given 90 frames before the next, whether or not the earlier vehicle
             // has gone: 120 + 11 * 90 = 1110 frames in all.
             FeatureManager::TriggerFeature(key);
             CrashAway(run, 90);
         }
     }},
    {"finale", u"arcade1",
     [](Game& run) {
         CrashAway(run, 200);
         // The power is given outright, so the finale does not depend on how much the 200 frames
         // of crashing earned. The 300 frames after the trigger let its effects, lighting and
         // messages move on before the player quits.
         SuperFeatureManager::SetSuperFeaturePower(1.0f);
         SuperFeatureManager::TriggerSuperFeature();
         CrashAway(run, 300);
     }},
    {"endless", u"endless1", [](Game& run) { CrashAway(run, 1500); }},
    {"finished", u"classic1",
     [](Game& run) {
         // Here nobody drives the car into the traffic: the level is left to run to its end by
         // itself, within 6000 frames.
         ASSERT_TRUE(run.RunUntil(LevelPlay::LevelLeft, 6000)) << "the level plays to its end";
         // The wait for the rewards screen is not asserted. The quit is made from whichever screen
         // is up after at most 120 frames.
         run.RunUntil([] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_REWARDS; },
                      120);
     }},
};

// Adds no set-up or tear-down of its own; it only ties the test to its Scenario parameter.
class PlayAgain : public testing::TestWithParam<Scenario> { };

// Takes three snapshots of the table: as the first play starts, after the scenario has run, and as
// the second play starts. The first and the last must agree row by row.
TEST_P(PlayAgain, TheSecondPlayStartsAsTheFirst)
{
    // This one object carries both plays. A second Game for the second play would start from a
    // newly prepared game and hide what the first left behind.
    Game run(GetParam().mLevel);
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    // Read as soon as IsPlaying holds, as the second snapshot is, so values that run with play
    // time are compared at the same point of each play.
    const std::vector<std::string> first = Read();
    GetParam().mPlay(run);
    const std::vector<std::string> played = Read();
    // Guards against an empty pass: if the scenario had changed nothing, equal snapshots would
    // prove nothing. One differing row is enough.
    ASSERT_NE(played, first) << "the play changes what the table reads";
    FlowManager::QuitToStartMenu();
    // The quit is given up to 600 frames to reach the main menu, and the replay is started only
    // from there, as a player would.
    ASSERT_TRUE(run.RunUntil(
        [] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_MAIN_MENU; }, 600));
    StartLevelFromTheMenu(GetParam().mLevel);
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    const std::vector<std::string> second = Read();
    // EXPECT rather than ASSERT, so one run lists every row that carried over. If a count read 0
    // at first, 12 after the play and 12 again at the second start, the message names it, shows 12
    // against 0 and adds "(played: 12)", which points to a value left over rather than one set
    // anew.
    for (size_t i = 0; i < Fields().size(); ++i)
        EXPECT_EQ(second[i], first[i]) << Fields()[i].mName << " (played: " << played[i] << ")";
}

// The scenario's name replaces the default index, so one way of leaving a play can be run alone,
// for example Plays/PlayAgain.TheSecondPlayStartsAsTheFirst/taxis.
INSTANTIATE_TEST_SUITE_P(Plays, PlayAgain, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& param) { return param.param.mName; });

} // namespace
} // namespace PlayAgainTests
