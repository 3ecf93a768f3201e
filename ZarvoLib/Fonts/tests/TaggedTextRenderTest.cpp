// A tagged text drawn for real with the data set's fonts and pictures: the host binds every hook
// to the platform (sprite renderer on a headless GL context, the screen 640 x 360), the fonts come
// from the default data set through the font loading, and the pictures of an image tag, the
// escape tag and a button glyph are the data set's own on a sheet of their own. The frame is
// compared with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataBuilder/DefaultFonts.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/NarrowText.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;

// Appended to the data root with nothing between them. This path and the content name below must
// stay a pair: the test writes the sheet through the first and opens it through the second.
const char* const K_SHEET_FILE = "TEXTURESHEETS/HIRES/TAGGEDTEXTTEST.PVRU";
const char16_t* const K_SHEET_NAME = u"TextureSheets/HIRES/TaggedTextTest";

using TestSupport::Narrow;

TEST(TaggedTextRender, ColourPictureAndGlyphTagsWithTheRealFontsMatchTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    View* gameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
    ASSERT_NE(gameView, nullptr);
    const std::string dataRoot = GameTest::PreparedGame::GetDataRoot();
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultFonts(dataRoot, &error)) << error;

    // The pictures of row 7, the escape row and the glyph.
    UIImageDictionary::LoadContent();
    // These three rows answer the tags of the text below: row 7 for <Image 7>, row 129 for
    // <escape> and the entry A for <Button A>. Changing a tag means changing its row here.
    const std::vector<std::string> pictures = {Narrow(ImageDictionary::maImageData[7].mPath),
                                               Narrow(ImageDictionary::maImageData[129].mPath),
                                               Narrow(UIImageDictionary::maImagePaths[u"A"])};
    DataBuilder::SheetPage page{"TAGGEDTEXTTEST_HIRES", DataBuilder::SheetFamily::IN_GAME, {}};
    // The page takes its pictures in the order of the default sheets, not in that of the list
    // above, so later steps go by each image's own name.
    for (DataBuilder::SheetPage& defaults : DataBuilder::MakeDefaultTextureSheets())
        for (DataBuilder::SheetImage& image : defaults.images)
            if (std::find(pictures.begin(), pictures.end(), image.name) != pictures.end())
                page.images.push_back(std::move(image));
    // A picture found in no default sheet, or found twice, changes the count and stops the test
    // here rather than at the image comparison.
    ASSERT_EQ(page.images.size(), 3u);
    DataBuilder::PackedSheet packed;
    ASSERT_TRUE(DataBuilder::PackTextureSheet(page, &packed, &error)) << error;
    ASSERT_TRUE(DataBuilder::WritePvru(dataRoot + K_SHEET_FILE, packed.rgba.data(), packed.width,
                                       packed.height, &error))
        << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(dataRoot + K_SHEET_FILE, packed.width, packed.height, &error))
        << error;

    Gfx::Texture2D sheet(K_SHEET_NAME);
    // One past the highest slot in use, so no texture already set is replaced: with 4 as the
    // highest key the sheet gets 5, with an empty map 0.
    const int slot =
        CGtTextureArray::maTextures.empty() ? 0 : CGtTextureArray::maTextures.rbegin()->first + 1;
    CGtTextureArray::SetTexture(slot, &sheet);
    // Entry i of the packed places belongs to image i of the page, so the page's images must keep
    // their order after packing.
    for (size_t i = 0; i < page.images.size(); ++i) {
        const DataBuilder::SheetImage& image = page.images[i];
        const DataBuilder::PackedImage& place = packed.places[i];
        TextureSheetManager::AddTexture(
            vystl::wstring(image.name.begin(), image.name.end()),
            new CGtTexture(&sheet, Gfx::Rectangle(place.x, place.y, image.width, image.height),
                           Xna::Vector2(static_cast<float>(image.width), static_cast<float>(image.height))));
    }

    Fonts::LoadInitialFont();
    // A call that runs over its time budget returns false but has loaded at least one font, so ten
    // listed fonts need at most eleven calls when every load succeeds.
    int calls = 1;
    while (!Fonts::LoadContent())
        ASSERT_LT(++calls, 20);
    // LoadContent also returns true when a font stayed empty, and a text with an empty font draws
    // nothing, so the face is checked by itself.
    ASSERT_TRUE(Fonts::IsLoaded(Fonts::m2dHelveticaStdMedCn));

    {
        CGt2dObjectText text;
        // The black and red colour tags and both smaller tags are never closed, so the text also
        // covers a string that ends with tags open.
        text.Construct(Fonts::m2dHelveticaStdMedCn,
                       u"<colour orange>Zarvo</colour><colour black> tags <Image 7> <escape> <Button A> "
                       u"<smaller><smaller>"
                       u"<colour red>small",
                       40.0f, CGt2dObjectText::E_TEXT_EFFECT_NONE);
        text.setPosition(Xna::Vector2(40.0f, 300.0f));
        View::m2DScene->AddChild(&text, 60);

        Xna::GameTime clock;
        // In ticks of 100 ns: 333333 is about 33.3 ms, one frame at 30 per second.
        clock.setElapsedGameTime(System::TimeSpan(333333));
        for (int frame = 0; frame < 2; ++frame) {
            view->SetFramebuffer();
            game.Game().RenderBegin();
            gameView->Draw(&clock);
            game.Game().RenderEnd();
        }
        Platform::RgbaImage image;
        // Read after the loop, so the picture compared is that of the second frame.
        ASSERT_TRUE(view->ReadPixels(&image));
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + "tagged_text.png", 2);
        // An expectation rather than an assertion, so a mismatch still reaches the clean-up below.
        EXPECT_TRUE(result.mbMatched) << result.mMessage;
        // The scene was given the address of this local text, so it has to leave the tree before
        // the block ends.
        text.RemoveFromTree();
    }
    TextureSheetManager::Release();
    // The slot holds the address of the local sheet and must go before the sheet does.
    CGtTextureArray::maTextures.erase(slot);
}

} // namespace
