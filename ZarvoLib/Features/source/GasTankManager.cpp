#include "ZarvoLibFeatures/GasTankManager.h"

#include "FeatureMessages.h"
#include "SingleVehicleCall.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_GAS_TANK_TYPE = VehicleRows::KS_GAS_TANKER;
const char16_t* const KS_GAS_TANK_KIND = u"gas";

} // namespace

GasTankManager::GasTankManager()
{
    AudioMixer::CreateInstance(mHornInstance, AudioDictionary::E_GAS_TANKER_HORN);
    mpGasTankerType = VehicleTypes::FindExactVehicle(KS_GAS_TANK_TYPE);
}

GasTankManager::~GasTankManager()
{
    AudioMixer::DestroyInstance(mHornInstance);
}

void GasTankManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_GAS_TANK_TYPE);
    // The types are read with the level; the tanker's may have come with them.
    mpGasTankerType = VehicleTypes::FindExactVehicle(KS_GAS_TANK_TYPE);
}

void GasTankManager::Reset()
{
    Feature::Reset();
    mfExplodedTimeRemaining = -1.0f;
    // No call pending: a tanker called before the reset never comes.
    mGasTankerInfo.mfDelay = -1.0f;
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mGasTankerInfo);
}

bool GasTankManager::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || mGasTankerInfo.getIsValid() || mfExplodedTimeRemaining > 0.0f;
}

bool GasTankManager::getShowFeatureScore() const
{
    return mGasTankerInfo.getIsValid();
}

void GasTankManager::Trigger()
{
    Feature::Trigger();
    // Every call starts from a fresh record: one left from an earlier call would count as spawned.
    RenewCallRecord(mGasTankerInfo, false);
    WorldScreenObjects::mTrafficManager.CallSpecialVehicle(KS_GAS_TANK_KIND, KS_GAS_TANK_TYPE, KF_SPAWN_DELAY,
                                                           KF_SPEED_MPH, true, 0.0f, &mGasTankerInfo);
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_TANKER, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_GASTANKER_MAINLINE, StringId::HUDMESSAGE_GASTANKER_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
}

void GasTankManager::Update(StepTime step)
{
    mGasTankerInfo.Update(step);
    if (mGasTankerInfo.getIsReadyToSpawn()) {
        mGasTankerInfo.Spawn();
        mHornInstance->Play();
        WorldScreenCamera::mCamera.StartSpecialVehicleZoom(&mGasTankerInfo.mId);
    }
    if (mfExplodedTimeRemaining >= 0.0f)
        mfExplodedTimeRemaining -= step.mfSimTimestep;
    Feature::Update(step);
}

bool GasTankManager::CheckHasExploded(const VehicleType* type)
{
    if (type == nullptr || type != VehicleTypes::FindExactVehicle(KS_GAS_TANK_TYPE))
        return false;
    mfExplodedTimeRemaining = KF_EXPLODED_TIME;
    return true;
}

} // namespace ZarvoLib
