/*
 * Keeps one playlist track sounding at a time and moves along a shuffled order whenever it finds
 * the track stopped. InitializeAndPlay has to come first: until the order is made, the next
 * position is negative and Update does nothing but count. Ducking does not stop a track; both
 * kinds and the player's volume meet in GetEffectiveVolume, which SetMusicVolume applies to the
 * instance. Update also steps the level music, which ducks this track through the flag.
 */
#include "ZarvoLibMusic/MusicManager.h"

#include <utility>

#include "XnaContent/ContentManager.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Audio::SoundEffect;

int MusicManager::miUpdates = 0;

namespace {

// The music has no row of the sound table.
constexpr AudioMixer::EAudio KE_MUSIC_ID = AudioDictionary::E_AUDIO_COUNT;
// The theme edit's place among the kept sounds, after the song table's tracks.
constexpr int KI_THEME_EDIT = MusicManager::KI_NUM_TRACKS;

static_assert(MusicManager::KI_NUM_TRACKS == Songs::KI_NUM_SONGS, "a track for each song of the table");

const SongInfo& Track(int index)
{
    return index == KI_THEME_EDIT ? Songs::mThemeEdit : Songs::maSongs[index];
}

} // namespace

bool MusicManager::IsUserMusicPlaying()
{
    return HI::IsSystemBackgroundMusicPlayingFunction();
}

SoundEffect* MusicManager::TrackSound(int index)
{
    // A reference into the array, so the load below fills the slot and later calls return it.
    SoundEffect*& sound = maTrackSounds[index];
    if (sound == nullptr) {
        Microsoft::Xna::Framework::Content::ContentManager content;
        sound = content.Load<SoundEffect>(vystl::wstring(Track(index).mPath));
    }
    return sound;
}

void MusicManager::InitializeAndPlay()
{
    for (int index = 0; index <= KI_THEME_EDIT; ++index)
        TrackSound(index);
    mDynamicMusicPlayer.LoadSongs();
    ShuffleMusic();
    // Stays pending if the user's music plays now; Update then opens with the theme edit once that
    // music stops.
    mbIsFirstSong = true;
    if (!IsUserMusicPlaying())
        PlayNextMusicTrack();
}

void MusicManager::ShuffleMusic()
{
    for (int i = 0; i < KI_NUM_TRACKS; ++i)
        maSongOrder[i] = i;
    // With n at 8, position 7 is swapped with a random one up to itself, then 6, down to 1. This
    // relies on Next(n) giving 0 to n - 1.
    for (int n = KI_NUM_TRACKS; n >= 2; --n) {
        const int j = GameRandom::Get().Next(n);
        std::swap(maSongOrder[j], maSongOrder[n - 1]);
    }
    for (int i = 0; i < KI_NUM_TRACKS; ++i) {
        if (maSongOrder[i] == 0)
            miNextMusicTrack = i;
    }
}

void MusicManager::PlayNextMusicTrack()
{
    // Needs a shuffled order: the start value -1 would read before the array.
    int index = maSongOrder[miNextMusicTrack];
    if (mbIsFirstSong) {
        mbIsFirstSong = false;
        index = KI_THEME_EDIT;
    }
    // Moves on for the theme edit too, which thus takes track 0's turn in the first round.
    // Position 7 wraps to 0 and the same order repeats.
    miNextMusicTrack = (miNextMusicTrack + 1) % KI_NUM_TRACKS;
    mfCurrentSongVolume = Track(index).mfVolume;

    AudioMixer::DestroyInstance(mMusicInstance);
    mMusic = TrackSound(index);
    AudioMixer::CreateInstance(mMusicInstance, KE_MUSIC_ID, AudioDictionary::E_MIXER_PLAYLIST_MUSIC,
                               mMusic->CreateInstance());
    // Set before Play, so a track that begins during a duck is silent from its start.
    SetMusicVolume();
    if (mMusicInstance->getState() != MixerInstance::E_STATE_PAUSED)
        mMusicInstance->Play();
}

void MusicManager::Update()
{
    ++miUpdates;
    if (miNextMusicTrack < 0)
        return;
    mDynamicMusicPlayer.Update(FrameClock::GetGameTimestep());
    if (IsUserMusicPlaying()) {
        // The stopped instance is kept, so once the user's music ends the branch below starts the
        // next track, not this one again.
        if (!IsMusicStopped())
            mMusicInstance->Stop();
    } else if (IsMusicStopped() && mfMusicVolume != 0.0f) {
        PlayNextMusicTrack();
    }
    if (mfDuckTimeRemaining > 0.0f) {
        // The step that brings this to zero or below restores the volume; a negative remainder
        // counts as no duck.
        mfDuckTimeRemaining -= FrameClock::GetGameTimestep();
        if (mfDuckTimeRemaining <= 0.0f)
            SetMusicVolume();
    }
}

bool MusicManager::IsMusicStopped()
{
    return !mMusicInstance || mMusicInstance->getState() == MixerInstance::E_STATE_STOPPED;
}

float MusicManager::GetEffectiveVolume()
{
    if (mbIsDucked || mfDuckTimeRemaining > 0.0f)
        return 0.0f;
    return mfMusicVolume * mfCurrentSongVolume;
}

void MusicManager::SetMusicVolume()
{
    if (mMusicInstance)
        mMusicInstance->setVolume(GetEffectiveVolume());
}

void MusicManager::DuckMusic()
{
    mbIsDucked = true;
    SetMusicVolume();
}

void MusicManager::DuckMusic(float seconds)
{
    // Replaces a running duck's time, even with a shorter one.
    mfDuckTimeRemaining = seconds;
    SetMusicVolume();
}

void MusicManager::UnDuckMusic()
{
    mbIsDucked = false;
    SetMusicVolume();
}

void MusicManager::CancelDuckMusic()
{
    if (mfDuckTimeRemaining > 0.0f) {
        mfDuckTimeRemaining = -1.0f;
        SetMusicVolume();
    }
}

void MusicManager::Release()
{
    // Ended before the sounds below are freed, as it plays one of them.
    AudioMixer::DestroyInstance(mMusicInstance);
    mMusic = nullptr;
    for (SoundEffect*& sound : maTrackSounds)
        AudioMixer::DisposeSoundEffect(sound);
    for (int& track : maSongOrder)
        track = 0;
    miNextMusicTrack = -1;
    mfMusicVolume = 1.0f;
    mfCurrentSongVolume = 1.0f;
    mbIsDucked = false;
    mbIsFirstSong = true;
    mfDuckTimeRemaining = 0.0f;
    mDynamicMusicPlayer.Release();
}

} // namespace ZarvoLib
