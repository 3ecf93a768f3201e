#pragma once
// One game sound in a slot: the sound-table row, the object it follows (if any), its volume,
// category and play state. State 0 playing, 1 paused, 2 stopped (also before the first Play).

#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class MixerInstance {
public:
    // How the sound follows its object's position (panning and distance).
    enum EProximityType : int { E_PROXIMITY_NONE = 0 };

    MixerInstance(AudioDictionary::EAudio audio, EProximityType proximity, bool attached)
        : mAudio(audio), mProximity(proximity), mbAttached(attached)
    {
    }

    void Play()
    {
        miState = 0;
        mfTimeSincePlayed = 0.0f;
    }
    void Stop() { miState = 2; }
    int getState() const { return miState; }
    // Seconds since Play; this form has no clock and answers 0.
    float getTimeSincePlayed() const { return mfTimeSincePlayed; }
    void setVolume(float volume) { mfVolume = volume; }
    float getVolume() const { return mfVolume; }
    AudioDictionary::EAudio getAudio() const { return mAudio; }
    EProximityType getProximity() const { return mProximity; }
    bool getHasObjectId() const { return mbAttached; }

    AudioDictionary::EMixerType mMixerType = AudioDictionary::E_MIXER_TYPE_DEFAULT;

private:
    AudioDictionary::EAudio mAudio;
    EProximityType mProximity;
    bool mbAttached;
    int miState = 2;
    float mfVolume = 1.0f;
    float mfTimeSincePlayed = 0.0f;
};

} // namespace ZarvoLib
