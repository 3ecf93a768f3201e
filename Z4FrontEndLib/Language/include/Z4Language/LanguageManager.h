#pragma once
// The game's localised texts. A static class on the main thread: it holds the table of the five
// languages, loads the string file of the current language into one row per string id, answers
// every text request by id, and formats numbers, percentages and amounts of money with the
// separator and patterns that the string file supplies (so the code holds no per-language
// symbols).
//
// Start-up: Prepare builds the language table; Initialise (folder of the string files, start
// language, platform name) loads the start language; ChangeLanguage loads another one and tells
// the registered callback.
//
// String files ("<folder><code>.lang", read through the API layer's file stream) are sequences of
// records with no header, all integers big-endian: u32 record value, i32 N, N UTF-16 units of
// the string-id name, i32 M, M units of the text, i32 value 1, i32 value 2. A unit 0 ends a name
// or text early. A record whose name is no string id is skipped; the last of several records of
// one name wins. A record with a length outside 0..1024 or cut short by the end of the file ends
// the load: the rows read before it stay.

#include <cstddef>
#include <cstdint>
#include <string>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "Z4Language/Language.h"
#include "Z4Language/LanguageInfo.h"
#include "Z4Language/LocalisedString.h"
#include "Z4Strings/StringId.h"

namespace ZarvoLib {

class LangFileCheck;

class LanguageManager {
public:
    using LanguageChangedCallback = void (*)(Language language);

    // Empties the language table and fills it with the five languages.
    static void Prepare();
    // Stores the string files' folder and the platform name, then ChangeLanguage(language).
    static void Initialise(const vystl::wstring& rootDir, Language language, const vystl::wstring& platform);
    // Makes the language current (even one outside the table); for a language of the table, takes
    // its metric and subtitle flags, loads its string file and tells the callback. A string file
    // that gives no texts (missing, empty, or damaged at its first record) is named once, and the
    // next language of the table that has texts is loaded in its place, so no label is blank.
    static void ChangeLanguage(Language language);
    // Reads one string file into the rows (rows it does not name keep their texts), then tells
    // the callback, also when the file is missing or empty. A file that is cut short or fails the
    // check record it begins with (see LangFileCheck.h) is named once with the reason; what it
    // holds is kept.
    static void Load(const vystl::wstring& path);
    // The same from a string file's bytes in memory; name only names the file in messages.
    static void LoadFromMemory(const vystl::wstring& name, const uint8_t* data, size_t size);
    // Forgets which files were named (tests that write a file anew under a name already read).
    static void ForgetReports();

    // A copy of the row's text; empty for an id outside the table (StringId::K_NONE included).
    static vystl::wstring FindString(StringId::EStringId id);
    // The row's text itself, valid until the table is loaded again: no copy is made. Empty for an
    // id outside the table.
    static const vystl::wstring& FindStringText(StringId::EStringId id);
    static bool HasString(StringId::EStringId id);

    // The first language whose code equals code exactly; English when none does.
    static Language GetLanguageFromCode(const vystl::wstring& code);
    // Empty for a language outside the table.
    static vystl::wstring GetRealMemcardLocaleFileName(Language language);

    static Language getCurrentLanguage() { return mCurrentLanguage; }
    static bool getShowSubtitles() { return mbShowSubtitles; }
    static void setLanguageChangedCallback(LanguageChangedCallback callback)
    {
        mLanguageChangedCallback = callback;
    }

    // The value in decimal, zero-padded to minimumDigits digits, with the language's thousands
    // separator after every third digit from the right when asked (padding zeros are grouped too).
    // With padWithGrey and padding added, the padding is wrapped in text-markup tags:
    // "<colour dark grey>" (or "<pad trans>" with transparentPadding) before it and "</colour>"
    // after it. A negative value keeps its "-" in front; only the digits are padded and grouped.
    static vystl::wstring FormatNumber(int32_t value, bool showThousandsSeparators, int32_t minimumDigits,
                                       bool padWithGrey, bool transparentPadding);
    // The same into text, which is emptied first and keeps its storage: no heap call once it has
    // room (a number shown every frame).
    static void FormatNumber(vystl::wstring* text, int32_t value, bool showThousandsSeparators,
                             int32_t minimumDigits, bool padWithGrey, bool transparentPadding);
    static vystl::wstring FormatNumber(int32_t value, bool showThousandsSeparators, int32_t minimumDigits,
                                       bool padWithGrey);
    // With the default separator setting and minimum digit count, and no tags.
    static vystl::wstring FormatNumber(int32_t value);
    // The language's percentage pattern with "{0}" replaced by FormatNumber(value).
    static vystl::wstring FormatPercentage(int32_t value);
    // The language's currency pattern with "{0}" replaced by the number, always grouped.
    static vystl::wstring FormatCurrency(int32_t value, int32_t minimumDigits, bool padWithGrey);
    static vystl::wstring FormatCurrency(int32_t value, int32_t minimumDigits);
    static vystl::wstring FormatCurrency(int32_t value);
    // The same text as FormatCurrency(value), written into text with number as the digits'
    // scratch: their storage is reused, so strings with room enough make no heap call.
    static void FormatCurrency(vystl::wstring* text, vystl::wstring* number, int32_t value);

    // count UTF-16 units taken two bytes at a time, low byte first when littleEndian, up to the
    // first unit 0 (not included).
    static vystl::wstring ByteToUnicode(const uint8_t* bytes, int32_t count, bool littleEndian);
    // Reverses, in place, the bytes within each of count groups of width bytes.
    static void EndianSwapBytes(uint8_t* bytes, int32_t width, int32_t count);

    // The string table, one row per string id.
    static LocalisedString Strings[StringId::K_COUNT];

private:
    static const LanguageInfo* FindLanguage(Language language);
    // What reading one string file gave.
    struct FileReading {
        int32_t miRecords = 0; // records read
        bool mbOpened = false; // the file could be opened
        bool mbReported = false; // the file was named as damaged
    };
    // Reads the records from the source into the rows and names a damaged file (once a process).
    static FileReading LoadRecords(const vystl::wstring& name, LangFileCheck& source);
    // Opens the file and reads it, without telling the callback.
    static FileReading ReadFile(const vystl::wstring& path);
    // Names the language's file that gave no texts and loads the texts of another language.
    static void ShowAnotherLanguage(const LanguageInfo& info, const vystl::wstring& path,
                                    const FileReading& read);
    // Writes the line to the log unless the process has written it before.
    static void ReportOnce(const std::string& report);
    static vystl::set<std::string>& Reported();

    static vystl::map<Language, LanguageInfo> mLanguages;
    static Language mCurrentLanguage;
    static vystl::wstring mRootLanguageDir;
    static vystl::wstring mPlatform;
    static bool mbIsMetric;
    static bool mbShowSubtitles;
    static bool mbDefaultShowThousandsSeparators;
    static int32_t miDefaultMinimumDigits;
    static LanguageChangedCallback mLanguageChangedCallback;
    static bool sbDEBUGShowMissingTranslations;
};

} // namespace ZarvoLib
