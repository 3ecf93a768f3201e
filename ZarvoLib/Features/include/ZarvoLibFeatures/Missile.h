#pragma once
// The missile the missile truck fires when it explodes: a world object that leaves the truck in
// the direction the truck faces, flies a spline that overshoots its target, circles it once and a
// quarter and dives onto it, rising from a height of 1 at launch to 20 at half the flight and back
// to 1 at the arrival; there it blasts the traffic around (radius 25 m, force 13000, vehicles hit
// ignite through the missile truck's explosion time), explodes, throws debris and leaves a static
// body, and it is finished 5 s of simulated time after the impact. It touches nothing in the
// physics world (CanCollide is false for every body).
//
// Its owner (the missile truck feature) keeps one by value: Construct loads it (a table slot, its
// model and effects), FlyTowardsTarget launches it, Update runs it once a frame, Unload gives the
// slot and the body back; a later launch reuses the object. Units: metres, seconds of simulated
// time (the StepTime handed to Update), radians. Main thread only; the body is made in Update,
// never inside the physics step.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibRendering/TextureSet.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibRendering/SplineHelper.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;
class MixerInstance;
class Model3D;

class Missile : public Object {
public:
    // Metres per second along the spline.
    static constexpr float KF_SPEED = 150.0f;
    // The spline passes this far beyond the target before it loops round it.
    static constexpr float KF_OVERSHOOT = 70.0f;
    // The loop round the target: its radius (metres) and five points a quarter turn apart.
    static constexpr float KF_LOOP_RADIUS = 52.5f;
    static constexpr int KI_LOOP_POINTS = 5;
    static constexpr float KF_SPLINE_RESOLUTION = 10.0f;
    // Heights above the spline: at launch and arrival, and at half the flight.
    static constexpr float KF_END_HEIGHT = 1.0f;
    static constexpr float KF_PEAK_HEIGHT = 20.0f;
    // The flame and the trail sit this far behind the missile.
    static constexpr float KF_TRAIL_OFFSET = 8.0f;
    // The flame's frames cycle in this time.
    static constexpr float KF_FLAME_CYCLE = 0.3f;
    static constexpr float KF_BLAST_RADIUS = 25.0f;
    static constexpr float KF_BLAST_FORCE = 13000.0f;
    // Simulated seconds from the impact to the end.
    static constexpr float KF_FINISH_TIME = 5.0f;
    static constexpr float KF_FINISH_ROUNDING = 1e-4f;
    // The static body left at the impact: its half extents (metres) and damping.
    static constexpr float KF_BODY_HALF_WIDTH = 18.0f;
    static constexpr float KF_BODY_HALF_LENGTH = 66.0f;

    Missile();
    ~Missile() override;

    // Loads the missile at the truck (its position and heading; zero when the truck is gone or has
    // no body). A missile still loaded is unloaded first, so that it never holds two slots. False
    // when the object table is full: the missile then stays unloaded.
    bool Construct(const ObjectId* truck);
    // Launches the loaded missile at the target: the flight spline, its sound and its trail.
    void FlyTowardsTarget(Vector3 target);
    bool Unload() override;
    // While flying: along the spline until the impact, then the blast, explosion and debris and
    // the countdown to the end. The missile stays where it struck.
    void Update(StepTime step) override;
    bool CanCollide(b2Body* /*other*/) override { return false; }
    // The trail, flame and model in flight; after the impact the blast ring, the explosion and the
    // debris (not into the shadow pass). Into the caller's open sprite batch.
    void Draw(Camera& camera);
    using Object::Draw;

    bool getIsLoaded() const { return mbIsLoaded; }
    bool getIsFlying() const { return mbIsFlying; }
    bool getHasImpacted() const { return mbHasImpacted; }
    // Impacted, and 5 s of simulated time have passed since (counting the impact's own step). The
    // countdown is done once it reaches zero, give or take the rounding of the steps taken from it:
    // steps that divide 5 s would otherwise leave it at exactly 0 or a hair above it.
    bool getIsFinished() const { return mbHasImpacted && !(mfFinishCountdown > KF_FINISH_ROUNDING); }
    Vector3 getTarget() const { return mTarget; }
    Vector3 getDirection() const { return mDirection; }
    float getAngle() const { return mfAngle; }
    // The height above the spline now (the height timeline's value).
    float getHeight() { return mAnimator.GetFloat(miHeightTimeline); }
    // The flight's length along the sampled spline (metres); its time is this over KF_SPEED.
    float getFlightLength() const { return mfFlightLength; }
    float getDistance() const { return mfDistance; }
    const SplineHelper& getSpline() const { return mSpline; }
    const Smashbreaker& getBlast() const { return mBlast; }
    const MixerInstance* getFlightSound() const { return mpFlightSound; }
    const MeteorSmokeTrail& getTrail() const { return mTrail; }

    void CheckForImpact();
    void Impact();
    // A static body at the missile, touching nothing; made once.
    void SetupPhysicsBody();
    void CreateFlightPathSpline();
    // The tangent of a loop point p: a quarter turn of (p - target) in the loop's sense, of length
    // f x 1.25 (zero for turn 0).
    Vector3 GetTangent(Vector3 p, float f, int turn) const;

private:
    void DrawTrail();
    void DrawMissile(Camera& camera);
    // Back to the state before a launch.
    void ClearFlight();

    Model3D* mpModel3D = nullptr;
    TextureSet mFlameFrames;
    MeteorSmokeTrail mTrail;
    Smashbreaker mBlast;
    MixerInstance* mpFlightSound = nullptr;
    SplineHelper mSpline;
    vystl::vector<Vector3> maControlPoints;
    vystl::vector<Vector3> maTangents;
    Vector3 mTarget;
    Vector3 mDirection;
    Vector3 mTrailPosition;
    float mfAngle = 0.0f;
    float mfFlameTimer = 0.0f;
    float mfFinishCountdown = -1.0f;
    float mfDistance = 0.0f;
    float mfFlightLength = 0.0f;
    bool mbIsFlying = false;
    bool mbHasImpacted = false;
    bool mbIsLoaded = false;
    Animator mAnimator;
    int miHeightTimeline = -1;
};

} // namespace ZarvoLib
