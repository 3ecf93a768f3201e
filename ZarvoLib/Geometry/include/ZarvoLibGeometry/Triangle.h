#pragma once
// A triangle of the convex decomposition, always stored counter-clockwise (positive orientation
// with y up).

namespace Box2D {
namespace XNA {
namespace Common {

class Triangle {
public:
    Triangle() = default;
    // Stores (p1, p2, p3) when their cross product is positive and (p1, p3, p2) otherwise, so a
    // degenerate triangle (cross product 0) is stored as (p1, p3, p2).
    Triangle(float x1, float y1, float x2, float y2, float x3, float y3);

    // Strictly inside: points on an edge or a vertex are outside, and so is every point of a
    // degenerate triangle.
    bool IsInside(float px, float py) const;

    float x[3] = {};
    float y[3] = {};
};

} // namespace Common
} // namespace XNA
} // namespace Box2D
