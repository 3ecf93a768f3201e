#pragma once
// The level music that follows the game. In this form it plays nothing; it only keeps whether it
// was paused, which the pause screen's moves change, and the last cue it was given (the songs and
// how many cues came), which the timed mode's clock gives as its time runs out.

#include "ZarvoLibAudio/Songs.h"

namespace ZarvoLib {
namespace Audio {

class DynamicMusicPlayer {
public:
    // Once per step from the music manager; nothing plays in this form.
    void Update() { }
    void Pause() { mbPaused = true; }
    void Resume() { mbPaused = false; }
    bool getIsPaused() const { return mbPaused; }
    // Cross-fades from the current music to the intro, then the looping song (not owned; tables
    // of Songs).
    void CrossFade(const SongInfo* intro, const SongInfo* loop)
    {
        mpIntro = intro;
        mpLoop = loop;
        ++miCues;
    }
    // Cross-fades from the current music to the song, played once.
    void CrossFadeToOneShot(const SongInfo* song) { CrossFade(song, nullptr); }
    // Starts the intro, then the looping song, as a cue; playing until Stop.
    void Play(const SongInfo* intro, const SongInfo* loop)
    {
        CrossFade(intro, loop);
        mbPlaying = true;
    }
    void Stop() { mbPlaying = false; }
    bool getIsPlaying() const { return mbPlaying; }
    // Whether the secondary music (the tension layer over the loop) is asked for.
    void SetPlaySecondaryMusic(bool play) { mbPlaySecondaryMusic = play; }
    bool getPlaySecondaryMusic() const { return mbPlaySecondaryMusic; }

    // The last cue's songs (the loop null for a one-shot) and the cues given since construction.
    const SongInfo* getIntro() const { return mpIntro; }
    const SongInfo* getLoop() const { return mpLoop; }
    int getCues() const { return miCues; }

private:
    bool mbPaused = false;
    const SongInfo* mpIntro = nullptr;
    const SongInfo* mpLoop = nullptr;
    int miCues = 0;
    bool mbPlaying = false;
    bool mbPlaySecondaryMusic = false;
};

} // namespace Audio
} // namespace ZarvoLib
