/*
 * Resets the player's fields and raises the playing flag; path and loop are ignored, as nothing is
 * opened.
 */
#include "CSCamera/MoviePlayer.h"

namespace CSGraphics {

void MoviePlayer::Construct()
{
    miState = 0;
    mbPlaying = false;
    miMedia = 0;
    mfVolume = 1.0f;
}

void MoviePlayer::Destruct()
{
    miState = 0;
    miMedia = 0;
    mfVolume = 1.0f;
}

void MoviePlayer::Play(const char* /*path*/, bool /*loop*/)
{
    mbPlaying = true;
}

} // namespace CSGraphics
