#include "ZarvoLibWorld/Polygon.h"

#include <cmath>
#include <limits>

namespace ZarvoLib {

namespace {

// pi as the single-precision value the winding sum uses.
constexpr float KF_PI = 3.1415927f;
constexpr float KF_TWO_PI = 2.0f * KF_PI;

} // namespace

bool Polygon::PointInPolygon(const Vector2* point) const
{
    const size_t n = mPoints.size();
    if (n == 0)
        return false;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = mPoints[i];
        const Vector2& b = mPoints[(i + 1) % n];
        const float angleA = std::atan2(a.Y - point->Y, a.X - point->X);
        const float angleB = std::atan2(b.Y - point->Y, b.X - point->X);
        float delta = angleB - angleA;
        while (delta > KF_PI)
            delta -= KF_TWO_PI;
        while (delta < -KF_PI)
            delta += KF_TWO_PI;
        sum += delta;
    }
    // Inside, the angles sum to +-2pi; outside, to about 0.
    return std::fabs(sum) >= KF_PI;
}

Polygon::Vector2 Polygon::GetBoundingBoxCentre() const
{
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const Vector2& p : mPoints) {
        minX = p.X < minX ? p.X : minX;
        minY = p.Y < minY ? p.Y : minY;
        maxX = p.X > maxX ? p.X : maxX;
        maxY = p.Y > maxY ? p.Y : maxY;
    }
    return {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
}

} // namespace ZarvoLib
