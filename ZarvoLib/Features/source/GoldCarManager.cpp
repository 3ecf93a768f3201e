#include "ZarvoLibFeatures/GoldCarManager.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_GOLD_CAR_TYPE = VehicleRows::KS_CAR_CLASSIC;
const char16_t* const KS_GOLD_CAR_KIND = u"gold_car";

// The type given is the gold car's; an unknown type never is, even while the types have no gold car.
bool IsGoldCar(const VehicleType* type)
{
    return type != nullptr && type == GoldCarManager::GetGoldCarType();
}

} // namespace

GoldCarManager::~GoldCarManager()
{
    AudioMixer::DestroyInstance(mJingleInstance);
}

VehicleType* GoldCarManager::GetGoldCarType()
{
    return VehicleTypes::FindExactVehicle(KS_GOLD_CAR_TYPE);
}

void GoldCarManager::LoadLevel()
{
    mbHasZoomed = false;
    StopAndDestroyFeatureAudio();
}

bool GoldCarManager::getIsActive() const
{
    return mCallInfo.getIsActive();
}

bool GoldCarManager::getIsDuckingNeeded() const
{
    return mJingleInstance != nullptr && mJingleInstance->getState() != MixerInstance::E_STATE_STOPPED &&
           !mbJingleFaded;
}

void GoldCarManager::Trigger()
{
    CallThenTrigger(KS_GOLD_CAR_KIND, KS_GOLD_CAR_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH);
}

void GoldCarManager::Update(StepTime step)
{
    if (mJingleInstance != nullptr && mJingleInstance->getState() != MixerInstance::E_STATE_STOPPED)
        mfJingleTime += step.mfSimTimestep;
    else
        mfJingleTime = 0.0f;
    // The ambulance's siren and the pizza van's music take over from a jingle that has had its
    // moment.
    const bool otherMusic = FeatureManager::IsFeatureActive(FeatureManager::ksAmbulanceKey) ||
                            FeatureManager::IsFeatureActive(FeatureManager::ksPizzaVanKey);
    mbJingleFaded = mbJingleFaded || (mfJingleTime >= mfJingleFadeAfter && otherMusic);
    mJingleFade.Update(!mbJingleFaded);
    if (mJingleInstance != nullptr) {
        const float volume = mJingleFade.getVolume();
        mJingleInstance->setVolume(volume + mfJingleFloorVolume * (1.0f - volume));
    }
    SpecialVehicleFeature::Update(step);
}

void GoldCarManager::StopAndDestroyFeatureAudio()
{
    SpecialVehicleFeature::StopAndDestroyFeatureAudio();
    AudioMixer::DestroyInstance(mJingleInstance);
}

void GoldCarManager::ShowHUDMessage()
{
    TriggerHUDMessage(FeatureManager::GetHUDMessage(
        HUDMessageData::E_SPECIAL_VEHICLE, ImageDictionary::E_IMAGE_VEHICLE_CAR, FeatureDefinition::E_GOOD,
        1.0f, StringId::HUDMESSAGE_GOLDCAR_TOPLINE, StringId::HUDMESSAGE_GOLDCAR_MAINLINE,
        StringId::HUDMESSAGE_GOLDCAR_BOTTOMLINE, AudioDictionary::E_GOLD_CAR_ZUDAV, false));
    HUDRequests::Get().ShowHUDSet(u"hud_message");
}

void GoldCarManager::OnVehicleCrashed(const VehicleType* type)
{
    if (!IsGoldCar(type))
        return;
    WorldEvents::Tell(&IWorldEventsListener::OnGoldCarCrashed);
    StartJingle(AudioDictionary::E_GOLD_CAR_ZUDAV, KF_ZUDAV_FADE_AFTER, KF_ZUDAV_FLOOR_VOLUME);
}

void GoldCarManager::OnVehicleExploded(const VehicleType* type)
{
    if (!IsGoldCar(type))
        return;
    WorldEvents::Tell(&IWorldEventsListener::OnGoldCarExploded);
    StartJingle(AudioDictionary::E_GOLD_CAR_EXPLODE, KF_EXPLOSION_FADE_AFTER, KF_EXPLOSION_FLOOR_VOLUME);
}

void GoldCarManager::StartJingle(AudioDictionary::EAudio sound, float fadeAfter, float floorVolume)
{
    mfJingleFadeAfter = fadeAfter;
    mfJingleFloorVolume = floorVolume;
    mbJingleFaded = false;
    // A jingle still playing is replaced, and the new one's time counts from its own start: it
    // fades its own while after this car, not what is left of the last one's.
    mfJingleTime = 0.0f;
    AudioMixer::CreateInstance(mJingleInstance, sound);
    if (mJingleInstance != nullptr)
        mJingleInstance->Play();
}

} // namespace ZarvoLib
