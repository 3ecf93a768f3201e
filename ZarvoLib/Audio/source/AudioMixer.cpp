#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {

void AudioMixer::CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio)
{
    DestroyInstance(slot);
    slot = new MixerInstance(audio, MixerInstance::E_PROXIMITY_NONE, false);
}

void AudioMixer::CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio, const ObjectId* object,
                                MixerInstance::EProximityType proximity)
{
    DestroyInstance(slot);
    slot = new MixerInstance(audio, proximity, object != nullptr);
}

void AudioMixer::DestroyInstance(MixerInstance*& slot)
{
    if (slot == nullptr)
        return;
    slot->Stop();
    delete slot;
    slot = nullptr;
}

void AudioMixer::UpdatePlayOnceThenDestroy(MixerInstance*& slot)
{
    if (slot != nullptr && slot->getState() == 2)
        DestroyInstance(slot);
}

} // namespace ZarvoLib
