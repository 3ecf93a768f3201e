#pragma once
// The game's sound table: 748 rows, each naming a sound resource with the volume and mixer
// category it plays at, the load stage in which it is loaded and, for speech, its voice-over group
// and subtitle (the rows themselves are ZarvoLibAudioRows). Code names a sound by its row's id
// (EAudio) or by a Range of consecutive ids whose rows are variants of one sound; the id 748 is no
// sound. The rows are built before any game code runs, with no sound loaded; the start-load screen
// loads the rows of the front-end stage and the level load screen those of the in-game stage, 0.2 s
// of real time per call, and a loaded sound stays for the rest of the run. Static; main thread
// only.

#include <array>
#include <cstdint>

#include "VySTL/string.h"
#include "Z4Language/Language.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibAudioRows/AudioRows.h"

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

class AudioDictionary {
public:
    using SoundEffect = Microsoft::Xna::Framework::Audio::SoundEffect;
    using EMixerType = AudioRows::EMixerType;
    using enum AudioRows::EMixerType;
    using ELoadStage = AudioRows::ELoadStage;
    using enum AudioRows::ELoadStage;
    static constexpr int KI_NUM_MIXER_TYPES = AudioRows::KI_NUM_MIXER_TYPES;

    // A row id; E_AUDIO_COUNT (748) is no sound.
    enum EAudio : int32_t {
#define ZARVO_AUDIO(id, number, path, volume, mixer, stage, voiceOverGroup, subtitle) id = number,
#include "ZarvoLibAudioRows/AudioList.inc"
        E_AUDIO_COUNT = 748,

        // Other names of some rows, as the world objects, the menus, the results and the type
        // tables call them.
        KI_NUM_ROWS = E_AUDIO_COUNT,
        E_AUDIO_NONE = E_AUDIO_COUNT,
        E_AUDIO_WATER_SPLASH = E_SPLOSH,
        E_AUDIO_PUNT_01 = E_PUNT1,
        E_AUDIO_PUNT_02 = E_PUNT2,
        E_AUDIO_PUNT_03 = E_PUNT3,
        E_AUDIO_DUNK_01 = E_DUNK1,
        E_AUDIO_DUNK_02 = E_DUNK2,
        E_AUDIO_DUNK_03 = E_DUNK3,
        E_AUDIO_BUTTON_PRESS_ACCEPT = E_MENU_SELECT,
        E_AUDIO_BUTTON_PRESS_CANCEL = E_MENU_BACK,
        E_AUDIO_MENU_UP = E_MENU_MOVE_UP,
        E_AUDIO_MENU_DOWN = E_MENU_MOVE_DOWN,
        E_AUDIO_SPRAYCAN = E_MENU_PAINT,
        E_AUDIO_TRANSITION_TRAFFIC = E_MENU_TRANSITION_1,
        E_AUDIO_TRANSITION_TRAFFIC_02 = E_MENU_TRANSITION_2,
        E_AUDIO_ENGINE_4X4 = E_CAR_ENGINE_4_X_4,
        E_AUDIO_ENGINE_B_TEAM_VAN = E_CAR_ENGINE_B_TEAM_VAN,
        E_AUDIO_ENGINE_BUGGY = E_CAR_ENGINE_BUGGY,
        E_AUDIO_ENGINE_P12 = E_CAR_ENGINE_P_12,
        E_AUDIO_ENGINE_STRONG_BOX = E_CAR_ENGINE_STRONG_BOX,
        E_AUDIO_ENGINE_TRASH_MASTER = E_CAR_ENGINE_TRASH_MASTER,
        E_AUDIO_ENGINE_VEGAS_SALOON = E_CAR_ENGINE_VEGAS_SALOON,
        E_AUDIO_SELECT_4X4 = E_CAR_SELECT_4_X_4,
        E_AUDIO_SELECT_B_TEAM_VAN = E_CAR_SELECT_B_TEAM_VAN,
        E_AUDIO_SELECT_BUGGY = E_CAR_SELECT_BUGGY,
        E_AUDIO_SELECT_P12 = E_CAR_SELECT_P_12,
        E_AUDIO_SELECT_STRONG_BOX = E_CAR_SELECT_STRONG_BOX,
        E_AUDIO_SELECT_TRASH_MASTER = E_CAR_SELECT_TRASH_MASTER,
        E_AUDIO_SELECT_VEGAS_SALOON = E_CAR_SELECT_VEGAS_SALOON,
        E_AUDIO_SMALL_IMPACT_FIRST = E_IMPACT_SMALL1,
        E_AUDIO_SMALL_IMPACT_LAST = E_IMPACT_SMALL4,
        E_AUDIO_MEDIUM_IMPACT_FIRST = E_IMPACT_MEDIUM1,
        E_AUDIO_MEDIUM_IMPACT_LAST = E_IMPACT_MEDIUM3,
        E_AUDIO_LARGE_IMPACT_FIRST = E_IMPACT_LARGE1,
        E_AUDIO_LARGE_IMPACT_LAST = E_IMPACT_LARGE3,
        E_AUDIO_HUGE_IMPACT = E_IMPACT_HUGE1,
        E_AUDIO_PROP_METAL_GLASS_SMASH = E_PROP_METAL_GLASS1,
        E_AUDIO_PROP_METAL_GLASS_SMASH_02 = E_PROP_METAL_GLASS2,
        E_AUDIO_METAL_POLE_IMPACT = E_METAL_POLE_IMPACT,
        E_AUDIO_PROP_METAL_SIGN_01 = E_PROP_METAL_SIGN1,
        E_AUDIO_PROP_METAL_SIGN_02 = E_PROP_METAL_SIGN2,
        E_AUDIO_PROP_METAL_CONTAINER = E_PROP_METAL_CONTAINER,
        E_AUDIO_PROP_WOOD_SMASH = E_PROP_WOOD_SMASH1,
        E_AUDIO_PROP_WOOD_SMASH_02 = E_PROP_WOOD_SMASH2,
        E_AUDIO_PROP_FOLIAGE = E_PROP_FOLIAGE,
        E_AUDIO_PROP_METAL_MESH_FENCE = E_PROP_METAL_MESH_FENCE,
        E_AUDIO_PROP_CONE = E_PROP_CONE,
        E_AUDIO_PROP_CARDBOARD_BOX = E_PROP_CARDBOARD_BOX,
        E_AUDIO_TRAFFIC_MEDIUM = E_TRAFFIC_MEDIUM1,
        E_AUDIO_TRAFFIC_MEDIUM_2 = E_TRAFFIC_MEDIUM2,
        E_AUDIO_TRAFFIC_SMALL = E_TRAFFIC_SMALL1,
        E_AUDIO_TRAFFIC_SMALL_2 = E_TRAFFIC_SMALL2,
        E_AUDIO_BULLDOZER_ENGINE_LOOP = E_TRAFFIC_BULLDOZER,
        E_AUDIO_GAS_TANKER_ENGINE_LOOP = E_TRAFFIC_GAS_TANKER,
        E_AUDIO_MISSILE_TRUCK_ENGINE_LOOP = E_TRAFFIC_MISSILE_TRUCK,
    };

    // One row. Only LoadContent writes to a row after start-up, and only its sound.
    struct AudioData {
        // Always the row's position in the table.
        EAudio meAudio;
        // The resource name (see AudioRows::Row).
        vystl::wstring mPath;
        // 0.06 to 1: the mixer scales every instance of the row by it.
        float mfVolume;
        // Null until the row is loaded; once set it is never changed or freed.
        SoundEffect* mpSoundEffect;
        EMixerType meMixerType;
        ELoadStage meLoadStage;
        // 0 front-end speech, 1 in-game speech, -1 none.
        int32_t miVoiceOverGroup;
        // EMPTY_STRING for none.
        StringId::EStringId meSubtitle;
    };

    // An inclusive range of row ids; the empty range is the no-sound id at both ends. Ranges keyed
    // in an ordered map are ordered by their first id alone.
    class Range {
    public:
        Range() = default;
        // A range of one row.
        explicit Range(EAudio id) : mFirst(id), mLast(id) { }
        Range(EAudio first, EAudio last) : mFirst(first), mLast(last) { }
        virtual ~Range() = default;
        Range(const Range&) = default;
        Range& operator=(const Range&) = default;

        EAudio getFirst() const { return mFirst; }
        EAudio getLast() const { return mLast; }
        // The range names some sound: its last id is not the no-sound id.
        bool IsValid() const { return mLast != E_AUDIO_COUNT; }
        // The id at a non-negative index: the first id plus the index, held to the last id.
        EAudio GetByIndex(int index) const;
        // The first id.
        virtual int GetHashCode() const { return mFirst; }
        // Both ends equal; false for null.
        virtual bool Equals(const Range* other) const;

        EAudio mFirst = E_AUDIO_COUNT;
        EAudio mLast = E_AUDIO_COUNT;
    };

    // Loads the sound of every row of the stage not loaded yet, in id order, until more than 0.2 s
    // of real time have passed in this call (checked after each row visited, so every call that
    // finds a row to load loads at least one); true when every such row is loaded. Rows whose path
    // holds "Motion" are never loaded. Called once per frame by a loading screen until it returns
    // true: the start-load screen with the start-up stage, the level load screen with the level
    // stage; nobody asks for the party stage.
    static bool LoadContent(ELoadStage stage);
    // Frees every row's loaded sound (its platform resource with it); the next LoadContent of a
    // stage loads its rows again.
    static void UnloadContent();
    // The resource a row's sound loads from in the language: in French, a speech row's path with
    // "FR/" after "Audio/VO 2/"; otherwise the row's own path.
    static vystl::wstring GetLocalisedResourceName(Language language, const AudioData* row);
    // The row of an id, null for an id that names none (748 and anything outside 0 to 747).
    static AudioData* FindRow(int id);

    // Row i has the id i.
    static std::array<AudioData, E_AUDIO_COUNT> maAudioData;
    // "Audio/VO 2/", the folder of every speech row.
    static const vystl::wstring K_VOICE_OVER_PATH;
};

namespace Audio {

// The size of an impact, which picks the set of impact sounds.
enum EImpactSize : int { E_IMPACT_SMALL = 0, E_IMPACT_MEDIUM = 1, E_IMPACT_LARGE = 2, E_IMPACT_HUGE = 3 };

} // namespace Audio

} // namespace ZarvoLib
