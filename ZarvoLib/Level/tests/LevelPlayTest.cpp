// Levels of the catalogue played to their end in this process on the default data set, the menus
// skipped: the level loads step by step, play starts after the event card, and the mode's end rule
// ends it through the zudav-over message and the front-end load, which unloads the level.
#include <gtest/gtest.h>

#include <cmath>

#include "XnaHardware/HardwareInterface.h"
#include "LevelPlay.h"
#include "NoSpecialVehicles.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/TimedFeatures.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDMessageTryAgain.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using LevelPlay::Game;
using LevelPlay::LevelLeft;
using LevelPlay::Touch;
using ZarvoLib::FlowManager;
using ZarvoLib::HUDOverlay;
using ZarvoLib::MixerInstance;
using ZarvoLib::Progression;
using ZarvoLib::Results;
using ZarvoLib::WorldScreen;

TEST(LevelPlay, AClassicLevelWithoutTouchesPlaysThroughItsAftermathToTheFrontEnd)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600)) << "the level loads and play starts";
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_CLASSIC);
    EXPECT_TRUE(FlowManager::mWorldScreen->getIsInScene());
    EXPECT_GT(WorldScreen::mTrafficManager.getNumTotal(), 0) << "the stage's traffic is planned";
    EXPECT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    // The start-up's deferred load gave rounded backgrounds (subtitles, the achievement line) the
    // sheets' corner image.
    EXPECT_NE(ZarvoLib::CGt2dRenderer::GetCornerTexture(), nullptr);
    EXPECT_EQ(ZarvoLib::CGt2dRenderer::GetCornerTexture(),
              ZarvoLib::ImageDictionary::GetTexture(ZarvoLib::ImageDictionary::E_IMAGE_CORNER));

    bool aftermathStarted = false;
    bool aftermathOver = false;
    bool zudavOverShown = false;
    bool pauseButtonDuringZudavOver = false;
    const bool left = run.RunUntil(
        [&] {
            aftermathStarted = aftermathStarted || HUDOverlay::mAftermath.getIsTriggered();
            aftermathOver = aftermathOver || HUDOverlay::mAftermath.IsOver();
            const bool zudavOver = FlowManager::mWorldScreen->getZudavOverMessageId().IsValid();
            zudavOverShown = zudavOverShown || zudavOver;
            pauseButtonDuringZudavOver =
                pauseButtonDuringZudavOver || (zudavOver && HUDOverlay::mPauseButton.getVisible());
            return LevelLeft();
        },
        6000);
    EXPECT_TRUE(left) << "after " << run.getFrame() << " frames: crashed " << Results::miNumCrashedVehicles
                      << ", escaped " << WorldScreen::mTrafficManager.getNumEscaped() << " of "
                      << WorldScreen::mTrafficManager.getNumTotal();
    EXPECT_TRUE(aftermathStarted);
    EXPECT_TRUE(aftermathOver);
    EXPECT_TRUE(zudavOverShown);
    EXPECT_FALSE(pauseButtonDuringZudavOver) << "the zudav-over hides the pause button";
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
    // The tutorial hears of the drive-in and of each escape of the mode; the voice-overs of the
    // zudav-over.
    const ZarvoLib::TutorialPopUpManager::Counters& tutorial = ZarvoLib::TutorialPopUpManager::GetCounters();
    EXPECT_EQ(tutorial.miDriveIn, 1);
    EXPECT_GT(Results::miTotalArcadeOrClassicEscapes, 0);
    EXPECT_EQ(tutorial.miClassicEscape, Results::miTotalArcadeOrClassicEscapes);
    EXPECT_EQ(tutorial.miArcadeEscape, 0);
    EXPECT_EQ(ZarvoLib::VoiceOverQueue::GetCounters().miZudavOverStart, 1);
    // The front-end load waits for a drawn frame, and the fixture draws every 60th frame.
    run.RunUntil([] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_REWARDS; }, 120);
    EXPECT_FALSE(FlowManager::mWorldScreen->getIsInScene()) << "the front-end load unloaded the level";
    EXPECT_EQ(WorldScreen::mPhysicsWorld, nullptr);
}

// The pause button shows while a pause may start: not while the try-again message waits for the
// player, when a pause request is also ignored; a request while play runs pauses the level at the
// next frame. The requests come as the host sends them, through the view.
TEST(LevelPlay, APauseStartsOnlyWhileThePauseButtonShows)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    run.Frame();
    EXPECT_TRUE(HUDOverlay::mPauseButton.getVisible());

    WorldScreen::ShowTryAgainMessage();
    ASSERT_TRUE(run.RunUntil(
        [] {
            return HUDOverlay::mHUDMessageManager.GetCurrentHUDMessageType() ==
                   ZarvoLib::HUDMessageData::E_TRY_AGAIN;
        },
        30));
    run.Frame();
    EXPECT_FALSE(HUDOverlay::mPauseButton.getVisible());
    ZarvoLib::View::RequestPause();
    run.Frame();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_WORLD) << "the request is ignored";

    // The player taps the message away; play goes on with the button back.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            auto* tryAgain = dynamic_cast<ZarvoLib::HUDMessageTryAgain*>(
                HUDOverlay::mHUDMessageManager.getCurrentMessage());
            if (tryAgain != nullptr && !tryAgain->getIsLeaving())
                run.TapCentre();
            return HUDOverlay::mPauseButton.getVisible();
        },
        300));
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miOnStageTryAgain, 1);
    ZarvoLib::View::RequestPause();
    run.Frame();
    EXPECT_TRUE(WorldScreen::mbPauseLevel);
    run.Frame();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
}

// The first zudav of a stage decides what follows it: into traffic it unlocks the smashbreaker
// and arms the zudav card (which teaches the flick); into nothing (a wall, the ground) it asks the
// player to try again and arms no card.
TEST(LevelPlay, OnlyAFirstZudavIntoTrafficArmsTheZudavCard)
{
    for (const bool intoTraffic : {false, true}) {
        SCOPED_TRACE(intoTraffic ? "into traffic" : "into nothing");
        Game run(u"classic1");
        if (!run.IsReady())
            GTEST_SKIP() << "no GL context";
        ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
        ZarvoLib::Object* other = nullptr;
        if (intoTraffic) {
            ASSERT_TRUE(run.RunUntil(
                [&] {
                    for (int i = 0; i < WorldScreen::mTrafficManager.getCarCount() && other == nullptr; ++i)
                        other = WorldScreen::mTrafficManager.GetVehicle(i);
                    return other != nullptr;
                },
                600));
        }
        ZarvoLib::BasePlayerVehicle* car = WorldScreen::mPlayer.getCurrentPlayerVehicle();
        ASSERT_NE(car, nullptr);
        car->StartCrashing(car->getPosition(), other);
        EXPECT_EQ(ZarvoLib::TutorialPopUpManager::GetZudavDelay(),
                  intoTraffic ? ZarvoLib::TutorialPopUpManager::KF_ZUDAV_DELAY : -1.0f);
        EXPECT_EQ(WorldScreen::mPlayer.getSmashbreakerAvailable(), intoTraffic);
        const bool tryAgain = run.RunUntil(
            [] {
                return HUDOverlay::mHUDMessageManager.GetCurrentHUDMessageType() ==
                       ZarvoLib::HUDMessageData::E_TRY_AGAIN;
            },
            30);
        EXPECT_EQ(tryAgain, !intoTraffic);
    }
}

// A try-again and a restart each begin play afresh: a screen wipe left running by the play before
// ends, and every simulation-speed reason a pause or a slow motion could have left set is back at
// full speed.
TEST(LevelPlay, ATryAgainOrARestartEndsAWipeAndEverySlowDown)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    using ZarvoLib::SimSpeedManager;
    const SimSpeedManager::ESimSpeedReason reasons[] = {
        SimSpeedManager::E_SIM_SPEED_AFTERMATH,       SimSpeedManager::E_SIM_SPEED_TRY_AGAIN,
        SimSpeedManager::E_SIM_SPEED_SLOW_MOTION,     SimSpeedManager::E_SIM_SPEED_DRIVE_IN_AGAIN,
        SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE, SimSpeedManager::E_SIM_SPEED_ZUDAV_OVER,
        SimSpeedManager::E_SIM_SPEED_SPARE_8,         SimSpeedManager::E_SIM_SPEED_LEVEL_PAUSE};
    struct Case {
        const char* mpName;
        void (*mpRestart)();
    };
    const Case cases[] = {{"try again", [] { FlowManager::mWorldScreen->OnStageTryAgain(); }},
                          {"restart", [] { FlowManager::mWorldScreen->RestartLevel(false); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mpName);
        WorldScreen::mWipeManager.Activate(ZarvoLib::WipeManager::E_WIPE_CIRCLE, nullptr, {}, {}, 0);
        for (SimSpeedManager::ESimSpeedReason reason : reasons)
            SimSpeedManager::SetSimulationSpeed(reason, 0.0f);
        c.mpRestart();
        EXPECT_FALSE(WorldScreen::mWipeManager.getIsActive());
        EXPECT_EQ(SimSpeedManager::GetSimulationSpeed(), 1.0f);
    }
}

// A hold ahead of the car as it drives in, then a tap once the first zudav has charged the
// smashbreaker: traffic crashes, the level scores and the smashbreaker fires.
TEST(LevelPlay, ATouchScriptCrashesTrafficScoresAndFiresTheSmashbreaker)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    // The hold: 15 m straight ahead of the car, where it drives in.
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    WorldScreen::mCamera.UpdateRenderProperties();
    const Microsoft::Xna::Framework::Vector2 ahead =
        WorldScreen::WorldToScreenPosition(WorldScreen::mPlayer.getCurrentPlayerVehicle()->getPosition() +
                                               Microsoft::Xna::Framework::Vector3(0.0f, -15.0f, 0.0f),
                                           false);
    const int start = run.getPlayFrame() + 1;
    for (int frame = start; frame < start + 20; ++frame)
        run.AddTouch(frame, {frame == start ? Touch::BEGAN : Touch::MOVED, ahead.X, ahead.Y});
    run.AddTouch(start + 20, {Touch::ENDED, ahead.X, ahead.Y});
    // A drive-in that misses brings the try-again message, which waits for a tap: the player taps.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            auto* tryAgain = dynamic_cast<ZarvoLib::HUDMessageTryAgain*>(
                HUDOverlay::mHUDMessageManager.getCurrentMessage());
            if (tryAgain != nullptr && !tryAgain->getIsLeaving())
                run.TapCentre();
            return WorldScreen::mPlayer.getSmashbreakerAvailable();
        },
        900))
        << "the player's car crashes into traffic";
    // While the drive-in-again feature waits to bring a new car, the wreck it destroyed fires none.
    ZarvoLib::DriveInAgain* driveIn = ZarvoLib::FeatureManager::mDriveInAgainManager;
    ASSERT_NE(driveIn, nullptr);
    EXPECT_TRUE(WorldScreen::IsSmashbreakerPossible());
    driveIn->mbDriveInPending = true;
    EXPECT_FALSE(WorldScreen::IsSmashbreakerPossible());
    driveIn->mbDriveInPending = false;
    run.TapCentre();
    run.RunUntil([] { return Results::miSmashbreakersFired >= 1; }, 30);
    EXPECT_EQ(Results::miSmashbreakersFired, 1);
    run.RunUntil([] { return false; }, 150);
    EXPECT_GE(Results::miNumCrashedVehicles, 1);
    EXPECT_GT(WorldScreen::mPlayer.getScore(), 0);
    EXPECT_GT(Results::miCrashedVehiclesScore, 0);
}

// Zeru Rezi: the traffic loops until the fifth escape, which ends the level.
// The engine loop stops when the car crashes and runs again when the car drives in again, for a
// vehicle type whose engine flag is off as much as for one whose flag is on.
TEST(LevelPlay, AfterADriveInAgainTheCarsEngineRunsAgain)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    const ZarvoLib::VehicleType* type = WorldScreen::mPlayer.getVehicleType();
    ASSERT_NE(type, nullptr);
    ASSERT_FALSE(type->mbHasEngineAudio) << "the level's car is a type without the engine flag";
    const auto engine = [] {
        return WorldScreen::mPlayer.getHasAVehicle()
                   ? WorldScreen::mPlayer.getCurrentPlayerVehicle()->getPlayerEngineSound()
                   : nullptr;
    };
    const auto engineRuns = [&engine] { return engine() != nullptr; };
    const auto fromTheTypesRange = [type](const MixerInstance* sound) {
        return sound->getAudio() >= type->mEngineAudio.getFirst() &&
               sound->getAudio() <= type->mEngineAudio.getLast();
    };
    ASSERT_TRUE(engineRuns()) << "the stage's start plays it";
    EXPECT_TRUE(fromTheTypesRange(engine()));
    ASSERT_TRUE(run.RunUntil(LevelPlay::CrashTheCarIntoTheTraffic, 900));
    run.Frame();
    EXPECT_FALSE(engineRuns()) << "the crash stopped it";
    WorldScreen::TriggerDriveInAgain(false);
    EXPECT_TRUE(run.RunUntil(engineRuns, 60)) << "driving in again starts it again";
    EXPECT_FALSE(WorldScreen::getDriveInAgainPending());
    ASSERT_TRUE(engineRuns());
    EXPECT_TRUE(fromTheTypesRange(engine()));
    EXPECT_EQ(engine()->getState(), MixerInstance::E_STATE_PLAYING);
}

// The player's car, crashed, burning and still under control, sinks through a hole: its fire goes
// out, two seconds later the fall is counted once in the level's results, and the car is kept
// (not unloaded as the hole's other fallers are) and drives in again.
TEST(LevelPlay, ThePlayersCarFallingThroughAHoleIsCountedAndDrivesInAgain)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    ASSERT_TRUE(run.RunUntil(LevelPlay::CrashTheCarIntoTheTraffic, 900));
    ZarvoLib::BasePlayerVehicle* car = WorldScreen::mPlayer.getCurrentPlayerVehicle();
    auto* playerCar = dynamic_cast<ZarvoLib::PlayerVehicle*>(car);
    ASSERT_NE(playerCar, nullptr);
    // Its own blast sets it on fire; the fall puts the fire out.
    car->TriggerPlayerVehicleSmashbreaker(car->GetSmashbreakerRadius(), car->GetSmashbreakerForce(), false,
                                          false);
    ASSERT_NE(playerCar->getFire(), nullptr);
    ASSERT_EQ(Results::miTimesFellOut, 0);
    car->Sink(u"hole_sunk");
    ASSERT_TRUE(car->getIsFallingOut());
    EXPECT_EQ(playerCar->getFire(), nullptr);
    const auto fellOut = [] { return Results::miTimesFellOut != 0; };
    ASSERT_TRUE(run.RunUntil(fellOut, 90)) << "a fall out lasts two seconds";
    EXPECT_EQ(Results::miTimesFellOut, 1);
    EXPECT_TRUE(WorldScreen::getDriveInAgainPending());
    ASSERT_TRUE(WorldScreen::mPlayer.getHasAVehicle());
    EXPECT_EQ(WorldScreen::mPlayer.getCurrentPlayerVehicle(), car);
    EXPECT_FALSE(car->getIsUnloaded()) << "the car is kept to drive in again";

    EXPECT_TRUE(run.RunUntil([] { return !WorldScreen::getDriveInAgainPending(); }, 300));
    EXPECT_FALSE(car->getIsUnloaded());
    EXPECT_FALSE(car->getIsFallingOut());
    EXPECT_EQ(car->getCurrentState(), ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING) << "it drives in again";
    run.Frame();
    EXPECT_EQ(Results::miTimesFellOut, 1) << "one fall counts once";
}

TEST(LevelPlay, AnArcadeLevelWithoutTouchesEndsAtTheFifthEscape)
{
    Game run(u"arcade1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    int escapesAtZudavOver = -1;
    const bool left = run.RunUntil(
        [&] {
            if (escapesAtZudavOver < 0 && FlowManager::mWorldScreen->getZudavOverMessageId().IsValid())
                escapesAtZudavOver = WorldScreen::mTrafficManager.getNumEscaped();
            return LevelLeft();
        },
        9000);
    EXPECT_TRUE(left) << "escaped " << WorldScreen::mTrafficManager.getNumEscaped();
    EXPECT_EQ(escapesAtZudavOver, WorldScreen::KI_MAX_ESCAPED_VEHICLES);
    EXPECT_EQ(ZarvoLib::TutorialPopUpManager::GetCounters().miArcadeEscape,
              Results::miTotalArcadeOrClassicEscapes);
    EXPECT_GE(Results::miTotalArcadeOrClassicEscapes, WorldScreen::KI_MAX_ESCAPED_VEHICLES);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
}

// Zidi Zudi: the stage clock runs out, the last hurrah fires and burns out, and only then does
// the zudav-over end the level.
TEST(LevelPlay, AnEndlessLevelEndsThroughTheLastHurrahWhenItsClockRunsOut)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ENDLESS);
    // No pizza van is called: its wreck's wheel of fortune would wait for a swipe nobody gives.
    const LevelPlay::NoSpecialVehicles noPizzaVan;
    bool lastHurrahSeen = false;
    bool zudavOverBeforeLastHurrahEnded = false;
    bool zudavOverShown = false;
    const bool left = run.RunUntil(
        [&] {
            lastHurrahSeen = lastHurrahSeen || ZarvoLib::LastHurrah::getInLastHurrah();
            const bool zudavOver = FlowManager::mWorldScreen->getZudavOverMessageId().IsValid();
            zudavOverShown = zudavOverShown || zudavOver;
            zudavOverBeforeLastHurrahEnded =
                zudavOverBeforeLastHurrahEnded || (zudavOver && !ZarvoLib::LastHurrah::IsFinished());
            return LevelLeft();
        },
        6000);
    EXPECT_TRUE(left) << "after " << run.getFrame() << " frames, time up "
                      << WorldScreen::mHUDOverlay.TimeUp();
    EXPECT_TRUE(lastHurrahSeen);
    EXPECT_TRUE(zudavOverShown);
    EXPECT_FALSE(zudavOverBeforeLastHurrahEnded);
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miFinishedLevel, 1);
    EXPECT_GE(Results::mfTimePlayingEndless, 90.0f) << "the stage's 90 s were played";
}

// Zidi Zudi's wheel of fortune in play: due, it pauses the world; from 4.2 s a finger swiped
// around it spins it; its choice starts the next feature and the world runs again. A wheel in play
// at the zudav-over is cancelled.
TEST(LevelPlay, AWheelOfFortuneIsSpunByASwipeAndCancelledAtTheZudavOver)
{
    Game run(u"endless1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 600));
    run.RunUntil([] { return false; }, 150);
    ZarvoLib::FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(true);
    run.Frame();
    ASSERT_TRUE(HUDOverlay::IsWheelOfFortunePlaying());
    EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f);
    const float played = ZarvoLib::Results::mfTimePlayingEndless;
    ZarvoLib::WheelOfFortune& wheel = HUDOverlay::mWheelOfFortune;
    ASSERT_TRUE(run.RunUntil([&] { return wheel.getCanClick(); }, 150));

    // A quarter turn around the wheel's centre in a fifth of a second.
    const int start = run.getPlayFrame() + 1;
    for (int step = 0; step <= 6; ++step) {
        const double radians = 3.14159265358979 / 2.0 * step / 6.0;
        float x = wheel.getCentre().X + static_cast<float>(150.0 * std::cos(radians));
        float y = wheel.getCentre().Y + static_cast<float>(150.0 * std::sin(radians));
        Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint(x, y);
        run.AddTouch(start + step, {step == 0 ? Touch::BEGAN : Touch::MOVED, x, y});
        if (step == 6)
            run.AddTouch(start + step + 1, {Touch::ENDED, x, y});
    }
    bool finished = false;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            finished = finished || wheel.HasJustFinished();
            return ZarvoLib::FeatureThresholdManager::GetThresholdIndex() == 1;
        },
        300))
        << "the wheel's choice starts a feature";
    EXPECT_TRUE(finished);
    EXPECT_EQ(ZarvoLib::Results::mfTimePlayingEndless, played) << "the clock stood while the wheel played";
    run.Frame();
    // The wheel's pause is over (the chosen feature may hold the world a while for its own message).
    const auto& requests = ZarvoLib::SimSpeedManager::maSimSpeedRequests;
    const auto wheelPause = requests.find(ZarvoLib::SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    EXPECT_TRUE(wheelPause == requests.end() || wheelPause->second == 1.0f);

    ZarvoLib::FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(true);
    run.Frame();
    ASSERT_TRUE(HUDOverlay::IsWheelOfFortunePlaying());
    WorldScreen::mbZudavOverDetected = true;
    run.Frame();
    WorldScreen::mbZudavOverDetected = false;
    EXPECT_FALSE(HUDOverlay::IsWheelOfFortunePlaying());
    EXPECT_FALSE(ZarvoLib::SimSpeedManager::maSimSpeedRequests
                     [ZarvoLib::SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE] == 0.0f);
}

} // namespace
