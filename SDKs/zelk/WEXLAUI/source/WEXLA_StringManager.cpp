/*
 * Turns numeric text keys into texts of the current language, read from one property list per
 * language. The single manager is created on first use and loads its table then, so the sources
 * should be set before that; setSources() itself loads nothing. A key is turned into its name, and
 * the name is looked up in the loaded table.
 */
#include "zelkui/WEXLA_StringManager.h"

#include "Platform/KeyValueFile.h"
#include "fnd/Bundle.h"

namespace zelk {

namespace {

#define WEXLA_STRING_KEY_NAME(name) #name,
// A name's position in the array is its key number, so the order of the list matters; the
// assertion below checks only the count.
const char* const kKeyNames[] = {WEXLA_STRING_KEYS(WEXLA_STRING_KEY_NAME)};
#undef WEXLA_STRING_KEY_NAME
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == K_WEXLA_STRING_KEY_COUNT);

struct Shared {
    WEXLA_StringManager::Sources sources;
    std::unique_ptr<WEXLA_StringManager> manager;
};

Shared& GetShared()
{
    static Shared shared;
    return shared;
}

} // namespace

const char* WEXLA_StringKeyName(int key)
{
    return key >= 0 && key < K_WEXLA_STRING_KEY_COUNT ? kKeyNames[key] : nullptr;
}

void WEXLA_StringManager::setSources(Sources sources)
{
    GetShared().sources = std::move(sources);
}

WEXLA_StringManager& WEXLA_StringManager::getSharedInstance()
{
    Shared& shared = GetShared();
    if (!shared.manager) {
        // The manager is stored before the language is set, because resetLanguage() returns at
        // once when there is none.
        shared.manager.reset(new WEXLA_StringManager());
        resetLanguage();
    }
    return *shared.manager;
}

void WEXLA_StringManager::resetLanguage()
{
    Shared& shared = GetShared();
    if (!shared.manager)
        return;
    const std::string code = shared.sources.currentLanguage ? shared.sources.currentLanguage() : "en";
    shared.manager->setLanguage(languageNumber(code));
}

void WEXLA_StringManager::destroySharedInstance()
{
    // This clears the sources as well and ends the life of references handed out by
    // getSharedInstance().
    GetShared() = Shared{};
}

int WEXLA_StringManager::languageNumber(const std::string& code)
{
    static const std::map<std::string, int> kNumbers = {
        {"fr", K_LANGUAGE_FRENCH},  {"es", K_LANGUAGE_SPANISH},  {"de", K_LANGUAGE_GERMAN},
        {"it", K_LANGUAGE_ITALIAN}, {"ja", K_LANGUAGE_JAPANESE}, {"zh", K_LANGUAGE_CHINESE_SIMPLIFIED},
        {"ko", K_LANGUAGE_KOREAN}};
    const auto it = kNumbers.find(code);
    // A code not in the map, such as "pt", falls back to English.
    return it == kNumbers.end() ? K_LANGUAGE_ENGLISH : it->second;
}

const char* WEXLA_StringManager::tableName(int language)
{
    switch (static_cast<Language>(language)) {
    case K_LANGUAGE_CHINESE_SIMPLIFIED:
        return "Chinese Simplified Text";
    case K_LANGUAGE_FRENCH:
        return "French Text";
    case K_LANGUAGE_GERMAN:
        return "German Text";
    case K_LANGUAGE_ITALIAN:
        return "Italian Text";
    case K_LANGUAGE_JAPANESE:
        return "Japanese Text";
    case K_LANGUAGE_KOREAN:
        return "Korean Text";
    case K_LANGUAGE_SPANISH:
        return "Spanish Text";
    case K_LANGUAGE_ENGLISH:
        break;
    }
    return "English Text";
}

void WEXLA_StringManager::setLanguage(int language)
{
    if (language == mCurrentLanguage)
        return;
    mCurrentLanguage = language;
    // The old table goes before the new one is read, so after a failed load lookups give empty
    // texts rather than those of the previous language.
    mLanguageDic.clear();
    const Sources& sources = GetShared().sources;
    if (!sources.bundle)
        return;
    const std::string path = sources.bundle->pathForResource(tableName(language), "plist");
    Platform::KeyValueFile::Entries entries;
    std::string reason;
    if (path.empty() ||
        Platform::KeyValueFile::Load(path, &entries, &reason) != Platform::KeyValueFile::ELoad::Loaded) {
        if (sources.log)
            sources.log(std::string("WEXLA_StringManager: no text table ") + tableName(language) +
                        (reason.empty() ? std::string() : ": " + reason));
        return;
    }
    // The first entry of a key wins, as a dictionary read from the file keeps one.
    for (auto& [key, text] : entries)
        mLanguageDic.emplace(std::move(key), std::move(text));
}

std::string WEXLA_StringManager::getStringWithKey(int key) const
{
    return textWithKey(key);
}

// The reference points into the table or to a static empty string. A change of language clears the
// table, so callers must not keep it beyond that; getStringWithKey() returns a copy instead.
const std::string& WEXLA_StringManager::textWithKey(int key) const
{
    static const std::string none;
    const char* name = WEXLA_StringKeyName(key);
    if (!name)
        return none;
    const auto it = mLanguageDic.find(std::string_view(name));
    return it == mLanguageDic.end() ? none : it->second;
}

std::optional<std::string>
WEXLA_StringManager::getStringWithKeyAndData(int key, const std::string& placeholder,
                                             const std::optional<std::string>& value) const
{
    std::string replacement;
    if (value) {
        replacement = *value;
    } else if (const auto& log = GetShared().sources.log) {
        log("WEXLA_StringManager::getStringWithKeyAndData, value is nil! Using empty string.");
    }
    const char* name = WEXLA_StringKeyName(key);
    const auto it = name ? mLanguageDic.find(std::string_view(name)) : mLanguageDic.end();
    // An unknown key gives nullopt here, unlike the empty text from textWithKey().
    if (it == mLanguageDic.end())
        return std::nullopt;
    std::string text = it->second;
    // An empty placeholder would match at every position, and the loop below would never end.
    if (placeholder.empty())
        return text;
    // The search goes on behind the inserted text, so a value containing the placeholder isn't
    // replaced again. For "Hi %A%" and the value "%A%!", the match at 3 gives "Hi %A%!", the
    // search resumes at 3 + 4 = 7, the end, and stops.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
    return text;
}

std::string WEXLA_Text(int key)
{
    return WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

} // namespace zelk
