/*
 * Wraps one sound effect instance with what the mixer needs to place it and set its volume:
 * category, dictionary volume, object or fixed position, and proximity type. Update turns the
 * listener's position into a distance and a pan, and GetProximityVolume turns that distance into a
 * factor. The sound may be null, in which case the playback calls do nothing and the state reads
 * as stopped.
 */
#include "ZarvoLibAudio/MixerInstance.h"

#include <algorithm>
#include <cmath>

#include "VySTL/slot_pool.h"
#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/SoundPositions.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

// Room for the sounds a busy junction keeps at once (engines, impacts, voices, the HUD's).
vystl::slot_pool<sizeof(MixerInstance), 256> gInstancePool;

// A pan of 1 at 80 world units to the side with the mix file's stereo width of 50.
constexpr float KF_FULL_PAN_OFFSET = 80.0f;
constexpr float KF_STANDARD_STEREO = 50.0f;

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
    // The instance owns its sound, so the sound ends with it.
    delete mpSound;
    mpSound = nullptr;
}

void MixerInstance::Play()
{
    if (mpSound) {
        // Leaves out the master fader, which the mixer's next Update multiplies in.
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
    // The cast relies on EState numbering its values as the sound's own state does.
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
    // Null clears the object, leaving an instance tied to no object.
    mObjectId = object ? *object : ObjectId();
    mbFixedPosition = false;
}

void MixerInstance::SetFixedObjectPosition(const Vector3* position)
{
    // The position must not be null. The object id is kept, so an object that can still be found
    // overrides this position in Update.
    mPosition = *position;
    mbFixedPosition = true;
}

float MixerInstance::GetProximityVolume() const
{
    // A super feature's end sequence is heard whole, wherever it happens.
    if (SuperFeatureState::IsPlayingEndSequence())
        return 1.0f;
    // Uses the distance of the last Update, so a moved sound needs an Update first.
    return ProximityVolume(meProximity, mfDistance, AudioMixer::GetListenerTimeSinceStill());
}

void MixerInstance::Update(Vector3 listener)
{
    mfTimeSincePlayed += FrameClock::GetGameTimestep();
    // When the object is not found, the last known position stands.
    if (Vector3 position; SoundPositions::FindObject(&mObjectId, position))
        mPosition = position;
    mfDistance = (mPosition - listener).Length();
    mfSidewaysOffset = mPosition.X - listener.X;
    if (mpSound) {
        // At a stereo width of 50, an offset of 40 gives 40 / 80 = 0.5; an offset of 160 gives 2,
        // which is held to 1.
        const float pan = mfSidewaysOffset / KF_FULL_PAN_OFFSET * AudioMixer::mfStereo / KF_STANDARD_STEREO;
        mpSound->setPan(std::clamp(pan, -1.0f, 1.0f));
    }
}

void* MixerInstance::operator new(std::size_t size)
{
    // Instances come from the fixed pool rather than the general heap, so operator delete must
    // return them there.
    return gInstancePool.allocate(size);
}

void MixerInstance::operator delete(void* block) noexcept
{
    gInstancePool.deallocate(block);
}

} // namespace ZarvoLib
