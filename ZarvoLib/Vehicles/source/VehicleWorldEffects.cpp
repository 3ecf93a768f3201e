// The forces and per-step effects that act on a vehicle beyond its own tyres: the ground force of
// each axle, the pull into sink polygons, the manholes, the magnet, freezing, the tornado, monster
// and tidal wave, body roll, skid marks and wheel-spin smoke.
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/Manhole.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Graphics::Color;

// A stopping rear axle brakes with 3 m v below 6 m/s and with 0.8 m v from there on.
constexpr float KF_STOP_BRAKE_SLOW_SPEED = 6.0f;
constexpr float KF_STOP_BRAKE_SLOW = 3.0f;
constexpr float KF_STOP_BRAKE_FAST = 0.8f;
// Grip of the player's vehicle and of driving vehicles, and of crashed ones.
constexpr float KF_DRIVING_GRIP = 2.0f;
constexpr float KF_CRASHED_GRIP = 1.5f;
// The grip of a crashed vehicle grows from this over its first second.
constexpr float KF_CRASH_RAMP_START = 0.1f;
// Rain and snow take a fifth of the grip.
constexpr float KF_WET_GRIP = 0.8f;
// The sinking pull: 10 x mass towards the sink centre.
constexpr float KF_SINK_PULL = 10.0f;
// Manholes: traffic within 9 m is pushed out with up to 100000; the player's vehicle within 5 m
// is launched with 3000000 and 10 m/s upwards (below 5 m of height), once per 0.75 s.
constexpr float KF_MANHOLE_RADIUS = 9.0f;
constexpr float KF_MANHOLE_FORCE = 100000.0f;
constexpr float KF_MANHOLE_PLAYER_RADIUS = 5.0f;
constexpr float KF_MANHOLE_PLAYER_FORCE = 3000000.0f;
constexpr float KF_MANHOLE_PLAYER_REARM = 0.75f;
constexpr float KF_MANHOLE_PLAYER_LIFT = 10.0f;
constexpr float KF_MANHOLE_PLAYER_MAX_HEIGHT = 5.0f;
// The magnet reaches 30 m, holds within 5 m and pulls with up to 200000.
constexpr float KF_MAGNET_RANGE = 30.0f;
constexpr float KF_MAGNET_HOLD = 5.0f;
// The width of the zone in which the magnet pulls, the range less the hold distance (30 - 5); it
// has to follow when either of them changes.
constexpr float KF_MAGNET_SPAN = 25.0f;
constexpr float KF_MAGNET_FORCE = 200000.0f;
// Thawing is marked for a second.
constexpr float KF_THAW_TIME = 1.0f;
// Wheels sit at 0.4 of the length and width from the centre; skids are 0.3 m wide.
constexpr float KF_WHEEL_OFFSET = 0.4f;
constexpr float KF_SKID_WIDTH = 0.3f;
constexpr float KF_SKID_ALPHA = 0.2f;
// Body roll: the sideways acceleration is scaled by 0.7 x width / length, and the tilt is 450
// degrees per unit of spring displacement.
constexpr float KF_ROLL_GAIN = 0.7f;
constexpr float KF_ROLL_TILT = 450.0f;

// Zero counts as negative: the result is 1 or -1 and never 0.
float Sign(float value)
{
    return value > 0.0f ? 1.0f : -1.0f;
}

} // namespace

Vehicle::GroundWeather Vehicle::GetGroundWeather()
{
    // Snow counts as wet too, so snowy ground gets the wet grip on top of the friction factor that
    // is asked for with the snow flag.
    const bool snowing = PlayEvents::Get().getIsSnowing();
    return {snowing, PlayEvents::Get().getIsRaining() || snowing};
}

// Collects what does not depend on the axle, so that GetLocalGroundFriction can be called for one
// axle after another with the same values.
Vehicle::WheelGround Vehicle::GetWheelGround()
{
    WheelGround ground;
    ground.mWeather = GetGroundWeather();
    ground.mbInAir = getInAir();
    ground.mbPlayer = getIsPlayer();
    // The player's vehicle keeps the driving grip in whatever state it is; another vehicle loses
    // it on leaving the driving state.
    ground.mbDrivingGrip = ground.mbPlayer || meState == E_VEHICLE_STATE_DRIVING;
    ground.mfFrictionFactor = GetFrictionFactor(ground.mWeather.mbSnowing);
    return ground;
}

// The force on one axle in the vehicle's own frame, X across and Y along. Sliding sideways is
// resisted, and the same amount also brakes along the vehicle. With a mass of 1000, a velocity of
// (2, 10), driving grip and a friction factor of 1 the force is (-2000, -2000) x 2 = (-4000,
// -4000), and (-3200, -3200) on wet ground.
Vehicle::Vector2 Vehicle::GetLocalGroundFriction(Vector2 velocity, float ramp, int axle,
                                                 const WheelGround& ground)
{
    if (ground.mbInAir)
        return Vector2::mZero;
    const float mass = mpBody->GetMass();
    Vector2 force;
    if (axle == 0 && mfStopBrake > 0.0f) {
        // Braking works against the whole velocity and leaves out grip and friction factor. For a
        // mass of 1000 it is 15000 at 5 m/s, but 4800 at 6 m/s, where the weaker factor takes
        // over.
        force = velocity *
                (-(velocity.Length() < KF_STOP_BRAKE_SLOW_SPEED ? KF_STOP_BRAKE_SLOW : KF_STOP_BRAKE_FAST) *
                 mass);
    } else {
        force = Vector2(-velocity.X * mass, -std::fabs(velocity.X * mass) * Sign(velocity.Y));
        force *= ground.mbDrivingGrip ? KF_DRIVING_GRIP : KF_CRASHED_GRIP;
        force *= ground.mfFrictionFactor;
    }
    // Applies to the braking force as well. A ramp of 0 leaves a tenth of the force, a ramp of 1
    // gives 1.1 times the force.
    if (meState != E_VEHICLE_STATE_DRIVING)
        force *= ramp + KF_CRASH_RAMP_START;
    if (ground.mWeather.mbWet)
        force *= KF_WET_GRIP;
    return force;
}

// The pull has the same strength at any distance: 10 x mass, an acceleration of 10 m/s² towards
// the centre. It needs at least two corners inside the polygon and a vehicle that is on the ground
// layer and not in the air.
Vehicle::Vector2 Vehicle::GetWorldSinkingForce()
{
    if (miCollisionLayer != KI_LAYER_GROUND || getCornersInsideSinkPolygon() < 2 || getInAir())
        return Vector2::mZero;
    const Vector3 position = getPosition();
    const Vector2 d = mSinkCentre - Vector2(position.X, position.Y);
    const float length = d.Length();
    // Within a centimetre of the centre the direction is not worth a division by almost zero; the
    // tiny difference itself is returned and pulls next to nothing.
    if (length > 0.01f)
        return d / length * (KF_SINK_PULL * mpBody->GetMass());
    return d;
}

void Vehicle::ApplyForceAtBodyPoint(Vector2 force, float localX, float localY)
{
    // The force is in world directions, the point in the body's own frame. Away from the centre of
    // mass the force also turns the body, which is why the callers' (1, 1) makes a vehicle spin as
    // it is pushed. The last argument wakes a sleeping body. The body must exist, which the
    // callers check first.
    mpBody->ApplyForce(b2Vec2(force.X, force.Y), mpBody->GetWorldPoint(b2Vec2(localX, localY)), true);
}

void Vehicle::UpdateTornadoForces(StepTime step)
{
    if (FeatureQuery::Get().getIsPlayingTornado() && mfTornadoTimer > 0.0f) {
        mfTornadoTimer -= step.mfSimTimestep;
        if (mfTornadoTimer <= 0.0f) {
            // Below zero the timer is idle, so the hit comes once for each time it is set, not in
            // every later step.
            mfTornadoTimer = -1.0f;
            HitBySuperFeature();
        }
    }
    Object::UpdateTornadoForces(step);
}

void Vehicle::UpdateMonster()
{
    if (!FeatureQuery::Get().getIsPlayingMonster() || mpBody == nullptr)
        return;
    Object::UpdateMonster();
    ApplyForceAtBodyPoint(FeatureQuery::Get().GetMonsterFootForce(getPosition()), 1.0f, 1.0f);
}

void Vehicle::UpdateTidalWave()
{
    // The base class has its turn even without a body; only the extra force needs one.
    Object::UpdateTidalWave();
    if (mpBody != nullptr)
        ApplyForceAtBodyPoint(FeatureQuery::Get().GetTidalWaveForce(getPosition()), 1.0f, 1.0f);
}

void Vehicle::UpdateManholes(StepTime step)
{
    // Counted before the early return, so the time to the next launch also runs while no manhole
    // is active.
    mfManholeTimer += step.mfSimTimestep;
    const IFeatureQuery& features = FeatureQuery::Get();
    if (!features.getIsManholeActive() || mpBody == nullptr)
        return;
    for (Manhole* manhole : features.getManholes()) {
        if (!manhole->getIsActive())
            continue;
        const Vector3 position = getPosition();
        const Vector3 start = manhole->getStartPosition();
        const Vector2 d(position.X - start.X, position.Y - start.Y);
        const float length = d.Length();
        // A vehicle exactly on the manhole has no direction outwards; the division is skipped and
        // the near-zero difference used instead.
        const Vector2 u = length > 0.0001f ? d / length : d;
        Vector2 force = u;
        if (!getIsPlayerVehicle()) {
            if (length < KF_MANHOLE_RADIUS) {
                CollidedWithManhole();
                force = u * GetOutwardsForceAmount(length, KF_MANHOLE_RADIUS, KF_MANHOLE_FORCE);
            }
        } else if (length < KF_MANHOLE_PLAYER_RADIUS) {
            // The timer belongs to the vehicle, not to the manhole: a launch by one manhole also
            // holds back the others for 0.75 s. The collision effect below is still triggered in
            // each step within the 5 m.
            if (mfManholeTimer > KF_MANHOLE_PLAYER_REARM) {
                CollidedWithManhole();
                if (getVerticalHeight() < KF_MANHOLE_PLAYER_MAX_HEIGHT)
                    setVerticalVelocity(KF_MANHOLE_PLAYER_LIFT);
                force = u * KF_MANHOLE_PLAYER_FORCE;
                mfManholeTimer = 0.0f;
            }
            manhole->TriggerCollisionEffect(position);
        }
        ApplyForceAtBodyPoint(force, 1.0f, 1.0f);
    }
}

void Vehicle::UpdateMagnet()
{
    const Player& player = WorldScreenObjects::mPlayer;
    if (!FeatureQuery::Get().getIsMagnetTurnedOn() || !player.getHasAVehicle() || mpBody == nullptr)
        return;
    Object* target = player.getCurrentPlayerVehicle();
    const Vector3 position = getPosition();
    const Vector3 targetPosition = target->getPosition();
    // Points from the player's vehicle to this one, hence the minus sign in the force that pulls
    // it in. The reach is judged by GetDistanceToObject, not by this length.
    Vector2 u(position.X - targetPosition.X, position.Y - targetPosition.Y);
    const float length = u.Length();
    if (length > 0.0001f)
        u /= length;
    const float d = GetDistanceToObject(target);
    if (d > KF_MAGNET_RANGE)
        return;
    // Near enough to be held: no more pull, and the stop brake makes GetLocalGroundFriction brake
    // the rear axle.
    if (d < KF_MAGNET_HOLD) {
        mfStopBrake = 1.0f;
        return;
    }
    // Falls off with the square: at 10 m t is (25 - 5) / 25 = 0.8 and the pull 0.64 x 200000 =
    // 128000; it is the full 200000 at 5 m and nothing at 30 m.
    const float t = std::clamp((KF_MAGNET_SPAN - (d - KF_MAGNET_HOLD)) / KF_MAGNET_SPAN, 0.0f, 1.0f);
    ApplyForceAtBodyPoint(u * (-t * t * KF_MAGNET_FORCE), 1.0f, 1.0f);
}

void Vehicle::UpdateFreezing(StepTime step)
{
    const float dt = step.mfSimTimestep;
    const IFeatureQuery& van = FeatureQuery::Get();
    if (van.getIsFreezingTraffic() && mfFrozenTime <= 0.0f && van.InsideFreezingRadius(getPosition())) {
        meStateBeforeFreezing = meState;
        meState = E_VEHICLE_STATE_FROZEN;
        WorldScreenScenery::mIceCubeManager.AddIceCube(&mId, getDimensions3D());
        mfFrozenTime = KF_FROZEN_TIME;
    }
    // The time runs out at the end of a step, so the thaw comes in the following call. It asks for
    // the frozen state as well: a vehicle that began to shatter in the meantime is not put back
    // into its old state and leaves no puddle.
    if (mfFrozenTime <= 0.0f && meState == E_VEHICLE_STATE_FROZEN) {
        mfThawTime = KF_THAW_TIME;
        meState = meStateBeforeFreezing;
        Ground::mPuddleManager.AddPuddle(getPosition());
        mfStopBrake = 0.0f;
    }
    if (mfFrozenTime > 0.0f) {
        // Set anew in each frozen step, so a frozen vehicle stays braked even if something else
        // released the brake.
        mfStopBrake = 1.0f;
        mfFrozenTime -= dt;
    }
    if (mfThawTime > 0.0f)
        mfThawTime -= dt;
}

Vehicle::Vector3 Vehicle::getFrontLeftWheelPosition()
{
    // For a vehicle 4 m long and 2 m wide this is 1.6 m ahead of the centre and 0.8 m to the left;
    // the other three differ only in the signs.
    return getPosition() + getAt() * (KF_WHEEL_OFFSET * mfLength) - getRight() * (KF_WHEEL_OFFSET * mfWidth);
}

Vehicle::Vector3 Vehicle::getFrontRightWheelPosition()
{
    return getPosition() + getAt() * (KF_WHEEL_OFFSET * mfLength) + getRight() * (KF_WHEEL_OFFSET * mfWidth);
}

Vehicle::Vector3 Vehicle::getBackLeftWheelPosition()
{
    return getPosition() - getAt() * (KF_WHEEL_OFFSET * mfLength) - getRight() * (KF_WHEEL_OFFSET * mfWidth);
}

Vehicle::Vector3 Vehicle::getBackRightWheelPosition()
{
    return getPosition() - getAt() * (KF_WHEEL_OFFSET * mfLength) + getRight() * (KF_WHEEL_OFFSET * mfWidth);
}

void Vehicle::AddSkidPoints()
{
    mbSkidsActive = true;
    SkidManager& skids = WorldScreenScenery::mGround.mSkidManager;
    // The index ties a wheel to its entry in maTyreSkids, so this order must stay the same from
    // call to call or marks would jump between wheels.
    const Vector3 wheels[KI_NUM_WHEELS] = {getFrontLeftWheelPosition(), getFrontRightWheelPosition(),
                                           getBackLeftWheelPosition(), getBackRightWheelPosition()};
    for (int i = 0; i < KI_NUM_WHEELS; ++i) {
        // An entry is empty before the first use and after RemoveSkidReference has cleared it; a
        // new mark is begun then.
        if (maTyreSkids[i] == nullptr)
            maTyreSkids[i] = skids.AddSkid(Color::getBlack(), true, KF_SKID_ALPHA);
        skids.AddSkidPoint(maTyreSkids[i], wheels[i], KF_SKID_WIDTH);
    }
}

void Vehicle::StopSkids()
{
    // Without this check, repeated calls would stop and replace four marks each time, though no
    // point had been added.
    if (!mbSkidsActive)
        return;
    mbSkidsActive = false;
    SkidManager& skids = WorldScreenScenery::mGround.mSkidManager;
    for (Skid*& skid : maTyreSkids) {
        skids.StopSkid(skid);
        // A fresh mark takes the place of the stopped one, so the next skid starts on its own and
        // is not joined to the old one by a line across the gap.
        skid = skids.AddSkid(Color::getBlack(), true, KF_SKID_ALPHA);
    }
}

// Makes the vehicle forget a skid so that no pointer to it is left behind. The search ends at the
// first match, tyre marks before snow marks; AddSkidPoints fills a cleared tyre entry again.
void Vehicle::RemoveSkidReference(Skid* skid)
{
    for (Skid*& tyre : maTyreSkids) {
        if (tyre == skid) {
            tyre = nullptr;
            return;
        }
    }
    for (Skid*& snow : maSnowSkids) {
        if (snow == skid) {
            snow = nullptr;
            return;
        }
    }
}

void Vehicle::CreateWheelSpinSmoke(float layerDepth, float size)
{
    mpWheelSpinSmoke = std::make_unique<WheelSpinSmoke[]>(2);
    // Both start at the vehicle's centre; UpdateWheelSpin moves them to their wheels. A second
    // call frees the earlier pair.
    mpWheelSpinSmoke[0] = WheelSpinSmoke(getPosition(), layerDepth, size);
    mpWheelSpinSmoke[1] = WheelSpinSmoke(getPosition(), layerDepth, size);
}

void Vehicle::UpdateWheelSpin()
{
    if (!mpWheelSpinSmoke || mpBody == nullptr)
        return;
    const Vector3 a = getAt() * mfLength;
    const Vector3 r = getRight() * mfWidth;
    const Vector2 h = GetHandle();
    const Vector3 position = getPosition();
    // With positive handle values the first smoke sits behind and to the left, the second behind
    // and to the right. For a length of 4, a width of 2 and a handle value of 0.4 that is 1.6 m
    // back and 0.8 m to the side.
    mpWheelSpinSmoke[0].Update(position - (a + r) * h.Y, true);
    mpWheelSpinSmoke[1].Update(position - (a - r) * h.X, true);
}

void Vehicle::UpdateBodyRoll(StepTime step)
{
    if (mpBody == nullptr)
        return;
    const float dt = step.mfSimTimestep;
    // Has to be saved before the new velocity is written, or the difference below would be zero.
    mPreviousLocalVelocity = mLocalVelocity;
    const b2Vec2 local = mpBody->GetLocalVector(mpBody->GetLinearVelocity());
    mLocalVelocity = Vector2(local.x, local.y);
    // A paused step (no time) has no acceleration rather than an infinite one.
    mLocalAcceleration = dt > 0.0f ? (mLocalVelocity - mPreviousLocalVelocity) / dt : Vector2::mZero;
    // The two components change places, because a body tilts about an axis at right angles to its
    // acceleration. With a width of 2 and a length of 4 the Y part is multiplied by 0.7 x 2 / 4 =
    // 0.35.
    mBodyRollSpring.AddForce(
        Vector2(mLocalAcceleration.Y * KF_ROLL_GAIN * mfWidth / mfLength, mLocalAcceleration.X));
    mBodyRollSpring.Update(dt);
    const Vector2 p = mBodyRollSpring.GetPosition();
    const Vector3 axis(p.X, p.Y, 0.0f);
    const float length = axis.Length();
    // Too small for a usable direction: some unit axis with an angle of 0 means no tilt and avoids
    // dividing by almost zero.
    if (length <= 0.001f) {
        mRollAxis = Vector3::mUnitZ;
        mfRollAngle = 0.0f;
    } else {
        // A displacement of 0.02 tilts the body by 9 degrees.
        mfRollAngle = length * KF_ROLL_TILT;
        mRollAxis = axis / length;
    }
}

} // namespace ZarvoLib
