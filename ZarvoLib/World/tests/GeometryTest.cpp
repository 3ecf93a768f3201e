/*
 * Checks the geometry used for collisions, areas and paths against small cases that can be worked
 * by hand: segments, spheres, oriented boxes, polygons, Box2D pieces and splines. The box tests
 * build on one another: OBB2D::Overlaps is first checked on known placements and then serves as
 * the reference for AreApart on random pairs. AreApart may miss a gap but must not report one
 * where the boxes overlap. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <random>

#include "ZarvoLibWorld/CollisionTest.h"
#include "ZarvoLibWorld/PhysicsShapes.h"
#include "ZarvoLibWorld/Polygon.h"
#include "ZarvoLibRendering/SplineHelper.h"

namespace {

using ZarvoLib::CollisionTest;
using Vector2 = Microsoft::Xna::Framework::Vector2;
using Vector3 = Microsoft::Xna::Framework::Vector3;

TEST(CollisionTestTest, SegmentIntersections)
{
    struct Case {
        Vector2 p1, p2, p3, p4;
        bool cross;
        Vector2 at;
        const char* why;
    };
    // In the last row the lines y = x and x + y = 3 meet at (1.5, 1.5), past the first segment's
    // end at (1, 1), so the segments themselves do not cross.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}, "an X crosses in the middle"},
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true, {1, 0}, "touching at an end point counts"},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}, "parallel"},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}, "collinear and overlapping"},
        {{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {}, "the lines cross beyond the segments"},
    };
    for (const Case& c : cases) {
        // No case crosses at (-7, -7), so finding it unchanged after a miss shows that the output
        // is written only on a hit.
        Vector2 out(-7, -7);
        EXPECT_EQ(CollisionTest::LineSegmentIntersection(c.p1, c.p2, c.p3, c.p4, &out), c.cross) << c.why;
        const Vector2 expected = c.cross ? c.at : Vector2(-7, -7);
        EXPECT_FLOAT_EQ(out.X, expected.X) << c.why;
        EXPECT_FLOAT_EQ(out.Y, expected.Y) << c.why;
    }
}

TEST(CollisionTestTest, SegmentsAndSpheres)
{
    // With radius 2 the sphere covers x from 8 to 12 on the axis, which the segments and rays
    // below are measured against.
    const Vector3 centre(10, 0, 0);
    EXPECT_TRUE(CollisionTest::LineSegmentIntersectsSphere({0, 0, 0}, {20, 0, 0}, centre, 2));
    // Stops 1 m short of the sphere although its line runs through the centre.
    EXPECT_FALSE(CollisionTest::LineSegmentIntersectsSphere({0, 0, 0}, {7, 0, 0}, centre, 2));
    EXPECT_FALSE(CollisionTest::LineSegmentIntersectsSphere({0, 5, 0}, {20, 5, 0}, centre, 2));
    // A ray has no end: a segment to x = 3 would stop well short of 8, but the ray carries on and
    // hits. The reversed one points away and misses.
    EXPECT_TRUE(CollisionTest::RayIntersectsSphere({0, 0, 0}, {3, 0, 0}, centre, 2));
    EXPECT_FALSE(CollisionTest::RayIntersectsSphere({0, 0, 0}, {-3, 0, 0}, centre, 2));
    EXPECT_TRUE(CollisionTest::LineSegmentIntersectsCircle({0, 1}, {20, 1}, {10, 0}, 2));
}

TEST(CollisionTestTest, OrientedBoxes)
{
    CollisionTest::OBB2D a, turned, near, far;
    // The arguments are centre, sizeA, sizeB and a unit direction. Sizes are full lengths, so this
    // box reaches 1 to each side of its centre.
    a.Set(0, 0, 2, 2, 1, 0);
    turned.Set(0, 0, 2, 2, 0.70710678f, 0.70710678f);
    // Two half sizes of 1 meet at a distance of 2, so 1.99 overlaps by 0.01 and 2.02 leaves a gap
    // of 0.02.
    near.Set(1.99f, 0, 2, 2, 1, 0);
    far.Set(2.02f, 0, 2, 2, 1, 0);
    EXPECT_TRUE(a.Overlaps(&turned));
    EXPECT_TRUE(a.Overlaps(&near));
    EXPECT_FALSE(a.Overlaps(&far));
    // Unit boxes 1.01 apart along an axis.
    CollisionTest::OBB2D unitA, unitB;
    unitA.Set(0, 0, 1, 1, 0, 1);
    unitB.Set(0, 1.01f, 1, 1, 0, 1);
    EXPECT_FALSE(unitA.Overlaps(&unitB));
    // A long box along x: sizeB along the direction.
    CollisionTest::OBB2D longBox;
    // Half of 10 along x gives 5 and half of 1 across gives 0.5. The indices also fix the corner
    // order: corner 1 lies at the front and corner 2 on the positive y side.
    longBox.Set(0, 0, 1, 10, 1, 0);
    EXPECT_FLOAT_EQ(longBox.maCorners[1].X, 5.0f);
    EXPECT_FLOAT_EQ(longBox.maCorners[2].Y, 0.5f);
}

// The pre-test's answer on boxes whose overlap is known: apart only where a side's direction
// separates them by more than the rounding margin.
TEST(CollisionTestTest, BoxesApartAlongTheirSides)
{
    using Box = CollisionTest::BoxPlacement;
    // Sine and cosine of 45 degrees, so (k, k) is a unit direction.
    const float k = 0.70710678f;
    struct Case {
        Box a, b;
        bool apart;
        const char* why;
    };
    // Fields are x, y, sizeA, sizeB, dirX, dirY. In the first row the half lengths add up to 4, so
    // centres 4.1 apart leave 0.1. A square of side 2 turned by 45 degrees reaches about 1.414
    // towards the other's side at 1, together 2.414: 2.9 is clear and 2.3 is not. Around 1000 a
    // gap of 0.05 is still within the margin, while 0.5 is beyond it.
    const Case cases[] = {
        {{0, 0, 2, 4, 0, 1}, {0, 4.1f, 2, 4, 0, 1}, true, "a lane's next car, 0.1 m behind"},
        {{0, 0, 2, 4, 0, 1}, {2.1f, 0, 2, 4, 0, -1}, true, "the oncoming lane, 0.1 m beside"},
        {{0, 0, 2, 4, 0, 1}, {0, 4.0005f, 2, 4, 0, 1}, false, "within the rounding margin"},
        {{0, 0, 2, 4, 0, 1}, {0, 3.9f, 2, 4, 0, 1}, false, "overlapping by 0.1 m"},
        {{0, 0, 2, 2, 1, 0}, {2.9f, 0, 2, 2, k, k}, true, "a turned box's corner short of the side"},
        {{0, 0, 2, 2, 1, 0}, {2.3f, 0, 2, 2, k, k}, false, "a turned box's corner through the side"},
        {{1000, 1000, 2, 4, 0, 1}, {1000, 1004.05f, 2, 4, 0, 1}, false, "far out the margin grows"},
        {{1000, 1000, 2, 4, 0, 1}, {1000, 1004.5f, 2, 4, 0, 1}, true, "far out, clearly behind"},
        {{0, 0, 2, 4, 0, 1}, {NAN, 10, 2, 4, 0, 1}, false, "a NaN placement is never apart"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollisionTest::AreApart(c.a, c.b), c.apart) << c.why;
        // The sides of either box may be the ones that separate them, so the answer must not
        // depend on the order of the arguments.
        EXPECT_EQ(CollisionTest::AreApart(c.b, c.a), c.apart) << c.why << " (swapped)";
    }
}

// Boxes of traffic sizes at random placements around a junction's coordinates: every pair the
// pre-test calls apart is one the exact test finds apart, and the pre-test settles most of the
// pairs that are apart.
TEST(CollisionTestTest, BoxesApartNeverHidesAnOverlap)
{
    // The fixed seed gives the same pairs on every run of a build, so a failing pair number can be
    // looked at again.
    std::mt19937 random(20261219u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int apart = 0;
    int exactApart = 0;
    for (int i = 0; i < 20000; ++i) {
        // Makes a box 1.5 to 3.5 wide and 3 to 9 long. Taking sine and cosine of one angle keeps
        // the direction at unit length.
        auto place = [&](float x, float y) {
            const float angle = 6.2831853f * unit(random);
            return CollisionTest::BoxPlacement{x,
                                               y,
                                               1.5f + 2.0f * unit(random),
                                               3.0f + 6.0f * unit(random),
                                               std::sin(angle),
                                               std::cos(angle)};
        };
        // Coordinates up to 1000 also exercise the margin that grows with distance from the
        // origin.
        const float x = 1000.0f * unit(random);
        const float y = 1000.0f * unit(random);
        const CollisionTest::BoxPlacement a = place(x, y);
        // The second centre lies within 8 m of the first on each axis, near enough for these sizes
        // to give both overlapping and separate pairs.
        const CollisionTest::BoxPlacement b =
            place(x + 16.0f * unit(random) - 8.0f, y + 16.0f * unit(random) - 8.0f);
        CollisionTest::OBB2D boxA, boxB;
        boxA.Set(a.x, a.y, a.sizeA, a.sizeB, a.dirX, a.dirY);
        boxB.Set(b.x, b.y, b.sizeA, b.sizeB, b.dirX, b.dirY);
        const bool overlaps = boxA.Overlaps(&boxB);
        const bool saysApart = CollisionTest::AreApart(a, b);
        // Only this combination is an error; a pair that is apart but not reported as such merely
        // counts against the share checked at the end.
        ASSERT_FALSE(saysApart && overlaps) << "pair " << i << " at " << a.x << ", " << a.y;
        apart += saysApart;
        exactApart += !overlaps;
    }
    // Without this, a pre-test that always answered false would pass. Multiplying before dividing
    // keeps the integer share exact enough: 15000 separate pairs require more than 13500 reported.
    EXPECT_GT(apart, exactApart * 9 / 10);
}

TEST(PolygonTest, WindingTestAndBoundingBox)
{
    ZarvoLib::Polygon square, reversed;
    const Vector2 corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        square.Add(corners[i].X, corners[i].Y);
        // The same corners added from last to first give the opposite winding, and containment
        // must come out the same for both.
        reversed.Add(corners[3 - i].X, corners[3 - i].Y);
    }
    const Vector2 in(5, 5), out(15, 5);
    for (const ZarvoLib::Polygon* p : {&square, &reversed}) {
        EXPECT_TRUE(p->PointInPolygon(&in));
        EXPECT_FALSE(p->PointInPolygon(&out));
    }
    ZarvoLib::Polygon concave;
    for (const Vector2& p : {Vector2(0, 0), Vector2(10, 0), Vector2(10, 10), Vector2(5, 2), Vector2(0, 10)})
        concave.Add(p.X, p.Y);
    // At x = 5 the shape covers only y from 0 to 2, because the corner (5, 2) cuts in from above.
    // So (5, 6) is outside although it lies within the bounding box, and (5, 1) is inside.
    const Vector2 notch(5, 6), body(5, 1);
    EXPECT_FALSE(concave.PointInPolygon(&notch));
    EXPECT_TRUE(concave.PointInPolygon(&body));
    // A polygon without corners contains nothing.
    EXPECT_FALSE(ZarvoLib::Polygon().PointInPolygon(&in));

    // All coordinates are negative, so bounds that wrongly started from zero would show. The box
    // spans x from -10 to -2 and y from -10 to -4, with its centre at (-6, -7); the mean of the
    // corners would be about (-4.67, -8) instead.
    ZarvoLib::Polygon negative;
    negative.Add(-10, -10);
    negative.Add(-2, -10);
    negative.Add(-2, -4);
    const Vector2 centre = negative.GetBoundingBoxCentre();
    EXPECT_FLOAT_EQ(centre.X, -6.0f);
    EXPECT_FLOAT_EQ(centre.Y, -7.0f);
}

TEST(PhysicsShapesTest, PiecesWithoutUsableAreaNeverReachTheShape)
{
    using Points = vystl::vector<Vector2>;
    struct Case {
        Points piece;
        bool accepted;
        const char* why;
    };
    // Box2D's linear slop is 0.005 by default, so the 0.001 in two rows falls below it. Its
    // polygons hold at most eight corners by default, which rules out the nine.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, true, "a plain triangle"},
        {{{0, 0}, {1, 0}, {2, 0}}, false, "collinear corners"},
        {{{0, 0}, {10, 0}, {5, 0.001f}}, false, "thinner than the slop"},
        {{{0, 0}, {0.001f, 0}, {0, 1}}, false, "two corners closer than the slop"},
        {{{0, 0}, {1, 0}}, false, "two corners"},
        {{{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}, {-1, 1}, {-0.5f, 0.2f}},
         false,
         "nine corners"},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, "a square"},
    };
    for (const Case& c : cases) {
        b2PolygonShape shape;
        // SetAsBox takes half sizes and puts vertex 2 at (7, 7). That marks the shape, so a
        // refused piece can be seen to have changed nothing.
        shape.SetAsBox(7.0f, 7.0f);
        EXPECT_EQ(ZarvoLib::PhysicsShapes::SetConvexPiece(shape, c.piece), c.accepted) << c.why;
        // An accepted piece must keep all its corners, three for the triangle and four for the
        // square.
        if (c.accepted)
            EXPECT_EQ(shape.m_count, static_cast<int32>(c.piece.size())) << c.why;
        else
            EXPECT_FLOAT_EQ(shape.m_vertices[2].x, 7.0f) << c.why << ": the shape is left alone";
    }
}

TEST(SplineHelperTest, StraightSegmentSamplesPositionsAndTangents)
{
    ZarvoLib::SplineHelper spline;
    // Tangents equal to the step between the points give even spacing. Ten samples for the one
    // segment put sample i at x = i and t = i / 10, so the last is at 9 and the end point 10 is
    // not sampled.
    spline.CreateSpline({{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 0, 0}}, 10.0f);
    ASSERT_EQ(spline.maSamples.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(spline.maSamples[i].mPosition.X, static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(spline.maSamples[i].mfT, static_cast<float>(i) / 10.0f, 1e-6f);
    }
    Vector3 tangent;
    // Samples lie 1 apart, so 4.5 falls midway between those at 4 and 5. The tangent comes back
    // with length 1, not the 10 passed in.
    const Vector3 p = spline.GetPointOnSpline(4.5f, tangent);
    EXPECT_NEAR(p.X, 4.5f, 1e-5f);
    EXPECT_NEAR(tangent.X, 1.0f, 1e-5f);
    EXPECT_NEAR(tangent.Y, 0.0f, 1e-6f);
    // Asking beyond the end gives the last sample, at 9, and still a valid tangent.
    const Vector3 end = spline.GetPointOnSpline(20.0f, tangent);
    EXPECT_NEAR(end.X, 9.0f, 1e-5f);
    EXPECT_NEAR(tangent.X, 1.0f, 1e-5f);
}

TEST(SplineHelperTest, SampleCountsAndDegenerateTangents)
{
    ZarvoLib::SplineHelper spline;
    // At 2.5 samples a segment t advances by 1 / 2.5 = 0.4, giving 0, 0.4 and 0.8 in each of the
    // two segments, six in all.
    spline.CreateSpline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 2.5f);
    ASSERT_EQ(spline.maSamples.size(), 6u);
    EXPECT_NEAR(spline.maSamples[1].mfT, 0.4f, 1e-6f);
    EXPECT_NEAR(spline.maSamples[2].mfT, 0.8f, 1e-6f);
    // A count of zero must yield no samples and also drop the six from the call before.
    spline.CreateSpline({{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}, 0.0f);
    EXPECT_TRUE(spline.maSamples.empty());

    // Coinciding points with zero tangents have no direction. Normalising a zero vector would give
    // NaN, which fails the comparisons below, so plain zero is expected.
    const Vector3 zero = ZarvoLib::SplineHelper::GetTangentOnSpline(0.5f, {3, 3, 3}, {3, 3, 3}, {}, {});
    EXPECT_EQ(zero.X, 0.0f);
    EXPECT_EQ(zero.Y, 0.0f);
    EXPECT_EQ(zero.Z, 0.0f);
}

} // namespace
