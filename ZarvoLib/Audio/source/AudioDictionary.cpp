/*
 * Keeps one table row per sound id, filled from the static rows before any sound is loaded.
 * LoadContent fills in the sound pointers stage by stage within a time budget, taking each content
 * name from GetLocalisedResourceName, and UnloadContent frees them again. The rows own their
 * sounds, and a null pointer marks a row still to load.
 */
#include "ZarvoLibAudio/AudioDictionary.h"

#include <algorithm>

#include "XnaContent/ContentManager.h"
#include "XnaSound/SoundEffect.h"
#include "ZarvoLibAudio/InitLanguage.h"
#include "ZarvoLibResources/LoadBudget.h"

namespace ZarvoLib {

namespace {

// A row's index is its sound id, which lets FindRow index the table directly.
std::array<AudioDictionary::AudioData, AudioDictionary::E_AUDIO_COUNT> BuildRows()
{
    static_assert(AudioRows::KI_NUM_ROWS == AudioDictionary::E_AUDIO_COUNT, "one row per sound id");
    std::array<AudioDictionary::AudioData, AudioDictionary::E_AUDIO_COUNT> rows;
    for (int id = 0; id < AudioDictionary::E_AUDIO_COUNT; ++id) {
        const AudioRows::Row& row = AudioRows::gaRows[id];
        rows[static_cast<size_t>(id)] = {static_cast<AudioDictionary::EAudio>(id),
                                         row.mpPath,
                                         row.mfVolume,
                                         nullptr,
                                         row.meMixerType,
                                         row.meLoadStage,
                                         row.miVoiceOverGroup,
                                         row.meSubtitle};
    }
    return rows;
}

// Sounds load as the content manager loads any asset: a new object built from its name.
Microsoft::Xna::Framework::Content::ContentManager& Content()
{
    static Microsoft::Xna::Framework::Content::ContentManager sContent;
    return sContent;
}

} // namespace

std::array<AudioDictionary::AudioData, AudioDictionary::E_AUDIO_COUNT> AudioDictionary::maAudioData =
    BuildRows();
const vystl::wstring AudioDictionary::K_VOICE_OVER_PATH = u"Audio/VO 2/";

AudioDictionary::EAudio AudioDictionary::Range::GetByIndex(int index) const
{
    // An index past the end gives the last id: in a range of 10 to 12, index 1 gives 11 and index
    // 5 gives 12.
    return static_cast<EAudio>(mFirst + std::min(index, mLast - mFirst));
}

bool AudioDictionary::Range::Equals(const Range* other) const
{
    return other != nullptr && other->mFirst == mFirst && other->mLast == mLast;
}

AudioDictionary::AudioData* AudioDictionary::FindRow(int id)
{
    return id >= 0 && id < E_AUDIO_COUNT ? &maAudioData[static_cast<size_t>(id)] : nullptr;
}

// Call again with the same stage until it returns true; rows already loaded are passed over, so
// each call resumes the work.
bool AudioDictionary::LoadContent(ELoadStage stage)
{
    LoadBudget budget;
    budget.Start();
    const Language language = InitLanguage::mInitLanguage;
    for (AudioData& row : maAudioData) {
        // The party mode's speech and sounds are never played, so never loaded.
        if (row.mPath.find(u"Motion") != vystl::wstring::npos)
            continue;
        if (row.mpSoundEffect == nullptr && row.meLoadStage == stage)
            row.mpSoundEffect = Content().Load<SoundEffect>(GetLocalisedResourceName(language, &row));
        // Tested after the load, so one long load can overrun the budget; a budget spent on the
        // last row still returns false, and the next call finishes.
        if (budget.IsSpent())
            return false;
    }
    return true;
}

void AudioDictionary::UnloadContent()
{
    for (AudioData& row : maAudioData) {
        delete row.mpSoundEffect;
        // Null lets LoadContent load the row again and makes a second unload harmless.
        row.mpSoundEffect = nullptr;
    }
}

vystl::wstring AudioDictionary::GetLocalisedResourceName(Language language, const AudioData* row)
{
    vystl::wstring name = row->mPath;
    if (language == LANGUAGE_FRENCH &&
        (row->meMixerType == E_MIXER_VOICE_OVER || row->meMixerType == E_MIXER_RADIO_VOICE_OVER)) {
        // Every speech row lies under the speech folder, so its head is replaced unseen.
        name.erase(0, std::min(name.size(), K_VOICE_OVER_PATH.size()));
        // For example, "Audio/VO 2/x" becomes "Audio/VO 2/FR/x".
        name.insert(0, K_VOICE_OVER_PATH + u"FR/");
    }
    return name;
}

} // namespace ZarvoLib
