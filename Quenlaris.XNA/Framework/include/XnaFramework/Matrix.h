#pragma once
// A 4 × 4 matrix of floats stored row by row (M11, M12, ... M44). Vectors are rows multiplied on
// the left (v' = v × M); the translation is in M41, M42, M43. No operation checks its arguments:
// a singular matrix inverts to non-finite elements.

#include "XnaFramework/Vector3.h"

struct b2Transform;

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Plane;

struct Matrix {
    float M11 = 0, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 0, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 0, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 0;

    // All zero.
    constexpr Matrix() = default;
    constexpr Matrix(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                     float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
        : M11(m11), M12(m12), M13(m13), M14(m14), M21(m21), M22(m22), M23(m23), M24(m24), M31(m31), M32(m32),
          M33(m33), M34(m34), M41(m41), M42(m42), M43(m43), M44(m44)
    {
    }
    // A physics body's transform: CreateRotationZ(its angle) × CreateTranslation(x, y, 0).
    explicit Matrix(const b2Transform& transform);
    // The cosine and sine of the z rotation by a transform's angle, as CreateRotationZ works them
    // out: a function of the transform's rotation (its two floats) alone.
    struct RotationZTerms {
        float mfCos = 1.0f;
        float mfSin = 0.0f;
    };
    static RotationZTerms RotationOfTransform(const b2Transform& transform);
    // Matrix(transform) with its rotation's terms given (RotationOfTransform's, kept by a caller
    // whose bodies move without turning): the same bits without the angle's arc tangent, cosine
    // and sine.
    Matrix(const b2Transform& transform, const RotationZTerms& rotation);

    static const Matrix _identity;
    static Matrix getIdentity() { return _identity; }

    Vector3 getRight() const { return {M11, M12, M13}; }
    void setRight(const Vector3& v) { M11 = v.X, M12 = v.Y, M13 = v.Z; }
    Vector3 getUp() const { return {M21, M22, M23}; }
    void setUp(const Vector3& v) { M21 = v.X, M22 = v.Y, M23 = v.Z; }
    Vector3 getDown() const { return {-M21, -M22, -M23}; }
    Vector3 getBackward() const { return {M31, M32, M33}; }
    void setBackward(const Vector3& v) { M31 = v.X, M32 = v.Y, M33 = v.Z; }
    Vector3 getForward() const { return {-M31, -M32, -M33}; }
    void setForward(const Vector3& v) { M31 = -v.X, M32 = -v.Y, M33 = -v.Z; }
    Vector3 getTranslation() const { return {M41, M42, M43}; }
    // Also sets M44 to 1.
    void setTranslation(const Vector3& v) { M41 = v.X, M42 = v.Y, M43 = v.Z, M44 = 1.0f; }

    // The product a × b.
    static void Multiply(const Matrix& a, const Matrix& b, Matrix& result);
    Matrix operator*(const Matrix& b) const
    {
        Matrix result;
        Multiply(*this, b, result);
        return result;
    }
    // All sixteen elements equal.
    bool operator==(const Matrix& o) const;

    // The inverse by cofactor expansion; no test for a singular matrix.
    static Matrix Invert(const Matrix& m);
    // The upper-left 2 × 2 block of Invert(m) (M11, M12, M21, M22, bit for bit Invert's), every
    // other element zero: all that Vector2::TransformNormal reads, for about a third of the work.
    static Matrix InvertForPlaneNormals(const Matrix& m);
    // InvertForPlaneNormals(rotation) bit for bit for a rotation made by CreateRotationZ (only its
    // plane block is read: the other elements are taken to be CreateRotationZ's zeros and ones,
    // which are folded where that keeps every bit).
    static Matrix InvertRotationZForPlaneNormals(const Matrix& rotation);
    // a + t × (b − a) for every element.
    static Matrix Lerp(const Matrix& a, const Matrix& b, float t);

    static Matrix CreateScale(float x, float y, float z);
    static Matrix CreateTranslation(float x, float y, float z);
    static Matrix CreateTranslation(const Vector3& position);
    // Angles in radians.
    static Matrix CreateRotationX(float angle);
    static Matrix CreateRotationY(float angle);
    static Matrix CreateRotationZ(float angle);
    static void CreateRotationZ(float angle, Matrix& result);
    // The axis is used as given, not normalised.
    static Matrix CreateFromAxisAngle(const Vector3& axis, float angle);
    static Matrix CreateLookAt(const Vector3& position, const Vector3& target, const Vector3& up);
    // fieldOfView in radians; aspect = width / height.
    static Matrix CreatePerspectiveFieldOfView(float fieldOfView, float aspect, float nearPlane,
                                               float farPlane);
    static Matrix CreateOrthographic(float width, float height, float nearPlane, float farPlane);
    static Matrix CreateOrthographicOffCenter(float left, float right, float bottom, float top,
                                              float nearPlane, float farPlane);
    // The plane is normalised first when its normal's length exceeds 1e-5.
    static Matrix CreateReflection(const Plane& plane);
};

inline constexpr Matrix Matrix::_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Inline: the wheels turn their forces by it many times a step.
inline Vector2 Vector2::TransformNormal(const Vector2& v, const Matrix& m)
{
    return {v.X * m.M11 + v.Y * m.M21, v.X * m.M12 + v.Y * m.M22};
}

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
