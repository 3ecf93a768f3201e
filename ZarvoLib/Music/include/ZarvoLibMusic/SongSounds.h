#pragma once
// The level music's sounds, one for each song of the song tables asked for, loaded once and kept
// until Release: the music's sounds are streamed, so each holds only its file's name, and a cue
// during play then reads no file and makes no heap call. Songs are told apart by their row of the
// table (the SongInfo's address). Release frees every sound; there is no destructor that frees
// them, as the mixer may be gone by then. Main thread only. The music's headers take their
// declaration of the sound class from here.

#include <cstddef>

#include "VySTL/vector.h"
#include "ZarvoLibAudio/Songs.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Audio {
class SoundEffect;
} // namespace Audio
} // namespace Framework
} // namespace Xna
} // namespace Microsoft

namespace ZarvoLib {
namespace Audio {

class SongSounds {
public:
    using SoundEffect = Microsoft::Xna::Framework::Audio::SoundEffect;

    SongSounds() = default;
    SongSounds(const SongSounds&) = delete;
    SongSounds& operator=(const SongSounds&) = delete;

    // Loads the songs of the list not loaded yet, with room kept for the whole list.
    void Load(const SongInfo* const* songs, std::size_t count);
    // The song's sound: the kept one, or one loaded now and kept (a song not loaded ahead); null
    // for no song.
    SoundEffect* Get(const SongInfo* song);
    std::size_t getCount() const { return maSongs.size(); }
    // Every kept sound freed (the instances that play them must have ended).
    void Release();

private:
    struct Kept {
        const SongInfo* mpSong;
        SoundEffect* mpSound;
    };
    vystl::vector<Kept> maSongs;
};

} // namespace Audio
} // namespace ZarvoLib
