#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {

float AudioMixer::mfVoVolume = 1.0f;
float AudioMixer::mfEffectsVolume = 1.0f;
AudioMixer::Counters AudioMixer::mCounters;

void AudioMixer::Construct()
{
    ++mCounters.miConstruct;
}

void AudioMixer::Load()
{
    ++mCounters.miLoad;
}

void AudioMixer::Update()
{
    ++mCounters.miUpdate;
}

void AudioMixer::CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio)
{
    DestroyInstance(slot);
    slot = new MixerInstance(audio, MixerInstance::E_PROXIMITY_NONE, false);
    ++mCounters.miLiveInstances;
}

void AudioMixer::CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio, const ObjectId* object,
                                MixerInstance::EProximityType proximity)
{
    DestroyInstance(slot);
    slot = new MixerInstance(audio, proximity, object != nullptr);
    ++mCounters.miLiveInstances;
}

void AudioMixer::DestroyInstance(MixerInstance*& slot)
{
    if (slot == nullptr)
        return;
    slot->Stop();
    delete slot;
    slot = nullptr;
    --mCounters.miLiveInstances;
}

void AudioMixer::UpdatePlayOnceThenDestroy(MixerInstance*& slot)
{
    if (slot != nullptr && slot->getState() == MixerInstance::E_STATE_STOPPED)
        DestroyInstance(slot);
}

void AudioMixer::ResetCounters()
{
    const int live = mCounters.miLiveInstances;
    mCounters = Counters();
    mCounters.miLiveInstances = live;
}

} // namespace ZarvoLib
