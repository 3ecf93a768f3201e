#pragma once
// One row of the language table: how the game names, shows and stores one language.

#include "VySTL/string.h"
#include "Z4Language/Language.h"

namespace ZarvoLib {

struct LanguageInfo {
    // The English (United States) row.
    LanguageInfo();
    LanguageInfo(Language language, bool isMetric, const vystl::wstring& code,
                 const vystl::wstring& missingTranslationTag, bool showSubtitles,
                 const vystl::wstring& memcardLocaleFileName);

    Language mLanguage;
    bool mbIsMetric;
    // Names the language's string file, and is what GetLanguageFromCode matches.
    vystl::wstring mCode;
    // Stands in for a text that the language's file leaves empty.
    vystl::wstring mMissingTranslationTag;
    bool mbShowSubtitles;
    // The language's locale file in the save area.
    vystl::wstring mMemcardLocaleFileName;
};

} // namespace ZarvoLib
