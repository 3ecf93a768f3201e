/*
 * Four-component float arithmetic, for homogeneous coordinates and other groups of four values. W
 * is treated like the other three components by the operators and the length, with no implied
 * division by it. Transform likewise returns W as computed, so a caller that needs a projected
 * point divides by W itself.
 */
#pragma once
// A row vector of four floats.

#include <cmath>

#include "XnaFramework/Vector3.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

struct Matrix;

struct Vector4 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    // W starts at 0 too, so a default vector is not the homogeneous origin (0, 0, 0, 1).
    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) { }
    constexpr Vector4(const Vector2& xy, float z, float w) : X(xy.X), Y(xy.Y), Z(z), W(w) { }
    // W = 1 makes xyz a point that a matrix's translation row moves; W = 0 makes it a direction
    // that the row leaves alone.
    constexpr Vector4(const Vector3& xyz, float w) : X(xyz.X), Y(xyz.Y), Z(xyz.Z), W(w) { }

    static const Vector4 mZero, mOne, mUnitX, mUnitY, mUnitZ, mUnitW;
    static Vector4 getZero() { return mZero; }

    // W counts: (0, 0, 0, 1) has length 1.
    float Length() const { return std::sqrt(X * X + Y * Y + Z * Z + W * W); }
    // v × M, all four components.
    static Vector4 Transform(const Vector4& v, const Matrix& m);

    Vector4 operator-() const { return {-X, -Y, -Z, -W}; }
    Vector4 operator+(const Vector4& o) const { return {X + o.X, Y + o.Y, Z + o.Z, W + o.W}; }
    Vector4 operator-(const Vector4& o) const { return {X - o.X, Y - o.Y, Z - o.Z, W - o.W}; }
    Vector4 operator*(float s) const { return {X * s, Y * s, Z * s, W * s}; }
    Vector4 operator*(const Vector4& o) const { return {X * o.X, Y * o.Y, Z * o.Z, W * o.W}; }
    // v / v.W is the perspective divide: (2, 4, 6, 2) becomes (1, 2, 3, 1). A zero divisor gives
    // non-finite components.
    Vector4 operator/(float s) const { return {X / s, Y / s, Z / s, W / s}; }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator*=(const Vector4& o) { return *this = *this * o; }
    Vector4& operator/=(float s) { return *this = *this / s; }
};

inline Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}

inline constexpr Vector4 Vector4::mZero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::mOne{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::mUnitX{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::mUnitY{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::mUnitZ{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vector4 Vector4::mUnitW{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
