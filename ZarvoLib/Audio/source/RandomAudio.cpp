#include "ZarvoLibAudio/RandomAudio.h"

namespace ZarvoLib {

AudioDictionary::EAudio RandomAudio::getNext()
{
    if (mFirst == AudioDictionary::KI_NUM_ROWS || mLast < mFirst)
        return AudioDictionary::KI_NUM_ROWS;
    const AudioDictionary::EAudio row = mNext;
    mNext = row >= mLast ? mFirst : static_cast<AudioDictionary::EAudio>(row + 1);
    return row;
}

} // namespace ZarvoLib
