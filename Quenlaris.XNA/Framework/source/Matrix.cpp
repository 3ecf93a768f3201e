#include "XnaFramework/Matrix.h"

#include <box2d/b2_math.h>

#include <cmath>

#include "XnaFramework/Plane.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

namespace {

// The product a × b, each element by its four terms in order. Inlined, so that where a factor has
// known zeros and ones the compiler folds them as far as IEEE arithmetic allows (x × 1 is x; x × 0
// and x + 0 stay, as signed zeros and NaNs need): the same bits for less work.
[[gnu::always_inline]] inline void MultiplyInto(const Matrix& a, const Matrix& b, Matrix& result)
{
    const float* A = &a.M11;
    const float* B = &b.M11;
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = A[i * 4 + 0] * B[0 * 4 + j] + A[i * 4 + 1] * B[1 * 4 + j] +
                           A[i * 4 + 2] * B[2 * 4 + j] + A[i * 4 + 3] * B[3 * 4 + j];
    float* R = &result.M11;
    for (int k = 0; k < 16; ++k)
        R[k] = r[k];
}

[[gnu::always_inline]] inline Matrix::RotationZTerms RotationZTermsOf(float angle)
{
    // No turn is common (a wheel set straight, a body not turned): the cosine of either zero is 1
    // and its sine the zero itself, sign and all, as cos and sin give them, without the call.
    Matrix::RotationZTerms terms;
    terms.mfSin = angle;
    if (angle != 0.0f) {
        terms.mfCos = std::cos(angle);
        terms.mfSin = std::sin(angle);
    }
    return terms;
}

[[gnu::always_inline]] inline void RotationZInto(const Matrix::RotationZTerms& terms, Matrix& result)
{
    result = Matrix();
    result.M11 = terms.mfCos;
    result.M12 = terms.mfSin;
    result.M21 = -terms.mfSin;
    result.M22 = terms.mfCos;
    result.M33 = 1.0f;
    result.M44 = 1.0f;
}

[[gnu::always_inline]] inline void RotationZInto(float angle, Matrix& result)
{
    RotationZInto(RotationZTermsOf(angle), result);
}

} // namespace

Matrix::RotationZTerms Matrix::RotationOfTransform(const b2Transform& transform)
{
    return RotationZTermsOf(std::atan2(transform.q.s, transform.q.c));
}

Matrix::Matrix(const b2Transform& transform) : Matrix(transform, RotationOfTransform(transform)) { }

Matrix::Matrix(const b2Transform& transform, const RotationZTerms& rotationTerms)
{
    // CreateRotationZ(angle) × CreateTranslation(x, y, 0) (every physics body's matrix is made
    // here, once a step). With the cosine, sine and position all finite, each element of the
    // product is its terms' sum with every product by a factor's 0 or 1 exact: a sum of zeros
    // after a + 0 is +0, and a last + 0 × x or + 0 × y leaves a sum that is not -0 as it is. So
    // the elements are these, bit for bit; anything else takes the whole product, for its NaNs.
    const float c = rotationTerms.mfCos;
    const float s = rotationTerms.mfSin;
    const float x = transform.p.x;
    const float y = transform.p.y;
    if (std::isfinite(c) && std::isfinite(s) && std::isfinite(x) && std::isfinite(y)) [[likely]] {
        M11 = (c + s * 0.0f) + 0.0f;
        M12 = (c * 0.0f + s) + 0.0f;
        M21 = (-s + c * 0.0f) + 0.0f;
        M22 = (-s * 0.0f + c) + 0.0f;
        M33 = 1.0f;
        M41 = x + 0.0f;
        M42 = y + 0.0f;
        M44 = 1.0f;
        return;
    }
    Matrix rotation;
    RotationZInto(rotationTerms, rotation);
    Matrix translation = _identity;
    translation.M41 = transform.p.x;
    translation.M42 = transform.p.y;
    translation.M43 = 0.0f;
    MultiplyInto(rotation, translation, *this);
}

void Matrix::Multiply(const Matrix& a, const Matrix& b, Matrix& result)
{
    MultiplyInto(a, b, result);
}

bool Matrix::operator==(const Matrix& o) const
{
    const float* a = &M11;
    const float* b = &o.M11;
    for (int k = 0; k < 16; ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

namespace {

// The 2 × 2 minors of rows 3 and 4 and the cofactors of row 1, with the reciprocal of the
// determinant they give: the start of the inverse by cofactor expansion.
struct RowOneCofactors {
    float m3344, m3244, m3243, m3144, m3143, m3142;
    float c11, c12, c13, c14;
    float inverse;
};

[[gnu::always_inline]] inline RowOneCofactors CofactorsOfRowOne(const Matrix& m)
{
    RowOneCofactors k;
    k.m3344 = m.M33 * m.M44 - m.M34 * m.M43;
    k.m3244 = m.M32 * m.M44 - m.M34 * m.M42;
    k.m3243 = m.M32 * m.M43 - m.M33 * m.M42;
    k.m3144 = m.M31 * m.M44 - m.M34 * m.M41;
    k.m3143 = m.M31 * m.M43 - m.M33 * m.M41;
    k.m3142 = m.M31 * m.M42 - m.M32 * m.M41;
    k.c11 = m.M22 * k.m3344 - m.M23 * k.m3244 + m.M24 * k.m3243;
    k.c12 = -(m.M21 * k.m3344 - m.M23 * k.m3144 + m.M24 * k.m3143);
    k.c13 = m.M21 * k.m3244 - m.M22 * k.m3144 + m.M24 * k.m3142;
    k.c14 = -(m.M21 * k.m3243 - m.M22 * k.m3143 + m.M23 * k.m3142);
    k.inverse = 1.0f / (m.M11 * k.c11 + m.M12 * k.c12 + m.M13 * k.c13 + m.M14 * k.c14);
    return k;
}

} // namespace

Matrix Matrix::Invert(const Matrix& m)
{
    const RowOneCofactors k = CofactorsOfRowOne(m);
    const float m3344 = k.m3344, m3244 = k.m3244, m3243 = k.m3243;
    const float m3144 = k.m3144, m3143 = k.m3143, m3142 = k.m3142;
    const float c11 = k.c11, c12 = k.c12, c13 = k.c13, c14 = k.c14;
    const float inverse = k.inverse;

    Matrix r;
    r.M11 = c11 * inverse;
    r.M21 = c12 * inverse;
    r.M31 = c13 * inverse;
    r.M41 = c14 * inverse;
    r.M12 = -(m.M12 * m3344 - m.M13 * m3244 + m.M14 * m3243) * inverse;
    r.M22 = (m.M11 * m3344 - m.M13 * m3144 + m.M14 * m3143) * inverse;
    r.M32 = -(m.M11 * m3244 - m.M12 * m3144 + m.M14 * m3142) * inverse;
    r.M42 = (m.M11 * m3243 - m.M12 * m3143 + m.M13 * m3142) * inverse;

    // Minors of rows 2 and 4.
    const float m2344 = m.M23 * m.M44 - m.M24 * m.M43;
    const float m2244 = m.M22 * m.M44 - m.M24 * m.M42;
    const float m2243 = m.M22 * m.M43 - m.M23 * m.M42;
    const float m2144 = m.M21 * m.M44 - m.M24 * m.M41;
    const float m2143 = m.M21 * m.M43 - m.M23 * m.M41;
    const float m2142 = m.M21 * m.M42 - m.M22 * m.M41;
    r.M13 = (m.M12 * m2344 - m.M13 * m2244 + m.M14 * m2243) * inverse;
    r.M23 = -(m.M11 * m2344 - m.M13 * m2144 + m.M14 * m2143) * inverse;
    r.M33 = (m.M11 * m2244 - m.M12 * m2144 + m.M14 * m2142) * inverse;
    r.M43 = -(m.M11 * m2243 - m.M12 * m2143 + m.M13 * m2142) * inverse;

    // Minors of rows 2 and 3.
    const float m2334 = m.M23 * m.M34 - m.M24 * m.M33;
    const float m2234 = m.M22 * m.M34 - m.M24 * m.M32;
    const float m2233 = m.M22 * m.M33 - m.M23 * m.M32;
    const float m2134 = m.M21 * m.M34 - m.M24 * m.M31;
    const float m2133 = m.M21 * m.M33 - m.M23 * m.M31;
    const float m2132 = m.M21 * m.M32 - m.M22 * m.M31;
    r.M14 = -(m.M12 * m2334 - m.M13 * m2234 + m.M14 * m2233) * inverse;
    r.M24 = (m.M11 * m2334 - m.M13 * m2134 + m.M14 * m2133) * inverse;
    r.M34 = -(m.M11 * m2234 - m.M12 * m2134 + m.M14 * m2132) * inverse;
    r.M44 = (m.M11 * m2233 - m.M12 * m2133 + m.M13 * m2132) * inverse;
    return r;
}

namespace {

// Invert's own expressions for the four elements of the plane block. Inlined, so that where the
// matrix has known zeros and ones the compiler folds them as far as IEEE arithmetic allows (x × 1
// is x; x × 0 and x + 0 stay, as signed zeros and NaNs need): the same bits for less work.
[[gnu::always_inline]] inline Matrix PlaneBlockOfInverse(const Matrix& m)
{
    const RowOneCofactors k = CofactorsOfRowOne(m);
    Matrix r;
    r.M11 = k.c11 * k.inverse;
    r.M21 = k.c12 * k.inverse;
    r.M12 = -(m.M12 * k.m3344 - m.M13 * k.m3244 + m.M14 * k.m3243) * k.inverse;
    r.M22 = (m.M11 * k.m3344 - m.M13 * k.m3144 + m.M14 * k.m3143) * k.inverse;
    return r;
}

} // namespace

Matrix Matrix::InvertForPlaneNormals(const Matrix& m)
{
    return PlaneBlockOfInverse(m);
}

Matrix Matrix::InvertRotationZForPlaneNormals(const Matrix& rotation)
{
    // CreateRotationZ's matrix with its zeros and ones as constants.
    Matrix m;
    m.M11 = rotation.M11;
    m.M12 = rotation.M12;
    m.M21 = rotation.M21;
    m.M22 = rotation.M22;
    m.M33 = 1.0f;
    m.M44 = 1.0f;
    return PlaneBlockOfInverse(m);
}

Matrix Matrix::Lerp(const Matrix& a, const Matrix& b, float t)
{
    Matrix r;
    const float* A = &a.M11;
    const float* B = &b.M11;
    float* R = &r.M11;
    for (int k = 0; k < 16; ++k)
        R[k] = A[k] + t * (B[k] - A[k]);
    return r;
}

Matrix Matrix::CreateScale(float x, float y, float z)
{
    Matrix r;
    r.M11 = x;
    r.M22 = y;
    r.M33 = z;
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreateTranslation(float x, float y, float z)
{
    Matrix r = _identity;
    r.M41 = x;
    r.M42 = y;
    r.M43 = z;
    return r;
}

Matrix Matrix::CreateTranslation(const Vector3& position)
{
    return CreateTranslation(position.X, position.Y, position.Z);
}

Matrix Matrix::CreateRotationX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.M11 = 1.0f;
    r.M22 = c;
    r.M23 = s;
    r.M32 = -s;
    r.M33 = c;
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreateRotationY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix r;
    r.M11 = c;
    r.M13 = -s;
    r.M22 = 1.0f;
    r.M31 = s;
    r.M33 = c;
    r.M44 = 1.0f;
    return r;
}

void Matrix::CreateRotationZ(float angle, Matrix& result)
{
    RotationZInto(angle, result);
}

Matrix Matrix::CreateRotationZ(float angle)
{
    Matrix r;
    CreateRotationZ(angle, r);
    return r;
}

Matrix Matrix::CreateFromAxisAngle(const Vector3& axis, float angle)
{
    const float x = axis.X, y = axis.Y, z = axis.Z;
    const float c = std::cos(angle), s = std::sin(angle);
    const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
    Matrix r;
    r.M11 = xx + c * (1.0f - xx);
    r.M12 = xy - c * xy + s * z;
    r.M13 = xz - c * xz - s * y;
    r.M21 = xy - c * xy - s * z;
    r.M22 = yy + c * (1.0f - yy);
    r.M23 = yz - c * yz + s * x;
    r.M31 = xz - c * xz + s * y;
    r.M32 = yz - c * yz - s * x;
    r.M33 = zz + c * (1.0f - zz);
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreateLookAt(const Vector3& position, const Vector3& target, const Vector3& up)
{
    const Vector3 z = Vector3::Normalize(position - target);
    const Vector3 x = Vector3::Normalize(Vector3::Cross(up, z));
    const Vector3 y = Vector3::Cross(z, x);
    Matrix r;
    r.M11 = x.X, r.M12 = y.X, r.M13 = z.X;
    r.M21 = x.Y, r.M22 = y.Y, r.M23 = z.Y;
    r.M31 = x.Z, r.M32 = y.Z, r.M33 = z.Z;
    r.M41 = -Vector3::Dot(x, position);
    r.M42 = -Vector3::Dot(y, position);
    r.M43 = -Vector3::Dot(z, position);
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreatePerspectiveFieldOfView(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    const float k = 1.0f / std::tan(fieldOfView * 0.5f);
    Matrix r;
    r.M11 = k / aspect;
    r.M22 = k;
    r.M33 = farPlane / (nearPlane - farPlane);
    r.M34 = -1.0f;
    r.M43 = nearPlane * farPlane / (nearPlane - farPlane);
    return r;
}

Matrix Matrix::CreateOrthographic(float width, float height, float nearPlane, float farPlane)
{
    Matrix r;
    r.M11 = 2.0f / width;
    r.M22 = 2.0f / height;
    r.M33 = 1.0f / (nearPlane - farPlane);
    r.M43 = nearPlane / (nearPlane - farPlane);
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float nearPlane,
                                           float farPlane)
{
    Matrix r;
    r.M11 = 2.0f / (right - left);
    r.M22 = 2.0f / (top - bottom);
    r.M33 = 1.0f / (nearPlane - farPlane);
    r.M41 = (left + right) / (left - right);
    r.M42 = (bottom + top) / (bottom - top);
    r.M43 = nearPlane / (nearPlane - farPlane);
    r.M44 = 1.0f;
    return r;
}

Matrix Matrix::CreateReflection(const Plane& plane)
{
    float a = plane.Normal.X, b = plane.Normal.Y, c = plane.Normal.Z, d = plane.D;
    const float length = plane.Normal.Length();
    if (length > 1e-5f) {
        const float inverse = 1.0f / length;
        a *= inverse, b *= inverse, c *= inverse, d *= inverse;
    }
    Matrix r;
    r.M11 = 1.0f - 2.0f * a * a;
    r.M12 = -2.0f * a * b;
    r.M13 = -2.0f * a * c;
    r.M21 = -2.0f * a * b;
    r.M22 = 1.0f - 2.0f * b * b;
    r.M23 = -2.0f * b * c;
    r.M31 = -2.0f * a * c;
    r.M32 = -2.0f * b * c;
    r.M33 = 1.0f - 2.0f * c * c;
    r.M41 = -2.0f * a * d;
    r.M42 = -2.0f * b * d;
    r.M43 = -2.0f * c * d;
    r.M44 = 1.0f;
    return r;
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
