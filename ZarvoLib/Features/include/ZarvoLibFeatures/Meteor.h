#pragma once
// One meteor of the meteor shower: a world object that falls for 2 s towards a target on the
// ground (its shadow growing under it, a smoke trail behind it, on fire), strikes with a blast,
// destroys whatever object its crater touches in the first physics step after the impact, leaves
// a crater that is a static obstacle until 4.5 s, and fades away; it is finished at 5 s. A meteor
// that strikes the player's vehicle does not destroy it: it explodes over it and the player
// drives in again. Times are simulation seconds. Main thread only; inside the physics step it only
// sets flags and calls Destroy.

#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class Model3D;

class Meteor : public Object {
public:
    // The crater body's position lies this far from the impact point (metres).
    static Vector3 K_PHYSICS_BODY_OFFSET;
    // The crater's outline, pixels of a crater of scale 1.
    static constexpr int KI_NUM_CRATER_POINTS = 8;
    static const Vector2 KA_CRATER_OUTLINE[KI_NUM_CRATER_POINTS];
    // The impact point lies this far above the target (metres).
    static constexpr float KF_TARGET_LIFT = 0.0275f;
    // The rock falls from this far away (metres), along the fall direction, for this long.
    static constexpr float KF_FALL_DISTANCE = 200.0f;
    static constexpr float KF_FALL_TIME = 2.0f;
    // The impact blast: maximum radius (metres), force, and its centre's offset from the meteor.
    static constexpr float KF_BLAST_RADIUS = 30.0f;
    static constexpr float KF_BLAST_FORCE = 3000.0f;
    static constexpr float KF_SHADOW_DEPTH = 0.802f;
    static constexpr float KF_DUST_RING_DEPTH = 0.792f;

    Meteor();
    ~Meteor() override;

    // Aims the meteor at target and starts its fall: the crater scale, three values kept for the
    // crater's look (unused), and the shadow's scale.
    void Construct(Vector3 target, float craterScale, float unused1, float unused2, float unused3,
                   float shadowScale);
    bool getDoesSmashbreakerDamage() override { return false; }
    bool Unload() override;
    void Update(StepTime step) override;
    // In the first physics step after the impact: the other object is destroyed (the player's
    // vehicle instead drives in again under an explosion). The contact acts as the base decides.
    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override;

    void TriggerImpact();
    void SetupPhysicsBody();
    void DrawMeteor3D(Camera& camera);
    void DrawShadow();
    void DrawDustRing();
    // The end timeline has reached "finished" (5 s).
    bool IsFinished() const;
    bool getIsSmoking() const { return mbSmoking; }
    bool getIsOnFire() const { return mbOnFire; }
    Vector3 getTarget() const { return mTarget; }
    Vector3 getFallingPosition() const { return mPosition3D; }
    Vector3 getPlayerHitPosition() const { return mPlayerHitPosition; }
    bool getHasJustImpacted() const;

    Animator mAnimator;
    int miShadowAlphaTimeline = -1;
    int miFallTimeline = -1;
    int miHeightTimeline = -1;
    int miCraterTimeline = -1;
    int miRingAlphaTimeline = -1;
    int miRingScaleTimeline = -1;
    int miRockTimeline = -1;
    int miEndTimeline = -1;

    Vector3 mTarget;
    Model3D* mpRockModel = nullptr;
    Model3D* mpEmbeddedModel = nullptr;
    Model3D* mpCraterModel = nullptr;
    Model3D* mpScorchModel = nullptr;
    Matrix mTiltMatrix;
    Matrix mGroundMatrix;
    CGtTexture* mpShadowTexture = nullptr;
    CGtTexture* mpDustRingTexture = nullptr;
    MixerInstance* mpWhooshSound = nullptr;
    MixerInstance* mpImpactSoundInstance = nullptr;
    float mfCraterScale = 0.0f;
    float mfUnused1 = 0.0f;
    float mfUnused2 = 0.0f;
    float mfUnused3 = 0.0f;
    float mfShadowScale = 0.0f;
    Smoke mSmoke;
    MeteorSmokeTrail mSmokeTrail;
    Fire mFire;
    Smashbreaker mBlast;
    Explosion mExplosion;
    Vector3 mPlayerHitPosition;
    // The falling rock's drawn position.
    Vector3 mPosition3D;
    Vector2 mFallDirection;
    bool mbSmoking = false;
    bool mbOnFire = false;
};

} // namespace ZarvoLib
