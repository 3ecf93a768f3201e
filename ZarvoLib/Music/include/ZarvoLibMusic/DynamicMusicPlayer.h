#pragma once
// The level music that follows the game: the aftermath's intro and loop with the ticking clock that
// takes over while it counts down, and the timed mode's song per band of time left. Two players
// take turns, so a new cue cross-fades in over half a second while the old one fades out; a third,
// secondary player plays the song that holds the main music for a while. Each player plays an
// optional intro once, then its main sound (looped or once), as a mixer instance of the dynamic
// music category at the song's volume times the fade gain times the music volume setting.
//
// One object, the music manager's; Construct makes the players once, Release frees them and the
// songs' sounds (a player left unreleased keeps its sounds to the process's end, never frees them
// from a destructor after the mixer is gone). The songs' sounds are kept (SongSounds): LoadSongs
// loads every song the level music plays ahead, and a cue loads only a song not loaded before. Nothing starts while the user's own music plays. Every cue
// ducks the music manager's own track; Stop gives it back. Times in seconds, stepped on the game
// timestep. Main thread only.

#include <memory>

#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibMusic/SongSounds.h"

namespace ZarvoLib {

class MixerInstance;

namespace Audio {

// One player: an optional intro played once, then the main sound. It owns its mixer instance;
// the sounds it plays are the kept songs'.
struct MusicPlayer {
    using SoundEffect = Microsoft::Xna::Framework::Audio::SoundEffect;

    enum EState : int { E_STATE_WAITING = 0, E_STATE_INTRO = 1, E_STATE_MAIN = 2 };

    // One step at the fade gain (0 to 1): starts, advances, re-voices, ends, pauses and resumes
    // the instance.
    void Update(float gain);
    // Takes the songs (intro may be null) with their sounds from the kept ones: the old instance
    // ended, the song number raised and the player set to play. A playing player ends its old
    // cue at its next update and starts the new one from its intro at the update after.
    void GiveSongs(const SongInfo* intro, const SongInfo* main, bool loop, SongSounds& sounds);
    // The instance ended and the sounds let go; the state back to waiting.
    void FreeSounds();

    MixerInstance* mpInstance = nullptr;
    SoundEffect* mpIntro = nullptr;
    SoundEffect* mpLoop = nullptr;
    float mfIntroVolume = 1.0f;
    float mfLoopVolume = 1.0f;
    bool mbLoop = true;
    int miState = E_STATE_WAITING;
    // The song number of the cue that sounds, and of the songs last given.
    int miPlayingSongId = 0;
    int miSongId = 0;
    bool mbIsPlaying = false;
    bool mbIsPaused = false;
    // The gain of the last update (tests and the debug deck).
    float mfGain = 0.0f;

private:
    // Ends the instance (stopped, handed back to the mixer).
    void EndInstance();
    // A new instance of the sound at the volume, played.
    void StartInstance(SoundEffect* sound, float volume);
};

class DynamicMusicPlayer {
public:
    static constexpr float KF_CROSS_FADE_TIME = 0.5f;
    enum EFadeState : int { E_FADE_NONE = 0, E_FADE_CROSS = 1, E_FADE_DONE = 2 };

    DynamicMusicPlayer() = default;
    DynamicMusicPlayer(const DynamicMusicPlayer&) = delete;
    DynamicMusicPlayer& operator=(const DynamicMusicPlayer&) = delete;

    // Makes the two players and the secondary one (freeing any made before); the first player
    // current, no fade, no secondary music, not paused.
    void Construct();
    // The players' instances and the songs' sounds freed and the players gone, as before
    // Construct; the test aids cleared.
    void Release();
    // Loads the sounds of every song the level music plays, not loaded yet: the timed mode's
    // stages and loops and the aftermath's intro, loop and clock. They are kept until Release.
    void LoadSongs();
    // Once a step of the game timestep (s): the secondary music, the paused flags, the fade
    // gains, then every player.
    void Update(float gameTimestep);
    // The intro, then the looping song, on the current player at full gain; the other is held
    // silent.
    void Play(const SongInfo* intro, const SongInfo* loop);
    // The intro, then the looping song, on the other player, which becomes current and fades in
    // over KF_CROSS_FADE_TIME while the old one fades out and stops.
    void CrossFade(const SongInfo* intro, const SongInfo* loop);
    // As CrossFade with one song played once.
    void CrossFadeToOneShot(const SongInfo* song);
    // Every player told to stop (at its next update) and the music manager's track given back
    // when the current one played; the fade and the secondary music end in every case.
    void Stop();
    void RestartLevel() { Stop(); }
    void OnStageTryAgain() { Stop(); }
    void UnloadLevel() { Stop(); }
    void Pause() { mbIsPaused = true; }
    void Resume() { mbIsPaused = false; }
    void SetPlaySecondaryMusic(bool play) { mbPlaySecondaryMusic = play; }
    // The current player is to play; false before Construct.
    bool getIsPlaying() const { return mpCurrentPlayer != nullptr && mpCurrentPlayer->mbIsPlaying; }
    bool getIsPaused() const { return mbIsPaused; }
    bool getPlaySecondaryMusic() const { return mbPlaySecondaryMusic; }

    int getFadeState() const { return miFadeState; }
    float getFadeTimeRemaining() const { return mfFadeTimeRemaining; }
    int getCurrentIndex() const { return miCurrentPlayer; }
    // Player 0 or 1, and the secondary player; null before Construct.
    const MusicPlayer* getPlayer(int index) const { return maPlayers[index].get(); }
    const MusicPlayer* getSecondaryPlayer() const { return mpSecondaryPlayer.get(); }

    // Test aids: the last cue's songs (the loop null for a one-shot) and the cues given since
    // construction.
    const SongInfo* getIntro() const { return mpLastIntro; }
    const SongInfo* getLoop() const { return mpLastLoop; }
    int getCues() const { return miCues; }
    const SongSounds& getSongSounds() const { return mSongSounds; }

private:
    void SwitchPlayer();
    void NoteCue(const SongInfo* intro, const SongInfo* loop);

    std::unique_ptr<MusicPlayer> maPlayers[2];
    int miCurrentPlayer = 0;
    MusicPlayer* mpCurrentPlayer = nullptr;
    std::unique_ptr<MusicPlayer> mpSecondaryPlayer;
    SongSounds mSongSounds;
    int miFadeState = E_FADE_NONE;
    float mfFadeTimeRemaining = 0.0f;
    bool mbPlaySecondaryMusic = false;
    bool mbIsPaused = false;

    const SongInfo* mpLastIntro = nullptr;
    const SongInfo* mpLastLoop = nullptr;
    int miCues = 0;
};

} // namespace Audio
} // namespace ZarvoLib
