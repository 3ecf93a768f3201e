#pragma once
// The game's music: shuffled tracks, volume and ducking. Static; main thread only. In this form
// no track plays: the track's instance stays null.

#include "ZarvoLibAudio/DynamicMusicPlayer.h"

namespace ZarvoLib {

class MixerInstance;

class MusicManager {
public:
    // Every step once the game is fully loaded.
    static void Update();

    // The playing instance of the track; null when none.
    static inline MixerInstance* mMusicInstance = nullptr;
    // The level music player.
    static inline Audio::DynamicMusicPlayer mDynamicMusicPlayer;

    // Test aid: Update calls since start (or the last ResetCounters).
    static int getUpdateCount() { return miUpdates; }
    static void ResetCounters() { miUpdates = 0; }

private:
    static int miUpdates;
};

} // namespace ZarvoLib
