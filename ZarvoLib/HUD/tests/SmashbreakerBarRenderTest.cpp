// The smashbreaker bar drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the bar's pictures and the bubble are the data
// set's own on a sheet of their own. The bar, half charged, is drawn over the world screen and its
// frame is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "HUDRenderSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

TEST(SmashbreakerBarRender, AHalfChargedBarMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    {
        HUDTest::PicturesOnASheet pictures(
            "TEXTURESHEETS/HIRES/SMASHBREAKERBARTEST.PVRU", u"TextureSheets/HIRES/SmashbreakerBarTest",
            "SMASHBREAKERBARTEST_HIRES",
            {"UI/ios_style/hud/smashbreakerback01_sml", "UI/ios_style/hud/smashbreakerback02_sml",
             "UI/ios_style/hud/smashbreakerback03_sml", "UI/ios_style/hud/smashbreakerbar_busted",
             "UI/ios_style/hud/smashbreakerbar_busted02", "Effects/bubble"});

        // Bubbles at fixed places: the generator starts from a known seed.
        View::mRNG = System::Random(36);
        View::meLoadState = View::E_LOAD_STATE_LOADED;
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
        HUDOverlay& overlay = WorldScreen::mHUDOverlay;
        overlay.Construct();
        overlay.LoadContent();
        overlay.OnEnter();
        SmashbreakerBar& bar = HUDOverlay::mSmashbreakerBar;
        bar.Show();
        ASSERT_NE(bar.getSegment(), nullptr);

        // Half a second of play at the host's step, the charge at 50 %.
        Xna::GameTime clock;
        clock.setElapsedGameTime(System::TimeSpan(333333));
        for (int frame = 0; frame < 15; ++frame) {
            clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
            bar.getSegment()->Update(0.5f);
            gameView->Update(&clock);
            HUDTest::DrawGameViewFrame(view, game, gameView, &clock);
        }
        EXPECT_FLOAT_EQ(bar.getSegment()->mClipFrame.getInnerSize().X,
                        0.5f * bar.getSegment()->getFillWidth() - SmashbreakerSegment::KF_FILL_START);

        Platform::RgbaImage image;
        ASSERT_TRUE(view->ReadPixels(&image));
        const Platform::GoldenResult result = Platform::CompareWithGolden(
            image, std::string(ZARVO_TEST_DIR "/golden/") + "smashbreaker_bar_half.png", 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;

        bar.Hide();
        overlay.OnLeave();
        overlay.UnloadContent();
    }
}

} // namespace
