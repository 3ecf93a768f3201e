// The runtime prop's life, damage and destruction: set-up per stage, the per-frame update with
// its burn and removal timers, the damage bands of a hit and the four ways a prop ends.
#include "ZarvoLibTypes/Prop.h"

#include <algorithm>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"

namespace ZarvoLib {

namespace {

// The buildings' hit flash: up over 0.165 s and down again by 0.33 s.
constexpr float KF_FLASH_PEAK_TIME = 0.165f;
constexpr float KF_FLASH_END_TIME = 0.33f;
// The debris bursts: the damage burst rises 5 m above the prop and spreads to 0.7 x the effect
// radius; the destruction bursts spread over the effect radius, the explosion's wider.
constexpr float KF_DAMAGE_DEBRIS_RISE = -5.0f;
constexpr float KF_DAMAGE_DEBRIS_SPREAD = 0.7f;
constexpr float KF_DAMAGE_DEBRIS_GROWTH = 4.0f;
constexpr float KF_DEBRIS_GROWTH = 8.0f;
constexpr float KF_EXPLOSION_DEBRIS_GROWTH = 15.0f;
// Debris system types: 0 pieces drifting, 1 pieces thrown, 2 smoke.
constexpr int KI_DEBRIS_DRIFT = 0;
constexpr int KI_DEBRIS_THROWN = 1;
constexpr int KI_DEBRIS_SMOKE = 2;
// The demolition voice-over's priority.
constexpr int KI_DEMOLITION_VO_PRIORITY = 7;
// The blast a prop's explosion sets off passes this level to the vehicles it pushes.
constexpr int KI_PROP_BLAST_LEVEL = 1;

} // namespace

Prop::Prop()
{
    // The rotation starts as identity and stays so unless a normal model is found in
    // InitializeForStage.
    mModelRotation = Matrix::getIdentity();
}

Prop::~Prop()
{
    // Deleting null does nothing, so this works whether or not UnloadStage has already deleted
    // both and cleared the pointers.
    delete mpBuildingDebris;
    delete mpFireGroup;
}

bool Prop::Construct(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision)
{
    return Construct(type, position, layerDepthOffset, hasCollision, E_TYPE_NONE);
}

bool Prop::Construct(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision, EType kind)
{
    // The prop bit is merged into the caller's kind, so a prop registered with E_TYPE_NONE is
    // still recognisable as one. On failure nothing below has run: the prop has no type and no
    // model array, and the caller must not go on to set it up.
    if (!Object::Initialise(static_cast<EType>(kind | KI_PROP_KIND)))
        return false;
    Initialise(type, position, layerDepthOffset, hasCollision);
    return true;
}

// Sets what holds for the prop's whole life: type, place, timelines and blast. Models, body and
// health come later, in InitializeForStage, which needs the type and the model array made here.
void Prop::Initialise(PropType* type, Vector2 position, float layerDepthOffset, bool hasCollision)
{
    mModelRotation = Matrix::getIdentity();
    mpType = type;
    meCurrentState = E_STATE_UNDAMAGED;
    delete[] mpModels;
    // The trailing parentheses make every slot null. The array has one slot per state and is
    // indexed by EPropState, not by PropType::EPropImage.
    mpModels = new Model3D*[KI_NUM_STATE_MODELS]();
    const float scale = Ground::getGroundScale();
    // Placements come in ground pixels and the world works in metres: at 8 pixels to the metre,
    // (400, 240) becomes (50, 30, 0).
    mPlacementPosition = Vector3(position.X / scale, position.Y / scale, 0.0f);
    // A negative time means the clock is not running. Setting one to 0 starts it, and Update then
    // advances it.
    mfTimeSinceDestroyed = mfBurnTime = -1.0f;
    mfEffectRadius = 0.0f;
    mfLayerDepthOffset = layerDepthOffset;
    mbHitByDrivingPlayer = false;
    mpBuildingDebris = nullptr;
    mpDestroyedAudio = nullptr;
    mbHasCollision = hasCollision;
    // Every prop gets a flash timeline, but only buildings get keys in it and only they play and
    // advance it.
    mAnimator.CreateTimeline(miFlashTimeline);
    if (getIsBuilding()) {
        mAnimator.AddKey(miFlashTimeline, 0.0f, 0.0f);
        mAnimator.AddKey(miFlashTimeline, KF_FLASH_PEAK_TIME, 1.0f);
        mAnimator.AddKey(miFlashTimeline, KF_FLASH_END_TIME, 0.0f);
    }
    mSmashbreaker = Smashbreaker(this);
    mSmashbreaker.LoadContent();
}

// Fits the prop out for a stage once its models are resident: looks up the model of each state,
// builds the collision and fills the health. Initialise must have run first, since the slots are
// written without a check that the array exists.
void Prop::InitializeForStage()
{
    // A state whose model the type lacks keeps a null slot. DamageStep reads those nulls to decide
    // which damage states the prop can enter.
    for (int i = 0; i < KI_NUM_STATE_MODELS; ++i)
        mpModels[i] = nullptr;
    mpModels[E_STATE_UNDAMAGED] = GetPropModel(PropType::E_NORMAL);
    mpModels[E_STATE_SMASHED] = GetPropModel(PropType::E_SMASHED);
    mpModels[E_STATE_SLIGHTLY_DAMAGED] = GetPropModel(PropType::E_SLIGHT_DAMAGE);
    mpModels[E_STATE_FULLY_DAMAGED] = GetPropModel(PropType::E_FULL_DAMAGE);
    // A burning prop has no model of its own and shares the fully damaged one, so this must follow
    // the line that looks that one up.
    mpModels[E_STATE_ON_FIRE] = mpModels[E_STATE_FULLY_DAMAGED];
    for (int i = 0; i < KI_NUM_STATE_MODELS; ++i) {
        if (mpModels[i] != nullptr)
            mpModels[i]->mbAlphaBlendEnable = mpType->mbAlphaBlend;
    }
    mpBaseModel = GetPropModel(PropType::E_BASE);
    if (mpBaseModel != nullptr)
        mpBaseModel->mbAlphaBlendEnable = mpType->mbAlphaBlend;
    mfTimeSinceDestroyed = mfBurnTime = -1.0f;
    SetBaseObjectProperties();
    SetupCollision();
    // The models are shared: keep the rotation that picking the normal model gave it.
    if (mpModels[E_STATE_UNDAMAGED] != nullptr)
        mModelRotation = mpModels[E_STATE_UNDAMAGED]->getRotationMatrix();
    // A building without a body gets no health display. The flag records that one was shown, so
    // UnloadStage hides only what was announced.
    if (mpBody != nullptr && getIsBuilding()) {
        WorldEvents::Tell(&IWorldEventsListener::OnBuildingHealthShown, getId());
        mbHasBuildingHealthBar = true;
    }
    // With stage healths of 30, 20 and 10 the prop starts at 60, and ImpactProp counts down from
    // there through the bands.
    miHealth = mpType->getTotalHealth();
}

void Prop::UnloadStage()
{
    AudioMixer::DestroyInstance(mpDestroyedAudio);
    if (mbHasBuildingHealthBar) {
        WorldEvents::Tell(&IWorldEventsListener::OnBuildingHealthHidden, getId());
        mbHasBuildingHealthBar = false;
    }
    Object::RemovePhysics();
    Object::Unload();
    delete mpFireGroup;
    mpFireGroup = nullptr;
    delete mpBuildingDebris;
    mpBuildingDebris = nullptr;
    if (mpModels != nullptr) {
        // Only the pointers are cleared, as the models are shared and not the prop's to delete.
        // The array itself stays for the next InitializeForStage.
        for (int i = 0; i < KI_NUM_STATE_MODELS; ++i)
            mpModels[i] = nullptr;
    }
    mpModel = nullptr;
    mfTimeSinceDestroyed = mfBurnTime = -1.0f;
    mpBaseModel = nullptr;
}

void Prop::Reset()
{
    delete mpBuildingDebris;
    mpBuildingDebris = nullptr;
    delete mpFireGroup;
    mpFireGroup = nullptr;
    mSmashbreaker.Reset();
    mfTimeSinceDestroyed = mfBurnTime = -1.0f;
    Object::Reset();
}

// One frame of the prop: its sound, its running blast, then the burn and removal clocks, and last
// the base object. The clocks come before the base update, so a prop whose fire runs out explodes
// and is updated in its new state within the same frame.
void Prop::Update(StepTime step)
{
    // Runs before the time check, so a destruction sound that has finished is still cleaned up
    // while simulation time stands still.
    AudioMixer::UpdatePlayOnceThenDestroy(mpDestroyedAudio);
    const float dt = step.mfSimTimestep;
    if (dt <= 0.0f)
        return;
    if (!PlayEvents::Get().IsZudavOverDetected())
        mSmashbreaker.Update(this, false, step);
    // Ignite starts this clock at 0. When it passes KF_BURN_TIME, Destroy leads to
    // ExplodeImmediately, which sets it back to -1 so that the explosion happens once.
    if (mfBurnTime >= 0.0f) {
        mfBurnTime += dt;
        if (mfBurnTime > KF_BURN_TIME)
            Destroy();
    }
    const bool keepsBody = mpType->mbLeavesCollisionWhenDestroyed;
    // This clock is started by DestroyInternal, so it covers smashed and destroyed props. Props
    // that burned and then exploded never start it and lose their body through the explosion time
    // tested below.
    if (mfTimeSinceDestroyed >= 0.0f) {
        mfTimeSinceDestroyed += dt;
        if (mfTimeSinceDestroyed > KF_BODY_REMOVAL_AFTER_DESTROY && mpBody != nullptr && !keepsBody)
            Object::RemovePhysics();
    }
    if (mpBody != nullptr && mfTimeSinceExploded >= KF_BODY_REMOVAL_AFTER_EXPLOSION && !keepsBody)
        Object::RemovePhysics();
    if (mpBuildingDebris != nullptr)
        mpBuildingDebris->Update();
    Object::Update(step);
    if (getIsBuilding())
        mAnimator.Update(dt);
    SetBaseObjectProperties();
}

int Prop::getExplosionStyle()
{
    return getIsBuilding() ? Explosion::E_STYLE_BUILDING : Explosion::E_STYLE_DEFAULT;
}

bool Prop::getCrashesPlayer()
{
    // False only for props that are smashable and not explosive, such as one that simply breaks
    // apart. A smashable explosive prop gives true, and so does one that is neither.
    return !(mpType->mbSmashable && !mpType->mbExplosive);
}

bool Prop::getIsCurrentlySmashable() const
{
    return mpType->mbSmashable && meCurrentState != E_STATE_SMASHED && meCurrentState != E_STATE_DESTROYED;
}

bool Prop::getIsCurrentlyExplodable()
{
    // A burning prop still counts as explodable, which is what lets Destroy set it off when the
    // fire runs out or a super feature hits it.
    return mpType->mbExplosive && !getHasExploded() && meCurrentState != E_STATE_DESTROYED;
}

bool Prop::getIsBuilding() const
{
    return mpType != nullptr && mpType->getIsBuilding();
}

bool Prop::IaAllowedSmashbreaker(bool /*byPlayer*/)
{
    return true;
}

void Prop::HitBySuperFeature()
{
    Object::HitBySuperFeature();
    // The cast drops the fraction: a feature power of 0.6 adds 2.4 to the minimum before the whole
    // sum is cut to an integer.
    const int damage =
        static_cast<int>(KF_SUPER_FEATURE_MIN_HITS + 4.0f * FeatureQuery::Get().GetFeaturePower());
    ImpactProp(damage, false, true);
}

// Moves the prop at most one damage state forward per hit and reports the score of the state
// reached. The band is 1 for the slight-damage range of health and 2 for the full-damage range;
// before is the state the hit found.
void Prop::DamageStep(int band, EPropState before)
{
    const bool slight = mpModels[E_STATE_SLIGHTLY_DAMAGED] != nullptr;
    const bool full = mpModels[E_STATE_FULLY_DAMAGED] != nullptr;
    // Debris flies on every hit that lands in a damage band, even when the state does not change
    // below.
    DamageEffects();
    EPropState next = before;
    // A second hit in band 1 already shows full damage. With stage healths 30, 20 and 10, a hit of
    // 35 leaves 25 and gives slight damage; 5 more leave 20, still band 1, and give full damage.
    if (band == 1) {
        if (before == E_STATE_UNDAMAGED && slight)
            next = E_STATE_SLIGHTLY_DAMAGED;
        else if (before == E_STATE_SLIGHTLY_DAMAGED && slight && full)
            next = E_STATE_FULLY_DAMAGED;
    } else {
        // A hit straight into band 2 still stops at slight damage when the type has that model,
        // and the next hit moves on. Without a slight model the prop goes directly to full damage.
        if (before == E_STATE_UNDAMAGED && full)
            next = slight ? E_STATE_SLIGHTLY_DAMAGED : E_STATE_FULLY_DAMAGED;
        else if (before == E_STATE_SLIGHTLY_DAMAGED && full)
            next = E_STATE_FULLY_DAMAGED;
    }
    // States only move forward and an unchanged one returns here, so each damage score is paid at
    // most once per state reached.
    if (next == before)
        return;
    meCurrentState = next;
    const int score =
        next == E_STATE_SLIGHTLY_DAMAGED ? mpType->miSlightDamageScore : mpType->miFullDamageScore;
    PlayEvents::Get().OnPropDamaged(getPosition(), score, static_cast<int>(mpType->meDisplayName),
                                    before != E_STATE_UNDAMAGED);
}

// Takes the damage off the health and picks the outcome from what is left. At 0 the type's
// smashable and explosive flags choose how the prop ends; above 0 the health band chooses the
// damage step.
void Prop::ImpactProp(int damage, bool bySmashbreaker, bool bySuperFeature)
{
    const EPropState before = meCurrentState;
    // Clamped at 0, so an oversized hit still takes the branch that ends the prop. Later hits on a
    // finished prop come there too, and the state checks stop it from ending twice.
    miHealth = std::max(miHealth - damage, 0);
    const int health = miHealth;
    const int fullBand = mpType->miFullDamageHealth;
    // The bands stack from the bottom: with slight 20 and full 10, health 1 to 10 is band 2, 11 to
    // 30 is band 1, and above 30 the hit changes no state.
    const int slightBand = mpType->miSlightDamageHealth + fullBand;
    if (health == 0) {
        const bool smashable = getIsCurrentlySmashable();
        const bool explodable = getIsCurrentlyExplodable();
        if (smashable && explodable) {
            DestroyWithSmashbreaker();
        } else if (smashable) {
            Smash(bySmashbreaker);
        } else if (explodable) {
            // A super feature skips the burning and explodes the prop at once. Any other hit
            // lights it, unless it burns already, so further hits cannot restart the burn clock.
            if (bySuperFeature)
                Destroy();
            else if (meCurrentState != E_STATE_ON_FIRE)
                Ignite();
        } else if (!mpType->mbSmashable && !mpType->mbExplosive && meCurrentState != E_STATE_SMASHED &&
                   meCurrentState != E_STATE_DESTROYED) {
            Destroy();
        }
    } else if (health <= fullBand) {
        DamageStep(2, before);
    } else if (health <= slightBand) {
        DamageStep(1, before);
    }
    if (meCurrentState != E_STATE_ON_FIRE && meCurrentState != E_STATE_DESTROYED && getIsBuilding()) {
        // Rewinding before playing makes a hit during a running flash start it again from the
        // beginning.
        mAnimator.Reset(miFlashTimeline);
        mAnimator.Play(miFlashTimeline);
    }
}

// The prop holds one such burst at a time: a new one deletes the last, even if that is still in
// the air.
void Prop::ReplaceDebris(int systemType, Vector3 position, Vector2 direction, float spreadStart,
                         float spreadGrowth)
{
    delete mpDebris;
    mpDebris = new Debris(systemType, position, direction, spreadStart, spreadGrowth,
                          mfLayerDepth + LayerDepths::KF_DEBRIS_LAYER_DEPTH_OFFSET, mpType->meDebrisColour,
                          mpType->meDebrisType);
}

void Prop::DamageEffects()
{
    const Vector3 position = getPosition();
    ReplaceDebris(KI_DEBRIS_DRIFT, position + Vector3(0.0f, KF_DAMAGE_DEBRIS_RISE, 0.0f), Vector2::mZero,
                  KF_DAMAGE_DEBRIS_SPREAD * mfEffectRadius, KF_DAMAGE_DEBRIS_GROWTH);
    // Buildings add smoke, kept apart from the burst above so that the next ReplaceDebris does not
    // cut it off.
    if (getIsBuilding()) {
        delete mpBuildingDebris;
        mpBuildingDebris =
            new Debris(KI_DEBRIS_SMOKE, position, Vector2::mZero, mfEffectRadius, KF_DEBRIS_GROWTH,
                       mfLayerDepth + LayerDepths::KF_DEBRIS_LAYER_DEPTH_OFFSET, mpType->meDebrisColour,
                       mpType->meDebrisType);
    }
}

// The shared ending of smashed and destroyed props: state, removal clock, sound, debris and the
// report to the play events. A burned-out prop does not pass through here.
void Prop::DestroyInternal(EPropState state)
{
    // Taken before the state is overwritten, because the report at the end tells whether the prop
    // was already damaged.
    const EPropState before = meCurrentState;
    meCurrentState = state;
    mfTimeSinceDestroyed = 0.0f;
    // KI_NUM_ROWS is the type's default and means it has no destruction sound.
    if (mpType->meDestroyedAudio != AudioDictionary::KI_NUM_ROWS) {
        AudioMixer::CreateInstance(mpDestroyedAudio, mpType->meDestroyedAudio, getId(),
                                   MixerInstance::E_PROXIMITY_PROPS);
        mpDestroyedAudio->setVolume(mpType->mfDestroyedAudioVolume);
        mpDestroyedAudio->Play();
    }
    ReplaceDebris(KI_DEBRIS_THROWN, getPosition(), mImpactVelocity, mfEffectRadius, KF_DEBRIS_GROWTH);
    PlayEvents::Get().OnPropDestroyed(mpType, getPosition(),
                                      mbHitByDrivingPlayer && !mpType->mbLeavesCollisionWhenDestroyed,
                                      before != E_STATE_UNDAMAGED);
}

Explosion::AudioParams Prop::ExplosionAudio() const
{
    return Explosion::AudioParams(getIsBuilding() ? Explosion::E_AUDIO_SIZE_LARGE
                                                  : Explosion::E_AUDIO_SIZE_SMALL,
                                  MixerInstance::E_PROXIMITY_PROPS, getId());
}

void Prop::DestroyWithSmashbreaker()
{
    // The state changes before the blast is triggered, so a hit from here on finds the prop
    // neither smashable nor explodable and cannot set it off again.
    DestroyInternal(E_STATE_DESTROYED);
    const Explosion::AudioParams audio = ExplosionAudio();
    delete mpExplosion;
    mpExplosion = new Explosion();
    mpExplosion->Construct(mfLayerDepth + LayerDepths::KF_EXPLOSION_LAYER_DEPTH_OFFSET,
                           static_cast<Explosion::EStyle>(getExplosionStyle()), getPosition(), &audio);
    // This only starts the blast. Its ring is advanced by mSmashbreaker.Update in the following
    // frames, so the prop must outlive it.
    mSmashbreaker.Trigger(this, mpType->mfSmashbreakerRadius, mpType->mfSmashbreakerForce,
                          KI_PROP_BLAST_LEVEL, true);
    PlayEvents::Get().AddScorchMark(getPosition(), mpType->mfSmashbreakerRadius,
                                    ImageDictionary::E_IMAGE_SCORCHMARK);
}

// The end of an explosive prop that is not smashable, after its fire or at once by a super
// feature. It reports the destruction itself and does not use DestroyInternal, so the type's
// destruction sound is not played.
void Prop::ExplodeImmediately()
{
    mfBurnTime = -1.0f;
    const EPropState before = meCurrentState;
    meCurrentState = E_STATE_EXPLODED;
    const Explosion::AudioParams audio = ExplosionAudio();
    if (getIsBuilding())
        WorldScreenCamera::mCamera.StartShakingWaveHeavy();
    else
        WorldScreenCamera::mCamera.StartShakingWaveLight();
    delete mpExplosion;
    mpExplosion = new Explosion();
    mpExplosion->Construct(mfLayerDepth + LayerDepths::KF_EXPLOSION_LAYER_DEPTH_OFFSET,
                           static_cast<Explosion::EStyle>(getExplosionStyle()), getPosition(), &audio);
    ReplaceDebris(KI_DEBRIS_THROWN, getPosition(), Vector2::mZero, mfEffectRadius,
                  KF_EXPLOSION_DEBRIS_GROWTH);
    mSmashbreaker.Trigger(this, mpType->mfSmashbreakerRadius, mpType->mfSmashbreakerForce,
                          KI_PROP_BLAST_LEVEL, true);
    PlayEvents::Get().OnPropDestroyed(mpType, getPosition(),
                                      mbHitByDrivingPlayer && !mpType->mbLeavesCollisionWhenDestroyed,
                                      before != E_STATE_UNDAMAGED);
    PlaySpeechOnExplode();
}

void Prop::Ignite()
{
    miHealth = 0;
    // Starts the burn clock that Update runs; the explosion follows when it passes KF_BURN_TIME.
    mfBurnTime = 0.0f;
    if (mpFireGroup == nullptr)
        mpFireGroup = new FireGroup();
    mpFireGroup->AddPropFire(mpBody, mfLayerDepth + LayerDepths::KF_FIRE_LAYER_DEPTH_OFFSET, getId(),
                             mfEffectRadius);
    ReplaceDebris(KI_DEBRIS_THROWN, getPosition(), Vector2::mZero, mfEffectRadius, KF_DEBRIS_GROWTH);
    meCurrentState = E_STATE_ON_FIRE;
}

void Prop::Smash(bool /*bySmashbreaker*/)
{
    DestroyInternal(E_STATE_SMASHED);
}

void Prop::DestroyProp()
{
    DestroyInternal(E_STATE_DESTROYED);
}

// Ends the prop in the way its type allows, whatever its health: smashable and explosive blasts at
// once, smashable only breaks, explosive only explodes, neither is plainly destroyed. A prop that
// has already ended matches no branch.
void Prop::Destroy()
{
    if (getIsCurrentlySmashable()) {
        if (getIsCurrentlyExplodable())
            DestroyWithSmashbreaker();
        else
            Smash(false);
    } else if (getIsCurrentlyExplodable()) {
        ExplodeImmediately();
    } else if (!mpType->mbSmashable && !mpType->mbExplosive && meCurrentState != E_STATE_SMASHED &&
               meCurrentState != E_STATE_DESTROYED) {
        DestroyProp();
    }
    if (getIsBuilding())
        WorldEvents::Tell(&IWorldEventsListener::OnBuildingHealthHidden, getId());
}

void Prop::PlaySpeechOnExplode()
{
    // Only a building that explodes is announced, and not during the end sequence or the last
    // hurrah.
    if (!getIsBuilding() || SuperFeatureState::IsPlayingEndSequence() ||
        FeatureQuery::Get().getInLastHurrah())
        return;
    VoiceOverQueue::AddToQueue(new VoiceOverRequest(
        AudioDictionary::Range(AudioDictionary::E_VO_DEMOLITION_1, AudioDictionary::E_VO_DEMOLITION_4),
        VoiceOverQueue::KF_TRIGGER_SEPARATION_DEMOLITION, KI_DEMOLITION_VO_PRIORITY));
}

} // namespace ZarvoLib
