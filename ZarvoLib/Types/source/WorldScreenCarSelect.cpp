/*
 * Counts and stores each car-select sound request, even for a null type, which plays nothing;
 * otherwise creates and plays the type's sound, then scales its volume, 1.0 becoming 0.65.
 */
#include "ZarvoLibTypes/WorldScreenCarSelect.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibWorld/VehicleType.h"

namespace ZarvoLib {

void WorldScreenCarSelect::PlayCarSelectSound(const VehicleType* type)
{
    ++miPlayCarSelectSoundCalls;
    mpLastCarSelectSoundType = type;
    if (type == nullptr)
        return;
    AudioMixer::CreateInstance(mCarSelectedInstance, type->meCarSelectAudio);
    if (mCarSelectedInstance == nullptr)
        return;
    mCarSelectedInstance->Play();
    mCarSelectedInstance->setVolume(0.65f * mCarSelectedInstance->getVolume());
}

} // namespace ZarvoLib
