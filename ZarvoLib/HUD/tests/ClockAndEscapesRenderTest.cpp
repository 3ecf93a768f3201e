// The stage clock, the start countdown and the escapes gauge drawn for real: the host binds every
// hook to the platform (sprite renderer on a headless GL context, the screen 640 x 360), the
// pictures are the data set's own on a sheet of their own and the texts use the data set's fonts.
// Each is drawn over the world screen after some frames of play, and the frame is compared with a
// golden image.
#include <gtest/gtest.h>

#include <functional>

#include "HUDRenderSupport.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "ZarvoLibHUD/Countdown.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/TimerHUD.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

class ClockAndEscapesRender : public HUDTest::GameViewRenderTest {
protected:
    // Draws the overlay for the frames given at the host's 1/30 s step, calling setUp after the
    // overlay's content is loaded and entered, and compares the last frame with the golden.
    void DrawAndCompare(const std::function<void(HUDOverlay&)>& setUp, int frames, const char* golden)
    {
        HUDTest::PicturesOnASheet pictures(
            "TEXTURESHEETS/HIRES/CLOCKTEST.PVRU", u"TextureSheets/HIRES/ClockTest", "CLOCKTEST_HIRES",
            {"UI/ios_style/hud/HUD_BAR_TIMER_YELL", "EscapeCounter/escapecounter_lit",
             "EscapeCounter/escapecounter_unlit", "EscapeCounter/escapecounter_ambulance"});
        ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/Digital", "Fonts/HUDMessageBrush"}));
        HUDTest::FontInSlot digitalFont(u"Fonts/Digital", &Fonts::m2dDigitalFont);
        HUDTest::FontInSlot displayFont(u"Fonts/HUDMessageBrush", &Fonts::m2dTorvaneFont);
        ASSERT_TRUE(digitalFont.IsLoaded());
        ASSERT_TRUE(displayFont.IsLoaded());
        HUDTest::Strings strings{{StringId::HUD_SEC, u"SEC"},
                                 {StringId::COUNTDOWN_READY, u"READY"},
                                 {StringId::COUNTDOWN_GO, u"GO!"}};

        HUDOverlay& overlay = EnterWorldOverlay();
        // The world screen stands in as a flat backdrop on the scene's layer 0, which would cover
        // the overlay's own layer-0 pieces; the game's world is drawn in 3D under the whole 2D scene.
        overlay.RemoveFromTree();
        View::m2DScene->AddChild(&overlay, 1);
        setUp(overlay);

        // No HUD set runs: only the component shown by the test is drawn, animated by the scene.
        PlayFrames(frames);
        ExpectFrameMatchesGolden(golden);

        overlay.OnLeave();
        overlay.UnloadContent();
        // The components' sounds go too, so that none outlives the test's sound platform.
        overlay.Destruct();
    }
};

TEST_F(ClockAndEscapesRender, TheClockInItsLastTenSecondsMatchesTheGolden)
{
    DrawAndCompare(
        [](HUDOverlay&) {
            HUDOverlay::mTimerHUD.setTimeRemaining(9.5f);
            HUDOverlay::mTimerHUD.Show();
        },
        30, "timer_last_seconds.png");
    HUDOverlay::mTimerHUD.setTimeRemaining(TimerHUD::KF_ALL_THE_TIME);
}

TEST_F(ClockAndEscapesRender, TheStartCountdownHalfWayThroughReadyMatchesTheGolden)
{
    DrawAndCompare([](HUDOverlay&) { HUDOverlay::mCountdown.Show(); }, 20, "countdown_ready.png");
}

TEST_F(ClockAndEscapesRender, TheEscapeSlotsWithTwoEscapesUsedMatchTheGolden)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    WorldScreen::mTrafficManager.setNumEscaped(2);
    DrawAndCompare([](HUDOverlay&) { HUDOverlay::mArcadeEscapes.Show(); }, 10, "escape_slots.png");
    WorldScreen::mTrafficManager.setNumEscaped(0);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
}

} // namespace
