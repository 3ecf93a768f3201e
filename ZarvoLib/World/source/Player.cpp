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
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/PlayerVehicle.h"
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
constexpr float KF_FULL_CHARGE = 100.0f;

} // namespace

// Beside the player, whose vehicle's position it follows.
Microsoft::Xna::Framework::Vector4 WorldScreenObjects::GetPlayAreaRectangle(bool fixed)
{
    if (fixed || WorldScreenCamera::mCamera.getIsLocked() || !mPlayer.getHasAVehicle())
        return WorldScreenCamera::K_PLAY_RECTANGLE;
    Microsoft::Xna::Framework::Vector4 rectangle = WorldScreenCamera::K_PLAY_RECTANGLE;
    rectangle.W = mPlayer.getCurrentPlayerVehicle()->getPosition().Y + 50.0f;
    return rectangle;
}

Player::~Player()
{
    DeleteVehicles();
}

Player::Player(Player&& other) noexcept
{
    *this = std::move(other);
}

Player& Player::operator=(Player&& other) noexcept
{
    if (this == &other)
        return *this;
    DeleteVehicles();
    maVehicles = std::move(other.maVehicles);
    other.maVehicles.clear();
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

void Player::DeleteVehicles()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        vehicle->Unload();
        delete vehicle;
    }
    maVehicles.clear();
}

void Player::Reset()
{
    miScore = 0;
    DeleteVehicles();
    miCurrentVehicle = -1;
    mfInactiveTime = 0.0f;
    mfDisabledTime = -1.0f;
    mbDisabled = mbAfterflickDisabled = mbSmashbreakerAvailable = false;
    miSmashbreakersFired = 0;
    ResetLastTouchPoint();
    mDriveInTouchSplineManager.miState = DriveInTouchSplineManager::E_STATE_IDLE;
    mDriveInTouchSplineManager.ClearTarget();
}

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

void Player::RestartLevel()
{
    DeleteVehicles();
    LoadStage();
}

void Player::OnStageTryAgain()
{
    DeleteVehicles();
    LoadStage();
    mDriveInTouchSplineManager.Restart();
}

void Player::StartLoadingPlayerVehicle()
{
    Session* session = Progression::getCurrentSession();
    SessionPlayer* team = session->getIsInParty() ? session->GetCurrentPartyTeam() : nullptr;
    if (team != nullptr) {
        // A party drives the vehicle of the team whose turn it is.
        mpVehicleType = VehicleTypes::FindVehicle(team->mVehicle);
    } else {
        // Until a vehicle has been chosen for the player in turn, the player drives the start
        // vehicle.
        vystl::wstring vehicle = session->GetCurrentPlayerVehicle();
        if (vehicle.empty() && !VehicleTypes::maStartPlayerVehicles.empty())
            vehicle = VehicleTypes::maStartPlayerVehicles.front();
        mpVehicleType = VehicleTypes::FindColouredVehicle(vehicle);
    }
    if (mpVehicleType != nullptr)
        WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(mpVehicleType->mName);
}

void Player::StartPlayingStage()
{
    AddVehicle(mpVehicleType, mStartPosition);
    Results::meVehicleID = static_cast<int>(mpVehicleType->meVehicleID);
    BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
    if (PlayedStages::getCurrentStage() != nullptr)
        vehicle->setStartPosition(PlayedStages::getCurrentStage()->mStartPosition);
    vehicle->Reset();
    mbSmashbreakerAvailable = false;
    mDriveInTouchSplineManager.Restart();
}

void Player::RemovePhysics()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        if (vehicle->getBody() != nullptr)
            vehicle->RemovePhysics();
    }
}

void Player::Update(StepTime step)
{
    mAfterflickFlickManager.Update(step);
    const float timestep = step.mfSimTimestep;
    const float gameTimestep = step.mfGameTimestep;
    const bool pauseHeld = IsPauseButtonHolding();

    const bool tapped =
        InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One, KE_TAP_BUTTON) ||
        InputManager::mTouchInputState.GetNumTouchDownPoints() >= 1;
    if (mbSmashbreakerAvailable && tapped && timestep > 0.0f && !pauseHeld && getHasAVehicle()) {
        const bool possible = PlayEvents::Get().IsSmashbreakerPossible();
        Smashbreaker* smashbreaker = getCurrentPlayerVehicle()->getSmashbreaker();
        if (possible && smashbreaker != nullptr &&
            smashbreaker->getSmashbreakerPercentage() >= KF_FULL_CHARGE) {
            HUDRequests::Get().OnDirectionalPromptSmashbreaker();
            TriggerSmashbreaker(true);
        } else if (possible) {
            HUDRequests::Get().OnDirectionalPromptNudge();
            for (BasePlayerVehicle* vehicle : maVehicles)
                vehicle->TriggerPlayerVehicleNudge();
        }
        if (possible) {
            // A tap never also counts as a flick.
            mAfterflickFlickManager.mfOffsetX = mAfterflickFlickManager.mfOffsetY = 0.0f;
            mAfterflickFlickManager.mfVelocity = 0.0f;
        }
    }

    mfInactiveTime += gameTimestep;
    mDriveInTouchSplineManager.Update(step);
    assert(getHasAVehicle() && "the world updates the player only once the stage has its vehicle");
    if (getHasAVehicle()) {
        BasePlayerVehicle* current = getCurrentPlayerVehicle();
        current->UpdateLeaving(step);
        current->AdvanceFades(gameTimestep);
        if (timestep > 0.0f) {
            // A vehicle's update may add none and remove none: iterate by index all the same.
            for (size_t i = 0; i < maVehicles.size(); ++i)
                maVehicles[i]->Update(step);
        }
        if (getIsCurrentVehicleDriving())
            mfInactiveTime = 0.0f;
    }

    if (mfDisabledTime > -1.0f) {
        mfDisabledTime += gameTimestep;
        mbSmashbreakerAvailable = false;
        mbDisabled = true;
        if (mfDisabledTime > KF_TIME_LENGTH_TO_DISABLE_PLAYER) {
            HUDRequests::Get().OnPlayerReleased();
            mfDisabledTime = -1.0f;
            mbSmashbreakerAvailable = true;
            mbDisabled = false;
        }
    }
    UpdateRemoveVehicles();
}

void Player::UpdatePaused()
{
    for (BasePlayerVehicle* vehicle : maVehicles)
        vehicle->UpdatePaused();
}

void Player::TriggerVehicles(float radius, float force, bool ownBlast, bool report)
{
    if (!FeatureQuery::Get().getInLastHurrah() && getHasAVehicle())
        WorldScreenCamera::mCamera.StartSmashbreakerZoom(getCurrentPlayerVehicle()->getPosition());
    HUDRequests::Get().OnSmashbreakerUnavailable();
    for (size_t i = 0; i < maVehicles.size(); ++i) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        if (ownBlast)
            vehicle->TriggerPlayerVehicleSmashbreaker(vehicle->GetSmashbreakerRadius(),
                                                      vehicle->GetSmashbreakerForce(), false, report);
        else
            vehicle->TriggerPlayerVehicleSmashbreaker(radius, force, report, false);
    }
}

void Player::TriggerSmashbreaker(bool report)
{
    TriggerVehicles(0.0f, 0.0f, true, report);
    // In party play each team's smashbreaker is photographed for the awards.
    if (Progression::getCurrentSession()->getIsInParty())
        TakeSnapshot();
}

void Player::TriggerSmashbreaker(float radius, float force, bool report)
{
    TriggerVehicles(radius, force, false, report);
}

void Player::AddSmashbreaker(bool /*report*/)
{
    ++miSmashbreakersFired;
    WorldEvents::Tell(&IWorldEventsListener::OnZudavBreakerFired, miSmashbreakersFired);
}

void Player::UpdateSmashbreaker(Object* source, float innerRadius, float outerRadius, float force)
{
    if (source == nullptr)
        return;
    const Vector3 centre = source->getPosition();
    const bool fromPlayer = getHasAVehicle() && source == getCurrentPlayerVehicle();
    for (size_t i = 0; i < maVehicles.size(); ++i) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        if (vehicle == source)
            continue;
        const Vector3 d = vehicle->getPosition() - centre;
        const float length = d.Length();
        if (length <= KF_BLAST_CENTRE || length <= innerRadius || length >= outerRadius)
            continue;
        const float k = 1.0f - 0.25f * length / outerRadius;
        vehicle->OnSmashbreakerImpact(d * (k * force / length), 2.0f * k, fromPlayer);
    }
}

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

Player::Vector2 Player::GetAfterflickDirection()
{
    const AfterflickFlickManager& flick = mAfterflickFlickManager;
    Vector2 direction(flick.mfOffsetX, flick.mfOffsetY);
    const float length = direction.Length();
    if (length > KF_NO_DIRECTION)
        direction = direction / length;
    const Vector2 stick =
        InputManager::GetPadState(Microsoft::Xna::Framework::PlayerIndex::One).getThumbSticks().getLeft();
    if (stick.Length() > KF_NO_DIRECTION)
        direction = Vector2(stick.X, -stick.Y);
    if (direction.Length() > KF_ACTIVE_INPUT)
        mfInactiveTime = 0.0f;
    return direction;
}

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

Player::Vector2 Player::GetCameraFollowPosition()
{
    const Vector3 p = getHasAVehicle() ? getCurrentPlayerVehicle()->getPosition() : mStartPosition;
    const Vector3 c = WorldScreenCamera::K_SCREEN_CENTRE;
    const float tx = std::clamp(std::fabs(c.X - p.X) / KF_FOLLOW_X, 0.0f, 1.0f);
    const float ty = std::clamp(std::fabs(c.Y - p.Y) / KF_FOLLOW_Y, 0.0f, 1.0f);
    return Vector2(MathHelper::Lerp(c.X, p.X, tx * tx), MathHelper::Lerp(c.Y, p.Y, ty * ty));
}

void Player::AddScore(int points)
{
    miScore += points;
    HUDRequests::Get().AddScore(points);
    WorldEvents::Tell(&IWorldEventsListener::OnScoreUpdated, miScore);
    StarAwardManager::OnScoreUpdated(miScore);
}

void Player::AddVehicle(VehicleType* type, Vector3 position)
{
    float charge = 0.0f;
    if (miCurrentVehicle >= 0) {
        BasePlayerVehicle* previous = getCurrentPlayerVehicle();
        previous->setUnderPlayerControl(false);
        previous->setHighlight(false);
        previous->SetState(Vehicle::E_VEHICLE_STATE_EXPLODED);
        if (previous->getSmashbreaker() != nullptr)
            charge = previous->getSmashbreaker()->getSmashbreakerPercentage();
    }
    auto* vehicle = new PlayerVehicle();
    vehicle->Construct(type, position);
    vehicle->Load();
    vehicle->Reset();
    vehicle->setUnderPlayerControl(true);
    if (vehicle->getSmashbreaker() != nullptr)
        vehicle->getSmashbreaker()->setSmashbreakerPercentage(std::clamp(charge, 0.0f, KF_FULL_CHARGE));
    maVehicles.push_back(vehicle);
    miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

void Player::AdoptVehicle(BasePlayerVehicle* vehicle)
{
    vehicle->setUnderPlayerControl(true);
    maVehicles.push_back(vehicle);
    miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

bool Player::getIsCurrentVehicleDriving() const
{
    const BasePlayerVehicle* current = getHasAVehicle() ? getCurrentPlayerVehicle() : nullptr;
    return current != nullptr && !current->getIsCrashing();
}

bool Player::getIsAfterflickActive() const
{
    if (mbDisabled || mbAfterflickDisabled || !getHasAVehicle())
        return false;
    BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
    return !vehicle->getImpactingWithBarrier() && vehicle->getIsAfterflickActive();
}

bool Player::getIsSmashbreakerAfterflickActive() const
{
    if (mbDisabled || !getHasAVehicle())
        return false;
    BasePlayerVehicle* vehicle = getCurrentPlayerVehicle();
    return !vehicle->getImpactingWithBarrier() && vehicle->getIsSmashbreakerAfterflickActive();
}

void Player::UpdateRemoveVehicles()
{
    for (size_t i = 0; i < maVehicles.size();) {
        BasePlayerVehicle* vehicle = maVehicles[i];
        if (vehicle->getCurrentState() != Vehicle::E_VEHICLE_STATE_VANISHED) {
            ++i;
            continue;
        }
        if (static_cast<int>(i) < miCurrentVehicle)
            --miCurrentVehicle;
        vehicle->Unload();
        delete vehicle;
        maVehicles.erase(maVehicles.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // With the current vehicle itself gone, the last one left is under control (or none).
    if (miCurrentVehicle >= static_cast<int>(maVehicles.size()))
        miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
}

bool Player::IsKilled(int index) const
{
    const BasePlayerVehicle* vehicle = VehicleAt(index);
    return vehicle != nullptr && vehicle->getIsUnloaded();
}

Player::Vector2 Player::CarDimensions(int index) const
{
    const BasePlayerVehicle* vehicle = VehicleAt(index);
    return vehicle != nullptr ? vehicle->getDimensions2D() : Vector2();
}

Matrix Player::CarMatrix(int index) const
{
    BasePlayerVehicle* vehicle = VehicleAt(index);
    if (vehicle == nullptr || vehicle->getBody() == nullptr)
        return Matrix::getIdentity();
    return vehicle->getMatrix();
}

void Player::Draw(Camera& camera)
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        if (vehicle->getBody() != nullptr)
            vehicle->Draw(camera);
    }
}

void Player::AddBlobbyShadow()
{
    for (BasePlayerVehicle* vehicle : maVehicles) {
        if (vehicle->getBody() != nullptr)
            vehicle->AddBlobbyShadow();
    }
}

void Player::DrawSmashbreaker(Camera& camera)
{
    for (BasePlayerVehicle* vehicle : maVehicles)
        vehicle->DrawSmashbreaker(camera);
}

} // namespace ZarvoLib
