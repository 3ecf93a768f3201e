#pragma once
// A set of sound-table rows, first to last, handed out one after another, and the one instance
// of the set that is playing (Play makes it, Update lets it go once it has finished). The
// instance is the set's own: a copy of a set takes its rows, never its instance.

#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class MixerInstance;

class RandomAudio {
public:
    RandomAudio() = default;
    RandomAudio(AudioDictionary::EAudio first, AudioDictionary::EAudio last)
        : mFirst(first), mLast(last), mNext(first)
    {
    }
    RandomAudio(const RandomAudio& other);
    // The instance this set holds is destroyed first.
    RandomAudio& operator=(const RandomAudio& other);
    ~RandomAudio();

    // The next row of the set; KI_NUM_ROWS (no sound) for an empty set.
    AudioDictionary::EAudio getNext();
    // Plays the next row of the set; an instance still held is destroyed first. Nothing for an
    // empty set.
    void Play();
    // Destroys the instance once it has stopped.
    void Update();
    // Destroys the instance, if any.
    void DestroyInstance();
    // The playing instance, null when none.
    MixerInstance* getInstance() const { return mpInstance; }

private:
    AudioDictionary::EAudio mFirst = AudioDictionary::KI_NUM_ROWS;
    AudioDictionary::EAudio mLast = AudioDictionary::KI_NUM_ROWS;
    AudioDictionary::EAudio mNext = AudioDictionary::KI_NUM_ROWS;
    MixerInstance* mpInstance = nullptr;
};

} // namespace ZarvoLib
