/*
 * Splits a simple outline into convex pieces by clipping ears. SplitIntoConvexPolys copies the
 * points into a fixed-size Polygon, DecomposeConvex measures the signed area and turns the outline
 * clockwise, TriangulatePolygon splits it at repeated points and cuts it into triangles, and
 * PolygonizeTriangles turns those into the resulting pieces. This path passes a vertex limit of 0,
 * which rules out joining triangles, so the pieces it returns are triangles. The functions share
 * no state: everything travels through arguments and result vectors.
 */
#include "ZarvoLibGeometry/PolygonHelper.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace Box2D {
namespace XNA {
namespace Common {

namespace {

constexpr int KI_MAX = Polygon::KI_MAX_VERTICES;
// One degree: the tolerance under which two neighbouring edges of a piece count as parallel.
constexpr float KF_PARALLEL_TOLERANCE = 0.0174533f;
// Applied to x and y separately, so the points may differ by almost this much on both axes.
constexpr float KF_PINCH_DISTANCE = 0.001f;

struct Unit {
    float x;
    float y;
};

// A zero vector gives non-finite components; the comparisons that read them are then false.
Unit UnitVector(float dx, float dy)
{
    const float length = std::sqrt(dx * dx + dy * dy);
    return {dx / length, dy / length};
}

// For unit vectors this is the absolute sine of the angle between them, so parallel edges give 0.
float CrossMagnitude(const Unit& a, const Unit& b)
{
    return std::fabs(a.x * b.y - a.y * b.x);
}

// The smallest of the three corner sines of the ear at index: the ear clipper prefers the ear
// whose triangle is farthest from degenerate.
float EarQuality(int index, const float* x, const float* y, int count)
{
    const int lower = index == 0 ? count - 1 : index - 1;
    const int upper = index == count - 1 ? 0 : index + 1;
    // The three sides as directions. A right triangle with equal legs has corner sines 1, 0.707
    // and 0.707, so its quality is 0.707; a sliver comes close to 0.
    const Unit d1 = UnitVector(x[upper] - x[index], y[upper] - y[index]);
    const Unit d2 = UnitVector(x[index] - x[lower], y[index] - y[lower]);
    const Unit d3 = UnitVector(x[lower] - x[upper], y[lower] - y[upper]);
    const float a = CrossMagnitude(d1, d2);
    const float b = CrossMagnitude(d2, d3);
    const float c = CrossMagnitude(d3, d1);
    float smallest = a < b ? a : b;
    if (c < smallest)
        smallest = c;
    return smallest;
}

// Tests for coincident corners, not for zero area: three distinct points on one line are not
// degenerate here.
bool IsDegenerate(const Triangle& t)
{
    return (t.x[0] == t.x[1] && t.y[0] == t.y[1]) || (t.x[0] == t.x[2] && t.y[0] == t.y[2]) ||
           (t.x[1] == t.x[2] && t.y[1] == t.y[2]);
}

} // namespace

vystl::vector<vystl::vector<PolygonHelper::Vector2>>
PolygonHelper::SplitIntoConvexPolys(vystl::vector<Vector2> points)
{
    return SplitIntoConvexPolys(std::move(points), 0);
}

vystl::vector<vystl::vector<PolygonHelper::Vector2>>
PolygonHelper::SplitIntoConvexPolys(vystl::vector<Vector2> points, int /*unused*/)
{
    vystl::vector<vystl::vector<Vector2>> pieces;
    // The size must be checked before the copy below, because the arrays of Polygon hold KI_MAX
    // entries.
    if (points.size() > static_cast<size_t>(KI_MAX)) {
        std::fprintf(stderr, "Convex decomposition: outline of %zu points refused (at most %d)\n",
                     points.size(), KI_MAX);
        return pieces;
    }
    Polygon outline;
    for (size_t i = 0; i < points.size(); ++i) {
        outline.x[i] = points[i].X;
        outline.y[i] = points[i].Y;
    }
    outline.nVertices = static_cast<int>(points.size());

    vystl::vector<Polygon> results;
    // The return value is not needed: on failure results stays empty, and so does the returned
    // list.
    DecomposeConvex(&outline, results, 0);
    pieces.reserve(results.size());
    for (const Polygon& piece : results) {
        vystl::vector<Vector2> corners;
        corners.reserve(static_cast<size_t>(piece.nVertices));
        for (int i = 0; i < piece.nVertices; ++i)
            corners.emplace_back(piece.x[i], piece.y[i]);
        pieces.push_back(std::move(corners));
    }
    return pieces;
}

// Replaces the contents of results and returns the number of pieces, 0 for fewer than three
// vertices, or -1 when no triangle was found. With three or more vertices it also writes the
// signed area into the caller's polygon, whose vertex order is left alone.
int PolygonHelper::DecomposeConvex(Polygon* polygon, vystl::vector<Polygon>& results, int /*unused*/)
{
    results.clear();
    const int n = polygon->nVertices;
    if (n < 3)
        return 0;

    // Shoelace sum, positive for a counter-clockwise outline with y up. The square (0, 0), (2, 0),
    // (2, 2), (0, 2) sums to 8, so its area is 4.
    float doubleArea = 0.0f;
    for (int i = 0; i < n; ++i) {
        const int next = i + 1 == n ? 0 : i + 1;
        doubleArea += polygon->x[i] * polygon->y[next] - polygon->x[next] * polygon->y[i];
    }
    polygon->area = 0.5f * doubleArea;

    // The ear clipper works on clockwise outlines (y up).
    Polygon working = *polygon;
    working.area = 0.0f;
    // The working copy already has the input order, so a clockwise or zero-area outline needs no
    // reversal.
    if (polygon->area > 0.0f) {
        for (int i = 0; i < n; ++i) {
            working.x[i] = polygon->x[n - 1 - i];
            working.y[i] = polygon->y[n - 1 - i];
        }
    }

    vystl::vector<Triangle> triangles;
    const int count = TriangulatePolygon(working.x, working.y, n, triangles);
    if (count < 1)
        return -1;
    return PolygonizeTriangles(triangles, count, results, 0);
}

// Expects a clockwise outline. Returns the number of triangles, 0 for fewer than three points, or
// -1 when there are too many points or no ear was found. A positive count below count - 2 can mean
// that clipping stopped early.
int PolygonHelper::TriangulatePolygon(const float* x, const float* y, int count,
                                      vystl::vector<Triangle>& results)
{
    if (count < 3)
        return 0;
    if (count > KI_MAX) {
        std::fprintf(stderr, "Convex decomposition: outline of %d points refused (at most %d)\n", count,
                     KI_MAX);
        return -1;
    }

    Polygon outline;
    for (int i = 0; i < count; ++i) {
        outline.x[i] = x[i];
        outline.y[i] = y[i];
    }
    outline.nVertices = count;

    Polygon partA, partB;
    // Each part has fewer vertices than the outline, so the recursion ends. A part of one or two
    // vertices contributes 0 triangles, while a -1 from either part fails the whole outline.
    if (ResolvePinchPoint(&outline, &partA, &partB)) {
        vystl::vector<Triangle> trianglesA, trianglesB;
        const int countA = TriangulatePolygon(partA.x, partA.y, partA.nVertices, trianglesA);
        const int countB = TriangulatePolygon(partB.x, partB.y, partB.nVertices, trianglesB);
        if (countA == -1 || countB == -1)
            return -1;
        results.insert(results.end(), trianglesA.begin(), trianglesA.end());
        results.insert(results.end(), trianglesB.begin(), trianglesB.end());
        return countA + countB;
    }

    float px[KI_MAX], py[KI_MAX];
    for (int i = 0; i < count; ++i) {
        px[i] = x[i];
        py[i] = y[i];
    }
    vystl::vector<Triangle> found;
    found.reserve(static_cast<size_t>(count - 2));
    int m = count;
    // Each round removes one vertex, and the last three form the final triangle without an ear
    // test.
    while (m > 3) {
        int ear = -1;
        float best = -10.0f;
        for (int i = 0; i < m; ++i) {
            if (!IsEar(i, px, py, m))
                continue;
            const float quality = EarQuality(i, px, py, m);
            // Finite qualities lie between 0 and 1, so even a flat ear of quality 0 beats the
            // starting -10. The strict comparison keeps the lowest index on a tie.
            if (quality > best) {
                best = quality;
                ear = i;
            }
        }
        // The triangles clipped so far are still handed back, so the caller may receive a partial
        // cover of the outline.
        if (ear < 0) {
            std::fprintf(stderr,
                         "Convex decomposition: no ear left among %d of %d points; %zu triangles kept\n", m,
                         count, found.size());
            results.clear();
            results.insert(results.end(), found.begin(), found.end());
            return found.empty() ? -1 : static_cast<int>(found.size());
        }
        const int under = ear == 0 ? m - 1 : ear - 1;
        const int over = ear == m - 1 ? 0 : ear + 1;
        // The corners are passed clockwise; the Triangle constructor stores them
        // counter-clockwise.
        found.emplace_back(px[ear], py[ear], px[over], py[over], px[under], py[under]);
        // Closes the gap left by the ear, so that its two neighbours become adjacent in the next
        // round.
        for (int i = ear; i + 1 < m; ++i) {
            px[i] = px[i + 1];
            py[i] = py[i + 1];
        }
        --m;
    }
    found.emplace_back(px[1], py[1], px[2], py[2], px[0], py[0]);
    results.clear();
    results.insert(results.end(), found.begin(), found.end());
    // One triangle for each of the count - 3 clipped vertices, plus the last one.
    return count - 2;
}

// Finds the first pair of nearly equal vertices at least two indices apart and cuts the ring
// there. Without such a pair it returns false and leaves both parts untouched.
bool PolygonHelper::ResolvePinchPoint(const Polygon* input, Polygon* partA, Polygon* partB)
{
    const int n = input->nVertices;
    if (n < 3)
        return false;
    int first = -1, second = -1;
    for (int i = 0; i < n && first < 0; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (std::fabs(input->x[i] - input->x[j]) < KF_PINCH_DISTANCE &&
                std::fabs(input->y[i] - input->y[j]) < KF_PINCH_DISTANCE) {
                first = i;
                second = j;
                break;
            }
        }
    }
    if (first < 0)
        return false;

    *partA = Polygon();
    *partB = Polygon();
    // Each copy of the repeated point goes to one part. With 8 vertices and a pair at 1 and 5,
    // part A takes 1 to 4 and part B takes 5, 6, 7 and 0.
    for (int i = first; i < second; ++i) {
        partA->x[partA->nVertices] = input->x[i];
        partA->y[partA->nVertices] = input->y[i];
        ++partA->nVertices;
    }
    for (int k = 0; k < n - (second - first); ++k) {
        const int i = (second + k) % n;
        partB->x[partB->nVertices] = input->x[i];
        partB->y[partB->nVertices] = input->y[i];
        ++partB->nVertices;
    }
    return true;
}

// A vertex is an ear when it does not turn left and no other vertex lies strictly inside the
// triangle it forms with its neighbours. Straight corners pass the turn test.
bool PolygonHelper::IsEar(int index, const float* x, const float* y, int count)
{
    if (index < 0 || index >= count || count < 3)
        return false;
    const int lower = index == 0 ? count - 1 : index - 1;
    const int upper = index == count - 1 ? 0 : index + 1;
    const float dx0 = x[index] - x[lower], dy0 = y[index] - y[lower];
    const float dx1 = x[upper] - x[index], dy1 = y[upper] - y[index];
    // On the clockwise outline a convex vertex turns right (cross product 0 or less).
    if (dx0 * dy1 - dx1 * dy0 > 0.0f)
        return false;
    const Triangle ear(x[index], y[index], x[upper], y[upper], x[lower], y[lower]);
    for (int j = 0; j < count; ++j) {
        if (j == index || j == lower || j == upper)
            continue;
        if (ear.IsInside(x[j], y[j]))
            return false;
    }
    return true;
}

// Appends to results without clearing it and returns the number of pieces added. Each piece grows
// greedily from the first uncovered triangle. Adding a triangle to a piece gives at least four
// vertices, so a vertexLimit below 4 keeps every triangle separate.
int PolygonHelper::PolygonizeTriangles(vystl::vector<Triangle> triangles, int triangleCount,
                                       vystl::vector<Polygon>& results, int vertexLimit)
{
    if (triangleCount < 1)
        return 0;
    const auto count = static_cast<size_t>(triangleCount) < triangles.size()
                           ? static_cast<size_t>(triangleCount)
                           : triangles.size();
    vystl::vector<bool> covered(count, false);
    // Marking degenerate triangles as covered keeps them from starting a piece or joining one.
    for (size_t i = 0; i < count; ++i)
        covered[i] = IsDegenerate(triangles[i]);

    int appended = 0;
    for (;;) {
        size_t start = 0;
        while (start < count && covered[start])
            ++start;
        if (start == count)
            break;
        Polygon piece = Polygon::FromTriangle(triangles[start]);
        covered[start] = true;

        // Goes round the list twice, since a triangle refused at first may share an edge with the
        // piece once others have joined.
        for (size_t pass = 0; pass < 2 * count; ++pass) {
            const size_t i = pass % count;
            if (covered[i])
                continue;
            // Add returns an object the caller owns; the unique_ptr also frees the candidates that
            // are rejected.
            const std::unique_ptr<Polygon> grown(piece.Add(&triangles[i]));
            if (!grown || grown->nVertices > vertexLimit)
                continue;
            if (grown->IsConvex()) {
                piece = *grown;
                covered[i] = true;
            }
        }

        // Runs after growing has finished, because Add finds shared edges by their exact corners
        // and dropping a vertex earlier could hide one.
        piece.MergeParallelEdges(KF_PARALLEL_TOLERANCE);
        if (piece.nVertices >= 3) {
            piece.area = 0.0f;
            results.push_back(piece);
            ++appended;
        }
    }
    return appended;
}

} // namespace Common
} // namespace XNA
} // namespace Box2D
