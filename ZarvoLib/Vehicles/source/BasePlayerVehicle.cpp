// The player's vehicle base: set-up, body, inputs while driving, contacts and blast pushes.
#include "ZarvoLibVehicles/BasePlayerVehicle.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

namespace {

// GetSmashbreakerRadius and GetSmashbreakerForce clamp the type's values into these ranges, so a
// type with radius 0 still blasts with 1, and one with 250 blasts with 100.
constexpr float KF_MIN_BLAST_RADIUS = 1.0f;
constexpr float KF_MAX_BLAST_RADIUS = 100.0f;
constexpr float KF_MIN_BLAST_FORCE = 100.0f;
constexpr float KF_MAX_BLAST_FORCE = 50000.0f;
// A driving vehicle meeting a barrier at an angle strictly between these scrapes along it.
constexpr float KF_SCRAPE_MIN_ANGLE = 55.0f;
constexpr float KF_SCRAPE_MAX_ANGLE = 125.0f;
constexpr int KI_CONTACT_LEVEL = 1;
constexpr float KF_CONTACT_TIME_TO_EXPLODE = 2.4f;
// A crashed vehicle's brakes lock after this long (s).
constexpr float KF_STOP_BRAKE_TIME = 0.5f;
constexpr auto KE_ENGINE_PROXIMITY = static_cast<MixerInstance::EProximityType>(4);

// Adds the turn's share to the body's linear velocity: at a spin of 2 rad/s, a point 3 m along X
// from the centre of mass gets a further (0, 6) m/s.
b2Vec2 PointVelocity(const b2Body* body, const b2Vec2& point)
{
    const b2Vec2 arm = point - body->GetWorldCenter();
    const float w = body->GetAngularVelocity();
    return body->GetLinearVelocity() + b2Vec2(-w * arm.y, w * arm.x);
}

} // namespace

void BasePlayerVehicle::Construct(VehicleType* type, Vector3 position, EType kind)
{
    Vehicle::Construct(type, true, kind);
    mpPlayerEngineSound = nullptr;
    mbUnderPlayerControl = false;
    mStartPosition = position;
    // A drive force scale of 25 makes the gain equal to the player's speed in m/s, since 2 * 25 /
    // 50 is 1; other scales change it in proportion.
    mfDriveGain = 2.0f * TrafficManager::MPHToMPS(KF_PLAYER_SPEED_MPH) * type->mfDriveForceScale / 50.0f;
    mfMaxSteeringAngle = KF_PLAYER_MAX_STEERING_ANGLE;
}

void BasePlayerVehicle::Load()
{
    Vehicle::Load(mpType->mName, mpType->mfMass);
}

float BasePlayerVehicle::ShapeSteering(float input)
{
    const float s = std::clamp(input, -KF_MAX_STEER_INPUT, KF_MAX_STEER_INPUT);
    return s * s * s;
}

void BasePlayerVehicle::StartPlayingStage()
{
    StartEngineAudio();
}

void BasePlayerVehicle::StartEngineAudio()
{
    const int first = mpType->mEngineAudio.getFirst();
    const int last = mpType->mEngineAudio.getLast();
    // Every player vehicle plays its engine, whatever its type's engine flag (the flag gates the
    // traffic's engine loops); a type with no engine sound in its range has nothing to play.
    if (last < first)
        return;
    const int row = first + GameRandom::Get().Next(last - first + 1);
    AudioMixer::CreateInstance(mpPlayerEngineSound, static_cast<AudioDictionary::EAudio>(row), &mId,
                               KE_ENGINE_PROXIMITY);
    mpPlayerEngineSound->Play();
}

void BasePlayerVehicle::StopPlayingLevel()
{
    StopAudio();
    AudioMixer::DestroyInstance(mpPlayerEngineSound);
}

// Works in a fixed order: a car still driving is first put through an impact, then the blast goes
// off, then the explosion starts. PlayerVehicle's version wraps this one with its events, fire and
// afterflick flag.
void BasePlayerVehicle::TriggerPlayerVehicleSmashbreaker(float radius, float force, bool detonated,
                                                         bool /*report*/)
{
    // A car that is already a wreck skips this, so its own blast gives it no second impact. Its
    // position serves as the contact point, as nothing touched it.
    if (meState == E_VEHICLE_STATE_DRIVING) {
        mLastContactPoint = getPosition();
        ImpactVehicle(E_IMPACT_REASON_SMASHBREAKER, GetHealthDamage(), mLastContactPoint, KI_CONTACT_LEVEL,
                      KF_CONTACT_TIME_TO_EXPLODE, nullptr, getIsPlayer(), false, Vector2(40.0f, 40.0f));
    }
    if (mpSmashbreaker != nullptr)
        mpSmashbreaker->Trigger(this, radius, force, 1, true);
    const bool plain = detonated || FeatureQuery::Get().getInLastHurrah();
    Explosion::AudioParams audio(plain ? Explosion::E_AUDIO_SIZE_HUGE
                                       : static_cast<Explosion::EAudioSize>(4));
    StartExplosion(GetScorchMarkRadius(), &audio,
                   plain ? Explosion::E_STYLE_GAS_TANKER
                         : static_cast<Explosion::EStyle>(getExplosionStyle()));
    // Set last, so that the state ends as exploded whatever the impact and explosion above have
    // made of it.
    meState = E_VEHICLE_STATE_EXPLODED;
}

// Takes both the push and the health damage of a blast. PlayerVehicle's version pushes the car and
// keeps its afterflick window open, but does not call this one.
void BasePlayerVehicle::OnSmashbreakerImpact(Vector3 push, float intensity, bool fromPlayer)
{
    ApplyImpulseAndVerticalVelocity(push, intensity);
    Vehicle::OnSmashbreakerImpact(GetHealthDamage(), 0, 2.4f, fromPlayer, mpType, &mId);
}

bool BasePlayerVehicle::IsManholeFeatureActive()
{
    return FeatureQuery::Get().IsFeatureActive(u"manhole");
}

float BasePlayerVehicle::GetSmashbreakerRadius()
{
    return std::clamp(mpType->mfSmashbreakerRadius, KF_MIN_BLAST_RADIUS, KF_MAX_BLAST_RADIUS);
}

float BasePlayerVehicle::GetSmashbreakerForce()
{
    return std::clamp(mpType->mfSmashbreakerForce, KF_MIN_BLAST_FORCE, KF_MAX_BLAST_FORCE);
}

bool BasePlayerVehicle::Unload()
{
    Vehicle::Unload();
    AudioMixer::DestroyInstance(mpPlayerEngineSound);
    return true;
}

// The rotation comes before the velocity because getAt() gives the heading: the other way round,
// the car would start off along its old heading. StartLeaving changes mStartPosition first, so the
// same reset serves a leaving car.
void BasePlayerVehicle::Reset()
{
    Vehicle::Reset();
    setRotation(0.0f);
    setPosition(mStartPosition);
    setVelocity(getAt() * TrafficManager::MPHToMPS(KF_INITIAL_SPEED_MPH));
}

void BasePlayerVehicle::Update(StepTime step)
{
    Player& player = WorldScreenObjects::mPlayer;
    if (meState == E_VEHICLE_STATE_DRIVING) {
        // The throttle is held full while driving; the player only brakes and steers.
        mfThrottle = 1.0f;
        mfBrake = player.GetBrake();
        mfStopBrake = player.GetHandbrake();
        mfSteer = ShapeSteering(player.GetSteering());
        // Before steering is allowed, and while leaving, the car runs straight on: the throttle
        // and the handbrake value keep what was set above.
        if (!PlayEvents::Get().CanSteerYet() || getIsLeaving()) {
            mfSteer = 0.0f;
            mfBrake = 0.0f;
        }
    } else {
        // A wreck ignores the player and slides without brakes for the first 0.5 s, then its
        // handbrake locks fully.
        mfThrottle = mfBrake = mfSteer = 0.0f;
        mfStopBrake = mfTimeInState > KF_STOP_BRAKE_TIME ? 1.0f : 0.0f;
    }
    setDoesTwinkle(FeatureQuery::Get().getIsInSuperMultiplier());
    CheckHaveImpactedWithForcefields(step);
    Vehicle::Update(step);
}

// Returns false only when Object::HandleContact turns the contact down; a contact that is accepted
// but does no damage, such as a scrape, still returns true.
bool BasePlayerVehicle::HandleContact(b2Fixture* own, b2Fixture* other, b2Contact* contact)
{
    if (!Object::HandleContact(own, other, contact))
        return false;
    Object* that = Object::Find(other->GetBody());
    // No object for the body means that the world itself was hit. A recent hit on the world, or on
    // the same object, is passed over, so one long touch does not count as a string of new
    // impacts.
    if (that == nullptr) {
        if (ImpactedWithWorldRecently())
            return true;
    } else if (!that->getCrashesPlayer() || ImpactedRecently(that->getId(), false)) {
        return true;
    }

    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Water is left out of the scrape test below, so meeting it at a slant still leads to an
    // impact.
    const bool water =
        mpContactPolygon != nullptr && mpContactPolygon->getName().find(u"water") != vystl::wstring::npos;
    if (!water && meState == E_VEHICLE_STATE_DRIVING && that == nullptr) {
        Vector3 at = getAt();
        Vector2 a(at.X, at.Y);
        const float length = a.Length();
        if (length > 0.0f)
            a = a / length;
        const b2Vec2 n = manifold.normal;
        // The angle between heading and contact normal: 0 or 180 is head-on, 90 is sliding
        // alongside. Heading (0, -1) against normal (1, 0) gives atan2(-1, 0), so 90, and counts
        // as a scrape; exactly 55 does not.
        const float angle =
            std::fabs(MathHelper::ToDegrees(std::atan2(n.x * a.Y - n.y * a.X, n.x * a.X + n.y * a.Y)));
        if (angle > KF_SCRAPE_MIN_ANGLE && angle < KF_SCRAPE_MAX_ANGLE)
            return true;
    }

    const b2Vec2 point = manifold.points[0];
    mLastContactPoint = Vector3(point.x, point.y, 0.0f);
    // Taken at the touching point, so the car's spin counts as well; against a body at rest it is
    // just the car's own velocity there.
    const b2Vec2 relative = PointVelocity(own->GetBody(), point) - PointVelocity(other->GetBody(), point);
    ImpactVehicle(E_IMPACT_REASON_COLLISION, GetHealthDamage(), mLastContactPoint, KI_CONTACT_LEVEL,
                  KF_CONTACT_TIME_TO_EXPLODE, that, getIsPlayer(), false, Vector2(relative.x, relative.y));
    return true;
}

void BasePlayerVehicle::StartCrashing(Vector3 position, Object* other)
{
    Vehicle::StartCrashing(position, other);
}

namespace {

// The player's side of the world makes and drives the player's cars through these, from the
// program's start: this file holds every player vehicle's base, so whatever program holds a
// player's vehicle holds them too.
class VehiclePlayerCalls final : public IPlayerVehicleCalls {
public:
    BasePlayerVehicle* CreatePlayerVehicle(VehicleType* type, Vector3 position) const override
    {
        auto* vehicle = new PlayerVehicle();
        vehicle->Construct(type, position);
        vehicle->Load();
        return vehicle;
    }
    Object* AsObject(BasePlayerVehicle* vehicle) const override { return vehicle; }
    void setStartPosition(BasePlayerVehicle* vehicle, Vector3 position) const override
    {
        vehicle->setStartPosition(position);
    }
    void setUnderPlayerControl(BasePlayerVehicle* vehicle, bool control) const override
    {
        vehicle->setUnderPlayerControl(control);
    }
    Smashbreaker* getSmashbreaker(BasePlayerVehicle* vehicle) const override
    {
        return vehicle->getSmashbreaker();
    }
    bool getIsCrashing(BasePlayerVehicle* vehicle) const override { return vehicle->getIsCrashing(); }
    void SetStateExploded(BasePlayerVehicle* vehicle) const override
    {
        vehicle->SetState(Vehicle::E_VEHICLE_STATE_EXPLODED);
    }
    bool getIsVanished(BasePlayerVehicle* vehicle) const override
    {
        return vehicle->getCurrentState() == Vehicle::E_VEHICLE_STATE_VANISHED;
    }
    void UpdateLeaving(BasePlayerVehicle* vehicle, StepTime step) const override
    {
        vehicle->UpdateLeaving(step);
    }
    void UpdatePaused(BasePlayerVehicle* vehicle) const override { vehicle->UpdatePaused(); }
    void TriggerPlayerVehicleNudge(BasePlayerVehicle* vehicle) const override
    {
        vehicle->TriggerPlayerVehicleNudge();
    }
    void TriggerPlayerVehicleSmashbreaker(BasePlayerVehicle* vehicle, float radius, float force,
                                          bool detonated, bool report) const override
    {
        vehicle->TriggerPlayerVehicleSmashbreaker(radius, force, detonated, report);
    }
    void OnSmashbreakerImpact(BasePlayerVehicle* vehicle, Vector3 push, float intensity,
                              bool fromPlayer) const override
    {
        vehicle->OnSmashbreakerImpact(push, intensity, fromPlayer);
    }
    bool getImpactingWithBarrier(BasePlayerVehicle* vehicle) const override
    {
        return vehicle->getImpactingWithBarrier();
    }
    bool getIsAfterflickActive(BasePlayerVehicle* vehicle) const override
    {
        return vehicle->getIsAfterflickActive();
    }
    bool getIsSmashbreakerAfterflickActive(BasePlayerVehicle* vehicle) const override
    {
        return vehicle->getIsSmashbreakerAfterflickActive();
    }
    bool getIsLeaving(BasePlayerVehicle* vehicle) const override { return vehicle->getIsLeaving(); }
    void Draw(BasePlayerVehicle* vehicle, Camera& camera) const override { vehicle->Draw(camera); }
    void AddBlobbyShadow(BasePlayerVehicle* vehicle) const override { vehicle->AddBlobbyShadow(); }
    void DrawSmashbreaker(BasePlayerVehicle* vehicle, Camera& camera) const override
    {
        vehicle->DrawSmashbreaker(camera);
    }
};

// Must stand before the flag below: statics in one source file are set up in the order written,
// and the handler has to exist when its address is handed over.
const VehiclePlayerCalls gVehiclePlayerCalls;
// The comma runs SetHandler for its effect and yields true for the flag. The order of set-up
// between source files is not fixed, so SetHandler cannot count on other files' run-time set-up
// being done.
[[maybe_unused]] const bool kbPlayerVehicleCallsGiven =
    (PlayerVehicleCalls::SetHandler(&gVehiclePlayerCalls), true);

} // namespace

} // namespace ZarvoLib
