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
#include "ZarvoLibAudioRows/AudioIds.h"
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

// The row ids (EAudio and its names) come from AudioIds.
class AudioDictionary : public AudioIds {
public:
    using SoundEffect = Microsoft::Xna::Framework::Audio::SoundEffect;
    using EMixerType = AudioRows::EMixerType;
    using enum AudioRows::EMixerType;
    using ELoadStage = AudioRows::ELoadStage;
    using enum AudioRows::ELoadStage;
    static constexpr int KI_NUM_MIXER_TYPES = AudioRows::KI_NUM_MIXER_TYPES;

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
