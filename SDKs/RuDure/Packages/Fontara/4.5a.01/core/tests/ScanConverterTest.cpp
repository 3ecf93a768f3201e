// The scan converter on small outlines in 26.6 pixels: monochrome filling with and without dropout
// control, stubs, grey coverage, contour starts on pixel centres and outlines too wide for 32-bit
// crossing arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/ScanConverter.h"

namespace {

using namespace Fontara;

struct Outline {
    std::vector<int16_t> starts, ends;
    std::vector<Fix26Dot6> x, y;
    std::vector<uint8_t> on;

    void Contour(const std::vector<std::pair<int, int>>& pts, std::vector<uint8_t> flags = {})
    {
        starts.push_back(static_cast<int16_t>(x.size()));
        for (size_t i = 0; i < pts.size(); ++i) {
            x.push_back(pts[i].first);
            y.push_back(pts[i].second);
            on.push_back(flags.empty() ? 1 : flags[i]);
        }
        ends.push_back(static_cast<int16_t>(x.size() - 1));
    }
    void Rect(int x0, int y0, int x1, int y1) { Contour({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}); }
};

struct Settings {
    uint8_t grey = 0;
    uint8_t rowDropout = 0;
    uint8_t columnDropout = 0;
    uint8_t keepStubs = 0;
    bool eightBit = false;
};

struct Result {
    int left = 0, right = 0, bottom = 0, top = 0, rowBytes = 0;
    std::vector<uint8_t> bits;
    bool rowTable = false; // the row crossings were recorded in the line table, not plain nodes

    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    // Pixel (col, row) in pixel coordinates: 1 or 0 for monochrome, the grey value otherwise.
    int At(int col, int row, bool grey) const
    {
        const size_t r = static_cast<size_t>(top - 1 - row) * static_cast<size_t>(rowBytes);
        const int c = col - left;
        return grey ? bits[r + static_cast<size_t>(c)]
                    : (bits[r + static_cast<size_t>(c >> 3)] >> (7 - (c & 7))) & 1;
    }
};

class ScanConverter : public FontaraTest::HandlerFixture {
protected:
    Result Convert(Outline& o, const Settings& s)
    {
        Result r;
        const int err = Guarded([&] {
            tsiScanConv* sc = tsi_NewScanConv(mMem, static_cast<int16_t>(o.starts.size()), o.starts.data(),
                                              o.ends.data(), o.x.data(), o.y.data(), o.on.data(), s.grey, 2,
                                              s.rowDropout, s.columnDropout, 1, s.keepStubs, 0, false);
            r.rowTable = sc->rows.lineValues != nullptr;
            MakeBits(sc, 0, false, nullptr, nullptr, s.eightBit, nullptr, kWidenNone);
            r.left = sc->left;
            r.right = sc->right;
            r.bottom = sc->bottom;
            r.top = sc->top;
            r.rowBytes = sc->rowBytes;
            if (sc->bits)
                r.bits.assign(sc->bits, sc->bits + r.rowBytes * r.Height());
            tsi_DeleteScanConv(sc);
        });
        EXPECT_EQ(err, 0);
        return r;
    }

    // Renders an outline from the line table and, with a lone point far above it that crosses no
    // line but leaves the table too many lines to hold, from plain sorted nodes: both must give
    // the same bounds and the same pixels, and some pixel must be set.
    void ExpectTableMatchesPlain(const Outline& inTable, const Settings& s, const std::string& what)
    {
        Outline plain = inTable;
        plain.Contour({{100, 64 * 400 + 10}});
        Outline table = inTable;
        const Result a = Convert(table, s);
        const Result b = Convert(plain, s);
        ASSERT_TRUE(a.rowTable) << what;
        ASSERT_FALSE(b.rowTable) << what;
        EXPECT_EQ(a.left, b.left) << what;
        EXPECT_EQ(a.right, b.right) << what;
        EXPECT_EQ(a.bottom, b.bottom) << what;
        EXPECT_EQ(a.top, b.top) << what;
        EXPECT_EQ(a.bits, b.bits) << what << (s.grey ? " grey" : " mono");
        EXPECT_TRUE(std::any_of(a.bits.begin(), a.bits.end(), [](uint8_t v) { return v != 0; })) << what;
    }
};

int CountSet(const Result& r)
{
    int n = 0;
    for (int row = r.bottom; row < r.top; ++row)
        for (int col = r.left; col < r.right; ++col)
            n += r.At(col, row, false);
    return n;
}

TEST_F(ScanConverter, SquareCoversThePixelsWhoseCentresItContains)
{
    Outline o;
    o.Rect(10, 10, 150, 140); // centres 32, 96 in x and y are inside; 160 is not
    const Result r = Convert(o, {});
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(r.top, 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(r.At(col, row, false), col < 2 ? 1 : 0) << col << "," << row;
}

// A stem 20/64 pixel wide inside pixel column 1, left of its centre (x 96).
TEST_F(ScanConverter, ThinStemNeedsDropoutControl)
{
    struct Case {
        uint8_t dropout, keepStubs;
        std::vector<int> rowsSet; // rows 0..3 that get their one pixel
    };
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {0, 1, 2, 3}},
        // Without keep-stubs the end rows are stubs: nothing crosses the rows beyond them.
        {1, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        Outline o;
        o.Rect(70, 0, 90, 256);
        Settings s;
        s.rowDropout = c.dropout;
        s.keepStubs = c.keepStubs;
        const Result r = Convert(o, s);
        ASSERT_EQ(r.Width(), 1);
        ASSERT_EQ(r.Height(), 4);
        for (int row = 0; row < 4; ++row) {
            const bool expected = std::find(c.rowsSet.begin(), c.rowsSet.end(), row) != c.rowsSet.end();
            EXPECT_EQ(r.At(r.left, row, false), expected ? 1 : 0)
                << "dropout " << int(c.dropout) << " keep-stubs " << int(c.keepStubs) << " row " << row;
        }
    }
}

TEST_F(ScanConverter, DropoutLeavesRowsThatAlreadyHaveAPixelAlone)
{
    Outline o;
    o.Rect(0, 0, 256, 256); // every span covers whole pixels: dropout must add nothing
    Settings s;
    s.rowDropout = 1;
    s.keepStubs = 1;
    const Result r = Convert(o, s);
    EXPECT_EQ(CountSet(r), 16);
}

TEST_F(ScanConverter, GreyCoverageScales)
{
    struct Case {
        int right; // square from 0 to right in x, 0 to 128 in y
        bool eightBit;
        int full, partial; // pixel 0 and pixel 1 of the bottom row
    };
    const Case cases[] = {
        {128, false, 126, 126},
        {128, true, 255, 255},
        {80, false, 126, 32}, // a quarter of pixel 1: 2 × 16
        {80, true, 255, 65}, // 2 × 32 + 32 / 32
    };
    for (const Case& c : cases) {
        Outline o;
        o.Rect(0, 0, c.right, 128);
        Settings s;
        s.grey = 3;
        s.eightBit = c.eightBit;
        const Result r = Convert(o, s);
        // The bounds reach one pixel past edges lying on pixel boundaries.
        ASSERT_GE(r.Width(), 2);
        ASSERT_GE(r.Height(), 2);
        EXPECT_EQ(r.At(0, 0, true), c.full) << c.right << " " << c.eightBit;
        EXPECT_EQ(r.At(1, 0, true), c.partial) << c.right << " " << c.eightBit;
    }
}

TEST_F(ScanConverter, GreySpanInsidesOfEveryWidthAreFullAndNoWider)
{
    // On the middle of three rows (no column span ends there, so no blending): a span from a
    // quarter into pixel 0 to three quarters into pixel w + 1, then a second span from 7/8 into
    // pixel w + 1 to the end of pixel w + 2. The first span's inside, pixels 1 to w, is full
    // whatever its width, and no store of it reaches pixel w + 1, which sums both spans' ends.
    for (const int w : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 20, 40}) {
        Outline o;
        o.Rect(16, 0, 64 * (w + 1) + 48, 192);
        o.Rect(64 * (w + 1) + 56, 0, 64 * (w + 3), 192);
        Settings s;
        s.grey = 3;
        const Result r = Convert(o, s);
        ASSERT_LE(r.left, 0) << w;
        ASSERT_GE(r.right, w + 3) << w;
        EXPECT_EQ(r.At(0, 1, true), 126 - 32) << w;
        for (int col = 1; col <= w; ++col)
            EXPECT_EQ(r.At(col, 1, true), 126) << w << " pixel " << col;
        EXPECT_EQ(r.At(w + 1, 1, true), 96 + 14) << w;
        EXPECT_EQ(r.At(w + 2, 1, true), 126) << w;
    }
}

TEST_F(ScanConverter, OutlineWithoutCrossingsGivesAnEmptyBitmap)
{
    Outline o;
    o.Rect(70, 70, 80, 80); // inside one pixel, away from its centre
    const Result r = Convert(o, {});
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 0);
    EXPECT_TRUE(r.bits.empty());
}

// A right triangle 60000/64 pixels wide: the crossing products pass 2^31.
TEST_F(ScanConverter, WideOutlineRendersWithoutOverflow)
{
    Outline o;
    o.Contour({{0, 0}, {60000, 60000}, {60000, 0}});
    const Result r = Convert(o, {});
    ASSERT_EQ(r.left, 0);
    ASSERT_GT(r.Height(), 900);
    // Row k holds the pixels whose centres lie right of the diagonal: k .. the last column.
    for (int row = r.bottom; row < r.top; row += 37) {
        int set = 0;
        for (int col = r.left; col < r.right; ++col)
            set += r.At(col, row, false);
        EXPECT_EQ(set, r.right - row) << row;
    }
}

TEST_F(ScanConverter, ContourStartOnACentreAfterAnOffCurvePointMovesBy1)
{
    Outline o;
    o.Contour({{32, 32}, {300, 32}, {300, 300}}, {1, 1, 0});
    Convert(o, {});
    EXPECT_EQ(o.x[0], 31);
    EXPECT_EQ(o.y[0], 31);
    EXPECT_EQ(o.x[1], 300);
}

TEST_F(ScanConverter, TurningVertexOnARowCentreCountsTwice)
{
    // A diamond whose bottom vertex lies on the centre of row 0 and whose left and right vertices
    // lie on the centre of row 2: both rows keep their pixels, the turn making a span of its own.
    Outline o;
    o.Contour({{224, 32}, {96, 160}, {224, 288}, {352, 160}});
    const Result r = Convert(o, {});
    EXPECT_EQ(r.At(3, 0, false), 1);
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(r.At(col, 2, false), 1) << col;
}

TEST_F(ScanConverter, ManyCrossingsGrowTheNodePool)
{
    Outline o;
    for (int i = 0; i < 40; ++i)
        o.Rect(i * 128, 0, i * 128 + 64, 64 * 40);
    Settings s;
    s.grey = 3;
    const Result r = Convert(o, s);
    ASSERT_GE(r.Height(), 40);
    EXPECT_EQ(r.At(0, 20, true), 126);
    EXPECT_EQ(r.At(1, 20, true), 0);
    EXPECT_EQ(r.At(78, 39, true), 126);
}

TEST_F(ScanConverter, CrossingsInEveryLayoutFillTheirPixels)
{
    // Stripes one pixel wide and one apart, listed right to left so that a line's crossings arrive
    // out of order: a line's crossings within its slots of the line table, few lines holding more
    // crossings than their slots (the table left part way through the outline), more crossings
    // than the sorting buckets take, and more lines than the table and the buckets span.
    struct Case {
        const char* name;
        int stripes;
        int height; // pixels
    };
    const Case cases[] = {{"within the line slots", 40, 3},
                          {"few lines", 300, 2},
                          {"many crossings", 1100, 1},
                          {"many lines", 1, 600}};
    for (const Case& c : cases) {
        Outline o;
        for (int i = c.stripes - 1; i >= 0; --i)
            o.Rect(i * 128, 0, i * 128 + 64, 64 * c.height);
        for (const uint8_t grey : {0, 3}) {
            Settings s;
            s.grey = grey;
            const Result r = Convert(o, s);
            ASSERT_GE(r.Height(), c.height) << c.name;
            ASSERT_GE(r.Width(), 2 * c.stripes - 1) << c.name;
            int wrong = 0;
            for (int row = 0; row < c.height; ++row) {
                for (int col = 0; col < 2 * c.stripes - 1; ++col) {
                    const int expected = col % 2 == 0 ? (grey ? 126 : 1) : 0;
                    wrong += r.At(col, row, grey != 0) != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << (grey ? " grey" : " mono");
        }
    }
}

// The same outline drawn from the line table and, with a lone point far above it that crosses no
// line but leaves the table too many lines to hold, from plain sorted nodes: both give the same
// bounds and the same pixels, grey (its spans read from the sorted table) and monochrome.
TEST_F(ScanConverter, LineTableAndPlainNodesGiveTheSameBitmap)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> points;
        std::vector<uint8_t> on; // empty: every point on the curve
    };
    const Case cases[] = {
        {"square", {{10, 10}, {10, 300}, {300, 300}, {300, 10}}, {}},
        // Two crossings on most rows, edges meeting on a row centre at the bottom vertex.
        {"diamond", {{224, 32}, {96, 160}, {224, 288}, {352, 160}}, {}},
        // A pentagram: its centre is wound twice, so rows hold four crossings of one direction pair.
        {"pentagram", {{300, 20}, {420, 560}, {560, 20}, {20, 380}, {580, 380}}, {}},
        // Curves with their ends and control points off the centres.
        {"curved", {{40, 40}, {40, 500}, {300, 510}, {500, 420}, {480, 30}}, {1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        for (const uint8_t grey : {0, 3}) {
            Settings s;
            s.grey = grey;
            Outline inTable;
            inTable.Contour(c.points, c.on);
            inTable.Rect(700, 100, 900, 260); // a second contour beside the first
            ExpectTableMatchesPlain(inTable, s, c.name);
        }
    }
}

// Lines of four crossings, the table's own ordering, in every order of arrival: two rectangles
// side by side, one inside the other or overlapping (every way four crossings pair into two
// contours), either drawn first, each starting at its left or its right edge.
TEST_F(ScanConverter, FourCrossingsInEveryOrderGiveTheSameBitmap)
{
    const int at[4] = {40, 230, 420, 610};
    const int pairings[3][4] = {{0, 1, 2, 3}, {0, 3, 1, 2}, {0, 2, 1, 3}};
    for (const auto& pairing : pairings) {
        for (int order = 0; order < 8; ++order) {
            Outline o;
            for (int k = 0; k < 2; ++k) {
                const int contour = (order & 1) ? 1 - k : k;
                const int x0 = at[pairing[2 * contour]];
                const int x1 = at[pairing[2 * contour + 1]];
                const int y0 = 20 + 30 * contour, y1 = 400 - 30 * contour;
                if (order & (2 << contour))
                    o.Contour({{x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}});
                else
                    o.Rect(x0, y0, x1, y1);
            }
            for (const uint8_t grey : {0, 3}) {
                Settings s;
                s.grey = grey;
                ExpectTableMatchesPlain(
                    o, s, "pairing " + std::to_string(pairing[1]) + " order " + std::to_string(order));
            }
        }
    }
}

using Crossing = std::pair<int, int>; // line, coordinate << 1 | direction
using Polygon = std::vector<std::vector<std::pair<int, int>>>;

// The crossings of a polygon whose vertices all lie off the pixel centres, worked out directly:
// every edge's crossing of every centre line it passes, at the exact quotient, rounded up on an
// edge running towards increasing a and down on one running back (rows), or towards the vertex
// the edge starts from (columns). a: 1 for rows (sampled along y), 0 for columns.
std::vector<Crossing> ReferenceCrossings(const Polygon& contours, int a)
{
    auto floorDiv = [](int64_t n, int64_t d) { return n / d - ((n % d != 0 && (n < 0) != (d < 0)) ? 1 : 0); };
    const bool rows = a == 1;
    std::vector<Crossing> out;
    for (const auto& c : contours) {
        for (size_t i = 0; i < c.size(); ++i) {
            const std::pair<int, int>& p = c[i];
            const std::pair<int, int>& q = c[(i + 1) % c.size()];
            const int a0 = rows ? p.second : p.first, a1 = rows ? q.second : q.first;
            const int b0 = rows ? p.first : p.second, b1 = rows ? q.first : q.second;
            if (a0 == a1)
                continue;
            const bool up = a1 > a0;
            for (int line = static_cast<int>(floorDiv(std::min(a0, a1) - 32, 64)) + 1;
                 64 * line + 32 < std::max(a0, a1); ++line) {
                const int64_t n = static_cast<int64_t>(b1 - b0) * (64 * line + 32 - a0);
                const int64_t d = a1 - a0;
                const int64_t down = floorDiv(n, d);
                const int64_t upward = -floorDiv(-n, d);
                const bool roundUp = rows ? up : b1 < b0;
                out.emplace_back(line, static_cast<int>((b0 + (roundUp ? upward : down)) * 2 + (up ? 1 : 0)));
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Edges crossing no centre line, one, two and many, steep and shallow, leaning either way and run
// either way round, with crossings that fall on every fraction of a pixel: the converter's sorted
// row and column crossings equal the directly worked ones, whichever way it steps them.
TEST_F(ScanConverter, EdgeCrossingsAreTheRoundedQuotients)
{
    struct Case {
        const char* name;
        Polygon contours;
    };
    std::vector<Case> cases = {
        {"between two centres", {{{10, 40}, {300, 50}, {150, 90}}}},
        {"one line per edge", {{{10, 70}, {300, 75}, {150, 120}}}},
        {"one line, run the other way", {{{150, 120}, {300, 75}, {10, 70}}}},
        {"two lines", {{{5, 20}, {77, 150}, {301, 141}, {250, 33}}}},
        {"steep over many lines", {{{100, 3}, {131, 1000}, {161, 1000}, {140, 3}}}},
        {"shallow over many lines", {{{3, 5}, {1000, 700}, {1000, 5}}}},
        {"a ring",
         {{{0, 0}, {0, 500}, {500, 500}, {500, 0}}, {{100, 100}, {400, 100}, {400, 400}, {100, 400}}}},
    };
    // Seeded polygons: five to nine vertices anywhere in a box of 12 by 10 pixels, off the centres.
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 40; ++i) {
        std::vector<std::pair<int, int>> points;
        const int n = 5 + next(5);
        for (int k = 0; k < n; ++k) {
            int x = next(768);
            int y = next(640);
            x += (x & 63) == 32 ? 1 : 0;
            y += (y & 63) == 32 ? 1 : 0;
            points.emplace_back(x, y);
        }
        cases.push_back({"seeded", {points}});
    }
    for (const Case& c : cases) {
        Outline o;
        for (const auto& contour : c.contours)
            o.Contour(contour);
        std::vector<Crossing> rows, columns;
        const int err = Guarded([&] {
            // Fine scanning records the columns of a monochrome rendering too; its bounds pass sorts
            // both lists into nodes.
            tsiScanConv* sc =
                tsi_NewScanConv(mMem, static_cast<int16_t>(o.starts.size()), o.starts.data(), o.ends.data(),
                                o.x.data(), o.y.data(), o.on.data(), 0, 2, 0, 0, 1, 0, 0, true);
            MakeBits(sc, 0, true, nullptr, nullptr, false, nullptr, kWidenNone);
            for (int32_t i = 0; i < sc->rows.count; ++i)
                rows.emplace_back(sc->rows.nodes[i].line, sc->rows.nodes[i].value);
            for (int32_t i = 0; i < sc->columns.count; ++i)
                columns.emplace_back(sc->columns.nodes[i].line, sc->columns.nodes[i].value);
            tsi_DeleteScanConv(sc);
        });
        ASSERT_EQ(err, 0) << c.name;
        EXPECT_EQ(rows, ReferenceCrossings(c.contours, 1)) << c.name;
        EXPECT_EQ(columns, ReferenceCrossings(c.contours, 0)) << c.name;
    }
}

} // namespace
