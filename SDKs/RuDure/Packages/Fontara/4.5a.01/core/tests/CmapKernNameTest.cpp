// Character maps, kerning and names on small fonts built in memory.
#include <gtest/gtest.h>

#include "SfntFixture.h"

namespace {

using namespace Fontara;
using namespace FontaraTest;

class Lookups : public SfntFixture {
protected:
    // Opens the basic font with its cmap, kern or name table replaced.
    void OpenWith(const char* tag, const Bytes& table, int16_t platform = 3, int16_t encoding = 1)
    {
        auto tables = BasicTables();
        for (auto& [t, bytes] : tables) {
            if (t == tag)
                bytes = table;
        }
        ASSERT_EQ(Open(Sfnt(tables)), 0);
        mSfnt->preferedPlatformID = platform;
        mSfnt->preferedPlatformSpecificID = encoding;
    }
    uint16_t Glyph(uint32_t code)
    {
        uint16_t g = 0xEEEE;
        EXPECT_EQ(Lookup([&] { g = GetSfntClassGlyphIndex(mSfnt, code); }), 0);
        return g;
    }
};

// Mac (1, 0) format 0 first, then Windows (3, 1) format 4.
Bytes TwoSubtables()
{
    return Cmap({{1, 0, CmapFormat0({{0x41, 1}})},
                 {3, 1, CmapFormat4({{0x41, 0x41, 2 - 0x41}, {0xFFFF, 0xFFFF, 1}})}});
}

TEST_F(Lookups, PreferenceChoosesTheSubtable)
{
    OpenWith("cmap", TwoSubtables(), 3, 1);
    EXPECT_EQ(Glyph(0x41), 2);
    EXPECT_EQ(mSfnt->cmap->preferedFormat, 4);

    // With no preference, format 0 comes before format 4.
    OpenWith("cmap", TwoSubtables(), -1, -1);
    EXPECT_EQ(Glyph(0x41), 1);
    EXPECT_EQ(mSfnt->cmap->preferedFormat, 0);

    // Platform only, encoding only.
    OpenWith("cmap", TwoSubtables(), 3, -1);
    EXPECT_EQ(Glyph(0x41), 2);
    OpenWith("cmap", TwoSubtables(), -1, 0);
    EXPECT_EQ(Glyph(0x41), 1);
}

TEST_F(Lookups, Format4)
{
    const Bytes cmap =
        Cmap({{3, 1, CmapFormat4({{0x30, 0x39, 1 - 0x30}, {0x41, 0x5A, 1 - 0x41}, {0xFFFF, 0xFFFF, 1}})}});
    OpenWith("cmap", cmap);
    EXPECT_EQ(Glyph(0x30), 1);
    EXPECT_EQ(Glyph(0x31), 2);
    EXPECT_EQ(Glyph(0x40), 0); // between two segments
    EXPECT_EQ(Glyph(0x41), 1);
    EXPECT_EQ(Glyph(0x43), 0); // glyph 3 = the number of glyphs
    EXPECT_EQ(Glyph(0x10041), 0); // beyond 16 bits
    uint16_t digit = 0;
    int isFigure = -1;
    ASSERT_EQ(Lookup([&] {
                  digit = GetSfntClassGlyphIndex(mSfnt, '0');
                  isFigure = IsFigure(mSfnt, digit) + 2 * IsFigure(mSfnt, 0);
              }),
              0);
    EXPECT_EQ(isFigure, 1);
}

// Codes below 256 are answered from the table made at load, the others by the subtable itself: a
// segment across 256 maps both sides alike, and glyphs at or past the count map to 0 on both.
TEST_F(Lookups, Format4SegmentAcross256)
{
    OpenWith("cmap", Cmap({{3, 1, CmapFormat4({{0xFF, 0x101, 1 - 0xFF}, {0xFFFF, 0xFFFF, 1}})}}));
    EXPECT_EQ(Glyph(0xFE), 0);
    EXPECT_EQ(Glyph(0xFF), 1);
    EXPECT_EQ(Glyph(0x100), 2);
    EXPECT_EQ(Glyph(0x101), 0); // glyph 3 = the number of glyphs
    OpenWith("cmap", Cmap({{3, 1, CmapFormat4({{0xFE, 0x100, 0}, {0xFFFF, 0xFFFF, 1}})}}));
    EXPECT_EQ(Glyph(0xFE), 0); // glyph 0xFE is past the count
    EXPECT_EQ(Glyph(0x100), 0);
}

// Without the closing 0xFFFF segment the scan ends at the last segment instead of reading the
// start codes and deltas as end codes.
TEST_F(Lookups, Format4ScanStopsAtTheSegmentCount)
{
    OpenWith("cmap", Cmap({{3, 1, CmapFormat4({{0x41, 0x41, 0x50}, {0x42, 0x42, 0x7000}})}}));
    EXPECT_EQ(Glyph(0x41), 0); // 0x91 is no glyph of this font
    EXPECT_EQ(Glyph(0x43), 0);
    EXPECT_EQ(Glyph(0x7000), 0);
}

TEST_F(Lookups, Formats2And6And9999)
{
    Bytes f6;
    for (unsigned v : {6u, 0u, 0u, 0x20u, 3u, 5u, 6u, 7u})
        U16(f6, v);
    OpenWith("cmap", Cmap({{3, 1, f6}}));
    EXPECT_EQ(Glyph(0x21), 6);
    EXPECT_EQ(Glyph(0x23), 0);
    EXPECT_EQ(Glyph(0x1F), 0);

    Bytes f9999;
    U16(f9999, 9999);
    U16(f9999, 0);
    U16(f9999, 0);
    for (int block = 0; block < 256; ++block)
        U16(f9999, block == 0 ? 10 : 0);
    Bytes bitmaps(256 * 32, 0);
    bitmaps[0x41 / 8] |= 1 << (0x41 & 7);
    bitmaps[0x43 / 8] |= 1 << (0x43 & 7);
    bitmaps[0x60 / 8] |= 1 << (0x60 & 7);
    Append(f9999, bitmaps);
    OpenWith("cmap", Cmap({{3, 1, f9999}}));
    EXPECT_EQ(Glyph(0x41), 11);
    EXPECT_EQ(Glyph(0x42), 0);
    EXPECT_EQ(Glyph(0x43), 12);
    EXPECT_EQ(Glyph(0x60), 13);
    EXPECT_EQ(Glyph(0x141), 0);

    Bytes f2;
    U16(f2, 2);
    U16(f2, 0);
    U16(f2, 0);
    for (int high = 0; high < 256; ++high)
        U16(f2, high == 0x81 ? 8 : 0);
    for (unsigned v : {0x20u, 0x60u, 0u, 10u}) // subheader 0: array 10 bytes after its field
        U16(f2, v);
    for (unsigned v : {0x40u, 2u, 0u, 194u}) // subheader 1: its array after array 0
        U16(f2, v);
    for (unsigned e = 0; e < 0x60; ++e)
        U16(f2, 100 + e);
    U16(f2, 30);
    U16(f2, 31);
    OpenWith("cmap", Cmap({{3, 1, f2}}));
    EXPECT_EQ(Glyph(0x41), 133);
    EXPECT_EQ(Glyph(0x10), 0); // below subheader 0's first code
    EXPECT_EQ(Glyph(0x8141), 31);
    EXPECT_EQ(Glyph(0x8150), 0); // beyond the entry count
    EXPECT_EQ(Glyph(0x0141), 0); // a one-byte subheader for a two-byte code
}

TEST_F(Lookups, UnsupportedFormatFailsWith10021)
{
    Bytes f12;
    U16(f12, 12);
    U16(f12, 0);
    OpenWith("cmap", Cmap({{3, 10, f12}}));
    EXPECT_EQ(Lookup([&] { GetSfntClassGlyphIndex(mSfnt, 0x41); }), kErrBadCmapFormat);
}

// Every read of the table copy is bounded: a subtable cut short maps its codes to glyph 0, and
// a record pointing past the table has no readable format.
TEST_F(Lookups, SubtablesOutsideTheTable)
{
    Bytes cut = Cmap({{3, 1, CmapFormat4({{0x41, 0x41, 1}, {0xFFFF, 0xFFFF, 1}})}});
    cut.erase(cut.end() - 6, cut.end()); // loses the deltas and range offsets
    OpenWith("cmap", cut);
    EXPECT_EQ(Glyph(0x41), 0);

    Bytes far = Cmap({{3, 1, CmapFormat4({{0x41, 0x41, 1}, {0xFFFF, 0xFFFF, 1}})}});
    far[8] = 0x7F; // the record's offset
    OpenWith("cmap", far);
    EXPECT_EQ(Lookup([&] { GetSfntClassGlyphIndex(mSfnt, 0x41); }), kErrBadCmapFormat);
}

TEST_F(Lookups, Kerning)
{
    OpenWith("kern", BasicTables()[7].second);
    int16_t x = 1;
    int16_t y = 1;
    GetSfntClassKernValue(mSfnt, 2, 2, &x, &y);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, 0);
    GetSfntClassKernValue(mSfnt, 2, 1, &x, &y);
    EXPECT_EQ(x, 0);

    Bytes emptyFirst;
    for (unsigned v : {0u, 2u, 0u, 14u, 1u, 0u, 0u, 0u, 0u, 0u, 20u, 1u, 1u, 6u, 0u, 0u})
        U16(emptyFirst, v);
    U32(emptyFirst, 0x00020002);
    U16(emptyFirst, 7);
    OpenWith("kern", emptyFirst);
    ASSERT_NE(mSfnt->kern, nullptr);
    EXPECT_EQ(mSfnt->kern->nTables, 2);
    GetSfntClassKernValue(mSfnt, 2, 2, &x, &y);
    EXPECT_EQ(x, 0); // only the first subtable counts

    OpenWith("kern", Bytes(8, 0));
    EXPECT_EQ(mSfnt->kern, nullptr);
    GetSfntClassKernValue(mSfnt, 2, 2, &x, &y);
    EXPECT_EQ(x, 0);
}

// The 32-bit header form: version 1.0, a 32-bit count, subtables whose coverage low byte is the
// format.
TEST_F(Lookups, KerningWithTheLongHeader)
{
    Bytes kern;
    U32(kern, 0x10000);
    U32(kern, 1);
    U32(kern, 8 + 8 + 6);
    U16(kern, 0); // coverage: format 0
    U16(kern, 0);
    for (unsigned v : {1u, 6u, 0u, 0u})
        U16(kern, v);
    U32(kern, 0x00010002);
    U16(kern, static_cast<unsigned>(-30 & 0xFFFF));
    OpenWith("kern", kern);
    int16_t x = 0;
    int16_t y = 0;
    GetSfntClassKernValue(mSfnt, 1, 2, &x, &y);
    EXPECT_EQ(x, -30);
}

TEST_F(Lookups, Names)
{
    const Bytes name = Name({{3, 1, 0x409, 4, {0, 'A', 0, 'b', 0}}, // odd length 5
                             {1, 0, 0, 4, {'M', 'a', 'c'}},
                             {0, 3, 0, 4, {0, 'U', 0, 'n'}},
                             {0, 4, 0, 4, {'U', 'n'}}});
    struct Case {
        int16_t platform, encoding;
        uint16_t language;
        std::vector<uint16_t> wide;
        std::string narrow;
    };
    const Case cases[] = {
        {3, 1, 0x409, {'A', 'b'}, ""}, {1, 0, 0, {}, "Mac"},
        {0, 3, 0, {'U', 'n'}, ""}, // a zero byte among the first ten: 16-bit units
        {0, 4, 0, {}, "Un"},           {3, 1, 0x40C, {}, ""}, // no such language
        {3, 0, 0x409, {}, ""}, // no such encoding
    };
    for (const Case& c : cases) {
        OpenWith("name", name, c.platform, c.encoding);
        uint8_t* n8 = nullptr;
        uint16_t* n16 = nullptr;
        ASSERT_EQ(Lookup([&] { GetTTNameProperty(mSfnt, c.language, 4, &n8, &n16); }), 0);
        std::vector<uint16_t> wide;
        for (const uint16_t* u = n16; u && *u; ++u)
            wide.push_back(*u);
        EXPECT_EQ(wide, c.wide) << c.platform << "/" << c.encoding;
        EXPECT_EQ(n8 ? std::string(reinterpret_cast<char*>(n8)) : std::string(), c.narrow);
        EXPECT_TRUE(n8 == nullptr || n16 == nullptr);
        tsi_DeAllocMem(mMem, n8);
        tsi_DeAllocMem(mMem, n16);
    }
}

} // namespace
