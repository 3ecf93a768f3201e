#pragma once
// The game's music: shuffled tracks, volume and ducking. Static; main thread only. In this form
// no track plays.

namespace ZarvoLib {

class MusicManager {
public:
    // Every step once the game is fully loaded.
    static void Update();

    // Test aid: Update calls since start (or the last ResetCounters).
    static int getUpdateCount() { return miUpdates; }
    static void ResetCounters() { miUpdates = 0; }

private:
    static int miUpdates;
};

} // namespace ZarvoLib
