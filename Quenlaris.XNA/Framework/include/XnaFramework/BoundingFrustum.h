#pragma once
// The view volume of a view-projection matrix: its six planes, with normals pointing out (a point
// inside has Dot(Normal, p) + D <= 0 for each), and its eight corners.

#include "VySTL/string.h"
#include "XnaFramework/BoundingSphere.h"
#include "XnaFramework/ContainmentType.h"
#include "XnaFramework/IEquatable.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Plane.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct BoundingFrustum : public System::IEquatable<BoundingFrustum> {
    static constexpr int K_CORNER_COUNT = 8;
    // Planes in this order.
    enum EPlane { E_NEAR, E_FAR, E_LEFT, E_RIGHT, E_TOP, E_BOTTOM, E_PLANE_COUNT };

    // Near-left-top, near-right-top, near-right-bottom, near-left-bottom, then the same four on
    // the far plane.
    Vector3 maCorners[K_CORNER_COUNT];
    Matrix mMatrix;
    Plane maPlanes[E_PLANE_COUNT];

    BoundingFrustum() = default;
    explicit BoundingFrustum(const Matrix& matrix) { SetMatrix(matrix); }
    BoundingFrustum(const BoundingFrustum&) = default;
    BoundingFrustum& operator=(const BoundingFrustum&) = default;
    virtual ~BoundingFrustum() = default;

    void SetMatrix(const Matrix& matrix);
    const Vector3* GetCorners() const { return maCorners; }
    // Disjoint as soon as the centre lies more than the radius outside one plane; Contains when
    // it lies more than the radius inside all six; Intersects otherwise.
    void Contains(const BoundingSphere& sphere, ContainmentType::EContainmentType& result) const;

    // The matrices equal; false for null.
    bool Equals(const BoundingFrustum* other) const override;
    // (int) of the sum of the sixteen matrix elements.
    virtual int GetHashCode() const;
    virtual vystl::string ToString() const;
};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
