#pragma once
// A smooth curve through control points with a tangent at each (cubic Hermite segments), sampled
// once into a table; then, for a distance travelled along the sampled curve (the length of the
// chords between samples, from the first sample), the position reached and the direction of
// travel. Each segment gives ceil(points per segment) samples from t = 0; t = 1 and the last
// control point are not sampled. Queries walk the table from the start.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class SplineHelper {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    struct SplineHelperPoint {
        Vector3 mPosition;
        // The Hermite parameter within the segment, 0 <= t < 1.
        float mfT = 0.0f;
        Vector3 mStart;
        Vector3 mEnd;
        Vector3 mStartTangent;
        Vector3 mEndTangent;
    };

    // Copies both lists (one tangent per control point, in position units per segment) and
    // samples the curve.
    void CreateSpline(const vystl::vector<Vector3>& points, const vystl::vector<Vector3>& tangents,
                      float pointsPerSegment);
    // Rebuilds the sample table from the control lists. No samples with fewer than two control
    // points, a missing tangent or points per segment of 0 or less.
    void CalculateSplinePoints();
    // The position at distance along the sampled curve; the unit tangent there goes to tangent.
    // Beyond the last sample: the last sample and the last segment's end direction. Needs samples.
    Vector3 GetPointOnSpline(float distance, Vector3& tangent) const;
    // The derivative of the segment p0-p1 (tangents m0, m1) at t, normalised when longer than 0.001.
    static Vector3 GetTangentOnSpline(float t, Vector3 p0, Vector3 p1, Vector3 m0, Vector3 m1);

    vystl::vector<Vector3> maControlPoints;
    vystl::vector<Vector3> maTangents;
    float mfPointsPerSegment = 0.0f;
    vystl::vector<SplineHelperPoint> maSamples;
};

} // namespace ZarvoLib
