#pragma once
// The level music that follows the game. In this form it plays nothing; it only keeps whether it
// was paused, which the pause screen's moves change.

namespace ZarvoLib {
namespace Audio {

class DynamicMusicPlayer {
public:
    // Once per step from the music manager; nothing plays in this form.
    void Update() { }
    void Pause() { mbPaused = true; }
    void Resume() { mbPaused = false; }
    bool getIsPaused() const { return mbPaused; }

private:
    bool mbPaused = false;
};

} // namespace Audio
} // namespace ZarvoLib
