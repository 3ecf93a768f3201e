/*
 * Affine transform arithmetic: chaining, inverting and mapping rectangles. A mapped rectangle is
 * the upright box around its four moved corners, so under a rotation it is larger than the shape
 * itself.
 */
#include "uik/Geometry.h"

#include <algorithm>

namespace uik {

AffineTransform AffineTransform::concat(const AffineTransform& then) const
{
    // This transform acts first, so its translation also passes through the second: a move by 10
    // followed by a scale of 2 moves by 20.
    return {a * then.a + b * then.c,
            a * then.b + b * then.d,
            c * then.a + d * then.c,
            c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx,
            tx * then.b + ty * then.d + then.ty};
}

AffineTransform AffineTransform::inverted() const
{
    const double det = a * d - b * c;
    // A transform that flattens the plane has no inverse and comes back unchanged, which avoids
    // dividing by zero.
    if (det == 0.0)
        return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const
{
    const Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                              apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    return boundingBox(corners);
}

Rect boundingBox(const Point (&corners)[4])
{
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace uik
