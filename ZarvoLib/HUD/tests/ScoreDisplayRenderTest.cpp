// The score display drawn for real: the host binds every hook to the platform (sprite renderer on
// a headless GL context, the screen 640 x 360), the panel, bar, tab, stars and alert icon are the
// data set's own pictures on a sheet of their own, and the number and target use the data set's
// fonts. Two star awards are won and 1,234,567 points scored; six seconds later (the number
// arrived, both stars popped, their texts gone) the frame is compared with a golden image.
#include <gtest/gtest.h>

#include "HUDRenderSupport.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Player.h"

namespace {

using namespace ZarvoLib;

using ScoreDisplayRender = HUDTest::GameViewRenderTest;

TEST_F(ScoreDisplayRender, ThePanelAtOneMillionWithTwoStarsWonMatchesTheGolden)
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
    HUDTest::FontInSlot numberFont(u"Fonts/HelveticaStdCnBold", &Fonts::m2dHelveticaStdCnBd);
    HUDTest::FontInSlot targetFont(u"Fonts/HelveticaStdMedCn", &Fonts::m2dHelveticaStdMedCn);
    ASSERT_TRUE(numberFont.IsLoaded());
    ASSERT_TRUE(targetFont.IsLoaded());
    HUDTest::Strings strings{{StringId::FORMAT_THOUSANDS_SEPARATOR, u","}};

    // An arcade event (the blue panel and tab) whose local table holds one score above the
    // player's: 2,000,000.
    const Progression::EGameMode mode = Progression::getCurrentGameMode();
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
    HUDScore::mpGetCurrentLevelHighScores = [] {
        return vystl::vector<HUDScore::HighScoreRow>{{u"ACE", 2000000}};
    };
    HUDOverlay& overlay = EnterWorldOverlay();
    // The score display alone (the overlay's sets would show the arcade meter with it).
    HUDScore& score = HUDOverlay::mHUDScore;
    score.Show();
    score.SetNewStar(u"FIRST STAR", 0);
    score.SetNewStar(u"SECOND STAR", 1);
    WorldScreen::mPlayer.AddScore(1234567);

    // Six seconds of play at the host's step.
    PlayFrames(180, [&](int) { score.Update(); });
    EXPECT_EQ(score.getPanel().getInnerSize().X, 300.0f);
    EXPECT_NE(score.getPanel().getImageTexture(), nullptr);
    EXPECT_EQ(score.getDisplayedScore(), 1234567);
    EXPECT_TRUE(score.getStars().getStarQueue().IsEmpty());
    EXPECT_EQ(TestSupport::Narrow(score.getThresholdText().getText()), "1. ACE");
    ExpectFrameMatchesGolden("score_display.png");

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
}

} // namespace
