/*
 * Loads a song's sound on its first request and hands out the same pointer until Release, which
 * ends the use of all pointers given out.
 */
#include "ZarvoLibMusic/SongSounds.h"

#include "XnaContent/ContentManager.h"
#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudio/AudioMixer.h"

namespace ZarvoLib {
namespace Audio {

using Microsoft::Xna::Framework::Audio::SoundEffect;

void SongSounds::Load(const SongInfo* const* songs, std::size_t count)
{
    // Room for the worst case, in which no listed song is kept yet.
    maSongs.reserve(maSongs.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        Get(songs[i]);
}

SoundEffect* SongSounds::Get(const SongInfo* song)
{
    if (song == nullptr)
        return nullptr;
    // Compares addresses, so two rows with the same path would be loaded separately.
    for (const Kept& kept : maSongs)
        if (kept.mpSong == song)
            return kept.mpSound;
    Microsoft::Xna::Framework::Content::ContentManager content;
    SoundEffect* sound = content.Load<SoundEffect>(vystl::wstring(song->mPath));
    maSongs.push_back({song, sound});
    return sound;
}

void SongSounds::Release()
{
    for (Kept& kept : maSongs)
        AudioMixer::DisposeSoundEffect(kept.mpSound);
    maSongs.clear();
}

} // namespace Audio
} // namespace ZarvoLib
