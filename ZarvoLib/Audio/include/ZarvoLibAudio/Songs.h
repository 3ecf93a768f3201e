#pragma once
// The music tables: each song is a content path and a volume (0 to 1). The music manager plays
// maSongs in a shuffled order and opens with mThemeEdit.

namespace ZarvoLib {

struct SongInfo {
    const char16_t* mPath;
    float mfVolume;
};

struct Songs {
    static constexpr int KI_NUM_SONGS = 8;
    static const SongInfo maSongs[KI_NUM_SONGS];
    static const SongInfo mThemeEdit;
};

} // namespace ZarvoLib
