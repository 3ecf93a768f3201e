/*
 * Two-component float arithmetic for positions and directions, passed around by value. The binary
 * operators build a new vector and the compound ones assign that result back, so both forms give
 * the same numbers. Transforms take a Matrix that is only declared here, which keeps this header
 * free of the matrix one.
 */
#pragma once
// A row vector of two floats.

#include <cmath>

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Matrix;

struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) { }

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 mZero, mOne, mUnitX, mUnitY;
    static Vector2 getZero() { return mZero; }
    static Vector2 getOne() { return mOne; }

    // (v.X·M11 + v.Y·M21 + M41, v.X·M12 + v.Y·M22 + M42)
    static Vector2 Transform(const Vector2& v, const Matrix& m);
    // As Transform without the translation (defined with the matrix, in Matrix.h).
    static inline Vector2 TransformNormal(const Vector2& v, const Matrix& m);

    float LengthSquared() const { return X * X + Y * Y; }
    float Length() const { return std::sqrt(LengthSquared()); }

    Vector2 operator-() const { return {-X, -Y}; }
    Vector2 operator+(const Vector2& o) const { return {X + o.X, Y + o.Y}; }
    Vector2 operator-(const Vector2& o) const { return {X - o.X, Y - o.Y}; }
    Vector2 operator*(float s) const { return {X * s, Y * s}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    Vector2 operator*(const Vector2& o) const { return {X * o.X, Y * o.Y}; }
    // No check for zero: the components then become infinite or NaN.
    Vector2 operator/(float s) const { return {X / s, Y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator*=(const Vector2& o) { return *this = *this * o; }
    Vector2& operator/=(float s) { return *this = *this / s; }
};

inline Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

// Inline lets every source file that includes this header share one definition.
inline constexpr Vector2 Vector2::mZero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::mOne{1.0f, 1.0f};
inline constexpr Vector2 Vector2::mUnitX{1.0f, 0.0f};
inline constexpr Vector2 Vector2::mUnitY{0.0f, 1.0f};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
