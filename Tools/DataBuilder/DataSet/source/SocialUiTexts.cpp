// The social UI's texts looked up in the language tables, and the tables written for the UI: a
// language without a table of its own shows the English texts.
#include "DataBuilder/SocialUiTexts.h"

#include "DataBuilder/KeyValueFileWriter.h"
#include "SocialUiTextTables.h"
#include "zelkui/WEXLA_StringManager.h"

namespace DataBuilder {

// An empty span makes the search in SocialUiText run zero times, which is how Chinese, Japanese
// and Korean reach the English texts.
std::span<const SocialUiTextEntry> SocialUiTextTable(int language)
{
    using zelk::WEXLA_StringManager;
    switch (language) {
    case WEXLA_StringManager::K_LANGUAGE_ENGLISH:
        return EnglishSocialUiTexts();
    case WEXLA_StringManager::K_LANGUAGE_FRENCH:
        return FrenchSocialUiTexts();
    case WEXLA_StringManager::K_LANGUAGE_GERMAN:
        return GermanSocialUiTexts();
    case WEXLA_StringManager::K_LANGUAGE_ITALIAN:
        return ItalianSocialUiTexts();
    case WEXLA_StringManager::K_LANGUAGE_SPANISH:
        return SpanishSocialUiTexts();
    default:
        return {};
    }
}

std::string SocialUiText(int language, int key)
{
    // Also guards the direct index into the English table below: a key equal to the count is
    // already outside.
    if (key < 0 || key >= zelk::K_WEXLA_STRING_KEY_COUNT)
        return std::string();
    for (const SocialUiTextEntry& entry : SocialUiTextTable(language))
        if (entry.key == key)
            return entry.text;
    // Indexing by key relies on the English table holding every key once, in order from 0, so that
    // entry 5 is the text of key 5. A gap or a reordering there would return another key's text.
    return EnglishSocialUiTexts()[key].text;
}

bool WriteSocialUiTextTables(const std::filesystem::path& bundle, std::string* error)
{
    for (int language = 1; language <= 8; ++language) {
        KeyValueEntries entries;
        entries.reserve(zelk::K_WEXLA_STRING_KEY_COUNT);
        // Each table gets a line for every key, with the fallback already applied, so language 1
        // is written out in full with English texts.
        for (int key = 0; key < zelk::K_WEXLA_STRING_KEY_COUNT; ++key)
            entries.emplace_back(zelk::WEXLA_StringKeyName(key), SocialUiText(language, key));
        const std::string name = std::string(zelk::WEXLA_StringManager::tableName(language)) + ".plist";
        if (!WriteKeyValueFile(bundle / name, entries, error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
