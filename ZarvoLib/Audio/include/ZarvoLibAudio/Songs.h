#pragma once
// The music tables: each song is a content path (under the music folder, "../ContentMusic/Audio/
// Music/") and a volume (0 to 1). The music manager plays
// maSongs in a shuffled order and opens with mThemeEdit. The timed mode's level music moves through
// four stages as its time runs out: rows 0 to 2 of maZidiZudi as intros with the same rows of
// maZidiZudiLoops as their loops, and row 3 of maZidiZudi, the ending, played once.

namespace ZarvoLib {

struct SongInfo {
    const char16_t* mPath;
    float mfVolume;
};

struct Songs {
    static constexpr int KI_NUM_SONGS = 8;
    static const SongInfo maSongs[KI_NUM_SONGS];
    static const SongInfo mThemeEdit;
    static constexpr int KI_NUM_ZIDI_ZUDI_STAGES = 4;
    static const SongInfo maZidiZudi[KI_NUM_ZIDI_ZUDI_STAGES];
    static const SongInfo maZidiZudiLoops[KI_NUM_ZIDI_ZUDI_STAGES - 1];
    // The classic mode's closing phase: its intro and loop, the level's end sting (played as a
    // row of the sound table, not as music) and the ticking clock that holds the loop while the
    // closing phase counts down.
    static constexpr int KI_NUM_AFTERMATH_SONGS = 4;
    static constexpr int KI_AFTERMATH_INTRO = 0;
    static constexpr int KI_AFTERMATH_LOOP = 1;
    static constexpr int KI_AFTERMATH_CLOCK = 3;
    static const SongInfo maAftermath[KI_NUM_AFTERMATH_SONGS];
};

} // namespace ZarvoLib
