// The player's life cycle, per-frame update (taps, busted timer, vehicles), smashbreaker, flick
// readings, camera follow point and per-vehicle queries.
#include "ZarvoLibWorld/Player.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/ISnapshotTaker.h"
#include "ZarvoLibWorld/Smashbreaker.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/PlayerSession.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;

namespace {

// Pad one's A button: a tap.
constexpr auto KE_TAP_BUTTON = static_cast<InputManager::Buttons>(0x1000);
// Below this a stick or flick has no direction.
constexpr float KF_NO_DIRECTION = 0.0001f;
// A direction or steer above this counts as input.
constexpr float KF_ACTIVE_INPUT = 0.1f;
// The flick length at which its speed counts in full: phone, other devices.
constexpr float KF_FULL_FLICK_PHONE = 30.0f;
constexpr float KF_FULL_FLICK_OTHER = 20.0f;
// The camera follows the vehicle fully once it is this far from the screen centre (x, y).
constexpr float KF_FOLLOW_X = 30.0f;
constexpr float KF_FOLLOW_Y = 50.0f;
// A vehicle at a blast's centre is not pushed.
constexpr float KF_BLAST_CENTRE = 0.01f;
// A percentage: the charge needed to fire, and also the cap on the charge AddVehicle carries over.
constexpr float KF_FULL_CHARGE = 100.0f;
// The party's smashbreaker voice-over: at least this many seconds apart, at this priority.
constexpr float KF_PARTY_VOICE_SEPARATION = 30.0f;
constexpr int KI_PARTY_VOICE_PRIORITY = 8;

// The world object the player's vehicle is.
Object* AsObject(BasePlayerVehicle* vehicle)
{
    // The result is the same vehicle seen as a world object, not a copy: deleting it, as
    // DeleteVehicles does, destroys the vehicle.
    return PlayerVehicleCalls::Get().AsObject(vehicle);
}

} // namespace

// Beside the player, whose vehicle's position it follows.
Microsoft::Xna::Framework::Vector4 WorldScreenObjects::GetPlayAreaRectangle(bool fixed)
{
    // The vehicle test comes last but must stay ahead of the lines below, which use the current
    // vehicle without a check.
    if (fixed || WorldScreenCamera::mCamera.getIsLocked() || !mPlayer.getHasAVehicle())
        return WorldScreenCamera::K_PLAY_RECTANGLE;
    Microsoft::Xna::Framework::Vector4 rectangle = WorldScreenCamera::K_PLAY_RECTANGLE;
    // Only W follows the vehicle, staying 50 units beyond its Y; the other three sides keep their
    // fixed values.
    rectangle.W = AsObject(mPlayer.getCurrentPlayerVehicle())->getPosition().Y + 50.0f;
    return rectangle;
}

// The player owns the vehicles in maVehicles through raw pointers, so they have to be deleted by
// hand.
Player::~Player()
{
    DeleteVehicles();
}

// Hands over to move assignment, whose DeleteVehicles finds an empty list in a player that is just
// being built.
Player::Player(Player&& other) noexcept
{
    *this = std::move(other);
}

Player& Player::operator=(Player&& other) noexcept
{
    // Without this test a self-move would delete the very vehicles it is about to take over.
    if (this == &other)
        return *this;
    // The vehicles held so far go first; overwriting the list of raw pointers would leak them.
    DeleteVehicles();
    maVehicles = std::move(other.maVehicles);
    // The source must end up with no vehicles, or its destructor would delete the ones that now
    // belong here.
    other.maVehicles.clear();
    // The index goes with the list: -1 tells the source that it has no current vehicle.
    miCurrentVehicle = std::exchange(other.miCurrentVehicle, -1);
    miScore = other.miScore;
    mpVehicleType = other.mpVehicleType;
    mStartPosition = other.mStartPosition;
    mfInactiveTime = other.mfInactiveTime;
    mfDisabledTime = other.mfDisabledTime;
    mbDisabled = other.mbDisabled;
    mbSmashbreakerAvailable = other.mbSmashbreakerAvailable;
    miSmashbreakersFired = other.miSmashbreakersFired;
    mAfterflickFlickManager = other.mAfterflickFlickManager;
    mDriveInTouchSplineManager = other.mDriveInTouchSplineManager;
    return *this;
}

// Leaves miCurrentVehicle alone, so a caller that goes on using the player must set it to -1, as
// Reset and LoadStage do. Otherwise the index points into an empty list.
void Player::DeleteVehicles()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        Object* object = AsObject(vehicle);
        // Unload has to run while the object still exists, so it comes before the delete.
        // UpdateRemoveVehicles keeps the same order for a single vehicle.
        object->Unload();
        delete object;
    }
    maVehicles.clear();
}

// The full reset: unlike LoadStage it also clears the score and puts the drive-in spline into its
// idle state with no target.
void Player::Reset()
{
    miScore = 0;
    DeleteVehicles();
    miCurrentVehicle = -1;
    mfInactiveTime = 0.0f;
    // -1 means that the disable timer is not running; 0 would start it, because Update counts from
    // any value above -1.
    mfDisabledTime = -1.0f;
    mbDisabled = mbAfterflickDisabled = mbSmashbreakerAvailable = false;
    miSmashbreakersFired = 0;
    ResetLastTouchPoint();
    mDriveInTouchSplineManager.miState = DriveInTouchSplineManager::E_STATE_IDLE;
    mDriveInTouchSplineManager.ClearTarget();
}

// Clears what belongs to one stage and keeps miScore, so the score carries on from stage to stage.
void Player::LoadStage()
{
    DeleteVehicles();
    miCurrentVehicle = -1;
    mfInactiveTime = 0.0f;
    mfDisabledTime = -1.0f;
    mbDisabled = mbAfterflickDisabled = mbSmashbreakerAvailable = false;
    miSmashbreakersFired = 0;
    ResetLastTouchPoint();
}

// LoadStage deletes the vehicles too; by then the list is empty and its loop does nothing.
void Player::RestartLevel()
{
    DeleteVehicles();
    LoadStage();
}

// Like RestartLevel, but the drive-in spline is restarted as well. The score is kept.
void Player::OnStageTryAgain()
{
    DeleteVehicles();
    LoadStage();
    mDriveInTouchSplineManager.Restart();
}

// Chooses mpVehicleType and loads its models. It has to run before StartPlayingStage, which builds
// the vehicle from that type and reads its ID.
void Player::StartLoadingPlayerVehicle()
{
    const IPlayerSession& session = PlayerSession::Get();
    if (const vystl::wstring* teamVehicle = session.GetCurrentPartyTeamVehicle()) {
        // A party drives the vehicle of the team whose turn it is.
        mpVehicleType = VehicleTypes::FindVehicle(*teamVehicle);
    } else {
        // Until a vehicle has been chosen for the player in turn, the player drives the start
        // vehicle.
        vystl::wstring vehicle = session.GetCurrentPlayerVehicle();
        if (vehicle.empty() && !VehicleTypes::maStartPlayerVehicles.empty())
            vehicle = VehicleTypes::maStartPlayerVehicles.front();
        // The colour part of the name is replaced by the colour of the player in turn, so whatever
        // colour the session's name ends in does not matter here.
        mpVehicleType = VehicleTypes::FindColouredVehicle(vehicle);
    }
    if (mpVehicleType != nullptr)
        WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(mpVehicleType->mName);
}

// Needs mpVehicleType to be set, which StartLoadingPlayerVehicle does. The vehicle is created
// first, so listeners hear of the start when it is already in the list.
void Player::StartPlayingStage()
{
    AddVehicle(mpVehicleType, mStartPosition);
    WorldEvents::Tell(&IWorldEventsListener::OnPlayerVehicleStarted,
                      static_cast<int>(mpVehicleType->meVehicleID));
    // Without the vehicles no car was made.
    if (getHasAVehicle()) {
        BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
        if (PlayedStages::getCurrentStage() != nullptr)
            PlayerVehicleCalls::Get().setStartPosition(vehicle,
                                                       PlayedStages::getCurrentStage()->mStartPosition);
        // AddVehicle has already reset the vehicle once, but before the stage's start position was
        // given to it, hence a second reset.
        AsObject(vehicle)->Reset();
    }
    mbSmashbreakerAvailable = false;
    mDriveInTouchSplineManager.Restart();
}

// Takes the bodies out of the physics world but keeps the vehicles. Draw and AddBlobbyShadow then
// skip them, as they have no body.
void Player::RemovePhysics()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        Object* object = AsObject(vehicle);
        if (object->getBody() != nullptr)
            object->RemovePhysics();
    }
}

// Runs on two clocks. A simulation timestep of zero stops the vehicles' own updates and makes taps
// count for nothing, while fades, the inactivity time and the disable timer go on with the game
// timestep. The order matters: flick reading, tap, vehicles, disable timer, and last the removal
// of vanished vehicles.
void Player::Update(StepTime step)
{
    const IPlayerVehicleCalls& calls = PlayerVehicleCalls::Get();
    // Comes before the tap is handled, so that clearing the flick below wipes this frame's reading
    // and is not overwritten by it.
    mAfterflickFlickManager.Update(step);
    const float timestep = step.mfSimTimestep;
    const float gameTimestep = step.mfGameTimestep;
    const bool pauseHeld = IsPauseButtonHolding();

    const bool tapped =
        InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, KE_TAP_BUTTON) ||
        InputManager::mTouchInputState.GetNumTouchDownPoints() >= 1;
    // A tap counts only while the smashbreaker is available, the simulation moves, the pause
    // button is not held and there is a vehicle to act on.
    if (mbSmashbreakerAvailable && tapped && timestep > 0.0f && !pauseHeld && getHasAVehicle()) {
        const bool possible = PlayEvents::Get().IsSmashbreakerPossible();
        Smashbreaker* smashbreaker = calls.getSmashbreaker(getCurrentPlayerVehicle());
        if (possible && smashbreaker != nullptr &&
            smashbreaker->getSmashbreakerPercentage() >= KF_FULL_CHARGE) {
            HUDRequests::Get().OnDirectionalPromptSmashbreaker();
            TriggerSmashbreaker(true);
        } else if (possible) {
            // A tap before the charge is full, or with no smashbreaker on the vehicle, nudges
            // every vehicle the player has, wrecks included.
            HUDRequests::Get().OnDirectionalPromptNudge();
            for (BasePlayerVehicle* vehicle : maVehicles)
                calls.TriggerPlayerVehicleNudge(vehicle);
        }
        if (possible) {
            // A tap never also counts as a flick.
            mAfterflickFlickManager.mfOffsetX = mAfterflickFlickManager.mfOffsetY = 0.0f;
            mAfterflickFlickManager.mfVelocity = 0.0f;
        }
    }

    // Grows each frame and is set back to zero further down while the current vehicle is still
    // driving, so it measures idle time after a crash. GetAfterflickDirection also zeroes it on
    // input.
    mfInactiveTime += gameTimestep;
    mDriveInTouchSplineManager.Update(step);
    assert(getHasAVehicle() && "the world updates the player only once the stage has its vehicle");
    if (getHasAVehicle()) {
        BasePlayerVehicle* current = getCurrentPlayerVehicle();
        calls.UpdateLeaving(current, step);
        AsObject(current)->AdvanceFades(gameTimestep);
        if (timestep > 0.0f) {
            // A vehicle's update may add none and remove none: iterate by index all the same.
            for (size_t i = 0; i < maVehicles.size(); ++i)
                AsObject(maVehicles[i])->Update(step);
        }
        if (getIsCurrentVehicleDriving())
            mfInactiveTime = 0.0f;
    }

    // While the timer runs, the two flags are written again each frame, so setting them elsewhere
    // has no lasting effect until the player is released.
    if (mfDisabledTime > -1.0f) {
        mfDisabledTime += gameTimestep;
        mbSmashbreakerAvailable = false;
        mbDisabled = true;
        // On release the timer goes back to -1 and the smashbreaker becomes available. Taps were
        // handled earlier in this call, so the first one that can fire it comes in the next frame.
        if (mfDisabledTime > KF_TIME_LENGTH_TO_DISABLE_PLAYER) {
            HUDRequests::Get().OnPlayerReleased();
            mfDisabledTime = -1.0f;
            mbSmashbreakerAvailable = true;
            mbDisabled = false;
        }
    }
    // Last, because the steps above still use the current vehicle and removal deletes objects and
    // shifts indices.
    UpdateRemoveVehicles();
}

void Player::UpdatePaused()
{
    for (BasePlayerVehicle* vehicle : maVehicles)
        PlayerVehicleCalls::Get().UpdatePaused(vehicle);
}

// Sets off every vehicle in the list, not just the current one. With ownBlast each uses its own
// radius and force and the two numbers passed in are ignored; otherwise all share those numbers.
void Player::TriggerVehicles(float radius, float force, bool ownBlast, bool report)
{
    // The zoom is centred on the current vehicle, so it needs one; it is also left out during the
    // last hurrah.
    if (!FeatureQuery::Get().getInLastHurrah() && getHasAVehicle())
        WorldScreenCamera::mCamera.StartSmashbreakerZoom(AsObject(getCurrentPlayerVehicle())->getPosition());
    HUDRequests::Get().OnSmashbreakerUnavailable();
    const IPlayerVehicleCalls& calls = PlayerVehicleCalls::Get();
    for (size_t i = 0; i < maVehicles.size(); ++i) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        Object* object = AsObject(vehicle);
        if (ownBlast)
            calls.TriggerPlayerVehicleSmashbreaker(vehicle, object->GetSmashbreakerRadius(),
                                                   object->GetSmashbreakerForce(), false, report);
        else
            calls.TriggerPlayerVehicleSmashbreaker(vehicle, radius, force, report, false);
    }
}

// The zeros are placeholders, since ownBlast makes each vehicle supply its own radius and force.
void Player::TriggerSmashbreaker(bool report)
{
    TriggerVehicles(0.0f, 0.0f, true, report);
    // In party play each team's smashbreaker is photographed for the awards.
    if (PlayerSession::Get().getIsInParty())
        TakeSnapshot();
}

// For a blast whose size the caller decides. Unlike the other overload it takes no snapshot in
// party play.
void Player::TriggerSmashbreaker(float radius, float force, bool report)
{
    TriggerVehicles(radius, force, false, report);
}

void Player::AddSmashbreaker(bool report)
{
    // In party play the voice-over names the gesture the team fired it with.
    const IPlayerSession& session = PlayerSession::Get();
    if (report && session.getIsInParty())
        VoiceOverQueue::AddToQueue(
            new VoiceOverRequest(GetCrashbreakFiredVoiceOver(session.getPartyCrashbreakGesture()),
                                 KF_PARTY_VOICE_SEPARATION, KI_PARTY_VOICE_PRIORITY));
    // Counted before the listeners are told, so the number they get includes this smashbreaker:
    // the first one reports 1.
    ++miSmashbreakersFired;
    WorldEvents::Tell(&IWorldEventsListener::OnZudavBreakerFired, miSmashbreakersFired);
}

// Pushes the player's vehicles away from a blast made by source. Only those strictly between the
// two radii are hit, and the source itself is left out.
void Player::UpdateSmashbreaker(Object* source, float innerRadius, float outerRadius, float force)
{
    if (source == nullptr)
        return;
    const Vector3 centre = source->getPosition();
    // True only if the current vehicle made the blast; an older vehicle of the same player does
    // not count.
    const bool fromPlayer = getHasAVehicle() && source == AsObject(getCurrentPlayerVehicle());
    for (size_t i = 0; i < maVehicles.size(); ++i) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        Object* object = AsObject(vehicle);
        if (object == source)
            continue;
        const Vector3 d = object->getPosition() - centre;
        const float length = d.Length();
        // Also keeps length above zero for the division below.
        if (length <= KF_BLAST_CENTRE || length <= innerRadius || length >= outerRadius)
            continue;
        // The push weakens only slightly with distance, from nearly 1 at the centre to 0.75 at the
        // rim. With outerRadius 20 and length 10, k is 1 - 0.25 * 0.5 = 0.875: the push is 0.875
        // times force, directed away from the centre, and the next argument is 1.75.
        const float k = 1.0f - 0.25f * length / outerRadius;
        PlayerVehicleCalls::Get().OnSmashbreakerImpact(vehicle, d * (k * force / length), 2.0f * k,
                                                       fromPlayer);
    }
}

// Gestures 1 to 5 have a range of lines each; any other number, zero included, gets the jump line.
AudioDictionary::Range Player::GetCrashbreakFiredVoiceOver(int gesture)
{
    using Range = AudioDictionary::Range;
    switch (gesture) {
    case 1:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_FIREBALL_1,
                     AudioDictionary::E_VO_MOTION_IN_GAME_FIREBALL_2);
    case 2:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_CHEERLEADER_1,
                     AudioDictionary::E_VO_MOTION_IN_GAME_CHEERLEADER_3);
    case 3:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_LAY_EGG_1,
                     AudioDictionary::E_VO_MOTION_IN_GAME_LAY_EGG_2);
    case 4:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_HAPPY_CLAP_1,
                     AudioDictionary::E_VO_MOTION_IN_GAME_HAPPY_CLAP_3);
    case 5:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_KICK_1,
                     AudioDictionary::E_VO_MOTION_IN_GAME_KICK_3);
    default:
        return Range(AudioDictionary::E_VO_MOTION_IN_GAME_JUMP);
    }
}

// Gives the flick as a unit vector, or the left stick if that is pushed. It is not const because
// real input also ends the idle time. With neither input the result is practically zero, and
// callers must allow for that.
Player::Vector2 Player::GetAfterflickDirection()
{
    const AfterflickFlickManager& flick = mAfterflickFlickManager;
    Vector2 direction(flick.mfOffsetX, flick.mfOffsetY);
    const float length = direction.Length();
    if (length > KF_NO_DIRECTION)
        direction = direction / length;
    const Vector2 stick =
        InputManager::GetPadState(Microsoft::Xna::Framework::PlayerIndex::One).getThumbSticks().getLeft();
    // The stick wins over a flick. Its Y is negated because up is positive on the stick, and its
    // length is kept, so a half-pushed stick gives a vector of about half length.
    if (stick.Length() > KF_NO_DIRECTION)
        direction = Vector2(stick.X, -stick.Y);
    if (direction.Length() > KF_ACTIVE_INPUT)
        mfInactiveTime = 0.0f;
    return direction;
}

// Scales the speed down for short flicks. A flick of length 15 keeps 15 / 30 = half its speed on
// the phone and 15 / 20 = three quarters elsewhere; longer than the full length adds nothing more.
float Player::GetAfterflickVelocityModifiedByLength() const
{
    const float full = HostScreen::IsAniPhone() ? KF_FULL_FLICK_PHONE : KF_FULL_FLICK_OTHER;
    const float length = std::clamp(
        Vector2(mAfterflickFlickManager.mfOffsetX, mAfterflickFlickManager.mfOffsetY).Length(), 0.0f, full);
    return mAfterflickFlickManager.mfVelocity * (length / full);
}

float Player::GetSteering()
{
    const float steer =
        InputManager::GetPadState(Microsoft::Xna::Framework::PlayerIndex::One).getThumbSticks().getLeft().X;
    if (steer > KF_ACTIVE_INPUT)
        mfInactiveTime = 0.0f;
    return steer;
}

// Holds the camera near the screen centre while the vehicle is close to it and lets it catch up
// smoothly as the vehicle moves away. Without a vehicle the start position is followed.
Player::Vector2 Player::GetCameraFollowPosition()
{
    const Vector3 p = getHasAVehicle() ? AsObject(getCurrentPlayerVehicle())->getPosition() : mStartPosition;
    const Vector3 c = WorldScreenCamera::K_SCREEN_CENTRE;
    const float tx = std::clamp(std::fabs(c.X - p.X) / KF_FOLLOW_X, 0.0f, 1.0f);
    const float ty = std::clamp(std::fabs(c.Y - p.Y) / KF_FOLLOW_Y, 0.0f, 1.0f);
    // Squaring softens the start. With the centre at x = 0 and the vehicle at 15, tx is 0.5 and
    // the camera goes to 0.25 * 15 = 3.75; from 30 on it sits at the vehicle's own x.
    return Vector2(MathHelper::Lerp(c.X, p.X, tx * tx), MathHelper::Lerp(c.Y, p.Y, ty * ty));
}

// The HUD is given the points just won, the listeners the new total.
void Player::AddScore(int points)
{
    miScore += points;
    HUDRequests::Get().AddScore(points);
    WorldEvents::Tell(&IWorldEventsListener::OnScoreUpdated, miScore);
}

// Makes a new vehicle the current one. The previous vehicle is exploded and loses control but
// stays in the list, and so in updates and drawing, until it has vanished and UpdateRemoveVehicles
// deletes it.
void Player::AddVehicle(VehicleType* type, Vector3 position)
{
    const IPlayerVehicleCalls& calls = PlayerVehicleCalls::Get();
    float charge = 0.0f;
    if (miCurrentVehicle >= 0) {
        BasePlayerVehicle* previous = getCurrentPlayerVehicle();
        calls.setUnderPlayerControl(previous, false);
        AsObject(previous)->setHighlight(false);
        calls.SetStateExploded(previous);
        // The charge is read here so that the new vehicle can start with what the old one had
        // built up.
        if (calls.getSmashbreaker(previous) != nullptr)
            charge = calls.getSmashbreaker(previous)->getSmashbreakerPercentage();
    }
    BasePlayerVehicle* vehicle = calls.CreatePlayerVehicle(type, position);
    // Without the vehicles there is no car to add.
    if (vehicle == nullptr)
        return;
    AsObject(vehicle)->Reset();
    calls.setUnderPlayerControl(vehicle, true);
    if (calls.getSmashbreaker(vehicle) != nullptr)
        calls.getSmashbreaker(vehicle)->setSmashbreakerPercentage(std::clamp(charge, 0.0f, KF_FULL_CHARGE));
    maVehicles.push_back(vehicle);
    miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

// Takes over a vehicle made elsewhere: from here on the player owns it and will delete it. Unlike
// AddVehicle it neither resets the vehicle nor touches the previous one.
void Player::AdoptVehicle(BasePlayerVehicle* vehicle)
{
    PlayerVehicleCalls::Get().setUnderPlayerControl(vehicle, true);
    maVehicles.push_back(vehicle);
    miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

bool Player::getIsCurrentVehicleDriving() const
{
    BasePlayerVehicle* current = getHasAVehicle() ? getCurrentPlayerVehicle() : nullptr;
    return current != nullptr && !PlayerVehicleCalls::Get().getIsCrashing(current);
}

// Needs an enabled player with a vehicle that is not against a barrier; only then is the vehicle's
// own state asked.
bool Player::getIsAfterflickActive() const
{
    if (mbDisabled || mbAfterflickDisabled || !getHasAVehicle())
        return false;
    const IPlayerVehicleCalls& calls = PlayerVehicleCalls::Get();
    BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
    return !calls.getImpactingWithBarrier(vehicle) && calls.getIsAfterflickActive(vehicle);
}

// Does not look at mbAfterflickDisabled, so that flag stops the ordinary afterflick but not this
// one.
bool Player::getIsSmashbreakerAfterflickActive() const
{
    if (mbDisabled || !getHasAVehicle())
        return false;
    const IPlayerVehicleCalls& calls = PlayerVehicleCalls::Get();
    BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
    return !calls.getImpactingWithBarrier(vehicle) && calls.getIsSmashbreakerAfterflickActive(vehicle);
}

// The index moves on only when nothing was erased, because erasing brings the next vehicle into
// slot i.
void Player::UpdateRemoveVehicles()
{
    for (size_t i = 0; i < maVehicles.size();) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        if (!PlayerVehicleCalls::Get().getIsVanished(vehicle)) {
            ++i;
            continue;
        }
        // Keeps the index on the same vehicle. With 2 as the current index, erasing slot 0 moves
        // that vehicle to slot 1, so the index becomes 1.
        if (static_cast<int>(i) < miCurrentVehicle)
            --miCurrentVehicle;
        Object* object = AsObject(vehicle);
        object->Unload();
        delete object;
        maVehicles.erase(maVehicles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // With the current vehicle itself gone, the last one left is under control (or none).
    if (miCurrentVehicle >= static_cast<int>(maVehicles.size()))
        miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

// An index with no vehicle counts as not killed.
bool Player::IsKilled(int index) const
{
    BasePlayerVehicle* vehicle = VehicleAt(index);
    return vehicle != nullptr && AsObject(vehicle)->getIsUnloaded();
}

Player::Vector2 Player::CarDimensions(int index) const
{
    BasePlayerVehicle* vehicle = VehicleAt(index);
    return vehicle != nullptr ? AsObject(vehicle)->getDimensions2D() : Vector2();
}

// The identity matrix stands in when there is no vehicle or it has no physics body, so callers get
// a usable matrix either way.
Matrix Player::CarMatrix(int index) const
{
    BasePlayerVehicle* vehicle = VehicleAt(index);
    if (vehicle == nullptr || AsObject(vehicle)->getBody() == nullptr)
        return Matrix::getIdentity();
    return AsObject(vehicle)->getMatrix();
}

void Player::Draw(Camera& camera)
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        if (AsObject(vehicle)->getBody() != nullptr)
            PlayerVehicleCalls::Get().Draw(vehicle, camera);
    }
}

void Player::AddBlobbyShadow()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        if (AsObject(vehicle)->getBody() != nullptr)
            PlayerVehicleCalls::Get().AddBlobbyShadow(vehicle);
    }
}

// Has no test for a body, unlike Draw, so the effect can still be drawn for a vehicle whose
// physics has been removed.
void Player::DrawSmashbreaker(Camera& camera)
{
    for (BasePlayerVehicle* vehicle : maVehicles)
        PlayerVehicleCalls::Get().DrawSmashbreaker(vehicle, camera);
}

} // namespace ZarvoLib
