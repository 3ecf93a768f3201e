// Font type detection, the table reader, glyphs and the stroke-font offsets on small fonts built
// in memory.
#include <gtest/gtest.h>

#include "SfntFixture.h"

namespace {

using namespace Fontara;
using namespace FontaraTest;

class SfntReader : public SfntFixture { };

Bytes Padded(Bytes b, size_t size)
{
    b.resize(size, 0);
    return b;
}

Bytes BareCff()
{
    // Header size 4; a one-font Name INDEX with one-byte offsets; a Top DICT INDEX count < 256.
    Bytes b(150, 0);
    b[0] = 1;
    b[2] = 4;
    b[8] = 2;
    b[10] = 0;
    return b;
}

TEST_F(SfntReader, DetectsEachType)
{
    auto withTable = [](const char* tag, uint32_t version = 0x10000) {
        auto tables = BasicTables();
        tables.emplace_back(tag, Bytes(16, 1));
        return Sfnt(tables, version);
    };
    const struct {
        const char* what;
        Bytes bytes;
        int type;
    } cases[] = {
        {"TrueType", Sfnt(BasicTables()), kFontTypeTrueType},
        {"TrueType with DSIG", withTable("DSIG"), kFontTypeOpenType},
        {"OpenType with CFF", withTable("CFF ", Tag("OTTO")), kFontTypeOpenType},
        {"Macintosh 'true'", Sfnt(BasicTables(), Tag("true")), kFontTypeTrueType},
        {"version 1.0 without outlines", Padded(Sfnt({{"head", Head(1000)}}), 200), kFontTypeNone},
        {"PFR", Padded({'P', 'F', 'R', '0'}, 20), kFontTypePFR},
        {"bare CFF", BareCff(), kFontTypeCFF},
        {"Type 1", Padded({'%', '!', 'P', 'S'}, 200), kFontTypeType1},
        {"Type 1 after a byte", Padded({0x80, '%', '!'}, 200), kFontTypeType1},
        {"text", Padded({'h', 'e', 'l', '%', 'o'}, 200), kFontTypeNone},
    };
    for (const auto& c : cases) {
        Open(c.bytes); // most are not usable fonts; the type is what counts here
        EXPECT_EQ(mType, c.type) << c.what;
    }
}

// A TrueType with a DSIG table is type 7 and read exactly like type 2.
TEST_F(SfntReader, DsigFontReadsAsTrueType)
{
    auto tables = BasicTables();
    tables.emplace_back("DSIG", Bytes(8, 0));
    ASSERT_EQ(Open(Sfnt(tables)), 0);
    EXPECT_EQ(mType, kFontTypeOpenType);
    ASSERT_NE(mSfnt, nullptr);
    EXPECT_EQ(mSfnt->numGlyphs, 3);
    EXPECT_EQ(mSfnt->dsigLength, 8u);
    EXPECT_EQ(GetSfntClassAdvanceWidth(mSfnt, 2), 300);
}

// Data of each format that its reader cannot use is refused with 10025: a CFF table of junk, a
// bare CFF without INDEXes, Type 1 text without an eexec section, a PFR header cut short.
TEST_F(SfntReader, UnusableFormatDataIsRefused)
{
    for (const Bytes& bytes : {Sfnt(
                                   [] {
                                       auto t = BasicTables();
                                       t.emplace_back("CFF ", Bytes(16, 1));
                                       return t;
                                   }(),
                                   Tag("OTTO")),
                               BareCff(), Padded({'%', '!'}, 200), Padded({'P', 'F', 'R'}, 20)}) {
        EXPECT_EQ(Open(bytes), kErrReadPastEnd);
        EXPECT_EQ(mSfnt, nullptr);
    }
}

// Too short for the 150-byte CFF test: detection fails and shuts the stream's handler down.
TEST_F(SfntReader, HundredByteNonFontFailsDetection)
{
    EXPECT_EQ(Open(Bytes(100, 0x41)), kErrReadPastEnd);
    EXPECT_EQ(mStream, nullptr);
}

Bytes Collection(const std::vector<unsigned>& upems)
{
    Bytes header;
    const auto count = static_cast<uint32_t>(upems.size());
    U32(header, Tag("ttcf"));
    U32(header, 0x10000);
    U32(header, count);
    std::vector<Bytes> fonts;
    uint32_t at = 12 + 4 * count;
    for (unsigned upem : upems) {
        fonts.push_back(Sfnt(BasicTables(upem), 0x10000, at));
        U32(header, at);
        at += static_cast<uint32_t>(fonts.back().size());
    }
    for (const Bytes& f : fonts)
        Append(header, f);
    return header;
}

TEST_F(SfntReader, CollectionReadsTheFontItNames)
{
    const Bytes ttc = Collection({1000, 2048});
    for (const int index : {0, 1}) {
        ASSERT_EQ(Open(ttc, index), 0);
        EXPECT_EQ(mType, kFontTypeTrueType);
        EXPECT_EQ(mSfnt->numFonts, 2);
        EXPECT_EQ(GetUPEM(mSfnt), index == 0 ? 1000 : 2048);
    }
    // Only the fonts the header lists exist.
    EXPECT_EQ(Open(ttc, 2), kErrReadPastEnd);
    EXPECT_EQ(Open(ttc, -1), kErrReadPastEnd);
}

TEST_F(SfntReader, GlyphsAndTheirPhantoms)
{
    ASSERT_EQ(Open(Sfnt(BasicTables())), 0);
    ASSERT_EQ(Lookup([&] {
                  uint16_t aw = 0;
                  uint16_t ah = 0;
                  GlyphClass* square = GetGlyphByIndex(mSfnt, 0, false, &aw, &ah);
                  EXPECT_EQ(square->contourCount, 1);
                  EXPECT_EQ(square->pointCount, 4);
                  EXPECT_EQ(square->origX[2], 500);
                  EXPECT_EQ(square->origY[2], 700);
                  EXPECT_EQ(aw, 100);
                  // No vmtx: advance height ascender + lineGap - descender, top bearing a tenth.
                  EXPECT_EQ(ah, 1100);
                  const int n = square->pointCount;
                  EXPECT_EQ(square->origX[n], -10); // xMin 0 - lsb 10
                  EXPECT_EQ(square->origX[n + 1], 90);
                  EXPECT_EQ(square->origX[n + 2], 40);
                  EXPECT_EQ(square->origY[n + 2], 810);
                  EXPECT_EQ(square->origY[n + 3], -290);
                  Delete_GlyphClass(square);

                  // An empty data range: an empty glyph with the glyph's metrics.
                  GlyphClass* empty = GetGlyphByIndex(mSfnt, 1, false, &aw, &ah);
                  EXPECT_EQ(empty->pointCount, 0);
                  EXPECT_EQ(empty->origX[1], 200);
                  EXPECT_EQ(empty->origY[2], 110);
                  EXPECT_EQ(empty->glyphIndex, 1);
                  Delete_GlyphClass(empty);

                  // An index equal to the number of glyphs: empty, zero metrics.
                  GlyphClass* beyond = GetGlyphByIndex(mSfnt, 3, false, &aw, &ah);
                  EXPECT_EQ(aw, 0);
                  EXPECT_EQ(ah, 0);
                  EXPECT_EQ(beyond->origX[1], 0);
                  Delete_GlyphClass(beyond);
              }),
              0);
}

// The tables of a font whose glyph 1 is the given record.
std::vector<std::pair<std::string, Bytes>> WithGlyph(const Bytes& record)
{
    Bytes glyf;
    Bytes loca;
    GlyfAndLoca({SimpleGlyph({{0, 0}, {10, 10}}), record}, &glyf, &loca);
    auto tables = BasicTables();
    for (auto& [tag, table] : tables) {
        if (tag == "glyf")
            table = glyf;
        if (tag == "loca")
            table = loca;
        if (tag == "maxp")
            table = Maxp(2);
    }
    return tables;
}

TEST_F(SfntReader, GlyphRecordWithNoContoursIsEmptyWithMetrics)
{
    Bytes zero;
    for (int i = 0; i < 5; ++i)
        U16(zero, 0);
    ASSERT_EQ(Open(Sfnt(WithGlyph(zero))), 0);
    ASSERT_EQ(Lookup([&] {
                  uint16_t aw = 0;
                  GlyphClass* g = GetGlyphByIndex(mSfnt, 1, true, &aw, nullptr);
                  EXPECT_EQ(g->contourCount, 0);
                  EXPECT_EQ(aw, 200);
                  EXPECT_EQ(g->origX[1], 200);
                  Delete_GlyphClass(g);
              }),
              0);
}

// A walker of components as the scaler walks them, checking the depth at each level.
void Walk(sfntClass* t, int32_t index, int depth)
{
    glyph_CheckComponentDepth(t->mem, depth);
    GlyphClass* g = GetGlyphByIndex(t, index, false, nullptr, nullptr);
    if (g->contourCount < 0) {
        for (int32_t w = 0; w < g->componentWords;) {
            const auto flags = static_cast<uint16_t>(g->componentData[w]);
            Walk(t, static_cast<uint16_t>(g->componentData[w + 1]), depth + 1);
            w += 3 + ((flags & kArgsAreWords) ? 1 : 0) + ((flags & kWeHaveAScale) ? 1 : 0) +
                 ((flags & kWeHaveAnXAndYScale) ? 2 : 0) + ((flags & kWeHaveATwoByTwo) ? 4 : 0);
        }
    }
    Delete_GlyphClass(g);
}

TEST_F(SfntReader, SelfReferencingCompositeStopsAtTheDepthLimit)
{
    ASSERT_EQ(Open(Sfnt(WithGlyph(CompositeGlyph(1, kArgsAreXYValues, 0, 0)))), 0);
    EXPECT_EQ(Lookup([&] { Walk(mSfnt, 1, 0); }), kErrReadPastEnd);
}

TEST_F(SfntReader, CompositeRecordsAreKeptAsWords)
{
    ASSERT_EQ(Open(Sfnt(WithGlyph(CompositeGlyph(0, kArgsAreXYValues | kRoundXYToGrid, 5, -6)))), 0);
    ASSERT_EQ(Lookup([&] {
                  GlyphClass* g = GetGlyphByIndex(mSfnt, 1, false, nullptr, nullptr);
                  EXPECT_EQ(g->contourCount, -1);
                  EXPECT_EQ(g->pointCount, 0);
                  ASSERT_EQ(g->componentWords, 4);
                  EXPECT_EQ(g->componentData[0], kArgsAreWords | kArgsAreXYValues | kRoundXYToGrid);
                  EXPECT_EQ(g->componentData[1], 0);
                  EXPECT_EQ(g->componentData[2], 5);
                  EXPECT_EQ(g->componentData[3], -6);
                  Walk(mSfnt, 1, 0);
                  Delete_GlyphClass(g);
              }),
              0);
}

TEST_F(SfntReader, DamagedGlyphsFail)
{
    Bytes falling = SimpleGlyph({{0, 0}, {1, 1}, {2, 2}});
    falling[0] = 0;
    falling[1] = 2; // two contours: ends 2 then 0
    falling.insert(falling.begin() + 12, {0, 0});
    Bytes cut = SimpleGlyph({{0, 0}, {100, 100}, {200, 0}});
    cut.erase(cut.end() - 6, cut.end()); // the padding after it holds only one byte
    for (const Bytes& record : {falling, cut}) {
        ASSERT_EQ(Open(Sfnt(WithGlyph(record))), 0);
        EXPECT_EQ(Lookup([&] { Delete_GlyphClass(GetGlyphByIndex(mSfnt, 1, true, nullptr, nullptr)); }),
                  kErrReadPastEnd);
    }
}

// Advances without hmtx, and in a stroke font without an ffhm table, are the units per em.
TEST_F(SfntReader, AdvancesFallBackToTheUnitsPerEm)
{
    auto withoutHmtx = BasicTables(1000);
    withoutHmtx.erase(withoutHmtx.begin() + 3);
    ASSERT_EQ(withoutHmtx[2].first, "maxp");
    auto stroke = BasicTables(1000);
    stroke[0].second = Head(1000, 1, 2002);
    for (const auto& tables : {withoutHmtx, stroke}) {
        ASSERT_EQ(Open(Sfnt(tables)), 0);
        EXPECT_EQ(GetSfntClassAdvanceWidth(mSfnt, 0), 1000);
        EXPECT_EQ(GetSfntClassAdvanceWidth(mSfnt, 2), 1000);
    }
}

// Glyph data format 2000: the glyf records hold the compact encoding.
TEST_F(SfntReader, CompactGlyphData)
{
    Bytes glyf;
    Bytes loca;
    const Bytes triangle = {0, 1, 2, 0x00, 0x02, 0x08, 0x98, 0x31, 0x3B}; // 3 points, one contour
    GlyfAndLoca({triangle}, &glyf, &loca);
    auto tables = BasicTables(1000);
    tables[0].second = Head(1000, 1, 2000);
    tables[2].second = Maxp(1);
    tables[4].second = loca;
    tables[5].second = glyf;
    ASSERT_EQ(Open(Sfnt(tables)), 0);
    ASSERT_EQ(Lookup([&] {
                  uint16_t aw = 0;
                  GlyphClass* g = GetGlyphByIndex(mSfnt, 0, false, &aw, nullptr);
                  ASSERT_EQ(g->pointCount, 3);
                  EXPECT_EQ(g->endPoint[0], 2);
                  const int xs[] = {1, 1, 52};
                  const int ys[] = {0, 1, 103};
                  const int on[] = {1, 0, 1};
                  for (int i = 0; i < 3; ++i) {
                      EXPECT_EQ(g->origX[i], xs[i]);
                      EXPECT_EQ(g->origY[i], ys[i]);
                      EXPECT_EQ(g->onCurve[i], on[i]);
                  }
                  EXPECT_EQ(g->origX[3], 1 - 10); // xMin 1 - lsb 10
                  EXPECT_EQ(aw, 100);
                  Delete_GlyphClass(g);
              }),
              0);
}

TEST_F(SfntReader, FontWideMetrics)
{
    ASSERT_EQ(Open(Sfnt(BasicTables())), 0);
    FontWideMetrics hori;
    FontWideMetrics vert;
    GetFontWideOutlineMetrics(mSfnt, &hori, &vert);
    EXPECT_TRUE(hori.isValid);
    EXPECT_FALSE(vert.isValid);
    EXPECT_EQ(hori.Ascender, 800);
    EXPECT_EQ(hori.Descender, -200);
    EXPECT_EQ(hori.LineGap, 100);
    EXPECT_EQ(hori.caretDx, 0);
    EXPECT_EQ(hori.caretDy, 0x10000); // rise 1 doubled 16 times
    EXPECT_EQ(mSfnt->firstChar, 0);
    EXPECT_EQ(mSfnt->lastChar, 0xFFFF);
}

TEST_F(SfntReader, StrokeOffsets)
{
    Bytes sloc;
    U32(sloc, 0);
    U16(sloc, 3);
    const struct {
        unsigned first;
        int span;
        uint32_t base;
    } ranges[] = {{0, 100, 1000}, {10, 5, 2000}, {11, 0, 3000}};
    for (const auto& r : ranges) {
        U16(sloc, r.first);
        U16(sloc, static_cast<unsigned>(r.span));
        U32(sloc, r.base);
    }
    U32(sloc, 0);
    for (int g = 0; g < 16; ++g)
        U8(sloc, 1); // correction bytes
    int err = 0;
    tsiMemhandler* mem = tsi_NewCustomSizeMemhandler(&err, 8);
    InputStream* in = New_InputStream3(mem, sloc.data(), static_cast<uint32_t>(sloc.size()), &err);
    ASSERT_EQ(RunEntry(mem,
                       [&] {
                           slocClass* t = FF_New_slocClass(mem, in);
                           EXPECT_EQ(FF_SLOC_MapIndexToOffset(t, in, 5), 1000u + 500 / 9 - 1);
                           EXPECT_EQ(FF_SLOC_MapIndexToOffset(t, in, 10), 2000u - 1); // a one-glyph range
                           EXPECT_EQ(FF_SLOC_MapIndexToOffset(t, in, 20), 0u); // in no range
                           EXPECT_EQ(FF_SLOC_MapIndexToOffset(t, in, 200), 0u); // past the corrections
                           Delete_slocClass(t);
                       }),
              0);
    Delete_InputStream(in, &err);
    tsi_DeleteMemhandler(mem);
}

// Every prefix and every single damaged byte of a small font ends in a clean result or an error
// code, with every block given back (the fixture counts them).
TEST_F(SfntReader, TruncatedAndGarbledFontsEndCleanly)
{
    const Bytes font = Sfnt(BasicTables());
    auto exercise = [&](const Bytes& bytes) {
        if (Open(bytes) != 0 || !mSfnt)
            return;
        mSfnt->preferedPlatformID = 3;
        mSfnt->preferedPlatformSpecificID = 1;
        Lookup([&] {
            for (uint32_t code : {0x30u, 0x41u, 0x42u})
                GetSfntClassGlyphIndex(mSfnt, code);
            int16_t x;
            int16_t y;
            GetSfntClassKernValue(mSfnt, 2, 2, &x, &y);
            uint8_t* n8;
            uint16_t* n16;
            GetTTNameProperty(mSfnt, 0x409, 4, &n8, &n16);
            tsi_DeAllocMem(mMem, n8);
            tsi_DeAllocMem(mMem, n16);
            for (int32_t g = 0; g <= mSfnt->numGlyphs; ++g)
                Delete_GlyphClass(GetGlyphByIndex(mSfnt, g, true, nullptr, nullptr));
        });
    };
    for (size_t length = 0; length < font.size(); ++length)
        exercise(Bytes(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length)));
    for (size_t at = 0; at < font.size(); ++at) {
        for (const uint8_t value : {0x00, 0x7F, 0xFF}) {
            Bytes garbled = font;
            garbled[at] = value;
            exercise(garbled);
        }
    }
}

} // namespace
