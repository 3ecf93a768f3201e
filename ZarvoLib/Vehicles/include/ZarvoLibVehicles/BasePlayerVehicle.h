#pragma once
// The player's vehicle family: a vehicle pushed into the junction at a fixed speed, bounced off
// the stage's force fields, crashed on its first real impact and steered afterwards by the
// afterflick. This base adds the player-only operations (most of them empty here) to the
// vehicle; the player's car is its subclass. Main thread only.

#include "XnaFramework/Vector4.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;

class BasePlayerVehicle : public Vehicle {
public:
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // The drive gain's speed and the speed the vehicle enters with (mph).
    static constexpr float KF_PLAYER_SPEED_MPH = 60.0f;
    static constexpr float KF_INITIAL_SPEED_MPH = 35.0f;
    // The player's front axle turns at most this far (degrees).
    static constexpr float KF_PLAYER_MAX_STEERING_ANGLE = 32.5f;
    // The steering input is clamped to this before it is cubed.
    static constexpr float KF_MAX_STEER_INPUT = 0.6f;

    using Vehicle::Construct;
    using Vehicle::Load;
    using Vehicle::OnSmashbreakerImpact;

    // The vehicle of the type at the position, of the kind given (E_TYPE_VEHICLE is added).
    void Construct(VehicleType* type, Vector3 position, EType kind);
    // The box body of the type's size and mass, and the models.
    void Load();

    virtual void StartPlayingStage();
    // The engine loop: a random sound of the type's engine range (from the view's generator),
    // following the car, for every type whether or not its engine flag is set; also started again
    // when the car drives in again.
    void StartEngineAudio();
    virtual void StopPlayingLevel();
    virtual int GetHealthDamage() { return 0; }
    // Told in each step in which the simulation is paused, in place of Update.
    virtual void UpdatePaused() { }
    virtual void TriggerPlayerVehicleSmashbreaker(float radius, float force, bool detonated, bool report);
    virtual void TriggerPlayerVehicleNudge() { }
    virtual bool getHasJustLeft() { return false; }
    virtual void CheckHaveImpactedWithForcefields(StepTime /*step*/) { }
    virtual bool getImpactingWithBarrier() { return false; }
    virtual float GetAfterflickTimeRemaining() { return 0.0f; }
    virtual bool getIsLastAfterflickCausedBySmashbreaker() { return false; }
    virtual void StartLeaving(Vector3 /*point*/) { }
    virtual void UpdateLeaving(StepTime /*step*/) { }
    // Another object's blast pushes the vehicle.
    virtual void OnSmashbreakerImpact(Vector3 push, float intensity, bool fromPlayer);
    virtual bool getIsAfterflickActive() { return false; }
    virtual bool getIsSmashbreakerAfterflickActive() { return false; }
    virtual Vector4 getSafeZone() { return Vector4(); }
    virtual bool getIsLeaving() { return false; }
    virtual void setIsLeaving(bool /*leaving*/) { }

    // The type's blast radius clamped to [1, 100] and force to [100, 50000].
    float GetSmashbreakerRadius() override;
    float GetSmashbreakerForce() override;
    bool Unload() override;
    void Reset() override;
    // The player's vehicle is neither frozen nor pulled by the magnet.
    void UpdateFreezing(StepTime /*step*/) override { }
    void UpdateMagnet() override { }
    void Update(StepTime step) override;
    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override;
    void StartCrashing(Vector3 position, Object* other) override;

    void setUnderPlayerControl(bool control) { mbUnderPlayerControl = control; }
    bool getUnderPlayerControl() const { return mbUnderPlayerControl; }
    void setStartPosition(Vector3 position) { mStartPosition = position; }
    Vector3 getStartPosition() const { return mStartPosition; }
    // The engine loop; null once the car has crashed or before it plays.
    const MixerInstance* getPlayerEngineSound() const { return mpPlayerEngineSound; }

    // The steering input as the drive model takes it: clamped to +-0.6, then cubed.
    static float ShapeSteering(float input);

protected:
    // Whether the manhole feature's water runs.
    static bool IsManholeFeatureActive();

    MixerInstance* mpPlayerEngineSound = nullptr;
    bool mbUnderPlayerControl = false;
    Vector3 mStartPosition;
};

} // namespace ZarvoLib
