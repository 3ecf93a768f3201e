#pragma once
// The player's car: it drives in toward the drive-in target, crashes on its first real impact
// (unlocking the smashbreaker when that was into traffic, asking for a try-again otherwise), and
// is then pushed by the afterflick in the short windows that nudges, blasts and the crash open.
// It also runs the force fields, the drive-off at a stage's end, its glow, its fire after a
// blast, its skid marks and its sounds. Main thread only.

#include <optional>

#include "XnaSystem/Random.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibRendering/TrailManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/KeyTimeline.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class PlayerGlowManager;

class PlayerVehicle : public BasePlayerVehicle {
public:
    // An afterflick window after a crash or a blast of the player's, and after a nudge (s).
    static constexpr float KF_CRASH_AFTERFLICK_TIME = 2.5f;
    static constexpr float KF_NUDGE_AFTERFLICK_TIME = 0.15f;
    static constexpr float KF_IMPACT_AFTERFLICK_TIME = 1.5f;
    // A nudge's flick pushes during this long and within this distance of the nudge point.
    static constexpr float KF_NUDGE_PUSH_TIME = 0.2f;
    static constexpr float KF_NUDGE_PUSH_DISTANCE = 5.0f;
    // No nudge at or above this speed (m/s).
    static constexpr float KF_MAX_NUDGE_SPEED = 10.0f;
    // A force field's push (N) and how long one impact lasts (s).
    static constexpr float KF_FORCEFIELD_FORCE = 800000.0f;
    static constexpr float KF_BARRIER_TIME = 1.0f;

    PlayerVehicle() = default;
    ~PlayerVehicle() override;
    PlayerVehicle(const PlayerVehicle&) = delete;
    PlayerVehicle& operator=(const PlayerVehicle&) = delete;

    using BasePlayerVehicle::Construct;
    virtual void Construct(VehicleType* type, Vector3 position);

    void StartPlayingStage() override;
    // While the game is paused the wind of a car in the air is paused with it.
    void UpdatePaused() override;
    void TriggerPlayerVehicleSmashbreaker(float radius, float force, bool detonated, bool report) override;
    void TriggerPlayerVehicleNudge() override;
    bool getHasJustLeft() override;
    void CheckHaveImpactedWithForcefields(StepTime step) override;
    bool getImpactingWithBarrier() override { return mbImpactingWithBarrier; }
    float GetAfterflickTimeRemaining() override { return mfAfterflickTimeRemaining; }
    bool getIsLastAfterflickCausedBySmashbreaker() override { return mbSmashbreakerAfterflick; }
    void StartLeaving(Vector3 point) override;
    void UpdateLeaving(StepTime step) override;
    void OnSmashbreakerImpact(Vector3 push, float intensity, bool fromPlayer) override;
    bool getIsAfterflickActive() override { return mfAfterflickTimeRemaining >= 0.0f; }
    bool getIsSmashbreakerAfterflickActive() override
    {
        return mfAfterflickTimeRemaining >= 0.0f && mbSmashbreakerAfterflick;
    }
    bool getIsLeaving() override { return mbLeaving; }
    void setIsLeaving(bool leaving) override { mbLeaving = leaving; }

    bool Unload() override;
    void Reset() override;
    void Update(StepTime step) override;
    void StartCrashing(Vector3 position, Object* other) override;
    void StopAudio() override;
    // The landing's dust and its sound, played once.
    void PlayLanding() override;
    bool CancelLanding() override;
    bool getIsFallingOut() override;
    // The car is kept, not unloaded: under control and outside the last hurrah its fall is
    // reported to play (counted, and the car drives in again); otherwise nothing happens.
    void OnFellOut() override;
    // A falling car's fire goes out with its sound.
    void OnStartFallingOut(bool quake) override;
    // Through a manhole's water: the car trails it again.
    void CollidedWithManhole() override;
    // The fade and the end of the wheel-spin smoke.
    void StartFadeOut() override;
    // The glow's flash, none while the simulation is paused (the last step the vehicle was told
    // of paused it).
    float getFlashAmount() override;
    // Super features do not throw the player's car.
    void UpdateTornadoForces(StepTime /*step*/) override { }
    void UpdateTidalWave() override { }
    void UpdateMonster() override { }
    void Draw(Camera& camera) override;

    float getTimeSinceStill() const { return mfTimeSinceStill; }
    float getAfterflickElapsed() const { return mfAfterflickElapsed; }
    bool getHasCrashed() const { return mbHasCrashed; }
    Vector3 getNudgePoint() const { return mNudgePoint; }
    const PlayerGlowManager* getGlow() const { return mpGlow; }
    // The fire and smoke trail after the car's own blast; null before it and in the last hurrah.
    const Fire* getFire() const { return mpFire; }
    const MeteorSmokeTrail* getSmokeTrail() const { return mpSmokeTrail; }
    float getFireTime() const { return mfFireTime; }
    // The car's own sounds of this moment; null when not playing.
    const MixerInstance* getAirSound() const { return mpAirSound; }
    const MixerInstance* getLandingSound() const { return mpLandingSound; }
    const MixerInstance* getSkidSound() const { return mpSkidSound; }
    TrailId getTrail() const { return mTrail; }

    // The force field's push direction named by a polygon name: "east" (-1, 0), "west" (1, 0),
    // "north" (0, 1), "south" (0, -1), else zero.
    static Vector2 GetForcefieldDirection(const vystl::wstring& name);

protected:
    void UpdateCrashing();
    void UpdateAfterflick(StepTime step);
    void UpdateDriveOff();
    void UpdateSkids(float dt);
    void UpdateFire(StepTime step);
    // After a manhole's water: a trail while the car moves and the water runs; once it has faded
    // the car counts as dry again.
    void UpdateTrail();
    // The wind loop while the car is off the ground.
    void UpdateAirSound();
    void ForcefieldImpact(Vector3 corner, Vector2 direction);

    MixerInstance* mpLandingSound = nullptr;
    MixerInstance* mpAirSound = nullptr;
    MixerInstance* mpDriveOffSound = nullptr;
    MixerInstance* mpNudgeSound = nullptr;
    float mfAfterflickTimeRemaining = -1.0f;
    float mfAfterflickElapsed = -1.0f;
    bool mbImpactingWithBarrier = false;
    float mfBarrierTimer = 0.0f;
    bool mbLeaving = false;
    float mfLeaveTime = 0.0f;
    bool mbLeaveZoomStarted = false;
    bool mbSmashbreakerFired = false;
    bool mbNudgeRequested = false;
    Vector3 mNudgePoint;
    bool mbHasCrashed = false;
    bool mbSmashbreakerAfterflick = false;
    bool mbWasInAir = false;
    // Whether the last step the vehicle was told of (Update or UpdatePaused) paused the simulation.
    bool mbSimulationPaused = false;
    KeyTimeline mDriveOff;
    Vector3 mDriveOffAnchor;
    Vector3 mLastPosition;
    float mfTimeSinceStill = 0.0f;
    float mfSteerHoldTime = 0.0f;
    float mfSkidTime = -1.0f;
    System::Random mSkidRandom;
    MixerInstance* mpSkidSound = nullptr;
    // The fire and smoke trail after a blast, in room of the car's own (a blast during play makes
    // no heap call); the pointers are null while there are none.
    std::optional<Fire> mFireSlot;
    std::optional<MeteorSmokeTrail> mSmokeTrailSlot;
    Fire* mpFire = nullptr;
    MeteorSmokeTrail* mpSmokeTrail = nullptr;
    float mfFireTime = 0.0f;
    PlayerGlowManager* mpGlow = nullptr;
    // The trail the car lays after a manhole's water.
    TrailId mTrail;
};

} // namespace ZarvoLib
