#pragma once
// A car of the junction's traffic. Every simulation step the traffic manager calls Update with the
// stage's focal area: the car steers towards the target point its subclass gives (a point ahead on
// its lane spline for splined traffic), holds its desired speed less a corner slow-down of at most
// 25 %, predicts collisions with the other traffic, crashed parked vehicles, the player's vehicles
// and meteors over a look-ahead of 0.7 s (1 s in rain or snow), and swerves with screeching tyres
// when one is near. Its contact handling (inside the physics step) turns touches into damage,
// impact sounds and punt and shunt reports. It also keeps what the traffic manager needs to remove
// cars that have left: whether it was ever in the focal area and how long no corner of it has been
// in the play area.
//
// Life cycle: the traffic manager constructs it (Construct initialises it: body, skids, swerve
// state), places it, updates it once per simulation step and unloads and deletes it once
// getIsUnloadable is true. Parked vehicles and the special vehicles derive from it.
//
// Traffic arrives and leaves all through a level, so a traffic vehicle of any class takes its
// storage from a fixed pool of slots (TrafficVehiclePool.cpp) rather than the heap: new and
// delete construct and destroy it as ever, without a heap call while the pool has room.
//
// Units: metres, metres per second, seconds of the simulation step; desired speeds in miles per
// hour. Main thread only.

#include <cstddef>

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/CollisionTest.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;

class TrafficVehicle : public Vehicle {
public:
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // Full steer lasts this long into a swerve, then it eases off over as long again (s).
    static constexpr float KF_SWERVE_HOLD = 0.3f;
    static constexpr float KF_SWERVE_STEER = 0.3f;
    // The collision prediction's look-ahead, seconds: dry, and in rain or snow.
    static constexpr float KF_LOOK_AHEAD = 0.7f;
    static constexpr float KF_WET_LOOK_AHEAD = 1.0f;
    // A contact counts as an impact above this relative speed (m/s).
    static constexpr float KF_IMPACT_SPEED = 0.5f;
    // The magnet's damage reaches full strength this far from the player's vehicle (m).
    static constexpr float KF_MAGNET_DAMAGE_DISTANCE = 30.0f;

    static const vystl::wstring ksDumpTruckName;
    static const vystl::wstring ksCarGenericString;
    // The boxes the collision prediction reuses: the other object and this vehicle.
    static CollisionTest::OBB2D mObject1;
    static CollisionTest::OBB2D mObject2;

    // Storage from the traffic vehicle pool (the heap once it is full).
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    // Pool slots in use (vehicles alive).
    static std::size_t PooledVehicles();

    TrafficVehicle() = default;
    // Destroys the swerve sounds.
    ~TrafficVehicle() override;

    using Vehicle::Construct;
    // Vehicle::Construct with the kind plus E_TYPE_TRAFFIC_VEHICLE, then Initialise.
    virtual void Construct(VehicleType* type, bool report, ArrowId arrow, EType kind);
    virtual void Construct(VehicleType* type, bool report, ArrowId arrow);
    // Loads and resets the vehicle, clears the swerve and snow state and starts four new tyre
    // skids and four snow tracks. The bool is not used.
    void Initialise(VehicleType* type, bool unused, ArrowId arrow);

    // Overrides of the vehicle's operations.
    void StopAudio() override;
    bool Unload() override;
    void OnStartFallingOut(bool quake) override;
    void OnStartFallingIntoWater() override;
    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override;
    bool getIsUnloadable() override;
    void UpdateSliding() override;
    void ImpactVehicle(EImpactReason reason, int damage, Vector3 position, int level, float timeToExplode,
                       Object* other, bool byPlayer, bool strong, Vector2 velocity) override;
    // 0.5 while a "car_generic" swerves; else 0.7 while it snows; else 1.
    float GetFrictionFactor(bool snowing) override;

    // The traffic vehicle's own virtual operations.
    // The traffic vehicle (or parked vehicle) whose body that is.
    virtual TrafficVehicle* FindVehicle(b2Body* body);
    virtual void UpdateSkidding();
    virtual void UpdateSwerving(StepTime step);
    virtual void UpdateCrashing();
    // The point to steer for.
    virtual void GetTargetPosition(Vector2* target);
    virtual bool getShouldSwerveToAvoidPlayer() { return true; }
    // Every type but "truck_dump".
    virtual bool SlowDownForCorners();
    virtual bool getIsCurrentlyFollowingPath() { return true; }
    virtual void UpdateDriving();
    virtual float getGetDesiredSpeedMPH() { return 0.0f; }
    using Vehicle::Update;
    // The per-step update with the focal area (left, top, right, bottom).
    virtual void Update(Vector4 focalArea, StepTime step);
    // Seconds until the vehicle leaves the play area: 0 once it has left, else the largest float.
    virtual float TimeUntilEscaped();

    // Collision prediction over the look-ahead: the soonest time of a collision with any
    // candidate (the largest float for none), the side to swerve to, and the distance and extent
    // of the swerve.
    void GetCollisionPrediction(float lookAhead, float& time, bool& left, float& distance, float& extent);
    // The time of the first overlap, in steps of 0.2 s up to 0.8 s, with an object of that matrix,
    // velocity and size (width, length): 0 when already touching, the largest float for none.
    float GetObjectCollisionTime(const Matrix& other, Vector3 velocity, float angularVelocity, Vector2 size,
                                 bool& left, float& distance, float& extent);
    // Starts a swerve to the side for the distance (m), unless one runs.
    void StartSwerving(bool left, float distance, float extent);
    // The steer towards the target: the angle off the forward axis over 60 degrees, in -1 ... 1.
    float GetSteeringTowardsPath(Vector3 right, Vector3 forward);
    void UpdateSnowing();
    void UpdateDangerZoneCollision();
    void UpdateInFocalArea(Vector4 focalArea);

    void HighlightSkids(Color colour);
    void HighlightSnowSkids();
    void StopSnowSkids();
    void AddSnowSkidPoints();

    // Queries.
    float getSpeed() const { return mfSpeed; }
    Vector2 getTargetPosition() const { return mTargetPosition; }
    bool getHasBeenInFocalArea() const { return mbHasBeenInFocalArea; }
    bool getInFocalArea() const { return mbInFocalArea; }
    float getTimeOutOfPlayArea() const { return mfTimeOutOfPlayArea; }
    bool getIsSwerving() const { return mbSwerving; }
    int getSwerveCount() const { return miSwerveCount; }
    bool getSwerveLeft() const { return mbSwerveLeft; }
    float getSwerveHold() const { return mfSwerveHold; }
    float getSwerveSteer() const { return mfSwerveSteer; }
    bool getKeepObstacleSide() const { return mbKeepObstacleSide; }
    float getSwerveDistanceLeft() const { return mfSwerveDistanceLeft; }
    bool getHitByPlayerSmashbreaker() const { return mbHitByPlayerSmashbreaker; }
    float getTimeSinceSmashbreakerHit() const { return mfTimeSinceSmashbreakerHit; }
    bool getSnowSkidsActive() const { return mbSnowSkidsActive; }
    ArrowId getArrow() const { return mArrow; }
    MixerInstance* getSwerveSound() const { return mpSwerveSound; }
    System::Random& getRandom() { return mRandom; }

    // Switches the collision prediction off (tests and tools): the vehicle then never swerves.
    static inline bool mbDEBUGNoCollisionPrediction = false;

private:
    // The traffic's broad-test shares for one pass of the vehicles' updates, which every
    // vehicle's prediction reads (TrafficVehicleContacts.cpp).
    struct BroadTable;
    static BroadTable smBroadTable;

protected:
    // This vehicle's side of the collision prediction, the same against every other object: its
    // centre on the ground, size, velocity, body angle and half its narrow side; the forward axis
    // is the vehicle's for that angle, worked out when first needed.
    struct PredictionSelf {
        TrafficVehicle* mpVehicle = nullptr;
        Vector3 mCentre;
        Vector2 mSize;
        Vector3 mVelocity;
        float mfAngle = 0.0f;
        float mfHalfNarrowSide = 0.0f;
        const Vector3& Forward() { return mpVehicle->ForwardOfAngle(mfAngle); }
    };
    PredictionSelf GetPredictionSelf();
    // The forward axis (sin, -cos) of a body angle, kept for the last angle asked (compared as
    // bits): the driving and the collision prediction ask it of the same angle in a step.
    const Vector3& ForwardOfAngle(float angle);
    // Whether the object centred there is on the side this vehicle swerves left from.
    bool IsOnLeft(PredictionSelf& self, Vector3 otherCentre);
    float GetObjectCollisionTime(PredictionSelf& self, const Matrix& other, Vector3 velocity, Vector2 size,
                                 bool& left, float& distance, float& extent);

    // Ends a running swerve: nothing travelled, the player's charge told, the screech stopped.
    void EndSwerve();
    void DestroySwerveSounds();

    // The angle ForwardOfAngle last worked out and its axis.
    float mfForwardAngle = 0.0f;
    bool mbForwardKnown = false;
    Vector3 mForwardOfAngle;
    Vector2 mTargetPosition;
    // Negative while moving backwards.
    float mfSpeed = 0.0f;
    bool mbHasBeenInFocalArea = false;
    bool mbInFocalArea = false;
    float mfTimeOutOfPlayArea = 0.0f;
    MixerInstance* mpSwerveSound = nullptr;
    MixerInstance* mpSwerveCue = nullptr;
    System::Random mRandom;
    bool mbSwerving = false;
    float mfSwerveTime = 0.0f;
    float mfSwerveDistanceLeft = 0.0f;
    float mfSwerveTravelled = 0.0f;
    float mfSwerveExtent = 0.0f;
    int miSwerveCount = 0;
    bool mbSwerveLeft = false;
    float mfSwerveHold = KF_SWERVE_HOLD;
    // When set, a repeated swerve still turns away from the obstacle.
    bool mbKeepObstacleSide = false;
    float mfSwerveSteer = KF_SWERVE_STEER;
    bool mbSnowSkidsActive = false;
    bool mbSnowSkidsHighlighted = false;
    bool mbSnowSkidsFaded = false;
    bool mbHitByPlayerSmashbreaker = false;
    float mfTimeSinceSmashbreakerHit = 0.0f;
    ArrowId mArrow;
};

} // namespace ZarvoLib
