/*
 * Keeps the list of live sound instances and sets their volumes once per update. Callers hold a
 * MixerInstance pointer as a slot: CreateInstance fills it and adds the instance to the list, and
 * DestroyInstance empties it and queues the instance for the next Update to free. Update then
 * works out the category volumes, applies solo and mute, and multiplies them with the master fader
 * and each playing instance's own factors. All state is static, so Construct and Reset set it by
 * hand.
 */
#include "ZarvoLibAudio/AudioMixer.h"

#include <algorithm>

#include "XnaSound/SoundEffect.h"
#include "XnaSound/SoundEffectInstance.h"

namespace ZarvoLib {

namespace {

using SoundState = Microsoft::Xna::Framework::Audio::SoundState::ESoundState;

// Guards the per-category arrays, since a category reaches the getters as a plain number that may
// lie outside them.
bool IsCategory(int category)
{
    return category >= 0 && category < AudioMixer::KI_NUM_CATEGORIES;
}

void StopUnlessDisposed(MixerInstance::SoundEffectInstance* sound)
{
    if (sound && !sound->getIsDisposed())
        sound->Stop();
}

} // namespace

SimpleLinkedList<MixerInstance*> AudioMixer::maInstances(KI_MAX_SOUNDS);
// Instances handed back but not yet freed; they stay in maInstances too until the next update
// frees them.
AudioMixer::RemoveList AudioMixer::maRemoveList;

void AudioMixer::Construct()
{
    ++mCounters.miConstruct;
    // In percent: without a mix file to replace it, each category plays at 50 / 100 = 0.5 before
    // the player's settings.
    std::fill(std::begin(mafCategoryVolumePercentage), std::end(mafCategoryVolumePercentage), 50.0f);
    std::fill(std::begin(maeStatus), std::end(maeStatus), E_STATUS_NORMAL);
    // The categories' volumes of the last step start silent, so that a sound played before the
    // first step does not start at the volumes a mixer built earlier left.
    std::fill(std::begin(mafTempCategoryVolume), std::end(mafTempCategoryVolume), 0.0f);
    mfVoVolume = 1.0f;
    mfEffectsVolume = 1.0f;
    mFeatureFade = Audio::Fade(1.5f);
    mFeatureFadeShort = Audio::Fade(0.25f);
    mRecentlyNeedingDuckingFeature.reset();
    for (Audio::Fade* fade : {&mCarSelectFade, &mAftermathFade, &mRadioVoFade}) {
        *fade = Audio::Fade(0.25f);
        // Full means not ducked. The two feature fades can do without this, because their rule
        // changes no volume until a feature has asked for ducking.
        fade->SetToFull();
    }
    // A negative timeout means that no HUD ramp is running.
    mfHUDMessageTimeout = -1.0f;
    mbFadingHUDIn = false;
    mbFadingHUDOut = false;
    mbPreviouslyPlayingHUDMessage = false;
}

void AudioMixer::Reset()
{
    mfBuildingsRadius = 160.0f;
    mfVehicleExplosionsRadius = 80.0f;
    mfVehicleImpactsRadius = 80.0f;
    mfVehicleRadius = 80.0f;
    mfPropsRadius = 20.0f;
    for (float* fallOff : {&mfBuildingsFallOff, &mfVehicleExplosionsFallOff, &mfVehicleImpactsFallOff,
                           &mfVehicleFallOff, &mfPropsFallOff})
        *fallOff = 25.0f;
    mfStereo = 50.0f;
    mfThreshold = 1000.0f;
    mfMasterFader = 100.0f;
    mfVoVolume = 1.0f;
    mfEffectsVolume = 1.0f;
    // With every percentage at 0, all category volumes come out as 0 until percentages are set
    // again, unlike the 50 that Construct gives.
    std::fill(std::begin(mafCategoryVolumePercentage), std::end(mafCategoryVolumePercentage), 0.0f);
    std::fill(std::begin(mafTempCategoryVolume), std::end(mafTempCategoryVolume), 0.0f);
    std::fill(std::begin(maiNumberOfSounds), std::end(maiNumberOfSounds), 0);
    std::fill(std::begin(maeStatus), std::end(maeStatus), 0);
    for (Audio::Fade* fade :
         {&mFeatureFade, &mFeatureFadeShort, &mCarSelectFade, &mAftermathFade, &mRadioVoFade})
        *fade = Audio::Fade();
    mRecentlyNeedingDuckingFeature.reset();
    mfHUDMessageTimeout = 0.0f;
    mbFadingHUDIn = false;
    mbFadingHUDOut = false;
    mbPreviouslyPlayingHUDMessage = false;
    mfHUDMessageFadeValue = 0.0f;
    ResetCounters();
}

void AudioMixer::Update()
{
    ++mCounters.miUpdate;
    // Handed-back instances go first, so that the walks below no longer meet them.
    UpdateRemoveOldInstances();
    UpdateCategoryVolumes();

    // Solo and mute: a soloed category mutes every other one for good.
    const int* solo = std::find(std::begin(maeStatus), std::end(maeStatus), E_STATUS_SOLO);
    // The first soloed category wins: a second one further on is overwritten with muted like the
    // rest.
    if (solo != std::end(maeStatus))
        for (int& status : maeStatus)
            if (&status != solo)
                status = E_STATUS_MUTED;
    for (int c = 0; c < KI_NUM_CATEGORIES; ++c)
        if (maeStatus[c] == E_STATUS_MUTED)
            mafTempCategoryVolume[c] = 0.0f;

    // The fader is a percentage: 100 gives 1, and 150 is still held to 1.
    const float master = std::clamp(mfMasterFader / 100.0f, 0.0f, 1.0f);
    Vector3 listener;
    const bool hasListener = FindListener(listener);
    for (auto* node = maInstances.getHead(); node; node = node->mpNext) {
        MixerInstance* instance = node->mItem;
        SoundEffectInstance* sound = instance->mpSound;
        if (!sound || sound->getState() != SoundState::Playing)
            continue;
        // Distance and pan must be fresh before the proximity volume is read below. Without a
        // listener the instance keeps its last distance.
        if ((instance->getHasObjectId() || instance->mbFixedPosition) && hasListener)
            instance->Update(listener);
        // For example, a category at 0.5, a full master, a proximity of 0.25 and both own volumes
        // at 1 give 0.125.
        sound->setVolume(GetCategoryVolume(instance->mMixerType) * master * instance->GetProximityVolume() *
                         instance->mfVolume * instance->mfDictionaryVolume);
    }
}

// The other overloads end here. The slot must hold null or a live instance; a live one is stopped
// and freed at once, without waiting in the remove list. The new instance takes ownership of the
// sound, which may be null, and the slot is never left null.
void AudioMixer::CreateInstance(MixerInstance*& instance, EAudio id, EMixerType category,
                                SoundEffectInstance* sound, const ObjectId* object,
                                MixerInstance::EProximityType proximity)
{
    if (instance) {
        StopUnlessDisposed(instance->mpSound);
        Free(instance);
        instance = nullptr;
    }
    const AudioDictionary::AudioData* row = AudioDictionary::FindRow(id);
    instance = new MixerInstance(sound, id, category, row ? row->mfVolume : 1.0f, object, proximity);
    // Silent until Play or the next Update works out the real volume.
    if (sound)
        sound->setVolume(0.0f);
    if (!maInstances.AddLast(instance)) {
        // No room to track it: rather than play a sound the mixer never updates, pauses or frees,
        // the instance keeps no sound. Handing it back frees it as any other.
        delete instance->mpSound;
        // The instance's destructor deletes mpSound as well, so a pointer left here would be
        // deleted twice.
        instance->mpSound = nullptr;
    }
}

void AudioMixer::CreateInstance(MixerInstance*& instance, EAudio id, EMixerType category,
                                SoundEffectInstance* sound)
{
    CreateInstance(instance, id, category, sound, nullptr, MixerInstance::E_PROXIMITY_NONE);
}

// Takes the sound and the category from the dictionary row. An id without a playable sound still
// yields an instance, so callers can use the slot without a null check.
void AudioMixer::CreateInstance(MixerInstance*& instance, EAudio id, const ObjectId* object,
                                MixerInstance::EProximityType proximity)
{
    // A row whose stage is not loaded yet, or an id that names no row, has no sound to play.
    const AudioDictionary::AudioData* row = AudioDictionary::FindRow(id);
    SoundEffectInstance* sound = row && row->mpSoundEffect ? row->mpSoundEffect->CreateInstance() : nullptr;
    // Without a row the category does not matter: an instance without a sound never counts.
    const EMixerType category = row ? row->meMixerType : AudioDictionary::E_MIXER_SPARE_1;
    CreateInstance(instance, id, category, sound, object, proximity);
}

void AudioMixer::CreateInstance(MixerInstance*& instance, EAudio id)
{
    CreateInstance(instance, id, nullptr, MixerInstance::E_PROXIMITY_NONE);
}

void AudioMixer::CreateAndPlay(MixerInstance*& instance, EAudio id)
{
    CreateInstance(instance, id);
    instance->Play();
}

void AudioMixer::CreateLocalisedInstance(MixerInstance*& instance, EAudio id)
{
    CreateInstance(instance, id);
}

// Silences the sound now but leaves the freeing to the next Update. The slot is emptied, so a
// second call with it does nothing and the instance cannot be queued twice.
void AudioMixer::DestroyInstance(MixerInstance*& instance)
{
    if (!instance)
        return;
    StopUnlessDisposed(instance->mpSound);
    if (maRemoveList.miCount < maRemoveList.miCapacity)
        maRemoveList.maItems[maRemoveList.miCount++] = instance;
    else
        Free(instance); // no room to wait for the next update: freed now rather than lost
    instance = nullptr;
}

// Meant to be called repeatedly while a one-shot sound runs. It hands the instance back once the
// sound has stopped, or on the first call if there is no sound.
void AudioMixer::UpdatePlayOnceThenDestroy(MixerInstance*& instance)
{
    if (!instance)
        return;
    // Tests for stopped rather than not playing, so a paused sound survives and can be resumed.
    if (instance->mpSound && instance->mpSound->getState() != SoundState::Stopped)
        return;
    DestroyInstance(instance);
}

void AudioMixer::PauseAllAudio()
{
    for (auto* node = maInstances.getHead(); node; node = node->mpNext)
        PauseSound(node->mItem);
}

// Resumes every paused sound in the list, including one that its holder paused on its own through
// PauseSound.
void AudioMixer::ResumeAllAudio()
{
    for (auto* node = maInstances.getHead(); node; node = node->mpNext)
        ResumeSound(node->mItem);
}

void AudioMixer::PauseSound(MixerInstance*& instance)
{
    // Stopped sounds are left alone, so that a later resume does not bring them back.
    if (instance && instance->mpSound && instance->mpSound->getState() == SoundState::Playing)
        instance->mpSound->Pause();
}

void AudioMixer::ResumeSound(MixerInstance*& instance)
{
    if (instance && instance->mpSound && instance->mpSound->getState() == SoundState::Paused)
        instance->mpSound->Resume();
}

void AudioMixer::DisposeSoundEffect(SoundEffect*& effect)
{
    delete effect;
    effect = nullptr;
}

// Counts the sounds that were playing when the category volumes were last worked out, not those
// started since.
int AudioMixer::GetNumberOfSounds(EMixerType category)
{
    return IsCategory(category) ? maiNumberOfSounds[category] : 0;
}

// The result of the last update, after ducking, threshold and mute. A category with nothing
// playing then reads 0, so its first sound starts silent and gets its volume at the next Update.
float AudioMixer::GetCategoryVolume(EMixerType category)
{
    return IsCategory(category) ? mafTempCategoryVolume[category] : 0.0f;
}

void AudioMixer::UpdateRemoveOldInstances()
{
    while (maRemoveList.miCount > 0) {
        // Taken from the end and cleared, so no pointer to a freed instance stays in the array.
        MixerInstance*& slot = maRemoveList.maItems[--maRemoveList.miCount];
        MixerInstance* instance = slot;
        slot = nullptr;
        if (instance)
            Free(instance);
    }
}

void AudioMixer::Free(MixerInstance* instance)
{
    // Unlinked before the delete, or the next walk of the list would follow a dangling pointer.
    maInstances.Remove(instance);
    delete instance;
}

} // namespace ZarvoLib
