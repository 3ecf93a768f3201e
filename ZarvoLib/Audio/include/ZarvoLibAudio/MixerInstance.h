#pragma once
// One game sound as the mixer plays it: a platform sound instance (owned; may be null, and then
// every operation on it does nothing and the instance reads as stopped) with its mixer category,
// its proximity type, its volume factors and, for a positioned sound, the world object or fixed
// position it sounds from. Instances are made, tracked and freed by AudioMixer; callers keep a
// MixerInstance pointer as a handle. Positions and distances are world units (the units of
// Object::getPosition); times are seconds. Main thread only.
//
// Instances take their storage from a fixed pool of slots (the heap once it is full), so starting
// a sound makes no heap call.

#include <cstddef>

#include "XnaAudio/PanOption.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {
class SoundEffectInstance;
} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {

class MixerInstance {
public:
    using SoundEffectInstance = Microsoft::Xna::Framework::Audio::SoundEffectInstance;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // Which radius and fall-off attenuate the sound with distance (mix-file values; type 0 and
    // any other value use a radius of 100 and a fall-off of 5).
    enum EProximityType : int {
        E_PROXIMITY_NONE = 0,
        E_PROXIMITY_BUILDINGS = 1,
        E_PROXIMITY_VEHICLE_EXPLOSIONS = 2,
        E_PROXIMITY_VEHICLE_IMPACTS = 3,
        E_PROXIMITY_VEHICLES = 4,
        E_PROXIMITY_PROPS = 5,
    };
    // The sound's state; stopped also without a sound.
    enum EState : int { E_STATE_PLAYING = 0, E_STATE_PAUSED = 1, E_STATE_STOPPED = 2 };

    // A stopped instance of the sound (taken over) for the row id (748 for none), the row's own
    // volume as its dictionary volume, following the object when given.
    MixerInstance(SoundEffectInstance* sound, AudioDictionary::EAudio id,
                  AudioDictionary::EMixerType category, float dictionaryVolume, const ObjectId* object,
                  EProximityType proximity);
    // Frees the sound.
    ~MixerInstance();

    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
    MixerInstance(const MixerInstance&) = delete;
    MixerInstance& operator=(const MixerInstance&) = delete;

    // Plays at the category's volume of this frame times the dictionary, proximity and own
    // volumes (the master fader comes with the next mixer step); the time since played restarts.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    EState getState() const;
    void setIsLooped(bool looped);
    // Whether the sound starts again at its end; false without a sound.
    bool getIsLooped() const;
    void setPanOption(Microsoft::Xna::Framework::Audio::PanOption::EPanOption option);
    // The caller's own volume factor; a change is heard at the next mixer step.
    float getVolume() const { return mfVolume; }
    void setVolume(float volume) { mfVolume = volume; }
    // Seconds since Play, as the position updates advance it.
    float getTimeSincePlayed() const { return mfTimeSincePlayed; }
    // Follow the object (its position at each update while it is found and physical).
    void SetObject(const ObjectId* object);
    // Sound from a fixed position instead.
    void SetFixedObjectPosition(const Vector3* position);
    bool getHasObjectId() const { return mObjectId.IsValid(); }
    bool getHasFixedPosition() const { return mbFixedPosition; }
    // The distance attenuation, 0 to 1, at the distance of the last position update.
    float GetProximityVolume() const;
    // The attenuation of a sound of that proximity type at that distance (world units), with the
    // listener still for that long (seconds; negative without a listener), from the mix file's
    // radii and fall-offs: 0 to 1.
    static float ProximityVolume(EProximityType type, float distance, float still);
    // The position update for the listener's position: the time since played, the position, the
    // distance and the pan.
    void Update(Vector3 listener);

    SoundEffectInstance* getSound() const { return mpSound; }
    AudioDictionary::EAudio getAudio() const { return meAudio; }
    EProximityType getProximity() const { return meProximity; }
    float getDictionaryVolume() const { return mfDictionaryVolume; }
    float getDistance() const { return mfDistance; }
    float getSidewaysOffset() const { return mfSidewaysOffset; }
    const Vector3& getPosition() const { return mPosition; }

    // The category the mixer plays the instance in; its creator may move it to another.
    AudioDictionary::EMixerType mMixerType;

private:
    friend class AudioMixer;

    SoundEffectInstance* mpSound;
    EProximityType meProximity;
    float mfVolume = 1.0f;
    float mfDictionaryVolume;
    AudioDictionary::EAudio meAudio;
    ObjectId mObjectId;
    Vector3 mPosition;
    float mfDistance = 0.0f;
    float mfSidewaysOffset = 0.0f;
    float mfTimeSincePlayed = 0.0f;
    bool mbFixedPosition = false;
};

} // namespace ZarvoLib
