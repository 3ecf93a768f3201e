// The stage clock, the start countdown and the escapes gauge drawn for real: the host binds every
// hook to the platform (sprite renderer on a headless GL context, the screen 640 x 360), the
// pictures are the data set's own on a sheet of their own and the texts use the data set's fonts.
// Each is drawn over the world screen after some frames of play, and the frame is compared with a
// golden image.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HUDRenderSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

// Draws the overlay for the frames given at the host's 1/30 s step, calling setUp after the
// overlay's content is loaded and entered, and compares the last frame with the golden.
void DrawAndCompare(const std::function<void(HUDOverlay&)>& setUp, int frames, const char* golden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/CLOCKTEST.PVRU", u"TextureSheets/HIRES/ClockTest", "CLOCKTEST_HIRES",
        {"UI/ios_style/hud/HUD_BAR_TIMER_YELL", "EscapeCounter/escapecounter_lit",
         "EscapeCounter/escapecounter_unlit", "EscapeCounter/escapecounter_ambulance"});
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/Digital", "Fonts/HUDMessageBrush"}));
    CGt2dFont digitalFont, displayFont;
    digitalFont.LoadContent(View::mContent, u"Fonts/Digital");
    displayFont.LoadContent(View::mContent, u"Fonts/HUDMessageBrush");
    ASSERT_TRUE(Fonts::IsLoaded(&digitalFont));
    ASSERT_TRUE(Fonts::IsLoaded(&displayFont));
    Fonts::m2dDigitalFont = &digitalFont;
    Fonts::m2dTorvaneFont = &displayFont;
    LanguageManager::Strings[StringId::HUD_SEC].mText = u"SEC";
    LanguageManager::Strings[StringId::COUNTDOWN_READY].mText = u"READY";
    LanguageManager::Strings[StringId::COUNTDOWN_GO].mText = u"GO!";

    View::meLoadState = View::E_LOAD_STATE_LOADED;
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
    HUDOverlay& overlay = WorldScreen::mHUDOverlay;
    overlay.Construct();
    overlay.LoadContent();
    overlay.OnEnter();
    // The world screen stands in as a flat backdrop on the scene's layer 0, which would cover the
    // overlay's own layer-0 pieces; the game's world is drawn in 3D under the whole 2D scene.
    overlay.RemoveFromTree();
    View::m2DScene->AddChild(&overlay, 1);
    setUp(overlay);

    Xna::GameTime clock;
    clock.setElapsedGameTime(System::TimeSpan(333333));
    for (int frame = 0; frame < frames; ++frame) {
        clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
        // No HUD set runs: only the component shown by the test is drawn, animated by the scene.
        gameView->Update(&clock);
        HUDTest::DrawGameViewFrame(view, game, gameView, &clock);
    }

    Platform::RgbaImage image;
    ASSERT_TRUE(view->ReadPixels(&image));
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, std::string(ZARVO_TEST_DIR "/golden/") + golden, 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;

    overlay.OnLeave();
    overlay.UnloadContent();
    // The components' sounds go too, so that none outlives the test's sound platform.
    overlay.Destruct();
    Fonts::m2dDigitalFont = nullptr;
    Fonts::m2dTorvaneFont = nullptr;
    // The game keeps its fonts for the whole run; the test's go with it.
    delete digitalFont.getSpriteFont();
    delete displayFont.getSpriteFont();
    for (StringId::EStringId id : {StringId::HUD_SEC, StringId::COUNTDOWN_READY, StringId::COUNTDOWN_GO})
        LanguageManager::Strings[id].mText = u"";
}

TEST(ClockAndEscapesRender, TheClockInItsLastTenSecondsMatchesTheGolden)
{
    DrawAndCompare(
        [](HUDOverlay&) {
            HUDOverlay::mTimerHUD.setTimeRemaining(9.5f);
            HUDOverlay::mTimerHUD.Show();
        },
        30, "timer_last_seconds.png");
    HUDOverlay::mTimerHUD.setTimeRemaining(TimerHUD::KF_ALL_THE_TIME);
}

TEST(ClockAndEscapesRender, TheStartCountdownHalfWayThroughReadyMatchesTheGolden)
{
    DrawAndCompare([](HUDOverlay&) { HUDOverlay::mCountdown.Show(); }, 20, "countdown_ready.png");
}

TEST(ClockAndEscapesRender, TheEscapeSlotsWithTwoEscapesUsedMatchTheGolden)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    WorldScreen::mTrafficManager.setNumEscaped(2);
    DrawAndCompare([](HUDOverlay&) { HUDOverlay::mArcadeEscapes.Show(); }, 10, "escape_slots.png");
    WorldScreen::mTrafficManager.setNumEscaped(0);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
}

} // namespace
