/*
 * Feeds small hand-written font descriptions to BmpFont through memory streams and checks what the
 * font then reports. Opening parses the text into metrics, kerning, a character map and a list of
 * sheets; the pixels of the sheets come later, from ReadBmpTexture or from the test itself. A
 * glyph cache must be attached before the font is opened, because opening is what registers the
 * glyph rectangles. Sheets can be held by the font and the cache at once and are freed through the
 * allocator that made them, so that allocator has to outlive both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "MemoryGlyphCache.h"
#include "Platform/PngFile.h"
#include "TestSupport/CountingAllocator.h"
#include "TestSupport/TempDir.h"
#include "VyText/BmpFont.h"
#include "VyText/TextEngine.h"
#include "VyText/TextStreams.h"

using namespace Vy::Text;
using VyTextTest::MemoryGlyphCache;

namespace {

// Sheet 0 is 64 pixels, sheet 1 128 (the second size counts). Glyph 65 lies on sheet 0 with its
// image at (11, 9), 8 x 12; glyph 66 has fractional metrics; glyph 67 reaches past sheet 0's right
// edge; the second entry for 65 and the second mapping of 'A' are duplicates.
const char kFont[] = "family: Wrong Name\n"
                     "FAMILY: Test Sans\r\n"
                     "Size: 12.5\n"
                     "Style: Bold Italic\r"
                     "weight: 700\n"
                     "Ascent : 99\n"
                     "Ascent: 10\n"
                     "Descent: -3\n"
                     "LineHeight: 14.5\n"
                     "UnderlineThickness: 1\n"
                     "LinethroughPosition: 4\n"
                     "FixedPitch: Yes\n"
                     "Smooth: Yes\n"
                     "Variant: SmallCaps\n"
                     "Texture0: 0 64 64 SHEET_0.PNG\n"
                     "Texture1: 1 32 128 sheets/SHEET 1.PNG\n"
                     "GlyphMetricsMap: 3 65 0 10 20 8 12 1 11 9, 66 0 30 20 6.5 10.5 0.75 10.25 7,\n"
                     "86 1 4 60 8 12 0 12 8.5, 65 1 0 0 1 1 0 0 99,\n"
                     "67 0 60 20 8 12 0 12 9\n"
                     "KerningMap: 2 86 65 -1.5, 65 86 -0.5\n"
                     "CharMapSet: 4 65 65, 66 66, 86 86, 233 67, 65 99\n"
                     "a line without a colon\n"
                     "Unknown: value\n";

// Sheets are made through the font's allocator.
Vy::Allocator::ICoreAllocator* Heap()
{
    // Static, so it is still there when the last font or cache of a test frees its sheets.
    static TestSupport::CountingAllocator sHeap;
    return &sHeap;
}

// Opens the text as a font, with the stream positioned after a prefix the reader must not touch.
bool OpenText(BmpFont& font, const std::string& text, Vy::IO::off_type* positionAfter = nullptr)
{
    // The prefix has the form of a key line, so a reader that went back to the start of the stream
    // would meet text that is not part of the font.
    const std::string data = "PRE:\n" + text;
    Vy::IO::VyTextMemoryStream stream(const_cast<char*>(data.data()), Vy::IO::size_type(data.size()), false);
    // The prefix is five bytes long, so reading starts at the first byte of the font text.
    stream.SetPosition(5);
    Vy::IO::IStream* streams[] = {&stream};
    const bool opened = font.Open(streams, 1);
    // The position has to be taken here, while the local stream still exists.
    if (positionAfter)
        *positionAfter = stream.GetPosition();
    return opened;
}

// Covers the tolerant side of the reader: keys match in any letter case, a later key replaces an
// earlier one, lines may end in LF, CR LF or CR alone, and lines without a known key are passed
// over.
TEST(VyTextBmpFont, ReadsKeysValuesAndLists)
{
    BmpFont font(Heap());
    Vy::IO::off_type position = 0;
    ASSERT_TRUE(OpenText(font, kFont, &position));
    EXPECT_EQ(position, 5) << "the stream is put back where it was";

    FontDescription description;
    ASSERT_TRUE(font.GetFontDescription(description));
    EXPECT_EQ(std::u16string(description.mFamily), u"Test Sans");
    EXPECT_FLOAT_EQ(description.mfSize, 12.5f);
    EXPECT_FLOAT_EQ(font.GetSize(), 12.5f);
    // Bold does not enter into the style; the value comes from the word Italic, and the weight has
    // a key of its own.
    EXPECT_EQ(description.mStyle, 2);
    EXPECT_FLOAT_EQ(description.mfWeight, 700.0f);
    EXPECT_FLOAT_EQ(description.mfStretch, 1.0f);
    EXPECT_EQ(description.mPitch, 1);
    EXPECT_EQ(description.mSmooth, K_SMOOTH_ON);
    EXPECT_EQ(description.mVariant, 1);
    FontMetrics metrics;
    ASSERT_TRUE(font.GetFontMetrics(metrics));
    EXPECT_FLOAT_EQ(metrics.mfAscent, 10.0f) << "a key with a blank before the colon is ignored";
    EXPECT_FLOAT_EQ(metrics.mfDescent, -3.0f);
    EXPECT_FLOAT_EQ(metrics.mfLineHeight, 14.5f);
    EXPECT_FLOAT_EQ(metrics.mfUnderlineThickness, 1.0f);
    EXPECT_FLOAT_EQ(metrics.mfLinethroughPosition, 4.0f);
    EXPECT_EQ(metrics.mPitch, 1);
    EXPECT_FLOAT_EQ(metrics.mfLeading, 0.0f) << "absent keys keep their defaults";

    // The count token is no glyph; the continuation lines add theirs; the first 65 stays.
    GlyphMetrics glyph;
    // A glyph entry lists the glyph, sheet, x, y, width, height, horizontal bearing, vertical
    // bearing and advance. For 65 that gives a bearing of 11 and an advance of 9; had the second
    // entry won, they would be 0 and 99.
    ASSERT_TRUE(font.GetGlyphMetrics(65, glyph));
    EXPECT_FLOAT_EQ(glyph.mfHAdvanceX, 9.0f);
    EXPECT_FLOAT_EQ(glyph.mfHBearingY, 11.0f);
    // 0xFFFE is not in the file: the font adds this glyph itself, with an advance of 0, and uses
    // it for characters that take no room.
    for (uint16_t id : {66, 86, 67, 0xFFFE})
        EXPECT_TRUE(font.GetGlyphMetrics(id, glyph)) << id;
    // The 3 at the start of the list is its count and must not be taken for a glyph.
    EXPECT_FALSE(font.GetGlyphMetrics(3, glyph));
    EXPECT_TRUE(font.GetGlyphMetrics(0xFFFE, glyph));
    EXPECT_FLOAT_EQ(glyph.mfHAdvanceX, 0.0f);

    ASSERT_EQ(font.GetTextureCount(), 2u);
    const BmpTextureInfo* sheet = font.GetBmpTextureInfo(1);
    ASSERT_NE(sheet, nullptr);
    // The line gives 32 and 128, and only the second is used, both for the size and for the scale
    // that turns pixels into texture coordinates.
    EXPECT_EQ(sheet->mnSize, 128u);
    EXPECT_FLOAT_EQ(sheet->mfUVScale, 1.0f / 128);
    EXPECT_EQ(sheet->mnSheetNumber, 1u);
    EXPECT_EQ(std::u16string(sheet->mpFilePath), u"sheets/SHEET 1.PNG") << "the name runs to the line's end";
    EXPECT_FALSE(sheet->mbAllocatable);
    EXPECT_EQ(font.GetBmpTextureInfo(2), nullptr);
    EXPECT_EQ(font.GetFontType(), K_FONT_TYPE_BITMAP);
    EXPECT_EQ(font.GetStream(), nullptr) << "a bitmap font keeps no stream";

    // A second Open changes nothing.
    EXPECT_TRUE(OpenText(font, "Family: Other\n"));
    ASSERT_TRUE(font.GetFontDescription(description));
    EXPECT_EQ(std::u16string(description.mFamily), u"Test Sans");
}

// The stored pairs are in visual order from left to right. With direction 1 the arguments arrive
// in reading order, so the font swaps them before its lookup; the file holds -1.5 for (86, 65) and
// -0.5 for (65, 86), which tells the two lookups apart.
TEST(VyTextBmpFont, KerningLooksUpTheVisualPairRightToLeft)
{
    BmpFont font(Heap());
    ASSERT_TRUE(OpenText(font, kFont));
    Kerning kerning;
    ASSERT_TRUE(font.GetKerning(65, 86, kerning, 1, false));
    EXPECT_FLOAT_EQ(kerning.mfKernX, -1.5f) << "(86, 65) was looked up";
    EXPECT_FLOAT_EQ(kerning.mfKernY, 0.0f);
    ASSERT_TRUE(font.GetKerning(65, 86, kerning, 0, true));
    EXPECT_FLOAT_EQ(kerning.mfKernX, -0.5f);
    // The values are set to 9 first, to prove that a failed lookup writes zeros rather than
    // leaving the caller's numbers in place.
    kerning.mfKernX = kerning.mfKernY = 9.0f;
    EXPECT_FALSE(font.GetKerning(65, 65, kerning, 0, false));
    EXPECT_FLOAT_EQ(kerning.mfKernX, 0.0f);
    EXPECT_FLOAT_EQ(kerning.mfKernY, 0.0f);
}

// Checks the mapping from characters to glyphs, and the separate question of whether a font
// supports a character in a given script.
TEST(VyTextBmpFont, CharactersMapThroughTheCharacterMap)
{
    BmpFont font(Heap());
    ASSERT_TRUE(OpenText(font, kFont));
    uint16_t ids[8] = {};
    // Six characters give five glyphs, because the unmapped one is dropped without a placeholder.
    // From there on the glyph positions no longer match the character positions: the last
    // character, at index 5, has its glyph at index 4.
    EXPECT_EQ(font.GetGlyphIds(u"AB\u200b\u00e9\u4e2dV", 6, ids, false, 2, false), 5u);
    EXPECT_EQ(std::vector<uint16_t>(ids, ids + 5), (std::vector<uint16_t>{65, 66, 0xFFFE, 67, 86}))
        << "the first mapping of 'A' stays; a missing character writes nothing";

    struct Case {
        char16_t c;
        Script script;
        bool supported;
    };
    // Characters below 0x80 are accepted before the script is looked at. Above that, the cases
    // without a script or with Latin, Common or Han go by the character map, while Greek and
    // Arabic go by the scripts the font supports, so the same 0x00E9 is accepted for Latin and
    // refused for Greek.
    const Case cases[] =
        {
            {u'A', K_SCRIPT_GREEK, true}, // below 0x80: always
            {0x7F, K_SCRIPT_NONE, true},
            {0x00E9, K_SCRIPT_NONE, true},
            {0x00E8, K_SCRIPT_NONE, false},
            {0xFFFF, K_SCRIPT_NONE, true},
            {0x00E9, K_SCRIPT_LATIN, true},
            {0x00E8, K_SCRIPT_COMMON, false},
            {0x00E9, K_SCRIPT_HAN, true},
            {0x00E9, K_SCRIPT_GREEK, false}, // other scripts ask the supported-script set
            {0x0391, K_SCRIPT_ARABIC, false},
        };
    for (const Case& c : cases)
        EXPECT_EQ(font.IsCharSupported(c.c, c.script), c.supported) << int(c.c) << " in script " << c.script;
    EXPECT_TRUE(font.IsScriptSupported(K_SCRIPT_LATIN)) << "'A' and 'z' are below 0x80";

    // A font with nothing but a size still opens; what it lacks shows only when it is asked for.
    BmpFont empty(Heap());
    ASSERT_TRUE(OpenText(empty, "Size: 10\n"));
    EXPECT_TRUE(empty.IsCharSupported(u'A', K_SCRIPT_LATIN)) << "even with an empty character map";
    FontDescription description;
    EXPECT_FALSE(empty.GetFontDescription(description)) << "open, but without a family";
}

// The values are searched for known words instead of being compared as a whole. Style words match
// in any letter case, and italic wins over oblique when both are present.
TEST(VyTextBmpFont, StyleAndFlagValuesAreSearchedInTheText)
{
    struct Case {
        const char* line;
        int style;
    };
    const Case cases[] = {
        {"Style: Italic", 2}, {"Style: oblique italic", 2}, {"Style: OBLIQUE", 1}, {"Style: Regular", 0},
        {"Style:", 0},
    };
    for (const Case& c : cases) {
        BmpFont font(Heap());
        ASSERT_TRUE(OpenText(font, std::string("Family: F\n") + c.line + "\n"));
        FontDescription description;
        ASSERT_TRUE(font.GetFontDescription(description));
        EXPECT_EQ(description.mStyle, c.style) << c.line;
    }
    BmpFont font(Heap());
    // The family name of 40 characters is cut to 31 when it is stored.
    ASSERT_TRUE(OpenText(font, "Family: " + std::string(40, 'x') + "\nSmooth: yes\nFixedPitch: No\n"));
    FontDescription description;
    ASSERT_TRUE(font.GetFontDescription(description));
    EXPECT_EQ(std::u16string(description.mFamily), std::u16string(31, u'x'));
    EXPECT_EQ(description.mSmooth, K_SMOOTH_OFF) << "\"Yes\" is searched as written";
}

// Each list ends with an entry that lacks its last fields. The complete entry before it must still
// be kept, so one bad entry does not cost the list.
TEST(VyTextBmpFont, EntriesWithMissingFieldsAreSkipped)
{
    // The last entries are cut short, as a truncated file leaves them: they must not reach the
    // tables with fields nobody read.
    BmpFont font(Heap());
    // Glyph 66 stops after its width, the pair (66, 65) has no amount, and character 66 has no
    // glyph; the last of these also ends the text without a newline.
    ASSERT_TRUE(OpenText(font, "Family: F\n"
                               "Texture0: 0 64 64 A.PNG\n"
                               "GlyphMetricsMap: 2 65 0 10 20 8 12 1 11 9, 66 0 10 20 8\n"
                               "KerningMap: 2 65 66 -1, 66 65\n"
                               "CharMapSet: 2 65 65, 66"));
    GlyphMetrics glyph;
    EXPECT_TRUE(font.GetGlyphMetrics(65, glyph));
    EXPECT_FALSE(font.GetGlyphMetrics(66, glyph));
    Kerning kerning;
    EXPECT_TRUE(font.GetKerning(65, 66, kerning, 0, false));
    EXPECT_FALSE(font.GetKerning(66, 65, kerning, 0, false));
    uint16_t id = 0;
    EXPECT_EQ(font.GetGlyphIds(u"A", 1, &id, false, 2, false), 1u);
    EXPECT_EQ(id, 65);
    EXPECT_EQ(font.GetGlyphIds(u"B", 1, &id, false, 2, false), 0u) << "'B' stayed unmapped";
}

// A trailing comma promises another line, so at the end of the stream the reader has to stop by
// itself and still put the stream back where it started.
TEST(VyTextBmpFont, AListEndsWithTheStreamAfterATrailingComma)
{
    BmpFont font(Heap());
    Vy::IO::off_type position = 0;
    ASSERT_TRUE(OpenText(font, "Family: F\nCharMapSet: 1 65 65,", &position));
    EXPECT_EQ(position, 5);
    uint16_t id = 0;
    EXPECT_EQ(font.GetGlyphIds(u"A", 1, &id, false, 2, false), 1u);
    EXPECT_EQ(id, 65);
    // A list value without a blank after its count holds no entries, but a comma still continues.
    BmpFont other(Heap());
    // The first line is used up by its count, but its comma makes the next line part of the list,
    // so character 66 maps to glyph 70.
    ASSERT_TRUE(OpenText(other, "CharMapSet: 1,\n66 70\nFamily: G\n"));
    EXPECT_EQ(other.GetGlyphIds(u"B", 1, &id, false, 2, false), 1u);
    EXPECT_EQ(id, 70);
}

// Sheet 0: 64 pixels. Each glyph's image rectangle against the sheet.
TEST(VyTextBmpFont, GlyphsOutsideTheirSheetAreNeitherRegisteredNorDrawn)
{
    struct Case {
        const char* entry;
        bool drawable;
    };
    // The left edge is x plus the horizontal bearing, and the top is y minus the vertical bearing.
    // In the first case the image runs from 56 to 64 across and from 8 to 20 down, just inside; x
    // 60 would end at 68. The coordinate is a signed 12-bit number and the sheet a signed 8-bit
    // one: 4106 is 4096 + 10 and reads as 10, 4095 reads as -1, and 255 reads as sheet -1.
    const Case cases[] = {
        {"10 0 56 20 8 12 0 12 9", true}, // touches the right edge: inside
        {"10 0 60 20 8 12 0 12 9", false}, // reaches past the right edge
        {"10 0 0 20 8 12 -1 12 9", false}, // left of the sheet
        {"10 0 10 5 8 12 0 12 9", false}, // above the sheet
        {"10 0 10 64 8 12 0 -1 9", false}, // below it
        {"10 0 10 20 -2 12 0 12 9", false}, // negative size
        {"10 0 10 20 nan 12 0 12 9", false}, {"10 0 10 20 8 12 inf 12 9", false},
        {"10 2 10 20 8 12 0 12 9", false}, // no sheet 2
        {"10 255 10 20 8 12 0 12 9", false}, // sheet -1
        {"10 256 10 20 8 12 0 12 9", true}, // only the low 8 bits count: sheet 0
        {"10 0 4106 20 8 12 0 12 9", true}, // only the low 12 bits count: x 10
        {"10 0 4095 20 8 12 1 12 9", true}, // x -1 with bearing 1: left edge 0
        {"10 0 0 20 8 12 0.5 12 9", true}, // fractional bearing, inside both ways
        {"10 1 0 0 0 0 0 0 9", false}, // an empty image on a sheet of size 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MemoryGlyphCache cache;
        cache.Init(4, 0);
        BmpFont font(Heap());
        font.SetGlyphCache(&cache);
        ASSERT_TRUE(OpenText(
            font,
            std::string("Family: F\nTexture0: 0 64 64 S.PNG\nTexture1: 1 0 0 E.PNG\nGlyphMetricsMap: 1 ") +
                c.entry + "\n"));
        ASSERT_TRUE(font.ReadBmpTexture(nullptr, 0));
        BmpTextureInfo* sheet = font.GetBmpTextureInfo(0);
        // The sheet gets its full 64 x 64 pixels of four bytes, so that a refusal to draw can come
        // only from the rectangle and not from missing memory.
        sheet->mImageData.assign(64 * 64 * 4, 0);
        GlyphTextureInfo info;
        // The cache's registered entry, the font's own lookup and the drawing must agree on each
        // glyph; if one of them let a bad rectangle through, it would reach outside the sheet.
        EXPECT_EQ(cache.GetGlyphTextureInfo(&font, 10, info), c.drawable);
        EXPECT_EQ(font.GetGlyphTextureInfo(10, info), c.drawable);
        const Font::GlyphBitmap* bitmap = nullptr;
        ASSERT_EQ(font.RenderGlyphBitmap(&bitmap, 10, 0, 0.0f, 0.0f), c.drawable);
        if (c.drawable) {
            // Every pixel of the image lies in the sheet's memory.
            const uint8_t* first = static_cast<const uint8_t*>(bitmap->mpData);
            // This is the end of the last row, one past its final byte, which is why it may equal
            // the end of the sheet's memory. For 8 x 12 pixels and a stride of 256 it lies 11 *
            // 256 + 32 = 2848 bytes after the first.
            const uint8_t* last =
                first + (bitmap->mnHeight - 1) * size_t(bitmap->mnStride) + bitmap->mnWidth * 4;
            EXPECT_GE(first, sheet->mImageData.data());
            EXPECT_LE(last, sheet->mImageData.data() + sheet->mImageData.size());
            font.DoneGlyphBitmap(bitmap);
        }
        GlyphMetrics metrics;
        EXPECT_TRUE(font.GetGlyphMetrics(10, metrics)) << "its metrics still serve layout";
    }
}

// The same glyph has two slightly different rectangles: the one registered at opening uses the
// bearings as they are, while the font's own lookup drops their fractions first.
TEST(VyTextBmpFont, RegisteredRectanglesKeepBearingsAndLookupsTruncateThem)
{
    MemoryGlyphCache cache;
    cache.Init(4, 0);
    BmpFont font(Heap());
    font.SetGlyphCache(&cache);
    ASSERT_TRUE(OpenText(font, kFont));
    GlyphTextureInfo registered, looked;
    ASSERT_TRUE(cache.GetGlyphTextureInfo(&font, 65, registered));
    EXPECT_EQ(registered.mpTextureInfo, font.GetBmpTextureInfo(0));
    EXPECT_FLOAT_EQ(registered.mfU0, 11.0f / 64);
    EXPECT_FLOAT_EQ(registered.mfV0, 9.0f / 64);
    EXPECT_FLOAT_EQ(registered.mfU1, 19.0f / 64);
    EXPECT_FLOAT_EQ(registered.mfV1, 21.0f / 64);

    // Glyph 66 is at (30, 20), measures 6.5 x 10.5 and has bearings of 0.75 and 10.25. Registered,
    // its left edge is 30 + 0.75 and its top is 20 - 10.25 = 9.75.
    ASSERT_TRUE(cache.GetGlyphTextureInfo(&font, 66, registered));
    EXPECT_FLOAT_EQ(registered.mfU0, 30.75f / 64);
    EXPECT_FLOAT_EQ(registered.mfV0, 9.75f / 64);
    EXPECT_FLOAT_EQ(registered.mfU1, 37.25f / 64);
    EXPECT_FLOAT_EQ(registered.mfV1, 20.25f / 64);
    // With the bearings cut to 0 and 10, the left edge is 30 and the top is 10. The size keeps its
    // fraction, so the right edge is 36.5 and the bottom is 20.5.
    ASSERT_TRUE(font.GetGlyphTextureInfo(66, looked));
    EXPECT_FLOAT_EQ(looked.mfU0, 30.0f / 64);
    EXPECT_FLOAT_EQ(looked.mfV0, 10.0f / 64);
    EXPECT_FLOAT_EQ(looked.mfU1, 36.5f / 64);
    EXPECT_FLOAT_EQ(looked.mfV1, 20.5f / 64);

    ASSERT_TRUE(cache.GetGlyphTextureInfo(&font, 86, registered));
    EXPECT_EQ(registered.mpTextureInfo, font.GetBmpTextureInfo(1));
    // Glyph 86 lies on the 128-pixel sheet at y 60 with a bearing of 12, so its top is 48 and is
    // divided by that sheet's own size.
    EXPECT_FLOAT_EQ(registered.mfV0, 48.0f / 128);
    EXPECT_FALSE(cache.GetGlyphTextureInfo(&font, 67, registered)) << "past its sheet's edge";
    EXPECT_TRUE(cache.GetGlyphTextureInfo(&font, 0xFFFE, registered));
    EXPECT_EQ(cache.GetTextureInfoCount(), 0u) << "sheets are added only when their textures are made";
}

// Drawing copies nothing: the bitmap returned is a window into the sheet's memory, so it depends
// on the sheet keeping its pixels.
TEST(VyTextBmpFont, RenderingPointsIntoTheSheetsPixelsWhenItHasThem)
{
    BmpFont font(Heap());
    ASSERT_TRUE(OpenText(font, kFont));
    const Font::GlyphBitmap* bitmap = nullptr;
    EXPECT_FALSE(font.RenderGlyphBitmap(&bitmap, 65, 0, 0.0f, 0.0f))
        << "the sheet's pixels are not in memory";
    EXPECT_EQ(font.GetBitmapFormat(), 0u) << "the sheet's format is set when its texture is read";
    ASSERT_TRUE(font.ReadBmpTexture(nullptr, 0));
    EXPECT_EQ(font.GetBitmapFormat(), K_BITMAP_FORMAT_32BIT);
    BmpTextureInfo* sheet = font.GetBmpTextureInfo(0);
    sheet->mImageData.assign(64 * 64 * 4, 0);
    ASSERT_TRUE(font.RenderGlyphBitmap(&bitmap, 66, 0, 0.0f, 0.0f));
    // The window starts at the truncated corner (30, 10), which is byte (10 * 64 + 30) * 4 = 2680
    // of the sheet.
    EXPECT_EQ(bitmap->mpData, sheet->mImageData.data() + (10 * 64 + 30) * 4);
    // Width and height lose their fractions, from 6.5 to 6 and from 10.5 to 10, while the metrics
    // returned with the bitmap keep theirs. The stride is a full sheet row, 64 * 4 bytes.
    EXPECT_EQ(bitmap->mnWidth, 6u);
    EXPECT_EQ(bitmap->mnHeight, 10u);
    EXPECT_EQ(bitmap->mnStride, 256u);
    EXPECT_EQ(bitmap->mBitmapFormat, K_BITMAP_FORMAT_32BIT);
    EXPECT_FLOAT_EQ(bitmap->mGlyphMetrics.mfHBearingX, 0.75f);
    font.DoneGlyphBitmap(bitmap);
    EXPECT_FALSE(font.RenderGlyphBitmap(&bitmap, 99, 0, 0.0f, 0.0f));
}

// Follows the number of live sheets through adding, replacing and closing, to show that each is
// freed once, by its last holder.
TEST(VyTextBmpFont, SheetsAreHeldAndReleasedThroughTheFontsAllocator)
{
    TestSupport::CountingAllocator allocator;
    MemoryGlyphCache cache;
    cache.Init(4, 0);
    {
        BmpFont font(&allocator);
        font.SetGlyphCache(&cache);
        ASSERT_TRUE(OpenText(font, kFont));
        // The two live blocks are the sheets that the font text names.
        EXPECT_EQ(allocator.miLive, 2);
        EXPECT_EQ(allocator.getNamedCount("VyText/BmpFont/Texture"), 2);

        // Growing the list leaves empty places; replacing a sheet releases the old one.
        BmpTextureInfo* added = new (allocator.Alloc(sizeof(BmpTextureInfo), "test", 0)) BmpTextureInfo();
        added->mpOwnerAllocator = &allocator;
        added->mnSize = 64;
        // Any non-null pointer serves here: it marks the sheet as having a texture, which is what
        // sends it on to the cache. It is never drawn with.
        added->mpTexture = added;
        // Index 3 is past the end of the two sheets, so the list grows to four places and leaves
        // place 2 empty.
        ASSERT_TRUE(font.SetBmpTextureInfo(3, added));
        EXPECT_EQ(font.GetTextureCount(), 4u);
        EXPECT_EQ(font.GetBmpTextureInfo(2), nullptr);
        EXPECT_EQ(cache.GetTextureInfoCount(), 1u) << "the sheet went to the glyph cache";
        EXPECT_FALSE(font.SetBmpTexture(2, &font, 8)) << "no sheet at 2";
        // Sheet 0 gets its texture only now, so it joins the cache as the second entry.
        ASSERT_TRUE(font.SetBmpTexture(0, &font, 8));
        EXPECT_EQ(font.GetBmpTextureInfo(0)->mnFormat, 8u);
        EXPECT_EQ(font.GetBitmapFormat(), K_BITMAP_FORMAT_8BIT);
        EXPECT_EQ(cache.GetTextureInfoCount(), 2u);
        // Index 2 is an empty place and index 4 is past the end; both are refused.
        EXPECT_FALSE(font.ReadBmpTexture(nullptr, 2));
        EXPECT_FALSE(font.ReadBmpTexture(nullptr, 4));
        // Three sheets are alive at this point. Sheet 1 never had a texture and so never went to
        // the cache, which makes the font its only holder: removing it frees it at once.
        ASSERT_TRUE(font.SetBmpTextureInfo(1, nullptr));
        EXPECT_EQ(allocator.miLive, 2) << "sheet 1 was freed";
    }
    // The cache still holds two sheets; they go with it.
    cache.Shutdown();
    EXPECT_EQ(allocator.miLive, 0);
}

// Runs the full path from an image file on disk to drawn pixels, with the cache making the
// textures.
TEST(VyTextBmpFont, SheetTexturesAreMadeThroughTheCacheWithOption6)
{
    TestSupport::TempDir folder("bmpfont");
    Platform::RgbaImage image;
    image.miWidth = image.miHeight = 64;
    image.maPixels.assign(64 * 64 * 4, 0);
    // Glyph 65 has its top-left corner at (11, 9), so the pixel starts at byte (9 * 64 + 11) * 4 =
    // 2348 and its alpha is byte 2351.
    image.maPixels[(9 * 64 + 11) * 4 + 3] = 0x80; // glyph 65's top-left pixel, alpha only
    std::string error;
    ASSERT_TRUE(Platform::WritePng((folder.Path() / "SHEET_0.PNG").string(), image, &error)) << error;

    // The cache is given the folder in which the sheets' file names are looked up.
    MemoryGlyphCache cache(nullptr, folder.Path());
    cache.Init(4, 0);
    BmpFont font(Heap());
    font.SetGlyphCache(&cache);
    font.SetOption(K_FONT_OPTION_BMP_CREATE_TEXTURES, 1);
    // The font server's order: open with the font file, then read each sheet.
    const std::string text = std::string(kFont);
    Vy::IO::VyTextMemoryStream stream(const_cast<char*>(text.data()), Vy::IO::size_type(text.size()), false);
    Vy::IO::IStream* streams[] = {&stream};
    ASSERT_TRUE(font.Open(streams, 1));
    ASSERT_TRUE(font.ReadBmpTexture(nullptr, 0));
    // A sheet that cannot be read fails alone when it is asked for separately; the font and its
    // other sheet remain usable.
    EXPECT_FALSE(font.ReadBmpTexture(nullptr, 1)) << "sheet 1 has no image file";
    BmpTextureInfo* sheet = font.GetBmpTextureInfo(0);
    EXPECT_NE(sheet->mpTexture, nullptr);
    EXPECT_EQ(sheet->mpSourceStream, nullptr);
    ASSERT_EQ(cache.GetTextureInfoCount(), 1u);
    EXPECT_EQ(cache.GetTextureInfo(0), sheet);
    const Font::GlyphBitmap* bitmap = nullptr;
    ASSERT_TRUE(font.RenderGlyphBitmap(&bitmap, 65, 0, 0.0f, 0.0f));
    uint32_t topLeft = 0;
    std::memcpy(&topLeft, bitmap->mpData, 4);
    // The alpha byte is the highest of the word and the colour bytes are 0, so 0x80 becomes
    // 0x80000000.
    EXPECT_EQ(topLeft, 0x80000000u);
    font.DoneGlyphBitmap(bitmap);

    // Sheets handed over as further streams: a sheet that cannot be made fails the whole font.
    BmpFont failing(Heap());
    failing.SetGlyphCache(&cache);
    failing.SetOption(K_FONT_OPTION_BMP_CREATE_TEXTURES, 1);
    // The first stream is the font text and the further ones stand for its two sheets. They hold
    // text and no image, so no texture can be made from them.
    Vy::IO::IStream* three[] = {&stream, &stream, &stream};
    EXPECT_FALSE(failing.Open(three, 3));
    EXPECT_EQ(failing.GetTextureCount(), 0u) << "closed again";
    GlyphMetrics metrics;
    EXPECT_FALSE(failing.GetGlyphMetrics(65, metrics));
}

// A sheet needs an allocator, so without one the file's two sheets become empty places. Dropping
// them instead would shift the indexes that the glyph entries refer to.
TEST(VyTextBmpFont, AFontWithoutAnAllocatorKeepsEmptyPlacesForItsSheets)
{
    // Takes away the library's own allocator, which a font constructed without an argument would
    // otherwise use.
    SetAllocator(nullptr);
    MemoryGlyphCache cache;
    cache.Init(4, 0);
    BmpFont font;
    font.SetGlyphCache(&cache);
    ASSERT_TRUE(OpenText(font, kFont));
    ASSERT_EQ(font.GetTextureCount(), 2u) << "sheet indexes stay where the file put them";
    EXPECT_EQ(font.GetBmpTextureInfo(0), nullptr);
    EXPECT_EQ(font.GetBmpTextureInfo(1), nullptr);
    GlyphTextureInfo info;
    // Glyph 86 refers to sheet 1, which is an empty place, so it has neither a registered
    // rectangle nor one on lookup, although its metrics are still served.
    EXPECT_FALSE(cache.GetGlyphTextureInfo(&font, 86, info));
    EXPECT_FALSE(font.GetGlyphTextureInfo(86, info));
    EXPECT_FALSE(font.ReadBmpTexture(nullptr, 0));
    // With no first sheet to ask, the format is given as 32-bit; a sheet that exists but has not
    // been read gives 0 instead.
    EXPECT_EQ(font.GetBitmapFormat(), K_BITMAP_FORMAT_32BIT);
    GlyphMetrics metrics;
    EXPECT_TRUE(font.GetGlyphMetrics(86, metrics));
}

// A null first stream and an empty list are both refused, and neither attempt spoils the font for
// a later Open.
TEST(VyTextBmpFont, OpenWithoutAFontStreamFails)
{
    BmpFont font(Heap());
    Vy::IO::IStream* none[] = {nullptr};
    EXPECT_FALSE(font.Open(none, 1));
    EXPECT_FALSE(font.Open(nullptr, 0));
    EXPECT_TRUE(OpenText(font, kFont));
    // Closing drops the description and the sheets, which is also what allows the next Open to
    // read its text instead of returning early.
    EXPECT_TRUE(font.Close());
    FontDescription description;
    EXPECT_FALSE(font.GetFontDescription(description));
    EXPECT_EQ(font.GetTextureCount(), 0u);
    EXPECT_TRUE(OpenText(font, kFont)) << "a closed font opens again";
}

} // namespace
