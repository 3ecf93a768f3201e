/*
 * Plane and space geometry for collision checks: rotated boxes, line segments, rays, spheres and
 * circles. A box is prepared once by OBB2D::Set and then compared by Overlaps, while AreApart
 * rules out distant boxes from their placements alone, without making corners. The circle test
 * runs through the sphere test, which casts one ray from each end of the segment.
 */
#include "ZarvoLibWorld/CollisionTest.h"

#include <cmath>

#include "XnaFramework/BoundingSphere.h"
#include "XnaFramework/Ray.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::BoundingSphere;
using Microsoft::Xna::Framework::Ray;

float Dot(const CollisionTest::Vector2& a, const CollisionTest::Vector2& b)
{
    return a.X * b.X + a.Y * b.Y;
}

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

// sizeB is the length along the direction and sizeA the width across it. The direction must have
// unit length, since a longer one would stretch the box. Overlaps reads the corners, axes and
// origins made here, so Set comes first.
void CollisionTest::OBB2D::Set(float x, float y, float sizeA, float sizeB, float dirX, float dirY)
{
    const Vector2 centre(x, y);
    const Vector2 halfX = Vector2(dirX, dirY) * (sizeB / 2.0f);
    const Vector2 halfY = Vector2(-dirY, dirX) * (sizeA / 2.0f);
    maCorners[0] = centre - halfX - halfY;
    maCorners[1] = centre + halfX - halfY;
    maCorners[2] = centre + halfX + halfY;
    maCorners[3] = centre - halfX + halfY;
    maAxes[0] = maCorners[1] - maCorners[0];
    maAxes[1] = maCorners[3] - maCorners[0];
    for (int k = 0; k < 2; ++k) {
        // Dividing by the squared length makes the box span exactly 1 along its own axis: a side
        // (4, 0) becomes (0.25, 0), and a point 4 further along projects 1 higher. Both sizes must
        // be non-zero, or this divides by zero.
        maAxes[k] /= Dot(maAxes[k], maAxes[k]);
        mafOrigins[k] = Dot(maCorners[0], maAxes[k]);
    }
}

bool CollisionTest::OBB2D::Overlaps(const OBB2D* other) const
{
    // Each call tests only the two axes of its own box, and a gap may show on the other box's axes
    // alone, so both directions are needed.
    return overlaps1Way(other) && other->overlaps1Way(this);
}

bool CollisionTest::OBB2D::overlaps1Way(const OBB2D* other) const
{
    for (int k = 0; k < 2; ++k) {
        float smallest = Dot(other->maCorners[0], maAxes[k]);
        float largest = smallest;
        for (int c = 1; c < 4; ++c) {
            const float t = Dot(other->maCorners[c], maAxes[k]);
            smallest = t < smallest ? t : smallest;
            largest = t > largest ? t : largest;
        }
        // The box itself covers the origin to the origin + 1 here. Boxes that just touch count as
        // overlapping.
        if (smallest > 1.0f + mafOrigins[k] || largest < mafOrigins[k])
            return false;
    }
    return true;
}

// True means a separating axis was found with room to spare. False proves nothing: the boxes may
// still be apart by less than the margin. Both directions must have unit length.
bool CollisionTest::AreApart(const BoxPlacement& a, const BoxPlacement& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // The margin grows with the coordinates, as single-precision rounding does: magnitudes that
    // sum to 300 give 0.001 + 0.03 = 0.031.
    const float margin = 0.001f + 0.0001f * (std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) +
                                             std::fabs(b.y) + a.sizeA + a.sizeB + b.sizeA + b.sizeB);
    // A box's half-extent along the unit axis (wx, wy): its half sides projected onto it.
    auto reach = [](const BoxPlacement& box, float wx, float wy) {
        return std::fabs(box.dirX * wx + box.dirY * wy) * (box.sizeB / 2.0f) +
               std::fabs(box.dirX * wy - box.dirY * wx) * (box.sizeA / 2.0f);
    };
    auto apartAlong = [&](float wx, float wy) {
        return std::fabs(dx * wx + dy * wy) > reach(a, wx, wy) + reach(b, wx, wy) + margin;
    };
    return apartAlong(a.dirX, a.dirY) || apartAlong(-a.dirY, a.dirX) || apartAlong(b.dirX, b.dirY) ||
           apartAlong(-b.dirY, b.dirX);
}

// Solves for the fractions ua along p1-p2 and ub along p3-p4; end points count as hits, and out is
// written only on a hit. For (0, 0)-(2, 0) and (1, -1)-(1, 1) the denominator is 4, ua and ub are
// both 2 / 4 = 0.5, and out is (1, 0).
bool CollisionTest::LineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2* out)
{
    const Vector2 d12 = p2 - p1;
    const Vector2 d34 = p4 - p3;
    const float denominator = d34.Y * d12.X - d34.X * d12.Y;
    // Parallel or collinear: the ratios below are infinite or undefined and fail the clamps.
    const float ua = (d34.X * (p1.Y - p3.Y) - d34.Y * (p1.X - p3.X)) / denominator;
    const float ub = (d12.X * (p1.Y - p3.Y) - d12.Y * (p1.X - p3.X)) / denominator;
    if (ua != Clamp01(ua) || ub != Clamp01(ub))
        return false;
    *out = p1 + d12 * ua;
    return true;
}

bool CollisionTest::RayIntersectsSphere(Vector3 position, Vector3 direction, Vector3 centre, float radius)
{
    const Ray ray(position, Vector3::Normalize(direction));
    float distance = 0.0f;
    return ray.Intersects(BoundingSphere(centre, radius), distance);
}

bool CollisionTest::LineSegmentIntersectsSphere(Vector3 a, Vector3 b, Vector3 centre, float radius)
{
    // A ray has no far end, so a sphere beyond b is still hit from a, but it lies behind the ray
    // that starts at b. Only a sphere that reaches the segment is hit both ways.
    return RayIntersectsSphere(a, b - a, centre, radius) && RayIntersectsSphere(b, a - b, centre, radius);
}

bool CollisionTest::LineSegmentIntersectsCircle(Vector2 a, Vector2 b, Vector2 centre, float radius)
{
    return LineSegmentIntersectsSphere(Vector3(a, 0.0f), Vector3(b, 0.0f), Vector3(centre, 0.0f), radius);
}

} // namespace ZarvoLib
