// The score display drawn for real: the host binds every hook to the platform (sprite renderer on
// a headless GL context, the screen 640 x 360), the panel, bar, tab, stars and alert icon are the
// data set's own pictures on a sheet of their own, and the number and target use the data set's
// fonts. Two star awards are won and 1,234,567 points scored; six seconds later (the number
// arrived, both stars popped, their texts gone) the frame is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "HUDRenderSupport.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

TEST(ScoreDisplayRender, ThePanelAtOneMillionWithTwoStarsWonMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    {
        HUDTest::PicturesOnASheet pictures(
            "TEXTURESHEETS/HIRES/SCOREDISPLAYTEST.PVRU", u"TextureSheets/HIRES/ScoreDisplayTest",
            "SCOREDISPLAYTEST_HIRES",
            {"UI/ios_style/hud/HUD_SCORE_BLUE", "UI/ios_style/hud/HUD_STARSCORE_TAB_BLUE",
             "UI/ios_style/hud/HUD_star", "UI/ios_style/hud/HUD_score_base_friend_bar-HUD",
             "UI/ios_style/hud/HUD_score_base_friend_bar_fill_02",
             "UI/ios_style/hud/HUD_score_base_friend_bar_fill", "UI/V2/_COMMON/Alert_small",
             "UI/V2/_COMMON/Alert_small_highlight"});
        ASSERT_TRUE(HUDTest::WriteDataSetFonts({"Fonts/HelveticaStdCnBold", "Fonts/HelveticaStdMedCn"}));
        UIImageDictionary::maImagePaths[u"Alert_small"] = u"UI/V2/_COMMON/Alert_small";
        UIImageDictionary::maImagePaths[u"Alert_small_highlight"] = u"UI/V2/_COMMON/Alert_small_highlight";
        CGt2dFont numberFont, targetFont;
        numberFont.LoadContent(View::mContent, u"Fonts/HelveticaStdCnBold");
        targetFont.LoadContent(View::mContent, u"Fonts/HelveticaStdMedCn");
        ASSERT_TRUE(Fonts::IsLoaded(&numberFont));
        ASSERT_TRUE(Fonts::IsLoaded(&targetFont));
        Fonts::m2dHelveticaStdCnBd = &numberFont;
        Fonts::m2dHelveticaStdMedCn = &targetFont;

        const vystl::wstring separator = LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText;
        LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText = u",";

        // An arcade event (the blue panel and tab) whose local table holds one score above the
        // player's: 2,000,000.
        const Progression::EGameMode mode = Progression::getCurrentGameMode();
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        HUDScore::mpGetCurrentLevelHighScores = [] {
            return vystl::vector<HUDScore::HighScoreRow>{{u"ACE", 2000000}};
        };
        View::meLoadState = View::E_LOAD_STATE_LOADED;
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
        HUDOverlay& overlay = WorldScreen::mHUDOverlay;
        overlay.Construct();
        overlay.LoadContent();
        overlay.OnEnter();
        // The score display alone (the overlay's sets would show the arcade meter with it).
        HUDScore& score = HUDOverlay::mHUDScore;
        score.Show();
        score.SetNewStar(u"FIRST STAR", 0);
        score.SetNewStar(u"SECOND STAR", 1);
        WorldScreen::mPlayer.AddScore(1234567);

        // Six seconds of play at the host's step.
        Xna::GameTime clock;
        clock.setElapsedGameTime(System::TimeSpan(333333));
        for (int frame = 0; frame < 180; ++frame) {
            clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
            score.Update();
            gameView->Update(&clock);
            HUDTest::DrawGameViewFrame(view, game, gameView, &clock);
        }
        EXPECT_EQ(score.getPanel().getInnerSize().X, 300.0f);
        EXPECT_NE(score.getPanel().getImageTexture(), nullptr);
        EXPECT_EQ(score.getDisplayedScore(), 1234567);
        EXPECT_TRUE(score.getStars().getStarQueue().IsEmpty());
        EXPECT_EQ(TestSupport::Narrow(score.getThresholdText().getText()), "1. ACE");

        Platform::RgbaImage image;
        ASSERT_TRUE(view->ReadPixels(&image));
        const Platform::GoldenResult result = Platform::CompareWithGolden(
            image, std::string(ZARVO_TEST_DIR "/golden/") + "score_display.png", 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;

        score.Hide();
        overlay.OnLeave();
        overlay.UnloadContent();
        // The components' sounds go too, so that none outlives the test's sound platform.
        overlay.Destruct();
        WorldScreen::mPlayer.Reset();
        HUDScore::mpGetCurrentLevelHighScores = nullptr;
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NONE);
        Progression::SetCurrentGameMode(mode);
        UIImageDictionary::maImagePaths.erase(u"Alert_small");
        UIImageDictionary::maImagePaths.erase(u"Alert_small_highlight");
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaStdMedCn = nullptr;
        delete numberFont.getSpriteFont();
        delete targetFont.getSpriteFont();
        LanguageManager::Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText = separator;
    }
}

} // namespace
