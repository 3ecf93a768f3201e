// The traffic vehicle's set-up, per-step update, driving, swerving, skids and snow tracks.
#include "ZarvoLibVehicles/TrafficVehicle.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "TrafficVehicleCalls.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;

// SlowDownForCorners compares the type's name with this one exactly, so only a type of precisely
// this name keeps its full speed through corners.
const vystl::wstring TrafficVehicle::ksDumpTruckName = u"truck_dump";
const vystl::wstring TrafficVehicle::ksCarGenericString = VehicleRows::KS_CAR_GENERIC;
// Scratch boxes shared by every traffic vehicle. The prediction's exact overlap test sets both
// just before comparing them, so nothing may rely on their values between calls.
CollisionTest::OBB2D TrafficVehicle::mObject1;
CollisionTest::OBB2D TrafficVehicle::mObject2;

namespace {

// The traffic manager makes and asks its vehicles through the vehicles' answers, from the
// program's start.
[[maybe_unused]] const bool kbTrafficVehiclesGiven =
    (TrafficVehicles::SetHandler(&TrafficVehicleCalls()), true);

// The swerve screech and its cue: one of the skids and one of the horns (each end is one past
// the last row).
constexpr int KI_SWERVE_SOUND_FIRST = AudioDictionary::E_SKID1;
constexpr int KI_SWERVE_SOUND_END = AudioDictionary::E_SKID3 + 1;
constexpr int KI_SWERVE_CUE_FIRST = AudioDictionary::E_HORN1;
constexpr int KI_SWERVE_CUE_END = AudioDictionary::E_HORN7 + 1;
constexpr auto KE_SWERVE_PROXIMITY = static_cast<MixerInstance::EProximityType>(4);
constexpr float KF_SWERVE_VOLUME = 0.2f;
// The swerve's steer reaches its full value over this time (s).
constexpr float KF_SWERVE_RAMP = 0.2f;
// The corner slow-down: at most 25 %, reached 50 degrees off the axis.
constexpr float KF_CORNER_SLOW_DOWN = 0.25f;
constexpr float KF_CORNER_ANGLE = 50.0f;
// The path steer is full 60 degrees off the axis.
constexpr float KF_PATH_STEER_ANGLE = 60.0f;
// A swerve starts only while the steer is below this.
constexpr float KF_SWERVE_STEER_LIMIT = 0.5f;
// Crashed vehicles stop braking fully after this time in their state (s).
constexpr float KF_CRASH_STOP_TIME = 0.5f;
// Skids are laid above this speed, snow tracks above the second (m/s).
constexpr float KF_SKID_SPEED = 0.2f;
constexpr float KF_SNOW_TRACK_SPEED = 0.1f;
constexpr float KF_TYRE_SKID_ALPHA = 0.2f;
constexpr float KF_SNOW_SKID_ALPHA = 0.1f;
constexpr float KF_SNOW_SKID_WIDTH = 0.3f;
// Danger zones reach this far around the vehicle's position (m), and ignite it for this long.
constexpr float KF_DANGER_ZONE_MARGIN = 2.0f;
constexpr float KF_DANGER_ZONE_TIME = 1.0f;

// The unit direction from a to b; zero when they coincide.
Microsoft::Xna::Framework::Vector2 Direction(Microsoft::Xna::Framework::Vector3 a,
                                             Microsoft::Xna::Framework::Vector2 b)
{
    Microsoft::Xna::Framework::Vector2 d(b.X - a.X, b.Y - a.Y);
    const float length = d.Length();
    // Coinciding points skip the division. The zero vector then reads as an angle of 0 degrees, so
    // the vehicle neither slows nor steers for that target.
    if (length > 0.0f)
        d = d / length;
    return d;
}

// The angle in degrees (-90 to 90) of the direction from the position to the target off the
// forward axis, towards the right axis: the corner slow-down and the steering both read it.
float PathAngleDegrees(Microsoft::Xna::Framework::Vector3 position, Microsoft::Xna::Framework::Vector2 target,
                       Microsoft::Xna::Framework::Vector3 right)
{
    const Microsoft::Xna::Framework::Vector2 d = Direction(position, target);
    // Rounding can push the product of two unit vectors just past 1, where asin gives NaN, hence
    // the clamp. The sine can't tell ahead from behind: a target 150 degrees round to the right
    // reads as 30.
    const float s = std::clamp(d.X * right.X + d.Y * right.Y, -1.0f, 1.0f);
    return MathHelper::ToDegrees(std::asin(s));
}

// Linear up to the full angle: 30 degrees gives 0.5, while 60 and 90 degrees both give 1. The sign
// carries through, so a positive steer turns towards the right axis.
float SteeringForPathAngle(float degrees)
{
    return std::clamp(degrees / KF_PATH_STEER_ANGLE, -1.0f, 1.0f);
}

} // namespace

TrafficVehicle::~TrafficVehicle()
{
    DestroySwerveSounds();
}

void TrafficVehicle::Construct(VehicleType* type, bool report, ArrowId arrow, EType kind)
{
    // The traffic bit is added to whatever kind the caller passes. The contact handling tests that
    // bit before it casts an Object to a TrafficVehicle.
    Vehicle::Construct(type, report, static_cast<EType>(kind | E_TYPE_TRAFFIC_VEHICLE));
    Initialise(type, false, arrow);
}

void TrafficVehicle::Construct(VehicleType* type, bool report, ArrowId arrow)
{
    Construct(type, report, arrow, E_TYPE_NONE);
}

// Written so that it can run on a vehicle that already holds sounds and skids: both are given up
// before new ones are made. The type is read at once, so it must not be null.
void TrafficVehicle::Initialise(VehicleType* type, bool /*unused*/, ArrowId arrow)
{
    mfSpeed = 0.0f;
    Load(type->mName, type->mfMass);
    Reset();

    mbSwerving = mbSwerveLeft = mbKeepObstacleSide = mbHasBeenInFocalArea = mbInFocalArea = false;
    mbSnowSkidsActive = mbSnowSkidsHighlighted = mbSnowSkidsFaded = mbHitByPlayerSmashbreaker = false;
    miSwerveCount = 0;
    mfSwerveTime = mfSwerveTravelled = mfSwerveDistanceLeft = mfSwerveExtent = 0.0f;
    mfTimeOutOfPlayArea = mfTimeSinceSmashbreakerHit = 0.0f;
    // These start from the shared defaults but are kept per vehicle. Only the full-steer phase
    // uses mfSwerveHold; the fade after it lasts KF_SWERVE_HOLD whatever this member holds.
    mfSwerveHold = KF_SWERVE_HOLD;
    mfSwerveSteer = KF_SWERVE_STEER;
    mArrow = arrow;
    DestroySwerveSounds();

    SkidManager& tyres = WorldScreenScenery::mGround.mSkidManager;
    SkidManager& snow = WorldScreenScenery::mGround.mSnowSkidManager;
    for (int i = 0; i < KI_NUM_WHEELS; ++i) {
        tyres.RemoveSkid(maTyreSkids[i]);
        maTyreSkids[i] = tyres.AddSkid(Color::getBlack(), true, KF_TYRE_SKID_ALPHA);
        snow.RemoveSkid(maSnowSkids[i]);
        maSnowSkids[i] = snow.AddSkid(Color::getWhite(), false, KF_SNOW_SKID_ALPHA);
    }
}

// UpdateCrashing calls this on every step outside the driving state, so it also runs when both
// sounds are already gone.
void TrafficVehicle::DestroySwerveSounds()
{
    AudioMixer::DestroyInstance(mpSwerveSound);
    AudioMixer::DestroyInstance(mpSwerveCue);
}

void TrafficVehicle::StopAudio()
{
    Vehicle::StopAudio();
    DestroySwerveSounds();
}

bool TrafficVehicle::Unload()
{
    const bool unloaded = Vehicle::Unload();
    StopAudio();
    return unloaded;
}

bool TrafficVehicle::SlowDownForCorners()
{
    return mpType->mName != ksDumpTruckName;
}

float TrafficVehicle::GetFrictionFactor(bool snowing)
{
    // Tested before the snow, so a swerving generic car gets 0.5 even while it snows.
    if (mbSwerving && mpType->mName == ksCarGenericString)
        return 0.5f;
    return snowing ? 0.7f : 1.0f;
}

// No forecast is made: the answer is 0 once the vehicle has spent time outside the play area, and
// FLT_MAX until then.
float TrafficVehicle::TimeUntilEscaped()
{
    return mfTimeOutOfPlayArea > 0.0f ? 0.0f : FLT_MAX;
}

bool TrafficVehicle::getIsUnloadable()
{
    if (meState == E_VEHICLE_STATE_VANISHED || meState == E_VEHICLE_STATE_SHATTERED)
        return true;
    if (meState != E_VEHICLE_STATE_DRIVING)
        return mfTimeOutOfPlayArea > 0.0f && !SuperFeatureState::IsPlayingEndSequence();
    // A driving vehicle must have been in the focal area once and left it. Without that condition,
    // one still on its way in from outside the play area could be unloaded before it was ever
    // seen.
    return !mbInFocalArea && mbHasBeenInFocalArea && mfTimeOutOfPlayArea > 0.0f;
}

TrafficVehicle* TrafficVehicle::FindVehicle(b2Body* body)
{
    return WorldScreenObjects::mTrafficManager.Find(body);
}

void TrafficVehicle::GetTargetPosition(Vector2* target)
{
    *target = Vector2(0.0f, 0.0f);
}

void TrafficVehicle::Update(Vector4 focalArea, StepTime step)
{
    // The generator advances every step, whether or not anything draws from it.
    mRandom.Next(10);

    // The order matters. UpdateSwerving sets the steer that UpdateDriving then keeps or widens,
    // and UpdateCrashing follows the swerve so that its cleared controls stand for a vehicle no
    // longer driving.
    UpdateSnowing();
    UpdateSwerving(step);
    UpdateSkidding();
    UpdateCrashing();
    UpdateDangerZoneCollision();
    UpdateDriving();

    UpdateRecentImpacts(step);

    // The in-play-area flag is the previous step's (Vehicle::Update refreshes it below).
    if (!mbInPlayArea)
        mfTimeOutOfPlayArea += step.mfSimTimestep;
    else
        mfTimeOutOfPlayArea = 0.0f;

    UpdateInFocalArea(focalArea);
    // The contact handling compares this time with its 0.2 s punt window, so a vehicle blasted a
    // moment ago still counts as punted.
    if (mbHitByPlayerSmashbreaker)
        mfTimeSinceSmashbreakerHit += step.mfSimTimestep;

    Vehicle::Update(step);
}

void TrafficVehicle::UpdateInFocalArea(Vector4 focalArea)
{
    const Vector3 p = getPosition();
    // X and Y are the low edges and count as inside, Z and W the high edges and do not. The second
    // flag latches, which getIsUnloadable relies on.
    mbInFocalArea = focalArea.X <= p.X && p.X < focalArea.Z && focalArea.Y <= p.Y && p.Y < focalArea.W;
    mbHasBeenInFocalArea = mbHasBeenInFocalArea || mbInFocalArea;
}

// Reads the target that UpdateDriving last stored and doesn't ask for a new one. The right vector
// must be of unit length for the angle to hold.
float TrafficVehicle::GetSteeringTowardsPath(Vector3 right, Vector3 /*forward*/)
{
    return SteeringForPathAngle(PathAngleDegrees(getPosition(), mTargetPosition, right));
}

void TrafficVehicle::UpdateDriving()
{
    if (meState != E_VEHICLE_STATE_DRIVING || mfFrozenTime > 0.0f ||
        SuperFeatureState::IsPlayingEndSequence() || mpBody == nullptr)
        return;
    // Outside a swerve the controls are built up from zero on each step. During one, mfSteer
    // already holds the value UpdateSwerving gave it this step and must survive.
    if (!mbSwerving)
        mfBrake = mfStopBrake = mfSteer = 0.0f;

    const b2Vec2 velocity = mpBody->GetLinearVelocity();
    // The down and right vectors of a rotation about z by the body's angle: (sin, -cos) and
    // (cos, sin), the right one read off the forward one (negating is exact).
    const Vector3 forward = ForwardOfAngle(mpBody->GetAngle());
    const Vector3 right(-forward.Y, forward.X, 0.0f);
    mfSpeed = velocity.Length();
    // The speed is signed: motion against the forward axis, such as being knocked backwards, makes
    // it negative.
    if (velocity.x * forward.X + velocity.y * forward.Y < 0.0f)
        mfSpeed = -mfSpeed;

    GetTargetPosition(&mTargetPosition);
    // Worked out once for the slow-down and the steering (neither moves the body or the target).
    const float pathDegrees = PathAngleDegrees(getPosition(), mTargetPosition, right);
    float desired = TrafficManager::MPHToMPS(getGetDesiredSpeedMPH());
    const bool slows = SlowDownForCorners();
    if (slows) {
        // At 25 degrees off the axis k is 0.5, so the desired speed drops by 12.5 %, from 40 to
        // 35. From 50 degrees on it drops by the full quarter.
        const float k = std::min(1.0f, std::fabs(pathDegrees) / KF_CORNER_ANGLE);
        desired *= 1.0f - KF_CORNER_SLOW_DOWN * k;
    }
    // The throttle is the desired speed as a fraction of 100 mph.
    const float throttleSpeed = slows && mbSwerving ? 0.75f * desired : desired;
    // A desired 50 mph gives a throttle of 0.5, or 0.375 in a swerve for a type that slows down.
    // No cap is applied here.
    mfThrottle = throttleSpeed / TrafficManager::MPHToMPS(100.0f);

    const float pathSteer = SteeringForPathAngle(pathDegrees);
    // While swerving the path wins only where it turns further the same way.
    auto followFurther = [this, pathSteer]() {
        // With a steer of 0.3, a path steer of 0.6 raises it to 0.6, while one of -0.4 leaves it
        // at 0.3, so the path can't pull the vehicle back into what it is avoiding.
        if (mfSteer > 0.0f)
            mfSteer = std::max(mfSteer, pathSteer);
        else if (mfSteer < 0.0f)
            mfSteer = std::min(mfSteer, pathSteer);
        else
            mfSteer = pathSteer;
    };
    // A generic car skips this and holds its swerve steer unless another collision is predicted
    // below.
    if (mbSwerving && mpType->mName != ksCarGenericString)
        followFurther();

    const float lookAhead = PlayEvents::Get().getIsRaining() || PlayEvents::Get().getIsSnowing()
                                ? KF_WET_LOOK_AHEAD
                                : KF_LOOK_AHEAD;
    // With prediction switched off this value stays, so the test below fails and no swerve starts.
    float time = FLT_MAX;
    bool left = false;
    float distance = 0.0f;
    float extent = 0.0f;
    if (!mbDEBUGNoCollisionPrediction)
        GetCollisionPrediction(lookAhead, time, left, distance, extent);
    // Outside a swerve mfSteer was cleared above, so the steer limit matters only to a vehicle
    // that is already swerving.
    if (time < lookAhead && std::fabs(mfSteer) < KF_SWERVE_STEER_LIMIT) {
        if (mbSwerving) {
            followFurther();
        } else {
            // The first swerve goes by the side the obstacle is on. Later ones turn towards the
            // path instead, so repeated swerves don't carry the vehicle ever further off it,
            // unless mbKeepObstacleSide is set.
            if (miSwerveCount >= 1 && !mbKeepObstacleSide)
                left = pathSteer > 0.0f;
            StartSwerving(left, distance, extent);
            // The vehicle coasts for this one step. The steer also stays at 0, since mbSwerving is
            // now set and the last line is skipped; UpdateSwerving ramps it up from the next step.
            mfThrottle = mfBrake = mfStopBrake = 0.0f;
        }
    }
    if (!mbSwerving)
        mfSteer = pathSteer;
}

void TrafficVehicle::StartSwerving(bool left, float distance, float extent)
{
    // A second call must not restart the sounds or reset the distance of a swerve under way.
    if (mbSwerving)
        return;
    AudioMixer::CreateInstance(
        mpSwerveSound,
        static_cast<AudioDictionary::EAudio>(mRandom.Next(KI_SWERVE_SOUND_FIRST, KI_SWERVE_SOUND_END)), &mId,
        KE_SWERVE_PROXIMITY);
    mpSwerveSound->setVolume(KF_SWERVE_VOLUME);
    // The screech loops until EndSwerve destroys it. The cue plays once and is left to run out.
    mpSwerveSound->setIsLooped(true);
    mpSwerveSound->Play();
    AudioMixer::CreateInstance(mpSwerveCue, static_cast<AudioDictionary::EAudio>(
                                                mRandom.Next(KI_SWERVE_CUE_FIRST, KI_SWERVE_CUE_END)));
    mpSwerveCue->Play();

    mfSwerveDistanceLeft = distance;
    mfSwerveExtent = extent;
    mfSwerveTime = 0.0f;
    mbSwerving = true;
    ++miSwerveCount;
    // This is the obstacle's side rather than the turn's: true gives a positive steer, to the
    // right and so away from it.
    mbSwerveLeft = left;
    AddSkidPoints();
}

// Leaves the tyre skids to the caller: UpdateSwerving stops them itself, while after a crash
// UpdateSkidding decides.
void TrafficVehicle::EndSwerve()
{
    mfSwerveTravelled = 0.0f;
    PlayEvents::Get().OnTrafficSwerveFinish(0.0f);
    AudioMixer::DestroyInstance(mpSwerveSound);
    mbSwerving = false;
}

void TrafficVehicle::UpdateSwerving(StepTime step)
{
    if (!mbSwerving)
        return;
    const float dt = step.mfSimTimestep;
    mfSwerveTime += dt;
    const float t = mfSwerveTime;
    // The ramp avoids a sudden jerk: 0.1 s in, the steer is half of mfSwerveSteer.
    mfSteer = mfSwerveSteer * std::min(1.0f, t / KF_SWERVE_RAMP);
    if (!mbSwerveLeft)
        mfSteer = -mfSteer;
    // After the hold the steer fades to zero in a straight line, and only now does the distance
    // run down. At 10 m/s a step of 0.02 s takes off 0.2 m.
    if (t > mfSwerveHold) {
        const float u = t - mfSwerveHold;
        if (u < KF_SWERVE_HOLD)
            mfSteer *= (KF_SWERVE_HOLD - u) / KF_SWERVE_HOLD;
        else
            mfSteer = 0.0f;
        if (dt > 0.0f)
            mfSwerveDistanceLeft -= getVelocity().Length() * dt;
    }
    // A vehicle knocked out of the driving state keeps laying marks here; UpdateCrashing ends its
    // swerve later in the same step.
    if (mfSwerveDistanceLeft >= 0.0f || meState != E_VEHICLE_STATE_DRIVING) {
        AddSkidPoints();
    } else {
        EndSwerve();
        StopSkids();
    }
}

void TrafficVehicle::UpdateCrashing()
{
    if (meState == E_VEHICLE_STATE_DRIVING)
        return;
    DestroySwerveSounds();
    mfThrottle = mfBrake = mfStopBrake = mfSteer = 0.0f;
    // EndSwerve clears mbSwerving, so the finish event is raised once and not on each step of the
    // crash.
    if (mbSwerving)
        EndSwerve();
    // For the first half second no brake is applied, which lets the impact carry the vehicle along
    // before it is brought to a stop.
    if (mfTimeInState > KF_CRASH_STOP_TIME)
        mfStopBrake = 1.0f;
}

void TrafficVehicle::UpdateSkidding()
{
    // The last condition compares states by their order in the enumeration, so reordering them
    // changes which vehicles leave skids.
    if ((mbHitByPlayerSmashbreaker || meState == E_VEHICLE_STATE_CRASHED) &&
        !PlayEvents::Get().getIsSnowing() && !SuperFeatureState::IsPlayingEndSequence() &&
        meState <= E_VEHICLE_STATE_BURNING) {
        if (IsMovingFasterThan(KF_SKID_SPEED))
            AddSkidPoints();
        else
            StopSkids();
    }
}

// mbSliding takes the event's answer, so a refused slide is offered again on a later call and an
// accepted one is not.
void TrafficVehicle::UpdateSliding()
{
    if (meState != E_VEHICLE_STATE_DRIVING && getVelocity().Length() < 2.0f && !getIsDunked() && !mbSliding)
        mbSliding = PlayEvents::Get().OnSlide(this);
    if (!mbSliding && !mbInPlayArea)
        mbSliding = PlayEvents::Get().OnSlide(this);
}

void TrafficVehicle::UpdateSnowing()
{
    if (!mbSnowSkidsActive || !PlayEvents::Get().getIsSnowing())
        return;
    // Highlighted tracks go on even at a standstill. The faded flag lets a newly reactivated track
    // begin although the vehicle is still slow, and is then cleared.
    if (IsMovingFasterThan(KF_SNOW_TRACK_SPEED) || mbSnowSkidsHighlighted || mbSnowSkidsFaded) {
        mbSnowSkidsFaded = false;
        AddSnowSkidPoints();
    } else {
        for (Skid* skid : maSnowSkids)
            WorldScreenScenery::mGround.mSnowSkidManager.FadeSkidQuickly(skid);
        // Must follow the fade: this replaces the pointers with new skids, and fading afterwards
        // would hit the empty ones.
        StopSnowSkids();
        mbSnowSkidsFaded = true;
        mbSnowSkidsActive = false;
    }
}

void TrafficVehicle::UpdateDangerZoneCollision()
{
    if (meState == E_VEHICLE_STATE_DRIVING || mbDangerZoneHandled ||
        !WorldScreenCamera::mCamera.getIsLocked() || mpType->mName == VehicleRows::KS_DUMPSTER ||
        mpType->mName == VehicleRows::KS_CAR_CLASSIC ||
        GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ARCADE)
        return;
    const StageData* stage = PlayedStages::getCurrentStage();
    if (stage == nullptr)
        return;
    const Vector3 p = getPosition();
    for (const Vector4& zone : stage->maDangerZones) {
        // The margin widens the zone on all four sides: with a left edge at 10, a vehicle at X 8.5
        // reaches it and one at 8 does not. Zeroing the health below keeps an overlapping second
        // zone from queueing the vehicle twice.
        if (p.X + KF_DANGER_ZONE_MARGIN > zone.X && p.Y + KF_DANGER_ZONE_MARGIN > zone.Y &&
            p.X - KF_DANGER_ZONE_MARGIN < zone.Z && p.Y - KF_DANGER_ZONE_MARGIN < zone.W && miHealth != 0) {
            meState = E_VEHICLE_STATE_BURNING;
            WorldScreenObjects::mTrafficManager.AddVehicleAboutToExplode(this);
            mbDangerZoneHandled = true;
            miHealth = 0;
            mfTimeToExplode = KF_DANGER_ZONE_TIME;
        }
    }
}

void TrafficVehicle::HighlightSkids(Color colour)
{
    for (Skid* skid : maTyreSkids)
        WorldScreenScenery::mGround.mSkidManager.HighlightSkidRed(skid, colour);
}

void TrafficVehicle::HighlightSnowSkids()
{
    for (Skid* skid : maSnowSkids)
        WorldScreenScenery::mGround.mSnowSkidManager.HighlightSkid(skid);
    // Keeps UpdateSnowing from fading these tracks once the vehicle slows down.
    mbSnowSkidsHighlighted = true;
}

void TrafficVehicle::StopSnowSkids()
{
    SkidManager& snow = WorldScreenScenery::mGround.mSnowSkidManager;
    // Taken by reference so that the member itself gets the new skid. The old one is stopped, not
    // removed.
    for (Skid*& skid : maSnowSkids) {
        snow.StopSkid(skid);
        skid = snow.AddSkid(Color::getWhite(), false, KF_SNOW_SKID_ALPHA);
    }
}

void TrafficVehicle::AddSnowSkidPoints()
{
    SkidManager& snow = WorldScreenScenery::mGround.mSnowSkidManager;
    // The order pairs each wheel with its own entry in maSnowSkids; changing it partway would join
    // one wheel's track to another's.
    const Vector3 wheels[KI_NUM_WHEELS] = {getFrontLeftWheelPosition(), getFrontRightWheelPosition(),
                                           getBackLeftWheelPosition(), getBackRightWheelPosition()};
    for (int i = 0; i < KI_NUM_WHEELS; ++i)
        snow.AddSkidPoint(maSnowSkids[i], wheels[i], KF_SNOW_SKID_WIDTH);
}

} // namespace ZarvoLib
