// The score display drawn for real: the host binds every hook to the platform (sprite renderer on
// a headless GL context, the screen 640 x 360), the panel, bar, tab, stars and alert icon are the
// data set's own pictures on a sheet of their own, and the number and target use the data set's
// fonts. Two star awards are won and 1,234,567 points scored; six seconds later (the number
// arrived, both stars popped, their texts gone) the frame is compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDScore.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

const char* const K_SHEET_FILE = "TEXTURESHEETS/HIRES/SCOREDISPLAYTEST.PVRU";
const char16_t* const K_SHEET_NAME = u"TextureSheets/HIRES/ScoreDisplayTest";
const char* const K_PICTURES[] = {"UI/ios_style/hud/HUD_SCORE_BLUE",
                                  "UI/ios_style/hud/HUD_STARSCORE_TAB_BLUE",
                                  "UI/ios_style/hud/HUD_star",
                                  "UI/ios_style/hud/HUD_score_base_friend_bar-HUD",
                                  "UI/ios_style/hud/HUD_score_base_friend_bar_fill_02",
                                  "UI/ios_style/hud/HUD_score_base_friend_bar_fill",
                                  "UI/V2/_COMMON/Alert_small",
                                  "UI/V2/_COMMON/Alert_small_highlight"};

DataBuilder::SheetPage ScorePage()
{
    DataBuilder::SheetPage page{"SCOREDISPLAYTEST_HIRES", DataBuilder::SheetFamily::IN_GAME, {}};
    for (DataBuilder::SheetPage& defaults : DataBuilder::MakeDefaultTextureSheets())
        for (DataBuilder::SheetImage& image : defaults.images)
            if (std::find(std::begin(K_PICTURES), std::end(K_PICTURES), image.name) != std::end(K_PICTURES))
                page.images.push_back(std::move(image));
    return page;
}

const DataBuilder::GameFontRecipe* FindFont(const std::string& contentPath)
{
    for (const DataBuilder::GameFontRecipe& recipe : DataBuilder::DefaultGameFonts())
        if (recipe.contentPath == contentPath)
            return &recipe;
    return nullptr;
}

TEST(ScoreDisplayRender, ThePanelAtOneMillionWithTwoStarsWonMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    const std::string dataRoot = GameTest::PreparedGame::GetDataRoot();

    const DataBuilder::SheetPage page = ScorePage();
    ASSERT_EQ(page.images.size(), std::size(K_PICTURES));
    DataBuilder::PackedSheet packed;
    std::string error;
    ASSERT_TRUE(DataBuilder::PackTextureSheet(page, &packed, &error)) << error;
    ASSERT_TRUE(DataBuilder::WritePvru(dataRoot + K_SHEET_FILE, packed.rgba.data(), packed.width,
                                       packed.height, &error))
        << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(dataRoot + K_SHEET_FILE, packed.width, packed.height, &error))
        << error;
    std::vector<DataBuilder::GameFontRecipe> fonts = {*FindFont("Fonts/HelveticaStdCnBold"),
                                                      *FindFont("Fonts/HelveticaStdMedCn")};
    ASSERT_TRUE(DataBuilder::WriteFontArchives(dataRoot, fonts, DataBuilder::DefaultCharacterSet(), &error))
        << error;

    {
        Gfx::Texture2D sheet(K_SHEET_NAME);
        ASSERT_EQ(sheet.getWidth(), packed.width);
        const int slot =
            CGtTextureArray::maTextures.empty() ? 0 : CGtTextureArray::maTextures.rbegin()->first + 1;
        CGtTextureArray::SetTexture(slot, &sheet);
        for (size_t i = 0; i < page.images.size(); ++i) {
            const DataBuilder::SheetImage& image = page.images[i];
            const DataBuilder::PackedImage& place = packed.places[i];
            TextureSheetManager::AddTexture(
                vystl::wstring(image.name.begin(), image.name.end()),
                new CGtTexture(
                    &sheet, Gfx::Rectangle(place.x, place.y, image.width, image.height),
                    Xna::Vector2(static_cast<float>(image.width), static_cast<float>(image.height))));
        }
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
            view->SetFramebuffer();
            game.Game().RenderBegin();
            gameView->Draw(&clock);
            game.Game().RenderEnd();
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
        TextureSheetManager::Release();
        CGtTextureArray::maTextures.erase(slot);
    }
}

} // namespace
