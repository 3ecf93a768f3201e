// The listener of positioned sounds: the player's vehicle.
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"

namespace ZarvoLib {

bool AudioMixer::FindListener(Vector3& position)
{
    Player& player = WorldScreen::mPlayer;
    if (!player.getHasAVehicle())
        return false;
    Object* vehicle = player.getCurrentPlayerVehicle();
    if (!vehicle || !vehicle->getIsPhysical())
        return false;
    position = vehicle->getPosition();
    return true;
}

float AudioMixer::GetListenerTimeSinceStill()
{
    // The clock is the player vehicle's own; the player's vehicles are plain world objects until
    // the player vehicle is built, so there is no reading yet.
    return -1.0f;
}

} // namespace ZarvoLib
