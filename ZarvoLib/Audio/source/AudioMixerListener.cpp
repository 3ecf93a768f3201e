// The listener of positioned sounds: the player's vehicle, as the world screen gives it.
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/SoundPositions.h"

namespace ZarvoLib {

bool AudioMixer::FindListener(Vector3& position)
{
    return SoundPositions::FindListener(position);
}

float AudioMixer::GetListenerTimeSinceStill()
{
    // The clock is the player vehicle's own; the player's vehicles are plain world objects until
    // the player vehicle is built, so there is no reading yet.
    return -1.0f;
}

} // namespace ZarvoLib
