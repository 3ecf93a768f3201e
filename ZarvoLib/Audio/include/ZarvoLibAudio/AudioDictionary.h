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
        // "Audio/Impacts/shatter01" and "shatter02": a frozen vehicle's ice cube breaking.
        E_AUDIO_SHATTER_01 = 126,
        E_AUDIO_SHATTER_02 = 127,
        // "Audio/Incidentals/button_press_accept", "button_press_cancel", "menu_up", "menu_down",
        // "spraycan", "transition_traffic" and "transition_traffic02".
        E_AUDIO_BUTTON_PRESS_ACCEPT = 146,
        E_AUDIO_BUTTON_PRESS_CANCEL = 147,
        E_AUDIO_MENU_UP = 148,
        E_AUDIO_MENU_DOWN = 149,
        E_AUDIO_SPRAYCAN = 150,
        E_AUDIO_TRANSITION_TRAFFIC = 151,
        E_AUDIO_TRANSITION_TRAFFIC_02 = 152,
        // The player vehicles' engine loops, "Audio/Engine/Engine4x4" to "EngineVegas_Saloon".
        E_AUDIO_ENGINE_4X4 = 182,
        E_AUDIO_ENGINE_B_TEAM_VAN = 183,
        E_AUDIO_ENGINE_BUGGY = 184,
        E_AUDIO_ENGINE_P12 = 185,
        E_AUDIO_ENGINE_STRONG_BOX = 186,
        E_AUDIO_ENGINE_TRASH_MASTER = 187,
        E_AUDIO_ENGINE_VEGAS_SALOON = 188,
        // Their vehicle-select sounds, "Audio/CarSelect/Select4x4" to "SelectVegas_Saloon".
        E_AUDIO_SELECT_4X4 = 189,
        E_AUDIO_SELECT_B_TEAM_VAN = 190,
        E_AUDIO_SELECT_BUGGY = 191,
        E_AUDIO_SELECT_P12 = 192,
        E_AUDIO_SELECT_STRONG_BOX = 193,
        E_AUDIO_SELECT_TRASH_MASTER = 194,
        E_AUDIO_SELECT_VEGAS_SALOON = 195,
        // The impact sets, small to huge.
        E_AUDIO_SMALL_IMPACT_FIRST = 196,
        E_AUDIO_SMALL_IMPACT_LAST = 199,
        E_AUDIO_MEDIUM_IMPACT_FIRST = 200,
        E_AUDIO_MEDIUM_IMPACT_LAST = 202,
        E_AUDIO_LARGE_IMPACT_FIRST = 203,
        E_AUDIO_LARGE_IMPACT_LAST = 205,
        E_AUDIO_HUGE_IMPACT = 206,
        // Props breaking, "Audio/Impacts/...".
        E_AUDIO_PROP_METAL_GLASS_SMASH = 207,
        E_AUDIO_PROP_METAL_GLASS_SMASH_02 = 208,
        E_AUDIO_METAL_POLE_IMPACT = 211,
        E_AUDIO_PROP_METAL_SIGN_01 = 212,
        E_AUDIO_PROP_METAL_SIGN_02 = 213,
        E_AUDIO_PROP_METAL_CONTAINER = 214,
        E_AUDIO_PROP_WOOD_SMASH = 215,
        E_AUDIO_PROP_WOOD_SMASH_02 = 216,
        E_AUDIO_PROP_FOLIAGE = 217,
        E_AUDIO_PROP_METAL_MESH_FENCE = 218,
        E_AUDIO_PROP_CONE = 219,
        E_AUDIO_PROP_CARDBOARD_BOX = 221,
        // Traffic and special vehicles' engine loops, "Audio/Engine/traffic_medium" to
        // "Missile_Truck_Engine_Loop".
        E_AUDIO_TRAFFIC_MEDIUM = 588,
        E_AUDIO_TRAFFIC_MEDIUM_2 = 589,
        E_AUDIO_TRAFFIC_SMALL = 590,
        E_AUDIO_TRAFFIC_SMALL_2 = 591,
        E_AUDIO_BULLDOZER_ENGINE_LOOP = 592,
        E_AUDIO_GAS_TANKER_ENGINE_LOOP = 593,
        E_AUDIO_MISSILE_TRUCK_ENGINE_LOOP = 594,
        // The number of rows, which is also the id of no sound.
        KI_NUM_ROWS = 748,
        E_AUDIO_NONE = KI_NUM_ROWS,
    };

    // An inclusive range of rows to pick a sound from; the empty range is the no-sound row at
    // both ends.
    class Range {
    public:
        Range() = default;
        explicit Range(EAudio audio) : meFirst(audio), meLast(audio) { }
        Range(EAudio first, EAudio last) : meFirst(first), meLast(last) { }
        EAudio getFirst() const { return meFirst; }
        EAudio getLast() const { return meLast; }

    private:
        EAudio meFirst = KI_NUM_ROWS;
        EAudio meLast = KI_NUM_ROWS;
    };
    // The mixer category a sound plays under (its volume group and ducking).
    enum EMixerType : int { E_MIXER_TYPE_DEFAULT = 0 };
};

namespace Audio {

// The size of an impact, which picks the set of impact sounds.
enum EImpactSize : int { E_IMPACT_SMALL = 0, E_IMPACT_MEDIUM = 1, E_IMPACT_LARGE = 2, E_IMPACT_HUGE = 3 };

} // namespace Audio

} // namespace ZarvoLib
