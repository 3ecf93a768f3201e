#include "ZarvoLibAudio/MixerInstance.h"

#include <algorithm>
#include <cmath>

#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

namespace {

// A pan of 1 at 80 world units to the side with the mix file's stereo width of 50.
constexpr float KF_FULL_PAN_OFFSET = 80.0f;
constexpr float KF_STANDARD_STEREO = 50.0f;

struct Proximity {
    float mfRadius;
    float mfFallOff; // percent
};

Proximity ProximityOf(MixerInstance::EProximityType type)
{
    switch (type) {
    case MixerInstance::E_PROXIMITY_BUILDINGS:
        return {AudioMixer::mfBuildingsRadius, AudioMixer::mfBuildingsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLE_EXPLOSIONS:
        return {AudioMixer::mfVehicleExplosionsRadius, AudioMixer::mfVehicleExplosionsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLE_IMPACTS:
        return {AudioMixer::mfVehicleImpactsRadius, AudioMixer::mfVehicleImpactsFallOff};
    case MixerInstance::E_PROXIMITY_VEHICLES:
        return {AudioMixer::mfVehicleRadius, AudioMixer::mfVehicleFallOff};
    case MixerInstance::E_PROXIMITY_PROPS:
        return {AudioMixer::mfPropsRadius, AudioMixer::mfPropsFallOff};
    default:
        return {100.0f, 5.0f};
    }
}

} // namespace

MixerInstance::MixerInstance(SoundEffectInstance* sound, AudioDictionary::EAudio id,
                             AudioDictionary::EMixerType category, float dictionaryVolume,
                             const ObjectId* object, EProximityType proximity)
    : mMixerType(category), mpSound(sound), meProximity(proximity), mfDictionaryVolume(dictionaryVolume),
      meAudio(id), mObjectId(object ? *object : ObjectId())
{
}

MixerInstance::~MixerInstance()
{
    delete mpSound;
    mpSound = nullptr;
}

void MixerInstance::Play()
{
    if (mpSound) {
        mpSound->setVolume(AudioMixer::GetCategoryVolume(mMixerType) * mfDictionaryVolume *
                           GetProximityVolume() * mfVolume);
        mpSound->Play();
    }
    mfTimeSincePlayed = 0.0f;
}

void MixerInstance::Stop()
{
    if (mpSound)
        mpSound->Stop();
}

void MixerInstance::Pause()
{
    if (mpSound)
        mpSound->Pause();
}

void MixerInstance::Resume()
{
    if (mpSound)
        mpSound->Resume();
}

MixerInstance::EState MixerInstance::getState() const
{
    return mpSound ? static_cast<EState>(mpSound->getState()) : E_STATE_STOPPED;
}

void MixerInstance::setIsLooped(bool looped)
{
    if (mpSound)
        mpSound->setIsLooped(looped);
}

bool MixerInstance::getIsLooped() const
{
    return mpSound && mpSound->getIsLooped();
}

void MixerInstance::setPanOption(Microsoft::Xna::Framework::Audio::PanOption::EPanOption option)
{
    if (mpSound)
        mpSound->setPanOption(option);
}

void MixerInstance::SetObject(const ObjectId* object)
{
    mObjectId = object ? *object : ObjectId();
    mbFixedPosition = false;
}

void MixerInstance::SetFixedObjectPosition(const Vector3* position)
{
    mPosition = *position;
    mbFixedPosition = true;
}

float MixerInstance::GetProximityVolume() const
{
    // A super feature's end sequence is heard whole, wherever it happens.
    if (SuperFeatureManager::IsPlayingEndSequence())
        return 1.0f;
    const Proximity proximity = ProximityOf(meProximity);
    float radius = proximity.mfRadius;
    float fallOff = proximity.mfFallOff / 100.0f;
    // A player vehicle that has been on the ground, out of afterflick, for up to half a second
    // widens the full-volume zone and steepens the fall beyond it.
    const float still = AudioMixer::GetListenerTimeSinceStill();
    if (still >= 0.0f) {
        const float m = std::min(0.5f, still);
        if (m > 0.0f) {
            const float k = 1.0f + m;
            radius *= k;
            fallOff = 1.0f - (1.0f - fallOff) * k;
        }
    }
    fallOff = std::clamp(fallOff, 0.001f, 0.999f);
    const float half = radius / 2.0f;
    if (half < 1.0f)
        return 0.0f;
    if (mfDistance <= half)
        return 1.0f;
    const float falling = 1.0f + (mfDistance - half) * (std::sqrt(1.0f / fallOff) - 1.0f) / (radius - half);
    const float volume = 1.0f / (falling * falling);
    return volume < 0.0f ? 0.0f : std::min(1.0f, volume);
}

void MixerInstance::Update(Vector3 listener)
{
    mfTimeSincePlayed += View::GetGameTimestep();
    if (Object* object = Object::Find(&mObjectId); object && object->getIsPhysical())
        mPosition = object->getPosition();
    mfDistance = (mPosition - listener).Length();
    mfSidewaysOffset = mPosition.X - listener.X;
    if (mpSound) {
        const float pan = mfSidewaysOffset / KF_FULL_PAN_OFFSET * AudioMixer::mfStereo / KF_STANDARD_STEREO;
        mpSound->setPan(std::clamp(pan, -1.0f, 1.0f));
    }
}

} // namespace ZarvoLib
