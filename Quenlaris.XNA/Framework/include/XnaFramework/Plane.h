#pragma once
// A plane: the points p with Dot(Normal, p) + D = 0.

#include "VySTL/string.h"
#include "XnaFramework/IEquatable.h"
#include "XnaFramework/Vector3.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Plane : public System::IEquatable<Plane> {
    Vector3 Normal;
    float D = 0.0f;

    Plane() = default;
    Plane(float a, float b, float c, float d) : Normal(a, b, c), D(d) { }
    Plane(const Vector3& normal, float d) : Normal(normal), D(d) { }
    Plane(const Plane&) = default;
    Plane& operator=(const Plane&) = default;
    virtual ~Plane() = default;

    float DotCoordinate(const Vector3& v) const { return Vector3::Dot(Normal, v) + D; }

    // All four numbers equal; false for null.
    bool Equals(const Plane* other) const override;
    // (int) D truncated toward zero, minus 1.
    virtual int GetHashCode() const;
    // Empty.
    virtual vystl::string ToString() const;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
