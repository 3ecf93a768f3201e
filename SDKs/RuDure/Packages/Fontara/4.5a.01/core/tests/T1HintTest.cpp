// Type 1 grid fitting: stem placement, width snapping, blue zones and the interval maps, on
// hand-made stems and on every glyph of URW fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Fontara/T1Hint.h"
#include "T1Fixture.h"

namespace {

using namespace Fontara;

class T1HintTest : public FontaraTest::HandlerFixture {
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        ASSERT_EQ(Guarded([&] { mHints = New_FFT1HintClass(mMem, 1000); }), 0);
        SetScale_FFT1HintClass(mHints, 12, 12);
    }
    void TearDown() override
    {
        if (mMem)
            Delete_FFT1HintClass(mHints);
        HandlerFixture::TearDown();
    }
    // Zones and weights from these values, then the recorded stems' groups.
    void SetUpHints(std::vector<int32_t> blues = {}, Fix16Dot16 blueScale = 2869, int32_t stdVW = 0)
    {
        ASSERT_EQ(Guarded([&] {
                      SetupGlobalHints(mHints, blues.data(), static_cast<int32_t>(blues.size()), 1, blueScale,
                                       7, stdVW, 0, nullptr, 0, nullptr, 0);
                  }),
                  0);
    }
    // A glyph of the given points in one contour, with room for the phantom points.
    GlyphClass* Points(const std::vector<std::pair<int, int>>& pts)
    {
        GlyphClass* g = nullptr;
        EXPECT_EQ(Guarded([&] {
                      g = New_EmptyGlyph(mMem, 0, 0, 0, 0);
                      for (const auto& [x, y] : pts)
                          glyph_AddPoint(g, static_cast<int16_t>(x), static_cast<int16_t>(y), 1);
                      glyph_CloseContour(g);
                  }),
                  0);
        return g;
    }

    FFT1HintClass* mHints = nullptr;
};

TEST_F(T1HintTest, WithoutStemsPointsAreScaledLinearly)
{
    SetUpHints({-15, 0, 700, 716});
    GlyphClass* g = Points({{0, 0}, {500, 0}, {500, 700}, {-100, 333}});
    ApplyHints_FFT1HintClass(mHints, g->pointCount, kPhantomPoints, g);
    for (int i = 0; i < g->pointCount; ++i) {
        EXPECT_EQ(g->devX[i], util_FixMul(g->origX[i], mHints->xScale)) << i;
        EXPECT_EQ(g->devY[i], util_FixMul(g->origY[i], mHints->yScale)) << i;
    }
    Delete_GlyphClass(g);
}

TEST_F(T1HintTest, VerticalStemsArePlacedOnWholePixelsWithSnappedWidths)
{
    SetUpHints();
    struct Case {
        int a, b;
        Fix26Dot6 width;
    } cases[] = {
        {200, 300, 64}, // 76.8/64 pixel: one pixel
        {210, 230, 64}, // narrower than a pixel: one pixel
        {100, 300, 128}, // 153.6/64: two pixels
        {-350, -250, 64},
    };
    for (const Case& c : cases) {
        const int32_t edges[2] = {c.a, c.b};
        Fix26Dot6 hinted[2] = {};
        DoVStrokes(mHints, 0, 2, edges, hinted, -1);
        EXPECT_EQ(hinted[0] % 64, 0) << c.a;
        EXPECT_EQ(hinted[1] - hinted[0], c.width) << c.a;
        // Centred: the hinted centre lies within half a pixel of the scaled centre.
        const Fix26Dot6 centre = util_FixMul((c.a + c.b) / 2, mHints->xScale);
        EXPECT_LE(std::abs((hinted[0] + hinted[1]) / 2 - centre), 32) << c.a;
    }
}

TEST_F(T1HintTest, StandardWidthMergesTheSnapWidthsInItsRange)
{
    // StdVW 88 at 12 ppem: s = 67, r = 64, range [44, 137] in 26.6.
    const int32_t snaps[] = {50, 100, 170, 200}; // scaled 38, 76, 130, 153
    FFT1StemWeight out[kT1MaxWeights13];
    const int32_t n = SetupStemWeights(mHints->xScale, snaps, 4, 88, out);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0].reference, 38);
    EXPECT_EQ(out[1].reference, 67);
    EXPECT_EQ(out[2].reference, 153);
    EXPECT_LE(out[1].lower, 60); // the merged entries' ranges are inside the standard one
    EXPECT_GE(out[1].upper, 137);
    // Without a standard width the table is the snap widths with their ranges split.
    EXPECT_EQ(SetupStemWeights(mHints->xScale, snaps, 4, 0, out), 4);
    EXPECT_LE(out[1].upper, out[2].lower);
}

TEST_F(T1HintTest, TopZoneOvershootIsOnePixelOrSuppressed)
{
    // Zone 1 is 700..740 (reference 537/64 px); the stem's upper edge 732 is 0.4 pixel above it.
    const int32_t edges[2] = {600, 732};
    struct Case {
        Fix16Dot16 blueScale;
        Fix26Dot6 top;
    } cases[] = {{0x100, 512 + 64}, {2869, 512}};
    for (const Case& c : cases) {
        SetUpHints({-15, 0, 700, 740}, c.blueScale);
        Fix26Dot6 hinted[2] = {};
        DoHStrokes(mHints, 0, 2, edges, hinted, -1);
        EXPECT_EQ(hinted[1], c.top) << c.blueScale;
        EXPECT_EQ(hinted[0] % 64, 0);
    }
    // The baseline zone captures a lower edge; an edge hint keeps width 0.
    SetUpHints({-15, 0, 700, 740}, 2869);
    const int32_t low[4] = {-10, 80, 400, 400};
    Fix26Dot6 hinted[4] = {};
    DoHStrokes(mHints, 0, 4, low, hinted, -1);
    EXPECT_EQ(hinted[0], 0);
    EXPECT_EQ(hinted[2], hinted[3]);
}

TEST_F(T1HintTest, ZonesAreSortedByBottom)
{
    SetUpHints({-15, 0, 700, 716, 450, 460, -200, -190});
    ASSERT_EQ(mHints->zoneCount, 4);
    for (int k = 1; k < 4; ++k)
        EXPECT_LT(mHints->zones[k - 1].bottom, mHints->zones[k].bottom);
}

TEST_F(T1HintTest, IntervalMapsMergeEqualIntervalsAndSkipRepeatedEdges)
{
    // Scale 0.75 exactly: a 256-unit stem from 0 maps onto itself, so the whole map is one line.
    SetScale_FFT1HintClass(mHints, 12, 12);
    mHints->unitsPerEm = 1024;
    mHints->xPPEm = -1;
    SetScale_FFT1HintClass(mHints, 12, 12);
    FFT1Hint_AddStem(mHints, true, 0, 256, 0);
    // y: an edge hint (two edges, one coordinate) at 300 and a stem 500..600 whose two edges give
    // equal intervals: breakpoints at 300 and 600 only.
    FFT1Hint_AddStem(mHints, false, 300, 300, 0);
    FFT1Hint_AddStem(mHints, false, 500, 600, 0);
    SetUpHints();
    ASSERT_EQ(mHints->groupCount, 1);
    EXPECT_EQ(mHints->xGroups[0].breakCount, 0);
    ASSERT_EQ(mHints->yGroups[0].breakCount, 2);
    EXPECT_EQ(mHints->arena[mHints->yGroups[0].breaks], 300);
    EXPECT_EQ(mHints->arena[mHints->yGroups[0].breaks + 1], 600);
    EXPECT_EQ(mHints->xGroups[0].start, kT1WholeGlyphGroup);
    GlyphClass* g = Points({{0, 0}, {256, 300}, {1000, 600}});
    ApplyHints_FFT1HintClass(mHints, g->pointCount, kPhantomPoints, g);
    EXPECT_EQ(g->devX[1], 192);
    EXPECT_EQ(g->devX[2], 750);
    EXPECT_EQ(g->devY[1] % 64, 0);
    Delete_GlyphClass(g);
    EXPECT_EQ(mHints->hStems.count, 0); // emptied for the next glyph
}

TEST_F(T1HintTest, HintGroupsGovernThePointsFromTheirStart)
{
    // Group 0 (key 0) holds a stem at 100..200, group 1 (key 2) one at 105..205: the first two
    // points (drawing order) follow group 0, the rest group 1.
    FFT1Hint_AddStem(mHints, true, 100, 200, 0);
    FFT1Hint_AddStem(mHints, true, 105, 205, 2);
    SetUpHints();
    ASSERT_EQ(mHints->groupCount, 2);
    Fix26Dot6 first[2];
    Fix26Dot6 second[2];
    const int32_t e0[2] = {100, 200};
    const int32_t e1[2] = {105, 205};
    DoVStrokes(mHints, 0, 2, e0, first, -1);
    DoVStrokes(mHints, 0, 2, e1, second, -1);
    // Drawing order 100, 200, 105, 205; the glyph holds them reversed after its first point.
    GlyphClass* g = Points({{100, 0}, {205, 0}, {105, 0}, {200, 0}});
    ApplyHints_FFT1HintClass(mHints, g->pointCount, kPhantomPoints, g);
    EXPECT_EQ(g->devX[0], first[0]);
    EXPECT_EQ(g->devX[3], first[1]);
    EXPECT_EQ(g->devX[2], second[0]);
    EXPECT_EQ(g->devX[1], second[1]);
    Delete_GlyphClass(g);
}

// PFR glyphs widen every zone to a quarter pixel (16) either side of its reference, without
// crossing the midpoint between neighbours, and take the blue scale as the size below which
// overshoot is suppressed. Zones 0..0 and 10..10 (fuzz 1) at 12 pixels per em: 0..0 and 6..8
// (reference 7) for Type 1; -16..3 and 3..23 for PFR, 3 being the midpoint of 0 and 6.
TEST_F(T1HintTest, PFRZonesWidenAndTheirBlueScaleIsASize)
{
    struct Case {
        int16_t pfrParts;
        FFT1Zone zones[2];
        int32_t suppress;
    } cases[] = {{0, {{0, 0, 0}, {6, 8, 7}}, 0}, {1, {{-16, 3, 0}, {3, 23, 7}}, 1}};
    for (const Case& c : cases) {
        mHints->pfrHintCount = c.pfrParts;
        SetUpHints({0, 0, 10, 10}, 20);
        ASSERT_EQ(mHints->zoneCount, 2);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(mHints->zones[k].bottom, c.zones[k].bottom) << c.pfrParts << k;
            EXPECT_EQ(mHints->zones[k].top, c.zones[k].top) << c.pfrParts << k;
            EXPECT_EQ(mHints->zones[k].reference, c.zones[k].reference) << c.pfrParts << k;
        }
        EXPECT_EQ(mHints->suppressOvershoot, c.suppress) << c.pfrParts;
    }
}

// A PFR glyph of two parts. Part 1 (points 0-3) has no vertical stems and a horizontal one at
// 0..700; part 2 (points 4-7) has vertical stems 100..180 and 545..625, an extra stem 545..645,
// a stroke 30 units left of edge 0 (below the threshold: it sits on its base edge) and no
// horizontal stems. Each part's points follow its own group; an axis without stems is scaled
// linearly; the extra stem follows the stem 545..625 it starts on, which puts 645 on 512 where
// the first stem as reference would give 448.
TEST_F(T1HintTest, PFRGroupsWithoutStemsExtraStemsAndStrokes)
{
    FFT1Hint_AddEmptyGroup(mHints, true, 0);
    FFT1Hint_AddEdge(mHints, false, 0, 0);
    FFT1Hint_AddEdge(mHints, false, 700, 0);
    for (int32_t x : {100, 180, 545, 625})
        FFT1Hint_AddEdge(mHints, true, x, 4);
    FFT1Hint_AddExtraStem(mHints, true, 645, 545, 4);
    FFT1Hint_AddStroke(mHints, true, 16, -30, 0, 4);
    FFT1Hint_AddEmptyGroup(mHints, false, 4);
    mHints->pfrHintCount = 2;
    SetUpHints();
    ASSERT_EQ(mHints->groupCount, 2);
    auto linear = [&](int32_t v) { return util_FixMul(v, mHints->xScale); };
    struct Point {
        int x, y;
        Fix26Dot6 devX, devY;
    };
    const Point drawn[] = {
        {100, 0, linear(100), 0},
        {100, 700, linear(100), 512},
        {180, 700, linear(180), 512},
        {180, 0, linear(180), 0},
        {645, 0, 512, 0},
        {70, 100, 64, linear(100)},
        {545, 50, 448, linear(50)},
        {625, 700, 512, linear(700)},
    };
    // The glyph holds its points reversed after the first, as the reader leaves them.
    std::vector<std::pair<int, int>> stored;
    const int n = 8;
    for (int i = 0; i < n; ++i)
        stored.emplace_back(drawn[i == 0 ? 0 : n - i].x, drawn[i == 0 ? 0 : n - i].y);
    GlyphClass* g = Points(stored);
    ApplyHints_FFT1HintClass(mHints, g->pointCount, kPhantomPoints, g);
    for (int i = 0; i < n; ++i) {
        const Point& p = drawn[i == 0 ? 0 : n - i];
        EXPECT_EQ(g->devX[i], p.devX) << p.x << "," << p.y;
        EXPECT_EQ(g->devY[i], p.devY) << p.x << "," << p.y;
    }
    Delete_GlyphClass(g);
    EXPECT_EQ(mHints->pfrHintCount, 0); // emptied for the next glyph
    EXPECT_EQ(mHints->vExtra.count + mHints->vStrokes.count + mHints->hEmpty.count, 0);
}

// A stroke's base edge comes from the glyph program: one that names no edge of its group (before
// the first, or past the edges placed so far) is left out, never read outside the group.
TEST_F(T1HintTest, StrokesNamingNoEdgeOfTheirGroupAreLeftOut)
{
    FFT1Hint_AddEdge(mHints, true, 100, 0);
    FFT1Hint_AddEdge(mHints, true, 180, 0);
    FFT1Hint_AddStroke(mHints, true, 16, 200, -1, 0);
    FFT1Hint_AddStroke(mHints, true, 16, 200, 2, 0); // edge 2 would be this stroke's own
    FFT1Hint_AddStroke(mHints, true, 16, 200, 1, 0);
    mHints->pfrHintCount = 1;
    SetUpHints();
    ASSERT_EQ(mHints->groupCount, 1);
    ASSERT_EQ(mHints->xGroups[0].edgeCount, 3);
    EXPECT_EQ(mHints->arena[mHints->xGroups[0].edges + 2], 380);
}

class T1HintReference : public FontaraTest::T1Fixture, public ::testing::WithParamInterface<const char*> { };

// The stem edges of one hint group that its interval map keeps (each strictly above the last).
struct EdgeGroup {
    int start;
    std::set<int> edges;
};

std::vector<EdgeGroup> KeptEdges(const FFT1StemList& list)
{
    std::vector<EdgeGroup> groups;
    std::vector<std::vector<std::pair<int, int>>> stems;
    for (int k = 0; k + 1 < list.count; k += 2) {
        if (groups.empty() || list.key[k] != groups.back().start) {
            groups.push_back({list.key[k], {}});
            stems.emplace_back();
        }
        stems.back().emplace_back(list.coord[k], list.coord[k + 1]);
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        std::sort(stems[g].begin(), stems[g].end());
        int last = -100000;
        for (const auto& [a, b] : stems[g]) {
            for (int e : {a, b}) {
                if (e > last) {
                    groups[g].edges.insert(e);
                    last = e;
                }
            }
        }
    }
    return groups;
}

// The drawing-order index of the point the reader's reversal put at position p.
int DrawingIndex(const GlyphClass* g, int p)
{
    for (int c = 0; c < g->contourCount; ++c) {
        const int s = g->startPoint[c];
        const int e = g->endPoint[c];
        if (p >= s && p <= e)
            return p == s ? s : s + 1 + (e - p);
    }
    return p;
}

// Every glyph at 12 to 24 ppem: each outline point lying on a stem edge that its hint group's map
// keeps lands on a whole pixel.
TEST_P(T1HintReference, HintedStemEdgesFallOnWholePixels)
{
    ASSERT_EQ(
        Open(FontaraTest::ReadFile(std::string("/usr/share/fonts/type1/urw-base35/") + GetParam() + ".t1")),
        0);
    ASSERT_NE(mT1, nullptr);
    FFT1HintClass* hints = nullptr;
    ASSERT_EQ(FontaraTest::RunEntry(mMem, [&] { hints = New_FFT1HintClass(mMem, mT1->upem); }), 0);
    int checked = 0;
    int offPixel = 0;
    int multiGroup = 0;
    for (int ppem = 12; ppem <= 24; ppem += 3) {
        SetScale_FFT1HintClass(hints, ppem, ppem);
        for (int i = 0; i < mT1->numGlyphs; ++i) {
            FFT1HintClass_releaseMem(hints);
            GlyphClass* g = Glyph(mT1, i, hints, ppem);
            ASSERT_NE(g, nullptr);
            const std::vector<EdgeGroup> groups[2] = {KeptEdges(hints->vStems), KeptEdges(hints->hStems)};
            multiGroup += groups[0].size() > 1 || groups[1].size() > 1;
            ASSERT_EQ(FontaraTest::RunEntry(
                          mMem,
                          [&] {
                              SetupGlobalHints(hints, mT1->blueValues, mT1->blueCount, mT1->blueFuzz,
                                               mT1->blueScale, mT1->blueShift, mT1->stdVW, mT1->stdHW,
                                               mT1->stemSnapV, mT1->stemSnapVCount, mT1->stemSnapH,
                                               mT1->stemSnapHCount);
                              ApplyHints_FFT1HintClass(hints, g->pointCount, kPhantomPoints, g);
                          }),
                      0);
            for (int p = 0; p < g->pointCount && g->contourCount >= 0; ++p) {
                const int drawn = DrawingIndex(g, p);
                for (int axis = 0; axis < 2; ++axis) {
                    // The point's group: the last whose start is at most its drawing index.
                    size_t k = 0;
                    while (k + 1 < groups[axis].size() && groups[axis][k + 1].start <= drawn)
                        ++k;
                    const int coord = axis == 0 ? g->origX[p] : g->origY[p];
                    if (k < groups[axis].size() && groups[axis][k].edges.count(coord)) {
                        ++checked;
                        offPixel += (axis == 0 ? g->devX[p] : g->devY[p]) % 64 != 0;
                    }
                }
            }
            Delete_GlyphClass(g);
        }
    }
    RecordProperty("edgePointsChecked", checked);
    RecordProperty("glyphsWithHintReplacement", multiGroup);
    EXPECT_GT(checked, 10000);
    EXPECT_EQ(offPixel, 0) << "of " << checked;
    Delete_FFT1HintClass(hints);
}

INSTANTIATE_TEST_SUITE_P(Urw, T1HintReference,
                         ::testing::Values("NimbusSans-Regular", "NimbusRoman-Bold", "C059-Roman"),
                         FontaraTest::FontParamName<::testing::TestParamInfo<const char*>>);

} // namespace
