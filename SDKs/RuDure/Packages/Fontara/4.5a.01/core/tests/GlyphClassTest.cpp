/*
 * Checks how glyph records are built: decoded from compact stream bytes, drawn point by point,
 * merged from components, or made empty. The glyph calls under test run inside Guarded, so a
 * failure comes back as an error code and, once it is non-zero, the handler is gone and a new one
 * is needed. Four phantom points follow the outline points in the coordinate arrays without being
 * counted in pointCount, and many index checks rest on that layout. The fixture's live block count
 * at the end also makes each test a leak check, on the error paths too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FontaraTestSupport.h"
#include "Fontara/GlyphClass.h"

namespace {

using namespace Fontara;

class Glyphs : public FontaraTest::HandlerFixture {
protected:
    // Keeps the bytes in a member because the stream is given a pointer to them, which must stay
    // good after this call returns. A second call replaces the bytes, so the tests delete one
    // stream before they make the next.
    InputStream* Stream(const std::vector<uint8_t>& bytes)
    {
        mBytes = bytes;
        return New_InputStream3(mMem, mBytes.data(), static_cast<uint32_t>(mBytes.size()), nullptr);
    }

    std::vector<uint8_t> mBytes;
};

TEST_F(Glyphs, CompactDeltas)
{
    // The top two bits of the first word are the quadrant and the low 14 bits are c. The rotated X
    // carries two things: its low bit set means off-curve, and the rest is dx. So u 102 gives dx
    // 51 on-curve, and u 1 gives dx 0 off-curve. Y is dy unchanged. A c of 0 in quadrants 0 and 1
    // is the escape, followed by dx and dy as full 16-bit words, which is why an on-curve zero
    // delta is written 0x8000.
    const struct {
        std::vector<uint8_t> bytes;
        int dx, dy, on;
    } cases[] = {
        {{0x00, 0x00, 0x12, 0x34, 0xFF, 0xFE}, 0x1234, -2, 1}, // escape, on-curve
        {{0x40, 0x00, 0x00, 0x05, 0x00, 0x06}, 5, 6, 0}, // escape, off-curve
        {{0x80, 0x00}, 0, 0, 1},
        {{0x00, 0x01}, 0, 0, 0},
        {{0x00, 0x02}, 1, 0, 1},
        {{0x08, 0x98}, 0, 1, 0}, // c 2200: u 1, v 1 (X odd: off-curve)
        {{0x31, 0x3B}, 51, 102, 1}, // c 12603: u 102, v 102
        {{0x71, 0x3B}, -51, 102, 1}, // quadrant 1: (-v, u)
        {{0xB1, 0x3B}, -51, -102, 1}, // quadrant 2
        {{0xF1, 0x3B}, 51, -102, 1}, // quadrant 3: (v, -u)
        {{0x31, 0x3C, 0x05}, 0, 6, 0}, // c 12604, e2 5: t 5, u 1, v 6
        {{0x39, 0x3C, 0x00, 0x07}, 0, 7, 1}, // c 14652: t 7, u 0, v 7
    };
    for (const auto& c : cases) {
        // Stream uses the handler before Guarded would get to make one.
        EnsureHandler();
        InputStream* in = Stream(c.bytes);
        int16_t dx = 0;
        int16_t dy = 0;
        int on = -1;
        ASSERT_EQ(Guarded([&] { on = ReadDeltaXYValue(in, &dx, &dy); }), 0);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        EXPECT_EQ(on, c.on);
        // The forms take two, three, four or six bytes. Reading one too many or too few would
        // shift every later delta in a real record, so the position is checked as well as the
        // values.
        EXPECT_EQ(Tell_InputStream(in), c.bytes.size());
        Delete_InputStream(in, nullptr);
    }
}

TEST_F(Glyphs, CompactRecordWithNineContoursAllocatesItsContours)
{
    // Eight contours are the most that fit the arrays inside the glyph record; nine force separate
    // ones.
    for (const int contours : {8, 9}) {
        std::vector<uint8_t> bytes = {0, static_cast<uint8_t>(contours)};
        for (int c = 0; c < contours; ++c)
            bytes.push_back(0); // one point each
        // Deltas add up: point p lands at x = p + 1, y = 0, so the last of nine points is at x 9
        // and xMin is 1 whatever the count.
        for (int p = 0; p < contours; ++p) {
            bytes.push_back(0x00);
            bytes.push_back(0x02); // dx 1, on-curve
        }
        InputStream* in = Stream(bytes);
        ASSERT_EQ(Guarded([&] {
                      GlyphClass* g = New_GlyphClassT2K(mMem, in, false, 5, 100, 3, 120);
                      EXPECT_EQ(g->contourCount, contours);
                      EXPECT_EQ(g->pointCount, contours);
                      EXPECT_EQ(g->startPoint == g->inlineStart, contours <= 8);
                      EXPECT_EQ(g->endPoint[contours - 1], contours - 1);
                      EXPECT_EQ(g->origX[contours - 1], contours);
                      // Phantoms from xMin 1 and yMax 0: left 1 - 5, advance -4 + 100.
                      EXPECT_EQ(g->origX[contours], -4);
                      EXPECT_EQ(g->origX[contours + 1], 96);
                      // The third phantom sits midway between the first two, (-4 + 96) / 2 = 46.
                      // Its y is yMax plus the top bearing, 0 + 3, and the fourth lies one
                      // vertical advance lower, 3 - 120 = -117.
                      EXPECT_EQ(g->origX[contours + 2], 46);
                      EXPECT_EQ(g->origY[contours + 2], 3);
                      EXPECT_EQ(g->origY[contours + 3], -117);
                      Delete_GlyphClass(g);
                      Delete_InputStream(in, nullptr);
                  }),
                  0);
    }
}

TEST_F(Glyphs, PointByPointContours)
{
    ASSERT_EQ(Guarded([&] {
                  GlyphClass* g = New_GlyphClass(mMem);
                  AllocGlyphPointMemory(g, 2);
                  glyph_StartLine(g, 0, 0);
                  glyph_StartLine(g, 0, 0); // same as the last point: nothing added
                  EXPECT_EQ(g->pointCount, 1);
                  glyph_AddPoint(g, 10, 0, 0);
                  glyph_AddPoint(g, 10, 10, 1); // grows past pointMax 2
                  EXPECT_EQ(g->pointMax, 2 + 1 + 32);
                  glyph_AddPoint(g, 0, 0, 1); // repeats the first point
                  // Adding points reserves no contour arrays; the first close does.
                  EXPECT_EQ(g->contourMax, 0);
                  glyph_CloseContour(g);
                  EXPECT_EQ(g->contourMax, 2);
                  EXPECT_EQ(g->contourCount, 1);
                  // Closing drops the fourth point because it repeats the contour's first, so the
                  // contour ends at index 2.
                  EXPECT_EQ(g->pointCount, 3);
                  EXPECT_EQ(g->endPoint[0], 2);
                  // Points written before the arrays grew must still be there afterwards.
                  EXPECT_EQ(g->origX[1], 10);
                  EXPECT_EQ(g->onCurve[1], 0);
                  glyph_CloseContour(g); // no open points
                  EXPECT_EQ(g->contourCount, 1);
                  // This contour's only point is both its first and its last, so dropping a
                  // repeated end point here would leave the contour empty.
                  glyph_StartLine(g, 50, 50); // a one-point contour keeps its point
                  glyph_CloseContour(g);
                  EXPECT_EQ(g->contourCount, 2);
                  EXPECT_EQ(g->startPoint[1], 3);
                  EXPECT_EQ(g->endPoint[1], 3);
                  glyph_AllocContours(g, 20);
                  EXPECT_EQ(g->contourMax, 20);
                  EXPECT_EQ(g->endPoint[1], 3);
                  Delete_GlyphClass(g);
              }),
              0);
}

// A glyph at device coordinates: its outline points at (x, y) in 26.6, phantoms given.
GlyphClass* DeviceGlyph(tsiMemhandler* mem, std::vector<std::pair<int, int>> points, int phantomX)
{
    // Only the device coordinates are filled in, not the original ones. The list must hold at
    // least one point, since the contour's end is its size less one.
    GlyphClass* g = New_GlyphClass(mem);
    g->contourCount = 1;
    g->contourMax = 1;
    g->startPoint = g->inlineStart;
    g->endPoint = g->inlineEnd;
    g->startPoint[0] = 0;
    g->endPoint[0] = static_cast<int16_t>(points.size() - 1);
    AllocGlyphPointMemory(g, static_cast<int32_t>(points.size()));
    g->pointCount = static_cast<int16_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        g->devX[i] = points[i].first;
        g->devY[i] = points[i].second;
        g->onCurve[i] = 1;
    }
    // The phantoms go just past the counted points, so the allocation must leave room for four
    // more than it was asked for. Each x differs by one, which tells them apart.
    for (int i = 0; i < 4; ++i) {
        g->devX[points.size() + i] = phantomX + i;
        g->devY[points.size() + i] = 0;
    }
    return g;
}

TEST_F(Glyphs, CompositeOffsetsRoundToTheGrid)
{
    // Offsets round to the nearest multiple of 64, with halves going up: 32 becomes 64 but -32
    // becomes 0, and 100 becomes 128.
    const struct {
        int offset;
        int rounded;
    } cases[] = {{31, 0}, {32, 64}, {-33, -64}, {-32, 0}, {100, 128}};
    for (const auto& c : cases) {
        ASSERT_EQ(Guarded([&] {
                      GlyphClass* composite = nullptr;
                      GlyphClass* first = DeviceGlyph(mMem, {{0, 0}}, 1000);
                      // The first component is not copied but becomes the composite itself, so the
                      // one delete below frees both.
                      Add_GlyphClass(&composite, first, kArgsAreXYValues | kRoundXYToGrid, c.offset,
                                     c.offset);
                      EXPECT_EQ(composite, first);
                      EXPECT_EQ(first->devX[0], c.rounded) << c.offset;
                      EXPECT_EQ(first->devX[1], 1000); // phantoms stay
                      Delete_GlyphClass(composite);
                  }),
                  0);
    }
}

TEST_F(Glyphs, LaterComponentsAppendAndTakeMetricsWhenAsked)
{
    for (const bool useMyMetrics : {false, true}) {
        ASSERT_EQ(Guarded([&] {
                      GlyphClass* composite = nullptr;
                      Add_GlyphClass(&composite, DeviceGlyph(mMem, {{0, 0}, {64, 0}}, 1000), kArgsAreXYValues,
                                     0, 0);
                      GlyphClass* second = DeviceGlyph(mMem, {{5, 5}}, 2000);
                      const uint16_t flags = kArgsAreXYValues | (useMyMetrics ? kUseMyMetrics : 0);
                      // Later components are copied in, so the caller still owns this one and
                      // deletes it. Its point (5, 5) moves by the offset to (69, 133).
                      Add_GlyphClass(&composite, second, flags, 64, 128);
                      Delete_GlyphClass(second);
                      EXPECT_EQ(composite->pointCount, 3);
                      EXPECT_EQ(composite->contourCount, 2);
                      EXPECT_EQ(composite->startPoint[1], 2);
                      EXPECT_EQ(composite->endPoint[1], 2);
                      EXPECT_EQ(composite->devX[2], 69);
                      EXPECT_EQ(composite->devY[2], 133);
                      // With three points, index 3 is now the first phantom. Taken from the second
                      // component it is 2000, not 2064: the offset moves outline points only.
                      EXPECT_EQ(composite->devX[3], useMyMetrics ? 2000 : 1000);
                      // Point matching: the third component's point 0 lands on the composite's point 1.
                      GlyphClass* third = DeviceGlyph(mMem, {{10, 10}, {20, 20}}, 0);
                      // Without kArgsAreXYValues the two arguments are point numbers, the
                      // composite's first. Moving (10, 10) onto (64, 0) is a shift of (54, -10),
                      // which takes the other point's x from 20 to 74.
                      Add_GlyphClass(&composite, third, 0, 1, 0);
                      Delete_GlyphClass(third);
                      EXPECT_EQ(composite->devX[3], 64);
                      EXPECT_EQ(composite->devY[3], 0);
                      EXPECT_EQ(composite->devX[4], 74);
                      Delete_GlyphClass(composite);
                  }),
                  0);
    }
}

// Point numbers come from font data: one beyond either glyph's points fails the glyph.
TEST_F(Glyphs, PointNumbersOutsideTheGlyphsFail)
{
    // Two points and four phantoms fill indexes 0 to 5, so 6 is the first number past the end,
    // tried on each side in turn.
    for (const auto& point : {std::pair{6, 0}, std::pair{0, 6}, std::pair{-1, 0}}) {
        const int a = point.first;
        const int b = point.second;
        EnsureHandler();
        // The error leaves before either glyph is deleted, so shutting down the handler has to
        // free both for the fixture's block count to come out even.
        const int err = Guarded([&] {
            GlyphClass* composite = nullptr;
            Add_GlyphClass(&composite, DeviceGlyph(mMem, {{0, 0}, {1, 1}}, 0), kArgsAreXYValues, 0, 0);
            GlyphClass* next = DeviceGlyph(mMem, {{0, 0}, {1, 1}}, 0);
            Add_GlyphClass(&composite, next, 0, a, b);
        });
        EXPECT_EQ(err, kErrReadPastEnd) << a << " " << b;
    }
}

TEST_F(Glyphs, EmptyGlyphHasOnlyPhantoms)
{
    ASSERT_EQ(Guarded([&] {
                  GlyphClass* g = New_EmptyGlyph(mMem, 7, 600, 50, 900);
                  EXPECT_EQ(g->pointCount, 0);
                  EXPECT_EQ(g->contourCount, 0);
                  EXPECT_EQ(g->curveType, 2);
                  // With no outline to measure from, the phantoms start at the origin and the left
                  // bearing of 7 has no effect. The vertical pair is 50 and 50 - 900 = -850.
                  const int xs[] = {0, 600, 0, 0};
                  const int ys[] = {0, 0, 50, -850};
                  for (int i = 0; i < 4; ++i) {
                      EXPECT_EQ(g->origX[i], xs[i]);
                      EXPECT_EQ(g->origY[i], ys[i]);
                  }
                  Delete_GlyphClass(g);
                  // The fast blocks are handed back: the next glyph takes the same record.
                  GlyphClass* again = New_EmptyGlyph(mMem, 0, 1, 0, 0);
                  EXPECT_EQ(again, g);
                  Delete_GlyphClass(again);
              }),
              0);
}

TEST_F(Glyphs, ComponentDepthIsLimited)
{
    // The limit itself is still allowed; one level deeper fails with the same code as a bad point
    // number.
    EXPECT_EQ(Guarded([&] { glyph_CheckComponentDepth(mMem, kMaxComponentDepth); }), 0);
    EXPECT_EQ(Guarded([&] { glyph_CheckComponentDepth(mMem, kMaxComponentDepth + 1); }), kErrReadPastEnd);
}

} // namespace
