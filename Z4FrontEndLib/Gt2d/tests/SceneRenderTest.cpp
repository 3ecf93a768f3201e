// The demo scene drawn for real: the host binds every hook to the platform (sprite renderer on a
// headless GL context, textures read from the data folder), the screen is 640 x 360 with the
// canvas scaled by half, and text goes through a test monospace font bound to the font hooks.
// Three frames are drawn and the last compared with the golden image.

#include <gtest/gtest.h>

#include <filesystem>

#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "DemoScene.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Xna::HardwareInterface;

// The test font: 8 x 8 glyph cells of character codes 0 to 127 in a 128 x 64 atlas, a line
// spacing of 8 and an advance of 8 pixels. Each glyph is a 5 x 7 pattern made from its code.
constexpr int K_FONT = 1;
constexpr int K_GLYPH = 8;

std::vector<uint8_t> MakeGlyphAtlas()
{
    std::vector<uint8_t> pixels(128 * 64 * 4, 0);
    for (int code = 33; code < 128; ++code) {
        uint32_t bits = static_cast<uint32_t>(code) * 2654435761u;
        bits ^= bits >> 13;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                // A frame of the cell's edges keeps every glyph visible; the inside comes from the code.
                const bool edge = x == 0 || y == 0 || y == 6;
                if (!edge && ((bits >> ((y * 5 + x) % 32)) & 1u) == 0)
                    continue;
                uint8_t* p = &pixels[static_cast<size_t>(
                    (((code / 16) * K_GLYPH + y + 1) * 128 + (code % 16) * K_GLYPH + x + 1) * 4)];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    }
    return pixels;
}

int gGlyphTexture = -1;
void (*gRenderSprite)(int, Xna::Vector2, Gfx::Rectangle*, Gfx::Color, float, Xna::Vector2, Xna::Vector2,
                      Gfx::SpriteEffects::ESpriteEffects, float, bool) = nullptr;

void DrawGlyphs(const vystl::wstring& text, Xna::Vector2 position, Gfx::Color colour, float rotation,
                Xna::Vector2 scale, bool apply)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = text[i] < 128 ? text[i] : '?';
        Gfx::Rectangle cell((code % 16) * K_GLYPH, (code / 16) * K_GLYPH, K_GLYPH, K_GLYPH);
        // The glyph sits i advances along the string's turned baseline.
        gRenderSprite(gGlyphTexture, position, &cell, colour, rotation,
                      Xna::Vector2(-static_cast<float>(K_GLYPH * i), 0.0f), scale, Gfx::SpriteEffects::None,
                      0.0f, apply);
    }
}

void DrawString(int, const vystl::wstring& text, Xna::Vector2 position, Gfx::Color colour, float rotation,
                Xna::Vector2 scale, bool outline, Xna::Vector2 outlineOffset, Gfx::Color outlineColour,
                bool shadow, Xna::Vector2 shadowOffset, Gfx::Color shadowColour, bool apply)
{
    if (shadow)
        DrawGlyphs(text, position + shadowOffset, shadowColour, rotation, scale, apply);
    if (outline)
        for (const Xna::Vector2 d :
             {Xna::Vector2(-1, -1), Xna::Vector2(1, -1), Xna::Vector2(-1, 1), Xna::Vector2(1, 1)})
            DrawGlyphs(text, position + outlineOffset * d * 0.5f, outlineColour, rotation, scale, apply);
    DrawGlyphs(text, position, colour, rotation, scale, apply);
}

// Writes a texture under the data root as the game's loader expects a high-resolution sheet.
void WriteSheet(const std::string& name, const std::vector<uint8_t>& pixels, int width, int height)
{
    const std::filesystem::path path =
        std::filesystem::path(GameTest::PreparedGame::GetDataRoot()) / (name + ".PVRU");
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(DataBuilder::WritePvru(path, pixels.data(), width, height, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(path, width, height, &error)) << error;
}

TEST(SceneRender, DemoSceneMatchesTheGolden)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    WriteSheet("TEXTURESHEETS/DEMO_HIRES", Gt2dDemo::MakeSheetPixels(), Gt2dDemo::K_SHEET_SIZE,
               Gt2dDemo::K_SHEET_SIZE);
    WriteSheet("TEXTURESHEETS/TESTFONT_HIRES", MakeGlyphAtlas(), 128, 64);
    {
        // Loaded through the hooks as the game loads its sheets.
        Gfx::Texture2D sheet(u"TextureSheets/DEMO_HIRES");
        ASSERT_EQ(sheet.getWidth(), Gt2dDemo::K_SHEET_SIZE);
        Gfx::Texture2D glyphs(u"TextureSheets/TESTFONT_HIRES");
        ASSERT_EQ(glyphs.getWidth(), 128);
        gGlyphTexture = glyphs.getHandle();
        gRenderSprite = HardwareInterface::RenderSpriteFunction;

        HardwareInterface::FontLoadFunction = [](const vystl::wstring&) { return K_FONT; };
        HardwareInterface::MeasureLineSpacingFunction = [](int) { return K_GLYPH; };
        HardwareInterface::MeasureStringXFunction = [](int, const vystl::wstring& text) {
            return static_cast<float>(K_GLYPH * text.size());
        };
        HardwareInterface::DrawStringFunction = DrawString;
        Xna::Content::ContentManager content;
        ZarvoLib::CGt2dFont font;
        font.LoadContent(&content, u"TESTFONT");

        HardwareInterface::SetScalingBehaviour(3); // both axes by 640 / 1280
        ZarvoLib::CGt2dRenderer::setGraphicsDevice(ZarvoHarness::ZarvoHarness::mGraphicsDevice);
        ZarvoLib::CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
        {
            Gt2dDemo::DemoScene demo(&sheet, &font, 40);
            EXPECT_GE(demo.CountFrames(), 180);
            for (int frame = 0; frame < 3; ++frame) {
                view->SetFramebuffer();
                game.Game().RenderBegin();
                HardwareInterface::ClearBackgroundFunction(12, 12, 16, 255);
                demo.Scene().RenderAll();
                game.Game().RenderEnd();
            }
        }
        Platform::RgbaImage image;
        ASSERT_TRUE(view->ReadPixels(&image));
        const Platform::GoldenResult result =
            Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/scene.png", 2);
        EXPECT_TRUE(result.mbMatched) << result.mMessage;

        // Checks that hold whatever the golden: the clear colour outside the backdrop's rounded
        // corner, the backdrop itself, and the ticker clipped at its left edge (x 70 on screen).
        const uint8_t* corner = image.Row(5) + 5 * 4;
        EXPECT_NEAR(corner[0], 12, 2);
        const uint8_t* backdrop = image.Row(200) + 630 * 4;
        EXPECT_NEAR(backdrop[0], 30, 2);
        EXPECT_NEAR(backdrop[2], 60, 2);
        const uint8_t* leftOfTicker = image.Row(325) + 66 * 4;
        EXPECT_NEAR(leftOfTicker[2], 60, 2) << "the ticker's cells are clipped";

        ZarvoLib::CGt2dRenderer::Release();
        HardwareInterface::SetScalingBehaviour(0);
        delete font.getSpriteFont();
    }
}

} // namespace
