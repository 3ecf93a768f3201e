/*
 * Samples a Hermite curve through control points and finds the position and direction at a given
 * distance along it. CreateSpline stores the inputs and rebuilds the samples; GetPointOnSpline
 * then walks the straight steps between samples, adding up their lengths. CreateSpline must
 * therefore have produced samples before a point is asked for.
 */
#include "ZarvoLibRendering/SplineHelper.h"

#include <cassert>
#include <cmath>

namespace ZarvoLib {

void SplineHelper::CreateSpline(const vystl::vector<Vector3>& points, const vystl::vector<Vector3>& tangents,
                                float pointsPerSegment)
{
    maControlPoints = points;
    maTangents = tangents;
    mfPointsPerSegment = pointsPerSegment;
    CalculateSplinePoints();
}

void SplineHelper::CalculateSplinePoints()
{
    maSamples.clear();
    // Each segment needs the tangents at both ends.
    if (maTangents.size() < maControlPoints.size() || !(mfPointsPerSegment > 0.0f))
        return;
    for (size_t i = 0; i + 1 < maControlPoints.size(); ++i) {
        // With 4 points per segment, t takes 0, 0.25, 0.5 and 0.75. The value 1 is left out
        // because it is the next segment's t = 0.
        for (int j = 0; static_cast<float>(j) < mfPointsPerSegment; ++j) {
            SplineHelperPoint sample;
            sample.mfT = static_cast<float>(j) / mfPointsPerSegment;
            sample.mStart = maControlPoints[i];
            sample.mEnd = maControlPoints[i + 1];
            sample.mStartTangent = maTangents[i];
            sample.mEndTangent = maTangents[i + 1];
            sample.mPosition = Vector3::Hermite(sample.mStart, sample.mStartTangent, sample.mEnd,
                                                sample.mEndTangent, sample.mfT);
            maSamples.push_back(sample);
        }
    }
}

SplineHelper::Vector3 SplineHelper::GetPointOnSpline(float distance, Vector3& tangent) const
{
    assert(!maSamples.empty() && "a spline is built with two control points and samples per segment");
    const SplineHelperPoint* previous = &maSamples.front();
    float accumulated = 0.0f;
    for (const SplineHelperPoint& sample : maSamples) {
        const float next = accumulated + Vector3::Distance(sample.mPosition, previous->mPosition);
        // For a distance of zero or more, the strict comparison passes over steps of no length, so
        // the division below never has a zero divisor.
        if (distance < next) {
            const float f = (distance - accumulated) / (next - accumulated);
            // The end t is worked out from the previous sample, because the next one may open a
            // new segment at t = 0. From 0.75 with 4 points per segment the end is 1, and halfway
            // gives t = 0.875.
            float end = previous->mfT + 1.0f / mfPointsPerSegment;
            end = end < 0.0f ? 0.0f : (end > 1.0f ? 1.0f : end);
            const float t = previous->mfT * (1.0f - f) + end * f;
            tangent = GetTangentOnSpline(t, previous->mStart, previous->mEnd, previous->mStartTangent,
                                         previous->mEndTangent);
            return Vector3::Lerp(previous->mPosition, sample.mPosition, f);
        }
        previous = &sample;
        accumulated = next;
    }
    // Samples exist only if there are at least two control points, so n - 2 is valid here.
    const size_t n = maControlPoints.size();
    tangent = GetTangentOnSpline(1.0f, maControlPoints[n - 2], maControlPoints[n - 1], maTangents[n - 2],
                                 maTangents[n - 1]);
    return maSamples.back().mPosition;
}

SplineHelper::Vector3 SplineHelper::GetTangentOnSpline(float t, Vector3 p0, Vector3 p1, Vector3 m0,
                                                       Vector3 m1)
{
    // The derivative of the Hermite curve: it gives m0 at t = 0 and m1 at t = 1.
    const Vector3 d = (p0 * 6.0f - p1 * 6.0f + m0 * 3.0f + m1 * 3.0f) * (t * t) +
                      (p0 * -6.0f + p1 * 6.0f - m0 * 4.0f - m1 * 2.0f) * t + m0;
    // A vector this short has no dependable direction and is returned unnormalized, so callers
    // cannot count on unit length.
    if (d.Length() > 0.001f)
        return Vector3::Normalize(d);
    return d;
}

} // namespace ZarvoLib
