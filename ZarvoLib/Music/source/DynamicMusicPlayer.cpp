/*
 * Turns music cues into sounding mixer instances. A cue picks one of two alternating players,
 * hands it songs from the shared kept sounds and raises its song number. Nothing sounds until
 * Update works out the fade gains and passes them down, where a small state machine (waiting,
 * intro, main) starts, re-voices and ends the player's instance. A stop likewise clears a flag
 * that the next update acts on. The players borrow their sounds, so their instances must end
 * before the kept sounds are freed.
 */
#include "ZarvoLibMusic/DynamicMusicPlayer.h"

#include <cmath>

#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibMusic/MusicManager.h"

namespace ZarvoLib {
namespace Audio {

using Microsoft::Xna::Framework::Audio::SoundEffect;

namespace {

// The music has no row of the sound table.
constexpr AudioMixer::EAudio KE_MUSIC_ID = AudioDictionary::E_AUDIO_COUNT;

bool IsPlaying(const MixerInstance* instance)
{
    return instance != nullptr && instance->getState() == MixerInstance::E_STATE_PLAYING;
}

} // namespace

void MusicPlayer::EndInstance()
{
    AudioMixer::DestroyInstance(mpInstance);
}

void MusicPlayer::StartInstance(SoundEffect* sound, float volume)
{
    // A null sound still gets a mixer instance, around a null platform one, so Update can use
    // mpInstance after this call without a check.
    AudioMixer::CreateInstance(mpInstance, KE_MUSIC_ID, AudioDictionary::E_MIXER_DYNAMIC_MUSIC,
                               sound != nullptr ? sound->CreateInstance() : nullptr);
    mpInstance->setVolume(volume);
}

void MusicPlayer::FreeSounds()
{
    EndInstance();
    mpIntro = mpLoop = nullptr;
    miState = E_STATE_WAITING;
}

void MusicPlayer::GiveSongs(const SongInfo* intro, const SongInfo* main, bool loop, SongSounds& sounds)
{
    // The old instance is ended here rather than at the next update; the state still moves to
    // waiting at the next update, so the new cue starts at the one after.
    EndInstance();
    mpIntro = sounds.Get(intro);
    mpLoop = sounds.Get(main);
    mfIntroVolume = intro != nullptr ? intro->mfVolume : 1.0f;
    mfLoopVolume = main != nullptr ? main->mfVolume : 1.0f;
    mbLoop = loop;
    // The raised number no longer matches miPlayingSongId, which is how Update notices a new cue.
    // With cue 1 sounding, this makes it 2: the next update goes back to waiting, the one after
    // starts cue 2 and copies the number.
    ++miSongId;
    mbIsPlaying = true;
}

void MusicPlayer::Update(float gain)
{
    mfGain = gain;
    const float volume = gain * MusicManager::mfMusicVolume;
    if (miState == E_STATE_WAITING) {
        // The user's own music holds back a start only; a cue already past waiting goes on.
        if (!MusicManager::IsUserMusicPlaying() && mbIsPlaying) {
            if (mpIntro != nullptr) {
                StartInstance(mpIntro, mfIntroVolume * volume);
                mpInstance->Play();
            }
            // Entered without an intro too: there is then no instance, so the next update finds
            // nothing playing and goes on to the main sound, one step after the cue began.
            miState = E_STATE_INTRO;
            miPlayingSongId = miSongId;
        }
    } else if (miState == E_STATE_INTRO) {
        if (!mbIsPaused) {
            if (IsPlaying(mpInstance)) {
                mpInstance->setVolume(mfIntroVolume * volume);
            } else {
                // The intro ended (or there is none, or it never played): the main sound follows.
                EndInstance();
                StartInstance(mpLoop, mfLoopVolume * volume);
                mpInstance->setIsLooped(mbLoop);
                mpInstance->Play();
                miState = E_STATE_MAIN;
            }
            // Tested after the block above, so a main sound begun in this very step for a stopped
            // or replaced cue ends again before the step is over.
            if (!mbIsPlaying || miPlayingSongId != miSongId) {
                EndInstance();
                miState = E_STATE_WAITING;
            }
        }
    } else if (mbIsPlaying && miPlayingSongId == miSongId) {
        // A one-shot that has ended stays in this branch with its stopped instance until a stop or
        // a new cue.
        if (mpInstance != nullptr)
            mpInstance->setVolume(mfLoopVolume * volume);
    } else {
        EndInstance();
        miState = E_STATE_WAITING;
    }
    // Runs after the state change, so an instance started in this step while the player is paused
    // is held at once. A stopped instance matches neither case.
    if (mpInstance != nullptr) {
        const MixerInstance::EState state = mpInstance->getState();
        if (state == MixerInstance::E_STATE_PLAYING && mbIsPaused)
            mpInstance->Pause();
        else if (state == MixerInstance::E_STATE_PAUSED && !mbIsPaused)
            mpInstance->Resume();
    }
}

void DynamicMusicPlayer::Construct()
{
    Release();
    for (auto& player : maPlayers)
        player = std::make_unique<MusicPlayer>();
    mpSecondaryPlayer = std::make_unique<MusicPlayer>();
    miCurrentPlayer = 0;
    mpCurrentPlayer = maPlayers[0].get();
}

void DynamicMusicPlayer::Release()
{
    // The instances go before the sounds they play.
    for (auto* player : {maPlayers[0].get(), maPlayers[1].get(), mpSecondaryPlayer.get()})
        if (player != nullptr)
            player->FreeSounds();
    mSongSounds.Release();
    maPlayers[0].reset();
    maPlayers[1].reset();
    mpSecondaryPlayer.reset();
    mpCurrentPlayer = nullptr;
    miCurrentPlayer = 0;
    miFadeState = E_FADE_NONE;
    mfFadeTimeRemaining = 0.0f;
    mbPlaySecondaryMusic = false;
    mbIsPaused = false;
    mpLastIntro = mpLastLoop = nullptr;
    miCues = 0;
}

void DynamicMusicPlayer::LoadSongs()
{
    const SongInfo* const songs[] = {
        &Songs::maZidiZudi[0],
        &Songs::maZidiZudi[1],
        &Songs::maZidiZudi[2],
        &Songs::maZidiZudi[3],
        &Songs::maZidiZudiLoops[0],
        &Songs::maZidiZudiLoops[1],
        &Songs::maZidiZudiLoops[2],
        &Songs::maAftermath[Songs::KI_AFTERMATH_INTRO],
        &Songs::maAftermath[Songs::KI_AFTERMATH_LOOP],
        &Songs::maAftermath[Songs::KI_AFTERMATH_CLOCK],
    };
    // The list above is written by hand; a change in the number of stages breaks the build here
    // until the list is looked at again.
    static_assert(Songs::KI_NUM_ZIDI_ZUDI_STAGES == 4, "every stage of the timed mode's music");
    mSongSounds.Load(songs, sizeof songs / sizeof songs[0]);
}

void DynamicMusicPlayer::NoteCue(const SongInfo* intro, const SongInfo* loop)
{
    // Noted ahead of the callers' null check, so a cue given before Construct is counted although
    // it plays nothing.
    mpLastIntro = intro;
    mpLastLoop = loop;
    ++miCues;
}

void DynamicMusicPlayer::SwitchPlayer()
{
    miCurrentPlayer = (miCurrentPlayer + 1) % 2;
    mpCurrentPlayer = maPlayers[miCurrentPlayer].get();
}

void DynamicMusicPlayer::Play(const SongInfo* intro, const SongInfo* loop)
{
    NoteCue(intro, loop);
    if (mpCurrentPlayer == nullptr)
        return;
    mpCurrentPlayer->GiveSongs(intro, loop, true, mSongSounds);
    // Outside E_FADE_CROSS, Update uses gains 1 and 0. A running fade is therefore cut, and the
    // other player is muted, not stopped.
    miFadeState = E_FADE_DONE;
    MusicManager::DuckMusic();
}

void DynamicMusicPlayer::CrossFade(const SongInfo* intro, const SongInfo* loop)
{
    NoteCue(intro, loop);
    if (mpCurrentPlayer == nullptr)
        return;
    // Switching first gives the songs to the player that was not current. During an unfinished
    // fade that is the one still fading out, whose sound is cut.
    SwitchPlayer();
    mpCurrentPlayer->GiveSongs(intro, loop, true, mSongSounds);
    miFadeState = E_FADE_CROSS;
    mfFadeTimeRemaining = KF_CROSS_FADE_TIME;
    MusicManager::DuckMusic();
}

void DynamicMusicPlayer::CrossFadeToOneShot(const SongInfo* song)
{
    NoteCue(song, nullptr);
    if (mpCurrentPlayer == nullptr)
        return;
    SwitchPlayer();
    // The song goes in as the main sound because the loop flag is applied to that one alone.
    mpCurrentPlayer->GiveSongs(nullptr, song, false, mSongSounds);
    miFadeState = E_FADE_CROSS;
    mfFadeTimeRemaining = KF_CROSS_FADE_TIME;
    MusicManager::DuckMusic();
}

void DynamicMusicPlayer::Stop()
{
    // Also guards the loop: a current player exists only between Construct and Release, when all
    // three pointers are set.
    if (getIsPlaying()) {
        for (auto* player : {maPlayers[0].get(), maPlayers[1].get(), mpSecondaryPlayer.get()})
            player->mbIsPlaying = false;
        MusicManager::UnDuckMusic();
    }
    miFadeState = E_FADE_NONE;
    mbPlaySecondaryMusic = false;
}

void DynamicMusicPlayer::Update(float gameTimestep)
{
    if (mpCurrentPlayer == nullptr)
        return;
    const float step = gameTimestep;
    MusicPlayer& other = *maPlayers[(miCurrentPlayer + 1) % 2];

    // The secondary music starts when it is wanted and the main music was not held; it stops
    // when it is no longer wanted while the main music is held.
    const bool wanted = mbPlaySecondaryMusic;
    // Holds the value of the previous update, so it must be read before it is overwritten below.
    // On the first wanted step it is false and the clock is given; from the next step it is true,
    // and the clock is not restarted.
    const bool held = mpCurrentPlayer->mbIsPaused;
    if (wanted && !held) {
        const SongInfo& clock = Songs::maAftermath[Songs::KI_AFTERMATH_CLOCK];
        mpSecondaryPlayer->GiveSongs(nullptr, &clock, true, mSongSounds);
    } else if (!wanted && held) {
        mpSecondaryPlayer->mbIsPlaying = false;
    }
    mpCurrentPlayer->mbIsPaused = wanted || mbIsPaused;
    mpSecondaryPlayer->mbIsPaused = mbIsPaused;

    float currentGain = 1.0f;
    float otherGain = 0.0f;
    if (miFadeState == E_FADE_CROSS) {
        mfFadeTimeRemaining -= step;
        if (mfFadeTimeRemaining > 0.0f) {
            // An equal-power curve: the new player rises as p^(1/4), the old falls as
            // sqrt(1 - sqrt(p)), p going from 0 to 1 over the fade.
            const float p = 1.0f - mfFadeTimeRemaining / KF_CROSS_FADE_TIME;
            // Half way, p is 0.5 and f about 0.707: the gains are about 0.84 and 0.54, and their
            // squares add up to 1.
            const float f = std::sqrt(p);
            currentGain = std::sqrt(f);
            otherGain = std::sqrt(1.0f - f);
        } else {
            // Cleared before the players are updated below, so the old one can end in this same
            // step.
            other.mbIsPlaying = false;
            miFadeState = E_FADE_DONE;
            mfFadeTimeRemaining = 0.0f;
        }
    }
    for (int i = 0; i < 2; ++i)
        maPlayers[i]->Update(i == miCurrentPlayer ? currentGain : otherGain);
    mpSecondaryPlayer->Update(1.0f);
}

} // namespace Audio
} // namespace ZarvoLib
