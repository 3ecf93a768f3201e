// PFR fonts made by the data builder's writer (both encodings, simple and compound glyphs,
// bitmap strikes), and hand-made glyph programs for the decoder's corner cases, read through the
// common entry: type detection, the font reader and the scaler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DataBuilder/PfrFontWriter.h"
#include "Fontara/FixedPoint.h"
#include "Fontara/PFRClass.h"
#include "Fontara/SfntClass.h"
#include "Fontara/T1Hint.h"
#include "Fontara/T2K.h"
#include "FaceFixture.h"

namespace {

using namespace Fontara;
using DataBuilder::PfrBitmapGlyph;
using DataBuilder::PfrComponent;
using DataBuilder::PfrFontData;
using DataBuilder::PfrGlyph;
using DataBuilder::PfrPoint;
using DataBuilder::PfrSegment;

PfrSegment Move(int x, int y)
{
    return {PfrSegment::Kind::Move, {{x, y}, {}, {}}};
}
PfrSegment Line(int x, int y)
{
    return {PfrSegment::Kind::Line, {{x, y}, {}, {}}};
}
PfrSegment Curve(PfrPoint a, PfrPoint b, PfrPoint c)
{
    return {PfrSegment::Kind::Curve, {a, b, c}};
}

// A box glyph of the code: (x0, y0) to (x1, y1), drawn a, b, c, d.
PfrGlyph Box(uint16_t code, int16_t width, int x0, int y0, int x1, int y1)
{
    PfrGlyph g;
    g.code = code;
    g.setWidth = width;
    g.xControls = {static_cast<int16_t>(x0), static_cast<int16_t>(x1)};
    g.yControls = {static_cast<int16_t>(y0), static_cast<int16_t>(y1)};
    g.outline = {Move(x0, y0), Line(x0, y1), Line(x1, y1), Line(x1, y0)};
    return g;
}

PfrFontData TestFont(int version)
{
    PfrFontData f;
    f.version = version;
    f.fontID = "Test-PFR";
    f.glyphs.push_back(PfrGlyph{}); // code 0: the missing glyph
    f.glyphs.push_back(Box('A', 600, 50, 0, 550, 700));
    PfrGlyph o;
    o.code = 'O';
    o.setWidth = 700;
    o.outline = {Move(350, 0), Curve({550, 0}, {650, 150}, {650, 350}),
                 Curve({650, 550}, {550, 700}, {350, 700}), Curve({150, 700}, {50, 550}, {50, 350}),
                 Curve({50, 150}, {150, 0}, {350, 0})};
    f.glyphs.push_back(o);
    // "V": the box placed twice by a compound glyph, the second at half width, 300 to the right.
    PfrGlyph v;
    v.code = 'V';
    v.setWidth = 900;
    v.components = {PfrComponent{1, 0, 0, 4096, 4096}, PfrComponent{1, 300, 10, 2048, 4096}};
    f.glyphs.push_back(v);
    f.kerning = {{'A', 'V', -80}, {'V', 'A', -60}};
    return f;
}

// A version 0 glyph program: controlled x 100, 180 and y 0, 700 (one stem each way); an extra
// vertical stem 400 to 480 and a horizontal stroke 100 below y edge 1 (700); a stem box 100..180 x
// 0..700 and a box 400..480 x 0..600 on the extra stem and the stroke.
PfrGlyph ExtraHintsGlyph()
{
    PfrGlyph g;
    g.code = 'x';
    g.setWidth = 600;
    g.program = {0x0B, 2, 2, 0x0F, 0x00, 0x64, 0x00, 0xB4, 0x00, 0x00, 0x02, 0xBC,
                 // extra items: type 1 (x: one stem 400, 480; y: none), type 2 (x: none; y: one
                 // stroke, base edge 1, threshold 16, distance -100)
                 2, 6, 1, 0x01, 0x01, 0x90, 0x01, 0xE0, 0x00, 4, 2, 0x00, 0x01, 0xC2, 0x9C,
                 // moves (0x45) and lines (0x15) with absolute coordinates
                 0x45, 0x00, 0x64, 0x00, 0x00, 0x15, 0x00, 0x64, 0x02, 0xBC, 0x15, 0x00, 0xB4, 0x02, 0xBC,
                 0x15, 0x00, 0xB4, 0x00, 0x00, 0x45, 0x01, 0x90, 0x00, 0x00, 0x15, 0x01, 0x90, 0x02, 0x58,
                 0x15, 0x01, 0xE0, 0x02, 0x58, 0x15, 0x01, 0xE0, 0x00, 0x00, 0x00};
    return g;
}

std::vector<uint8_t> Write(const PfrFontData& f)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(DataBuilder::WritePfrFont(f, &bytes, &error)) << error;
    return bytes;
}

class PFR : public FontaraTest::FaceFixture {
protected:
    int Open(std::vector<uint8_t> bytes)
    {
        const int err = OpenFace(std::move(bytes));
        EXPECT_TRUE(err != 0 || mType == kFontTypePFR);
        mPFR = err ? nullptr : static_cast<PFRClass*>(mSfnt->PFR);
        return err;
    }
    // The glyph's outline points (font units), or an error code.
    int Glyph(int32_t index, std::vector<std::pair<int, int>>* points, uint16_t* aw = nullptr)
    {
        return FontaraTest::RunEntry(mMem, [&] {
            uint16_t w = 0;
            uint16_t h = 0;
            GlyphClass* g = GetGlyphByIndex(mSfnt, index, false, &w, &h);
            points->clear();
            for (int i = 0; i < g->pointCount; ++i)
                points->emplace_back(g->origX[i], g->origY[i]);
            if (aw)
                *aw = w;
            Delete_GlyphClass(g);
        });
    }
    // Rows of the last rendering, top first, '#' for black.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int r = 0; r < mT2K->height; ++r) {
            std::string row;
            for (int c = 0; c < mT2K->width; ++c)
                row += (mT2K->baseAddr[r * mT2K->rowBytes + c / 8] >> (7 - c % 8)) & 1 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // The outline after rendering at ppem, with or without the font's hints: (font units,
    // 26.6 pixels) per point.
    struct Fitted {
        int x, y;
        Fix26Dot6 devX, devY;
    };
    std::vector<Fitted> Fit(uint32_t code, int ppem, bool hints)
    {
        EXPECT_EQ(SetPixels(ppem), 0);
        EXPECT_EQ(Render(code, T2K_SCAN_CONVERT | T2K_RETURN_OUTLINES | (hints ? T2K_TV_MODE : 0)), 0);
        std::vector<Fitted> points;
        const GlyphClass* g = mT2K->glyph;
        for (int i = 0; g && i < g->pointCount; ++i)
            points.push_back({g->origX[i], g->origY[i], g->devX[i], g->devY[i]});
        return points;
    }

    PFRClass* mPFR = nullptr;
};

using Points = std::vector<std::pair<int, int>>;

// Both encodings of the same font read the same records, advances, outlines and kerning pairs.
TEST_F(PFR, BothVersionsReadTheSameFont)
{
    std::vector<Points> outlines[2];
    for (int version : {0, 1}) {
        ASSERT_EQ(Open(Write(TestFont(version))), 0) << version;
        EXPECT_EQ(mPFR->version, version);
        ASSERT_EQ(mSfnt->numGlyphs, 4);
        EXPECT_EQ(GetUPEM(mSfnt), 1000);
        const uint16_t codes[] = {0, 'A', 'O', 'V'};
        const uint16_t widths[] = {0, 600, 700, 900};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(mPFR->chars[i].code, codes[i]);
            EXPECT_EQ(GetSfntClassAdvanceWidth(mSfnt, i), widths[i]);
            Points p;
            uint16_t aw = 0;
            ASSERT_EQ(Glyph(i, &p, &aw), 0);
            EXPECT_EQ(aw, widths[i]);
            outlines[version].push_back(p);
        }
        int err = 0;
        EXPECT_EQ(T2K_GetGlyphIndex(mT2K, 'O', &err), 2);
        EXPECT_EQ(FF_GlyphExists(mT2K, 'Q', 0, &err), 0);
        EXPECT_EQ(mPFR->firstCharCode, 0);
        EXPECT_EQ(mPFR->lastCharCode, 'V');
        int16_t x = 0;
        int16_t y = 0;
        GetSfntClassKernValue(mSfnt, 1, 3, &x, &y);
        EXPECT_EQ(x, -80);
        GetSfntClassKernValue(mSfnt, 3, 1, &x, &y);
        EXPECT_EQ(x, -60);
        T2K_SetNameString(mT2K, 0x409, 4, &err);
        ASSERT_EQ(err, 0);
        ASSERT_NE(mT2K->nameString8, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(mT2K->nameString8)), "Test-PFR");
    }
    EXPECT_EQ(outlines[0], outlines[1]);
    // The box comes back a, d, c, b; the compound places it whole, then at half width 300 right.
    EXPECT_EQ(outlines[0][1], (Points{{50, 0}, {550, 0}, {550, 700}, {50, 700}}));
    ASSERT_EQ(outlines[0][3].size(), 8u);
    EXPECT_EQ(outlines[0][3][4], (std::pair<int, int>{325, 10}));
    EXPECT_EQ(outlines[0][3][5], (std::pair<int, int>{575, 10}));
    // The curves of "O" end on the curve's end points: 4 on-curve and 8 control points.
    EXPECT_EQ(outlines[0][2].size(), 12u);
}

// Version 0 records with 8-bit codes, proportional widths, 8-bit sizes and 16-bit offsets are
// 6 bytes each, 7 with the ASCII byte; a version 1 record of format 0 continues the previous one.
TEST_F(PFR, RecordLayoutsOfBothVersions)
{
    PfrFontData f = TestFont(0);
    f.glyphs.pop_back(); // no compound glyph: every program under 256 bytes
    f.kerning.clear();
    const size_t plain = Write(f).size();
    f.asciiByte = true;
    ASSERT_EQ(Open(Write(f)), 0);
    EXPECT_EQ(Write(f).size(), plain + f.glyphs.size());
    EXPECT_EQ(mPFR->chars[2].code, 'O');
    EXPECT_EQ(mSfnt->hmtx->aw[2], 700);

    // Version 1: codes 'a', 'b', 'c' of equal widths and programs one after another; the second
    // and third records are a lone format byte 0x00 and a size.
    PfrFontData g;
    g.version = 1;
    for (uint16_t code : {'a', 'b', 'c'})
        g.glyphs.push_back(Box(code, 500, 0, 0, 100, 100));
    const std::vector<uint8_t> bytes = Write(g);
    ASSERT_EQ(Open(bytes), 0);
    ASSERT_EQ(mSfnt->numGlyphs, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mPFR->chars[i].code, 'a' + i);
        EXPECT_EQ(mSfnt->hmtx->aw[i], 500);
        EXPECT_EQ(mPFR->chars[i].offset, mPFR->chars[0].size * static_cast<uint32_t>(i));
    }
}

// Font-wide metrics: an auxiliary record first, else "f" and "g" outlines, else 3/4 and -1/4 of
// the metrics resolution with no line gap.
TEST_F(PFR, FontWideMetricsAndTheirDefaults)
{
    PfrFontData f = TestFont(1);
    ASSERT_EQ(Open(Write(f)), 0);
    EXPECT_EQ(mPFR->ascender, 750);
    EXPECT_EQ(mPFR->descender, -250);
    EXPECT_EQ(mPFR->lineGap, 0);
    FontWideMetrics h{};
    FontWideMetrics v{};
    GetFontWideOutlineMetrics(mSfnt, &h, &v);
    EXPECT_TRUE(h.isValid);
    EXPECT_EQ(h.Ascender, 750);
    EXPECT_EQ(h.maxAW, 900);
    EXPECT_EQ(h.caretDy, 0x10000);

    f.glyphs.push_back(Box('f', 300, 0, 0, 200, 720));
    f.glyphs.push_back(Box('g', 500, 0, -210, 400, 500));
    ASSERT_EQ(Open(Write(f)), 0);
    EXPECT_EQ(mPFR->ascender, 720);
    EXPECT_EQ(mPFR->descender, -210);
    EXPECT_EQ(mPFR->lineGap, 70); // descender + resolution - ascender

    f.writeMetrics = true;
    f.ascender = 800;
    f.descender = 200;
    f.lineGap = 90;
    f.maxAdvance = 950;
    ASSERT_EQ(Open(Write(f)), 0);
    EXPECT_EQ(mPFR->ascender, 800);
    EXPECT_EQ(mPFR->descender, -200);
    EXPECT_EQ(mPFR->lineGap, 90);
    EXPECT_EQ(mPFR->maxAdvance, 950);
}

TEST_F(PFR, StrikesOfTheExactSizeOnly)
{
    PfrFontData f = TestFont(1);
    PfrBitmapGlyph b;
    b.code = 'A';
    b.xPos = 1;
    b.yPos = -1;
    b.width = 4;
    b.height = 3;
    b.setWidth = 7;
    b.rows = {".##.", "#..#", "####"};
    f.strikes = {{11, 11, {b}}};
    ASSERT_EQ(Open(Write(f)), 0);
    ASSERT_EQ(SetPixels(11), 0);
    ASSERT_EQ(Render('A'), 0);
    EXPECT_EQ(mT2K->embeddedBitmapWasUsed, 1);
    EXPECT_EQ(Rows(), b.rows);
    EXPECT_EQ(mT2K->fLeft26Dot6, 64);
    EXPECT_EQ(mT2K->fTop26Dot6, 2 * 64);
    EXPECT_EQ(mT2K->advance.x, 7 << 16);
    // Glyphs the strike lacks, and every other size, are drawn from the outline.
    ASSERT_EQ(Render('O'), 0);
    EXPECT_EQ(mT2K->embeddedBitmapWasUsed, 0);
    ASSERT_EQ(SetPixels(12), 0);
    ASSERT_EQ(Render('A'), 0);
    EXPECT_EQ(mT2K->embeddedBitmapWasUsed, 0);
    EXPECT_GE(mT2K->width, 6);
    EXPECT_GE(mT2K->height, 8);
    // Metrics only: no pixels, the metrics still handed over.
    ASSERT_EQ(SetPixels(11), 0);
    ASSERT_EQ(Render('A', T2K_SCAN_CONVERT | T2K_SKIP_SCAN_BM), 0);
    EXPECT_EQ(mT2K->embeddedBitmapWasUsed, 1);
    EXPECT_EQ(mT2K->baseAddr, nullptr);
    EXPECT_EQ(mT2K->advance.x, 7 << 16);
}

// The three image formats, both polarities of bit images, and the Part's nibble runs.
TEST_F(PFR, BitmapImagesDecode)
{
    const std::vector<std::string> rows = {"#....#..#", ".#######.", "........#"};
    for (bool blackIsSet : {true, false})
        for (auto image : {PfrBitmapGlyph::Image::Bits, PfrBitmapGlyph::Image::NibbleRuns,
                           PfrBitmapGlyph::Image::ByteRuns}) {
            PfrFontData f = TestFont(0);
            f.blackIsSet = blackIsSet;
            PfrBitmapGlyph b;
            b.code = 'O';
            b.width = 9;
            b.height = 3;
            b.image = image;
            b.rows = rows;
            f.strikes = {{20, 20, {b}}};
            ASSERT_EQ(Open(Write(f)), 0);
            ASSERT_EQ(SetPixels(20), 0);
            ASSERT_EQ(Render('O'), 0);
            ASSERT_EQ(mT2K->embeddedBitmapWasUsed, 1);
            EXPECT_EQ(Rows(), rows) << static_cast<int>(image) << blackIsSet;
        }
    // 0x35 0x20 over 5 x 2: white 3, black 5 into the second row, white 2 and no black.
    PfrFontData f = TestFont(1);
    PfrBitmapGlyph b;
    b.code = 'A';
    b.width = 5;
    b.height = 2;
    b.image = PfrBitmapGlyph::Image::NibbleRuns;
    b.rawImage = {0x35, 0x20};
    f.strikes = {{9, 9, {b}}};
    ASSERT_EQ(Open(Write(f)), 0);
    ASSERT_EQ(SetPixels(9), 0);
    ASSERT_EQ(Render('A'), 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"###..", "...##"}));
}

// Hand-made programs: a version 0 glyph f = 0x03 (x values 100 and 150, y 166: the running value
// carries over from x) drawn through its controlled coordinates; a version 1 glyph whose y list
// (100, 200, 300, and the odd count doubled) is reached by opcode 0 two steps up and four down.
TEST_F(PFR, ControlledCoordinatesOfBothVersions)
{
    PfrFontData f;
    f.version = 0;
    PfrGlyph g;
    g.code = 'x';
    g.setWidth = 500;
    // Move to (x0, y0); line to x1 with y the reference; line to y = 0; end.
    g.program = {0x03, 2, 1, 0x01, 0x00, 0x64, 0x32, 0x10, 0x40, 0, 0, 0x1C, 1, 0x17, 0x00, 0x00, 0x00};
    f.glyphs = {PfrGlyph{}, g};
    ASSERT_EQ(Open(Write(f)), 0);
    Points p;
    ASSERT_EQ(Glyph(1, &p), 0);
    EXPECT_EQ(p, (Points{{100, 166}, {150, 0}, {150, 166}}));

    f.version = 1;
    for (auto [v, y] : {std::pair<uint8_t, int>{0x09, 300}, {0x0C, 100}, {0x08, 200}}) {
        // f 0x22: count bytes, 12-bit long values, the first y long. Values 0x064, +0x64, +0x64.
        // Outline: move with y format 3 (0x1 then -106: 150), then opcode 0 with nibble v.
        f.glyphs[1].program = {
            0x22, 0x00, 0x03, 0x06, 0x46, 0x46, 0x40, 0xC0, 0x01, 0x96, static_cast<uint8_t>(v)};
        ASSERT_EQ(Open(Write(f)), 0);
        ASSERT_EQ(Glyph(1, &p), 0);
        EXPECT_EQ(p, (Points{{0, 150}, {0, y}})) << int(v);
    }
}

// The glyph comes back with its contours turned: a, b, c, d, e becomes a, e, d, c, b.
TEST_F(PFR, ContoursComeBackReversed)
{
    for (int version : {0, 1}) {
        PfrFontData f;
        f.version = version;
        PfrGlyph g;
        g.code = 'z';
        g.outline = {Move(0, 0), Line(10, 0), Line(20, 10), Line(10, 20), Line(0, 10)};
        f.glyphs = {PfrGlyph{}, g};
        ASSERT_EQ(Open(Write(f)), 0);
        Points p;
        ASSERT_EQ(Glyph(1, &p), 0);
        EXPECT_EQ(p, (Points{{0, 0}, {0, 10}, {10, 20}, {20, 10}, {10, 0}})) << version;
    }
}

// A compound glyph that names itself nests no deeper than the limit: each of the
// kPFRMaxComponentDepth levels adds the simple component once, and the glyph is still built.
// With 62 references to itself a level the depth limit alone would leave 63^8 decodes; the
// glyph's component budget ends them after the first way down, which drew the same boxes.
TEST_F(PFR, CompoundNestingIsBounded)
{
    for (int version : {0, 1})
        for (uint32_t selves : {1u, 62u}) {
            PfrFontData f = TestFont(version);
            ASSERT_EQ(Open(Write(f)), 0);
            const uint32_t boxSize = mPFR->chars[1].size;
            const uint32_t boxOffset = mPFR->chars[1].offset;
            const uint32_t own = mPFR->chars[3].offset;
            // Replace "V" by the box, then "V" itself (same size and offset) selves times.
            std::vector<uint8_t> program;
            auto put = [&program](uint32_t v, int n) {
                for (int i = n - 1; i >= 0; --i)
                    program.push_back(static_cast<uint8_t>(v >> (8 * i)));
            };
            const uint8_t c = version == 0 ? 0xC5 : static_cast<uint8_t>(2 + 6 * 2 + 36 * 6);
            const uint32_t size = 1 + (1 + selves) * (1 + 4 + 2 + 3);
            program.push_back(static_cast<uint8_t>(0x80 | (1 + selves)));
            std::vector<std::pair<uint32_t, uint32_t>> components(1 + selves, {size, own});
            components[0] = {boxSize, boxOffset};
            for (auto [s, o] : components) {
                program.push_back(c);
                put(0, 2);
                put(0, 2);
                put(s, 2);
                put(o, 3);
            }
            ASSERT_EQ(program.size(), size);
            f.glyphs[3].components.clear();
            f.glyphs[3].program = program;
            ASSERT_EQ(Open(Write(f)), 0);
            ASSERT_EQ(mPFR->chars[3].offset, own);
            Points p;
            ASSERT_EQ(Glyph(3, &p), 0);
            EXPECT_EQ(p.size(), 4u * kPFRMaxComponentDepth) << version << " " << selves;
            // The scaler renders it too.
            ASSERT_EQ(SetPixels(20), 0);
            EXPECT_EQ(Render('V'), 0);
        }
}

// An index past the characters is an empty glyph with the side-bearing points of the Part.
TEST_F(PFR, IndexBeyondTheCharactersIsEmpty)
{
    ASSERT_EQ(Open(Write(TestFont(1))), 0);
    ASSERT_EQ(FontaraTest::RunEntry(mMem,
                                    [&] {
                                        uint16_t aw = 1;
                                        uint16_t ah = 0;
                                        GlyphClass* g = GetGlyphByIndex(mSfnt, 99, false, &aw, &ah);
                                        EXPECT_EQ(g->pointCount, 0);
                                        EXPECT_EQ(aw, 0);
                                        EXPECT_EQ(ah, 1000);
                                        EXPECT_EQ(g->origY[2], 100);
                                        EXPECT_EQ(g->origY[3], -900);
                                        Delete_GlyphClass(g);
                                    }),
              0);
}

// The most negative 24-bit matrix entry (0x800000) has no positive counterpart in 16.16: it is read
// as the next one up, so the font opens and its matrix is normalised by the smaller magnitude.
TEST_F(PFR, TheMostNegativeMatrixEntryIsReadAsTheNextOneUp)
{
    PfrFontData f = TestFont(1);
    f.matrix[3] = -8388608;
    ASSERT_EQ(Open(Write(f)), 0);
    EXPECT_EQ(mPFR->matrix[0], 0x10000);
    EXPECT_EQ(mPFR->matrix[3], util_FixDiv(INT32_MAX, 0x10000));
}

// Damaged data is refused with 10025, never read outside the bytes.
TEST_F(PFR, DamagedFontsAreRefused)
{
    const std::vector<uint8_t> good = Write(TestFont(1));
    for (size_t cut : {size_t{20}, size_t{60}, size_t{90}, good.size() - 5}) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
        const int err = Open(bytes);
        if (err == 0) {
            // Cut inside the glyph programs: the font opens and the cut glyph fails cleanly.
            Points p;
            EXPECT_EQ(Glyph(3, &p), kErrReadPastEnd) << cut;
            ForgetReader();
        } else {
            EXPECT_EQ(err, kErrReadPastEnd) << cut;
        }
    }
}

// At 12 pixels per em (0.768 pixel per 64 units) the edges of the box "A" and of both components
// of the compound "V" fall between pixels unhinted; hinted, every point (each lies on a
// controlled coordinate) is on a whole pixel, each component fitted by its own stems, and the
// bitmaps differ.
TEST_F(PFR, HintedStemEdgesLandOnWholePixels)
{
    for (int version : {0, 1})
        for (uint32_t code : {'A', 'V'}) {
            ASSERT_EQ(Open(Write(TestFont(version))), 0);
            int between = 0;
            for (const Fitted& p : Fit(code, 12, false))
                between += p.devX % 64 != 0 || p.devY % 64 != 0;
            EXPECT_GT(between, 0) << version << char(code);
            const std::vector<std::string> unhinted = Rows();
            const std::vector<Fitted> hinted = Fit(code, 12, true);
            ASSERT_EQ(hinted.size(), code == 'A' ? 4u : 8u);
            for (const Fitted& p : hinted) {
                EXPECT_EQ(p.devX % 64, 0) << version << char(code) << " x " << p.x;
                EXPECT_EQ(p.devY % 64, 0) << version << char(code) << " y " << p.y;
            }
            EXPECT_NE(Rows(), unhinted) << version << char(code);
        }
}

// The reader records each simple glyph's controlled coordinates as stem edges keyed by the points
// before it (a compound glyph's second component from point 4 on), only when hints are wanted; a
// glyph without contours comes back with the record emptied.
TEST_F(PFR, GlyphsRecordTheirStemsWhenHintsAreWanted)
{
    PfrFontData f = TestFont(1);
    PfrGlyph space;
    space.code = ' ';
    space.setWidth = 250;
    space.xControls = {0, 100};
    f.glyphs.insert(f.glyphs.begin() + 1, space);
    for (PfrComponent& c : f.glyphs[4].components)
        c.glyph = 2; // the box, one place on
    ASSERT_EQ(Open(Write(f)), 0);
    auto* hints = static_cast<FFT1HintClass*>(mSfnt->t1Hint);
    ASSERT_NE(hints, nullptr);
    auto edges = [](const FFT1StemList& l) {
        std::vector<std::pair<int, int>> v;
        for (int i = 0; i < l.count; ++i)
            v.emplace_back(l.coord[i], l.key[i]);
        return v;
    };
    using Edges = std::vector<std::pair<int, int>>;
    struct Case {
        uint16_t code;
        bool hints;
        Edges x, y;
        int parts;
    };
    const Case cases[] = {
        {'V', true, {{50, 0}, {550, 0}, {325, 4}, {575, 4}}, {{0, 0}, {700, 0}, {10, 4}, {710, 4}}, 2},
        {'V', false, {}, {}, 0},
        {' ', true, {}, {}, 0},
    };
    for (const Case& c : cases) {
        FFT1HintClass_releaseMem(hints);
        ASSERT_EQ(FontaraTest::RunEntry(mMem,
                                        [&] {
                                            uint16_t aw = 0;
                                            uint16_t ah = 0;
                                            Delete_GlyphClass(
                                                GetGlyphByIndex(mSfnt, GetSfntClassGlyphIndex(mSfnt, c.code),
                                                                c.hints, &aw, &ah));
                                        }),
                  0);
        EXPECT_EQ(edges(hints->vStems), c.x) << char(c.code) << c.hints;
        EXPECT_EQ(edges(hints->hStems), c.y) << char(c.code) << c.hints;
        EXPECT_EQ(hints->pfrHintCount, c.parts) << char(c.code) << c.hints;
    }
}

// The font's blue values, blue scale and standard stem width reach the hinter. The box 100..210
// x 0..610 at 12 pixels per em: unzoned, its top is 7 pixels up; in a top zone at 600 its 10 units
// of overshoot (above the blue shift) become one pixel more, unless the size is below the blue
// scale (20); a standard vertical width of 130 units makes its 110-unit stem 2 pixels wide, not 1.
TEST_F(PFR, TheFontsHintValuesReachTheHinter)
{
    struct Case {
        std::vector<int16_t> blues;
        uint8_t blueScale;
        uint16_t stdVW;
        Fix26Dot6 top, width;
    };
    const Case cases[] = {
        {{}, 0, 0, 448, 64},
        {{-10, 0, 600, 610}, 0, 0, 512, 64},
        {{-10, 0, 600, 610}, 20, 0, 448, 64},
        {{}, 0, 130, 448, 128},
    };
    for (const Case& c : cases) {
        PfrFontData f;
        f.version = 1;
        f.glyphs = {PfrGlyph{}, Box('I', 400, 100, 0, 210, 610)};
        f.blueValues = c.blues;
        f.blueScale = c.blueScale;
        f.stdVW = c.stdVW;
        ASSERT_EQ(Open(Write(f)), 0);
        Fix26Dot6 left = INT32_MAX, right = INT32_MIN, top = INT32_MIN;
        for (const Fitted& p : Fit('I', 12, true)) {
            left = std::min(left, p.devX);
            right = std::max(right, p.devX);
            top = std::max(top, p.devY);
        }
        EXPECT_EQ(top, c.top) << c.blues.size() << " " << int(c.blueScale) << " " << c.stdVW;
        EXPECT_EQ(right - left, c.width) << c.blues.size() << " " << int(c.blueScale) << " " << c.stdVW;
    }
}

// A glyph program's extra stem is placed like a stem, relative to the glyph's own stem, and its
// stroke edge keeps a whole-pixel distance from its base edge: at 12 pixels per em the stem
// 100..180 becomes 64..128, the extra stem 400..480 320..384 (its centre 300 units = 230/64 right
// of the stem's), the stem 0..700 0..512 and the stroke edge 600 lies 1 pixel (round of -76.8/64)
// below 700. Without hints the extra items leave the outline alone. A stroke's distance is a
// length: with the glyph placed as a component 100 units up ("y"), the stem 100..800 becomes
// 64..576 and the stroke edge (700) still lies 1 pixel below its top, not on it as if the
// component's offset were added to the distance too.
TEST_F(PFR, ExtraStemsAndStrokesOfAGlyphProgram)
{
    PfrFontData f;
    f.version = 0;
    f.glyphs = {PfrGlyph{}, ExtraHintsGlyph(), PfrGlyph{}};
    f.glyphs[2].code = 'y';
    f.glyphs[2].components = {PfrComponent{1, 0, 100, 4096, 4096}};
    ASSERT_EQ(Open(Write(f)), 0);
    const std::map<int, Fix26Dot6> xs = {{100, 64}, {180, 128}, {400, 320}, {480, 384}};
    const std::map<int, Fix26Dot6> ys = {{0, 0}, {600, 448}, {700, 512}};
    const std::vector<Fitted> hinted = Fit('x', 12, true);
    ASSERT_EQ(hinted.size(), 8u);
    for (const Fitted& p : hinted) {
        EXPECT_EQ(p.devX, xs.at(p.x)) << p.x;
        EXPECT_EQ(p.devY, ys.at(p.y)) << p.y;
    }
    for (const Fitted& p : Fit('x', 12, false)) {
        EXPECT_NEAR(p.devX, p.x * 768 / 1000, 1) << p.x;
        EXPECT_NEAR(p.devY, p.y * 768 / 1000, 1) << p.y;
    }
    const std::map<int, Fix26Dot6> placedYs = {{100, 64}, {700, 512}, {800, 576}};
    const std::vector<Fitted> placed = Fit('y', 12, true);
    ASSERT_EQ(placed.size(), 8u);
    for (const Fitted& p : placed)
        EXPECT_EQ(p.devY, placedYs.at(p.y)) << "placed " << p.y;
}

// The seed corpus of the PFR fuzz target is these fonts as the writer makes them: both encodings,
// the three bitmap image formats, metrics records and "f"/"g" glyphs, stem snaps and blue values,
// and a glyph program with extra stems and strokes.
// A writer change that alters them fails here; ZARVO_UPDATE_GOLDENS=1 writes them again.
TEST(PFRCorpus, TheFuzzSeedsAreTheWritersFonts)
{
    std::vector<std::pair<std::string, PfrFontData>> fonts;
    for (int version : {0, 1}) {
        PfrFontData f = TestFont(version);
        fonts.emplace_back("plain-v" + std::to_string(version), f);
        f.glyphs.push_back(Box('f', 300, 0, 0, 200, 720));
        f.glyphs.push_back(Box('g', 500, 0, -210, 400, 500));
        f.blueValues = {-10, 0, 700, 710};
        f.stdVW = 80;
        f.stdHW = 70;
        f.stemSnapV = {80, 90};
        f.stemSnapH = {70};
        f.writeMetrics = version == 1;
        f.ascender = 800;
        f.descender = 200;
        int ppem = 10;
        for (auto image : {PfrBitmapGlyph::Image::Bits, PfrBitmapGlyph::Image::NibbleRuns,
                           PfrBitmapGlyph::Image::ByteRuns}) {
            PfrBitmapGlyph b;
            b.code = 'A';
            b.width = 6;
            b.height = 4;
            b.setWidth = 7;
            b.image = image;
            b.rows = {"..##..", ".#..#.", "######", "#....#"};
            f.strikes.push_back({static_cast<uint16_t>(ppem), static_cast<uint16_t>(ppem++), {b}});
        }
        fonts.emplace_back("strikes-v" + std::to_string(version), f);
    }
    PfrFontData hints;
    hints.version = 0;
    hints.glyphs = {PfrGlyph{}, ExtraHintsGlyph()};
    fonts.emplace_back("hints-v0", hints);
    const std::string folder = std::string(ZARVO_SOURCE_DIR) + "/fuzz/pfr/corpus/";
    const bool update =
        std::getenv("ZARVO_UPDATE_GOLDENS") && std::string(std::getenv("ZARVO_UPDATE_GOLDENS")) == "1";
    for (const auto& [name, font] : fonts) {
        const std::vector<uint8_t> bytes = Write(font);
        const std::string path = folder + name + ".pfr";
        if (update) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
        EXPECT_EQ(stored, bytes) << path << " (ZARVO_UPDATE_GOLDENS=1 writes it)";
    }
}

} // namespace
