/*
 * Three-component float arithmetic, with the dot and cross products, lengths and distances that
 * the planes, spheres and frustums are built on. Distances go through subtraction and then length,
 * and the in-place Normalize goes through the static one, so each formula stands in one place.
 * Results come back by value; only the compound operators and the in-place Normalize change a
 * vector.
 */
#pragma once
// A row vector of three floats. Right-handed: Forward is (0, 0, -1), Up (0, 1, 0), Right (1, 0, 0).

#include <cmath>

#include "XnaFramework/Vector2.h"

namespace Microsoft {
namespace Xna {
namespace Framework {

// A declaration is enough, since Matrix appears here only by reference.
struct Matrix;

struct Vector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    // Explicit, so that a lone float never turns silently into a vector, for example in an
    // addition.
    constexpr explicit Vector3(float all) : X(all), Y(all), Z(all) { }
    constexpr Vector3(const Vector2& xy, float z) : X(xy.X), Y(xy.Y), Z(z) { }
    constexpr Vector3(float x, float y, float z) : X(x), Y(y), Z(z) { }

    static const Vector3 mZero, mOne, mUnitX, mUnitY, mUnitZ, mUp, mDown, mRight, mLeft, mForward, mBackward;
    static Vector3 getZero() { return mZero; }
    static Vector3 getOne() { return mOne; }
    static Vector3 getUnitX() { return mUnitX; }
    static Vector3 getUnitY() { return mUnitY; }
    static Vector3 getUnitZ() { return mUnitZ; }
    static Vector3 getUp() { return mUp; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    // The order of the arguments sets the sign: UnitX with UnitY gives (0, 0, 1), and swapping
    // them gives (0, 0, -1). Parallel vectors give zero, which must not then be normalised.
    static Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    float LengthSquared() const { return X * X + Y * Y + Z * Z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Spares the square root; enough for comparing distances, provided the other side is squared
    // too.
    static float DistanceSquared(const Vector3& a, const Vector3& b) { return (a - b).LengthSquared(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }
    // Each component times 1 / length: a zero vector gives non-finite components.
    static Vector3 Normalize(const Vector3& v)
    {
        // One division, then three products: (3, 0, 4) has length 5 and becomes about (0.6, 0,
        // 0.8).
        const float inverse = 1.0f / v.Length();
        return {v.X * inverse, v.Y * inverse, v.Z * inverse};
    }
    // The argument selects the static overload, so this does not call itself. The new value is
    // complete before it is assigned.
    void Normalize() { *this = Normalize(*this); }
    // t is not clamped, so values outside 0 to 1 run past the ends. At t = 1 rounding in a + (b -
    // a) can leave the result slightly off b.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Hermite(const Vector3& p1, const Vector3& t1, const Vector3& p2, const Vector3& t2,
                           float s);
    // v × M with w = 1.
    static Vector3 Transform(const Vector3& v, const Matrix& m);
    // v × M with w = 0.
    static Vector3 TransformNormal(const Vector3& v, const Matrix& m);

    Vector3 operator-() const { return {-X, -Y, -Z}; }
    Vector3 operator+(const Vector3& o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    Vector3 operator-(const Vector3& o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    Vector3 operator*(const Vector3& o) const { return {X * o.X, Y * o.Y, Z * o.Z}; }
    Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    // The product is finished before the assignment, so v *= v squares each component correctly.
    Vector3& operator*=(const Vector3& o) { return *this = *this * o; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // True when any component differs.
    bool operator!=(const Vector3& o) const { return X != o.X || Y != o.Y || Z != o.Z; }
};

inline Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}

inline constexpr Vector3 Vector3::mZero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::mOne{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::mUnitX{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::mUnitY{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::mUnitZ{0.0f, 0.0f, 1.0f};
// Up, Right and Backward repeat the unit axes Y, X and Z; Forward is therefore the negative of
// UnitZ.
inline constexpr Vector3 Vector3::mUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::mDown{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::mRight{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::mLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::mForward{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::mBackward{0.0f, 0.0f, 1.0f};

} // namespace Framework
} // namespace Xna
} // namespace Microsoft
