#pragma once
// The smashbreaker of one world object: a charge in percent and, once triggered, a blast ring
// that grows from its owner at 40 m/s and pushes the traffic, the parked vehicles, the player's
// vehicles and the props in a band 5 m wide just inside its edge. Every vehicle owns one; props,
// meteors and missiles may too. For the player's current vehicle the charge is what the HUD's
// bar shows: it fills over time (100 % in 6.7 s, waiting 0.3 s after every large addition) and
// jumps with additions; a blast spends 100.
//
// States: idle (charging), full (charge at least 100; the full time counts while a blast is
// possible), triggered (the ring grows) and back to idle once the ring passes its maximum
// radius. Units: percent, metres, seconds (the game timestep for the charge delay, the
// simulation timestep for everything else). Main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class Camera;
class Object;
class VehicleType;

class Smashbreaker {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // The intensity at the very edge of a blast.
    static constexpr float KF_MIN_SMASHBREAKER_INTENSITY = 0.75f;
    // The ring grows this fast, metres per second.
    static constexpr float KF_RING_GROWTH = 40.0f;
    // The pushing band's width inside the ring's edge, metres.
    static constexpr float KF_PUSH_BAND = 5.0f;
    // Seconds to fill from 0 to 100 at multiplier 1.
    static constexpr float KF_FILL_TIME = 6.7f;
    // Time-based charging waits this long after a large addition, seconds.
    static constexpr float KF_CHARGE_DELAY = 0.3f;
    // Additions above this many percent pause time-based charging.
    static constexpr float KF_LARGE_ADDITION = 5.0f;
    // Debug switch: triggering does not spend the charge.
    static inline bool mbDEBUGInfiniteSmashbreaker = false;

    // For an owner: charge 0, idle, blast level 1, the owner's vehicle type (for a vehicle) and
    // its ring depth just in front of it.
    explicit Smashbreaker(Object* owner);
    // For owners that construct it in place later: everything 0.
    Smashbreaker() = default;

    // Takes the ring's texture (image 136).
    void LoadContent();
    // Back to idle and empty; the refill multiplier, the centre and the owner's values stay.
    void Reset();
    // Once a frame from the owner's update, by the step's times: charging, and the running blast's
    // pushes. isCurrentPlayerVehicle: the owner is the player's current vehicle (the HUD is told
    // when the charge becomes usable).
    void Update(Object* owner, bool isCurrentPlayerVehicle, StepTime step);
    // Spends 100 (never below 0) and starts a blast centred on the owner: maximumRadius in
    // metres, force at the blast's scale, level passed to every pushed vehicle; start: whether
    // the ring runs.
    void Trigger(Object* owner, float maximumRadius, float force, int level, bool start);
    // Adds to the charge, held to 0 ... 100; a large addition pauses time-based charging.
    void AddPercentage(float amount);
    // 1.0, or during the aftermath 0.97 or 1.04 at random.
    void ResetRefillMultiplier();
    // For a point at offset from a blast's centre: k = 1 - 0.25 x |offset| / radius, and the push
    // normalise(offset) x k x force. Returns k (0.75 at the edge).
    static float GetSmashbreakerForceAndIntensity(Vector3 offset, float radius, float force, Vector3& push);
    // The ring, while a blast runs (not without its texture).
    void Draw(Camera& camera);

    float getSmashbreakerPercentage() const { return mfPercentage; }
    // The charge as it stands, unclamped (a new vehicle takes over its predecessor's).
    void setSmashbreakerPercentage(float percentage) { mfPercentage = percentage; }
    float getSmashbreakerTime() const { return mfSmashbreakerTime; }
    float getSmashbreakerFullTime() const { return mfFullTime; }
    bool getSmashbreakerTriggered() const { return mbTriggered; }
    // A blast is possible now and the charge is at least 100.
    bool getSmashbreakerTriggerable() const;
    float getRadius() const { return mfRadius; }
    float getMaximumRadius() const { return mfMaximumRadius; }
    int getLevel() const { return miLevel; }
    Vector3 getCentre() const { return mCentre; }
    // Moves a blast's centre away from its owner (a meteor's blast lies beside its crater).
    void setCentre(Vector3 centre) { mCentre = centre; }
    float getRefillMultiplier() const { return mfRefillMultiplier; }

    // The ring's texture; null until loaded (the ring is then not drawn).
    CGtTexture* mpRingTexture = nullptr;

private:
    bool IsUsable() const;
    // A running blast's step: the ring grows and pushes every vehicle, the player and the props.
    // Out of line, as nearly every update (every vehicle carries one, every step) runs none, and
    // then keeps none of the pushes' saved registers and frame.
    [[gnu::noinline]] void UpdateBlast(Object* owner, float dt);

    float mfPercentage = 0.0f;
    bool mbTriggered = false;
    float mfRadius = 0.0f;
    float mfSmashbreakerTime = 0.0f;
    float mfFullTime = 0.0f;
    Vector3 mCentre;
    float mfMaximumRadius = 0.0f;
    float mfForce = 0.0f;
    int miLevel = 0;
    float mfChargeDelay = 0.0f;
    VehicleType* mpOwnerType = nullptr;
    float mfLayerDepth = 0.0f;
    float mfRefillMultiplier = 0.0f;
};

} // namespace ZarvoLib
