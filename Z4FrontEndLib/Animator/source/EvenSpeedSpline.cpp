#include "EvenSpeedSpline.h"

#include "XnaFramework/MathHelper.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector4;

namespace {

constexpr int K_SAMPLE_COUNT = 10;

Vector4 CatmullRom(const Vector4& p1, const Vector4& p2, const Vector4& p3, const Vector4& p4, float t)
{
    return Vector4(
        MathHelper::CatmullRom(p1.X, p2.X, p3.X, p4.X, t), MathHelper::CatmullRom(p1.Y, p2.Y, p3.Y, p4.Y, t),
        MathHelper::CatmullRom(p1.Z, p2.Z, p3.Z, p4.Z, t), MathHelper::CatmullRom(p1.W, p2.W, p3.W, p4.W, t));
}

} // namespace

Vector4 SampleEvenSpeedSpline(const Vector4& k0, const Vector4& k1, const Vector4& k2, float u)
{
    Vector4 points[K_SAMPLE_COUNT];
    float lengths[K_SAMPLE_COUNT] = {};
    float total = 0.0f;
    for (int j = 0; j < K_SAMPLE_COUNT; ++j) {
        points[j] = CatmullRom(k0, k0, k1, k2, float(j) / float(K_SAMPLE_COUNT - 1));
        if (j > 0) {
            lengths[j] = (points[j] - points[j - 1]).Length();
            total += lengths[j];
        }
    }

    // The segment that takes the running length past the target is never of zero length (the
    // length before it is at most the target), so the division is safe. A curve of zero length,
    // or one whose length is not finite, ends on its last point.
    const float target = total * u;
    float before = 0.0f;
    for (int j = 1; j < K_SAMPLE_COUNT; ++j) {
        if (before + lengths[j] > target) {
            const float f = (target - before) / lengths[j];
            return points[j - 1] * (1.0f - f) + points[j] * f;
        }
        before += lengths[j];
    }
    return points[K_SAMPLE_COUNT - 1];
}

} // namespace ZarvoLib
