#pragma once
// Rows of the game's sound table, by number, and the mixer categories a sound plays under. The
// rows the game names in code are listed here; the table itself (748 rows of content paths and
// mix settings) is loaded by AudioMixer::Load.

namespace ZarvoLib {

class AudioDictionary {
public:
    enum EAudio : int {
        E_AUDIO_WATER_SPLASH = 1,
        // "Audio/Alerts/punt01" to "punt03".
        E_AUDIO_PUNT_01 = 22,
        E_AUDIO_PUNT_02 = 23,
        E_AUDIO_PUNT_03 = 24,
        // "Audio/Alerts/dunk01" to "dunk03".
        E_AUDIO_DUNK_01 = 25,
        E_AUDIO_DUNK_02 = 26,
        E_AUDIO_DUNK_03 = 27,
        // "Audio/Incidentals/button_press_accept", "button_press_cancel", "menu_up", "menu_down",
        // "spraycan", "transition_traffic" and "transition_traffic02".
        E_AUDIO_BUTTON_PRESS_ACCEPT = 146,
        E_AUDIO_BUTTON_PRESS_CANCEL = 147,
        E_AUDIO_MENU_UP = 148,
        E_AUDIO_MENU_DOWN = 149,
        E_AUDIO_SPRAYCAN = 150,
        E_AUDIO_TRANSITION_TRAFFIC = 151,
        E_AUDIO_TRANSITION_TRAFFIC_02 = 152,
        // The impact sets, small to huge.
        E_AUDIO_SMALL_IMPACT_FIRST = 196,
        E_AUDIO_SMALL_IMPACT_LAST = 199,
        E_AUDIO_MEDIUM_IMPACT_FIRST = 200,
        E_AUDIO_MEDIUM_IMPACT_LAST = 202,
        E_AUDIO_LARGE_IMPACT_FIRST = 203,
        E_AUDIO_LARGE_IMPACT_LAST = 205,
        E_AUDIO_HUGE_IMPACT = 206,
        // The number of rows, which is also the id of no sound.
        KI_NUM_ROWS = 748,
        E_AUDIO_NONE = KI_NUM_ROWS,
    };
    // The mixer category a sound plays under (its volume group and ducking).
    enum EMixerType : int { E_MIXER_TYPE_DEFAULT = 0 };
};

namespace Audio {

// The size of an impact, which picks the set of impact sounds.
enum EImpactSize : int { E_IMPACT_SMALL = 0, E_IMPACT_MEDIUM = 1, E_IMPACT_LARGE = 2, E_IMPACT_HUGE = 3 };

} // namespace Audio

} // namespace ZarvoLib
