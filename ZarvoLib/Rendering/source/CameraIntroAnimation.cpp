/*
 * Flies the camera from a fixed start to the matrix it is given, along two straight splines, one
 * for position and one for direction. Reset builds both splines and Play also sets the animation
 * going; GetCurrentMatrix then reads both at the present time.
 */
#include "ZarvoLibRendering/CameraIntroAnimation.h"

namespace ZarvoLib {

namespace {

using Vector3 = CameraIntroAnimation::Vector3;

// A straight path between two points: zero tangents, sampled into points per segment.
void SetStraightPath(SplineHelper& spline, const Vector3& from, const Vector3& to)
{
    spline.maControlPoints.clear();
    spline.maControlPoints.push_back(from);
    spline.maControlPoints.push_back(to);
    spline.maTangents.assign(2, Vector3::getZero());
    spline.mfPointsPerSegment = CameraIntroAnimation::KF_POINTS_PER_SEGMENT;
    spline.CalculateSplinePoints();
}

// The length of the sampled path: the chords between its samples.
float SampledLength(const SplineHelper& spline)
{
    float length = 0.0f;
    for (size_t i = 1; i < spline.maSamples.size(); ++i)
        length += Vector3::Distance(spline.maSamples[i - 1].mPosition, spline.maSamples[i].mPosition);
    return length;
}

} // namespace

void CameraIntroAnimation::Play(const Matrix& camera)
{
    Reset(camera);
    mbPlaying = true;
}

void CameraIntroAnimation::Reset(const Matrix& camera)
{
    SetStraightPath(mPositionSpline, K_START_POSITION, camera.getTranslation());
    // Backward is the row in which CameraPosition keeps the viewing direction.
    SetStraightPath(mDirectionSpline, K_START_DIRECTION, camera.getBackward());
    mfTime = 0.0f;
}

void CameraIntroAnimation::GetCurrentMatrix(Matrix& matrix)
{
    const float t = mfTime / KF_DURATION;
    Vector3 tangent;
    // Time is turned into a length along the sampled path: halfway through KF_DURATION the
    // position is read at half the summed chords.
    const Vector3 position = mPositionSpline.GetPointOnSpline(SampledLength(mPositionSpline) * t, tangent);
    const Vector3 direction =
        Vector3::Normalize(mDirectionSpline.GetPointOnSpline(SampledLength(mDirectionSpline) * t, tangent));
    // Right and up are derived from world Z, so direction must not be vertical: the cross product
    // would then be zero.
    const Vector3 right = Vector3::Normalize(Vector3::Cross(Vector3::getUnitZ(), direction));
    const Vector3 up = Vector3::Normalize(Vector3::Cross(direction, right));
    matrix = Matrix::getIdentity();
    matrix.setTranslation(position);
    matrix.setBackward(direction);
    matrix.setUp(up);
    matrix.setRight(right);
}

} // namespace ZarvoLib
