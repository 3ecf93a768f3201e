#pragma once
// The game's music: the eight tracks of the song table one after another in a shuffled order,
// opened by the theme edit, giving way to the player's own music when the platform plays some,
// and ducked by features (until told otherwise, or for a time). Static; main thread only.
//
// The music is heard at the player's music volume times the track's own volume, and silent while
// it is ducked by flag or while a timed duck runs; every change applies at once to the playing
// instance.
//
// Every track's sound, and every song of the level music (DynamicMusicPlayer::LoadSongs), is
// loaded at the first start and kept until Release: a streamed track holds only its file's name,
// so keeping them costs little, and moving on to the next track or the next stage of the timed
// mode's music during play reads no file and makes no heap call.

#include "ZarvoLibMusic/DynamicMusicPlayer.h"

namespace ZarvoLib {

class MixerInstance;

class MusicManager {
public:
    static constexpr int KI_NUM_TRACKS = 8;

    // Loads the tracks' sounds and the level music's songs not loaded yet, shuffles, marks the theme edit as the next track
    // and, unless the platform plays the user's own music, plays it.
    static void InitializeAndPlay();
    // A new order of the eight tracks (a Fisher-Yates shuffle on the view's generator); the next
    // track is the position that holds track 0.
    static void ShuffleMusic();
    // Plays the next track of the order (the theme edit when the first song is pending) in place
    // of the one playing; its sound is loaded here only when InitializeAndPlay has not run.
    static void PlayNextMusicTrack();
    // Every step once the game is fully loaded: stops the track while the user's own music plays,
    // starts the next one when it has finished (unless the music volume is 0), counts a timed duck
    // down on the game timestep.
    static void Update();
    // The platform plays the user's own music (the game's music then waits).
    static bool IsUserMusicPlaying();
    // No instance, or its state is stopped.
    static bool IsMusicStopped();
    // Applies the effective volume to the playing instance.
    static void SetMusicVolume();
    static void SetMusicVolume(float volume)
    {
        mfMusicVolume = volume;
        SetMusicVolume();
    }
    // Silent until UnDuckMusic.
    static void DuckMusic();
    // Silent for the given seconds of game time.
    static void DuckMusic(float seconds);
    // Ends the flag duck; a timed duck still holds.
    static void UnDuckMusic();
    // Ends a running timed duck; a flag duck still holds.
    static void CancelDuckMusic();
    // The volume the instance gets now.
    static float GetEffectiveVolume();

    // The tracks and the state back to their start values, the instance and every track's sound
    // freed (tests; the game's process end).
    static void Release();

    // The shuffled order (indices into the song table) and the position of the next track in it;
    // negative until the music is started.
    static inline int maSongOrder[KI_NUM_TRACKS] = {};
    static inline int miNextMusicTrack = -1;
    static inline float mfMusicVolume = 1.0f;
    static inline float mfCurrentSongVolume = 1.0f;
    static inline bool mbIsDucked = false;
    static inline bool mbIsFirstSong = true;
    static inline float mfDuckTimeRemaining = 0.0f;
    // The playing track's sound, one of maTrackSounds; null before the first track.
    static inline Microsoft::Xna::Framework::Audio::SoundEffect* mMusic = nullptr;
    // The tracks' sounds once loaded: the song table's in its order, then the theme edit's.
    static inline Microsoft::Xna::Framework::Audio::SoundEffect* maTrackSounds[KI_NUM_TRACKS + 1] = {};
    // The playing instance of the track; null when none.
    static inline MixerInstance* mMusicInstance = nullptr;
    // The level music player.
    static inline Audio::DynamicMusicPlayer mDynamicMusicPlayer;

    // Test aid: Update calls since start (or the last ResetCounters).
    static int getUpdateCount() { return miUpdates; }
    static void ResetCounters() { miUpdates = 0; }
    // Back to the start values (tests): as Release, with the counter zeroed.
    static void Reset()
    {
        Release();
        ResetCounters();
    }

private:
    // The track's sound (index KI_NUM_TRACKS: the theme edit), loaded when it is not yet.
    static Microsoft::Xna::Framework::Audio::SoundEffect* TrackSound(int index);

    static int miUpdates;
};

} // namespace ZarvoLib
