// The busted display drawn for real over the smashbreaker bar's busted artwork, the way a bad cop's
// catch shows them together: the data set's own pictures on a sheet of their own and the data set's
// bonus font for the texts, the screen 640 x 360. A second and a half after the bust the count
// shows 4, and the frame is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "HUDRenderSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
using namespace ZarvoLib;

TEST(BustedRender, TheBustedDisplayOverTheBustedBarMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    HUDTest::PicturesOnASheet pictures(
        "TEXTURESHEETS/HIRES/BUSTEDTEST.PVRU", u"TextureSheets/HIRES/BustedTest", "BUSTEDTEST_HIRES",
        {"UI/ios_style/hud/smashbreakerback01_sml", "UI/ios_style/hud/smashbreakerback02_sml",
         "UI/ios_style/hud/smashbreakerback03_sml", "UI/ios_style/hud/smashbreakerbar_busted",
         "UI/ios_style/hud/smashbreakerbar_busted02", "Effects/bubble", "Effects/busted",
         "HUDMessage/cuffs"});
    ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HelveticaCondensedBoldItalic", "Fonts/HUDMessage"}));
    CGt2dFont bonusFont;
    bonusFont.LoadContent(View::mContent, u"Fonts/HelveticaCondensedBoldItalic");
    ASSERT_TRUE(Fonts::IsLoaded(&bonusFont));
    CGt2dFont messageFont;
    messageFont.LoadContent(View::mContent, u"Fonts/HUDMessage");
    ASSERT_TRUE(Fonts::IsLoaded(&messageFont));
    Fonts::m2dBonusFont = &bonusFont;
    Fonts::m2dHUDMessageFont = &messageFont;
    const vystl::wstring savedLabel = LanguageManager::Strings[StringId::HUD_BUSTED].mText;
    LanguageManager::Strings[StringId::HUD_BUSTED].mText = u"BUSTED";

    View::mRNG = System::Random(36);
    View::meLoadState = View::E_LOAD_STATE_LOADED;
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
    HUDOverlay& overlay = WorldScreen::mHUDOverlay;
    overlay.Construct();
    overlay.LoadContent();
    overlay.OnEnter();
    SmashbreakerBar& bar = HUDOverlay::mSmashbreakerBar;
    bar.Show();
    overlay.OnPlayerBusted();
    // No player's car here: the display stands where its pieces are, at the component's place.
    HUDOverlay::mBustedHUD.setPosition(Xna::Vector2(640.0f, 400.0f));

    // A second and a half of play at the host's step.
    Xna::GameTime clock;
    clock.setElapsedGameTime(System::TimeSpan(333333));
    for (int frame = 0; frame < 45; ++frame) {
        clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
        gameView->Update(&clock);
        HUDTest::DrawGameViewFrame(view, game, gameView, &clock);
    }
    EXPECT_TRUE(HUDOverlay::mBustedHUD.IsInTree());
    EXPECT_EQ(HUDOverlay::mBustedHUD.getCountdownText().getText(), vystl::wstring(u"4"));

    Platform::RgbaImage image;
    ASSERT_TRUE(view->ReadPixels(&image));
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, std::string(ZARVO_TEST_DIR "/golden/") + "busted.png", 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;

    overlay.OnPlayerReleased();
    HUDOverlay::mBustedHUD.Hide();
    bar.Hide();
    overlay.OnLeave();
    overlay.UnloadContent();
    LanguageManager::Strings[StringId::HUD_BUSTED].mText = savedLabel;
    Fonts::m2dBonusFont = nullptr;
    Fonts::m2dHUDMessageFont = nullptr;
    delete bonusFont.getSpriteFont();
    delete messageFont.getSpriteFont();
}

} // namespace
