#pragma once
// A set of sound-table rows, first to last, handed out one after another.

#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class RandomAudio {
public:
    RandomAudio() = default;
    RandomAudio(AudioDictionary::EAudio first, AudioDictionary::EAudio last)
        : mFirst(first), mLast(last), mNext(first)
    {
    }

    // The next row of the set; KI_NUM_ROWS (no sound) for an empty set.
    AudioDictionary::EAudio getNext();

private:
    AudioDictionary::EAudio mFirst = AudioDictionary::KI_NUM_ROWS;
    AudioDictionary::EAudio mLast = AudioDictionary::KI_NUM_ROWS;
    AudioDictionary::EAudio mNext = AudioDictionary::KI_NUM_ROWS;
};

} // namespace ZarvoLib
