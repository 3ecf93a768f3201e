// Text drawn the whole way a game screen draws it (sprite batch -> string hook -> host -> facade ->
// font manager -> sprite renderer) with the data builder's fonts: a sentence in each of the game's
// five languages, with drop shadows and outlines, one turned, and a line of a font whose glyphs lie
// on many small pages. The frame is compared with a golden image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/CharacterSetWriter.h"
#include "DataBuilder/DefaultFonts.h"
#include "Platform/GLContext.h"
#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/GLTestView.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Host = ZarvoHarness::ZarvoHarness;

// One call of DrawString: the position, turn, scale and colour vary by line, while the offsets and
// colours of the outline and the shadow are shared by all lines.
struct Line {
    size_t font; // index into the fonts written
    const char16_t* text;
    float x, y;
    float rotation;
    float scale;
    Gfx::Color colour;
    bool outline;
    bool shadow;
};

TEST(HostTextRender, LocalisedStringsWithShadowsAndOutlinesMatchTheGolden)
{
    // The view comes first because it brings the GL context, which the game needs when it is
    // prepared.
    Platform::GLView* view = TestSupport::GetGLView(640, 360);
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(640, 360);
    // The game draws into the view's own framebuffer, which is the one read back at the end.
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    // A frame rate display would change from run to run and spoil the comparison with a stored
    // image.
    game.Game().SetShowFPSPreference(false);

    // Five of the game's fonts and one whose glyphs spread over 64-pixel pages.
    const std::vector<DataBuilder::GameFontRecipe>& gameFonts = DataBuilder::DefaultGameFonts();
    // The order is part of the test: Line::font indexes this list, so index 2 means gameFonts[3]
    // and not gameFonts[2]. A font put in the middle would shift the lines that follow.
    std::vector<DataBuilder::GameFontRecipe> fonts = {gameFonts[0], gameFonts[2], gameFonts[3], gameFonts[8],
                                                      gameFonts[9]};
    DataBuilder::GameFontRecipe pages{"Fonts/Pages", "DejaVuSans.ttf", "Zarvo Pages", 20, false, false};
    // A small sheet forces the glyphs onto many pages, so a single line has to switch textures
    // while it is drawn.
    pages.sheetSize = 64;
    fonts.push_back(pages);
    std::string error;
    // The archives must be on disk before the sprite fonts below are made, since those load them
    // by content path.
    ASSERT_TRUE(DataBuilder::WriteFontArchives(GameTest::PreparedGame::GetDataRoot(), fonts,
                                               DataBuilder::DefaultCharacterSet(), &error))
        << error;

    {
        // The fonts and the batch live in this block, so they are gone before the game that they
        // were loaded through is released.
        std::vector<std::unique_ptr<Gfx::SpriteFont>> spriteFonts;
        for (const DataBuilder::GameFontRecipe& recipe : fonts) {
            spriteFonts.push_back(std::make_unique<Gfx::SpriteFont>(
                vystl::wstring(recipe.contentPath.begin(), recipe.contentPath.end())));
            // Handles are given out from 0 in load order, so the six fonts get 0 to 5. A different
            // number would mean that a font was already loaded or that one failed.
            ASSERT_EQ(spriteFonts.back()->getHandle(), static_cast<int>(spriteFonts.size()) - 1);
            ASSERT_GT(spriteFonts.back()->getLineSpacing(), 0);
        }
        const Gfx::Color shadow(0, 0, 0, 150), outline(20, 30, 90, 255);
        // Positions are on the game's canvas and not in view pixels: y 560 lies below the 360
        // pixels of the view and fits only through the scaling set in the loop. Accented letters
        // are written as escapes, so the text does not depend on the encoding of the source.
        const Line lines[] = {
            {0, u"Crash the junction!", 60, 40, 0.0f, 1.0f, Gfx::Color(255, 255, 255), false, true},
            {1, u"D\u00e9j\u00e0 vu : \u00e9crasez tout !", 60, 140, 0.0f, 1.0f, Gfx::Color(250, 200, 40),
             true, true},
            {2, u"Citt\u00e0 pi\u00f9 veloce, perch\u00e9 no?", 60, 260, 0.0f, 1.0f,
             Gfx::Color(120, 230, 120), true, false},
            {3, u"Gr\u00f6\u00dfte \u00dcbung: 12.345 \u20ac", 60, 380, 0.0f, 1.0f, Gfx::Color(255, 90, 60),
             false, true},
            {4, u"\u00a1A\u00f1o ni\u00f1o! \u00bfQu\u00e9 pas\u00f3?", 700, 420, -0.25f, 1.2f,
             Gfx::Color(255, 255, 255), true, true},
            {5, u"Wave 1 of 9: Junction 4", 60, 560, 0.0f, 2.0f, Gfx::Color(255, 255, 255), true, false},
        };
        Gfx::SpriteBatch batch(Host::mGraphicsDevice);
        // All three frames draw the same thing, and the image is read after the last, once
        // anything made on first use is in place.
        for (int frame = 0; frame < 3; ++frame) {
            view->SetFramebuffer();
            game.Game().RenderBegin();
            Xna::HardwareInterface::SetScalingBehaviour(3);
            Xna::HardwareInterface::ClearBackgroundFunction(40, 46, 60, 255);
            batch.Begin();
            for (const Line& line : lines)
                batch.DrawString(spriteFonts[line.font].get(), line.text, Xna::Vector2(line.x, line.y),
                                 line.colour, line.rotation, Xna::Vector2(line.scale, line.scale),
                                 line.outline, Xna::Vector2(2, 2), outline, line.shadow, Xna::Vector2(4, 4),
                                 shadow, true);
            // The batch is closed before RenderEnd, so all its text belongs to the frame being
            // finished.
            batch.End();
            game.Game().RenderEnd();
        }
    }
    Platform::RgbaImage image;
    ASSERT_TRUE(view->ReadPixels(&image));
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/text_640x360.png", 2);
    // The message is added because a bare mismatch would not tell how the frame differs from the
    // stored image.
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

} // namespace
