#pragma once
// The base of every car in a junction (traffic, parked, special and the player's vehicles): a
// world object with a vehicle type, an integer health, a state machine, four drive inputs driving
// a two-axle tyre model on its physics body every step, a smashbreaker of its own, skid marks,
// an engine loop and one model per state.
//
// Life cycle: the owner constructs it, calls Construct (type, report flag, kind), Load (a dynamic
// box body of the type's size and the given mass, and the models), Reset, then Update once per
// simulation step, and Unload before deleting it.
//
// States: driving (0) -> crashed (1) -> burning (2, health 0, queued with the traffic manager to
// explode) -> exploded (3, a wreck that stays, game mode 0) or vanishing (5, body disabled, fading
// out) -> vanished (6, 2.5 s later); frozen (7) in an ice cube for 10 s and back to the state
// before freezing; shattering (8) when a frozen vehicle is hit, shattered (9) 0.5 s later. 4 is
// never entered. Reset returns to driving.
//
// Damage: impacts (contacts, blasts, super features) take health; below 1 health the vehicle
// crashes and ignites, and once its countdown has run out the traffic manager explodes it, which
// fires its own blast one level above the level that ignited it (at most 9). Contact handling
// runs inside the physics step, where a vehicle is only crashed, damaged, ignited or shattered;
// bodies are disabled only outside the step (Explode, asserted).
//
// Units: metres, metres per second, kilograms, seconds of the simulation step (the StepTime its
// update is handed), degrees for the maximum steering angle. The vehicle's long axis is its body's
// local y axis and forward is local -y: axle 0 at +0.45 x length is the rear (driven) axle, axle 1
// the front (steered) one. Main thread only.

#include <memory>
#include <optional>

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibPulse/Spring2d.h"
#include "ZarvoLibRendering/WheelSpinSmoke.h"
#include "ZarvoLibWorld/BonusScoreType.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/StepTime.h"
#include "ZarvoLibWorld/VehicleStates.h"

namespace ZarvoLib {

class CGtTexture;
class FireGroup;
class MixerInstance;
class Skid;
class VehicleType;

// The states and the ignition countdown are VehicleStates' (EVehicleState, KF_TIME_TO_EXPLODE).
class Vehicle : public Object, public VehicleStates {
public:
    enum EImpactReason : int { E_IMPACT_REASON_COLLISION = 1, E_IMPACT_REASON_SMASHBREAKER = 2 };

    static constexpr int KI_NUM_MODELS = 10;
    static constexpr int KI_NUM_WHEELS = 4;
    // How long a vehicle stays frozen, seconds.
    static constexpr float KF_FROZEN_TIME = 10.0f;
    // The countdown of quick explosions, the last hurrah's and Destroy, seconds.
    static constexpr float KF_QUICK_EXPLODE_TIME = 0.1f;
    static constexpr float KF_SHATTER_TIME = 0.5f;
    static constexpr float KF_VANISH_TIME = 2.5f;
    static constexpr float KF_MAX_STEERING_ANGLE = 60.0f;
    // The highest level of a blast.
    static constexpr int KI_MAX_EXPLOSION_LEVEL = 9;
    // The gas feature's key.
    static const vystl::wstring ksGasFeatureName;

    static int mMonitorPage;
    static int mUpdateWheelsMon;
    static int mSmashbreakerMon;
    static int mSlidingMon;
    static int mBaseObjectUpdateMon;

    // Every member zero or default, no smashbreaker, no models.
    Vehicle();
    // Leaves the traffic manager's explosion queue.
    ~Vehicle() override;
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // Set-up: the type (not owned), the report flag passed to every crash report, and the kind;
    // E_TYPE_VEHICLE is added to the kind.
    virtual void Construct(VehicleType* type, bool report, EType kind);
    // The models (a variant picked at random), the size from the type and a dynamic box body of
    // the given mass (kilograms) at the origin. The name is not used.
    void Load(const vystl::wstring& name, float mass);

    // Overrides of the object's operations.
    void StopAudio() override;
    float GetSmashbreakerRadius() override;
    float GetSmashbreakerForce() override;
    bool getCrashesPlayer() override;
    bool Unload() override;
    bool getInAir() override;
    Matrix getModelRotation() override;
    void Reset() override;
    void UpdateTornadoForces(StepTime step) override;
    void Destroy() override;
    bool getIsCurrentlyExplodable() override;
    bool getHasExploded() override { return meState == E_VEHICLE_STATE_EXPLODED; }
    bool getIsCurrentlyUndamaged() override { return meState == E_VEHICLE_STATE_DRIVING; }
    bool getIsCollidableWithEnvironment() override { return meState != E_VEHICLE_STATE_VANISHING; }
    void UpdateTidalWave() override;
    void UpdateMonster() override;
    void HitBySuperFeature() override;
    void UpdateManholes(StepTime step) override;
    void UpdateShattering(StepTime step) override;
    void UpdateFreezing(StepTime step) override;
    void UpdateMagnet() override;
    void Update(StepTime step) override;
    void OnStartFallingOut(bool quake) override;
    float getDistanceMoved() override;

    // The vehicle's own virtual operations.
    virtual bool getAllowedPlayAudio() { return true; }
    virtual bool getIsUnloadable() { return false; }
    // 10 up to 2500 kg, rising to 35 at 5000 kg and above.
    virtual float GetScorchMarkRadius();
    virtual void UpdateSliding() { }
    // Fires the vehicle's blast at the level.
    virtual void TriggerSmashbreaker(int level);
    virtual void StartCrashing(Vector3 position, Object* other);
    // The damage an impact does; unchanged here.
    virtual int ModifyHealthDamage(EImpactReason /*reason*/, int damage) { return damage; }
    // An impact: the reason, its damage, where, the level of a blast, the countdown to give an
    // ignition, the other object (may be null), whether the player caused it, whether it was
    // strong, and its velocity.
    virtual void ImpactVehicle(EImpactReason reason, int damage, Vector3 position, int level,
                               float timeToExplode, Object* other, bool byPlayer, bool strong,
                               Vector2 velocity);
    using Object::Draw;
    virtual void Draw(Camera& camera);
    virtual void AddBlobbyShadow();
    virtual void DrawWheelSpin(Camera& camera);
    virtual void DrawIndicators(Camera& /*camera*/) { }
    virtual void DrawHealth(Camera& camera);
    virtual void DrawPuntDistance(Camera& camera);
    virtual void DrawLights(Camera& /*camera*/) { }
    virtual float GetVehicleDirectionBias() { return 0.0f; }
    // 0.7 while it snows, else 1.
    virtual float GetFrictionFactor(bool snowing);

    // Damage.
    // Burning with health 0, queued to explode after the seconds given, with a fire.
    void Ignite(float seconds);
    // Exploded (game mode 0) or vanishing with the body disabled; fires the vehicle's blast,
    // reports the explosion, starts the explosion effect and debris. Outside the physics step.
    void Explode();
    // A frozen vehicle hit: its ice cube breaks (once).
    void Shatter();
    // A running blast reaches the vehicle: centre, the band from inner to outer radius (metres),
    // the force, the level, whether the player fired it, the source's type (for a vehicle), whether
    // it damages, and the source's id.
    void UpdateSmashbreakerForces(Vector3 centre, float inner, float outer, float force, int level,
                                  bool byPlayer, VehicleType* sourceType, bool doesDamage,
                                  const ObjectId* source);
    // Whether the blast impact counted (one per 0.2 s).
    bool OnSmashbreakerImpact(int damage, int level, float timeToExplode, bool byPlayer,
                              VehicleType* sourceType, const ObjectId* source);

    // World effects.
    // The weather the wheels' grip depends on. The wheels ask it once a step for both axles:
    // each question is a search of the feature table by key, and nothing the wheels do changes
    // the answers.
    struct GroundWeather {
        bool mbSnowing = false;
        // Raining or snowing.
        bool mbWet = false;
    };
    static GroundWeather GetGroundWeather();
    // What both axles' ground forces depend on beyond each axle's velocity, gathered once a step
    // (the wheels change none of it): the weather, whether the vehicle is in the air, whether it is
    // the player's, whether it grips as a driving vehicle (the player's always does) and its
    // friction factor in that weather.
    struct WheelGround {
        GroundWeather mWeather;
        bool mbInAir = false;
        bool mbPlayer = false;
        bool mbDrivingGrip = false;
        float mfFrictionFactor = 1.0f;
    };
    WheelGround GetWheelGround();
    // The ground force of axle k in the axle's frame for the axle-frame velocity on that ground;
    // ramp: the grip of a crashed vehicle over its first second (min(1, time in state)).
    Vector2 GetLocalGroundFriction(Vector2 velocity, float ramp, int axle, const WheelGround& ground);
    // The pull towards the sink centre while at least two corners lie inside a sink polygon.
    Vector2 GetWorldSinkingForce();
    Vector3 getFrontLeftWheelPosition();
    Vector3 getFrontRightWheelPosition();
    Vector3 getBackLeftWheelPosition();
    Vector3 getBackRightWheelPosition();
    void AddSkidPoints();
    void StopSkids();
    // The skid manager drops a skid this vehicle may still point to.
    void RemoveSkidReference(Skid* skid);
    void UpdateWheelSpin();
    void UpdateBodyRoll(StepTime step);
    // The two wheel-spin smokes (the player's vehicle makes them).
    void CreateWheelSpinSmoke(float layerDepth, float size);
    // The first of the two wheel-spin smokes; null while there are none.
    const WheelSpinSmoke* getWheelSpinSmoke() const { return mpWheelSpinSmoke.get(); }

    // Drawing.
    void DrawSmashbreaker(Camera& camera);
    // The blob shadow's quad: false when the vehicle casts none.
    bool GetBlobbyShadow(Vector3& centre, Vector3& right, Vector3& down, Color& colour);

    // Geometry.
    // From the point to the first edge of the footprint that the segment from the point to the
    // centre crosses; from the point to the centre when the point lies inside.
    Vector3 VectorToVehicle(Vector3 point);
    // The shortest distance between the vertices of both bodies' polygons.
    float GetDistanceToObject(Object* other);
    void UpdateIsInPlayArea();

    // Queries and small operations.
    EVehicleState getCurrentState() const { return meState; }
    void SetState(EVehicleState state) { meState = state; }
    int getHealth() const { return miHealth; }
    int getOriginalHealth() const;
    VehicleType* getVehicleType() const { return mpType; }
    Smashbreaker* getSmashbreaker() const { return mpSmashbreaker; }
    bool getIsCrashing() const { return meState != E_VEHICLE_STATE_DRIVING; }
    bool getIsShatteredState() const { return meState == E_VEHICLE_STATE_SHATTERED; }
    bool getReadyToExplode() const { return mfTimeToExplode < 0.0f; }
    float getTimeToExplode() const { return mfTimeToExplode; }
    float getTimeInState() const { return mfTimeInState; }
    int getExplosionLevel() const { return miExplosionLevel; }
    bool getJustCrashed() const { return mbJustCrashed; }
    bool getIsAllowedEscape() const { return mbAllowedEscape; }
    bool getTreatLikeProp() const { return mbTreatLikeProp; }
    void setTreatLikeProp(bool treat) { mbTreatLikeProp = treat; }
    void setQuickExplode(bool quick) { mbQuickExplode = quick; }
    bool getQuickExplode() const { return mbQuickExplode; }
    bool getCanZudavOnImpact() const { return mbCanZudavOnImpact; }
    bool getPreviousImpactByPlayerSmashbreaker() const { return mbPreviousImpactByPlayerSmashbreaker; }
    // The player has a vehicle and its current one is this.
    bool getIsPlayer() const;
    bool IsGoldCar() const;
    bool IsGasTanker() const;
    bool IsDumpster() const;
    bool getInPlayArea() const { return mbInPlayArea; }
    bool getNearPlayAreaEdge() const { return mbNearPlayAreaEdge; }
    float getDriveGain() const { return mfDriveGain; }
    MixerInstance* getEngineSound() const { return mpEngineSound; }
    const RandomAudio& getShatterSound() const { return mShatterSound; }
    float getFrozenTime() const { return mfFrozenTime; }
    float getShatterTime() const { return mfShatterTime; }
    float getThawTime() const { return mfThawTime; }
    EVehicleState getStateBeforeFreezing() const { return meStateBeforeFreezing; }
    float getRollAngle() const { return mfRollAngle; }
    Vector3 getRollAxis() const { return mRollAxis; }
    Skid* getTyreSkid(int wheel) const { return maTyreSkids[wheel]; }
    bool getSkidsActive() const { return mbSkidsActive; }
    const FireGroup* getFireGroup() const { return mpFireGroup; }
    Model3D* getModel(int state) const { return mpModels != nullptr ? mpModels[state] : nullptr; }
    // Stop brake 1; a driving vehicle also fades out.
    void PrepareForEndSequence();

    // The four drive inputs: throttle and brake in units of the drive gain (throttle 1 drives at
    // 100 mph), stop brake above 0 stops the vehicle, steer in -1 ... 1 of the maximum angle.
    float mfThrottle = 0.0f;
    float mfBrake = 0.0f;
    float mfStopBrake = 0.0f;
    float mfSteer = 0.0f;
    // Written by the traffic's contact handling.
    Vector3 mLastContactPoint;
    // A danger-zone collision was handled: the explosion's blast then does not run.
    bool mbDangerZoneHandled = false;
    // The health drops over time once the vehicle stops driving (some special vehicles).
    bool mbHealthDrain = false;
    // Update brackets its stretches with the performance monitors.
    bool mbMonitorsEnabled = false;
    bool mbAllowedEscape = false;
    bool mbSliding = false;

protected:
    // The model of the state (of the state before freezing while frozen); null for none.
    Model3D* ModelOfState() const;
    // Tyre forces of both axles and the sinking pull (Update's third step).
    void UpdateWheels();
    // The front axle's frame: CreateRotationZ(angle) and the plane block of its inverse, kept for
    // the angle they were made for (a vehicle standing or driving straight keeps its wheels' angle
    // from step to step).
    struct FrontAxle {
        float mfAngle = 0.0f;
        bool mbKnown = false;
        Matrix mRotation;
        Matrix mInverse;
    };
    const FrontAxle& FrontAxleTurnedBy(float angle);
    // What the play-area flags were last worked out from (floats only, compared as bits; the
    // transform's four floats as the body holds them).
    struct PlayAreaKey {
        float mafTransform[4] = {};
        Vector2 mBodyOffset;
        float mfWidth = 0.0f;
        float mfLength = 0.0f;
        Vector2 mHandle;
        Microsoft::Xna::Framework::Vector4 mArea;
    };
    void ReplaceDebris();
    void SetVehicleModels();
    // Points the object's models at the vehicle's own table, emptied.
    void UseOwnModels();
    Model3D* GetVehicleModel(int kind, int variant) const;
    void StartMonitor(int monitor) const;
    void StopMonitor(int monitor) const;
    void ApplyForceAtBodyPoint(Vector2 force, float localX, float localY);

    Vector2 mBodyRollLowerLimit;
    Vector2 mBodyRollUpperLimit;
    Vector2 mPreviousLocalVelocity;
    Vector2 mLocalVelocity;
    Vector2 mLocalAcceleration;
    Spring2d mBodyRollSpring;
    bool mbZudavReport = false;
    bool mbQuickExplode = false;
    bool mbCanZudavOnImpact = false;
    bool mbJustCrashed = false;
    bool mbPreviousImpactByPlayerSmashbreaker = false;
    bool mbTreatLikeProp = false;
    float mfTimeInState = 0.0f;
    float mfTimeToExplode = 0.0f;
    float mfMaxSteeringAngle = 0.0f;
    int miExplosionLevel = 0;
    int miHealth = 0;
    VehicleType* mpType = nullptr;
    // The vehicle's blast, made by Construct in storage of its own (no heap call when traffic
    // arrives); mpSmashbreaker points into it.
    std::optional<Smashbreaker> mSmashbreaker;
    Smashbreaker* mpSmashbreaker = nullptr;
    // The models by state, which mpModels points to once constructed.
    Model3D* maModelsByState[KI_NUM_MODELS] = {};
    float mfDriveGain = 0.0f;
    EVehicleState meState = E_VEHICLE_STATE_DRIVING;
    bool mbPuntTracking = false;
    Vector3 mPuntStart;
    MixerInstance* mpEngineSound = nullptr;
    Skid* maTyreSkids[KI_NUM_WHEELS] = {};
    Skid* maSnowSkids[KI_NUM_WHEELS] = {};
    std::unique_ptr<WheelSpinSmoke[]> mpWheelSpinSmoke;
    float mfTornadoTimer = 0.0f;
    float mfVanishTimer = 0.0f;
    CGtTexture* mpTexture = nullptr;
    float mfFrozenTime = 0.0f;
    float mfShatterTime = 0.0f;
    float mfThawTime = 0.0f;
    EVehicleState meStateBeforeFreezing = E_VEHICLE_STATE_DRIVING;
    RandomAudio mShatterSound;
    float mfDrainTick = 0.0f;
    float mfManholeTimer = 0.0f;
    bool mbSkidsActive = false;
    bool mbInPlayArea = false;
    bool mbNearPlayAreaEdge = false;
    FireGroup* mpFireGroup = nullptr;
    FrontAxle mFrontAxle;
    PlayAreaKey mPlayAreaKey;
    bool mbPlayAreaKeyKept = false;
};

} // namespace ZarvoLib
