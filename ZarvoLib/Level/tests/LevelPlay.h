#pragma once
// The game run in this process on the default data set with the menus skipped: the platform game
// object prepared over a bundle the data builder wrote, told to play one level, then stepped a
// frame at a time at the host's 1/30 s with scripted touches. Frames are drawn offscreen only as
// often as the loading screens need to see one drawn, which keeps a whole level quick to play.
//
// The game's statics that go on from one game to the next in a process (the random generator and
// the count of levels started, the object table's serials, the simulation's speed, the lighting,
// the HUD's message ids, the players and their high scores, the particles' generator) are put
// back by ResetStatics before each game is prepared and after it is released, so each test plays
// as in a process of its own.
//
// Users link the game, the platform game object and host, the data builder's writers and the
// platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CSResources/CsResources.h"
#include "TestSupport/DefaultDataSet.h"
#include "Platform/AudioOutput.h"
#include "Platform/TimeBase.h"
#include "TestSupport/GLTestView.h"
#include "TestSupport/PreparedGame.h"
#include "Vdl/Device.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "ZarvoLibHUD/HUDMessageLevelEnd.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/EventOverlayScreen.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibRendering/Particles.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace LevelPlay {

// A touch of the script, in screen pixels of the 960 x 640 screen.
struct Touch {
    enum EKind { BEGAN, MOVED, ENDED };
    EKind meKind;
    float mfX;
    float mfY;
};

// The statics a played game leaves set, back to their values at the program's start.
inline void ResetStatics()
{
    ZarvoLib::View::ResetStatics();
    // The players and the levels' high-score tables: a level a game ended put its score there,
    // and the next game's score display would rank against it.
    ZarvoLib::Profile::Reset();
    ZarvoLib::LightingMixer::ResetStatics();
    ZarvoLib::Object::mNextId = 1;
    ZarvoLib::HUDMessageManager::ResetStatics();
    // What the tutorial and the voice-over queue heard counts this game's events only.
    ZarvoLib::TutorialPopUpManager::ResetCounters();
    ZarvoLib::VoiceOverQueue::ResetCounters();
    // The weather's particles share one generator and drift direction for the process.
    ZarvoLib::Particle::mRandom = System::Random();
    ZarvoLib::Particle::mVelocityDirection = {};
}

// The record of a player who has seen every tutorial card: the games of these tests play as one,
// since their touches and frame counts are timed without the cards.
class SeenTutorialCards final : public ZarvoLib::ITutorialRecord {
public:
    bool CanRemember() const override { return true; }
    bool HasShown(int /*type*/) const override { return true; }
    void MarkShown(int /*type*/) const override { }
    void Save() const override { }
};
inline const SeenTutorialCards kSeenTutorialCards;

class Game {
public:
    // One frame of the host's clock, in 100 ns ticks (1/30 s).
    static constexpr int64_t K_FRAME_TICKS = 333333;
    static constexpr int K_WIDTH = 960;
    static constexpr int K_HEIGHT = 640;
    // A frame is drawn during the first frames and then every this many frames.
    static constexpr int K_DRAW_EVERY = 60;

    // The screen is K_WIDTH x K_HEIGHT unless a benchmark asks for another size.
    explicit Game(const char16_t* level, int width = K_WIDTH, int height = K_HEIGHT)
    {
        ResetStatics();
        mpView = TestSupport::GetGLView(width, height);
        if (mpView == nullptr)
            return;
        // The sound output keeps the frames' pace, not the wall clock's: a sound still playing
        // (a voice-over that holds back the clock's spoken seconds, an impact that is not yet
        // repeated) decides whether the game draws from its random generator, so sound running
        // on the wall clock would change the play with the machine's speed and load. The output
        // starts with the game, so the stepped clock must be set first.
        Platform::TimeBase::SetOverride(0);
        Quenlaris::Vdl::Device::SetWidth(width);
        Quenlaris::Vdl::Device::SetHeight(height);
        // The API layer's files find their paths through the resource service, as in the program.
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        mpGame =
            std::make_unique<GameTest::PreparedGame>(width, height, [](const std::filesystem::path& bundle) {
                std::string error;
                if (!TestSupport::CopyDefaultDataSet(bundle, &error))
                    ADD_FAILURE() << error;
            });
        mpProfileCards = ZarvoLib::TutorialPopUpManager::SetRecord(&kSeenTutorialCards);
        ZarvoLib::View::msSkipMenusLevel = level;
        ZarvoLib::View::SetSkipMenusPreference(true);
        // Real time moves on by one frame's length each frame, as under a stepped clock.
        gRealTicks = 0;
        ZarvoLib::View::SetRealClock([] { return System::TimeSpan(gRealTicks); });
    }
    ~Game()
    {
        ZarvoLib::View::SetRealClock(nullptr);
        mpGame.reset();
        if (mpProfileCards != nullptr)
            ZarvoLib::TutorialPopUpManager::SetRecord(mpProfileCards);
        Platform::TimeBase::ClearOverride();
        ZarvoLib::View::msSkipMenusLevel.clear();
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        ResetStatics();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool IsReady() const { return mpGame != nullptr; }
    CSGame::CSGame& Host() { return mpGame->Game(); }
    int getFrame() const { return miFrame; }
    // Frames since play started; -1 before.
    int getPlayFrame() const { return miPlayFrame; }

    // Touches given to the frame of that number (counted from the level's start of play).
    void AddTouch(int frame, Touch touch) { maScript.emplace(frame, touch); }
    // A tap at the screen's centre: down at the next frame of play, up at the one after.
    void TapCentre()
    {
        AddTouch(miPlayFrame + 1, {Touch::BEGAN, K_WIDTH / 2.0f, K_HEIGHT / 2.0f});
        AddTouch(miPlayFrame + 2, {Touch::ENDED, K_WIDTH / 2.0f, K_HEIGHT / 2.0f});
    }
    // Whether the player continues from the level load and the event card as soon as each offers
    // it (on by default).
    void setAutoContinue(bool on) { mbAutoContinue = on; }

    // The point a touch reports at the frame's centre, in screen pixels; the frame must hold it.
    static Microsoft::Xna::Framework::Vector2 Centre(const ZarvoLib::CGt2dFrame& frame)
    {
        const auto& space = frame.getHitSpace();
        Microsoft::Xna::Framework::Vector2 centre = space.mTopLeft + space.mBoundingBoxSize * 0.5f;
        if (!frame.IsPointInsideBounds(centre) &&
            Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint)
            Microsoft::Xna::Framework::HardwareInterface::ApplyGlobalScaleToPoint(centre.X, centre.Y);
        return centre;
    }
    // A tap at the frame's centre, given to the next frame. The screen is drawn first, which places
    // the frame where the tap looks for it.
    void Tap(const ZarvoLib::CGt2dFrame& frame)
    {
        Draw();
        const Microsoft::Xna::Framework::Vector2 point = Centre(frame);
        Host().AddTapDownPoint(point.X, point.Y);
        Host().AddTapPoint(point.X, point.Y);
    }

    // One frame: the script's touches of the frame, the update, and a draw when one is due.
    void Frame()
    {
        const int played = miPlayFrame;
        for (auto it = maScript.lower_bound(played); it != maScript.end() && it->first == played; ++it)
            Apply(it->second);
        if (mbAutoContinue)
            Continue();
        // The sound of the frame is written before its update, as the program's stepped clock
        // does.
        Platform::TimeBase::SetOverride(static_cast<uint64_t>(gRealTicks + miRealTicksPerFrame) / 10);
        Platform::AudioOutput::KeepPaceWithClock();
        Host().Update(true);
        gRealTicks += miRealTicksPerFrame;
        if (miFrame < 10 || miFrame % K_DRAW_EVERY == 0)
            Draw();
        ++miFrame;
        if (miPlayFrame >= 0 || IsPlaying())
            ++miPlayFrame;
    }

    // Draws the frame over a cleared screen.
    void Draw()
    {
        mpView->SetFramebuffer();
        Host().RenderBegin();
        if (Microsoft::Xna::Framework::HardwareInterface::ClearBackgroundFunction)
            Microsoft::Xna::Framework::HardwareInterface::ClearBackgroundFunction(0, 0, 0, 255);
        Host().Render();
        Host().RenderEnd();
    }
    Platform::GLView* getView() const { return mpView; }
    // Real time's step each frame, in 100 ns ticks (one frame's length unless a test sets it).
    void setRealTicksPerFrame(int64_t ticks) { miRealTicksPerFrame = ticks; }
    // Draws the game's current frame over a cleared screen and reads it back; false when it cannot.
    // A warm-up draw comes first: some passes read what an earlier pass of the last draw left (a
    // model's placement), and frames are drawn only now and then.
    bool DrawFrame(Platform::RgbaImage* image)
    {
        Draw();
        Draw();
        return mpView->ReadPixels(image);
    }

    // Frames until the condition holds or the limit passes; whether it held.
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    // The level's overlay flow plays (the event card is over).
    static bool IsPlaying()
    {
        return ZarvoLib::WorldScreen::mpOverlayFlow != nullptr &&
               ZarvoLib::WorldScreen::mpOverlayFlow->getCurrentState() == ZarvoLib::WorldScreen::E_PLAYING &&
               ZarvoLib::FlowManager::GetCurrentMainScreen() == ZarvoLib::FlowManager::E_SCREEN_WORLD;
    }

private:
    // Taps the continue button of the level load or of the event card once it takes input.
    void Continue()
    {
        using ZarvoLib::FlowManager;
        if (FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_LEVEL_LOAD) {
            const auto* load = static_cast<const ZarvoLib::LevelLoadScreen*>(FlowManager::mLevelLoadScreen);
            if (load->getState() == ZarvoLib::LevelLoadScreen::E_STATE_READY)
                Tap(load->getContinueButton());
            return;
        }
        auto* flow = ZarvoLib::WorldScreen::mpOverlayFlow;
        if (flow != nullptr && flow->getCurrentState() == ZarvoLib::WorldScreen::E_EVENT_OVERLAY) {
            const auto* card = static_cast<const ZarvoLib::EventOverlayScreen*>(flow->getCurrentScreen());
            if (card != nullptr && card->getState() == ZarvoLib::EventOverlayScreen::E_STATE_SHOWN)
                Tap(card->getContinueButton());
        }
    }

    void Apply(const Touch& touch)
    {
        switch (touch.meKind) {
        case Touch::BEGAN:
            Host().AddTapDownPoint(touch.mfX, touch.mfY);
            Host().AddHoldPoint(touch.mfX, touch.mfY);
            break;
        case Touch::MOVED:
            Host().AddHoldPoint(touch.mfX, touch.mfY);
            break;
        case Touch::ENDED:
            Host().AddTapPoint(touch.mfX, touch.mfY);
            Host().AddTouchesEndedPoint(touch.mfX, touch.mfY);
            Host().AddHoldPoint(-1.0f, -1.0f);
            break;
        }
    }

    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    std::multimap<int, Touch> maScript;
    int miFrame = 0;
    int miPlayFrame = -1;
    bool mbAutoContinue = true;
    const ZarvoLib::ITutorialRecord* mpProfileCards = nullptr;
    int64_t miRealTicksPerFrame = K_FRAME_TICKS;
    static inline int64_t gRealTicks = 0;
};

// Once the player's car has driven into the crossing, it crashes into the first vehicle of the
// junction's traffic, as a drive-in that met it: a test that lets the level run unattended keeps
// the car from driving on to the force field at the junction's edge, where it would crash alone
// and be sent in again. False until the car is in the crossing and a traffic vehicle is there.
inline bool CrashTheCarIntoTheTraffic()
{
    ZarvoLib::Player& player = ZarvoLib::WorldScreen::mPlayer;
    const ZarvoLib::Stage* stage = ZarvoLib::Progression::getCurrentStage();
    if (!player.getHasAVehicle() || stage == nullptr)
        return false;
    // A car that has crashed already (into the traffic, most likely) stays as it is.
    if (player.getCurrentPlayerVehicle()->getCurrentState() != ZarvoLib::Vehicle::E_VEHICLE_STATE_DRIVING)
        return true;
    if (player.getCurrentPlayerVehicle()->getPosition().Y > stage->getCentrePoint().Y)
        return false;
    for (int i = 0; i < ZarvoLib::WorldScreen::mTrafficManager.getCarCount(); ++i) {
        ZarvoLib::Vehicle* vehicle = ZarvoLib::WorldScreen::mTrafficManager.GetVehicle(i);
        if (vehicle != nullptr && !vehicle->getIsUnloaded()) {
            ZarvoLib::Vehicle* car = player.getCurrentPlayerVehicle();
            car->StartCrashing(car->getPosition(), vehicle);
            return true;
        }
    }
    return false;
}

// The level has gone to the front end (its load or the rewards). The player continues from the
// level's end message as soon as it takes input (the message waits for the player).
inline bool LevelLeft()
{
    using ZarvoLib::FlowManager;
    auto* message = dynamic_cast<ZarvoLib::HUDMessageLevelEnd*>(
        ZarvoLib::HUDOverlay::mHUDMessageManager.getCurrentMessage());
    if (message != nullptr && message->getAllowInput())
        ZarvoLib::HUDMessageLevelEnd::OnPadRequiredPopUpFinished(u"ok", message);
    return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_FRONT_END_LOAD ||
           FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_REWARDS;
}

} // namespace LevelPlay
