/*
 * Gives the player a last blast when the time is up in endless mode, and holds back the end until
 * the junction has calmed down. Update calls Start once per stage, which stops the simulation and
 * shows a message; when the message is finished, FireFinale restores the speed and sets off the
 * smashbreakers. After that a grace period, renewed while anything burns or moves, and a safety
 * timeout decide when the sequence is over. IsFinished reports the result.
 */
#include "ZarvoLibFeatures/LastHurrah.h"

#include <box2d/b2_body.h>

#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibWorld/HUDMessageID.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibRendering/ZoomManager.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

constexpr float KF_ZOOM_TIME = 1.0f;

void SetSpeed(float speed)
{
    SimSpeedManager::SetSimulationSpeed(SimSpeedManager::E_SIM_SPEED_LAST_HURRAH, speed);
}

// Burning counts at any speed and is tested before the body, so a burning vehicle without a body
// is still busy. Speeds are compared squared, which saves the root: a velocity of (3, 4) is tested
// as 25.
bool IsBusy(const Vehicle* vehicle)
{
    if (vehicle == nullptr)
        return false;
    if (vehicle->getCurrentState() == Vehicle::E_VEHICLE_STATE_BURNING)
        return true;
    const b2Body* body = vehicle->getBody();
    if (body == nullptr)
        return false;
    const b2Vec2 velocity = body->GetLinearVelocity();
    return velocity.x * velocity.x + velocity.y * velocity.y > LastHurrah::KF_MOVING_SPEED_SQUARED;
}

} // namespace

void LastHurrah::Construct()
{
    mHUDMessageID = HUDMessageID(0);
    mbInLastHurrah = mbInLastActivatedThisStage = false;
    // Negative means not running: Update counts these timers down only while they are above zero.
    mfGracePeriodElapsed = mfSafetyTimeout = -1.0f;
}

void LastHurrah::ResumeAndReset()
{
    // Start sets the speed to 0 and Construct does not restore it, so a reset during the message
    // would otherwise leave the simulation stopped.
    SetSpeed(1.0f);
    Construct();
}

// In modes other than endless, Update does not start the sequence, so the end of the time alone
// decides.
bool LastHurrah::IsFinished()
{
    return HUDRequests::Get().TimeUp() && !mbInLastHurrah;
}

bool LastHurrah::IsJunctionActive()
{
    if (WorldScreenProps::mPropManager.AreAnyPropsOnFire())
        return true;
    const TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    for (int i = 0; i < traffic.getCarCount(); ++i)
        if (IsBusy(traffic.GetVehicle(i)))
            return true;
    const ParkedVehicleManager& parked = WorldScreenObjects::mParkedVehicleManager;
    for (int i = 0; i < parked.getCarCount(); ++i)
        if (IsBusy(parked.GetVehicle(i)))
            return true;
    return false;
}

void LastHurrah::FireFinale()
{
    SetSpeed(1.0f);
    HUDRequests::Get().ShowHUDSet(u"last_hurrah");
    // Lets go of the finished message, so that Update no longer asks about that one and fires the
    // finale again.
    mHUDMessageID = HUDMessageID();
    HUDRequests::Get().OnSmashbreakerUnavailable();
    Player& player = WorldScreenObjects::mPlayer;
    // Every vehicle the player has goes off, not just the current one; empty slots are skipped.
    for (int i = 0; i < player.getCarCount(); ++i)
        if (BasePlayerVehicle* vehicle = player.GetVehicle(i))
            vehicle->TriggerPlayerVehicleSmashbreaker(KF_SMASHBREAKER_RADIUS, KF_SMASHBREAKER_FORCE, false,
                                                      false);
    if (player.getHasAVehicle())
        player.getCurrentPlayerVehicle()->SetState(Vehicle::E_VEHICLE_STATE_VANISHING);
    player.setAfterflickDisabled(true);
    player.setSmashbreakerAvailable(false);
}

void LastHurrah::Start()
{
    // The first flag stays set after the sequence ends. Time is still up then, and without the
    // flag Update would start it all over.
    mbInLastActivatedThisStage = mbInLastHurrah = true;
    mfSafetyTimeout = KF_SAFETY_TIMEOUT;
    // Despite its name this holds the time left, and it counts down.
    mfGracePeriodElapsed = KF_GRACE_PERIOD;
    HUDMessageData* request = new HUDMessageData(
        HUDMessageData::E_LAST_HURRAH, 3, ImageDictionary::E_IMAGE_SUPER_SMASHBREAKER,
        ImageDictionary::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
        StringId::HUDMESSAGE_LASTHURRAH_MAINLINE, StringId::HUDMESSAGE_LASTHURRAH_BOTTOMLINE,
        HUDMessageData::Vector2(), AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    HUDRequests::Get().ShowHUDSet(u"hud_message");
    mHUDMessageID = HUDRequests::Get().RequestHUDMessage(request);
    SetSpeed(0.0f);
    Camera& camera = WorldScreenCamera::mCamera;
    camera.StartZoom(
        ZoomManager::KF_ZOOMED_OUT_DISTANCE,
        camera.GetClampedPosition(WorldScreenCamera::K_SCREEN_CENTRE, ZoomManager::KF_ZOOMED_OUT_ELEVATION),
        ZoomManager::KF_ZOOMED_OUT_ELEVATION, KF_ZOOM_TIME, ZoomManager::E_ZOOM_LAST_HURRAH);
}

void LastHurrah::Update(StepTime step)
{
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ENDLESS)
        return;
    const float dt = step.mfSimTimestep;
    if (mbInLastHurrah) {
        if (mfGracePeriodElapsed > 0.0f) {
            mfGracePeriodElapsed -= dt;
            if (mfGracePeriodElapsed <= 0.0f) {
                mbInLastHurrah = false;
                // Leaves at once, so that activity in this same update cannot renew the period
                // that has just run out.
                return;
            }
        }
        if (HUDRequests::Get().IsFinished(&mHUDMessageID))
            FireFinale();
        // Raises the time left to the active minimum but does not shorten a longer one. The
        // sequence therefore ends that long after the last fire or movement.
        if (IsJunctionActive() && mfGracePeriodElapsed < KF_ACTIVE_GRACE_PERIOD)
            mfGracePeriodElapsed = KF_ACTIVE_GRACE_PERIOD;
    }
    if (HUDRequests::Get().TimeUp() && !mbInLastActivatedThisStage)
        Start();
    // Upper limit for the case where something keeps burning or moving and renews the grace period
    // without end. It is not renewed itself.
    if (mfSafetyTimeout > 0.0f) {
        mfSafetyTimeout -= dt;
        if (mfSafetyTimeout <= 0.0f)
            mbInLastHurrah = false;
    }
}

} // namespace ZarvoLib
