#pragma once
// Cuts a simple polygon outline into convex pieces for the physics engine: the winding is made
// clockwise, the outline is split where it touches itself, triangulated by ear clipping, and every
// triangle that is not degenerate becomes one piece of three points in counter-clockwise order.
// Outlines hold at most 64 points (Polygon::KI_MAX_VERTICES); a longer one is refused with a log
// line and gives no pieces.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "ZarvoLibGeometry/Polygon.h"
#include "ZarvoLibGeometry/Triangle.h"

namespace Box2D {
namespace XNA {
namespace Common {

class PolygonHelper {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The pieces, each a list of its points; empty for fewer than 3 points, a refused outline or
    // a failed triangulation. The int is accepted and not read.
    static vystl::vector<vystl::vector<Vector2>> SplitIntoConvexPolys(vystl::vector<Vector2> points);
    static vystl::vector<vystl::vector<Vector2>> SplitIntoConvexPolys(vystl::vector<Vector2> points,
                                                                      int unused);

    // Empties results and fills it with the pieces; returns their number, 0 for fewer than 3
    // vertices, -1 when the triangulation fails. Writes the outline's signed area into polygon.
    static int DecomposeConvex(Polygon* polygon, vystl::vector<Polygon>& results, int unused);
    // Triangles of the outline of count points (x, y); returns their number, 0 for fewer than 3
    // points, -1 on failure or for more than 64 points. When the clipper runs out of ears it
    // keeps the triangles found so far (logged).
    static int TriangulatePolygon(const float* x, const float* y, int count,
                                  vystl::vector<Triangle>& results);
    // Splits the outline at the first pair of vertices at least two positions apart that lie
    // within 0.001 of each other in x and y: partA gets the vertices from the first up to the one
    // before the second, partB the rest.
    static bool ResolvePinchPoint(const Polygon* input, Polygon* partA, Polygon* partB);
    // Whether vertex index of the clockwise outline of count points is an ear: a convex vertex
    // whose triangle with its neighbours holds no other vertex strictly inside.
    static bool IsEar(int index, const float* x, const float* y, int count);
    // Appends one piece per non-degenerate triangle, growing pieces by neighbouring triangles while
    // they stay convex and within vertexLimit vertices; returns the number appended.
    static int PolygonizeTriangles(vystl::vector<Triangle> triangles, int triangleCount,
                                   vystl::vector<Polygon>& results, int vertexLimit);
};

} // namespace Common
} // namespace XNA
} // namespace Box2D
