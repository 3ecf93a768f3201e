// The smashbreaker bar drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the bar's pictures and the bubble are the data
// set's own on a sheet of their own. The bar, half charged, is drawn over the world screen and its
// frame is compared with a golden image.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;

using SmashbreakerBarRender = HUDTest::GameViewRenderTest;

TEST_F(SmashbreakerBarRender, AHalfChargedBarMatchesTheGolden)
{
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/SMASHBREAKERBARTEST.PVRU", u"TextureSheets/HIRES/SmashbreakerBarTest",
        "SMASHBREAKERBARTEST_HIRES",
        {"UI/ios_style/hud/smashbreakerback01_sml", "UI/ios_style/hud/smashbreakerback02_sml",
         "UI/ios_style/hud/smashbreakerback03_sml", "UI/ios_style/hud/smashbreakerbar_busted",
         "UI/ios_style/hud/smashbreakerbar_busted02", "Effects/bubble"});

    // Bubbles at fixed places: the generator starts from a known seed.
    View::mRNG = System::Random(36);
    HUDOverlay& overlay = EnterWorldOverlay();
    SmashbreakerBar& bar = HUDOverlay::mSmashbreakerBar;
    bar.Show();
    ASSERT_NE(bar.getSegment(), nullptr);

    // Half a second of play at the host's step, the charge at 50 %.
    PlayFrames(15, [&](int) { bar.getSegment()->Update(0.5f); });
    EXPECT_FLOAT_EQ(bar.getSegment()->mClipFrame.getInnerSize().X,
                    0.5f * bar.getSegment()->getFillWidth() - SmashbreakerSegment::KF_FILL_START);
    ExpectFrameMatchesGolden("smashbreaker_bar_half.png");

    bar.Hide();
    overlay.OnLeave();
    overlay.UnloadContent();
}

} // namespace
