// The screens around play in the game in this process on the default data set, the menus skipped
// and real time stepped by one frame's length a frame: the level load (one piece of work a frame,
// continue offered after more than a second), the event card (continue only once it idles, play
// only once it has played out), and the pause menu (Start and B, the star panel, the restart and
// quit questions with their telemetry). Each test runs in a process of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPlay.h"
#include "Platform/GamePad.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/TelemetryRecorder.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibInterfaces/RichPresenceInterface.h"
#include "ZarvoLibLevel/EventOverlayScreen.h"
#include "ZarvoLibLevel/LevelLoadScreen.h"
#include "ZarvoLibLevel/PauseScreen.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibMenus/BaseMenuEntry.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using LevelPlay::Game;
using ZarvoLib::EventOverlayScreen;
using ZarvoLib::FlowManager;
using ZarvoLib::LevelLoadScreen;
using ZarvoLib::PauseScreen;
using ZarvoLib::WorldScreen;
namespace Pad = Platform::GamePad;

LevelLoadScreen& Load()
{
    return *static_cast<LevelLoadScreen*>(FlowManager::mLevelLoadScreen);
}

PauseScreen& Pause()
{
    return *static_cast<PauseScreen*>(FlowManager::mPauseScreen);
}

EventOverlayScreen& Card()
{
    return *static_cast<EventOverlayScreen*>(WorldScreen::mpEventOverlayScreen);
}

int OverlayState()
{
    return WorldScreen::mpOverlayFlow != nullptr ? WorldScreen::mpOverlayFlow->getCurrentState() : -1;
}

// Draws the game's frame (without the frame-rate line, which changes from run to run) and compares
// it with the golden of that name.
void PlayScreensExpectGolden(Game& run, const char* name)
{
    run.Host().SetShowFPSPreference(false);
    run.Draw();
    Platform::RgbaImage image;
    TestSupport::ExpectFrameMatchesGolden(run.getView(), ZARVO_TEST_DIR + "/golden/", name, &image);
}

// The third code of a telemetry kind, as the recorder shows it.
std::string EventCode(ZarvoLib::Network::TelemetryEvent::EEvent event)
{
    vystl::wstring module, group, string;
    ZarvoLib::Network::TelemetryEvent::Codes(event, module, group, string);
    return TelemetryTest::Narrow(string);
}

// A press of the pad button read by the next frame.
void Press(Pad::EButton button)
{
    Pad::SetButton(Pad::ESource::Keyboard, button, true);
    Pad::SetButton(Pad::ESource::Keyboard, button, false);
}

// Chooses the entry of the open pop-up by a tap once the pop-up takes input, and runs until it has
// closed (and called back).
void Choose(Game& run, const char16_t* id)
{
    using ZarvoLib::PopUp;
    using ZarvoLib::PopUpManager;
    ASSERT_TRUE(run.RunUntil(
        [] {
            return PopUpManager::getPopUp(0) != nullptr &&
                   PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_WAITING;
        },
        60));
    const ZarvoLib::BaseMenuEntry* entry = PopUpManager::getPopUp(0)->getBody().getMenu().GetEntry(id);
    ASSERT_NE(entry, nullptr);
    run.Tap(*entry);
    ASSERT_TRUE(run.RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 60));
}

struct Presence {
    int miMode = -2;
    std::string mText;
};
Presence gPresence;

// On a machine whose real time runs on while the models load, the models come a share a frame
// (each frame's share ends once 0.2 s has passed), and the level still loads to its end.
TEST(PlayScreens, WhenLoadingOutrunsItsBudgetTheModelsComeAShareAFrame)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    run.setAutoContinue(false);
    ASSERT_TRUE(run.RunUntil(
        [] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_LEVEL_LOAD; }, 600));
    ASSERT_TRUE(run.RunUntil([] { return Load().getAreTextureSheetsLoaded(); }, 60));
    ASSERT_FALSE(Load().getAreModelsLoaded());
    // Each reading of the real clock finds 0.15 s more gone: a frame's share ends after its second
    // model.
    static int64_t sRealTicks = 0;
    ZarvoLib::View::SetRealClock([] { return System::TimeSpan(sRealTicks += 1500000); });
    struct PutBackTheClock {
        ~PutBackTheClock() { ZarvoLib::View::SetRealClock(nullptr); }
    } putBack;
    int modelFrames = 0;
    while (!Load().getAreModelsLoaded() && modelFrames < 600) {
        run.Frame();
        ++modelFrames;
    }
    EXPECT_TRUE(Load().getAreModelsLoaded());
    EXPECT_GT(modelFrames, 3) << "the models took one frame";
    ZarvoLib::View::SetRealClock(nullptr);
    EXPECT_TRUE(run.RunUntil([] { return Load().getState() == LevelLoadScreen::E_STATE_READY; }, 600));
}

TEST(PlayScreens, TheLevelLoadsOnePieceAFrameThenTheCardOpensPlay)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    run.setAutoContinue(false);
    ASSERT_TRUE(run.RunUntil(
        [] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_LEVEL_LOAD; }, 600));
    // From here real time moves 0.01 s a frame, so the level is in well before a second has passed.
    run.setRealTicksPerFrame(100000);
    gPresence = Presence();
    ZarvoLib::RichPresenceInterface::mSetGameModeDelegate = [](int mode, vystl::wstring text) {
        gPresence.miMode = mode;
        gPresence.mText = TelemetryTest::Narrow(text);
    };

    // Each frame: which pieces are done, and the world's load step.
    struct Pieces {
        bool sheets, models, audio, presence, level;
        int step, state;
        bool continueShown, loadingShown;
    };
    const auto now = [] {
        const LevelLoadScreen& load = Load();
        return Pieces{load.getAreTextureSheetsLoaded(),
                      load.getAreModelsLoaded(),
                      load.getIsAudioLoaded(),
                      load.getIsPresenceSet(),
                      load.getIsLevelLoaded(),
                      FlowManager::mWorldScreen->getLoadingLevelState(),
                      load.getState(),
                      load.getContinueButton().getVisible(),
                      load.getLoadingText().getVisible()};
    };
    // The screen was entered in the frame just run, which did the first piece.
    const int entryFrame = run.getFrame() - 1;
    std::vector<Pieces> frames{now()};
    EXPECT_FALSE(frames[0].models || frames[0].audio || frames[0].presence);
    EXPECT_TRUE(frames[0].loadingShown);
    EXPECT_FALSE(frames[0].continueShown);
    // A pop-up holds the loading without losing what is done.
    {
        vystl::vector<ZarvoLib::PopupMenuItem> items;
        items.push_back(ZarvoLib::PopupMenuItem{u"ok", ZarvoLib::StringId::MENU_OK});
        ZarvoLib::PopUpManager::SpawnPopUp(ZarvoLib::StringId::EMPTY_STRING, ZarvoLib::StringId::EMPTY_STRING,
                                           items, u"ok", u"ok", nullptr, nullptr);
        for (int i = 0; i < 5; ++i) {
            run.Frame();
            const Pieces held = now();
            EXPECT_EQ(held.sheets, frames[0].sheets);
            EXPECT_EQ(held.models, frames[0].models);
            EXPECT_EQ(held.step, frames[0].step);
        }
        Choose(run, u"ok");
        frames.push_back(now());
    }
    bool tappedWhileLoading = false;
    while (frames.back().state == LevelLoadScreen::E_STATE_LOADING && frames.size() < 300) {
        // A tap where the hidden button lies does nothing while loading.
        if (frames.back().level && !tappedWhileLoading) {
            run.Tap(Load().getContinueButton());
            tappedWhileLoading = true;
        }
        run.Frame();
        frames.push_back(now());
        ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_LEVEL_LOAD);
    }
    ASSERT_EQ(frames.back().state, LevelLoadScreen::E_STATE_READY);
    EXPECT_TRUE(frames.back().continueShown);
    EXPECT_FALSE(frames.back().loadingShown);
    PlayScreensExpectGolden(run, "level_load_ready.png");

    // At most one piece a frame, in order; the presence text takes a frame of its own after the
    // sounds (and the one-time preparation); the world's load moves one step a frame after it.
    int presenceFrame = -1, firstStepFrame = -1, loadedFrame = -1;
    for (size_t f = 1; f < frames.size(); ++f) {
        const Pieces& a = frames[f - 1];
        const Pieces& b = frames[f];
        const int done = (b.sheets != a.sheets) + (b.models != a.models) + (b.audio != a.audio) +
                         (b.presence != a.presence) + (b.step != a.step);
        EXPECT_LE(done, 1) << "frame " << f;
        EXPECT_TRUE(!b.models || b.sheets) << "frame " << f;
        EXPECT_TRUE(!b.audio || b.models) << "frame " << f;
        EXPECT_TRUE(!b.presence || b.audio) << "frame " << f;
        if (b.presence && !a.presence)
            presenceFrame = static_cast<int>(f);
        if (b.step != a.step && firstStepFrame < 0)
            firstStepFrame = static_cast<int>(f);
        if (b.level && !a.level)
            loadedFrame = static_cast<int>(f);
    }
    EXPECT_TRUE(LevelLoadScreen::mbHasDoneGlobalLevelPrepare);
    ASSERT_GT(presenceFrame, 0);
    EXPECT_GT(firstStepFrame, presenceFrame) << "the level's load waits for the presence text";
    ASSERT_GT(loadedFrame, 0);
    // The button shows in the first frame past one second after the entry, though the level was in
    // sooner: real time moved 1/30 s after the entry frame and 0.01 s a frame since, so the 97th
    // frame after the entry runs at 0.9933 s and the 98th at 1.0033 s.
    EXPECT_TRUE(frames[frames.size() - 2].level) << "the level was in before the button showed";
    const int readyFrame = run.getFrame() - 1;
    EXPECT_EQ(readyFrame - entryFrame, 98);
    EXPECT_EQ(gPresence.miMode, ZarvoLib::Progression::E_GAME_MODE_CLASSIC);
    EXPECT_NE(gPresence.mText.find(TelemetryTest::Narrow(
                  ZarvoLib::LanguageManager::FindString(ZarvoLib::StringId::EVENTSELECT_VOVARA))),
              std::string::npos)
        << gPresence.mText;
    ZarvoLib::RichPresenceInterface::mSetGameModeDelegate = nullptr;
    run.setRealTicksPerFrame(Game::K_FRAME_TICKS);

    // Continue: the world with its event card coming in. The card's tip is drawn at random: the
    // generator starts from a known seed, whatever the load took from it.
    ZarvoLib::View::mRNG = System::Random(7);
    run.Tap(Load().getContinueButton());
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_WORLD);
    ASSERT_EQ(OverlayState(), WorldScreen::E_EVENT_OVERLAY);
    EXPECT_EQ(Card().getState(), EventOverlayScreen::E_STATE_COMING_IN);
    // A continue while the card comes in is ignored; the dimmer darkens.
    run.Tap(Card().getContinueButton());
    run.Frame();
    EXPECT_EQ(Card().getState(), EventOverlayScreen::E_STATE_COMING_IN);
    ASSERT_TRUE(run.RunUntil([] { return Card().getState() == EventOverlayScreen::E_STATE_SHOWN; }, 90));
    EXPECT_NEAR(Card().getDimmer().getAlpha(), 0.5f, 0.01f);
    PlayScreensExpectGolden(run, "event_card_shown.png");
    EXPECT_EQ(TelemetryTest::Narrow(Card().getModeTitleText().getText()), "VOVA RA");
    EXPECT_EQ(Card().getModeBar().getColour(), Microsoft::Xna::Framework::Graphics::Color::getEventVovaRa());

    const int startsBefore = FlowManager::mWorldScreen->GetCounters().miStartPlayingLevel;
    run.Tap(Card().getContinueButton());
    run.Frame();
    EXPECT_EQ(Card().getState(), EventOverlayScreen::E_STATE_GOING_OUT);
    // Play waits for the card to play out; the dimmer fades meanwhile.
    int outFrames = 0;
    float lastAlpha = Card().getDimmer().getAlpha();
    while (FlowManager::mWorldScreen->GetCounters().miStartPlayingLevel == startsBefore && outFrames < 120) {
        EXPECT_EQ(OverlayState(), WorldScreen::E_EVENT_OVERLAY);
        EXPECT_LE(Card().getDimmer().getAlpha(), lastAlpha + 1e-3f);
        lastAlpha = Card().getDimmer().getAlpha();
        run.Frame();
        ++outFrames;
    }
    EXPECT_GT(outFrames, 10) << "the card's out part plays before play starts";
    EXPECT_LT(lastAlpha, 0.1f);
    run.Frame();
    EXPECT_EQ(OverlayState(), WorldScreen::E_PLAYING);
    run.Frame();
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miStartPlayingLevel, startsBefore + 1) << "once";

    // Nothing in the game enters the intro camera; put there, the camera plays its intro move from
    // the standard view, the player cannot steer, and the state stays until something moves on.
    WorldScreen::mpOverlayFlow->SnapToScreen(WorldScreen::E_INTRO_CAMERA);
    run.Frame();
    ASSERT_EQ(OverlayState(), WorldScreen::E_INTRO_CAMERA);
    EXPECT_TRUE(WorldScreen::mCamera.getIsPlayingAnimation());
    EXPECT_FALSE(WorldScreen::CanSteerYet());
    run.RunUntil([] { return false; }, 30);
    EXPECT_EQ(OverlayState(), WorldScreen::E_INTRO_CAMERA);
}

// The pad's Y uses up the level's escapes only in a build made with the debug shortcuts: in the
// default build a player's controller never ends a level by it.
TEST(PlayScreens, ThePadsYUsesUpTheEscapesOnlyInABuildWithTheDebugShortcuts)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 800));
    const int escaped = WorldScreen::getNumEscaped();
    Press(Pad::EButton::Y);
    run.Frame();
    run.Frame();
#ifdef ZARVO_DEBUG_SHORTCUTS
    EXPECT_EQ(WorldScreen::getNumEscaped(), WorldScreen::KI_MAX_ESCAPED_VEHICLES);
#else
    EXPECT_EQ(WorldScreen::getNumEscaped(), escaped);
#endif
}

TEST(PlayScreens, ThePauseMenuResumesShowsTheStarsAndAsksBeforeRestartingOrQuitting)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 800));
    run.RunUntil([] { return false; }, 60);
    TelemetryTest::Bind();

    // Start pauses: the main flow's pause state, the level held under the level-pause reason.
    Press(Pad::EButton::Start);
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_IDLE);
    PlayScreensExpectGolden(run, "pause_menu.png");
    EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f);
    const float playedAtPause = WorldScreen::mfTimeSinceStartedPlaying;
    run.RunUntil([] { return false; }, 10);
    EXPECT_EQ(WorldScreen::mfTimeSinceStartedPlaying, playedAtPause) << "play time stands still";

    // B resumes.
    Press(Pad::EButton::B);
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_WORLD);
    run.RunUntil([] { return false; }, 10);
    EXPECT_GT(WorldScreen::mfTimeSinceStartedPlaying, playedAtPause) << "play goes on";

    // The star panel slides up with the back button, and B takes it down again.
    Press(Pad::EButton::Start);
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    run.Tap(Pause().getStarsImage());
    run.Frame();
    EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_STARS_IN);
    ASSERT_TRUE(run.RunUntil([] { return Pause().getState() == PauseScreen::E_STATE_STARS_SHOWN; }, 30));
    run.Frame();
    EXPECT_TRUE(Pause().getBackButton().getVisible());
    // The menu's own buttons do not answer while the panel is up.
    run.Tap(Pause().getResumeButton());
    run.Frame();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    Press(Pad::EButton::B);
    run.Frame();
    EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_STARS_OUT);
    ASSERT_TRUE(run.RunUntil([] { return Pause().getState() == PauseScreen::E_STATE_IDLE; }, 30));
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);

    // Restart asks first; "cancel" leaves the menu as it was.
    run.Tap(Pause().getRestartButton());
    run.Frame();
    ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(Pause().getPopupReason(), PauseScreen::E_POPUP_RESTART);
    Choose(run, u"cancel");
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    EXPECT_TRUE(TelemetryTest::gRecorder.maEvents.empty());
    EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_IDLE);
    // "quit" restarts: the restart event, the level restarted and playing again.
    const int restartsBefore = FlowManager::mWorldScreen->GetCounters().miRestartLevel;
    run.Tap(Pause().getRestartButton());
    run.Frame();
    Choose(run, u"quit");
    ASSERT_EQ(TelemetryTest::gRecorder.maEvents.size(), 1u);
    EXPECT_EQ(TelemetryTest::gRecorder.maEvents[0].mString,
              EventCode(ZarvoLib::Network::TelemetryEvent::E_EVENT_LEVEL_RESTARTED));
    EXPECT_EQ(TelemetryTest::gRecorder.maEvents[0].Value("from"), "pause");
    EXPECT_FALSE(TelemetryTest::gRecorder.maEvents[0].Value("time").empty());
    EXPECT_EQ(FlowManager::mWorldScreen->GetCounters().miRestartLevel, restartsBefore + 1);
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 60));
    run.RunUntil([] { return false; }, 30);
    EXPECT_GT(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f) << "the restarted level runs";

    // Quit asks too, then sends the quit event and leaves through the front-end load.
    Press(Pad::EButton::Start);
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    run.Tap(Pause().getQuitButton());
    run.Frame();
    ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(Pause().getPopupReason(), PauseScreen::E_POPUP_QUIT);
    Choose(run, u"quit");
    ASSERT_EQ(TelemetryTest::gRecorder.maEvents.size(), 2u);
    const TelemetryTest::Event& quit = TelemetryTest::gRecorder.maEvents[1];
    EXPECT_EQ(quit.Value("evid"), "classic1");
    EXPECT_FALSE(quit.Value("time").empty());
    EXPECT_FALSE(quit.Value("scor").empty());
    EXPECT_EQ(quit.mString, EventCode(ZarvoLib::Network::TelemetryEvent::E_EVENT_LEVEL_QUIT));
    EXPECT_TRUE(run.RunUntil(
        [] { return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_FRONT_END_LOAD; }, 2));
    TelemetryTest::Unbind();
}

// Every button of the pause menu leads somewhere, and from where it leads B comes back: resume to
// play (B there is play's own), the settings to their screen and back to the menu with the level
// still paused, the platform's achievements to its pop-up, the stars to their panel, restart and
// quit to their questions, whose "cancel" keeps the menu.
TEST(PlayScreens, EveryPauseMenuButtonLeadsSomewhereAndBComesBack)
{
    Game run(u"classic1");
    if (!run.IsReady())
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(run.RunUntil(Game::IsPlaying, 800));
    run.RunUntil([] { return false; }, 30);
    const auto pause = [&run] {
        Press(Pad::EButton::Start);
        run.Frame();
        run.Frame();
        ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
        ASSERT_EQ(Pause().getState(), PauseScreen::E_STATE_IDLE);
    };
    const auto closePopUpWithB = [&run] {
        using ZarvoLib::PopUpManager;
        for (int i = 0; i < 20 && PopUpManager::getNumPopUps() > 0; ++i) {
            Press(Pad::EButton::B);
            run.RunUntil([] { return PopUpManager::getNumPopUps() == 0; }, 10);
        }
        EXPECT_EQ(PopUpManager::getNumPopUps(), 0) << "B closes the pop-up";
    };

    ASSERT_NO_FATAL_FAILURE(pause());
    run.Tap(Pause().getResumeButton());
    run.Frame();
    run.Frame();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_WORLD) << "resume";

    ASSERT_NO_FATAL_FAILURE(pause());
    const float playedAtPause = WorldScreen::mfTimeSinceStartedPlaying;
    run.Tap(Pause().getSettingsImage());
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_SETTINGS) << "settings";
    run.RunUntil([] { return false; }, 10);
    Press(Pad::EButton::B);
    run.Frame();
    run.Frame();
    ASSERT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE) << "B from the settings";
    EXPECT_EQ(ZarvoLib::SimSpeedManager::GetSimulationSpeed(), 0.0f) << "the level stays paused";
    run.RunUntil([] { return false; }, 10);
    EXPECT_EQ(WorldScreen::mfTimeSinceStartedPlaying, playedAtPause);
    EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_IDLE);

    run.Tap(Pause().getGameServiceImage());
    run.Frame();
    EXPECT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1) << "the achievements, offline";
    closePopUpWithB();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
    ZarvoLib::View::mbWantToShowAchievements = false;

    run.Tap(Pause().getStarsImage());
    ASSERT_TRUE(run.RunUntil([] { return Pause().getState() == PauseScreen::E_STATE_STARS_SHOWN; }, 30));
    Press(Pad::EButton::B);
    ASSERT_TRUE(run.RunUntil([] { return Pause().getState() == PauseScreen::E_STATE_IDLE; }, 30))
        << "the stars";

    for (const ZarvoLib::Button* button : {&Pause().getRestartButton(), &Pause().getQuitButton()}) {
        run.Tap(*button);
        run.Frame();
        ASSERT_EQ(ZarvoLib::PopUpManager::getNumPopUps(), 1) << "a question";
        if (button == &Pause().getQuitButton()) {
            // The quit warning as the player reads it: its texts and answers inside its panel.
            ASSERT_TRUE(run.RunUntil(
                [] {
                    return ZarvoLib::PopUpManager::getPopUp(0)->getState() ==
                           ZarvoLib::PopUp::E_STATE_WAITING;
                },
                60));
            PlayScreensExpectGolden(run, "pause_quit_warning.png");
        }
        closePopUpWithB();
        EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_PAUSE);
        EXPECT_EQ(Pause().getState(), PauseScreen::E_STATE_IDLE);
    }

    // B on the menu itself resumes the level.
    Press(Pad::EButton::B);
    run.Frame();
    run.Frame();
    EXPECT_EQ(FlowManager::GetCurrentMainScreen(), FlowManager::E_SCREEN_WORLD);
    run.RunUntil([] { return false; }, 10);
    EXPECT_GT(WorldScreen::mfTimeSinceStartedPlaying, playedAtPause) << "play goes on";
}

} // namespace
