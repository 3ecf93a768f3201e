#pragma once
// A half-line. The direction is stored before the position.

#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Plane;
struct BoundingSphere;

struct Ray {
    Vector3 Direction;
    Vector3 Position;

    Ray() = default;
    Ray(const Vector3& position, const Vector3& direction) : Direction(direction), Position(position) { }
    Ray(const Ray&) = default;
    Ray& operator=(const Ray&) = default;
    virtual ~Ray() = default;

    // True with the distance along the ray in units of the direction's length; false (distance
    // untouched) when the ray is parallel or the plane lies behind its start.
    bool Intersects(const Plane& plane, float& distance) const;
    // True with the distance along the normalised direction to the first point on the sphere
    // (the far one when the ray starts inside); false (distance untouched) when it misses.
    bool Intersects(const BoundingSphere& sphere, float& distance) const;

    // All six numbers equal; false for null.
    virtual bool Equals(const Ray* other) const;
    // -1.
    virtual int GetHashCode() const;
    // "Ray.ToString()".
    virtual vystl::string ToString() const;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
