#include "ZarvoLibFeatures/IceCreamVanManager.h"

#include "FeatureMessages.h"
#include "SingleVehicleCall.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_ICE_CREAM_TYPE = VehicleRows::KS_TRUCK_ICECREAM;
const char16_t* const KS_ICE_CREAM_KIND = u"ice_cream";

} // namespace

IceCreamVanManager::IceCreamVanManager()
{
    CreateSpecialVehicleInfo();
}

IceCreamVanManager::~IceCreamVanManager()
{
    mCallInfo.StopAndDestroyAudio();
    AudioMixer::DestroyInstance(mCrackleInstance);
}

void IceCreamVanManager::CreateSpecialVehicleInfo()
{
    RenewCallRecord(mCallInfo, true);
}

void IceCreamVanManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_ICE_CREAM_TYPE);
}

void IceCreamVanManager::LoadStage()
{
    StopAndDestroyFeatureAudio();
    Reset();
    CreateSpecialVehicleInfo();
}

void IceCreamVanManager::Reset()
{
    Feature::Reset();
    // This object lives for the process: a van called before the reset (or in an earlier game)
    // must neither come later nor stand for a vehicle of the next game with the same serial.
    CreateSpecialVehicleInfo();
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mCallInfo);
    mfFreezeTimeRemaining = -1.0f;
    mfFreezingTrafficTime = -1.0f;
}

bool IceCreamVanManager::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || mCallInfo.getIsValid() || mfFreezeTimeRemaining > 0.0f ||
           mCallInfo.getIsActive();
}

void IceCreamVanManager::Trigger()
{
    Feature::Trigger();
    // Every call starts from a fresh record: one left from an earlier call would count as spawned.
    CreateSpecialVehicleInfo();
    WorldScreenObjects::mTrafficManager.CallSpecialVehicle(
        KS_ICE_CREAM_KIND, KS_ICE_CREAM_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH, true, 0.0f, &mCallInfo);
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_ICECREAMTRUCK, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_ICECREAMVAN_MAINLINE,
                          StringId::HUDMESSAGE_ICECREAMVAN_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    mMusicFade = Audio::Fade();
    StartSilentCallMusic(mCallInfo, AudioDictionary::E_ICE_CREAM_MUSIC);
}

void IceCreamVanManager::Update(StepTime step)
{
    Feature::Update(step);
    AudioMixer::UpdatePlayOnceThenDestroy(mCrackleInstance);
    mCallInfo.Update(step);
    SpawnWhenDue(mCallInfo, true);
    // Once the van is gone its last position stays the freeze's centre.
    if (mCallInfo.mId.IsValid() && mCallInfo.getIsValid())
        mVanPosition = WorldScreenObjects::mTrafficManager.CarPosition(&mCallInfo.mId);
    if (mfFreezeTimeRemaining > 0.0f)
        mfFreezeTimeRemaining -= step.mfSimTimestep;
    if (mfFreezingTrafficTime > 0.0f)
        mfFreezingTrafficTime -= step.mfSimTimestep;
    mMusicFade.Update(getIsActive());
    mCallInfo.UpdateAudioInstance(&mMusicFade);
}

void IceCreamVanManager::OnVehicleExploded(const VehicleType* /*type*/, const ObjectId* id)
{
    // Only the serials are compared; a fresh record names no vehicle.
    if (id == nullptr || !mCallInfo.mId.IsValid() || id->miSerial != mCallInfo.mId.miSerial)
        return;
    AudioMixer::CreateInstance(mCrackleInstance, AudioDictionary::E_FREEZE_CRACKLE);
    mCrackleInstance->Play();
    mfFreezeTimeRemaining = KF_FREEZE_TIME;
    mfFreezingTrafficTime = KF_FREEZING_TRAFFIC_TIME;
    HideHealthBubble(mCallInfo);
}

void IceCreamVanManager::StopAndDestroyFeatureAudio()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mCallInfo.mpCallAudio);
    AudioMixer::DestroyInstance(mCrackleInstance);
}

} // namespace ZarvoLib
