#include "ZarvoLibAudio/RandomAudio.h"

#include <utility>

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

// The one id needs no shuffle, and default pickers are made before the game starts (static arrays
// of them), when the game's generator may not be constructed yet: nothing is drawn.
RandomAudio::RandomAudio()
    : maList{AudioDictionary::E_AUDIO_COUNT}, miCount(1), meFirst(AudioDictionary::E_AUDIO_COUNT),
      meLast(AudioDictionary::E_AUDIO_COUNT)
{
}

RandomAudio::RandomAudio(AudioDictionary::EAudio first, AudioDictionary::EAudio last)
    : meFirst(first), meLast(last)
{
    Reset();
}

RandomAudio::RandomAudio(const RandomAudio& other)
    : maList(other.maList), miCount(other.miCount), meFirst(other.meFirst), meLast(other.meLast),
      miNextIndex(other.miNextIndex)
{
}

RandomAudio& RandomAudio::operator=(const RandomAudio& other)
{
    if (this != &other) {
        DestroyInstance();
        maList = other.maList;
        miCount = other.miCount;
        meFirst = other.meFirst;
        meLast = other.meLast;
        miNextIndex = other.miNextIndex;
    }
    return *this;
}

RandomAudio::~RandomAudio()
{
    DestroyInstance();
}

void RandomAudio::Reset()
{
    miCount = 0;
    for (int id = meFirst; id <= meLast && miCount < KI_MAX_IDS; ++id)
        maList[static_cast<size_t>(miCount++)] = static_cast<AudioDictionary::EAudio>(id);
    // Each position takes one of the ids not placed yet: every order is reachable, and the game's
    // generator moves on by the list's length.
    const int count = miCount;
    for (int i = 0; i < count; ++i)
        std::swap(maList[static_cast<size_t>(i)],
                  maList[static_cast<size_t>(GameRandom::Get().Next(i, count))]);
    miNextIndex = 0;
}

AudioDictionary::EAudio RandomAudio::getNext()
{
    if (miCount == 0)
        return AudioDictionary::E_AUDIO_COUNT;
    const AudioDictionary::EAudio id = maList[static_cast<size_t>(miNextIndex)];
    miNextIndex = (miNextIndex + 1) % miCount;
    return id;
}

void RandomAudio::Play()
{
    const AudioDictionary::EAudio id = getNext();
    // The default picker's no-sound id, or an empty range, has no row to play.
    if (AudioDictionary::FindRow(id) == nullptr)
        return;
    AudioMixer::CreateInstance(mpInstance, id);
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
