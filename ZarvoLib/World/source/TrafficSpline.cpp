#include "ZarvoLibWorld/TrafficSpline.h"

#include <algorithm>
#include <cmath>

namespace ZarvoLib {

namespace {

// The number of sample steps, truncated towards zero; negative (nothing to sample) for a
// distance past the searched end or not a number, and bounded so the conversion stays defined.
int StepCount(float steps)
{
    if (!(steps > -1.0f))
        return -1;
    if (steps > 1.0e6f)
        return 1000000;
    return static_cast<int>(steps);
}

} // namespace

void TrafficSpline::AddPoint(float x, float y, float ax, float ay, float bx, float by)
{
    SplinePoint point;
    point.mPosition = Vector3(x, y, 0.0f);
    point.mA = Vector3(ax, ay, 0.0f);
    point.mB = Vector3(bx, by, 0.0f);
    mPoints.push_back(point);
    // Only the new last segment changes, so a file's points are added in linear time.
    if (mPoints.size() > 1)
        CalculateSegment(mPoints.size() - 2);
}

void TrafficSpline::CalculateDistancesAndRotations()
{
    if (mPoints.empty())
        return;
    mPoints[0].mfDistance = 0.0f;
    mPoints[0].mfRotation = 0.0f;
    for (size_t i = 0; i + 1 < mPoints.size(); ++i)
        CalculateSegment(i);
}

void TrafficSpline::CalculateSegment(size_t i)
{
    const Vector3 d = mPoints[i + 1].mPosition - mPoints[i].mPosition;
    const float heading = std::atan2(d.X, -d.Y);
    mPoints[i + 1].mfDistance = mPoints[i].mfDistance + d.Length();
    mPoints[i].mfRotation = heading;
    mPoints[i + 1].mfRotation = heading;
}

float TrafficSpline::getTotalLength() const
{
    return mPoints.empty() ? 0.0f : mPoints.back().mfDistance;
}

TrafficSpline::Vector3 TrafficSpline::PositionAlongSpline(float distance) const
{
    if (distance < 0.0f)
        return mPoints.front().mPosition;
    // The cumulative distances rise along the points: the segment ends at the first point at or
    // beyond the distance, found by bisection (the escape watch samples every vehicle's spline a
    // hundred times a step).
    const auto end = std::lower_bound(mPoints.begin() + 1, mPoints.end(), distance,
                                      [](const SplinePoint& point, float d) { return point.mfDistance < d; });
    if (end == mPoints.end())
        return mPoints.back().mPosition;
    return PositionInSegment(static_cast<size_t>(end - mPoints.begin()), distance);
}

TrafficSpline::Vector3 TrafficSpline::PositionInSegment(size_t end, float distance) const
{
    const SplinePoint& a = mPoints[end - 1];
    const SplinePoint& b = mPoints[end];
    // A zero-length segment: its start.
    const float length = b.mfDistance - a.mfDistance;
    const float t = length > 0.0f ? (distance - a.mfDistance) / length : 0.0f;
    return a.mPosition + (b.mPosition - a.mPosition) * t;
}

TrafficSpline::Vector3 TrafficSpline::RisingWalk::PositionAt(float distance)
{
    // Negative, not a number, or below the last: the bisection, and the walk starts again.
    if (!(distance >= 0.0f && distance >= mfLast)) {
        miEnd = 1;
        mfLast = 0.0f;
        return mSpline.PositionAlongSpline(distance);
    }
    // Every point before miEnd lies below the last distance, so below this one: the first point
    // at or beyond this one is at miEnd or after it, where the bisection finds it.
    const vystl::vector<SplinePoint>& points = mSpline.mPoints;
    while (miEnd < points.size() && points[miEnd].mfDistance < distance)
        ++miEnd;
    mfLast = distance;
    if (miEnd >= points.size())
        return points.back().mPosition;
    return mSpline.PositionInSegment(miEnd, distance);
}

float TrafficSpline::GetRotationAlongSplineRadians(float distance) const
{
    if (distance < 0.0f)
        return mPoints.front().mfRotation;
    // The heading of the segment that starts before the first point beyond the distance.
    const auto beyond =
        std::upper_bound(mPoints.begin() + 1, mPoints.end(), distance,
                         [](float d, const SplinePoint& point) { return d < point.mfDistance; });
    return beyond == mPoints.end() ? mPoints.back().mfRotation : (beyond - 1)->mfRotation;
}

bool TrafficSpline::IsPositionAlongSplineInRectangle(float distance, Vector4 rect) const
{
    return IsInRectangle(PositionAlongSpline(distance), rect);
}

bool TrafficSpline::IsInRectangle(Vector3 p, const Vector4& rect)
{
    return rect.X <= p.X && p.X < rect.Z && rect.Y <= p.Y && p.Y < rect.W;
}

bool TrafficSpline::IsSearchable() const
{
    return mPoints.size() >= 2 && getTotalLength() > 0.0f;
}

bool TrafficSpline::GetNextIntersectionPoint(float distance, const Vector4* rect, bool inside,
                                             float& out) const
{
    const float total = getTotalLength();
    out = total;
    // A spline without length has no samples to search (and would divide by zero).
    if (!IsSearchable())
        return false;
    const int steps = StepCount((total - distance) * 100.0f / total);
    if (steps == 0) {
        if (IsInside(distance, *rect) == inside) {
            out = distance;
            return true;
        }
    }
    // The samples rise: each one's segment is found by walking on from the one before's.
    RisingWalk walk(*this);
    for (int k = 0; k <= steps && steps >= 1; ++k) {
        const float s = distance + static_cast<float>(k) * (total - distance) / static_cast<float>(steps);
        if (IsInRectangle(walk.PositionAt(s), *rect) == inside) {
            out = s;
            return true;
        }
    }
    out = total;
    return false;
}

bool TrafficSpline::GetNextInPlayAreaPoint(float distance, const Vector4* rect, float& out) const
{
    return GetNextIntersectionPoint(distance, rect, true, out);
}

bool TrafficSpline::GetPreviousIntersectionPoint(float distance, const Vector4* rect, bool inside,
                                                 float& out) const
{
    out = 0.0f;
    if (!IsSearchable())
        return false;
    const float total = getTotalLength();
    const int steps = StepCount(distance * 100.0f / total);
    if (steps == 0) {
        if (IsInside(distance, *rect) == inside) {
            out = distance;
            return true;
        }
    }
    for (int k = 0; k <= steps && steps >= 1; ++k) {
        const float s = distance - static_cast<float>(k) * distance / static_cast<float>(steps);
        if (IsInside(s, *rect) == inside) {
            out = s;
            return true;
        }
    }
    out = 0.0f;
    return false;
}

TrafficSpline TrafficSpline::Clone() const
{
    TrafficSpline copy;
    CloneInto(copy);
    return copy;
}

TrafficSpline TrafficSpline::GetReverseOfSpline() const
{
    TrafficSpline reverse;
    ReverseInto(reverse);
    return reverse;
}

void TrafficSpline::CloneInto(TrafficSpline& out) const
{
    out = *this;
    for (SplinePoint& point : out.mPoints) {
        point.mPosition.Z = 0.0f;
        point.mA.Z = 0.0f;
        point.mB.Z = 0.0f;
    }
}

void TrafficSpline::ReverseInto(TrafficSpline& out) const
{
    CloneInto(out);
    out.mPoints.assign(mPoints.rbegin(), mPoints.rend());
    for (SplinePoint& point : out.mPoints) {
        point.mPosition.Z = 0.0f;
        point.mA.Z = 0.0f;
        point.mB.Z = 0.0f;
    }
    out.CalculateDistancesAndRotations();
}

void TrafficSpline::Scale(float s)
{
    for (SplinePoint& point : mPoints) {
        point.mPosition *= s;
        point.mA *= s;
        point.mB *= s;
        point.mfDistance *= s;
    }
}

} // namespace ZarvoLib
