#include "ZarvoLibAudio/RandomAudio.h"

#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {

RandomAudio::RandomAudio(const RandomAudio& other)
    : mFirst(other.mFirst), mLast(other.mLast), mNext(other.mNext)
{
}

RandomAudio& RandomAudio::operator=(const RandomAudio& other)
{
    if (this != &other) {
        DestroyInstance();
        mFirst = other.mFirst;
        mLast = other.mLast;
        mNext = other.mNext;
    }
    return *this;
}

RandomAudio::~RandomAudio()
{
    DestroyInstance();
}

AudioDictionary::EAudio RandomAudio::getNext()
{
    if (mFirst == AudioDictionary::KI_NUM_ROWS || mLast < mFirst)
        return AudioDictionary::KI_NUM_ROWS;
    const AudioDictionary::EAudio row = mNext;
    mNext = row >= mLast ? mFirst : static_cast<AudioDictionary::EAudio>(row + 1);
    return row;
}

void RandomAudio::Play()
{
    const AudioDictionary::EAudio row = getNext();
    if (row == AudioDictionary::KI_NUM_ROWS)
        return;
    AudioMixer::CreateInstance(mpInstance, row);
    mpInstance->Play();
}

void RandomAudio::Update()
{
    AudioMixer::UpdatePlayOnceThenDestroy(mpInstance);
}

void RandomAudio::DestroyInstance()
{
    AudioMixer::DestroyInstance(mpInstance);
}

} // namespace ZarvoLib
