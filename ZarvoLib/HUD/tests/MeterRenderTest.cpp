// The mode meters drawn for real: the host binds every hook to the platform (sprite renderer on a
// headless GL context, the screen 640 x 360), the meters' pictures are the data set's own on a sheet
// of their own and their texts use the data set's condensed bold font. Each meter, part way through a
// stage, is drawn over the world screen and its frame is compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ArcadeMeter.h"
#include "ZarvoLibHUD/ClassicMeter.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/MeterGameState.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

const char* const K_SHEET_FILE = "TEXTURESHEETS/HIRES/METERTEST.PVRU";
const char16_t* const K_SHEET_NAME = u"TextureSheets/HIRES/MeterTest";
const char* const K_PICTURES[] = {"UI/ios_style/hud/HUD_BAR_TALLY_BLUE",
                                  "UI/ios_style/hud/HUD_BAR_TALLY_RED",
                                  "UI/ios_style/hud/HUD_TRAFFICBAR_TAB_BLUE",
                                  "UI/ios_style/hud/HUD_TRAFFICBAR_TAB_RED",
                                  "UI/ios_style/hud/VehiclesLeftCounter_empty",
                                  "UI/ios_style/hud/VehiclesLeftCounter_empty_tint",
                                  "UI/ios_style/hud/VehiclesLeftCounter_green",
                                  "UI/ios_style/hud/VehiclesLeftCounter_red",
                                  "UI/ios_style/hud/VehiclesLeftCounter_darkgreen",
                                  "UI/ios_style/hud/VehiclesLeftCounterHilite_green",
                                  "UI/ios_style/hud/VehiclesLeftCounterHilite_red",
                                  "UI/ios_style/hud/VehiclesLeftCounter_END2",
                                  "UI/ios_style/hud/VehiclesLeftCounter_END",
                                  "UI/ios_style/hud/VehiclesLeftCounter_ENDGLOW",
                                  "UI/ios_style/hud/VehiclesLeftCounter_ENDDark",
                                  "UI/ios_style/hud/VehiclesLeftCounterEnd",
                                  "UI/ios_style/hud/VehiclesLeftCounterEnd_vovara",
                                  "UI/ios_style/hud/HUD_SCORE_BLUE",
                                  "EscapeCounter/escapecounter_lit",
                                  "HUDMessage/meteorshower"};

// A stage part way through: the classic level's traffic, the arcade stage's first threshold.
class StageState : public MeterGameState {
public:
    bool HasThresholds() const override { return true; }
    int GetThreshold() const override { return 8; }
    int GetCount() const override { return 2; }
    int GetAddedThresholds() const override { return 30; }
    int GetTotalCount() const override { return 2; }
    bool getIsFinished() const override { return false; }
    bool GetNextFeature(FeatureIcon* feature) const override
    {
        *feature = {0, ImageDictionary::E_IMAGE_METEORSHOWER, 1.0f, E_BONUS_NONE};
        return true;
    }
    int GetNumTotalTraffic() const override { return 12; }
    int GetNumIncoming() const override { return 12; }
};

DataBuilder::SheetPage MeterPage()
{
    DataBuilder::SheetPage page{"METERTEST_HIRES", DataBuilder::SheetFamily::IN_GAME, {}};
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

// Draws the meter of the game mode through the stage's events, then compares the frame.
void RenderMeter(Progression::EGameMode mode, const char* golden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    const std::string dataRoot = GameTest::PreparedGame::GetDataRoot();

    const DataBuilder::SheetPage page = MeterPage();
    ASSERT_EQ(page.images.size(), std::size(K_PICTURES));
    DataBuilder::PackedSheet packed;
    std::string error;
    ASSERT_TRUE(DataBuilder::PackTextureSheet(page, &packed, &error)) << error;
    ASSERT_TRUE(DataBuilder::WritePvru(dataRoot + K_SHEET_FILE, packed.rgba.data(), packed.width,
                                       packed.height, &error))
        << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(dataRoot + K_SHEET_FILE, packed.width, packed.height, &error))
        << error;
    const DataBuilder::GameFontRecipe* recipe = FindFont("Fonts/HelveticaStdCnBold");
    ASSERT_NE(recipe, nullptr);
    ASSERT_TRUE(
        DataBuilder::WriteFontArchives(dataRoot, {*recipe}, DataBuilder::DefaultCharacterSet(), &error))
        << error;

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
                Xna::Vector2(image.logicalWidth > 0 ? image.logicalWidth : static_cast<float>(image.width),
                             image.logicalHeight > 0 ? image.logicalHeight
                                                     : static_cast<float>(image.height))));
    }
    CGt2dFont font;
    font.LoadContent(View::mContent, u"Fonts/HelveticaStdCnBold");
    ASSERT_TRUE(Fonts::IsLoaded(&font));
    Fonts::m2dHelveticaStdCnBd = &font;
    const vystl::wstring savedLabel = LanguageManager::Strings[StringId::HUD_TRAFFIC_COUNTER_TRAFFIC].mText;
    LanguageManager::Strings[StringId::HUD_TRAFFIC_COUNTER_TRAFFIC].mText = u"TRAFFIC";

    StageState stage;
    MeterGameState::Set(&stage);
    Progression::SetCurrentGameMode(mode);
    View::meLoadState = View::E_LOAD_STATE_LOADED;
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_WORLD);
    HUDOverlay& overlay = WorldScreen::mHUDOverlay;
    overlay.Construct();
    overlay.LoadContent();
    overlay.OnEnter();
    overlay.LoadLevel();
    overlay.LoadStage();
    HUDComponent& meter = mode == Progression::E_GAME_MODE_CLASSIC
                              ? static_cast<HUDComponent&>(HUDOverlay::mClassicMeter)
                              : static_cast<HUDComponent&>(HUDOverlay::mArcadeMeter);
    meter.Show();
    if (mode == Progression::E_GAME_MODE_CLASSIC) {
        // Five crashes and two escapes, the second 0.5 s before the frame is taken (its segment not
        // red yet, its icon in flight).
        for (int crash = 0; crash < 5; ++crash)
            HUDOverlay::mClassicMeter.DisplayZudav();
        HUDOverlay::mClassicMeter.DisplayEscaped(Xna::Vector2(300.0f, 250.0f));
    } else {
        HUDOverlay::mArcadeMeter.DisplayZudav();
        HUDOverlay::mArcadeMeter.DisplayZudav();
    }

    // A second and a half of play at the host's step.
    Xna::GameTime clock;
    clock.setElapsedGameTime(System::TimeSpan(333333));
    for (int frame = 0; frame < 45; ++frame) {
        if (frame == 30 && mode == Progression::E_GAME_MODE_CLASSIC)
            HUDOverlay::mClassicMeter.DisplayEscaped(Xna::Vector2(400.0f, 300.0f));
        clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(333333)));
        meter.Update();
        gameView->Update(&clock);
        view->SetFramebuffer();
        game.Game().RenderBegin();
        gameView->Draw(&clock);
        game.Game().RenderEnd();
    }

    Platform::RgbaImage image;
    ASSERT_TRUE(view->ReadPixels(&image));
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, std::string(ZARVO_TEST_DIR "/golden/") + golden, 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;

    meter.Hide();
    overlay.UnloadStage();
    overlay.OnLeave();
    overlay.UnloadContent();
    MeterGameState::Set(nullptr);
    Progression::SetCurrentGameMode(Progression::E_GAME_MODE_CLASSIC);
    LanguageManager::Strings[StringId::HUD_TRAFFIC_COUNTER_TRAFFIC].mText = savedLabel;
    Fonts::m2dHelveticaStdCnBd = nullptr;
    delete font.getSpriteFont();
    TextureSheetManager::Release();
    CGtTextureArray::maTextures.erase(slot);
}

TEST(MeterRender, TheClassicMeterPartWayThroughALevelMatchesTheGolden)
{
    RenderMeter(Progression::E_GAME_MODE_CLASSIC, "classic_meter.png");
}

TEST(MeterRender, TheArcadeMeterPartWayToItsFirstThresholdMatchesTheGolden)
{
    RenderMeter(Progression::E_GAME_MODE_ARCADE, "arcade_meter.png");
}

} // namespace
