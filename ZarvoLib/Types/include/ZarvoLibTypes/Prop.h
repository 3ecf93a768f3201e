#pragma once
// A placed prop during play (a lamppost, a billboard, a gas pump, a house): a world object built
// from its prop type. It keeps the prop's health, steps it through its damage states as it is
// hit, and at the end smashes, ignites, explodes or destroys it, telling the world screen at
// every step (for scoring) and starting the effects (debris, fire, explosion, blast ring, scorch
// mark, camera shake, the building's health bar, sounds and the demolition voice-over).
//
// Life: the prop manager makes it (Construct), sets it up for the stage (InitializeForStage),
// updates and draws it every frame, and unloads it (UnloadStage) before deleting it. Its body is
// built from the type's collision outline, split into convex pieces; every counted contact deals
// one point of damage, the same object counting again only after the two have been apart for
// 0.4 s. Contact handling runs inside the physics step: nothing reached from it creates or
// destroys a body; bodies go only in Update (0.5 s after a smash or destroy, 1 s after an
// explosion) and UnloadStage.
//
// Units: the type's outline and the placement are in ground pixels (8 to the metre); everything
// else in metres and seconds of simulation time. Main thread only.

#include <cstdint>

#include "Z4Animator/Animator.h"
#include "ZarvoLibTypes/PropType.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class FireGroup;

class Prop : public Object {
public:
    enum EPropState : int32_t {
        E_STATE_UNDAMAGED = 0,
        E_STATE_SLIGHTLY_DAMAGED = 1,
        E_STATE_FULLY_DAMAGED = 2,
        // Knocked over or flattened; its model fades out.
        E_STATE_SMASHED = 3,
        // Burning; explodes after KF_BURN_TIME.
        E_STATE_ON_FIRE = 4,
        E_STATE_EXPLODED = 5,
        // Destroyed without an explosion of its own.
        E_STATE_DESTROYED = 6,
    };

    // Draw-order step between consecutive placements of a stage.
    static constexpr float KF_LAYER_DEPTH_OFFSET = -0.0001f;
    // Damage of a super-feature hit at zero feature power.
    static constexpr float KF_SUPER_FEATURE_MIN_HITS = 1.0f;
    // Least time between two counted contacts with the same object.
    static constexpr float KF_CONTACT_IMPACT_INTERVAL = 0.4f;
    // A burning prop explodes when it has burnt longer than this.
    static constexpr float KF_BURN_TIME = 2.0f;
    // The body goes this long after a smash or destroy, or after an explosion.
    static constexpr float KF_BODY_REMOVAL_AFTER_DESTROY = 0.5f;
    static constexpr float KF_BODY_REMOVAL_AFTER_EXPLOSION = 1.0f;
    // The smashed model is fully seen up to 0.3 s and gone from 0.5 s.
    static constexpr float KF_SMASHED_FADE_END = 0.5f;
    static constexpr float KF_SMASHED_FADE_TIME = 0.2f;
    // The per-state model table: entries 0 to 4 follow the states; 5 and 6 stay empty.
    static constexpr int KI_NUM_STATE_MODELS = 7;
    // The prop kind flag every prop carries, and the one with which a subclass picks its own model.
    static constexpr int KI_PROP_KIND = E_TYPE_PROP;
    static constexpr int KI_OWN_MODEL_KIND = E_TYPE_MONEY_BAG;

    Prop();
    ~Prop() override;

    // Takes a table slot and sets the prop up at the placement (pixels), with its share of the
    // draw order and its collision flag. False when the object table is full: the prop is then
    // unloaded and must not be used.
    virtual bool Construct(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision);
    // The same with further kind flags.
    virtual bool Construct(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision,
                           EType kind);

    // Picks the models, builds the body, registers a building's health bar and fills the health.
    void InitializeForStage();
    // Releases what the stage and play made: sound, health bar, body, effects, slot.
    void UnloadStage();

    // Overrides of the world object.
    float GetImpactInterval(bool smashbreaker) override;
    int getExplosionStyle() override;
    bool getCrashesPlayer() override;
    float getFlashAmount() override;
    Matrix getModelRotation() override;
    void Reset() override;
    void UpdateTornadoForces(StepTime /*step*/) override { }
    void Destroy() override;
    bool getIsCurrentlyExplodable() override;
    bool getHasExploded() override { return meCurrentState == E_STATE_EXPLODED; }
    bool getIsCurrentlyUndamaged() override { return meCurrentState == E_STATE_UNDAMAGED; }
    bool getIsCollidableWithEnvironment() override { return true; }
    void HitBySuperFeature() override;
    void UpdateTornadoCollision() override;
    void Update(StepTime step) override;
    bool CanCollide(b2Body* other) override;
    bool HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact) override;

    // The prop's own operations that subclasses may replace.
    virtual Model3D* GetPropModel(PropType::EPropImage image);
    // The model of the state (while the body stands, or always without collision), the
    // building's debris and the base model left once the prop is gone.
    virtual void Draw(Camera& camera);
    using Object::Draw;
    virtual bool IaAllowedSmashbreaker(bool byPlayer);
    virtual void Smash(bool bySmashbreaker);
    virtual void DestroyProp();
    virtual void DestroyWithSmashbreaker();

    // One hit of damage points (contact 1, blast 1, super feature 1 + 4 x power).
    void ImpactProp(int damage, bool bySmashbreaker, bool bySuperFeature);
    // Whether a corner of the body's outline lies strictly inside the ring (for buildings).
    bool SphereBodyIntersection(Vector2 centre, float inner, float outer);
    void DrawSmashbreaker(Camera& camera);

    int getHealth() const { return miHealth; }
    PropType* getPropType() const { return mpType; }
    EPropState getCurrentState() const { return meCurrentState; }
    void setImpactVelocity(Vector2 velocity) { mImpactVelocity = velocity; }
    Vector2 getImpactVelocity() const { return mImpactVelocity; }
    bool getIsOnFire() const { return meCurrentState == E_STATE_ON_FIRE; }
    bool getIsCurrentlySmashable() const;
    bool getIsBuilding() const;
    bool getHitByDrivingPlayer() const { return mbHitByDrivingPlayer; }
    float getTimeSinceDestroyed() const { return mfTimeSinceDestroyed; }
    float getBurnTime() const { return mfBurnTime; }
    float getEffectRadius() const { return mfEffectRadius; }
    float getAlphaMultiplier() const { return mfAlphaMultiplier; }
    Vector2 getCentreOffset() const { return mBodyOffset; }
    Vector3 getPlacementPosition() const { return mPlacementPosition; }
    Model3D* getStateModel(int state) const { return mpModels != nullptr ? mpModels[state] : nullptr; }
    Model3D* getBaseModel() const { return mpBaseModel; }
    const Debris* getBuildingDebris() const { return mpBuildingDebris; }
    const FireGroup* getFireGroup() const { return mpFireGroup; }
    bool getHasBuildingHealthBar() const { return mbHasBuildingHealthBar; }
    const Smashbreaker& getSmashbreaker() const { return mSmashbreaker; }

protected:
    void Initialise(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision);
    void SetupCollision();
    void SetBaseObjectProperties();
    void DestroyInternal(EPropState state);
    void DamageEffects();
    void ExplodeImmediately();
    void Ignite();
    void PlaySpeechOnExplode();
    // Replaces the object's debris burst by a new one of the system type at the position.
    void ReplaceDebris(int systemType, Vector3 position, Vector2 direction, float spreadStart,
                       float spreadGrowth);
    Explosion::AudioParams ExplosionAudio() const;
    // The steps of a hit taken while the prop's health lies in the slight (1) or full (2) damage
    // band.
    void DamageStep(int band, EPropState before);

    PropType* mpType = nullptr;
    Smashbreaker mSmashbreaker;
    EPropState meCurrentState = E_STATE_UNDAMAGED;
    Debris* mpBuildingDebris = nullptr;
    Animator mAnimator;
    int miFlashTimeline = -1;
    float mfTimeSinceDestroyed = -1.0f;
    float mfBurnTime = -1.0f;
    Model3D* mpBaseModel = nullptr;
    MixerInstance* mpDestroyedAudio = nullptr;
    int miHealth = 0;
    Vector2 mImpactVelocity;
    float mfLayerDepthOffset = 0.0f;
    bool mbHitByDrivingPlayer = false;
    float mfEffectRadius = 0.0f;
    Vector3 mPlacementPosition;
    bool mbHasBuildingHealthBar = false;
    Matrix mModelRotation;
    // The prop's fires, made on its first ignition; owned.
    FireGroup* mpFireGroup = nullptr;
};

} // namespace ZarvoLib
