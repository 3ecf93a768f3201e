// The smashbreaker bar drawn for real: the host binds every hook to the platform (sprite renderer
// on a headless GL context, the screen 640 x 360), the bar's pictures and the bubble are the data
// set's own on a sheet of their own. The bar, half charged, is drawn over the world screen and its
// frame is compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

const char* const K_SHEET_FILE = "TEXTURESHEETS/HIRES/SMASHBREAKERBARTEST.PVRU";
const char16_t* const K_SHEET_NAME = u"TextureSheets/HIRES/SmashbreakerBarTest";
const char* const K_PICTURES[] = {
    "UI/ios_style/hud/smashbreakerback01_sml",   "UI/ios_style/hud/smashbreakerback02_sml",
    "UI/ios_style/hud/smashbreakerback03_sml",   "UI/ios_style/hud/smashbreakerbar_busted",
    "UI/ios_style/hud/smashbreakerbar_busted02", "Effects/bubble"};

DataBuilder::SheetPage BarPage()
{
    DataBuilder::SheetPage page{"SMASHBREAKERBARTEST_HIRES", DataBuilder::SheetFamily::IN_GAME, {}};
    for (DataBuilder::SheetPage& defaults : DataBuilder::MakeDefaultTextureSheets())
        for (DataBuilder::SheetImage& image : defaults.images)
            if (std::find(std::begin(K_PICTURES), std::end(K_PICTURES), image.name) != std::end(K_PICTURES))
                page.images.push_back(std::move(image));
    return page;
}

TEST(SmashbreakerBarRender, AHalfChargedBarMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    const std::string dataRoot = GameTest::PreparedGame::GetDataRoot();

    const DataBuilder::SheetPage page = BarPage();
    ASSERT_EQ(page.images.size(), std::size(K_PICTURES));
    DataBuilder::PackedSheet packed;
    std::string error;
    ASSERT_TRUE(DataBuilder::PackTextureSheet(page, &packed, &error)) << error;
    ASSERT_TRUE(DataBuilder::WritePvru(dataRoot + K_SHEET_FILE, packed.rgba.data(), packed.width,
                                       packed.height, &error))
        << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(dataRoot + K_SHEET_FILE, packed.width, packed.height, &error))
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
            view->SetFramebuffer();
            game.Game().RenderBegin();
            gameView->Draw(&clock);
            game.Game().RenderEnd();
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
        TextureSheetManager::Release();
        CGtTextureArray::maTextures.erase(slot);
    }
}

} // namespace
