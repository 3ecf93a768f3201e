/*
 * Ramps a volume between 0 and 1 through four states, one Step per frame. The wanted direction is
 * read only when silent or full, so a ramp once begun runs to its end before it can turn.
 */
#include "ZarvoLibAudio/Fade.h"

#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {
namespace Audio {

void Fade::Update(bool fadeIn)
{
    Step(fadeIn, FrameClock::GetTimestep());
}

void Fade::Step(bool fadeIn, float dt)
{
    switch (meState) {
    case E_SILENT:
        mfVolume = 0.0f;
        if (fadeIn) {
            // This step only starts the ramp; its dt is not counted.
            mfTimeLeft = mfDuration;
            meState = E_FADING_IN;
        }
        break;
    case E_FADING_IN:
        mfTimeLeft -= dt;
        if (mfTimeLeft <= 0.0f) {
            mfTimeLeft = 0.0f;
            meState = E_FULL;
            mfVolume = 1.0f;
        } else {
            // With a duration of 0.25 and 0.1 left, this gives 1 - 0.4 = 0.6.
            mfVolume = 1.0f - mfTimeLeft / mfDuration;
        }
        break;
    case E_FULL:
        mfVolume = 1.0f;
        if (!fadeIn) {
            mfTimeLeft = mfDuration;
            meState = E_FADING_OUT;
        }
        break;
    case E_FADING_OUT:
        mfTimeLeft -= dt;
        if (mfTimeLeft <= 0.0f) {
            mfTimeLeft = 0.0f;
            meState = E_SILENT;
            mfVolume = 0.0f;
        } else {
            mfVolume = mfTimeLeft / mfDuration;
        }
        break;
    }
}

void Fade::SetToFull()
{
    meState = E_FULL;
    mfVolume = 1.0f;
    mfTimeLeft = 0.0f;
}

} // namespace Audio
} // namespace ZarvoLib
