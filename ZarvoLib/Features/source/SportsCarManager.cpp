/*
 * Sends for a sports car and turns a sports car's crash or explosion into world events. Trigger
 * hands the call to the base class's CallThenTrigger, while the crash and explosion handlers match
 * the vehicle's type and do not look at the call info. A sports car is therefore recognised by its
 * type, not by being the one that was called.
 */
#include "ZarvoLibFeatures/SportsCarManager.h"

#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_SPORTS_CAR_TYPE = VehicleRows::KS_CAR_SPORTS;
const char16_t* const KS_SPORTS_CAR_KIND = u"sports_car";

// The type given is the sports car's; an unknown type never is, even while the types have none.
bool IsSportsCar(const VehicleType* type)
{
    return type != nullptr && type == SportsCarManager::GetSportsCarType();
}

} // namespace

VehicleType* SportsCarManager::GetSportsCarType()
{
    return VehicleTypes::FindExactVehicle(KS_SPORTS_CAR_TYPE);
}

bool SportsCarManager::getIsActive() const
{
    return mCallInfo.getIsActive();
}

void SportsCarManager::Trigger()
{
    // CallThenTrigger renews the call info before the traffic gets it, and in endless mode it also
    // calls ShowHUDMessage.
    CallThenTrigger(KS_SPORTS_CAR_KIND, KS_SPORTS_CAR_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH);
}

void SportsCarManager::ShowHUDMessage()
{
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_SPECIAL_VEHICLE, ImageDictionary::E_IMAGE_VEHICLE_SPORTSCAR,
        FeatureDefinition::E_GOOD, 1.0f, StringId::HUDMESSAGE_SPORTSCAR_TOPLINE,
        StringId::HUDMESSAGE_SPORTSCAR_MAINLINE, StringId::HUDMESSAGE_SPORTSCAR_BOTTOMLINE,
        AudioDictionary::E_HUD_MESSAGE_POSITIVE, false));
}

void SportsCarManager::OnVehicleCrashed(const Vehicle* vehicle, const Object* other)
{
    if (vehicle == nullptr || !IsSportsCar(vehicle->getVehicleType()))
        return;
    // The event goes out whatever caused the crash; the voice line below is the part that depends
    // on the player.
    WorldEvents::Tell(&IWorldEventsListener::OnSportsCarCrashed);
    // Only a zudav the player caused is worth a line.
    if (vehicle->getPreviousImpactByPlayerSmashbreaker() || (other != nullptr && other->getIsPlayerVehicle()))
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(AudioDictionary::Range(
            AudioDictionary::E_VO_SPORTS_CAR_CRASHED_1, AudioDictionary::E_VO_SPORTS_CAR_CRASHED_4)));
}

void SportsCarManager::OnVehicleExploded(const VehicleType* type)
{
    if (IsSportsCar(type))
        WorldEvents::Tell(&IWorldEventsListener::OnSportsCarExploded);
}

} // namespace ZarvoLib
