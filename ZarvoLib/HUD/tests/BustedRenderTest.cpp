// The busted display drawn for real over the smashbreaker bar's busted artwork, the way a bad cop's
// catch shows them together: the data set's own pictures on a sheet of their own and the data set's
// bonus font for the texts, the screen 640 x 360. A second and a half after the bust the count
// shows 4, and the frame is compared with a golden image.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

using BustedRender = HUDTest::GameViewRenderTest;

TEST_F(BustedRender, TheBustedDisplayOverTheBustedBarMatchesTheGolden)
{
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/BUSTEDTEST.PVRU", u"TextureSheets/HIRES/BustedTest", "BUSTEDTEST_HIRES",
        {"UI/ios_style/hud/smashbreakerback01_sml", "UI/ios_style/hud/smashbreakerback02_sml",
         "UI/ios_style/hud/smashbreakerback03_sml", "UI/ios_style/hud/smashbreakerbar_busted",
         "UI/ios_style/hud/smashbreakerbar_busted02", "Effects/bubble", "Effects/busted",
         "HUDMessage/cuffs"});
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HelveticaCondensedBoldItalic", "Fonts/HUDMessage"}));
    HUDTest::FontInSlot bonusFont(u"Fonts/HelveticaCondensedBoldItalic", &Fonts::m2dBonusFont);
    ASSERT_TRUE(bonusFont.IsLoaded());
    HUDTest::FontInSlot messageFont(u"Fonts/HUDMessage", &Fonts::m2dHUDMessageFont);
    ASSERT_TRUE(messageFont.IsLoaded());
    HUDTest::Strings strings{{StringId::HUD_BUSTED, u"BUSTED"}};

    View::mRNG = System::Random(36);
    HUDOverlay& overlay = EnterWorldOverlay();
    SmashbreakerBar& bar = HUDOverlay::mSmashbreakerBar;
    bar.Show();
    overlay.OnPlayerBusted();
    // No player's car here: the display stands where its pieces are, at the component's place.
    HUDOverlay::mBustedHUD.setPosition(Xna::Vector2(640.0f, 400.0f));

    // A second and a half of play at the host's step.
    PlayFrames(45);
    EXPECT_TRUE(HUDOverlay::mBustedHUD.IsInTree());
    EXPECT_EQ(HUDOverlay::mBustedHUD.getCountdownText().getText(), vystl::wstring(u"4"));
    ExpectFrameMatchesGolden("busted.png");

    overlay.OnPlayerReleased();
    HUDOverlay::mBustedHUD.Hide();
    bar.Hide();
    overlay.OnLeave();
    overlay.UnloadContent();
}

} // namespace
