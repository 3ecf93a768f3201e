/*
 * Helpers that work on a call record owned by the caller and keep no state themselves.
 */
#include "SingleVehicleCall.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldEvents.h"

namespace ZarvoLib {

void RenewCallRecord(SpecialVehicleInfo& record, bool cues)
{
    // The sounds must go before the assignment below, which overwrites the record's pointer to
    // them.
    record.StopAndDestroyAudio();
    record = SpecialVehicleInfo();
    record.Initialize(cues);
}

bool SpawnWhenDue(SpecialVehicleInfo& record, bool healthBubble)
{
    // Returning here leaves the record untouched, so the caller can ask again on each update.
    if (!record.getIsReadyToSpawn())
        return false;
    // The vehicle is spawned before its id is passed to the listeners and the camera.
    record.Spawn();
    if (healthBubble)
        WorldEvents::Tell(&IWorldEventsListener::OnSpecialVehicleHealthShown, &record.mId);
    WorldScreenCamera::mCamera.StartSpecialVehicleZoom(&record.mId);
    return true;
}

void StartSilentCallMusic(SpecialVehicleInfo& record, AudioDictionary::EAudio music)
{
    AudioMixer::CreateInstance(record.mpCallAudio, music, nullptr, MixerInstance::E_PROXIMITY_VEHICLES);
    record.mpCallAudio->setIsLooped(true);
    record.mpCallAudio->Play();
    record.mpCallAudio->setVolume(0.0f);
}

void HideHealthBubble(const SpecialVehicleInfo& record)
{
    WorldEvents::Tell(&IWorldEventsListener::OnSpecialVehicleHealthHidden, &record.mId);
}

} // namespace ZarvoLib
