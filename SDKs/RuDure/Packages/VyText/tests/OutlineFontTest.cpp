// Outline fonts over small fonts built in memory (names, metrics and glyphs chosen per test) and
// over DejaVu Sans: description, line metrics, glyph ids, kerning and rendering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmbeddedFace.h"
#include "Fontara/MemHandler.h"
#include "SfntBuilder.h"
#include "TestSupport/CountingAllocator.h"
#include "VyText/OutlineFont.h"

namespace {

using namespace Vy::Text;
using FontaraTest::Bytes;

// Puts a zero byte before each character, so "Az" becomes 00 41 00 7A. This is right for ASCII
// only, which is all the tests pass in.
Bytes Utf16Be(const std::string& s)
{
    Bytes b;
    for (char c : s) {
        b.push_back(0);
        b.push_back(static_cast<uint8_t>(c));
    }
    return b;
}

// BasicTables with the names and the line metrics given: 1024 units per em, so that 16 pixels
// per em turn 672 units into 10.5 pixels.
Bytes TestFont(const std::string& fullName, const std::string& family, int ascender = 672,
               int descender = -128, int lineGap = 0)
{
    auto tables = FontaraTest::BasicTables(1024);
    // The binding is a reference, so assigning to table replaces the entry inside tables; the
    // other tables stay as BasicTables made them.
    for (auto& [tag, table] : tables) {
        if (tag == "hhea")
            table = FontaraTest::Hhea(ascender, descender, lineGap, 3);
        // Record 1 is the family name and record 4 the full name, both as big-endian UTF-16, which
        // is how Windows-platform name records store text.
        if (tag == "name")
            table =
                FontaraTest::Name({{3, 1, 0x409, 1, Utf16Be(family)}, {3, 1, 0x409, 4, Utf16Be(fullName)}});
    }
    return FontaraTest::Sfnt(tables);
}

// Uses EXPECT because the fatal ASSERT macros only work in functions that return void. A failed
// description is reported and the test goes on.
std::u16string Family(OutlineFont& font)
{
    FontDescription d;
    EXPECT_TRUE(font.GetFontDescription(d));
    return std::u16string(d.mFamily);
}

// Holds one font at a time together with the bytes it was opened from. Members are destroyed in
// reverse order, so the font goes first, while its bytes and its allocator still exist.
class OutlineFontTest : public ::testing::Test {
protected:
    // Returns null if the bytes cannot be opened, but mFont then still holds the unopened font,
    // which a test may inspect. A returned pointer is good only until the next call, which
    // replaces the font.
    OutlineFont* Open(const Bytes& bytes, float size = 16.0f)
    {
        // Open is given a pointer into the buffer, so the fixture keeps its own copy; a caller's
        // temporary would be gone by the time the font is used.
        mBytes = bytes;
        mFont.reset();
        mFont = std::make_unique<OutlineFont>(&mAllocator);
        // At 72 dots per inch a point is one pixel, so the sizes in these tests are pixels per em.
        mFont->SetOption(OutlineFont::K_OPTION_DPI, 72);
        if (!mFont->Open(mBytes.data(), static_cast<unsigned>(mBytes.size()), 0))
            return nullptr;
        EXPECT_TRUE(mFont->SetTransform(size, 0.0f, 0.0f));
        return mFont.get();
    }

    TestSupport::CountingAllocator mAllocator;
    Bytes mBytes;
    std::unique_ptr<OutlineFont> mFont;
};

TEST_F(OutlineFontTest, LineMetricsFromTheScaledTables)
{
    OutlineFont* font = Open(TestFont("Test Regular", "Test"));
    ASSERT_NE(font, nullptr);
    FontMetrics m;
    ASSERT_TRUE(font->GetFontMetrics(m));
    // 672 units * 16 / 1024 = 10.5. The descender of -128 units gives -2 in the same way and keeps
    // its sign, so descent is negative below the baseline.
    EXPECT_FLOAT_EQ(m.mfAscent, 10.5f);
    EXPECT_FLOAT_EQ(m.mfDescent, -2.0f);
    EXPECT_FLOAT_EQ(m.mfBaseline, 10.5f);
    EXPECT_FLOAT_EQ(m.mfLineHeight, 13.5f); // 12.5, plus 1 for the fraction
    EXPECT_FLOAT_EQ(m.mfSize, 16.0f);
    EXPECT_FLOAT_EQ(font->GetSize(), 16.0f);
    // The thickness never falls below one pixel here, so the line stays visible at small sizes.
    EXPECT_GE(m.mfUnderlineThickness, 1.0f);
}

// Style, weight and variant follow from words in the full name, in any letter case: "BOLD" gives
// 700 just as "Bold" does. Without such a word the values are 0, 400 and 0. The family is "Test"
// in each case, so the differences come from the full name alone.
TEST_F(OutlineFontTest, StyleAndWeightFromTheFullName)
{
    struct Case {
        const char* fullName;
        int style;
        float weight;
        int variant;
    };
    const Case cases[] = {
        {"Test Bold Italic", 2, 700.0f, 0},
        {"Test Oblique", 1, 400.0f, 0},
        {"Test SmallCaps", 0, 400.0f, 1},
        {"Test BOLD", 0, 700.0f, 0},
    };
    for (const Case& c : cases) {
        OutlineFont* font = Open(TestFont(c.fullName, "Test"));
        ASSERT_NE(font, nullptr) << c.fullName;
        FontDescription d;
        ASSERT_TRUE(font->GetFontDescription(d));
        EXPECT_EQ(d.mStyle, c.style) << c.fullName;
        EXPECT_EQ(d.mfWeight, c.weight) << c.fullName;
        EXPECT_EQ(d.mVariant, c.variant) << c.fullName;
        EXPECT_EQ(font->GetFontType(), K_FONT_TYPE_OUTLINE);
    }
}

TEST_F(OutlineFontTest, LongFamilyNamesAreCutTo31)
{
    const std::string forty(40, 'f');
    OutlineFont* font = Open(TestFont("Full", forty));
    ASSERT_NE(font, nullptr);
    // The terminator must sit right after the 31st character, since Family reads up to it.
    EXPECT_EQ(Family(*font), std::u16string(31, u'f'));
}

TEST_F(OutlineFontTest, MissingZeroWidthSpaceIsTheInvisibleGlyph)
{
    // The test font maps 'A' to glyph 2 and has no glyph for U+200B, nor for the 'B' used further
    // down.
    OutlineFont* font = Open(TestFont("Test", "Test"));
    ASSERT_NE(font, nullptr);
    const char16_t text[] = {u'A', 0x200B, u'A'};
    uint16_t ids[3] = {};
    EXPECT_EQ(font->GetGlyphIds(text, 3, ids, false, sizeof(uint16_t), false), 3u);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], K_GLYPH_ID_INVISIBLE);
    EXPECT_EQ(ids[2], 2);
    // A missing character without replacement or invalid ids produces nothing.
    const char16_t missing[] = {u'A', u'B', u'A'};
    // The missing 'B' is dropped, so only two ids come back and they no longer line up with the
    // text. With the last argument true, as in the next call, its place is kept by the invalid id
    // and the count stays 3.
    EXPECT_EQ(font->GetGlyphIds(missing, 3, ids, false, sizeof(uint16_t), false), 2u);
    EXPECT_EQ(font->GetGlyphIds(missing, 3, ids, false, sizeof(uint16_t), true), 3u);
    EXPECT_EQ(ids[1], K_GLYPH_ID_INVALID);
    EXPECT_TRUE(font->IsCharSupported(u'B', K_SCRIPT_LATIN)); // below 128: always
    EXPECT_FALSE(font->IsCharSupported(0x4E00, K_SCRIPT_HAN));
}

TEST_F(OutlineFontTest, KerningBecomesPixels)
{
    OutlineFont* font = Open(TestFont("Test", "Test"));
    ASSERT_NE(font, nullptr);
    Kerning k;
    ASSERT_TRUE(font->GetKerning(2, 2, k, 0, false));
    // The pair is kerned by -50 units, which is -0.78125 pixels at this size. The tolerance of
    // 1/65536 leaves room for fixed-point rounding.
    EXPECT_NEAR(k.mfKernX, -50.0f * 16.0f / 1024.0f, 1.0f / 65536.0f);
    EXPECT_FALSE(font->GetKerning(1, 2, k, 0, false));
    // k still held the value of the pair before, so this shows that a failed lookup clears the
    // result rather than leaving it alone.
    EXPECT_EQ(k.mfKernX, 0.0f);
}

// Measuring and rendering must agree on the size of a glyph in both smoothing modes, because
// layout reserves room from the metrics and the bitmap is then placed in it.
TEST_F(OutlineFontTest, GlyphsRenderAndMeasureAlike)
{
    for (Smooth smooth : {K_SMOOTH_OFF, K_SMOOTH_ON}) {
        OutlineFont* font = Open(TestFont("Test", "Test"));
        ASSERT_NE(font, nullptr);
        font->SetSmoothing(smooth);
        GlyphMetrics m;
        ASSERT_TRUE(font->GetGlyphMetrics(2, m));
        EXPECT_EQ(m.mfHAdvanceX, 5.0f); // 300 units at 16 / 1024: 4.69, rounded
        EXPECT_GT(m.mfSizeX, 6.0f);
        const Font::GlyphBitmap* b = nullptr;
        ASSERT_TRUE(font->RenderGlyphBitmap(&b, 2, 0, 0.0f, 0.0f));
        EXPECT_EQ(b->mBitmapFormat,
                  smooth == K_SMOOTH_ON ? K_BITMAP_FORMAT_8BIT : K_BITMAP_FORMAT_MONOCHROME);
        EXPECT_EQ(static_cast<float>(b->mnWidth), m.mfSizeX);
        EXPECT_EQ(static_cast<float>(b->mnHeight), m.mfSizeY);
        ASSERT_NE(b->mpData, nullptr);
        font->DoneGlyphBitmap(b);
        // The invisible glyph renders successfully as an empty bitmap, so callers need no special
        // case for it, but they still have to hand the bitmap back.
        ASSERT_TRUE(font->RenderGlyphBitmap(&b, K_GLYPH_ID_INVISIBLE, 0, 0.0f, 0.0f));
        EXPECT_EQ(b->mnWidth, 0u);
        font->DoneGlyphBitmap(b);
    }
}

TEST_F(OutlineFontTest, UnreadableBytesDoNotOpen)
{
    // 64 equal bytes carry no font signature, so the data is refused from its first bytes.
    EXPECT_EQ(Open(Bytes(64, 0x41)), nullptr);
    Bytes truncated = TestFont("Test", "Test");
    // An sfnt file starts with a 12-byte header and 16 bytes for each table entry, so 40 bytes end
    // inside the second entry, which would run to 44. The signature is good, but the tables cannot
    // be reached.
    truncated.resize(40);
    EXPECT_EQ(Open(truncated), nullptr);
    // The font object outlives the failed Open. It must report no type and refuse metrics instead
    // of reading tables it never loaded.
    EXPECT_EQ(mFont->GetFontType(), K_FONT_TYPE_NONE);
    FontMetrics m;
    EXPECT_FALSE(mFont->GetFontMetrics(m));
}

TEST_F(OutlineFontTest, DejaVuSansOpensWithItsNames)
{
    Bytes bytes;
    {
        FILE* f = std::fopen("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    OutlineFont* font = Open(bytes, 14.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Family(*font), u"DejaVu Sans");
    // Hinting is in force without being asked for, and the advance checked below depends on it.
    EXPECT_EQ(font->GetRenderCommand(), OutlineFont::K_COMMAND_HINTED);
    uint16_t id = 0;
    const char16_t a = u'a';
    // The 2 is the distance in bytes from one id to the next, the same as sizeof(uint16_t)
    // elsewhere.
    ASSERT_EQ(font->GetGlyphIds(&a, 1, &id, false, 2, false), 1u);
    GlyphMetrics m;
    ASSERT_TRUE(font->GetGlyphMetrics(id, m));
    // 1255 units at 14 / 2048 are 8.58 pixels; the glyph's program fits the advance to 8 (as
    // FreeType's classic interpreter does).
    EXPECT_EQ(m.mfHAdvanceX, 8.0f);
}

// Type 1 and CFF-flavoured OpenType faces open, measure and render like TrueType ones, hinted
// (the Type 1 stem hinter) and smooth.
TEST_F(OutlineFontTest, Type1AndCffFacesOpenAndRender)
{
    for (const char* path : {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
                             "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"}) {
        Bytes bytes;
        FILE* f = std::fopen(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        // The face is opened anew for each mode, so nothing rendered in one mode can be carried
        // over to the other.
        for (Smooth smooth : {K_SMOOTH_OFF, K_SMOOTH_ON}) {
            OutlineFont* font = Open(bytes, 20.0f);
            ASSERT_NE(font, nullptr) << path;
            font->SetSmoothing(smooth);
            // Looks only for part of the name, so the two formats may differ in the rest of it.
            EXPECT_NE(Family(*font).find(u"Nimbus"), std::u16string::npos) << path;
            uint16_t id = 0;
            const char16_t h = u'H';
            ASSERT_EQ(font->GetGlyphIds(&h, 1, &id, false, 2, false), 1u) << path;
            GlyphMetrics m;
            ASSERT_TRUE(font->GetGlyphMetrics(id, m)) << path;
            // 722 units at 20 / 1000 are 14.44 pixels.
            EXPECT_EQ(m.mfHAdvanceX, 14.0f) << path;
            const Font::GlyphBitmap* b = nullptr;
            ASSERT_TRUE(font->RenderGlyphBitmap(&b, id, 0, 0.0f, 0.0f)) << path;
            // Lower bounds rather than exact sizes, since both formats and both smoothing modes
            // have to satisfy them.
            EXPECT_GE(b->mnWidth, 10u) << path;
            EXPECT_GE(b->mnHeight, 14u) << path;
            ASSERT_NE(b->mpData, nullptr);
            font->DoneGlyphBitmap(b);
        }
    }
}

TEST_F(OutlineFontTest, TheBuiltInFaceIsEmbeddedWithTheAsciiCharacters)
{
    const auto* data = reinterpret_cast<const uint8_t*>(kEmbeddedFaceData);
    // The embedded data goes through the same Open as a file read from disk, so the face is tested
    // without a font server.
    OutlineFont* font = Open(Bytes(data, data + kEmbeddedFaceSize), 14.0f);
    ASSERT_NE(font, nullptr);
    FontDescription d;
    ASSERT_TRUE(font->GetFontDescription(d));
    EXPECT_EQ(std::u16string(d.mFamily), u"Embedded");
    EXPECT_EQ(d.mStyle, 0);
    EXPECT_EQ(d.mfWeight, 400.0f);
    // Covers 0x20 to 0x7E, the 95 printable ASCII characters; 0x7F is a control character and is
    // left out. The space is included, so it too needs an advance above 0.
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        uint16_t id = 0;
        ASSERT_EQ(font->GetGlyphIds(&c, 1, &id, false, 2, false), 1u) << int(c);
        GlyphMetrics m;
        ASSERT_TRUE(font->GetGlyphMetrics(id, m)) << int(c);
        EXPECT_GT(m.mfHAdvanceX, 0.0f) << int(c);
    }
    const char16_t text[] = {u'a', 0x200B, u'b'};
    uint16_t ids[3] = {};
    ASSERT_EQ(font->GetGlyphIds(text, 3, ids, false, sizeof(uint16_t), false), 3u);
    EXPECT_EQ(ids[1], K_GLYPH_ID_INVISIBLE);
    const char16_t e = 0xE9; // outside the face
    // With neither replacement nor invalid ids asked for, a character the face lacks yields no id
    // at all, unlike the zero-width space above.
    EXPECT_EQ(font->GetGlyphIds(&e, 1, ids, false, sizeof(uint16_t), false), 0u);
}

} // namespace
