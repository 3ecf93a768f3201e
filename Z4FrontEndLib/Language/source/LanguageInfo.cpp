/*
 * Fills one row of language settings, either from given values or with the US English ones.
 */
#include "Z4Language/LanguageInfo.h"

namespace ZarvoLib {

// LanguageManager::LoadRecords takes its missing-text tag from this row when the current language
// is not in the table.
LanguageInfo::LanguageInfo()
    : LanguageInfo(LANGUAGE_ENGLISH_US, false, u"en-us", u"[en-us]", false,
                   u"SAVEGAME\\LOCALE_ENGLISH_US.LOC")
{
}

LanguageInfo::LanguageInfo(Language language, bool isMetric, const vystl::wstring& code,
                           const vystl::wstring& missingTranslationTag, bool showSubtitles,
                           const vystl::wstring& memcardLocaleFileName)
    : mLanguage(language), mbIsMetric(isMetric), mCode(code), mMissingTranslationTag(missingTranslationTag),
      mbShowSubtitles(showSubtitles), mMemcardLocaleFileName(memcardLocaleFileName)
{
}

} // namespace ZarvoLib
