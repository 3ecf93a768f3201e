// A bitmap font baked by the data builder from DejaVu Sans opens with everything the baker put in.

#include <gtest/gtest.h>

#include <cstring>

#include "DataBuilder/BmpFontWriter.h"
#include "MemoryGlyphCache.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/TempDir.h"
#include "VyText/BmpFont.h"
#include "VyText/TextStreams.h"

using namespace Vy::Text;
using VyTextTest::MemoryGlyphCache;

namespace {

// Bakes and writes the font once for the whole suite, since the tests only read the baked data.
// Each test then opens the written file with its own font and glyph cache, and compares what the
// font reports with what the baker kept in memory.
class BakedFontTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new TestSupport::TempDir("baked");
        sBaked = new DataBuilder::BakedBmpFont();
        // Small sheets, so the font spreads over several of them.
        DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(16, "DEJAVUSANS16");
        options.sheetSize = 128;
        std::string error;
        ASSERT_TRUE(DataBuilder::BakeBmpFont(options, sBaked, &error)) << error;
        ASSERT_TRUE(DataBuilder::WriteBmpFont(sFolder->Path(), "DEJAVUSANS16.BMPFONT", *sBaked, &error))
            << error;
    }
    static void TearDownTestSuite()
    {
        delete sBaked;
        delete sFolder;
    }

    // The cache and the texture option are set before Open, because opening registers the glyph
    // rectangles with the cache and reading a sheet makes its texture only with that option on.
    void SetUp() override
    {
        cache.Init(11, 0);
        font.SetGlyphCache(&cache);
        font.SetOption(K_FONT_OPTION_BMP_CREATE_TEXTURES, 1);
        const std::string path = (sFolder->Path() / "DEJAVUSANS16.BMPFONT").string();
        // Each byte of the path becomes one UTF-16 unit, which holds for ASCII paths.
        std::u16string widePath(path.begin(), path.end());
        Vy::IO::VyTextFileStream stream(widePath.c_str());
        ASSERT_TRUE(stream.Open());
        // Only the font file is passed as a stream. The sheets are read one by one afterwards,
        // from the folder that the cache was given.
        Vy::IO::IStream* streams[] = {&stream};
        ASSERT_TRUE(font.Open(streams, 1));
        for (unsigned i = 0; i < font.GetTextureCount(); ++i)
            ASSERT_TRUE(font.ReadBmpTexture(nullptr, i)) << "sheet " << i;
    }

    static inline TestSupport::TempDir* sFolder = nullptr;
    static inline DataBuilder::BakedBmpFont* sBaked = nullptr;
    // The order of these members matters: they are destroyed from last to first, so the font goes
    // before the cache it points to, and the allocator goes last, after both have released the
    // sheets made through it.
    TestSupport::CountingAllocator allocator;
    // The folder exists by now, because the suite's set-up runs before any fixture object is
    // constructed.
    MemoryGlyphCache cache{nullptr, sFolder->Path()};
    BmpFont font{&allocator};
};

// Walks the file text line by line and counts the lines that end in a comma, which the reader
// joins with the line after them. The walk relies on every line, the last included, ending in a
// newline.
TEST_F(BakedFontTest, TheFileUsesContinuationLinesForItsLists)
{
    size_t continued = 0;
    size_t start = 0;
    while (start < sBaked->fileText.size()) {
        const size_t end = sBaked->fileText.find('\n', start);
        EXPECT_LE(end - start, 511u);
        continued += sBaked->fileText[end - 1] == ',';
        start = end + 1;
    }
    EXPECT_GE(continued, 3u);
    EXPECT_GT(sBaked->sheets.size(), 1u);
    EXPECT_FALSE(sBaked->kerning.empty()) << "DejaVu Sans has kerning pairs";
}

// Compares exact values where the bake options fix them, such as the size of 16, and only
// plausible bounds where they depend on the font's outlines.
TEST_F(BakedFontTest, DescriptionAndMetricsComeFromTheFont)
{
    FontDescription description;
    ASSERT_TRUE(font.GetFontDescription(description));
    EXPECT_EQ(std::u16string(description.mFamily), u"DejaVu Sans");
    EXPECT_FLOAT_EQ(description.mfSize, 16.0f);
    EXPECT_EQ(description.mStyle, 0);
    EXPECT_EQ(description.mSmooth, K_SMOOTH_ON);
    FontMetrics metrics;
    ASSERT_TRUE(font.GetFontMetrics(metrics));
    EXPECT_GT(metrics.mfAscent, 10.0f);
    EXPECT_LT(metrics.mfDescent, -2.0f);
    // The descent is negative, so subtracting it adds the depth below the baseline: an ascent of
    // 15 and a descent of -4 need a line height of at least 19.
    EXPECT_GE(metrics.mfLineHeight, metrics.mfAscent - metrics.mfDescent);
    EXPECT_GT(metrics.mfXHeight, 0.0f);
    EXPECT_GT(metrics.mfCapsHeight, metrics.mfXHeight);
    EXPECT_EQ(font.GetTextureCount(), sBaked->sheets.size());
}

// Looks up each character on its own, so a missing mapping shows up as a count of 0 for that very
// character.
TEST_F(BakedFontTest, EveryCharacterMapsToItsGlyph)
{
    for (const auto& [c, glyphId] : sBaked->charMap) {
        uint16_t id = 0;
        ASSERT_EQ(font.GetGlyphIds(&c, 1, &id, false, 2, false), 1u) << int(c);
        EXPECT_EQ(id, glyphId) << int(c);
    }
}

// Opening the font must have put each glyph into the cache at the place the baker chose, expressed
// as fractions of the sheet.
TEST_F(BakedFontTest, RegisteredRectanglesAreTheBakersPlacement)
{
    for (const DataBuilder::BakedGlyph& glyph : sBaked->glyphs) {
        SCOPED_TRACE(testing::Message() << "glyph " << glyph.glyphId);
        const float size = static_cast<float>(sBaked->sheets[glyph.sheet].size);
        GlyphTextureInfo info;
        ASSERT_TRUE(cache.GetGlyphTextureInfo(&font, glyph.glyphId, info));
        EXPECT_EQ(info.mpTextureInfo, font.GetBmpTextureInfo(glyph.sheet));
        // Exact comparison works here because dividing a small whole number by a power of two
        // loses nothing in a float: on a 128-pixel sheet, a left edge of 32 is exactly 0.25.
        EXPECT_EQ(info.mfU0, glyph.left / size);
        EXPECT_EQ(info.mfV0, glyph.top / size);
        EXPECT_EQ(info.mfU1, (glyph.left + glyph.width) / size);
        EXPECT_EQ(info.mfV1, (glyph.top + glyph.height) / size);
        GlyphMetrics metrics;
        ASSERT_TRUE(font.GetGlyphMetrics(glyph.glyphId, metrics));
        EXPECT_EQ(metrics.mfHAdvanceX, glyph.advance);
    }
}

// Compares each glyph's pixels with the baker's sheet, one 32-bit word at a time.
TEST_F(BakedFontTest, RenderedGlyphsAreTheBakedCoverage)
{
    for (const DataBuilder::BakedGlyph& glyph : sBaked->glyphs) {
        SCOPED_TRACE(testing::Message() << "glyph " << glyph.glyphId);
        const Font::GlyphBitmap* bitmap = nullptr;
        ASSERT_TRUE(font.RenderGlyphBitmap(&bitmap, glyph.glyphId, 0, 0.0f, 0.0f));
        ASSERT_EQ(bitmap->mnWidth, unsigned(glyph.width));
        ASSERT_EQ(bitmap->mnHeight, unsigned(glyph.height));
        const DataBuilder::BakedSheet& sheet = sBaked->sheets[glyph.sheet];
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                uint32_t word;
                // The stride is that of the whole sheet, so rows are stepped by it and not by the
                // glyph's width. The copy avoids reading a word through an untyped and perhaps
                // unaligned pointer.
                std::memcpy(&word, static_cast<const uint8_t*>(bitmap->mpData) + y * bitmap->mnStride + x * 4,
                            4);
                // For a glyph at left 10 and top 5 on a 128-pixel sheet, the pixel at x 2, y 1
                // starts at byte (6 * 128 + 12) * 4 = 3120, and its alpha is byte 3123.
                const size_t at = (size_t(glyph.top + y) * sheet.size + glyph.left + x) * 4;
                // The coverage is in the alpha byte, the highest of the word, and the colour is
                // always white: coverage 0x80 gives 0x80FFFFFF.
                ASSERT_EQ(word, (uint32_t(sheet.rgba[at + 3]) << 24) | 0x00FFFFFF) << x << ", " << y;
            }
        }
        font.DoneGlyphBitmap(bitmap);
    }
}

// With direction 1 the font swaps the two glyphs before its lookup, so asking for the reversed
// pair must find the same entry. The check for an empty list keeps the loop from passing without
// testing anything.
TEST_F(BakedFontTest, KerningPairsAreTheBakersInBothDirections)
{
    ASSERT_FALSE(sBaked->kerning.empty());
    for (const auto& [pair, kernX] : sBaked->kerning) {
        Kerning kerning;
        ASSERT_TRUE(font.GetKerning(pair.first, pair.second, kerning, 0, false));
        EXPECT_EQ(kerning.mfKernX, kernX);
        ASSERT_TRUE(font.GetKerning(pair.second, pair.first, kerning, 1, false));
        EXPECT_EQ(kerning.mfKernX, kernX);
    }
}

} // namespace
