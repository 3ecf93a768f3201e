#pragma once
// Plays the variants of one kind of sound in a shuffled order, so that a repeated event (an impact
// or explosion of a given size, the ice smash of a frozen vehicle, the taxi's speech) does not
// repeat one recording. The picker holds a range of sound ids, shuffles them once when it is made
// (with the game's random generator, View::mRNG) and hands them out cyclically in that order; a
// new order needs a new picker. It can play the next variant itself, one at a time, or give the
// next id to a caller that makes its own instance.
//
// The instance is the picker's own: a copy takes the ids and the position, never the instance, and
// a picker destroys its instance with itself.
//
// The ids are held in the picker itself (at most KI_MAX_IDS; a longer range keeps its first
// KI_MAX_IDS), so making a picker makes no heap call: vehicles make one each as they arrive.

#include <array>
#include <cstddef>
#include <span>

#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class MixerInstance;

class RandomAudio {
public:
    // Only the no-sound id, drawing nothing from the generator: a picker to be replaced by one with
    // a real range.
    RandomAudio();
    // The ids first to last (none when last is below first), shuffled.
    RandomAudio(AudioDictionary::EAudio first, AudioDictionary::EAudio last);
    RandomAudio(const RandomAudio& other);
    // The instance this picker holds is destroyed first.
    RandomAudio& operator=(const RandomAudio& other);
    ~RandomAudio();

    // The id at the next position, moving on cyclically. The no-sound id for a picker without ids.
    AudioDictionary::EAudio getNext();
    // Plays the next variant as the picker's own instance (the row's sound and category, no
    // object); a variant still sounding is cut off. An id that names no row plays nothing.
    void Play();
    // Once the variant has stopped, hands its instance back. Owners call it every frame.
    void Update();
    // Stops the variant now and hands its instance back.
    void DestroyInstance();

    MixerInstance* getInstance() const { return mpInstance; }
    std::span<const AudioDictionary::EAudio> getList() const
    {
        return {maList.data(), static_cast<std::size_t>(miCount)};
    }

    static constexpr int KI_MAX_IDS = 32;

private:
    // Appends first to last to the list, shuffles it and starts at its head.
    void Reset();

    std::array<AudioDictionary::EAudio, KI_MAX_IDS> maList{};
    int miCount = 0;
    AudioDictionary::EAudio meFirst;
    AudioDictionary::EAudio meLast;
    int miNextIndex = 0;
    MixerInstance* mpInstance = nullptr;
};

} // namespace ZarvoLib
