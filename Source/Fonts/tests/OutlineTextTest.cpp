// Text in an outline font through the game's text path: a TrueType font file in the font archive
// (the built-in face's, small enough for the game's font heap) named by two descriptors at two
// sizes, laid out, rendered into the glyph cache's pages and drawn.
#include <gtest/gtest.h>

#include <string>

#include "EmbeddedFace.h"
#include "FontTestSupport.h"
#include "Platform/GoldenImage.h"
#include "Vdl/Registry.h"
#include "VyText/Font.h"
#include "VyText/LineLayout.h"

namespace {

using FontTest::FontWorld;

// A macro rather than a function, because GTEST_SKIP returns from the function it is expanded in;
// inside a helper it would leave only the helper and the test would run on without a GL context.
#define REQUIRE_GL(world)                                                                                    \
    if (!(world).Ready())                                                                                    \
    GTEST_SKIP() << Platform::GLContext::GetError()

// Two descriptors naming one TrueType file at two sizes.
void WriteOutlineFonts(const std::filesystem::path& root)
{
    // A failed ASSERT returns from this function only, not from the test that called it. The two
    // descriptors differ in nothing but the size.
    std::string error, large, small;
    ASSERT_TRUE(DataBuilder::BuildSpriteFontDescriptor(
        {"IOS\\Fonts\\Face.ttf", "Embedded", 28.0f, false, false}, &large, &error))
        << error;
    ASSERT_TRUE(DataBuilder::BuildSpriteFontDescriptor(
        {"IOS\\Fonts\\Face.ttf", "Embedded", 16.0f, false, false}, &small, &error))
        << error;
    // Built from pointer and length, since a font file holds zero bytes that would end a plain C
    // string early.
    const std::string face(reinterpret_cast<const char*>(Vy::Text::kEmbeddedFaceData),
                           Vy::Text::kEmbeddedFaceSize);
    DataBuilder::BigFileWriter descriptors, fontFiles;
    ASSERT_TRUE(descriptors.AddEntry(DataBuilder::SpriteFontEntryName("Fonts/Large"), large, &error));
    ASSERT_TRUE(descriptors.AddEntry(DataBuilder::SpriteFontEntryName("Fonts/Small"), small, &error));
    // The entry is upper case with forward slashes while the descriptors say IOS\Fonts\Face.ttf,
    // so loading also depends on both spellings leading to the same entry.
    ASSERT_TRUE(fontFiles.AddEntry("IOS/FONTS/FACE.TTF", face, &error));
    ASSERT_TRUE(descriptors.Write(root / "SPRITEFONT.BIG", &error)) << error;
    ASSERT_TRUE(fontFiles.Write(root / "BMPFONT.BIG", &error)) << error;
}

std::string Family(Vy::Text::Font* font)
{
    // A missing font or description gives "(none)", so the caller's comparison fails with a
    // readable value instead of a crash.
    Vy::Text::FontDescription description;
    if (font == nullptr || !font->GetFontDescription(description))
        return "(none)";
    // Each UTF-16 unit is narrowed to one char, which is exact for ASCII names such as the one
    // expected here.
    return std::string(description.mFamily,
                       description.mFamily + std::char_traits<char16_t>::length(description.mFamily));
}

TEST(OutlineText, LinesInOutlineFontsReachTheGlyphPagesAndTheScreen)
{
    FontWorld world({});
    REQUIRE_GL(world);
    WriteOutlineFonts(world.Folder());
    CsFontManager::CsFontManager& manager = world.Manager();
    // The baseline is taken after the world exists and before the first Load, so the comparison at
    // the end measures only what the fonts added.
    const unsigned textures = Quenlaris::Vdl::Registry::GetTextureCount();
    const int large = world.Load("Fonts/Large");
    const int small = world.Load("Fonts/Small");
    // Handles count up from 0 in load order; a font loaded earlier in this world would shift both.
    ASSERT_EQ(large, 0);
    ASSERT_EQ(small, 1);
    for (int font : {large, small}) {
        ASSERT_NE(manager.GetFont(font), nullptr);
        EXPECT_EQ(manager.GetFont(font)->GetFontType(), Vy::Text::K_FONT_TYPE_OUTLINE);
        EXPECT_EQ(Family(manager.GetFont(font)), "Embedded");
    }
    EXPECT_EQ(manager.GetFont(large)->GetSize(), 28.0f);
    EXPECT_EQ(manager.GetFont(small)->GetSize(), 16.0f);

    const vystl::wstring lines[] = {u"Outline text: Crash it!", u"Built-in face 0123456789 {[(?)]} @#&%",
                                    u"Wave 3: 12,500"};
    // Expects a frame already begun and ends it itself, so each caller has to begin one first.
    auto drawFrame = [&] {
        world.Graphics().ClearBackgroundColour(30, 40, 70);
        manager.RenderFont(large, lines[0], 20.0f, 40.0f, 255, 255, 255, 255, 0.0f, 1.0f, 1.0f, false, 0, 0,
                           0, 0, 0, 0, false, 0, 0, 0, 0, 0, 0, false);
        manager.RenderFont(small, lines[1], 20.0f, 120.0f, 255, 220, 60, 255, 0.0f, 1.0f, 1.0f, false, 0, 0,
                           0, 0, 0, 0, true, 2, 2, 0, 0, 0, 255, false);
        manager.RenderFont(large, lines[2], 20.0f, 200.0f, 120, 255, 160, 255, 0.0f, 1.5f, 1.5f, true, 1, 1,
                           0, 0, 0, 255, false, 0, 0, 0, 0, 0, 0, false);
        world.Graphics().RenderEnd();
    };
    // Warm-up frames (the world's frame is begun already), then the frame compared.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0)
            world.Graphics().RenderBegin();
        drawFrame();
    }
    world.Graphics().RenderBegin();

    // Every visible glyph of each line lies on a page the cache packs, drawn at its bitmap's size.
    Vy::Text::GlyphCache* cache = manager.GetGlyphCache();
    for (int font : {large, small}) {
        const vystl::wstring& text = font == large ? lines[0] : lines[1];
        world.Draw(font, text);
        // This is the layout left by the Draw just above, so it is read before the next pass draws
        // the other font.
        const Vy::Text::LineLayout& line = *manager.GetGlyphMesh().mpLineLayout;
        // One glyph for each UTF-16 unit; the loop below relies on it when it indexes the layout
        // by character.
        ASSERT_EQ(line.mGlyphIdArray.size(), text.size());
        for (size_t i = 0; i < line.mGlyphIdArray.size(); ++i) {
            SCOPED_TRACE(i);
            const Vy::Text::GlyphLayoutInfo& box = line.mGlyphLayoutInfoArray[i];
            EXPECT_EQ(box.mpFont, manager.GetFont(font));
            Vy::Text::GlyphTextureInfo place;
            ASSERT_TRUE(cache->GetGlyphTextureInfo(box.mpFont, line.mGlyphIdArray[i], place));
            ASSERT_NE(place.mpTextureInfo, nullptr);
            EXPECT_TRUE(place.mpTextureInfo->mbAllocatable);
            // Texture coordinates are fractions of the page: on a 256 pixel page, U from 0.25 to
            // 0.3125 is 0.0625 * 256 = 16 pixels, and the box must be 16 wide too.
            const float size = static_cast<float>(place.mpTextureInfo->mnSize);
            EXPECT_FLOAT_EQ((place.mfU1 - place.mfU0) * size, box.mfX2 - box.mfX1);
            EXPECT_FLOAT_EQ((place.mfV1 - place.mfV0) * size, box.mfY2 - box.mfY1);
        }
    }
    // Ends the frame holding the check's own text; drawFrame clears the new one, so the image
    // compared has just the three lines.
    world.Graphics().RenderEnd();
    world.Graphics().RenderBegin();
    drawFrame();

    Platform::RgbaImage image;
    // The result is asserted only after RenderBegin, since a failing ASSERT returns at once and
    // would destroy the world with no frame open.
    const bool read = TestSupport::GetGLView(FontTest::K_WIDTH, FontTest::K_HEIGHT)->ReadPixels(&image);
    world.Graphics().RenderBegin(); // the world ends the frame it holds
    ASSERT_TRUE(read);
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/outline-text.png", 2);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;

    // Releasing the fonts gives every glyph page's texture back.
    EXPECT_GT(Quenlaris::Vdl::Registry::GetTextureCount(), textures);
    // The higher count checked just before shows that pages really were made, so the equality
    // after the release cannot pass merely because no texture ever existed.
    EXPECT_TRUE(manager.Release());
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTextureCount(), textures);
}

} // namespace
