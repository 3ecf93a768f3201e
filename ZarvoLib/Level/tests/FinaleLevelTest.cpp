// Zeru Rezi levels of the catalogue whose final threshold names each finale in turn,
// played in this process on the default data set: a zudav a frame fills the feature meter, the
// final threshold hands the stage over to its finale, the finale runs to its end, and the level
// ends through FinishedLevel. One frame of each finale is compared with a golden, and what the
// finale hit scored under its own record.
//
// The catalogue's first thresholds name features not built yet, which never become active, so the
// arcade meter would wait for them for ever: the count starts at a later threshold (the final one,
// or the meteor shower's in the plane's level).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelPlay.h"
#include "Platform/GoldenImage.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/MeteorManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using LevelPlay::Game;
using LevelPlay::LevelLeft;
using ZarvoLib::FeatureThresholdManager;
using ZarvoLib::FlowManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::Object;
using ZarvoLib::Progression;
using ZarvoLib::SuperFeature;
using ZarvoLib::SuperFeatureManager;
using ZarvoLib::WorldScreen;

// The traffic and parked vehicles in the world.
int CountVehicles()
{
    int count = 0;
    for (Object* object : Object::maObjects)
        if (object != nullptr && !object->getIsUnloaded() && object->getIsNonPlayerVehicle())
            ++count;
    return count;
}

struct Finale {
    const char16_t* level;
    const char16_t* key;
    const char* golden;
    // Game seconds after the trigger of the frame compared with the golden.
    float goldenTime;
    // How long the finale plays, game seconds (the tornado's simulation seconds run as fast).
    float duration;
    // The score record its hits count under.
    ZarvoLib::EBonusScoreType bonus;
    // The golden of a frame once it is over (what it leaves on the ground), if any.
    const char* afterGolden = nullptr;
};

// Counting starts at the threshold (the final one for -1).
void StartAtThreshold(int index)
{
    const int count = static_cast<int>(FeatureThresholdManager::getThresholds().size());
    FeatureThresholdManager::miThresholdIndex = index < 0 ? count - 1 : index;
    FeatureThresholdManager::miCount = 0;
    FeatureThresholdManager::mFeatureToTrigger = FeatureThresholdManager::GetNextFeatureName();
}

// The meteors seen while the shower runs.
struct MeteorWatch {
    int miMostAtOnce = 0;
    int miWithCraterBody = 0;
    // Meteors that struck the player's car (each records where it struck).
    int miPlayerHits = 0;
    // Serials of the meteors seen with a body (a new meteor may take a freed one's address).
    vystl::vector<int> maSeen;
    vystl::vector<int> maHitPlayer;

    void Look()
    {
        const auto& meteors = ZarvoLib::MeteorManager::GetMeteors();
        miMostAtOnce = std::max(miMostAtOnce, static_cast<int>(meteors.size()));
        for (const ZarvoLib::Meteor* meteor : meteors) {
            const int serial = meteor->getId()->getDEBUGValue();
            if (meteor->getIsPhysical() && std::find(maSeen.begin(), maSeen.end(), serial) == maSeen.end()) {
                maSeen.push_back(serial);
                ++miWithCraterBody;
            }
            if (meteor->getPlayerHitPosition() != Microsoft::Xna::Framework::Vector3::mZero &&
                std::find(maHitPlayer.begin(), maHitPlayer.end(), serial) == maHitPlayer.end()) {
                maHitPlayer.push_back(serial);
                ++miPlayerHits;
            }
        }
    }
};

// What moves a finale on: its first timeline's clock and score time, the tidal wave's front and
// the monster's walk.
struct FinaleClock {
    float mfTimeline = 0.0f;
    float mfScoreTime = 0.0f;
    float mfFrontX = 0.0f;
    float mfWalk = 0.0f;

    explicit FinaleClock(SuperFeature& feature)
        : mfTimeline(feature.mAnimator.GetTime(0)), mfScoreTime(feature.mfFeatureScoreTime)
    {
        if (auto* wave = dynamic_cast<ZarvoLib::TidalWave*>(&feature))
            mfFrontX = wave->mFrontScreenPosition.X;
        if (auto* monster = dynamic_cast<ZarvoLib::Monster*>(&feature); monster && monster->mpInstance)
            mfWalk = monster->mpInstance->mAnimator.GetTime(
                monster->mpInstance->mPartTimelines[ZarvoLib::EBodyPart::E_BODY]);
    }
    bool operator==(const FinaleClock&) const = default;
};

// A second of the level paused (the pause screen's pause) holds the finale where it is.
void ExpectPauseFreezes(Game& run, SuperFeature& feature)
{
    const FinaleClock before(feature);
    FlowManager::mWorldScreen->PauseLevel();
    for (int i = 0; i < 30; ++i)
        run.Frame();
    EXPECT_TRUE(FinaleClock(feature) == before) << "paused";
    FlowManager::mWorldScreen->ResumeLevel();
    run.Frame();
    EXPECT_FALSE(FinaleClock(feature) == before) << "resumed";
}

class FinaleLevelTest : public testing::TestWithParam<Finale> { };

TEST_P(FinaleLevelTest, TheFinalThresholdsFinalePlaysToItsEndAndTheLevelEnds)
{
    const Finale& finale = GetParam();
    Game run(finale.level);
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    // The frame rate counts real time: off, so the frames compare.
    run.Host().SetShowFPSPreference(false);
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    ASSERT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    const ZarvoLib::Stage* stage = Progression::getCurrentStage();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->GetStageSuperFeature(), finale.key);
    SuperFeature* feature = SuperFeatureManager::mCurrentSuperFeature;
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->meType, SuperFeatureManager::GetSuperFeatureType(finale.key));

    // The traffic comes into the junction and the player's car crashes into it there;
    // then a zudav a frame until the final threshold hands the stage over to the finale.
    ASSERT_TRUE(run.RunUntil([] { return CountVehicles() >= 1; }, 900)) << CountVehicles();
    ASSERT_TRUE(run.RunUntil(LevelPlay::CrashTheCarIntoTheTraffic, 600));
    const int hitsBefore = ZarvoLib::Results::maSuperFeatureScores[finale.bonus].miHits;
    StartAtThreshold(-1);
    ASSERT_TRUE(run.RunUntil(
        [] {
            if (!SuperFeatureManager::IsPlayingEndSequence())
                FeatureThresholdManager::IncrementCount();
            return SuperFeatureManager::getSuperFeatureWasReached();
        },
        3000));
    EXPECT_TRUE(feature->getIsPlaying());
    EXPECT_TRUE(SuperFeatureManager::getPlayingCurrentSuperFeature());
    EXPECT_EQ(SuperFeatureManager::GetCurrentBonusType(), finale.bonus);

    // The finale plays on; one frame of it is compared with the golden.
    float played = 0.0f;
    bool compared = false;
    bool fadedOut = false;
    while (feature->getIsPlaying() && played < finale.duration + 2.0f) {
        run.Frame();
        played += ZarvoLib::View::GetGameTimestep();
        // The car that drove off makes way: it has faded out a second into the finale.
        if (!fadedOut && played > 1.1f && WorldScreen::mPlayer.getHasAVehicle()) {
            fadedOut = true;
            EXPECT_EQ(WorldScreen::mPlayer.getCurrentPlayerVehicle()->GetFadeAmount(), 0.0f);
        }
        if (!compared && played >= finale.goldenTime) {
            compared = true;
            Platform::RgbaImage image;
            ASSERT_TRUE(run.DrawFrame(&image));
            const Platform::GoldenResult result =
                Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + finale.golden, 2);
            EXPECT_TRUE(result.mbMatched) << result.mMessage;
            ExpectPauseFreezes(run, *feature);
        }
    }
    EXPECT_TRUE(compared);
    EXPECT_TRUE(fadedOut);
    EXPECT_FALSE(feature->getIsPlaying()) << "the finale ends";
    if (finale.afterGolden != nullptr) {
        // What it leaves lies at the junction's right edge: the camera looks there for this
        // frame.
        WorldScreen::mCamera.SnapCameraToLookAt(Microsoft::Xna::Framework::Vector3(165.0f, 87.0f, 0.0f));
        Platform::RgbaImage image;
        ASSERT_TRUE(run.DrawFrame(&image));
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + finale.afterGolden, 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
    }
    EXPECT_NEAR(played, finale.duration, 0.5f);
    EXPECT_GT(ZarvoLib::Results::maSuperFeatureScores[finale.bonus].miHits, hitsBefore)
        << "what it hit scored under its record";

    // The score slides out, the music fades, the end message shows; then the level ends.
    const bool left = run.RunUntil(LevelLeft, 1500);
    EXPECT_TRUE(left) << "fading " << SuperFeatureManager::mbFadingMusic << ", end message "
                      << SuperFeatureManager::getIsPlayingEndMessage() << ", finished "
                      << SuperFeatureManager::getIsFinished() << ", end sequence "
                      << SuperFeatureManager::IsPlayingEndSequence() << ", meter "
                      << HUDOverlay::mArcadeMeter.miThresholdState << ", score out "
                      << HUDOverlay::mArcadeMeter.getFinishedSuperFeatureScoreAnimationOut();
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Finales, FinaleLevelTest,
    testing::Values(
        Finale{u"arcade1", u"tornado", "finale_tornado.png", 5.0f, 14.0f, ZarvoLib::E_BONUS_TORNADO},
        Finale{u"arcade10", u"UFO", "finale_ufo.png", 6.0f, 13.9f, ZarvoLib::E_BONUS_UFO},
        Finale{u"arcade4", u"plane", "finale_plane.png", 6.0f, 14.0f, ZarvoLib::E_BONUS_PLANE},
        Finale{u"arcade13", u"super_meteor", "finale_super_meteor.png", 4.5f, 11.0f,
               ZarvoLib::E_BONUS_SUPER_METEOR},
        Finale{u"arcade7", u"tidal_wave", "finale_tidal_wave.png", 4.7f, 10.0f, ZarvoLib::E_BONUS_TIDAL_WAVE},
        Finale{u"arcade16", u"monster", "finale_monster.png", 1.45f, 13.0f, ZarvoLib::E_BONUS_MONSTER,
               "finale_monster_footprints.png"}),
    [](const testing::TestParamInfo<Finale>& param) {
        const std::u16string key(param.param.key);
        return std::string(key.begin(), key.end());
    });

// The meteor shower of the plane's level (its second threshold), played after the player's first
// zudav into traffic, as in a level: nine meteors fall, each leaves a crater body; those aimed at
// the player's car bring it back for a drive-in again rather than a try-again of the stage; and
// the count goes on once the shower is over.
TEST(MeteorLevelTest, TheMeteorShowerThresholdDropsNineMeteorsThatEachLeaveACrater)
{
    Game run(u"arcade4");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_TRUE(run.RunUntil([] { return CountVehicles() >= 4; }, 900));
    // The player's car crashes into a traffic vehicle: the first zudav of the stage.
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    auto* car = dynamic_cast<ZarvoLib::PlayerVehicle*>(WorldScreen::mPlayer.getCurrentPlayerVehicle());
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(run.RunUntil(LevelPlay::CrashTheCarIntoTheTraffic, 600));
    ASSERT_TRUE(car->getHasCrashed());
    ASSERT_TRUE(WorldScreen::mPlayer.getSmashbreakerAvailable()) << "a zudav into traffic";
    ASSERT_NE(car->getCurrentState(), ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING);
    const int tryAgainMessages = WorldScreen::miTryAgainMessages;

    StartAtThreshold(1);
    ASSERT_EQ(FeatureThresholdManager::GetNextFeatureName(), u"meteor");
    const ZarvoLib::MeteorManager& shower = ZarvoLib::FeatureManager::mMeteorManager;
    MeteorWatch meteors;
    bool started = false;
    // The crashed car drives again only once it is brought back for a drive-in again.
    bool drivenInAgain = false;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            drivenInAgain =
                drivenInAgain || (WorldScreen::mPlayer.getHasAVehicle() &&
                                  WorldScreen::mPlayer.getCurrentPlayerVehicle()->getCurrentState() ==
                                      ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING);
            started = started || shower.getIsShowerActive();
            if (!started)
                FeatureThresholdManager::IncrementCount();
            meteors.Look();
            return started && !shower.getIsShowerActive() && shower.getMeteors().empty();
        },
        1500));
    EXPECT_EQ(shower.getMeteorsSpawned(), ZarvoLib::MeteorManager::KI_NUM_METEORS);
    EXPECT_EQ(meteors.miWithCraterBody, ZarvoLib::MeteorManager::KI_NUM_METEORS);
    EXPECT_GE(meteors.miMostAtOnce, 2) << "they fall faster than they fade";
    EXPECT_GE(meteors.miPlayerHits, 1) << "a meteor aimed at the player's car strikes it";
    EXPECT_TRUE(drivenInAgain) << "the struck car drives in again";
    EXPECT_EQ(WorldScreen::miTryAgainMessages, tryAgainMessages) << "a strike is no try-again";
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miOnStageTryAgain, 0);
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    EXPECT_NE(WorldScreen::mPlayer.getCurrentPlayerVehicle()->getCurrentState(),
              ZarvoLib::Vehicle::E_VEHICLE_STATE_EXPLODED)
        << "the strike does not destroy the player's car";
    EXPECT_EQ(FeatureThresholdManager::GetThresholdIndex(), 2) << "the final threshold comes next";
}

} // namespace
