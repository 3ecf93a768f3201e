#pragma once
// Every text of the social UI by key: the shared manager holds the text table of the current
// language, read from the application bundle's "<Language> Text.plist" (key=value lines, the
// stand-in's string-table format, see Platform/KeyValueFile.h), and answers lookups by key number
// (WEXLA_StringKey). The language follows the SDK's language code: "zh" 1, "fr" 3, "de" 4, "it" 5,
// "ja" 6, "ko" 7, "es" 8, any other code English (2). A table that is missing or refused leaves
// every text empty until another language is chosen.
//
// The shared manager is made on first use (getSharedInstance), which reads the language at once;
// resetLanguage never makes one. Where the language code and the bundle come from is set once by
// the host (setSources). Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "zelkui/WEXLA_StringKeys.h"

namespace fnd {
class Bundle;
}

namespace zelk {

#define WEXLA_STRING_KEY_ENUM(name) name,
enum WEXLA_StringKey : int { WEXLA_STRING_KEYS(WEXLA_STRING_KEY_ENUM) K_WEXLA_STRING_KEY_COUNT };
#undef WEXLA_STRING_KEY_ENUM

// The key's name; null outside 0 to 419.
const char* WEXLA_StringKeyName(int key);

class WEXLA_StringManager {
public:
    // The language numbers; each has its own bundle table.
    enum Language : int {
        K_LANGUAGE_CHINESE_SIMPLIFIED = 1,
        K_LANGUAGE_ENGLISH = 2,
        K_LANGUAGE_FRENCH = 3,
        K_LANGUAGE_GERMAN = 4,
        K_LANGUAGE_ITALIAN = 5,
        K_LANGUAGE_JAPANESE = 6,
        K_LANGUAGE_KOREAN = 7,
        K_LANGUAGE_SPANISH = 8,
    };

    struct Sources {
        // The SDK's language code ("en" when none is set).
        std::function<std::string()> currentLanguage;
        // The bundle the tables are read from; none reads nothing.
        const fnd::Bundle* bundle = nullptr;
        // The SDK's debug log.
        std::function<void(const std::string&)> log;
    };

    static void setSources(Sources sources);
    static WEXLA_StringManager& getSharedInstance();
    // Reads the table of the SDK's language when it changed; nothing before the first
    // getSharedInstance.
    static void resetLanguage();
    // Forgets the shared manager and the sources (tests).
    static void destroySharedInstance();

    // A Language; nothing when it is the current one.
    void setLanguage(int language);
    int getLanguage() const { return mCurrentLanguage; }
    // The text, or the empty string when the table has none.
    std::string getStringWithKey(int key) const;
    // The same text where the table keeps it (valid until the language changes), for callers
    // that only read it.
    const std::string& textWithKey(int key) const;
    // The text with every placeholder replaced by the value (the empty string, logged, when the
    // value is missing); nothing when the table has no text for the key.
    std::optional<std::string> getStringWithKeyAndData(int key, const std::string& placeholder,
                                                       const std::optional<std::string>& value) const;

    // The bundle's table name of a language number (English for any number not a Language).
    static const char* tableName(int language);
    static int languageNumber(const std::string& code);

private:
    WEXLA_StringManager() = default;

    int mCurrentLanguage = 0;
    // Looked up by the key names' views, making no text of their own.
    std::map<std::string, std::string, std::less<>> mLanguageDic;
};

// The shared manager's text for the key in the current language (the empty string when the
// table has none): what the screens show for their captions and messages.
std::string WEXLA_Text(int key);

} // namespace zelk
