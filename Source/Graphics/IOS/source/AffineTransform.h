#pragma once
// A 2D affine transform with the platform's conventions: points are rows, x' = a x + c y + tx and
// y' = b x + d y + ty, and Rotate, Scale and Translate put their step before the transform's own
// (it applies to the point first).

#include <cmath>

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform MakeTranslation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform MakeScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform MakeRotation(float angle)
    {
        const float cosine = std::cos(angle), sine = std::sin(angle);
        return {cosine, sine, -sine, cosine, 0, 0};
    }
    // first, then second.
    static AffineTransform Concat(const AffineTransform& first, const AffineTransform& second)
    {
        return {first.a * second.a + first.b * second.c,
                first.a * second.b + first.b * second.d,
                first.c * second.a + first.d * second.c,
                first.c * second.b + first.d * second.d,
                first.tx * second.a + first.ty * second.c + second.tx,
                first.tx * second.b + first.ty * second.d + second.ty};
    }
    AffineTransform Rotated(float angle) const { return Concat(MakeRotation(angle), *this); }
    AffineTransform Scaled(float sx, float sy) const { return Concat(MakeScale(sx, sy), *this); }
    AffineTransform Translated(float x, float y) const { return Concat(MakeTranslation(x, y), *this); }

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    void Apply(float x, float y, float* outX, float* outY) const
    {
        *outX = a * x + c * y + tx;
        *outY = b * x + d * y + ty;
    }
    // False for a transform that flattens the plane.
    bool Invert(AffineTransform* out) const
    {
        const float det = a * d - b * c;
        if (det == 0)
            return false;
        *out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
        return true;
    }
};
