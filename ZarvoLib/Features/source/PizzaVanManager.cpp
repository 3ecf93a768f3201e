/*
 * Calls a pizza van onto the road, gives it looping music, and pays out when that van explodes.
 * Trigger renews the shared record mCallInfo, hands it to the traffic manager and starts the music
 * at volume 0; Update then passes each step to the base class in endless mode. The id in mCallInfo
 * ties the later events to this van: OnSpawned shows its health bubble and OnVehicleExploded
 * compares serials before acting. The escape sound lives outside the record, so it is released
 * separately.
 */
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/FeatureThresholdManager.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "SingleVehicleCall.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_PIZZA_VAN_TYPE = VehicleRows::KS_TRUCK_PIZZA;
const char16_t* const KS_PIZZA_VAN_KIND = u"pizza";

} // namespace

PizzaVanManager::PizzaVanManager() : SpecialVehicleFeature(true) { }

PizzaVanManager::~PizzaVanManager()
{
    AudioMixer::DestroyInstance(mEscapeSoundInstance);
}

VehicleType* PizzaVanManager::GetPizzaVanType()
{
    // Looked up by exact type name on each call; nothing is cached here.
    return VehicleTypes::FindExactVehicle(KS_PIZZA_VAN_TYPE);
}

void PizzaVanManager::LoadLevel()
{
    mbHasZoomed = false;
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_PIZZA_VAN_TYPE);
}

void PizzaVanManager::LoadStage()
{
    StopAndDestroyFeatureAudio();
    Reset();
}

void PizzaVanManager::UnloadStage()
{
    // Two separate sounds end here: the call audio held by the record, and the escape sound held
    // by this class.
    mCallInfo.StopAndDestroyAudio();
    SpecialVehicleFeature::UnloadStage();
    AudioMixer::DestroyInstance(mEscapeSoundInstance);
}

void PizzaVanManager::RestartLevel()
{
    mCallInfo.StopAndDestroyAudio();
    UnloadStage();
    LoadStage();
    // A restart goes through UnloadStage and LoadStage but not LoadLevel, so the flag that
    // LoadLevel clears is cleared here too.
    mbHasZoomed = false;
}

bool PizzaVanManager::getIsActive() const
{
    return mCallInfo.getIsActive();
}

void PizzaVanManager::Trigger()
{
    // A new call starts from a fresh record and fade: the sounds of an earlier van still fading out
    // are released with its record, and its fade must not take the new music with it.
    RenewCallInfo();
    if (mbEscaping) {
        mbEscaping = false;
        mVehicleAudioFade = Audio::Fade();
    }
    // Without a free lane no van comes, so no music is started for it either.
    if (!WorldScreenObjects::mTrafficManager.CallSpecialVehicle(
            KS_PIZZA_VAN_KIND, KS_PIZZA_VAN_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH, false, 0.0f, &mCallInfo))
        return;
    // The van is already on its way at this point, so a null instance costs only the music and the
    // call itself goes on.
    AudioMixer::CreateInstance(mCallInfo.mpCallAudio, AudioDictionary::E_PIZZA_VAN_MUSIC, nullptr,
                               MixerInstance::E_PROXIMITY_VEHICLES);
    if (mCallInfo.mpCallAudio == nullptr)
        return;
    // Silent at first: the fade brings it up.
    mCallInfo.mpCallAudio->setIsLooped(true);
    mCallInfo.mpCallAudio->setVolume(0.0f);
    mCallInfo.mpCallAudio->Play();
}

void PizzaVanManager::Update(StepTime step)
{
    // Runs ahead of the game mode test, so an escape sound that has started is still tended in the
    // other modes.
    AudioMixer::UpdatePlayOnceThenDestroy(mEscapeSoundInstance);
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ENDLESS)
        return;
    // Once the record stops being valid, the position read last is kept.
    if (mCallInfo.getIsValid())
        mLastVanPosition = WorldScreenObjects::mTrafficManager.CarPosition(&mCallInfo.mId);
    SpecialVehicleFeature::Update(step);
}

void PizzaVanManager::UpdateHUDMessage(StepTime step)
{
    // The base class handles the message only until mbHasZoomed is set; LoadLevel and RestartLevel
    // clear the flag again.
    if (!mbHasZoomed)
        SpecialVehicleFeature::UpdateHUDMessage(step);
}

void PizzaVanManager::Escaped()
{
    // Set even when the sound below is skipped, because Trigger reads it to decide whether the old
    // fade must be replaced.
    mbEscaping = true;
    // While an earlier escape sound is still held, a second escape starts no other.
    if (mEscapeSoundInstance != nullptr)
        return;
    AudioMixer::CreateInstance(mEscapeSoundInstance, AudioDictionary::E_AMBULANCE_ZUDAV);
    if (mEscapeSoundInstance != nullptr)
        mEscapeSoundInstance->Play();
}

void PizzaVanManager::OnSpawned(bool /*zoomed*/)
{
    WorldEvents::Tell(&IWorldEventsListener::OnSpecialVehicleHealthShown, &mCallInfo.mId);
}

bool PizzaVanManager::getShouldZoom() const
{
    // The zoom is wanted only until the van's message is recorded as seen.
    return !HUDRequests::Get().getHasSeenPizzaVanMessageMessage();
}

void PizzaVanManager::TriggerZoom()
{
    SpecialVehicleFeature::TriggerZoom();
    ShowHUDMessage();
}

void PizzaVanManager::ShowHUDMessage()
{
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_SPECIAL_VEHICLE, ImageDictionary::E_IMAGE_VEHICLE_PIZZAVAN,
        FeatureDefinition::E_GOOD, 1.0f, StringId::HUDMESSAGE_PIZZAVAN_TOPLINE,
        StringId::HUDMESSAGE_PIZZAVAN_MAINLINE, StringId::HUDMESSAGE_PIZZAVAN_BOTTOMLINE,
        AudioDictionary::E_HUD_MESSAGE_POSITIVE, false));
}

void PizzaVanManager::OnVehicleExploded(VehicleType* /*type*/, const ObjectId* id)
{
    // Only the serials are compared; a fresh record names no vehicle.
    if (id == nullptr || !mCallInfo.mId.IsValid() || id->miSerial != mCallInfo.mId.miSerial)
        return;
    // In the last hurrah an explosion raises the score; otherwise it readies the wheel of fortune.
    // A null object, or one that is not a Vehicle, fails the cast and leaves the score alone, yet
    // the bubble is still hidden.
    if (LastHurrah::getInLastHurrah()) {
        // The raised score stays with the type for the rest of the run.
        if (auto* vehicle = dynamic_cast<Vehicle*>(Object::Find(id)); vehicle != nullptr)
            if (VehicleType* vanType = vehicle->getVehicleType(); vanType != nullptr)
                vanType->miExplosionScore = KI_LAST_HURRAH_EXPLOSION_SCORE;
    } else {
        FeatureThresholdManager::setIsReadyToTriggerWheelOfFortune(true);
    }
    HideHealthBubble(mCallInfo);
}

} // namespace ZarvoLib
