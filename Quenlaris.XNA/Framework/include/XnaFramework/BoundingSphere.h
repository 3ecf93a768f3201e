#pragma once
// A sphere: centre and radius.

#include "VySTL/string.h"
#include "XnaFramework/Vector3.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Matrix;

struct BoundingSphere {
    Vector3 Center;
    float Radius = 0.0f;

    BoundingSphere() = default;
    BoundingSphere(const Vector3& center, float radius) : Center(center), Radius(radius) { }
    BoundingSphere(const BoundingSphere&) = default;
    BoundingSphere& operator=(const BoundingSphere&) = default;
    virtual ~BoundingSphere() = default;

    // Centre transformed as a point; radius scaled by the longest of the matrix's first three
    // rows (their first three elements).
    void Transform(const Matrix& matrix, BoundingSphere& result) const;
    BoundingSphere Transform(const Matrix& matrix) const;
    // The smallest sphere holding both; a sphere that holds the other is returned unchanged.
    static BoundingSphere CreateMerged(const BoundingSphere& a, const BoundingSphere& b);

    // Centre and radius equal; false for null.
    virtual bool Equals(const BoundingSphere* other) const;
    // (int) Radius truncated, minus 1.
    virtual int GetHashCode() const;
    virtual vystl::string ToString() const;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
