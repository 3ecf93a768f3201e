#pragma once
// A polygon of the convex decomposition: a plain value of at most 64 vertices, copied by value.

namespace Box2D {
namespace XNA {
namespace Common {

class Triangle;

class Polygon {
public:
    static constexpr int KI_MAX_VERTICES = 64;

    // The polygon of a triangle's three points in their stored order.
    static Polygon FromTriangle(const Triangle& triangle);

    // A new polygon (the caller deletes it) made of this one with the triangle's free corner
    // inserted, when the triangle shares two vertices (exactly equal) with it; null when the
    // polygon is empty, shares fewer than two vertices or is full.
    Polygon* Add(const Triangle* triangle) const;
    // Whether the turn at every vertex has the same sign (a zero turn counts as a left turn).
    bool IsConvex() const;
    // Drops vertices whose two edges are parallel within the tolerance (radians) and point the
    // same way, and vertices next to a zero-length edge, while at least four vertices remain.
    void MergeParallelEdges(float tolerance);

    float x[KI_MAX_VERTICES] = {};
    float y[KI_MAX_VERTICES] = {};
    int nVertices = 0;
    // The signed area, written by DecomposeConvex into its input; 0 in every polygon it builds.
    float area = 0.0f;
};

} // namespace Common
} // namespace XNA
} // namespace Box2D
