/*
 * Turns a view-projection matrix into six bounding planes and eight corner points, and tests
 * spheres against the planes. SetMatrix derives planes first and corners from them, so the three
 * always belong to one matrix and must be changed together. The plane normals point out of the
 * volume: a positive distance means outside.
 */
#include "XnaFramework/BoundingFrustum.h"

#include "HashCodes.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace {

Plane Normalised(float a, float b, float c, float d)
{
    // Scaling D along with the normal keeps the same plane and makes DotCoordinate a true
    // distance, which can be compared with a radius. A zero normal gives non-finite values.
    const float inverse = 1.0f / Vector3(a, b, c).Length();
    return Plane(a * inverse, b * inverse, c * inverse, d * inverse);
}

// The point where three planes meet.
Vector3 Meet(const Plane& p1, const Plane& p2, const Plane& p3)
{
    const Vector3 c23 = Vector3::Cross(p2.Normal, p3.Normal);
    const Vector3 c31 = Vector3::Cross(p3.Normal, p1.Normal);
    const Vector3 c12 = Vector3::Cross(p1.Normal, p2.Normal);
    // Zero when the normals do not span space, as with two parallel planes; the point is then not
    // finite. For the planes x = 1, y = 2, z = 3 (D of -1, -2, -3) it is 1, and the sum below
    // gives (1, 2, 3).
    const float denominator = Vector3::Dot(p1.Normal, c23);
    return (c23 * -p1.D + c31 * -p2.D + c12 * -p3.D) / denominator;
}

} // namespace

void BoundingFrustum::SetMatrix(const Matrix& m)
{
    mMatrix = m;
    // With row vectors, clip z is the dot product with column 3 and clip w with column 4. Inside
    // means 0 <= z <= w and -w <= x, y <= w; each plane is one of these limits, negated where
    // needed to be positive outside.
    maPlanes[E_NEAR] = Normalised(-m.M13, -m.M23, -m.M33, -m.M43);
    maPlanes[E_FAR] = Normalised(m.M13 - m.M14, m.M23 - m.M24, m.M33 - m.M34, m.M43 - m.M44);
    maPlanes[E_LEFT] = Normalised(-(m.M14 + m.M11), -(m.M24 + m.M21), -(m.M34 + m.M31), -(m.M44 + m.M41));
    maPlanes[E_RIGHT] = Normalised(m.M11 - m.M14, m.M21 - m.M24, m.M31 - m.M34, m.M41 - m.M44);
    maPlanes[E_TOP] = Normalised(m.M12 - m.M14, m.M22 - m.M24, m.M32 - m.M34, m.M42 - m.M44);
    maPlanes[E_BOTTOM] = Normalised(-(m.M14 + m.M12), -(m.M24 + m.M22), -(m.M34 + m.M32), -(m.M44 + m.M42));

    const Plane* p = maPlanes;
    // Near face first, then far, each going left-top, right-top, right-bottom, left-bottom.
    maCorners[0] = Meet(p[E_NEAR], p[E_LEFT], p[E_TOP]);
    maCorners[1] = Meet(p[E_NEAR], p[E_RIGHT], p[E_TOP]);
    maCorners[2] = Meet(p[E_NEAR], p[E_RIGHT], p[E_BOTTOM]);
    maCorners[3] = Meet(p[E_NEAR], p[E_LEFT], p[E_BOTTOM]);
    maCorners[4] = Meet(p[E_FAR], p[E_LEFT], p[E_TOP]);
    maCorners[5] = Meet(p[E_FAR], p[E_RIGHT], p[E_TOP]);
    maCorners[6] = Meet(p[E_FAR], p[E_RIGHT], p[E_BOTTOM]);
    maCorners[7] = Meet(p[E_FAR], p[E_LEFT], p[E_BOTTOM]);
}

void BoundingFrustum::Contains(const BoundingSphere& sphere, ContainmentType::EContainmentType& result) const
{
    int inside = 0;
    for (const Plane& plane : maPlanes) {
        const float e = plane.DotCoordinate(sphere.Center);
        // Wholly beyond one plane is enough to be outside. A sphere that just touches, e equal to
        // the radius, goes on.
        if (e > sphere.Radius) {
            result = ContainmentType::Disjoint;
            return;
        }
        if (e < -sphere.Radius)
            ++inside;
    }
    // Contains needs all planes cleared by more than the radius. Intersects is the cautious
    // answer: a sphere just outside an edge or corner may get it without touching the volume.
    result = inside == E_PLANE_COUNT ? ContainmentType::Contains : ContainmentType::Intersects;
}

bool BoundingFrustum::Equals(const BoundingFrustum* other) const
{
    // The matrix alone decides, as planes and corners follow from it.
    return other && mMatrix == other->mMatrix;
}

int BoundingFrustum::GetHashCode() const
{
    // Walks the sixteen elements as one array, so they must stay contiguous from M11 on. The
    // identity sums to 4.
    const float* e = &mMatrix.M11;
    float sum = 0.0f;
    for (int k = 0; k < 16; ++k)
        sum += e[k];
    return HashCodes::ToInt(sum);
}

vystl::string BoundingFrustum::ToString() const
{
    return vystl::string();
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
