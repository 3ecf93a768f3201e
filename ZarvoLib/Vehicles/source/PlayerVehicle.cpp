// The player's car: its update (glow, crashing, afterflick windows, skids, fire), crash rules,
// nudges, blasts, force fields, leaving and drive-off.
#include "ZarvoLibVehicles/PlayerVehicle.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/PlayerGlowManager.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

constexpr auto KE_DRIVE_OFF_SOUND = AudioDictionary::E_WHEELSPIN;
constexpr auto KE_NUDGE_SOUND = AudioDictionary::E_HUD_SMASHBREAKER_BOING;
// Looped while the car is off the ground; once at each landing; one of three loops while it skids.
constexpr auto KE_AIR_SOUND = AudioDictionary::E_AIR;
constexpr auto KE_LANDING_SOUND = AudioDictionary::E_LAND;
constexpr int KI_FIRST_SKID_SOUND = AudioDictionary::E_SKID1;
constexpr int KI_SKID_SOUND_END = AudioDictionary::E_SKID3 + 1;
constexpr auto KE_SKID_PROXIMITY = static_cast<MixerInstance::EProximityType>(4);
// The crash's impact: the huge set at full volume, heard as the traffic's impacts are.
constexpr float KF_CRASH_IMPACT_VOLUME = 1.0f;
constexpr auto KE_CRASH_IMPACT_MIXER = static_cast<AudioDictionary::EMixerType>(16);
constexpr auto KE_CRASH_IMPACT_PROXIMITY = static_cast<MixerInstance::EProximityType>(3);
// The wreck jumps this fast after a crash or a blast, and after a nudge (m/s).
constexpr float KF_CRASH_JUMP = 6.0f;
constexpr float KF_NUDGE_JUMP = 2.0f;
// The afterflick pushes of a blast's window: capped speed, strong for the first 0.3 s.
constexpr float KF_BLAST_FLICK_CAP = 120.0f;
constexpr float KF_BLAST_STRONG_TIME = 0.3f;
constexpr float KF_BLAST_STRONG = 0.003f;
constexpr float KF_BLAST_WEAK = 0.0005f;
// The pushes of a nudge's or a crash's window: capped speed on a phone and on other devices.
constexpr float KF_NUDGE_FLICK_CAP_PHONE = 108.0f;
constexpr float KF_NUDGE_FLICK_CAP_OTHER = 90.0f;
constexpr float KF_NUDGE_FLICK_SCALE = 0.005f;
// The junction's bottom edge pushes the car back this far above the stage's height (m).
constexpr float KF_STAGE_HEIGHT = 230.625f;
constexpr float KF_BOTTOM_EDGE = 10.0f;
constexpr float KF_LEAVE_DELAY = 1.0f;
constexpr float KF_DRIVE_OFF_SMOKE_SIZE = 0.05f;
constexpr float KF_SKID_STEER = 0.2f;
constexpr float KF_SKID_HOLD = 0.4f;
// UpdateSkids is fed this fixed step instead of the game's, so its times really count updates:
// KF_SKID_HOLD lasts about 12 of them.
constexpr float KF_SKID_STEP = 1.0f / 30.0f;
// The glow rings sit this far above the car's position (m).
constexpr float KF_Z_HIGHLIGHT = 0.01f;
// The fire after the car's own blast: its smoke trail puffs every 0.04 s while the fire time is
// between 0.75 and 2.5 s, half as often once the fire fades (after 1.5 s) and again while the car
// is slower than 10 m/s.
constexpr float KF_PI = 3.14159265f;
constexpr float KF_SMOKE_INTERVAL = 0.04f;
constexpr float KF_FIRE_FADE_START = 1.5f;
constexpr float KF_SMOKE_SLOW_SPEED = 10.0f;
constexpr float KF_SMOKE_START = 0.75f;
constexpr float KF_SMOKE_END = 2.5f;
// A car through a manhole's water trails it while it moves faster than this (m/s) and the water
// runs.
constexpr float KF_TRAIL_MIN_SPEED = 0.7f;

bool Contains(const vystl::wstring& text, const char16_t* part)
{
    return text.find(part) != vystl::wstring::npos;
}

} // namespace

PlayerVehicle::~PlayerVehicle()
{
    delete mpGlow;
}

void PlayerVehicle::Construct(VehicleType* type, Vector3 position)
{
    BasePlayerVehicle::Construct(type, position, E_TYPE_PLAYER_VEHICLE);
    mbImpactingWithBarrier = false;
    mfBarrierTimer = 0.0f;
    // Below zero means that no afterflick window is open; exactly zero still counts as open in the
    // tests of Update and UpdateAfterflick.
    mfAfterflickTimeRemaining = mfAfterflickElapsed = -1.0f;
    mbLeaving = mbLeaveZoomStarted = mbSmashbreakerFired = mbNudgeRequested = mbHasCrashed =
        mbSmashbreakerAfterflick = mbWasInAir = false;
    mfSteerHoldTime = 0.0f;
    mfSkidTime = -1.0f;
    AudioMixer::CreateInstance(mpDriveOffSound, KE_DRIVE_OFF_SOUND, &mId, MixerInstance::EProximityType{});
    AudioMixer::CreateInstance(mpNudgeSound, KE_NUDGE_SOUND, &mId, MixerInstance::EProximityType{});
    // Each key holds a time, an offset along Y and an event name. The car waits for 0.4 s, is 40
    // off its anchor at 2 s and 70 off at 3 s, when the left key lets getHasJustLeft answer true.
    mDriveOff = KeyTimeline(vystl::vector<KeyTimeline::Key>{
        {0.4f, 0.0f, "play_sound"}, {2.0f, -40.0f, nullptr}, {3.0f, -70.0f, "left"}});
    mfTimeSinceStill = mfFireTime = 0.0f;
    mTrail = WorldScreenScenery::mGround.getTrailManager().AddTrail(Color::getWhite());
    delete mpGlow;
    mpGlow = new PlayerGlowManager();
    mpGlow->Construct();
}

void PlayerVehicle::StartPlayingStage()
{
    BasePlayerVehicle::StartPlayingStage();
    mbHasCrashed = false;
    mbLeaving = mbLeaveZoomStarted = false;
    mfTimeSinceStill = 0.0f;
    // Without this the first update would report the jump from the old place to the start as
    // distance driven.
    mLastPosition = getPosition();
}

bool PlayerVehicle::Unload()
{
    mfAfterflickTimeRemaining = mfAfterflickElapsed = -1.0f;
    AudioMixer::DestroyInstance(mpLandingSound);
    AudioMixer::DestroyInstance(mpAirSound);
    AudioMixer::DestroyInstance(mpDriveOffSound);
    AudioMixer::DestroyInstance(mpSkidSound);
    AudioMixer::DestroyInstance(mpNudgeSound);
    delete mpGlow;
    mpGlow = nullptr;
    // mpFire and mpSmokeTrail point at the objects held in these slots, so each pointer is cleared
    // together with its slot; otherwise later null checks would let a dead object through.
    mFireSlot.reset();
    mpFire = nullptr;
    mSmokeTrailSlot.reset();
    mpSmokeTrail = nullptr;
    return BasePlayerVehicle::Unload();
}

// Closes the afterflick window and drops a blast or nudge still waiting, so that the old crash
// cannot push the car after it is put back. mLastPosition is taken after the base has moved the
// car, or that move would count as distance.
void PlayerVehicle::Reset()
{
    BasePlayerVehicle::Reset();
    mfAfterflickTimeRemaining = -1.0f;
    mbSmashbreakerFired = mbNudgeRequested = false;
    mLastPosition = getPosition();
    if (mpBody != nullptr)
        mpBody->SetEnabled(true);
}

void PlayerVehicle::StopAudio()
{
    BasePlayerVehicle::StopAudio();
    AudioMixer::DestroyInstance(mpAirSound);
    AudioMixer::DestroyInstance(mpSkidSound);
}

void PlayerVehicle::PlayLanding()
{
    BasePlayerVehicle::PlayLanding();
    AudioMixer::CreateInstance(mpLandingSound, KE_LANDING_SOUND, &mId, MixerInstance::EProximityType{});
    if (mpLandingSound != nullptr)
        mpLandingSound->Play();
}

bool PlayerVehicle::CancelLanding()
{
    AudioMixer::DestroyInstance(mpLandingSound);
    return BasePlayerVehicle::CancelLanding();
}

void PlayerVehicle::UpdatePaused()
{
    mbSimulationPaused = true;
    // The wind of a car in the air holds while the game is paused and goes on after it.
    if (mpAirSound == nullptr)
        return;
    if (FrameClock::getIsPaused()) {
        if (getInAir())
            AudioMixer::PauseSound(mpAirSound);
    } else {
        AudioMixer::ResumeSound(mpAirSound);
    }
}

void PlayerVehicle::UpdateAirSound()
{
    if (getInAir()) {
        if (mpAirSound == nullptr) {
            AudioMixer::CreateInstance(mpAirSound, KE_AIR_SOUND, &mId, MixerInstance::EProximityType{});
            if (mpAirSound != nullptr) {
                mpAirSound->setIsLooped(true);
                mpAirSound->Play();
            }
        } else {
            // A pause that ended while the car was still in the air left its wind paused.
            AudioMixer::ResumeSound(mpAirSound);
        }
    } else {
        AudioMixer::DestroyInstance(mpAirSound);
    }
}

void PlayerVehicle::StartFadeOut()
{
    BasePlayerVehicle::StartFadeOut();
    mpWheelSpinSmoke.reset();
}

// A car waiting to drive in again counts as falling out, which keeps UpdateCrashing from making it
// jump and UpdateAfterflick from pushing it.
bool PlayerVehicle::getIsFallingOut()
{
    return Object::getIsFallingOut() || PlayEvents::Get().getDriveInAgainPending();
}

void PlayerVehicle::OnStartFallingOut(bool quake)
{
    BasePlayerVehicle::OnStartFallingOut(quake);
    // The audio has to be stopped while the fire still exists; resetting the slot destroys it.
    if (mpFire != nullptr)
        mpFire->StopAndDestroyAudio();
    mFireSlot.reset();
    mpFire = nullptr;
}

void PlayerVehicle::OnFellOut()
{
    if (mbUnderPlayerControl && !FeatureQuery::Get().getInLastHurrah())
        PlayEvents::Get().OnPlayerVehicleFellOut();
}

float PlayerVehicle::getFlashAmount()
{
    if (mbSimulationPaused || mpGlow == nullptr)
        return 0.0f;
    return mpGlow->GetFlashAmount();
}

bool PlayerVehicle::getHasJustLeft()
{
    return mDriveOff.JustReached("left");
}

// Works partly from what the last update left: the glow follows the highlight set then, and
// UpdateSkids sees the previous steering, because BasePlayerVehicle::Update sets mfSteer only at
// the end. mLastPosition must stay untouched until the distance has been reported.
void PlayerVehicle::Update(StepTime step)
{
    mbSimulationPaused = step.getIsPaused();
    Player& player = WorldScreenObjects::mPlayer;
    const float dt = step.mfGameTimestep;
    if (mpGlow != nullptr) {
        if (getHighlight()) {
            mpGlow->Trigger();
            const float radius =
                player.getHasAVehicle() ? player.getCurrentPlayerVehicle()->GetSmashbreakerRadius() : 0.0f;
            mpGlow->Update(getPosition() + Vector3(0.0f, 0.0f, KF_Z_HIGHLIGHT), radius, step);
        } else {
            mpGlow->Stop();
        }
    }
    UpdateFire(step);
    mfTimeSinceStill = (!getInAir() && mfAfterflickTimeRemaining < 0.0f) ? mfTimeSinceStill + dt : 0.0f;

    if (mbUnderPlayerControl) {
        if (meState == E_VEHICLE_STATE_DRIVING) {
            WorldEvents::Tell(&IWorldEventsListener::OnDistanceDriven,
                              (getPosition() - mLastPosition).Length());
        } else {
            UpdateCrashing();
            UpdateAfterflick(step);
        }
        setHighlight(mpSmashbreaker != nullptr && mpSmashbreaker->getSmashbreakerTriggerable() &&
                     !SuperFeatureState::IsPlayingEndSequence() && !FeatureQuery::Get().getInLastHurrah() &&
                     !HUDRequests::Get().IsHudMessagePlaying());
    } else {
        setHighlight(false);
    }

    UpdateAirSound();
    // A landing is the change from in the air to on the ground, so mbWasInAir must still hold the
    // last update's answer here and is renewed only afterwards.
    if (mbWasInAir && !getInAir() && !FeatureQuery::Get().getInLastHurrah())
        PlayLanding();
    UpdateTrail();
    UpdateDriveOff();
    UpdateSkids(KF_SKID_STEP);
    mbWasInAir = getInAir();
    AudioMixer::UpdatePlayOnceThenDestroy(mpLandingSound);
    mLastPosition = getPosition();
    BasePlayerVehicle::Update(step);
}

void PlayerVehicle::StartCrashing(Vector3 position, Object* other)
{
    BasePlayerVehicle::StartCrashing(position, other);
    AudioMixer::DestroyInstance(mpPlayerEngineSound);
    PlayRandomImpactSound(Audio::E_IMPACT_HUGE, KF_CRASH_IMPACT_VOLUME, KE_CRASH_IMPACT_MIXER,
                          KE_CRASH_IMPACT_PROXIMITY);
    WorldScreenCamera::mCamera.StartShakingWaveHeavy();
    Player& player = WorldScreenObjects::mPlayer;
    // Only the first crash of a stage decides between reward and retry: hitting traffic fills the
    // smashbreaker and makes it available, anything else shows the try again message.
    // StartPlayingStage clears the flag.
    if (!mbHasCrashed) {
        // The type bit is tested before the cast, since other may be an object that is no vehicle.
        // A null other, as ForcefieldImpact passes, and a vehicle treated like a prop do not count
        // as traffic.
        const bool traffic = other != nullptr && (other->getType() & E_TYPE_VEHICLE) != 0 &&
                             !static_cast<Vehicle*>(other)->getTreatLikeProp();
        if (traffic) {
            player.setSmashbreakerAvailable(true);
            if (mpSmashbreaker != nullptr)
                mpSmashbreaker->AddPercentage(100.0f);
            WorldEvents::Tell(&IWorldEventsListener::OnPlayerFirstZudavIntoTraffic);
        } else {
            PlayEvents::Get().ShowTryAgainMessage();
        }
    }
    player.ResetLastTouchPoint();
    mbHasCrashed = true;
}

// Handles at most one cause per update, with the blast before the nudge and the nudge before a
// fresh crash. Each restarts mfAfterflickElapsed, so the push is back at full strength, and makes
// the wreck jump unless it is falling out.
void PlayerVehicle::UpdateCrashing()
{
    const bool falling = getIsFallingOut();
    if (mbSmashbreakerFired) {
        mbSmashbreakerFired = mbNudgeRequested = false;
        mbSmashbreakerAfterflick = true;
        // A blast adds to a window that is still open: with 1 s left, the new window is
        // KF_CRASH_AFTERFLICK_TIME plus 1 s.
        mfAfterflickTimeRemaining = mfAfterflickTimeRemaining >= 0.0f
                                        ? mfAfterflickTimeRemaining + KF_CRASH_AFTERFLICK_TIME
                                        : KF_CRASH_AFTERFLICK_TIME;
        mfAfterflickElapsed = 0.0f;
        if (!falling) {
            setVerticalVelocity(KF_CRASH_JUMP);
            setVerticalHeight(0.0f);
        }
    } else if (mbNudgeRequested) {
        mbNudgeRequested = false;
        mbSmashbreakerAfterflick = false;
        mNudgePoint = getPosition();
        // A nudge never lengthens an open window; it opens one only when none is running.
        if (mfAfterflickTimeRemaining < 0.0f)
            mfAfterflickTimeRemaining = KF_NUDGE_AFTERFLICK_TIME;
        mfAfterflickElapsed = 0.0f;
        if (!falling) {
            setVerticalVelocity(KF_NUDGE_JUMP);
            setVerticalHeight(0.0f);
        }
    } else if (getJustCrashed() && getCollisionLayer() != 0) {
        WorldScreenObjects::mPlayer.ResetLastTouchPoint();
        mfAfterflickTimeRemaining = KF_CRASH_AFTERFLICK_TIME;
        mfAfterflickElapsed = 0.0f;
        if (!falling) {
            setVerticalVelocity(KF_CRASH_JUMP);
            setVerticalHeight(0.0f);
        }
    }
}

// Only records the request; UpdateCrashing carries it out when it next runs. A car in the air, or
// at KF_MAX_NUDGE_SPEED or faster, gets neither nudge nor sound.
void PlayerVehicle::TriggerPlayerVehicleNudge()
{
    if (getVelocity().Length() >= KF_MAX_NUDGE_SPEED || getInAir())
        return;
    mbNudgeRequested = true;
    if (mpNudgeSound != nullptr)
        mpNudgeSound->Play();
}

// Turns the player's flick into an impulse that fades with time: direction times the type's
// factors, the mass and s. As mass is a factor, the change of speed is the same for a heavy and a
// light car with equal type values.
void PlayerVehicle::UpdateAfterflick(StepTime step)
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!player.getIsAfterflickActive() || getIsFallingOut())
        return;
    WorldEvents::Tell(&IWorldEventsListener::OnAfterflickDistanceMoved,
                      (getPosition() - mLastPosition).Length());
    if (mfAfterflickTimeRemaining < 0.0f || mpBody == nullptr)
        return;
    const Vector2 d = player.GetAfterflickDirection();
    const float t = mfAfterflickElapsed;
    const float m = mpBody->GetMass();
    const float factors = mpType->mfAfterflickForce * m * mpType->mfAfterflickMultiplier;
    float s = 0.0f;
    bool push = true;
    if (mbSmashbreakerAfterflick) {
        const float k = t < KF_BLAST_STRONG_TIME ? KF_BLAST_STRONG : KF_BLAST_WEAK;
        // At t = 0 a flick of 150 is capped at 120 and gives 120 * 1 * 0.003 = 0.36. The last
        // factor drops to a sixth after 0.3 s, and the fade reaches zero at
        // KF_CRASH_AFTERFLICK_TIME.
        s = std::min(player.GetAfterflickVelocityModifiedByLength(), KF_BLAST_FLICK_CAP) *
            (1.0f - std::clamp(t / KF_CRASH_AFTERFLICK_TIME, 0.0f, 1.0f)) * k;
    } else {
        const float cap = HostScreen::IsAniPhone() ? KF_NUDGE_FLICK_CAP_PHONE : KF_NUDGE_FLICK_CAP_OTHER;
        // At t = 0 a flick of 200 gives 108 * 0.005 = 0.54 on a phone and 90 * 0.005 = 0.45
        // elsewhere; from KF_NUDGE_PUSH_TIME on the push is zero.
        s = std::min(player.GetAfterflickVelocity(), cap) *
            (1.0f - std::clamp(t / KF_NUDGE_PUSH_TIME, 0.0f, 1.0f)) * KF_NUDGE_FLICK_SCALE;
        // Past KF_NUDGE_PUSH_DISTANCE along the ground the pushes stop, so one nudge carries the
        // wreck only so far, but the window runs on.
        const Vector3 fromNudge = getPosition() - mNudgePoint;
        push = Vector2(fromNudge.X, fromNudge.Y).Length() < KF_NUDGE_PUSH_DISTANCE;
    }
    if (push) {
        CountMotionChange();
        mpBody->SetAwake(true);
        // Applied at the centre of mass, so that a flick moves the wreck without turning it.
        mpBody->ApplyLinearImpulse(b2Vec2(d.X * factors * s, d.Y * factors * s), mpBody->GetWorldCenter(),
                                   true);
    }
    // The early returns above also hold the clock: the window runs down only while the player's
    // afterflick is active.
    const float dt = step.mfSimTimestep;
    mfAfterflickTimeRemaining -= dt;
    mfAfterflickElapsed += dt;
}

void PlayerVehicle::TriggerPlayerVehicleSmashbreaker(float radius, float force, bool detonated, bool report)
{
    WorldEvents::Tell(&IWorldEventsListener::OnPlayerSmashbreakerTriggered);
    BasePlayerVehicle::TriggerPlayerVehicleSmashbreaker(radius, force, detonated, report);
    if (mpSmashbreaker != nullptr)
        mpSmashbreaker->ResetRefillMultiplier();
    mbSmashbreakerFired = true;
    PlayEvents::Get().OnPlayerSmashbreaker(report);
    // The car burns and trails smoke after its own blast, except during the last hurrah.
    mFireSlot.reset();
    mpFire = nullptr;
    mSmokeTrailSlot.reset();
    mpSmokeTrail = nullptr;
    if (!FeatureQuery::Get().getInLastHurrah()) {
        mpFire = &mFireSlot.emplace();
        mpFire->Construct(Vector2(), 0, 1.0f, 0.1f, 0.0f, static_cast<AudioDictionary::EMixerType>(17),
                          nullptr, static_cast<MixerInstance::EProximityType>(0), false);
        mpSmokeTrail = &mSmokeTrailSlot.emplace();
        mpSmokeTrail->Construct(0.05f, 0.04f, 64.0f, 1.0f, 1.0f);
    }
    mfFireTime = 0.0f;
    StartBurning();
}

// Raises the window to at least KF_IMPACT_AFTERFLICK_TIME and never shortens a longer one. The
// touch point is reset only when no time was left, so a flick already going on is not cut off.
void PlayerVehicle::OnSmashbreakerImpact(Vector3 push, float intensity, bool /*fromPlayer*/)
{
    if (mfAfterflickTimeRemaining < KF_IMPACT_AFTERFLICK_TIME) {
        if (mfAfterflickTimeRemaining <= 0.0f)
            WorldScreenObjects::mPlayer.ResetLastTouchPoint();
        mfAfterflickTimeRemaining = KF_IMPACT_AFTERFLICK_TIME;
    }
    ApplyImpulseAndVerticalVelocity(push, intensity);
}

// The answer points away from the named side: a field named east pushes along -X. The first match
// wins, so a name holding both north and east counts as east. A name with none of the four gives a
// zero vector and so no push, though the hit still counts.
PlayerVehicle::Vector2 PlayerVehicle::GetForcefieldDirection(const vystl::wstring& name)
{
    if (Contains(name, u"east"))
        return Vector2(-1.0f, 0.0f);
    if (Contains(name, u"west"))
        return Vector2(1.0f, 0.0f);
    if (Contains(name, u"north"))
        return Vector2(0.0f, 1.0f);
    if (Contains(name, u"south"))
        return Vector2(0.0f, -1.0f);
    return Vector2();
}

void PlayerVehicle::ForcefieldImpact(Vector3 corner, Vector2 direction)
{
    // The force works at a point off the body's origin, so it can turn the car as well as push it.
    // It is applied for each touching corner at each check, even while the flag below holds back
    // the effect.
    if (mpBody != nullptr)
        mpBody->ApplyForce(b2Vec2(direction.X * KF_FORCEFIELD_FORCE, direction.Y * KF_FORCEFIELD_FORCE),
                           mpBody->GetWorldPoint(b2Vec2(1.0f, 1.0f)), true);
    if (mbImpactingWithBarrier)
        return;
    // Held until CheckHaveImpactedWithForcefields has counted past KF_BARRIER_TIME, so one touch
    // shows one effect instead of one per corner and step.
    mbImpactingWithBarrier = true;
    PlayEvents::Get().OnBarrierImpact(&corner, &direction,
                                      mfLayerDepth + LayerDepths::KF_IMPACT_EFFECT_LAYER_DEPTH_OFFSET);
    if (meState == E_VEHICLE_STATE_DRIVING)
        StartCrashing(corner, nullptr);
}

void PlayerVehicle::CheckHaveImpactedWithForcefields(StepTime step)
{
    // A leaving car must be able to drive out through the fields at the edge.
    if (mbLeaving)
        return;
    if (mbImpactingWithBarrier) {
        mfBarrierTimer += step.mfSimTimestep;
        if (mfBarrierTimer > KF_BARRIER_TIME) {
            mbImpactingWithBarrier = false;
            mfBarrierTimer = 0.0f;
        }
    }
    // A car whose body has gone has no corners to meet a field with.
    if (mpBody == nullptr)
        return;
    Vector3 corners[4];
    GetCorners(corners[0], corners[1], corners[2], corners[3]);
    const StageData* stage = PlayedStages::getCurrentStage();
    const bool locked = WorldScreenCamera::mCamera.getIsLocked();
    for (const Vector3& corner : corners) {
        if (stage != nullptr) {
            for (const Polygon& polygon : stage->maForcefieldPolygons) {
                if (!locked && Contains(polygon.mName, u"south"))
                    continue;
                const Vector2 point(corner.X, corner.Y);
                if (polygon.PointInPolygon(&point))
                    ForcefieldImpact(corner, GetForcefieldDirection(polygon.mName));
            }
        }
        // The edge begins at 230.625 - 10 = 220.625: a corner at Y 221 is pushed back towards
        // smaller Y, one at 220 is not. This works only while drive-in input is allowed.
        if (corner.Y > KF_STAGE_HEIGHT - KF_BOTTOM_EDGE &&
            WorldScreenObjects::mPlayer.mDriveInTouchSplineManager.InputAllowed())
            ForcefieldImpact(corner, Vector2(0.0f, -1.0f));
    }
}

// The car is not moved yet: the point goes into mStartPosition, and the Reset in UpdateLeaving
// puts the car there once it has faded out and cannot be seen jumping.
void PlayerVehicle::StartLeaving(Vector3 point)
{
    mbLeaving = true;
    mStartPosition = point;
    mbUnderPlayerControl = false;
    mfLeaveTime = 0.0f;
    StartFadeOut();
}

// Runs in phases: wait for the fade-out, put the car at its start and fade it in with the
// handbrake on, then, once KF_LEAVE_DELAY has passed since StartLeaving, play the drive-off
// timeline, which UpdateDriveOff turns into movement.
void PlayerVehicle::UpdateLeaving(StepTime step)
{
    if (!mbLeaving)
        return;
    mDriveOff.Advance(step.mfSimTimestep);
    mfLeaveTime += step.mfGameTimestep;
    // StartFadeIn ends this condition, so the car is put back once. The anchor is read after
    // Reset, or the drive-off would begin from the old place.
    if (getIsFadedOut() && !getIsFadingIn()) {
        StartFadeIn();
        Reset();
        mDriveOff.Reset();
        mDriveOffAnchor = getPosition();
        mfThrottle = mfBrake = 0.0f;
        mfStopBrake = 1.0f;
        setRotation(0.0f);
    }
    if (mfLeaveTime > KF_LEAVE_DELAY) {
        mDriveOff.Play();
        setRotation(0.0f);
        if (mDriveOff.JustReached("play_sound") && mpDriveOffSound != nullptr)
            mpDriveOffSound->Play();
        // The rear wheels spin up as the car drives off (the smoke follows them from its update).
        if (!mpWheelSpinSmoke)
            CreateWheelSpinSmoke(mfLayerDepth + LayerDepths::KF_SMOKE_LAYER_DEPTH_OFFSET,
                                 KF_DRIVE_OFF_SMOKE_SIZE);
        if (!mbLeaveZoomStarted) {
            auto& camera = WorldScreenCamera::mCamera;
            camera.StartZoom(ZoomManager::KF_ZOOMED_IN_DISTANCE,
                             camera.GetClampedPosition(mStartPosition, ZoomManager::KF_ZOOMED_IN_ELEVATION),
                             ZoomManager::KF_ZOOMED_IN_ELEVATION, 1.0f, ZoomManager::E_ZOOM_PLAYER_LEAVING);
            mbLeaveZoomStarted = true;
        }
    }
}

// Overrides the position the physics gave the car while the timeline plays: with the anchor at Y
// 100 and a value of -40, the car stands at Y 60.
void PlayerVehicle::UpdateDriveOff()
{
    if (mDriveOff.getIsPlaying())
        setPosition(mDriveOffAnchor + Vector3(0.0f, mDriveOff.GetValue(), 0.0f));
}

// Adds a point per update until the trail has faded. The fade starts when the car gets slow or the
// water stops, and CollidedWithManhole cancels it, so driving through again carries the same trail
// on.
void PlayerVehicle::UpdateTrail()
{
    if (!getHitByManhole())
        return;
    TrailManager& trails = WorldScreenScenery::mGround.getTrailManager();
    const Vector3 p = getPosition();
    trails.AddTrailPoint(mTrail, Vector3(p.X, p.Y, 0.0f), getDimensions2D().X);
    const Vector3 velocity = getVelocity();
    if (velocity.Length() <= KF_TRAIL_MIN_SPEED || !IsManholeFeatureActive())
        trails.FadeOutTrail(mTrail);
    if (trails.IsTrailFaded(mTrail)) {
        // The wet tyres have dried: the car is no longer counted as through the water, and its
        // next trail starts afresh.
        setHitByManhole(false);
        trails.StopTrail(mTrail);
        mTrail = trails.AddTrail(Color::getWhite());
    }
}

void PlayerVehicle::CollidedWithManhole()
{
    BasePlayerVehicle::CollidedWithManhole();
    WorldScreenScenery::mGround.getTrailManager().StopFadeOutTrail(mTrail);
}

// Skids start after the steering has been held for more than 0.4 s and last about 0.4 s beyond it.
// ShapeSteering has already cubed mfSteer, so an input of 0.5 gives 0.125 and does not reach 0.2.
void PlayerVehicle::UpdateSkids(float dt)
{
    mfSteerHoldTime = std::fabs(mfSteer) >= KF_SKID_STEER ? mfSteerHoldTime + dt : 0.0f;
    mfSkidTime -= dt;
    if (mfSkidTime <= 0.0f) {
        StopSkids();
        AudioMixer::DestroyInstance(mpSkidSound);
    }
    if (mfSteerHoldTime > KF_SKID_HOLD)
        mfSkidTime = KF_SKID_HOLD;
    if (mfSkidTime > 0.0f) {
        AddSkidPoints();
        if (mpSkidSound == nullptr) {
            const int row = mSkidRandom.Next(KI_FIRST_SKID_SOUND, KI_SKID_SOUND_END);
            AudioMixer::CreateInstance(mpSkidSound, static_cast<AudioDictionary::EAudio>(row), &mId,
                                       KE_SKID_PROXIMITY);
            if (mpSkidSound != nullptr) {
                mpSkidSound->setVolume(1.0f);
                mpSkidSound->setIsLooped(true);
                mpSkidSound->Play();
            }
        }
    }
}

void PlayerVehicle::UpdateFire(StepTime step)
{
    mfFireTime += step.mfSimTimestep;
    // The flame leans away from the way the car moves; a still car's flame points up the screen.
    const Vector3 velocity = getVelocity();
    const Vector2 flat(velocity.X, velocity.Y);
    const float speed = flat.Length();
    const Vector2 away = speed > 1.0f ? Vector2(-flat.X / speed, -flat.Y / speed) : Vector2(0.0f, -1.0f);
    if (mpFire != nullptr) {
        mpFire->Update();
        // A flame pointing up, (0, -1), has an angle of -90 degrees; the quarter turn added makes
        // that a rotation of zero.
        mpFire->setRotation(std::atan2(away.Y, away.X) + KF_PI / 2.0f);
    }
    if (mpSmokeTrail != nullptr) {
        // Fewer puffs as the fire dies down and while the car is slow.
        float interval = KF_SMOKE_INTERVAL;
        // Both doublings can apply: after 1.5 s and below 10 m/s the interval is 0.04 * 2 * 2 =
        // 0.16 s.
        if (mfFireTime > KF_FIRE_FADE_START)
            interval *= 2.0f;
        if (speed < KF_SMOKE_SLOW_SPEED)
            interval *= 2.0f;
        mpSmokeTrail->setTimeBetweenParticles(interval);
        mpSmokeTrail->Update(getPosition() + Vector3(away.X, away.Y, 0.0f),
                             mfFireTime > KF_SMOKE_START && mfFireTime < KF_SMOKE_END);
    }
}

void PlayerVehicle::Draw(Camera& camera)
{
    if (!WorldScreenCamera::IsDrawingShadow())
        DrawWheelSpin(camera);
    Object::Draw(camera, Color::getWhite());
    if (mpFire != nullptr && mfFireTime > 0.25f && !WorldScreenCamera::IsDrawingShadow()) {
        // From 1.5 s the strength falls in a line to nothing at 4 s: at 2.75 s it is 1 - 1.25 /
        // 2.5 = 0.5. Later it is held at zero, as the formula would go negative.
        const float a = mfFireTime <= 4.0f ? 1.0f - (mfFireTime - 1.5f) / 2.5f : 0.0f;
        const Vector3 p = getPosition();
        mpFire->Draw(camera, Vector3(p.X, p.Y - 2.0f, 0.0f), 0.6f * a, a);
        if (mpSmokeTrail != nullptr)
            mpSmokeTrail->Draw();
    }
}

} // namespace ZarvoLib
