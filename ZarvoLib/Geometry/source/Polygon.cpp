/*
 * Grows, checks and simplifies small polygons held in fixed arrays. A polygon starts as a copy of
 * a triangle, Add builds a larger copy with one neighbouring triangle attached, IsConvex tells
 * whether all its corners turn the same way, and MergeParallelEdges thins the outline in place.
 * Vertices form a closed ring, so the last one is joined to vertex 0.
 */
#include "ZarvoLibGeometry/Polygon.h"

#include <cmath>

#include "ZarvoLibGeometry/Triangle.h"

namespace Box2D {
namespace XNA {
namespace Common {

namespace {

int Lower(int i, int count)
{
    return i == 0 ? count - 1 : i - 1;
}

int Upper(int i, int count)
{
    return i == count - 1 ? 0 : i + 1;
}

} // namespace

Polygon Polygon::FromTriangle(const Triangle& triangle)
{
    Polygon polygon;
    for (int i = 0; i < 3; ++i) {
        polygon.x[i] = triangle.x[i];
        polygon.y[i] = triangle.y[i];
    }
    polygon.nVertices = 3;
    return polygon;
}

// Returns a new polygon that the caller must delete, or nullptr when this one is empty, full, or
// shares fewer than two corners with the triangle.
Polygon* Polygon::Add(const Triangle* triangle) const
{
    if (nVertices == 0 || nVertices >= KI_MAX_VERTICES)
        return nullptr;

    int firstVertex = -1, firstCorner = -1, secondVertex = -1, secondCorner = -1;
    for (int i = 0; i < nVertices; ++i) {
        int corner = -1;
        for (int c = 0; c < 3 && corner < 0; ++c) {
            // Exact equality: corners match when they carry the same float values, not when they
            // are merely close.
            if (x[i] == triangle->x[c] && y[i] == triangle->y[c])
                corner = c;
        }
        if (corner < 0)
            continue;
        if (firstVertex < 0) {
            firstVertex = i;
            firstCorner = corner;
        } else {
            secondVertex = i;
            secondCorner = corner;
        }
    }
    if (secondVertex < 0)
        return nullptr;

    // The shared edge closes the outline (last vertex to vertex 0): the tip goes after the last.
    const int insertAfter = (firstVertex == 0 && secondVertex == nVertices - 1) ? nVertices - 1 : firstVertex;
    int tip = 0;
    while (tip == firstCorner || tip == secondCorner)
        ++tip;

    auto* result = new Polygon;
    int out = 0;
    for (int i = 0; i < nVertices; ++i) {
        result->x[out] = x[i];
        result->y[out] = y[i];
        ++out;
        if (i == insertAfter) {
            result->x[out] = triangle->x[tip];
            result->y[out] = triangle->y[tip];
            ++out;
        }
    }
    result->nVertices = out;
    return result;
}

// Compares the turn at each vertex with the turn at vertex 0. A straight corner counts as
// positive, so it passes in a counter-clockwise outline but not in a clockwise one.
bool Polygon::IsConvex() const
{
    bool isPositive = false;
    for (int i = 0; i < nVertices; ++i) {
        const int lower = Lower(i, nVertices);
        const int upper = Upper(i, nVertices);
        const float dx0 = x[i] - x[lower], dy0 = y[i] - y[lower];
        const float dx1 = x[upper] - x[i], dy1 = y[upper] - y[i];
        const bool positive = dx0 * dy1 - dx1 * dy0 >= 0.0f;
        if (i == 0)
            isPositive = positive;
        else if (positive != isPositive)
            return false;
    }
    return true;
}

void Polygon::MergeParallelEdges(float tolerance)
{
    if (nVertices <= 3)
        return;
    // Vertices are marked first and removed later, so each is judged against its original
    // neighbours.
    bool drop[KI_MAX_VERTICES] = {};
    int remaining = nVertices;
    for (int i = 0; i < nVertices; ++i) {
        const int lower = Lower(i, nVertices);
        const int upper = Upper(i, nVertices);
        float dx0 = x[i] - x[lower], dy0 = y[i] - y[lower];
        float dx1 = x[upper] - x[i], dy1 = y[upper] - y[i];
        const float norm0 = std::sqrt(dx0 * dx0 + dy0 * dy0);
        const float norm1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
        // Keeps at least three vertices, however many would qualify.
        if (remaining < 4)
            continue;
        // A vertex next to a zero-length edge repeats its neighbour: it is dropped like a
        // vertex between parallel edges.
        if (norm0 == 0.0f || norm1 == 0.0f) {
            drop[i] = true;
            --remaining;
            continue;
        }
        dx0 /= norm0;
        dy0 /= norm0;
        dx1 /= norm1;
        dy1 /= norm1;
        // With unit directions this is the sine of the turn; the dot product excludes an edge that
        // doubles back. For (0, 0), (1, 0), (2, 0) they are 0 and 1, so the middle vertex goes.
        const float cross = dx0 * dy1 - dx1 * dy0;
        const float dot = dx0 * dx1 + dy0 * dy1;
        if (std::fabs(cross) < tolerance && dot > 0.0f) {
            drop[i] = true;
            --remaining;
        }
    }
    if (remaining == nVertices)
        return;
    int out = 0;
    for (int i = 0; i < nVertices; ++i) {
        if (drop[i])
            continue;
        // out never passes i, so nothing is overwritten before it is read.
        x[out] = x[i];
        y[out] = y[i];
        ++out;
    }
    nVertices = out;
}

} // namespace Common
} // namespace XNA
} // namespace Box2D
