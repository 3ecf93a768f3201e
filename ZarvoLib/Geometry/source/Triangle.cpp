/*
 * Stores a triangle's corners in counter-clockwise order and tests whether a point lies strictly
 * inside it.
 */
#include "ZarvoLibGeometry/Triangle.h"

namespace Box2D {
namespace XNA {
namespace Common {

Triangle::Triangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    // Twice the signed area. For (0, 0), (0, 1), (1, 0) it is -1, so the last two corners are
    // swapped. Collinear corners give 0 and are swapped too.
    const float cross = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    x[0] = x1;
    y[0] = y1;
    if (cross > 0.0f) {
        x[1] = x2;
        y[1] = y2;
        x[2] = x3;
        y[2] = y3;
    } else {
        x[1] = x3;
        y[1] = y3;
        x[2] = x2;
        y[2] = y2;
    }
}

bool Triangle::IsInside(float px, float py) const
{
    // Bounding box test: a point beyond all three corners on one side is rejected before the
    // divisions.
    if (px < x[0] && px < x[1] && px < x[2])
        return false;
    if (px > x[0] && px > x[1] && px > x[2])
        return false;
    if (py < y[0] && py < y[1] && py < y[2])
        return false;
    if (py > y[0] && py > y[1] && py > y[2])
        return false;

    // Barycentric coordinates against vertex 0; a degenerate triangle divides by zero and every
    // comparison below is then false.
    const float ax = x[2] - x[0], ay = y[2] - y[0];
    const float bx = x[1] - x[0], by = y[1] - y[0];
    const float cx = px - x[0], cy = py - y[0];
    const float aa = ax * ax + ay * ay;
    const float ab = ax * bx + ay * by;
    const float ac = ax * cx + ay * cy;
    const float bb = bx * bx + by * by;
    const float bc = bx * cx + by * cy;
    const float inverse = 1.0f / (aa * bb - ab * ab);
    const float u = (bb * ac - ab * bc) * inverse;
    const float w = (aa * bc - ab * ac) * inverse;
    // Strict comparisons leave out edges and corners. For (2, 2), (0, 0), (4, 0) the point (2, 0)
    // gives u = w = 0.5, and a sum of 1 fails.
    return u > 0.0f && w > 0.0f && u + w < 1.0f;
}

} // namespace Common
} // namespace XNA
} // namespace Box2D
