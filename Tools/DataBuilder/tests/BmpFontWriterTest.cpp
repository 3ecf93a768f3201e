/*
 * Bakes bitmap fonts from a sample face and checks the glyph images, the character map, the text
 * file and the files on disk. Most of these tests share one font, which is baked on first use and
 * must stay unchanged. Characters lead to glyph ids, and glyph ids to sheet rectangles, so the
 * tests follow that path to reach the pixels. The tests of width scaling and refusals bake their
 * own fonts from altered options.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DataBuilder/BmpFontWriter.h"
#include "DataBuilder/CharacterSetWriter.h"
#include "Platform/PngFile.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"

namespace {

using DataBuilder::BakedBmpFont;
using DataBuilder::BakedGlyph;

// Baked once and kept for the whole run. A failed bake is reported in whichever test asks first.
// EXPECT is used because ASSERT returns without a value, which this lambda cannot do.
const BakedBmpFont& Sample()
{
    static const BakedBmpFont font = [] {
        BakedBmpFont baked;
        std::string error;
        EXPECT_TRUE(
            DataBuilder::BakeBmpFont(DataBuilder::DejaVuSansSample(16, "FONTS/SANS16"), &baked, &error))
            << error;
        return baked;
    }();
    return font;
}

// True when two rectangles on one sheet come closer than the padding. With padding 1, an image at
// left 0 and 10 wide clashes with one at left 10 but not with one at left 11.
bool Overlap(const BakedGlyph& a, const BakedGlyph& b, int padding)
{
    return a.sheet == b.sheet && a.left < b.left + b.width + padding && b.left < a.left + a.width + padding &&
           a.top < b.top + b.height + padding && b.top < a.top + a.height + padding;
}

TEST(BmpFontWriter, GlyphImagesLieApartInsideTheirSheets)
{
    const BakedBmpFont& font = Sample();
    ASSERT_FALSE(font.glyphs.empty());
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& glyph = font.glyphs[i];
        // Has to stop the test on failure, as the next line indexes the sheets with this value.
        ASSERT_LT(glyph.sheet, font.sheets.size());
        const int size = static_cast<int>(font.sheets[glyph.sheet].size);
        EXPECT_GE(glyph.left, 0);
        EXPECT_GE(glyph.top, 0);
        EXPECT_LE(glyph.left + glyph.width, size);
        EXPECT_LE(glyph.top + glyph.height, size);
        for (size_t j = i + 1; j < font.glyphs.size(); ++j) {
            // Glyphs without an image, such as a space, take no room and may share a place with
            // others.
            if (glyph.width > 0 && font.glyphs[j].width > 0) {
                EXPECT_FALSE(Overlap(glyph, font.glyphs[j], 1))
                    << glyph.glyphId << " and " << font.glyphs[j].glyphId;
            }
        }
    }
}

TEST(BmpFontWriter, EveryDrawnCharacterIsMappedAndControlsAreSkipped)
{
    const BakedBmpFont& font = Sample();
    // The character set may hold controls such as the line feed, which text needs but a font does
    // not draw; those must be missing from the map.
    for (char16_t c : DataBuilder::DefaultCharacterSet())
        EXPECT_EQ(font.charMap.count(c), c < 0x20 ? 0u : 1u) << int(c);
    DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(16, "X");
    options.characters = u"\n\u007f\u0085\u009fA";
    BakedBmpFont controls;
    std::string error;
    ASSERT_TRUE(DataBuilder::BakeBmpFont(options, &controls, &error)) << error;
    EXPECT_EQ(controls.charMap.size(), 1u);
    // 'A' is drawn: its image has coverage, and the sheet's colour stays white.
    const uint16_t glyphA = font.charMap.at(u'A');
    const auto it = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                 [&](const BakedGlyph& g) { return g.glyphId == glyphA; });
    ASSERT_NE(it, font.glyphs.end());
    const DataBuilder::BakedSheet& sheet = font.sheets[it->sheet];
    int covered = 0;
    for (int y = 0; y < it->height; ++y) {
        for (int x = 0; x < it->width; ++x) {
            // Four bytes a pixel, rows from the top: on a 256 sheet, row 2 and column 3 start at
            // (2 * 256 + 3) * 4 = 2060.
            const size_t at = (size_t(it->top + y) * sheet.size + it->left + x) * 4;
            covered += sheet.rgba[at + 3] > 128;
            EXPECT_EQ(sheet.rgba[at], 0xFF);
        }
    }
    // A fifth of the box is a low bar that an empty or misplaced image would still miss.
    EXPECT_GT(covered, it->width * it->height / 5);
    EXPECT_GT(it->advance, 8.0f);
}

TEST(BmpFontWriter, TheFileListsEverythingOnLinesItsReaderKeeps)
{
    const BakedBmpFont& font = Sample();
    const std::string& text = font.fileText;
    EXPECT_EQ(text.rfind("Family: DejaVu Sans\n", 0), 0u);
    // The leading line feed ties the match to the start of a line, so the text cannot be found
    // inside another entry.
    EXPECT_NE(text.find("\nTexture0: 0 256 256 FONTS/SANS16_0.PNG\n"), std::string::npos);
    EXPECT_NE(text.find("\nGlyphMetricsMap: " + std::to_string(font.glyphs.size()) + " "), std::string::npos);
    EXPECT_NE(text.find("\nKerningMap: " + std::to_string(font.kerning.size()) + " "), std::string::npos);
    EXPECT_NE(text.find("\nCharMapSet: " + std::to_string(font.charMap.size()) + " "), std::string::npos);
    // Glyph 'A' at its pen position: sheet, pen x and y, size, bearings, advance.
    const uint16_t glyphA = font.charMap.at(u'A');
    const BakedGlyph& a = *std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                        [&](const BakedGlyph& g) { return g.glyphId == glyphA; });
    // The file stores the pen position, not the image corner: an image at left 10, top 20 with
    // bearings 1 and 12 is listed at 9, 32. The match stops after the size, leaving the bearings
    // and advance unchecked.
    const std::string entry = std::to_string(glyphA) + " " + std::to_string(a.sheet) + " " +
                              std::to_string(a.left - a.bearingX) + " " + std::to_string(a.top + a.bearingY) +
                              " " + std::to_string(a.width) + " " + std::to_string(a.height) + " ";
    EXPECT_NE(text.find(entry), std::string::npos) << entry;
    size_t start = 0, continued = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the file ends with a line end";
        EXPECT_LE(end - start, 511u);
        // Long lists are split, and a comma at the end of a line marks that the next one continues
        // it.
        continued += text[end - 1] == ',';
        start = end + 1;
    }
    // Without one split line, the length limit above would pass without having tested the
    // splitting.
    EXPECT_GT(continued, 0u);
}

TEST(BmpFontWriter, WritesTheFileAndItsSheets)
{
    TestSupport::TempDir folder("bmpfont");
    std::string error;
    // The sheet names come from the prefix given at the bake, not from this file name; here the
    // two agree.
    ASSERT_TRUE(DataBuilder::WriteBmpFont(folder.Path(), "FONTS/SANS16.BMPFONT", Sample(), &error)) << error;
    EXPECT_EQ(TestSupport::ReadFile(folder.Path() / "FONTS/SANS16.BMPFONT"), Sample().fileText);
    Platform::RgbaImage image;
    ASSERT_TRUE(Platform::ReadPng((folder.Path() / "FONTS/SANS16_0.PNG").string(), &image, &error)) << error;
    EXPECT_EQ(image.miWidth, 256);
    EXPECT_EQ(image.maPixels, Sample().sheets[0].rgba);
}

// A face baked at 0.7 of its width: each glyph's advance and image shrink to about 0.7 of the
// plain face's, the heights stay.
TEST(BmpFontWriter, AWidthScaleNarrowsTheGlyphsAndTheirAdvances)
{
    BakedBmpFont plain;
    BakedBmpFont narrow;
    std::string error;
    DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(32, "X");
    options.characters = u"0W";
    ASSERT_TRUE(DataBuilder::BakeBmpFont(options, &plain, &error)) << error;
    options.widthScale = 0.7f;
    ASSERT_TRUE(DataBuilder::BakeBmpFont(options, &narrow, &error)) << error;
    ASSERT_EQ(plain.glyphs.size(), 2u);
    ASSERT_EQ(narrow.glyphs.size(), 2u);
    // Glyphs are paired by index, so both bakes must list them in the same order.
    for (size_t i = 0; i < plain.glyphs.size(); ++i) {
        SCOPED_TRACE(plain.glyphs[i].glyphId);
        EXPECT_NEAR(narrow.glyphs[i].advance, plain.glyphs[i].advance * 0.7f, 0.5f);
        // Images are whole pixels wide, which needs a wider tolerance than the fractional advance.
        EXPECT_NEAR(narrow.glyphs[i].width, plain.glyphs[i].width * 0.7f, 1.5f);
        EXPECT_EQ(narrow.glyphs[i].height, plain.glyphs[i].height);
    }
}

TEST(BmpFontWriter, RefusesWhatItCannotBake)
{
    // A change is a plain function pointer, which the lambdas below convert to because they
    // capture nothing.
    struct Case {
        const char* name;
        void (*change)(DataBuilder::BmpFontBakeOptions&);
        const char* message;
    };
    const Case cases[] = {
        {"a character the font lacks", [](auto& o) { o.characters = u"A\u4e2d"; }, "no glyph for U+4E2D"},
        {"a glyph larger than a sheet", [](auto& o) { o.pixelSize = 120, o.sheetSize = 64; },
         "does not fit a sheet"},
        {"a family name too long", [](auto& o) { o.family = std::string(32, 'f'); }, "1 to 31 characters"},
        {"sheets too large for the pen positions", [](auto& o) { o.sheetSize = 4096; }, "64 to 2048"},
        {"a line end in a name", [](auto& o) { o.sheetPrefix = "A\nB"; }, "line ends"},
        {"a missing font file", [](auto& o) { o.fontFile = "/nonexistent.ttf"; }, "cannot read the font"},
        {"a width scale of 0", [](auto& o) { o.widthScale = 0.0f; }, "width scale"},
        {"a width scale above 4", [](auto& o) { o.widthScale = 4.5f; }, "width scale"},
    };
    for (const Case& c : cases) {
        // Starting each case from options that otherwise bake leaves its one change as the cause
        // of the refusal, and the message confirms which rule refused it.
        DataBuilder::BmpFontBakeOptions options = DataBuilder::DejaVuSansSample(16, "X");
        options.characters = u"AB";
        c.change(options);
        BakedBmpFont font;
        std::string error;
        EXPECT_FALSE(DataBuilder::BakeBmpFont(options, &font, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
