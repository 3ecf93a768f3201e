// Centre-line stroking: caps, joins, the two rings of a closed line and the crossing of offset
// segments, on glyphs built point by point.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/GlyphStroke.h"

namespace {

using namespace Fontara;

// Two-value braces make an on-curve point; a third value of 0 makes it off-curve. Equality
// includes that flag, so a point at the right place but of the wrong kind fails a comparison.
struct Pt {
    int x, y;
    int on = 1;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y && on == o.on; }
};

std::ostream& operator<<(std::ostream& out, const Pt& p)
{
    return out << "(" << p.x << ", " << p.y << (p.on ? "" : " off") << ")";
}

using Contour = std::vector<Pt>;

class GlyphStroke : public FontaraTest::HandlerFixture {
protected:
    // Strokes the contours (exactly as given: a repeated last point stays) and returns the
    // result's contours and phantom points.
    std::vector<Contour> Stroke(const std::vector<Contour>& contours, int32_t r, int join, int cap, int open,
                                std::vector<Pt>* phantoms = nullptr)
    {
        // Lives outside the guarded body, so the rings gathered there survive its end and can be
        // returned.
        std::vector<Contour> result;
        const int err = Guarded([&] {
            GlyphClass* g = New_GlyphClass(mMem);
            glyph_AllocContours(g, static_cast<int16_t>(contours.size()));
            for (const Contour& c : contours) {
                // Taken before the points are added, so it is the index of this contour's first
                // point. Both bounds are inclusive: two points added at index 0 give 0 and 1.
                const int start = g->pointCount;
                for (const Pt& p : c)
                    glyph_AddPoint(g, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y),
                                   static_cast<uint8_t>(p.on));
                g->startPoint[g->contourCount] = static_cast<int16_t>(start);
                g->endPoint[g->contourCount] = static_cast<int16_t>(g->pointCount - 1);
                ++g->contourCount;
            }
            // The phantom points lie just behind the last real point and are not counted in
            // pointCount. Each gets its own position, (0, 0), (7, -3), (14, -6) and (21, -9), so a
            // lost or swapped one shows in the result.
            for (int i = 0; i < kPhantomPoints; ++i) {
                g->origX[g->pointCount + i] = static_cast<int16_t>(7 * i);
                g->origY[g->pointCount + i] = static_cast<int16_t>(-3 * i);
            }
            GlyphClass* out = ff_glyph_StrokeGlyph(g, r, join, cap, open);
            EXPECT_EQ(out->curveType, 2);
            for (int c = 0; c < out->contourCount; ++c) {
                Contour points;
                for (int i = out->startPoint[c]; i <= out->endPoint[c]; ++i)
                    points.push_back({out->origX[i], out->origY[i], out->onCurve[i]});
                result.push_back(points);
            }
            // Appends to the caller's vector, so pass an empty one. The flag is a fixed 1 because
            // only the positions are read back.
            if (phantoms)
                for (int i = 0; i < kPhantomPoints; ++i)
                    phantoms->push_back(
                        {out->origX[out->pointCount + i], out->origY[out->pointCount + i], 1});
            Delete_GlyphClass(out);
        });
        EXPECT_EQ(err, 0);
        return result;
    }
};

// Twice the signed area: positive for a counter-clockwise ring (y up).
int64_t SignedArea(const Contour& c)
{
    // Shoelace sum over each edge, the last one running back to the first point. The products are
    // widened first, so large coordinates cannot overflow an int. The square from (0, 0) to (100,
    // 100), counter-clockwise, gives 2 * 100 * 100 = 20000; an empty contour gives 0.
    int64_t a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Pt& p = c[i];
        const Pt& q = c[(i + 1) % c.size()];
        a += int64_t(p.x) * q.y - int64_t(q.x) * p.y;
    }
    return a;
}

// The on-curve flag must match too, so a plain {x, y} is not found where the ring has an off-curve
// point.
bool Contains(const Contour& c, Pt p)
{
    for (const Pt& q : c)
        if (q == p)
            return true;
    return false;
}

// The square caps push both ends out by r, so the line from x = 0 to 100 becomes one ring from -10
// to 110, at y = -10 and 10. The point order is part of the expectation: across the start cap,
// along the left side, then back along the right.
TEST_F(GlyphStroke, AnOpenLineWithSquareCapsBecomesARectangle)
{
    const int r = 10;
    std::vector<Pt> phantoms;
    const std::vector<Contour> out = Stroke({{{0, 0}, {100, 0}}}, r, kJoinBevel, kCapSquare, 1, &phantoms);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (Contour{{-r, -r}, {-r, r}, {100 + r, r}, {100 + r, -r}}));
    EXPECT_EQ(phantoms, (std::vector<Pt>{{0, 0}, {7, -3}, {14, -6}, {21, -9}}))
        << "the centre line's phantoms";
}

// The half cap reaches 4 units out at the start but 5 at the end: -10 gives -9 / 2 = -4, and 10
// gives 11 / 2 = 5. The round cap has two off-curve corners at each end; at the start their
// midpoint, (-10, 0), lies r beyond the line.
TEST_F(GlyphStroke, CapStyles)
{
    const int r = 10;
    const struct {
        int cap;
        Contour expected;
    } cases[] = {
        {kCapButt, {{0, -r}, {0, r}, {100, r}, {100, -r}}},
        {kCapHalf, {{-4, -r}, {-4, r}, {105, r}, {105, -r}}}, // (u + 1) / 2 truncates toward zero
        {kCapRound,
         {{0, -r}, {-r, -r, 0}, {-r, r, 0}, {0, r}, {100, r}, {100 + r, r, 0}, {100 + r, -r, 0}, {100, -r}}},
        {7, {}},
    };
    for (const auto& c : cases) {
        const std::vector<Contour> out = Stroke({{{0, 0}, {100, 0}}}, r, kJoinBevel, c.cap, 1);
        // An empty expectation marks the unknown cap; the loop moves on before out[0] is touched,
        // as there is no ring to index.
        if (c.expected.empty()) {
            EXPECT_TRUE(out.empty()) << "an unknown cap adds nothing";
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << c.cap;
        EXPECT_EQ(out[0], c.expected) << "cap " << c.cap;
    }
}

// A contour can be closed in two ways, by open = 0 or by a last point equal to the first, and both
// must give the same pair of rings.
TEST_F(GlyphStroke, AClosedSquareGivesTwoRingsRunningOppositeWays)
{
    const Contour square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (const int open : {0, 1}) {
        Contour centre = square;
        if (open)
            centre.push_back(square[0]); // closed by repeating the first point
        const std::vector<Contour> out = Stroke({centre}, 10, kJoinMiter, kCapSquare, open);
        ASSERT_EQ(out.size(), 2u) << open;
        // The left side (first) is the inside of a counter-clockwise square.
        const int64_t inner = SignedArea(out[0]);
        const int64_t outer = SignedArea(out[1]);
        // Opposite directions let the windings cancel in the middle, so a nonzero fill leaves the
        // hole open. The sizes are compared without sign, which leaves open which of the rings
        // runs counter-clockwise.
        EXPECT_TRUE((outer > 0) != (inner > 0)) << "opposite directions";
        EXPECT_EQ(std::llabs(outer), 2 * 120 * 120) << "the outer square, mitred";
        EXPECT_EQ(std::llabs(inner), 2 * 80 * 80);
    }
}

TEST_F(GlyphStroke, CornerJoins)
{
    // A left turn at (100, 0): the right side is outside.
    const int r = 10;
    // Two points per butt cap and one on each side of the corner make 6 for the miter. The other
    // styles change only the outside: bevel gives 7, style 3 gives 5 and round gives 9.
    const Contour corner{{0, 0}, {100, 0}, {100, 100}};
    const std::vector<Contour> miter = Stroke({corner}, r, kJoinMiter, kCapButt, 1);
    ASSERT_EQ(miter.size(), 1u);
    EXPECT_TRUE(Contains(miter[0], {100 + r, -r})) << "the miter point, r times the square root of 2 out";
    EXPECT_NEAR(std::hypot(r, r), r * std::sqrt(2.0), 1e-9);
    EXPECT_FALSE(Contains(miter[0], {100, -r}));
    const std::vector<Contour> bevel = Stroke({corner}, r, kJoinBevel, kCapButt, 1);
    ASSERT_EQ(bevel.size(), 1u);
    EXPECT_EQ(bevel[0].size(), miter[0].size() + 1) << "two bevel points for one miter point";
    EXPECT_TRUE(Contains(bevel[0], {100, -r}));
    EXPECT_TRUE(Contains(bevel[0], {100 + r, 0}));
    EXPECT_TRUE(Contains(bevel[0], {100 - r, r})) << "the inside is the offset lines' crossing";
    // Unlike an unknown cap, which drops the whole contour, an unknown join still yields the ring,
    // one outside point short.
    const std::vector<Contour> none = Stroke({corner}, r, 3, kCapButt, 1);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].size(), miter[0].size() - 1) << "style 3 puts nothing on the outside";
    const std::vector<Contour> round = Stroke({corner}, r, kJoinRound, kCapButt, 1);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_EQ(round[0].size(), miter[0].size() + 3) << "two ends and two off-curve points";
}

// At (50, 0) the offset segments on the left both end at (50, 10), and those on the right at (50,
// -10). The ring must hold each of these once, though parallel lines have no single crossing.
TEST_F(GlyphStroke, CollinearPointsGiveOnePointASide)
{
    const std::vector<Contour> out = Stroke({{{0, 0}, {50, 0}, {100, 0}}}, 10, kJoinMiter, kCapButt, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (Contour{{0, -10}, {0, 10}, {50, 10}, {100, 10}, {100, -10}, {50, -10}}));
}

// A lone point has no direction to offset from. The glyph still comes back with its four phantom
// points, and a skipped contour must not stop the next one from being stroked.
TEST_F(GlyphStroke, ShortContoursAddNothing)
{
    std::vector<Pt> phantoms;
    EXPECT_TRUE(Stroke({{{5, 5}}}, 10, kJoinBevel, kCapSquare, 1, &phantoms).empty());
    EXPECT_EQ(phantoms.size(), 4u);
    const std::vector<Contour> out = Stroke({{{5, 5}}, {{0, 0}, {100, 0}}}, 10, kJoinBevel, kCapSquare, 1);
    EXPECT_EQ(out.size(), 1u) << "only the line";
}

// The eight numbers are the two ends of the first segment, then those of the second. A point is
// written even when the result is false: for parallels it lies midway between the first's end and
// the second's start, so (100, 10) and (120, 10) give (110, 10).
TEST(GlyphStrokeIntersection, CrossingsAndParallels)
{
    const struct {
        const char* reason;
        int32_t s[8];
        bool onBoth;
        int32_t x, y;
    } cases[] = {
        {"crossing inside both", {0, 0, 100, 100, 0, 100, 100, 0}, true, 50, 50},
        {"crossing beyond the second", {0, 0, 100, 0, 200, -10, 200, 10}, false, 200, 0},
        {"parallel: the facing ends' midpoint", {0, 10, 100, 10, 120, 10, 200, 10}, false, 110, 10},
        {"reversal: parallel", {0, 0, 100, 0, 100, 4, 0, 4}, false, 100, 2},
    };
    for (const auto& c : cases) {
        // Reset for each case; as every expected x is nonzero, an output left unwritten fails.
        int32_t x = 0, y = 0;
        EXPECT_EQ(IsIntersection(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], &x, &y),
                  c.onBoth)
            << c.reason;
        EXPECT_EQ(x, c.x) << c.reason;
        EXPECT_EQ(y, c.y) << c.reason;
    }
}

} // namespace
