// The traffic arrows at three screen edges and the aftermath's word and clock drawn for real:
// the host binds every hook to the platform (sprite renderer on a headless GL context, the screen
// 640 x 360 with the 1280 x 720 layout scaled by half), the pictures are the data set's own on a
// sheet of their own and the texts use the data set's fonts. Each is drawn once over a cleared
// frame and compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "AudioTestScope.h"
#include "HUDRenderSupport.h"
#include "HUDTestSupport.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/Aftermath.h"
#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Lane.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;

using HUDTest::KF_STEP;

std::vector<std::string> Pictures()
{
    std::vector<std::string> names = {"Arrows/arrow",
                                      "Arrows/arrow_amber",
                                      "Arrows/arrow_far",
                                      "Arrows/arrow_far_amber",
                                      "UI/ios_style/hud/AftermathBase",
                                      "UI/ios_style/hud/Aftermath_needle"};
    for (int i = 1; i <= 12; ++i)
        names.push_back("UI/ios_style/hud/AftermathTimer" + std::string(i < 10 ? "0" : "") +
                        std::to_string(i));
    for (int i = 0; i <= 90; ++i)
        names.push_back("Effects/Fire/Fire_Alpha_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

// The pictures and fonts set up; build(scene) makes what is drawn under the scene, which is then
// drawn once over a dark clear colour and compared with the golden of that name; cleanup lets it
// go before the pictures and fonts do.
void DrawAndCompare(const char* golden, const std::function<void(CGt2dScene&)>& build,
                    const std::function<void()>& cleanup)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/Digital", "Fonts/HUDMessageBrush"}));
    HUDTest::PicturesOnASheet pictures("TEXTURESHEETS/HIRES/ARROWTEST.PVRU", u"TextureSheets/HIRES/ArrowTest",
                                       "ARROWTEST_HIRES", Pictures());
    CGt2dFont digitalFont, displayFont;
    digitalFont.LoadContent(View::mContent, u"Fonts/Digital");
    displayFont.LoadContent(View::mContent, u"Fonts/HUDMessageBrush");
    ASSERT_TRUE(Fonts::IsLoaded(&digitalFont));
    ASSERT_TRUE(Fonts::IsLoaded(&displayFont));
    Fonts::m2dDigitalFont = &digitalFont;
    Fonts::m2dTorvaneFont = &displayFont;
    View::mfGameTimestep = KF_STEP;
    View::mfSimTimestep = KF_STEP;
    {
        // The layout scaled by half before anything is placed, so that screen points project into
        // the 1280 x 720 layout.
        HardwareInterface::SetScalingBehaviour(3);
        CGt2dScene scene;
        scene.Construct(70);
        build(scene);
        HUDTest::DrawSceneAndCompare(game, view, scene, golden, cleanup);
    }
    CGt2dRenderer::Release();
    HardwareInterface::SetScalingBehaviour(0);
    Fonts::m2dDigitalFont = nullptr;
    Fonts::m2dTorvaneFont = nullptr;
    for (CGt2dFont* font : {&digitalFont, &displayFont})
        delete font->getSpriteFont();
    View::mfGameTimestep = 0.0f;
    View::mfSimTimestep = 0.0f;
}

// A lane at the edge whose tracked arrows stand for vehicles due in the times given.
void AddLane(ArrowManager& manager, int type, int edge, std::initializer_list<float> times, bool special,
             bool tracked)
{
    ArrowLane lane;
    lane.miLaneNumber = static_cast<int>(manager.getLanes().size());
    lane.miSplineIndex = -1;
    lane.miEdge = edge;
    lane.miLaneType = type;
    const ImageDictionary::EImage near =
        special ? ImageDictionary::E_IMAGE_ARROW_AMBER : ImageDictionary::E_IMAGE_ARROW;
    const ImageDictionary::EImage far =
        special ? ImageDictionary::E_IMAGE_ARROW_FAR_AMBER : ImageDictionary::E_IMAGE_ARROW_FAR;
    int number = 100 * (edge + 1);
    for (float time : times) {
        lane.Add(ArrowId(++number, special), ImageDictionary::GetTexture(near),
                 ImageDictionary::GetTexture(far), 0, time, special, tracked);
        lane.maArrows.back()->mfTime = time;
    }
    std::sort(lane.maArrows.begin(), lane.maArrows.end(), ArrowManager::Compare);
    manager.getLanes().push_back(lane);
}

// Each test starts and ends with the HUD's statics reset (the game mode, the voice-over queue, the
// simulation's speed).
using ArrowsAndAftermathRender = HUDTest::StaticsFixture;

TEST_F(ArrowsAndAftermathRender, ArrowsStackedAtThreeScreenEdgesMatchTheGolden)
{
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    ArrowManager& manager = HUDOverlay::mArrowManager;
    DrawAndCompare(
        "arrows.png",
        [&](CGt2dScene& scene) {
            manager.Construct(&scene);
            manager.LoadContent();
            // The lanes meet the edges at the middle of each; their arrows point at the edge. On
            // the right, wave arrows due in 0.4 s (blinking), 2.5 s (three quarters long), 4 s
            // (half long) and 7 s (far); on the left two special vehicles, 1 s and 6 s away; at
            // the top two untracked arrows.
            AddLane(manager, Lane::E_END, E_EDGE_RIGHT, {0.4f, 2.5f, 4.0f, 7.0f}, false, true);
            AddLane(manager, Lane::E_END, E_EDGE_LEFT, {1.0f, 6.0f}, true, true);
            AddLane(manager, Lane::E_END, E_EDGE_TOP, {FLT_MAX, FLT_MAX}, false, false);
            manager.Show();
            for (ArrowLane& lane : manager.getLanes()) {
                float offset = 0.0f;
                for (Arrow* arrow : lane.maArrows)
                    manager.UpdateArrow(lane, *arrow, offset);
            }
        },
        [&] {
            manager.Hide();
            manager.UnloadContent();
        });
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
}

// The aftermath triggered and updated until done() holds (at most 400 frames), drawn.
void DrawAftermath(const char* golden, const std::function<bool(const Aftermath&)>& done)
{
    AudioTest::AudioTestScope audio({}, 64, true);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    LanguageManager::Strings[StringId::AFTERMATH].mText = u"AFTERMATH";
    LanguageManager::Strings[StringId::FORMAT_X].mText = u"x{0}";
    Aftermath& aftermath = HUDOverlay::mAftermath;
    DrawAndCompare(
        golden,
        [&](CGt2dScene& scene) {
            aftermath.Construct(&scene);
            aftermath.LoadContent();
            aftermath.Reset();
            aftermath.TriggerAftermath();
            for (int frame = 0; frame < 400 && !done(aftermath); ++frame)
                aftermath.Update();
            EXPECT_TRUE(done(aftermath));
        },
        [&] {
            aftermath.Hide();
            aftermath.Reset();
            aftermath.UnloadContent();
            HUDOverlay::ClearHUDMessages();
            SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_AFTERMATH);
            MusicManager::mDynamicMusicPlayer.Stop();
        });
    for (StringId::EStringId id : {StringId::AFTERMATH, StringId::FORMAT_X})
        LanguageManager::Strings[id].mText = u"";
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_NONE);
}

TEST_F(ArrowsAndAftermathRender, TheAftermathWaitingForQuietWithItsFiresAndMultiplierMatchesTheGolden)
{
    // 4 s after the trigger: shown, the grace period not over yet.
    DrawAftermath("aftermath_waiting.png", [](const Aftermath& a) { return a.getAftermathTime() >= 4.0f; });
}

TEST_F(ArrowsAndAftermathRender, TheAftermathClockHalfWayThroughItsCountdownMatchesTheGolden)
{
    // The countdown starts 4.5 s after the trigger; 2.2 s of it.
    DrawAftermath("aftermath_clock.png", [](const Aftermath& a) { return a.getCountdownTime() >= 2.2f; });
}

} // namespace
