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

} // namespace

bool MusicManager::IsUserMusicPlaying()
{
    return HI::IsSystemBackgroundMusicPlayingFunction();
}

void MusicManager::InitializeAndPlay()
{
    ShuffleMusic();
    mbIsFirstSong = true;
    if (!IsUserMusicPlaying())
        PlayNextMusicTrack();
}

void MusicManager::ShuffleMusic()
{
    for (int i = 0; i < KI_NUM_TRACKS; ++i)
        maSongOrder[i] = i;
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
    const SongInfo* song = &Songs::maSongs[maSongOrder[miNextMusicTrack]];
    if (mbIsFirstSong) {
        mbIsFirstSong = false;
        song = &Songs::mThemeEdit;
    }
    miNextMusicTrack = (miNextMusicTrack + 1) % KI_NUM_TRACKS;
    mfCurrentSongVolume = song->mfVolume;

    AudioMixer::DestroyInstance(mMusicInstance);
    AudioMixer::DisposeSoundEffect(mMusic);

    Microsoft::Xna::Framework::Content::ContentManager content;
    mMusic = content.Load<SoundEffect>(vystl::wstring(song->mPath));
    AudioMixer::CreateInstance(mMusicInstance, KE_MUSIC_ID, AudioDictionary::E_MIXER_PLAYLIST_MUSIC,
                               mMusic->CreateInstance());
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
        if (!IsMusicStopped())
            mMusicInstance->Stop();
    } else if (IsMusicStopped() && mfMusicVolume != 0.0f) {
        PlayNextMusicTrack();
    }
    if (mfDuckTimeRemaining > 0.0f) {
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
    AudioMixer::DestroyInstance(mMusicInstance);
    AudioMixer::DisposeSoundEffect(mMusic);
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
