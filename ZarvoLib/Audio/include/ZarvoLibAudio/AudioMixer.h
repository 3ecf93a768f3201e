#pragma once
// The game's sound mixer: creates, updates and destroys the game's sound instances in the
// callers' slots. Static; main thread only. A slot is a MixerInstance pointer the caller keeps
// (null means no sound); the mixer owns what it points to.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/MixerInstance.h"

namespace ZarvoLib {

class ObjectId;

class AudioMixer {
public:
    // One-time set-up, the sound table's load, and the per-step update.
    static void Construct();
    static void Load();
    static void Update();

    // A new instance of the row in the slot, not yet playing; an instance the slot held is
    // destroyed first.
    static void CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio);
    // The same, attached to the object with the id (the id is read now and not kept).
    static void CreateInstance(MixerInstance*& slot, AudioDictionary::EAudio audio, const ObjectId* object,
                               MixerInstance::EProximityType proximity);
    // Stops and destroys the slot's instance and empties the slot; nothing for an empty slot.
    static void DestroyInstance(MixerInstance*& slot);
    // Once the slot's sound has stopped, the same as DestroyInstance; otherwise nothing.
    static void UpdatePlayOnceThenDestroy(MixerInstance*& slot);

    static void setVoVolume(float volume) { mfVoVolume = volume; }
    static void setEffectsVolume(float volume) { mfEffectsVolume = volume; }
    // The world's sounds stop and go on with the simulation; they do nothing.
    static void PauseSimAudio() { }
    static void ResumeSimAudio() { }

    static float mfVoVolume;
    static float mfEffectsVolume;

    // Test aids: calls since start (or the last ResetCounters), and instances alive.
    struct Counters {
        int miConstruct = 0;
        int miLoad = 0;
        int miUpdate = 0;
        int miLiveInstances = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters();

private:
    static Counters mCounters;
};

} // namespace ZarvoLib
