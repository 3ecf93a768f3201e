#pragma once
// Creates and destroys the game's sound instances in the callers' slots. A slot is a
// MixerInstance pointer owned by the caller's object; null means no sound.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/MixerInstance.h"

namespace ZarvoLib {

class ObjectId;

class AudioMixer {
public:
    // A new instance of the row in the slot, not yet playing; whatever the slot held is released.
    static void CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio);
    // The same, attached to the object with the id (the id is read now and not kept).
    static void CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio, const ObjectId* object,
                               MixerInstance::EProximityType proximity);
    // Stops and releases the slot's instance and nulls the slot; nothing for an empty slot.
    static void DestroyInstance(MixerInstance*& slot);
    // Once the slot's sound has stopped (state 2), the same as DestroyInstance; otherwise nothing.
    static void UpdatePlayOnceThenDestroy(MixerInstance*& slot);
};

} // namespace ZarvoLib
