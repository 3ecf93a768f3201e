// The vehicle's damage: impacts, crashing, ignition, explosion, shattering and blast pushes,
// and what each reports to the world screen for scoring.
#include <box2d/b2_body.h>

#include <algorithm>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibRendering/FireGroup.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/PhysicsLock.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

// The size of the impact effect a collision leaves.
constexpr float KF_IMPACT_EFFECT_SIZE = 5.0f;
// The player's own vehicle takes this share of every impact.
constexpr float KF_PLAYER_DAMAGE_SHARE = 0.8f;
// A vehicle smokes once its health falls from above this to it or below.
constexpr int KI_SMOKE_HEALTH = 20;
// Blast impacts count once per this many seconds.
constexpr float KF_BLAST_IMPACT_COOLDOWN = 0.2f;
// The damage of a blast at full intensity.
constexpr float KF_BLAST_DAMAGE = 72.0f;
// Super-feature damage: power x 110 + 30.
constexpr float KF_SUPER_FEATURE_DAMAGE = 110.0f;
// Added whatever the power is, so a super feature at power 0 still costs the vehicle 30 health.
constexpr float KF_SUPER_FEATURE_BASE_DAMAGE = 30.0f;
// The sound of an explosion follows its position with this proximity type.
constexpr int KI_EXPLOSION_PROXIMITY = 2;
// The debris of an explosion or a shattering: particle system 1, pieces spreading from 0 m out
// to 15 m over their life, white rubble.
constexpr int KI_DEBRIS_PARTICLE_SYSTEM = 1;
constexpr float KF_DEBRIS_SPREAD_START = 0.0f;
constexpr float KF_DEBRIS_SPREAD_GROWTH = 15.0f;
// The velocity a blast impact reports.
const Microsoft::Xna::Framework::Vector2 K_BLAST_IMPACT_VELOCITY(40.0f, 40.0f);

} // namespace

// Runs in a fixed order: early exits, crash, manhole kill, impact effect, health loss, smoke. A
// hit can therefore start a crash without killing the vehicle, and health reaching 0 lights a fuse
// through Ignite instead of exploding at once.
void Vehicle::ImpactVehicle(EImpactReason reason, int damage, Vector3 position, int level,
                            float timeToExplode, Object* other, bool byPlayer, bool strong, Vector2 velocity)
{
    if (SuperFeatureState::IsPlayingEndSequence())
        return;
    // A frozen vehicle breaks on any hit, whatever the damage, and loses no health. While the
    // shatter timer runs, the check below ignores further hits.
    if (mfFrozenTime > 0.0f) {
        Shatter();
        return;
    }
    if (mfShatterTime > 0.0f)
        return;

    const bool isPlayer = getIsPlayer();
    // The cast drops the fraction, so a modified damage of 1 at half simulation speed becomes 0.
    // Traffic then ignores the hit altogether, while the player's vehicle carries on, because even
    // a harmless knock may make it crash.
    int d = static_cast<int>(static_cast<float>(ModifyHealthDamage(reason, damage)) *
                             SimSpeedManager::GetSimulationSpeed());
    if (d == 0 && !isPlayer)
        return;
    mbPreviousImpactByPlayerSmashbreaker = reason == E_IMPACT_REASON_SMASHBREAKER && byPlayer;

    bool crashes = true;
    // Only props are asked whether they crash the player. Any other object, or none at all, counts
    // as crashing.
    if (other != nullptr && (other->getType() & E_TYPE_PROP) != 0)
        crashes = other->getCrashesPlayer();
    if (meState == E_VEHICLE_STATE_DRIVING && mbCanZudavOnImpact) {
        // An object that does not crash players still crashes traffic while the switch is on.
        if (crashes || (!isPlayer && WorldScreenCamera::mbDEBUGSmashablePropsZudavTraffic))
            StartCrashing(position, other);
    }

    Player& player = WorldScreenObjects::mPlayer;
    // Traffic touched by the player's vehicle while that vehicle has its manhole hit is destroyed
    // outright. The return skips the impact effect, the health loss and the smoke, and the flag
    // set here decides the bonus in Explode.
    if (!isPlayer && other != nullptr && (other->getType() & E_TYPE_PLAYER_VEHICLE) != 0 &&
        player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getHitByManhole()) {
        Destroy();
        setDestroyedByManholePoweredUpPlayer(true);
        return;
    }

    if (reason == E_IMPACT_REASON_COLLISION && !getIsFallingOut())
        PlayEvents::Get().AddImpactEffect(position, KF_IMPACT_EFFECT_SIZE, strong,
                                          mfLayerDepth + LayerDepths::KF_IMPACT_EFFECT_LAYER_DEPTH_OFFSET,
                                          velocity);
    if (isPlayer)
        d = static_cast<int>(static_cast<float>(d) * KF_PLAYER_DAMAGE_SHARE);

    // Kept so that the smoke test at the end sees the fall through the threshold: 30 to 15 starts
    // smoke, while 15 to 5 leaves the existing smoke alone.
    const int before = miHealth;
    if (miHealth > 0) {
        miHealth -= d;
        if (miHealth < 1) {
            // Catches a vehicle that the crash check above left driving, so that its crash is
            // still reported before it burns. One that has already crashed is not reported twice,
            // because StartCrashing changed its state.
            if (meState == E_VEHICLE_STATE_DRIVING)
                StartCrashing(position, other);
            miHealth = 0;
            // The caller's fuse counts only when neither the vehicle's own switch nor a running
            // last hurrah asks for the quick one.
            const float seconds = mbQuickExplode || FeatureQuery::Get().getInLastHurrah()
                                      ? KF_QUICK_EXPLODE_TIME
                                      : timeToExplode;
            Ignite(seconds);
            // Explode raises this by one for the blast it sets off, so the level climbs along a
            // chain of explosions until it reaches the maximum.
            miExplosionLevel = level;
        }
    }
    if (before > KI_SMOKE_HEALTH && miHealth <= KI_SMOKE_HEALTH) {
        delete mpSmoke;
        mpSmoke = new Smoke();
        const Vector3 at = getPosition();
        mpSmoke->Construct(Vector2(at.X, at.Y), false,
                           mfLayerDepth + LayerDepths::KF_SMOKE_LAYER_DEPTH_OFFSET);
    }
}

// Callers check for the driving state first. Leaving that state here is what keeps one vehicle
// from reporting a second crash.
void Vehicle::StartCrashing(Vector3 position, Object* other)
{
    meState = E_VEHICLE_STATE_CRASHED;
    mfTimeInState = 0.0f;
    const Vector2 screen = WorldScreenCamera::WorldToScreenPosition(position, true);
    PlayEvents::Get().OnVehicleCrashed(this, other, screen, mbZudavReport, getIsPlayer(),
                                       (meType & E_TYPE_TAXI) != 0 ? E_BONUS_TAXI : E_BONUS_NONE);
    mbJustCrashed = true;
    AudioMixer::DestroyInstance(mpEngineSound);
}

// Puts the vehicle on the traffic manager's about-to-explode list with the given fuse. Health
// drops to 0 at once, so code that needs to know whether the vehicle was still alive must read
// miHealth before calling this.
void Vehicle::Ignite(float seconds)
{
    meState = E_VEHICLE_STATE_BURNING;
    WorldScreenObjects::mTrafficManager.AddVehicleAboutToExplode(this);
    miHealth = 0;
    mfTimeToExplode = seconds;
    // The group is created on the first ignition and reused if the vehicle is lit again.
    if (mpFireGroup == nullptr)
        mpFireGroup = new FireGroup();
    mpFireGroup->AddVehicleFire(mfLayerDepth + LayerDepths::KF_FIRE_LAYER_DEPTH_OFFSET, &mId);
    if (FeatureQuery::Get().getIsRaining())
        WorldScreenScenery::mLightningManager.PlayThunder();
}

// Like Ignite with the quick fuse, but without fire or thunder. A vehicle with no health left is
// skipped, so a fuse that is already burning keeps its time.
void Vehicle::Destroy()
{
    if (miHealth < 1)
        return;
    meState = E_VEHICLE_STATE_BURNING;
    WorldScreenObjects::mTrafficManager.AddVehicleAboutToExplode(this);
    miHealth = 0;
    mfTimeToExplode = KF_QUICK_EXPLODE_TIME;
}

// Shared by Explode and Shatter. Deleting a null pointer does nothing, so the first call needs no
// check.
void Vehicle::ReplaceDebris()
{
    delete mpDebris;
    mpDebris =
        new Debris(KI_DEBRIS_PARTICLE_SYSTEM, getPosition(), KF_DEBRIS_SPREAD_START, KF_DEBRIS_SPREAD_GROWTH,
                   mfLayerDepth + LayerDepths::KF_DEBRIS_LAYER_DEPTH_OFFSET, 0, 0);
}

void Vehicle::Explode()
{
    // Outside classic mode the body is disabled below, and Box2D forbids that while the world is
    // locked in a step or a contact callback.
    AssertPhysicsUnlocked(WorldScreenObjects::mPhysicsWorld);
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_CLASSIC) {
        meState = E_VEHICLE_STATE_EXPLODED;
    } else {
        meState = E_VEHICLE_STATE_VANISHING;
        mfVanishTimer = 0.0f;
        if (mpBody != nullptr)
            mpBody->SetEnabled(false);
    }
    TriggerSmashbreaker(std::min(miExplosionLevel + 1, KI_MAX_EXPLOSION_LEVEL));

    EBonusScoreType bonus = E_BONUS_NONE;
    // The first matching cause wins, so a vehicle flagged for both the manhole and a missile earns
    // the manhole bonus. Rain pays only when no cause above it applies.
    if (getDestroyedByManholePoweredUpPlayer()) {
        bonus = E_BONUS_MANHOLE;
    } else if (getDestroyedByGasTanker() && FeatureQuery::Get().IsFeatureActive(ksGasFeatureName)) {
        bonus = E_BONUS_GAS_TANKER;
    } else if (getDestroyedByDetonator()) {
        bonus = E_BONUS_DETONATOR;
    } else if (getDestroyedByMissile()) {
        bonus = E_BONUS_MISSILE_TRUCK;
    } else if (getDestroyedByLastHurrah()) {
        bonus = E_BONUS_NONE;
        WorldEvents::Tell(&IWorldEventsListener::OnVehicleBlownUpByLastHurrah);
    } else if (FeatureQuery::Get().getIsRaining()) {
        bonus = E_BONUS_RAIN;
    }

    const Vector3 position = getPosition();
    // A meteor kill shows a zero score and never reaches OnVehicleExploded, so the bonus chosen
    // above goes unused.
    if (getDestroyedByMeteor())
        HUDRequests::Get().AddZeroScoreHUDText(position, true);
    else
        PlayEvents::Get().OnVehicleExploded(mpType, &mId, mpType->miExplosionScore, miExplosionLevel,
                                            position, bonus);

    Explosion::AudioParams audio(mpType->meExplosionAudioSize, KI_EXPLOSION_PROXIMITY, &mId);
    StartExplosion(GetScorchMarkRadius(), &audio, static_cast<Explosion::EStyle>(getExplosionStyle()));
    ReplaceDebris();
}

void Vehicle::TriggerSmashbreaker(int level)
{
    mpSmashbreaker->Trigger(this, GetSmashbreakerRadius(), GetSmashbreakerForce(), level,
                            !mbDangerZoneHandled);
}

// Power 0.5 costs 0.5 x 110 + 30 = 85 health. A vehicle that runs out explodes here with no fuse,
// so Explode's rule about the unlocked physics world applies to this call too.
void Vehicle::HitBySuperFeature()
{
    Object::HitBySuperFeature();
    miHealth -= static_cast<int>(FeatureQuery::Get().GetFeaturePower() * KF_SUPER_FEATURE_DAMAGE +
                                 KF_SUPER_FEATURE_BASE_DAMAGE);
    if (miHealth < 1)
        Explode();
}

void Vehicle::Shatter()
{
    if (meState == E_VEHICLE_STATE_SHATTERING || mfShatterTime > 0.0f)
        return;
    // The state must be read before it is overwritten below, since only a vehicle still driving
    // counts as a new crash and earns the ice cream van bonus.
    if (meState == E_VEHICLE_STATE_DRIVING)
        PlayEvents::Get().OnVehicleCrashed(this, nullptr,
                                           WorldScreenCamera::WorldToScreenPosition(getPosition(), true),
                                           mbZudavReport, getIsPlayer(), E_BONUS_ICE_CREAM_VAN);
    else
        PlayEvents::Get().OnVehicleShattering(this);
    mShatterSound.Play();
    ReplaceDebris();
    mfShatterTime = KF_SHATTER_TIME;
    meState = E_VEHICLE_STATE_SHATTERING;
    WorldScreenScenery::mIceCubeManager.ShatterIceCube(&mId);
}

// The timer falls in simulation time. The step that brings it to 0 or below also ends the
// shattering, and the state check keeps vehicles in other states untouched.
void Vehicle::UpdateShattering(StepTime step)
{
    if (mfShatterTime > 0.0f)
        mfShatterTime -= step.mfSimTimestep;
    if (mfShatterTime <= 0.0f && meState == E_VEHICLE_STATE_SHATTERING)
        meState = E_VEHICLE_STATE_SHATTERED;
}

void Vehicle::OnStartFallingOut(bool quake)
{
    Object::OnStartFallingOut(quake);
    HUDRequests::Get().OnVehicleFallingDownHole();
    // Only a fall caused by a quake is reported as a crash or a quake fall; for other holes the
    // HUD request is all that is added here.
    if (!quake)
        return;
    if (meState == E_VEHICLE_STATE_DRIVING)
        PlayEvents::Get().OnVehicleCrashed(this, nullptr,
                                           WorldScreenCamera::WorldToScreenPosition(getPosition(), true),
                                           mbZudavReport, getIsPlayer(), E_BONUS_SINKHOLE);
    else
        PlayEvents::Get().OnVehicleFallingIntoQuakeHole(this);
}

void Vehicle::UpdateSmashbreakerForces(Vector3 centre, float inner, float outer, float force, int level,
                                       bool byPlayer, VehicleType* sourceType, bool doesDamage,
                                       const ObjectId* source)
{
    // Cheap first test on the distance between centres. A 3 by 4 vehicle has a diagonal of 5, so
    // with an outer radius of 10 the closer VectorToVehicle measure is taken only within 15.
    // Beyond that the plain vector stays longer than the outer radius and is rejected below.
    Vector3 v = getPosition() - centre;
    if (v.Length() < std::sqrt(mfWidth * mfWidth + mfLength * mfLength) + outer)
        v = VectorToVehicle(centre);
    const float length = v.Length();
    // A vector of almost no length gives no usable direction for the push. Both radii are
    // exclusive, and the negated form also rejects a length that is not a number.
    if (!(length > 0.01f && length > inner && length < outer))
        return;
    Vector3 push;
    const float intensity = Smashbreaker::GetSmashbreakerForceAndIntensity(v, outer, force, push);
    int damage = 0;
    // At intensity 0.5 a player's blast does 36 damage; traffic blasts are scaled by their own
    // factor. Without damage the push and the impact call still happen.
    if (doesDamage)
        damage = static_cast<int>(intensity * KF_BLAST_DAMAGE *
                                  (byPlayer ? 1.0f : VehicleTypes::KF_TRAFFIC_SMASHBREAKER_DAMAGE_AMOUNT));
    // Applied before the cooldown is looked at, so every blast in range pushes the vehicle even
    // when its damage is ignored.
    ApplyImpulseAndVerticalVelocity(push, 2.0f * intensity);
    // Weaker hits burn longer before they explode.
    OnSmashbreakerImpact(damage, level,
                         (1.0f + Smashbreaker::KF_MIN_SMASHBREAKER_INTENSITY - intensity) * 2.4f, byPlayer,
                         sourceType, source);
}

// Returns true when the blast counted and false when it fell within the cooldown.
bool Vehicle::OnSmashbreakerImpact(int damage, int level, float timeToExplode, bool byPlayer,
                                   VehicleType* sourceType, const ObjectId* source)
{
    const bool recent = mfSmashbreakerImpactCountdown > 0.0f;
    // Restarted even by an ignored blast, so a run of blasts with gaps under 0.2 seconds counts
    // once, at its first hit.
    mfSmashbreakerImpactCountdown = KF_BLAST_IMPACT_COOLDOWN;
    if (recent)
        return false;
    if (byPlayer)
        WorldEvents::Tell(&IWorldEventsListener::OnPlayerSmashbreakerImpact);

    Object* sourceObject = Object::Find(source);
    const Vector3 position = getPosition();
    // With no source object found, the vehicle's own position stands in, which makes the distance
    // for the fuse time zero.
    const Vector3 from = sourceObject != nullptr ? sourceObject->getPosition() : position;
    const IFeatureQuery& features = FeatureQuery::Get();
    const ObjectId* missile = features.GetMissileID();
    if (sourceType != nullptr && sourceType == features.GetGasTankerType()) {
        // The flag must be set before Ignite clears the health. A vehicle already at 0 is not
        // credited to this cause; the detonator and missile cases work the same way.
        setDestroyedByGasTanker(miHealth > 0);
        Ignite(features.GetGasTankerExplosionTime(position, from));
    } else if (byPlayer && features.getIsDetonatedSource(sourceObject)) {
        setDestroyedByDetonator(miHealth > 0);
        Ignite(features.GetDetonatorExplosionTime(position, from));
    } else if (sourceObject != nullptr &&
               ((byPlayer && features.getInLastHurrah()) ||
                (sourceObject->getDestroyedByLastHurrah() && !getDestroyedByLastHurrah()))) {
        // The mark spreads: a vehicle flagged here passes it on to those its own blast reaches,
        // and in that case an already flagged vehicle is not lit again.
        setDestroyedByLastHurrah(true);
        Ignite(features.GetLastHurrahExplosionTime(position, from));
    } else if (source != nullptr && missile != nullptr && missile->IsValid() &&
               missile->miSerial == source->miSerial) {
        setDestroyedByMissile(miHealth > 0);
        Ignite(features.GetMissileExplosionTime(position, from));
    }
    // After one of the Ignite calls above health is 0, so this call takes no more health and
    // leaves the fuse as set. Otherwise the damage and timeToExplode passed in decide the outcome.
    ImpactVehicle(E_IMPACT_REASON_SMASHBREAKER, damage, position, level, timeToExplode, nullptr, byPlayer,
                  false, K_BLAST_IMPACT_VELOCITY);
    return true;
}

} // namespace ZarvoLib
