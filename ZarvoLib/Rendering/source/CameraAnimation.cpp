/*
 * Adds the game timestep while playing, stops at the duration and holds the time there.
 */
#include "ZarvoLibRendering/CameraAnimation.h"

#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

void CameraAnimation::Update()
{
    if (!mbPlaying)
        return;
    mfTime += FrameClock::GetGameTimestep();
    if (mfTime >= GetDuration()) {
        mfTime = GetDuration();
        mbPlaying = false;
    }
}

} // namespace ZarvoLib
