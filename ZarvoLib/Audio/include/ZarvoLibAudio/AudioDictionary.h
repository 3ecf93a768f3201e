#pragma once
// Rows of the game's sound table and the mixer categories a sound plays under.

namespace ZarvoLib {

class AudioDictionary {
public:
    // A row of the sound table; KI_NUM_ROWS (748) means no sound.
    enum EAudio : int {
        E_AUDIO_WATER_SPLASH = 1,
        E_AUDIO_SMALL_IMPACT_FIRST = 196,
        E_AUDIO_SMALL_IMPACT_LAST = 199,
        E_AUDIO_MEDIUM_IMPACT_FIRST = 200,
        E_AUDIO_MEDIUM_IMPACT_LAST = 202,
        E_AUDIO_LARGE_IMPACT_FIRST = 203,
        E_AUDIO_LARGE_IMPACT_LAST = 205,
        E_AUDIO_HUGE_IMPACT = 206,
        KI_NUM_ROWS = 748,
    };
    // The mixer category a sound plays under (its volume group and ducking).
    enum EMixerType : int { E_MIXER_TYPE_DEFAULT = 0 };
};

namespace Audio {

// The size of an impact, which picks the set of impact sounds.
enum EImpactSize : int { E_IMPACT_SMALL = 0, E_IMPACT_MEDIUM = 1, E_IMPACT_LARGE = 2, E_IMPACT_HUGE = 3 };

} // namespace Audio

} // namespace ZarvoLib
