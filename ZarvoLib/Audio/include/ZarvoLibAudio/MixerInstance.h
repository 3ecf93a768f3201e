#pragma once
// One game sound in a slot, made and destroyed by the mixer: the sound-table row, whether it
// follows an object, its volume, category and play state. This form holds no platform sound, so
// nothing is heard and a played sound never finishes by itself: it reads as playing from Play
// until Stop.

#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class MixerInstance {
public:
    // How the sound follows its object's position (panning and distance).
    enum EProximityType : int { E_PROXIMITY_NONE = 0 };
    // The sound state; stopped also before the first Play.
    enum EState : int { E_STATE_PLAYING = 0, E_STATE_PAUSED = 1, E_STATE_STOPPED = 2 };

    MixerInstance(AudioDictionary::EAudio audio, EProximityType proximity, bool attached)
        : mAudio(audio), mProximity(proximity), mbAttached(attached)
    {
    }

    void Play()
    {
        meState = E_STATE_PLAYING;
        mfTimeSincePlayed = 0.0f;
    }
    void Stop() { meState = E_STATE_STOPPED; }
    // A playing sound pauses; a paused one plays on. Nothing otherwise.
    void Pause()
    {
        if (meState == E_STATE_PLAYING)
            meState = E_STATE_PAUSED;
    }
    void Resume()
    {
        if (meState == E_STATE_PAUSED)
            meState = E_STATE_PLAYING;
    }
    EState getState() const { return meState; }
    // Seconds since Play; this form has no clock and answers 0.
    float getTimeSincePlayed() const { return mfTimeSincePlayed; }
    void setVolume(float volume) { mfVolume = volume; }
    float getVolume() const { return mfVolume; }
    // A looped sound starts again at its end until it is stopped.
    void setIsLooped(bool looped) { mbLooped = looped; }
    bool getIsLooped() const { return mbLooped; }
    AudioDictionary::EAudio getAudio() const { return mAudio; }
    EProximityType getProximity() const { return mProximity; }
    bool getHasObjectId() const { return mbAttached; }

    AudioDictionary::EMixerType mMixerType = AudioDictionary::E_MIXER_TYPE_DEFAULT;

private:
    AudioDictionary::EAudio mAudio;
    EProximityType mProximity;
    bool mbAttached;
    EState meState = E_STATE_STOPPED;
    float mfVolume = 1.0f;
    bool mbLooped = false;
    float mfTimeSincePlayed = 0.0f;
};

} // namespace ZarvoLib
