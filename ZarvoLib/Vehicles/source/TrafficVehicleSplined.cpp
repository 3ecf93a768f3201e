/*
 * Keeps a traffic vehicle on one spline by measuring its progress at fixed sample points.
 * Initialise evaluates the spline at evenly spaced distances and stores the points; Update then
 * picks the stored sample nearest to the body and records its distance and position. The path
 * test, the steering target, the unload test and the escape time read that record, so they move in
 * steps of one sample spacing and are as fresh as the last Update. The lane query and the
 * indicators work from the body's current place instead.
 */
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/TrafficSpline.h"
#include "NearestSample.h"

namespace ZarvoLib {

CGtTexture* TrafficVehicleSplined::mIndicator = nullptr;

namespace {

constexpr float KF_DIRECTION_BIAS = 10.0f;
// Escape times are only given while moving at least this fast (m/s).
constexpr float KF_MIN_ESCAPE_SPEED = 0.0001f;
// The indicator: ahead of the centre by this share of the length, out by this share of the width,
// this high (m), this big (m), flashing twice a second.
constexpr float KF_INDICATOR_FORWARD = 0.45f;
constexpr float KF_INDICATOR_SIDE = 0.47f;
constexpr float KF_INDICATOR_HEIGHT = 0.44f;
constexpr float KF_INDICATOR_SIZE = 3.0f;
constexpr float KF_INDICATOR_RATE = 4.0f;

// Dividing by the sample count less one puts the first sample at 0 and the last at the spline's
// end. getIsUnloadable depends on this: with the full count as divisor the last sample would stop
// short of the total length.
float SampleDistance(float length, int i)
{
    return static_cast<float>(i) * length /
           static_cast<float>(TrafficVehicleSplined::KI_NUM_SPLINE_SAMPLES - 1);
}

float SquaredDistance2D(Microsoft::Xna::Framework::Vector3 a, Microsoft::Xna::Framework::Vector3 b)
{
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}

} // namespace

void TrafficVehicleSplined::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                      float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow, E_TYPE_NONE);
}

void TrafficVehicleSplined::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                      float startDistance, float speedMPH, bool report, ArrowId arrow,
                                      EType kind)
{
    // The order matters: Vehicle::Construct resets the shared vehicle state, clearing
    // mbAllowedEscape among others, and Initialise sets that flag again at the end.
    Vehicle::Construct(type, report,
                       static_cast<EType>(kind | E_TYPE_TRAFFIC_VEHICLE | E_TYPE_SPLINED_TRAFFIC));
    TrafficVehicle::Initialise(type, false, arrow);
    Initialise(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
}

// The spline must not be null, as it is dereferenced at once, and it must outlive the vehicle,
// which keeps a plain pointer to it.
void TrafficVehicleSplined::Initialise(TrafficSpline* spline, int splineIndex, VehicleType* /*type*/,
                                       float startDistance, float speedMPH, bool /*report*/,
                                       ArrowId /*arrow*/)
{
    mpSpline = spline;
    mTargetWalk.emplace(*spline);
    // Progress starts at 0 whatever startDistance is; the first Update replaces it with the
    // distance of the sample nearest to the body.
    mfSplineDistance = 0.0f;
    miSplineIndex = splineIndex;
    // Kept in miles per hour; the conversion to metres per second below is for the body's velocity
    // alone.
    mfDesiredSpeed = speedMPH;

    const float length = spline->getTotalLength();
    for (int i = 0; i < KI_NUM_SPLINE_SAMPLES; ++i) {
        const Vector3 sample = spline->PositionAlongSpline(SampleDistance(length, i));
        mafSampleX[static_cast<size_t>(i)] = sample.X;
        mafSampleY[static_cast<size_t>(i)] = sample.Y;
    }
    const Vector3 start = spline->PositionAlongSpline(mfSplineDistance);
    mfSplinePointX = start.X;
    mfSplinePointY = start.Y;
    // The remembered search is keyed by distance and rectangle, not by spline, so a result from an
    // earlier spline has to be dropped here.
    mEscapeSearch = EscapeSearch();

    setPosition(spline->PositionAlongSpline(startDistance));
    const float angle = spline->GetRotationAlongSplineRadians(startDistance);
    if (mpBody != nullptr) {
        setRotation(angle);
        // Full speed along the forward axis (local -y).
        const float v = TrafficManager::MPHToMPS(speedMPH);
        // An angle of 0 gives (0, -v) and a quarter turn gives (v, 0).
        setVelocity(Vector3(std::sin(angle) * v, -std::cos(angle) * v, 0.0f));
    }

    mbAllowedEscape = true;
    const SplineInfo* info = spline->mpSplineInfo;
    mbTurnsLeft = info != nullptr && info->getTurnsLeft();
    mbTurnsRight = info != nullptr && info->getTurnsRight();
    if (mIndicator == nullptr)
        mIndicator = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_INDICATOR);
}

int TrafficVehicleSplined::getEndLaneIndex() const
{
    return mpSpline != nullptr ? mpSpline->miEndLane : -1;
}

// Left is positive, right negative and no turn 0; left wins should both flags be set.
float TrafficVehicleSplined::GetVehicleDirectionBias()
{
    if (mbTurnsLeft)
        return KF_DIRECTION_BIAS;
    return mbTurnsRight ? -KF_DIRECTION_BIAS : 0.0f;
}

float TrafficVehicleSplined::getGetDesiredSpeedMPH()
{
    if (FeatureQuery::Get().getIsTrafficSpedUp())
        return mfDesiredSpeed + KF_SPEED_FEATURE_CHANGE;
    if (FeatureQuery::Get().getIsTrafficSlowed())
        return mfDesiredSpeed - KF_SPEED_FEATURE_CHANGE;
    return mfDesiredSpeed;
}

bool TrafficVehicleSplined::getIsCurrentlyFollowingPath()
{
    if (meState != E_VEHICLE_STATE_DRIVING || mbSwerving)
        return false;
    // The spline's point at the spline distance, kept as it was taken (the spline never changes).
    const Vector3 on(mfSplinePointX, mfSplinePointY, 0.0f);
    // Measured to the nearest sample, not to the curve itself: a vehicle exactly on the path but
    // midway between two samples still reads about half a spacing away. KF_FOLLOWING_DISTANCE has
    // to leave room for that.
    return SquaredDistance2D(getPosition(), on) < KF_FOLLOWING_DISTANCE * KF_FOLLOWING_DISTANCE;
}

float TrafficVehicleSplined::NearestSampleDistance(const TrafficSpline& spline, Vector3 point)
{
    const float length = spline.getTotalLength();
    float best = FLT_MAX;
    int nearest = 0;
    for (int i = 0; i < KI_NUM_SPLINE_SAMPLES; ++i) {
        const float d = SquaredDistance2D(spline.PositionAlongSpline(SampleDistance(length, i)), point);
        // The strict comparison keeps the earlier sample when two are equally near.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return SampleDistance(length, nearest);
}

void TrafficVehicleSplined::Update(Vector4 focalArea, StepTime step)
{
    const Vector3 position = getPosition();
    // Done before the base update, so that a target or unload query made during it works from this
    // step's progress.
    const std::size_t nearest = FirstNearestSample(mafSampleX, mafSampleY, position.X, position.Y);
    mfSplineDistance = SampleDistance(mpSpline->getTotalLength(), static_cast<int>(nearest));
    // The sample is the spline's point at that distance: it was taken at the same distance.
    mfSplinePointX = mafSampleX[nearest];
    mfSplinePointY = mafSampleY[nearest];
    TrafficVehicle::Update(focalArea, step);
}

void TrafficVehicleSplined::GetTargetPosition(Vector2* target)
{
    // The look-ahead grows with speed, but even a standing vehicle aims KF_MIN_TARGET_DISTANCE
    // ahead.
    const float ahead = std::clamp(KF_TARGET_TIME * mfSpeed, KF_MIN_TARGET_DISTANCE, KF_MAX_TARGET_DISTANCE);
    // Close to the end this can exceed the spline's length; it is passed to PositionAt unclamped.
    const float distance = mfSplineDistance + ahead;
    const Vector3 point = mTargetWalk->PositionAt(distance);
    *target = Vector2(point.X, point.Y);
}

bool TrafficVehicleSplined::getIsUnloadable()
{
    if (TrafficVehicle::getIsUnloadable())
        return true;
    // True once the last sample is the nearest one, which happens about half a spacing before the
    // actual end. A crashed vehicle lying there is left to the base class's test.
    return meState == E_VEHICLE_STATE_DRIVING && mfSplineDistance >= mpSpline->getTotalLength();
}

float TrafficVehicleSplined::TimeUntilEscaped()
{
    // FLT_MAX stands for "no escape expected". The speed test also keeps the division below away
    // from zero.
    if (meState != E_VEHICLE_STATE_DRIVING || mbInFocalArea || !mbHasBeenInFocalArea ||
        mfSpeed < KF_MIN_ESCAPE_SPEED)
        return FLT_MAX;
    // The play area of this step, as the traffic manager keeps it.
    const Vector4 rect = WorldScreenObjects::mTrafficManager.getPlayAreaRectangle();
    // The search is a function of the distance and the rectangle alone (compared as bits, so that
    // -0 and NaN are told apart as the search would tell them).
    EscapeSearch& search = mEscapeSearch;
    // Speed is not part of the key because it is applied after the search, so a remembered result
    // stays valid while the speed changes.
    if (!search.mbKnown || std::memcmp(&search.mfDistance, &mfSplineDistance, sizeof(float)) != 0 ||
        std::memcmp(&search.mRect, &rect, sizeof(rect)) != 0) {
        search.mbKnown = true;
        search.mfDistance = mfSplineDistance;
        search.mRect = rect;
        search.mfLeaves = 0.0f;
        mpSpline->GetNextIntersectionPoint(mfSplineDistance, &rect, false, search.mfLeaves);
    }
    // Leaving at 120 m from a progress of 90 m at 15 m/s gives 2 s.
    return (search.mfLeaves - mfSplineDistance) / mfSpeed;
}

// Returns the smallest distance along a matching spline at which one of the vehicle's corners is
// nearest, with that spline's play-area crossing in entry. Both stay FLT_MAX when no spline has
// the lane. Each corner evaluates the whole set of samples anew, since the stored ones belong to
// the vehicle's own spline.
float TrafficVehicleSplined::GetVehiclesDistanceAlongLane(int lane, bool startLane, float& entry)
{
    entry = FLT_MAX;
    float best = FLT_MAX;
    Vector3 corners[4];
    GetCorners(corners[0], corners[1], corners[2], corners[3]);
    const Vector4 rect = WorldScreenObjects::mTrafficManager.getPlayAreaRectangle();
    for (TrafficSpline* spline : *Ground::getTrafficLanes()) {
        if (spline == nullptr || (startLane ? spline->miStartLane : spline->miEndLane) != lane)
            continue;
        for (const Vector3& corner : corners) {
            const float p = NearestSampleDistance(*spline, corner);
            if (p >= 0.0f && p < best) {
                best = p;
                // The crossing depends on the spline, not on the corner: start lanes search
                // forward from 0, end lanes backward from the far end.
                if (startLane) {
                    spline->GetNextIntersectionPoint(0.0f, &rect, true, entry);
                } else {
                    spline->GetPreviousInPlayAreaPoint(spline->getTotalLength(), false, entry);
                }
            }
        }
    }
    return best;
}

void TrafficVehicleSplined::DrawIndicators(Camera& /*camera*/)
{
    if (meState != E_VEHICLE_STATE_DRIVING || !(mbTurnsLeft || mbTurnsRight))
        return;
    const float a = getRotation();
    // This is the vehicle's right-hand side, and forward is derived from it. At rotation 0 they
    // are (1, 0) and (0, -1), so a vehicle 4 m long and 2 m wide at the origin has its left
    // indicator at (-0.94, -1.8).
    const Vector3 f(std::cos(a), std::sin(a), 0.0f);
    const Vector3 forward(f.Y, -f.X, 0.0f);
    const Vector3 base = getPosition() + forward * (mfLength * KF_INDICATOR_FORWARD) +
                         Vector3(0.0f, 0.0f, KF_INDICATOR_HEIGHT);
    const Vector3 point =
        mbTurnsLeft ? base - f * (mfWidth * KF_INDICATOR_SIDE) : base + f * (mfWidth * KF_INDICATOR_SIDE);
    // Odd quarter seconds show the sprite: at 0.3 s the product is 1.2, cut to 1, so it is drawn;
    // at 0.5 s it is 2 and it is not.
    if (static_cast<int>(mfTimeSinceSpawned * KF_INDICATOR_RATE) % 2 == 1)
        WorldScreenCamera::mSpriteManager3d.AddCameraSprite(SpriteManager3d::E_BATCH_INDICATOR, point,
                                                            Vector2(KF_INDICATOR_SIZE, KF_INDICATOR_SIZE),
                                                            0.0f, Color::getWhite());
}

} // namespace ZarvoLib
