#pragma once
// A traffic vehicle that drives along one traffic spline of the junction, from the road it enters
// by to the lane it leaves by: it steers for a point 1 to 20 m ahead of itself on the spline,
// drives at the speed its creator gave (15 mph more or less while the traffic speed features
// run), blinks an indicator while its spline turns and tells the traffic manager how soon it will
// leave the play area. It becomes unloadable at the spline's end or once it has left the play
// area. The base of the special vehicles.
//
// Where it is on its spline is the nearest of 21 evenly spaced samples (a twentieth of the spline
// apart), so the spline distance moves in those steps; the samples are fixed per spline and taken
// once when the vehicle is placed.

#include <array>
#include <optional>

#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/TrafficSpline.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;

class TrafficVehicleSplined : public TrafficVehicle {
public:
    // The spline samples the spline distance is taken from: i x length / 20, i = 0 ... 20.
    static constexpr int KI_NUM_SPLINE_SAMPLES = 21;
    // Speed change of the traffic speed features, mph.
    static constexpr float KF_SPEED_FEATURE_CHANGE = 15.0f;
    // The target is 0.75 s ahead at the vehicle's speed, 1 to 20 m.
    static constexpr float KF_TARGET_TIME = 0.75f;
    static constexpr float KF_MIN_TARGET_DISTANCE = 1.0f;
    static constexpr float KF_MAX_TARGET_DISTANCE = 20.0f;
    // Farther than this from its spline a vehicle no longer follows it (m).
    static constexpr float KF_FOLLOWING_DISTANCE = 5.0f;

    // The indicator's texture, fetched by the first vehicle placed.
    static CGtTexture* mIndicator;

    TrafficVehicleSplined() = default;

    using TrafficVehicle::Construct;
    // spline (not owned), its index among the stage's splines, the type, the distance along the
    // spline to start at (m), the desired speed (mph), the zudav report flag and the HUD arrow:
    // the vehicle is set up as splined traffic (kind 0xC00 on top of the kind given) and placed on
    // the spline at full speed along its heading there.
    virtual void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                           float speedMPH, bool report, ArrowId arrow);
    virtual void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                           float speedMPH, bool report, ArrowId arrow, EType kind);
    // Places the vehicle; the type, the flag and the arrow are not used.
    void Initialise(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                    float speedMPH, bool report, ArrowId arrow);

    bool getIsUnloadable() override;
    void DrawIndicators(Camera& camera) override;
    // 10 when the spline turns left, -10 when it turns right, else 0.
    float GetVehicleDirectionBias() override;
    void GetTargetPosition(Vector2* target) override;
    bool getIsCurrentlyFollowingPath() override;
    float getGetDesiredSpeedMPH() override;
    using TrafficVehicle::Update;
    void Update(Vector4 focalArea, StepTime step) override;
    float TimeUntilEscaped() override;

    // The nearest spline sample to any of the vehicle's corners along the splines of the ground
    // that start (startLane) or end at the lane: the distance along that spline, or the largest
    // float when none counts; entry gets where that spline crosses the play area's border (for a
    // start lane the first crossing, for an end lane the last).
    float GetVehiclesDistanceAlongLane(int lane, bool startLane, float& entry);

    int getSplineIndex() const { return miSplineIndex; }
    TrafficSpline* getTrafficSpline() const { return mpSpline; }
    float getSplineDistance() const { return mfSplineDistance; }
    float getDesiredSpeed() const { return mfDesiredSpeed; }
    int getEndLaneIndex() const;
    bool getTurnsLeft() const { return mbTurnsLeft; }
    bool getTurnsRight() const { return mbTurnsRight; }

    // The distance along the spline of the sample nearest to the point (x and y); the first on a
    // tie.
    static float NearestSampleDistance(const TrafficSpline& spline, Vector3 point);

protected:
    TrafficSpline* mpSpline = nullptr;
    float mfSplineDistance = 0.0f;
    float mfDesiredSpeed = 0.0f;
    int miSplineIndex = 0;
    bool mbTurnsLeft = false;
    bool mbTurnsRight = false;
    // The spline's samples, taken when placed, by coordinate (the nearest-sample search reads them
    // four at a time).
    std::array<float, KI_NUM_SPLINE_SAMPLES> mafSampleX{};
    std::array<float, KI_NUM_SPLINE_SAMPLES> mafSampleY{};
    // The point of the spline at the spline distance (x and y): the sample it was taken from, or
    // the spline's start before the first update.
    float mfSplinePointX = 0.0f;
    float mfSplinePointY = 0.0f;
    // The escape search's last answer (where the spline leaves the play area), for the spline
    // distance and the play area it was searched from: both stay the same for many steps.
    struct EscapeSearch {
        bool mbKnown = false;
        float mfDistance = 0.0f;
        Vector4 mRect;
        float mfLeaves = 0.0f;
    };
    EscapeSearch mEscapeSearch;
    // The target's position along the spline, walked on from the last target's segment: the
    // target moves on a little each step (a spline's points stay as they are once it is loaded).
    std::optional<TrafficSpline::RisingWalk> mTargetWalk;
};

// What a special vehicle's class sets when it is constructed: its kind flags (on top of splined
// traffic), the evasive swerve (holds 0.4 s, keeps the obstacle's side, steers 0.21), the twinkle,
// burning (the health drains once it stops driving) and the quick explosion.
struct SpecialVehicleSettings {
    Object::EType meKind = Object::E_TYPE_NONE;
    bool mbEvasive = false;
    bool mbTwinkles = false;
    bool mbBurning = false;
    bool mbQuickExplode = false;
};

// The special vehicles the features call (and the schedule's substitutes): splined traffic with a
// few tuning fields of their own, which Construct sets from the class's settings.
class TrafficSpecialVehicle : public TrafficVehicleSplined {
public:
    static constexpr float KF_EVASIVE_SWERVE_HOLD = 0.4f;
    static constexpr float KF_EVASIVE_SWERVE_STEER = 0.21f;

    explicit TrafficSpecialVehicle(const SpecialVehicleSettings& settings) : mSettings(settings) { }

    using TrafficVehicleSplined::Construct;
    // Splined traffic of the settings' kind, then the settings.
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;

    const SpecialVehicleSettings& getSettings() const { return mSettings; }

private:
    SpecialVehicleSettings mSettings;
};

// A splined vehicle that replaces a scheduled one once enough traffic has crashed: evasive, and
// it twinkles.
class TrafficSpecial : public TrafficSpecialVehicle {
public:
    TrafficSpecial();
};

} // namespace ZarvoLib
