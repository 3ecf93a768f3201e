// The vector operations that need the matrix.
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector4.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

// Treats v as a row vector with Z 0 and W 1, so the fourth row's translation is added.
Vector2 Vector2::Transform(const Vector2& v, const Matrix& m)
{
    return {v.X * m.M11 + v.Y * m.M21 + m.M41, v.X * m.M12 + v.Y * m.M22 + m.M42};
}

// The fourth column is left out and nothing is divided by W, so a perspective matrix gives
// undivided coordinates.
Vector3 Vector3::Transform(const Vector3& v, const Matrix& m)
{
    return {v.X * m.M11 + v.Y * m.M21 + v.Z * m.M31 + m.M41, v.X * m.M12 + v.Y * m.M22 + v.Z * m.M32 + m.M42,
            v.X * m.M13 + v.Y * m.M23 + v.Z * m.M33 + m.M43};
}

// Leaves out the fourth row, so translation has no effect on directions.
Vector3 Vector3::TransformNormal(const Vector3& v, const Matrix& m)
{
    return {v.X * m.M11 + v.Y * m.M21 + v.Z * m.M31, v.X * m.M12 + v.Y * m.M22 + v.Z * m.M32,
            v.X * m.M13 + v.Y * m.M23 + v.Z * m.M33};
}

Vector3 Vector3::Hermite(const Vector3& p1, const Vector3& t1, const Vector3& p2, const Vector3& t2, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    return p1 * (2.0f * s3 - 3.0f * s2 + 1.0f) + t1 * (s3 - 2.0f * s2 + s) + p2 * (3.0f * s2 - 2.0f * s3) +
           t2 * (s3 - s2);
}

// W scales the fourth row: 0 drops the translation, 1 adds it whole.
Vector4 Vector4::Transform(const Vector4& v, const Matrix& m)
{
    return {v.X * m.M11 + v.Y * m.M21 + v.Z * m.M31 + v.W * m.M41,
            v.X * m.M12 + v.Y * m.M22 + v.Z * m.M32 + v.W * m.M42,
            v.X * m.M13 + v.Y * m.M23 + v.Z * m.M33 + v.W * m.M43,
            v.X * m.M14 + v.Y * m.M24 + v.Z * m.M34 + v.W * m.M44};
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
