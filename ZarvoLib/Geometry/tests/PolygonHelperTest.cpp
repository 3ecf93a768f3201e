/*
 * Exercises the convex decomposition from the public entry point down to its single steps. The
 * first tests pass whole outlines through SplitIntoConvexPolys or DecomposeConvex and check the
 * count, order, winding and total area of the pieces. Later ones call the clipper, the triangle
 * joiner and the Polygon and Triangle operations directly, to reach cases that the full path
 * reorders or rules out. Cross and PiecesArea supply the signed areas for these checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ZarvoLibGeometry/PolygonHelper.h"

namespace {

using Box2D::XNA::Common::Polygon;
using Box2D::XNA::Common::PolygonHelper;
using Box2D::XNA::Common::Triangle;
using Vector2 = Microsoft::Xna::Framework::Vector2;
using Points = vystl::vector<Vector2>;
using Pieces = vystl::vector<Points>;

// Twice the signed area of the first three corners, positive when they run counter-clockwise.
float Cross(const Points& t)
{
    return (t[1].X - t[0].X) * (t[2].Y - t[0].Y) - (t[2].X - t[0].X) * (t[1].Y - t[0].Y);
}

// Reads three corners of each piece, so the sum is right only for triangles. Areas are signed: a
// clockwise piece would lower the total.
float PiecesArea(const Pieces& pieces)
{
    float area = 0.0f;
    for (const Points& piece : pieces)
        area += 0.5f * Cross(piece);
    return area;
}

void ExpectPiece(const Points& piece, const Points& expected)
{
    // A fatal assertion here leaves this helper, not the calling test, and protects the indexing
    // below.
    ASSERT_EQ(piece.size(), expected.size());
    for (size_t i = 0; i < piece.size(); ++i) {
        // Exact comparison works because corners are copied from the outline, never computed.
        EXPECT_EQ(piece[i].X, expected[i].X) << "corner " << i;
        EXPECT_EQ(piece[i].Y, expected[i].Y) << "corner " << i;
    }
}

TEST(PolygonHelper, SquareInEitherWindingGivesTheSameTwoCounterClockwiseTriangles)
{
    const Points counterClockwise{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Points clockwise{{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Points& outline : {counterClockwise, clockwise}) {
        // Reversing the first outline yields exactly the second, so both reach the clipper as the
        // same list. The four ears tie in quality and index 0, the corner (0, 1), is clipped
        // first.
        const Pieces pieces = PolygonHelper::SplitIntoConvexPolys(outline);
        ASSERT_EQ(pieces.size(), 2u);
        ExpectPiece(pieces[0], {{0, 1}, {0, 0}, {1, 1}});
        ExpectPiece(pieces[1], {{1, 0}, {1, 1}, {0, 0}});
        for (const Points& piece : pieces)
            EXPECT_GT(Cross(piece), 0.0f);
    }
}

TEST(PolygonHelper, DecomposeWritesTheSignedAreaAndLeavesTheInputOrder)
{
    Polygon square;
    const float xs[] = {0, 2, 2, 0}, ys[] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
        square.x[i] = xs[i];
        square.y[i] = ys[i];
    }
    square.nVertices = 4;
    // Starts with three entries to show that the old contents are replaced, not extended.
    vystl::vector<Polygon> results(3);
    EXPECT_EQ(PolygonHelper::DecomposeConvex(&square, results, 0), 2);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FLOAT_EQ(square.area, 4.0f);
    EXPECT_EQ(square.x[1], 2.0f);
    for (const Polygon& piece : results)
        EXPECT_EQ(piece.area, 0.0f);
}

// A concave outline (an L) and a star: every piece is a counter-clockwise triangle and the
// pieces cover the outline's area exactly.
TEST(PolygonHelper, ConcaveOutlinesAreCoveredByTriangles)
{
    // The area is 6: a 4 by 1 bar plus a 1 by 2 upright.
    const Points l{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    Points star;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
        const float radius = i % 2 == 0 ? 10.0f : 4.0f;
        star.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    struct Case {
        const char* name;
        Points outline;
        float area;
    };
    // Ten triangles around the centre, each with sides 10 and 4 enclosing an angle of 36 degrees.
    const float starArea = 10.0f * 0.5f * 10.0f * 4.0f * std::sin(3.14159265f / 5.0f);
    for (const Case& c : {Case{"L", l, 6.0f}, Case{"star", star, starArea}}) {
        const Pieces pieces = PolygonHelper::SplitIntoConvexPolys(c.outline);
        // A full triangulation of n vertices has n - 2 triangles: 4 for the L and 8 for the star.
        EXPECT_EQ(pieces.size(), c.outline.size() - 2) << c.name;
        for (const Points& piece : pieces) {
            ASSERT_EQ(piece.size(), 3u) << c.name;
            EXPECT_GT(Cross(piece), 0.0f) << c.name;
        }
        EXPECT_NEAR(PiecesArea(pieces), c.area, 1e-3f) << c.name;
    }
}

TEST(PolygonHelper, OutlineTouchingItselfIsSplitAtThePinch)
{
    // A figure eight: two squares meeting at (1, 1), which appears twice.
    const Points eight{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    // Reversed, the outline has (1, 1) at indices 1 and 5. Each part then has four vertices and
    // gives two triangles.
    const Pieces pieces = PolygonHelper::SplitIntoConvexPolys(eight);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_NEAR(PiecesArea(pieces), 2.0f, 1e-5f);
    // The outline is reversed to clockwise first, so the loop that starts at the first (1, 1) of
    // the reversed outline is the upper square: its two triangles come first.
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (const Vector2& p : pieces[i]) {
            if (i < 2)
                EXPECT_TRUE(p.X >= 1.0f && p.Y >= 1.0f) << "piece " << i;
            else
                EXPECT_TRUE(p.X <= 1.0f && p.Y <= 1.0f) << "piece " << i;
        }
    }
}

TEST(PolygonHelper, ClosingPointThatRepeatsTheFirstIsDropped)
{
    const Points closed{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.0005f, 0.0f}};
    // Reversed, the two close points sit at indices 0 and 4. Indices 0 to 3 form one part and give
    // two triangles; the other part is a single vertex and gives none.
    const Pieces pieces = PolygonHelper::SplitIntoConvexPolys(closed);
    // The part kept is the outline without its closing point.
    EXPECT_EQ(pieces.size(), 2u);
    // The tolerance is needed: the part with a corner at x = 0.0005 has an area of 0.99975.
    EXPECT_NEAR(PiecesArea(pieces), 1.0f, 1e-3f);
}

TEST(PolygonHelper, TooFewOrTooManyPointsGiveNoPieces)
{
    // Two points pass the size check, but DecomposeConvex stops below three vertices.
    EXPECT_TRUE(PolygonHelper::SplitIntoConvexPolys(Points{{0, 0}, {1, 0}}).empty());

    Points circle;
    for (int i = 0; i < 65; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 65.0f;
        circle.emplace_back(std::cos(angle), std::sin(angle));
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(PolygonHelper::SplitIntoConvexPolys(circle).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("65 points refused"), std::string::npos);

    // With 64 points the outline is accepted, and 64 - 2 gives the 62 triangles.
    circle.pop_back();
    EXPECT_EQ(PolygonHelper::SplitIntoConvexPolys(circle).size(), 62u);
}

TEST(PolygonHelper, ClipperOutOfEarsFailsOrKeepsWhatItFoundAndLogs)
{
    // The clipper expects clockwise outlines: counter-clockwise, every corner of a square turns the
    // wrong way and nothing is found; an L loses its one ear and then has none.
    const float squareX[] = {0, 1, 1, 0}, squareY[] = {0, 0, 1, 1};
    const float lX[] = {0, 4, 4, 1, 1, 0}, lY[] = {0, 0, 1, 1, 3, 3};
    struct Case {
        const float* x;
        const float* y;
        int count;
        int expected;
    };
    for (const Case& c : {Case{squareX, squareY, 4, -1}, Case{lX, lY, 6, 1}}) {
        // The five initial entries must be gone afterwards, on failure as well as on a partial
        // result.
        vystl::vector<Triangle> triangles(5);
        testing::internal::CaptureStderr();
        EXPECT_EQ(PolygonHelper::TriangulatePolygon(c.x, c.y, c.count, triangles), c.expected);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("no ear left"), std::string::npos);
        EXPECT_EQ(triangles.size(), c.expected < 0 ? 0u : static_cast<size_t>(c.expected));
    }
}

TEST(PolygonHelper, CollinearOutlineGivesOnlyZeroAreaPieces)
{
    // Collinear corners count as convex ears: the pieces are there but have no area, which is why
    // the physics shapes are made through a filter.
    const Pieces pieces = PolygonHelper::SplitIntoConvexPolys(Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(pieces.size(), 2u);
    for (const Points& piece : pieces)
        EXPECT_EQ(Cross(piece), 0.0f);
}

TEST(PolygonHelper, OnlyTrianglesWithCoincidentCornersAreDropped)
{
    const vystl::vector<Triangle> triangles{
        Triangle(0, 0, 0, 0, 1, 1), // two corners equal: dropped
        Triangle(0, 0, 1, 1, 2, 2), // collinear but distinct: kept
        Triangle(0, 0, 1, 0, 0, 1),
    };
    vystl::vector<Polygon> results;
    // The limit of 0 prevents joining, so each of the two triangles kept becomes a piece of its
    // own.
    EXPECT_EQ(PolygonHelper::PolygonizeTriangles(triangles, 3, results, 0), 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].x[2], 1.0f); // the collinear triangle, stored (p1, p3, p2)
    EXPECT_EQ(results[0].x[1], 2.0f);
}

TEST(PolygonHelper, PositiveVertexLimitMergesNeighbouringTrianglesWhileConvex)
{
    const vystl::vector<Triangle> triangles{Triangle(0, 1, 0, 0, 1, 1), Triangle(1, 0, 1, 1, 0, 0)};
    vystl::vector<Polygon> results;
    // The triangles share (0, 0) and (1, 1). The free corner (1, 0) goes between them, giving a
    // square whose four vertices fit the limit of 8.
    EXPECT_EQ(PolygonHelper::PolygonizeTriangles(triangles, 2, results, 8), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].nVertices, 4);
    EXPECT_TRUE(results[0].IsConvex());
}

TEST(PolygonHelper, PointOnTheEdgeOfAnEarDoesNotBlockIt)
{
    // Clockwise outline; vertex 4 lies on the segment from vertex 0 to vertex 2, the diagonal of
    // the ear at vertex 1.
    const float x[] = {0, 2, 4, 2, 2};
    const float y[] = {0, 2, 0, -2, 0};
    EXPECT_TRUE(PolygonHelper::IsEar(1, x, y, 4));
    const Triangle ear(2, 2, 4, 0, 0, 0);
    // On the diagonal the two weights add up to exactly 1, which the strict test rejects. At the
    // corner (4, 0) one weight is 0; at (2, 1) both are 0.25.
    EXPECT_FALSE(ear.IsInside(2, 0));
    EXPECT_FALSE(ear.IsInside(4, 0));
    EXPECT_TRUE(ear.IsInside(2, 1));
}

TEST(PolygonHelper, TriangleStoresCounterClockwise)
{
    const Triangle clockwise(0, 0, 0, 1, 1, 0);
    EXPECT_EQ(clockwise.x[1], 1.0f);
    EXPECT_EQ(clockwise.y[1], 0.0f);
    // Already counter-clockwise, so the corners keep their order.
    const Triangle counterClockwise(0, 0, 1, 0, 0, 1);
    EXPECT_EQ(counterClockwise.x[1], 1.0f);
}

TEST(PolygonHelper, AddInsertsTheFreeCornerBetweenTheSharedVertices)
{
    Polygon square = Polygon::FromTriangle(Triangle(0, 0, 1, 0, 1, 1));
    // Shares vertices 0 and 2 of the polygon, its closing edge, so the free corner (0, 1) is
    // appended at index 3 rather than inserted after vertex 0.
    const Triangle neighbour(0, 0, 1, 1, 0, 1);
    std::unique_ptr<Polygon> grown(square.Add(&neighbour));
    ASSERT_TRUE(grown);
    ASSERT_EQ(grown->nVertices, 4);
    EXPECT_EQ(grown->x[3], 0.0f);
    EXPECT_EQ(grown->y[3], 1.0f);
    const Triangle apart(5, 5, 6, 5, 5, 6);
    // No corner in common, so there is no edge to attach to and nothing to free.
    EXPECT_EQ(square.Add(&apart), nullptr);
}

TEST(PolygonHelper, MergeDropsVerticesBetweenParallelEdgesDownToThree)
{
    Polygon polygon;
    const float xs[] = {0, 1, 2, 2, 0}, ys[] = {0, 0, 0, 2, 2};
    for (int i = 0; i < 5; ++i) {
        polygon.x[i] = xs[i];
        polygon.y[i] = ys[i];
    }
    polygon.nVertices = 5;
    // The vertex (1, 0) lies between two edges with direction (1, 0) and is dropped, so (2, 0)
    // moves to index 1. The other corners are right angles and stay.
    polygon.MergeParallelEdges(0.0174533f);
    ASSERT_EQ(polygon.nVertices, 4);
    EXPECT_EQ(polygon.x[1], 2.0f);
}

} // namespace
