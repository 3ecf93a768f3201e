/*
 * Intersects a ray with planes and spheres by solving for the distance along it. The caller's
 * distance is written only on a hit, so a miss leaves the old value in place.
 */
#include "XnaFramework/Ray.h"

#include <cmath>

#include "XnaFramework/BoundingSphere.h"
#include "XnaFramework/Plane.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

bool Ray::Intersects(const Plane& plane, float& distance) const
{
    const float d = Vector3::Dot(plane.Normal, Direction);
    // A nearly parallel ray is rejected before the division by d.
    if (std::fabs(d) < 1e-5f)
        return false;
    float t = (-plane.D - Vector3::Dot(plane.Normal, Position)) / d;
    if (t < -1e-5f)
        return false;
    if (t < 0.0f)
        t = 0.0f;
    distance = t;
    return true;
}

bool Ray::Intersects(const BoundingSphere& sphere, float& distance) const
{
    // With a unit direction the quadratic's leading coefficient is 1 and the distance comes out in
    // world units; the plane overload counts in lengths of Direction.
    const Vector3 u = Direction / Direction.Length();
    const Vector3 oc = Position - sphere.Center;
    const float b = 2.0f * Vector3::Dot(u, oc);
    const float c = oc.LengthSquared() - sphere.Radius * sphere.Radius;
    const float disc = b * b - 4.0f * c;
    if (disc < 0.0f)
        return false;
    const float s = std::sqrt(disc);
    const float q = b < 0.0f ? (-b - s) * 0.5f : (s - b) * 0.5f;
    const float r1 = q, r2 = c / q;
    const float smaller = r1 < r2 ? r1 : r2;
    const float larger = r1 < r2 ? r2 : r1;
    if (larger < 0.0f)
        return false;
    // A start inside gives roots of opposite sign, for instance -0.5 and 1.5, and the one ahead is
    // reported.
    distance = smaller >= 0.0f ? smaller : larger;
    return true;
}

bool Ray::Equals(const Ray* other) const
{
    return other && !(Direction != other->Direction) && !(Position != other->Position);
}

int Ray::GetHashCode() const
{
    return -1;
}

vystl::string Ray::ToString() const
{
    return vystl::string("Ray.ToString()");
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
