/*
 * Keeps one static table of localised texts, indexed by string id, and fills it from string files.
 * ChangeLanguage picks the settings row, reads that language's file and turns to another language
 * when no record came out; Load and LoadFromMemory lay further records over the same table. All
 * three end in LoadRecords, which overwrites just the entries whose names it meets. The number
 * functions take their separator, percentage and currency patterns from that table. Prepare has to
 * run first: without its rows ChangeLanguage finds no language and reads nothing.
 */
#include "Z4Language/LanguageManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "LangFileCheck.h"
#include "LangRecordReader.h"
#include "VySTL/map.h"
#include "VySTL/vector.h"
#include "VyStdC/Strlcpy3Class.h"
#include "XnaSystem/FileStream.h"
#include "Z4Language/StringUtils.h"
#include "Z4Strings/StringMap.h"

namespace ZarvoLib {

LocalisedString LanguageManager::Strings[StringId::K_COUNT];
vystl::map<Language, LanguageInfo> LanguageManager::mLanguages;
Language LanguageManager::mCurrentLanguage = LANGUAGE_ENGLISH_US;
vystl::wstring LanguageManager::mRootLanguageDir;
vystl::wstring LanguageManager::mPlatform;
bool LanguageManager::mbIsMetric = false;
bool LanguageManager::mbShowSubtitles = true;
bool LanguageManager::mbDefaultShowThousandsSeparators = false;
int32_t LanguageManager::miDefaultMinimumDigits = 0;
LanguageManager::LanguageChangedCallback LanguageManager::mLanguageChangedCallback = nullptr;
bool LanguageManager::sbDEBUGShowMissingTranslations = true;

namespace {

const char16_t K_EMPTY_STRING_NAME[] = u"EMPTY_STRING";

bool IsInTable(StringId::EStringId id)
{
    return id >= 0 && id < StringId::K_COUNT;
}

// The record reader's byte source: an open file stream.
int32_t ReadFromFileStream(void* context, uint8_t* buffer, int32_t count)
{
    return static_cast<System::IO::FileStream*>(context)->Read(buffer, 0, count);
}

} // namespace

void LanguageManager::Prepare()
{
    // emplace keeps an entry that already exists, so without this a second call would leave the
    // old rows standing.
    mLanguages.clear();
    const LanguageInfo rows[] = {
        {LANGUAGE_ENGLISH_US, false, u"en-us", u"[en-us]", false, u"SAVEGAME\\LOCALE_ENGLISH_US.LOC"},
        {LANGUAGE_FRENCH, true, u"fr-fr", u"[fr]", false, u"SAVEGAME\\LOCALE_FRENCH.LOC"},
        {LANGUAGE_ITALIAN, true, u"it", u"[it]", true, u"SAVEGAME\\LOCALE_ITALIAN.LOC"},
        {LANGUAGE_GERMAN, true, u"de", u"[de]", true, u"SAVEGAME\\LOCALE_GERMAN.LOC"},
        {LANGUAGE_SPANISH, true, u"es", u"[es]", true, u"SAVEGAME\\LOCALE_SPANISH.LOC"},
    };
    for (const LanguageInfo& row : rows)
        mLanguages.emplace(row.mLanguage, row);
}

void LanguageManager::Initialise(const vystl::wstring& rootDir, Language language,
                                 const vystl::wstring& platform)
{
    // Both are set before ChangeLanguage, which builds the file path from the folder.
    mRootLanguageDir = rootDir;
    mPlatform = platform;
    ChangeLanguage(language);
}

// The result points into mLanguages, so it must not be kept across a call of Prepare, which clears
// the map.
const LanguageInfo* LanguageManager::FindLanguage(Language language)
{
    const auto it = mLanguages.find(language);
    return it == mLanguages.end() ? nullptr : &it->second;
}

void LanguageManager::ChangeLanguage(Language language)
{
    // Set before any reading, because LoadRecords looks up the missing-text tag by the current
    // language. For a language outside the table this is the only change: texts and settings stay
    // and the callback is not called.
    mCurrentLanguage = language;
    const LanguageInfo* info = FindLanguage(language);
    if (!info)
        return;
    mbIsMetric = info->mbIsMetric;
    mbShowSubtitles = info->mbShowSubtitles;
    // Nothing is put between folder and code, so the folder must end with its separator: "Lang/"
    // and "fr-fr" give "Lang/fr-fr.lang".
    const vystl::wstring path = mRootLanguageDir + info->mCode + u".lang";
    const FileReading read = ReadFile(path);
    // A file damaged after its first record does not count as empty: what could be read stays and
    // no other language is laid over it.
    if (read.miRecords == 0)
        ShowAnotherLanguage(*info, path, read);
    if (mLanguageChangedCallback)
        mLanguageChangedCallback(mCurrentLanguage);
}

void LanguageManager::ShowAnotherLanguage(const LanguageInfo& info, const vystl::wstring& path,
                                          const FileReading& read)
{
    // A language without texts would show every label blank: the next language of the table
    // (after this one, from the first again) that has texts stands in for it.
    vystl::vector<const LanguageInfo*> order;
    for (const auto& [language, row] : mLanguages)
        order.push_back(&row);
    size_t at = 0;
    // Finds the chosen language's place in the map's order, from which the search below starts.
    while (at < order.size() && order[at]->mLanguage != info.mLanguage)
        ++at;
    const LanguageInfo* shown = nullptr;
    // Steps 1 to size - 1 visit every other row once and never the chosen one. With five rows and
    // at = 3 the order is 4, 0, 1, 2.
    for (size_t step = 1; step < order.size() && !shown; ++step) {
        const LanguageInfo* other = order[(at + step) % order.size()];
        // Trying a file also loads it, so on success the texts are already in the table.
        // mCurrentLanguage and the settings remain those of the chosen language, and so does the
        // tag put in for empty texts.
        if (ReadFile(mRootLanguageDir + other->mCode + u".lang").miRecords > 0)
            shown = other;
    }
    const vystl::string file = Vy::StdC::Strlcpy<vystl::string>(path);
    const vystl::string code = Vy::StdC::Strlcpy<vystl::string>(info.mCode);
    // A file named already for its damage is not named again.
    const std::string named = "String file '" + std::string(file.c_str()) + "'";
    std::string report = read.mbReported ? "Language " + std::string(code.c_str()) + " has no texts"
                         : read.mbOpened ? named + " holds no texts (it is empty)"
                                         : named + " is missing";
    if (shown) {
        const vystl::string other = Vy::StdC::Strlcpy<vystl::string>(shown->mCode);
        report += "; the texts of " + std::string(other.c_str()) + " are shown for " + code.c_str();
    } else {
        report += "; no other language has texts either, so the texts of " + std::string(code.c_str()) +
                  " are blank";
    }
    ReportOnce(report);
}

// A static inside the function is built on first use, so a report made during static
// initialisation finds it ready.
vystl::set<std::string>& LanguageManager::Reported()
{
    static vystl::set<std::string> sReported;
    return sReported;
}

void LanguageManager::ReportOnce(const std::string& report)
{
    // insert tells whether the text is new, so a repeated report is dropped until ForgetReports
    // empties the set.
    if (!report.empty() && Reported().insert(report).second)
        std::fprintf(stderr, "%s\n", report.c_str());
}

void LanguageManager::ForgetReports()
{
    Reported().clear();
}

LanguageManager::FileReading LanguageManager::ReadFile(const vystl::wstring& path)
{
    // A file that cannot be opened reads as empty.
    System::IO::FileStream file(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    // The check keeps a pointer to the stream, so both have to live until LoadRecords returns.
    LangFileCheck check(&ReadFromFileStream, &file);
    FileReading read = LoadRecords(path, check);
    // LoadRecords knows nothing of the source's kind, so the opened state is added here.
    read.mbOpened = file.IsOpen();
    return read;
}

void LanguageManager::Load(const vystl::wstring& path)
{
    ReadFile(path);
    if (mLanguageChangedCallback)
        mLanguageChangedCallback(mCurrentLanguage);
}

// Goes the same way as a file, but over bytes in memory; name is used only in a damage report.
void LanguageManager::LoadFromMemory(const vystl::wstring& name, const uint8_t* data, size_t size)
{
    LangMemorySource source{data, size};
    LangFileCheck check(&LangMemorySource::Read, &source);
    LoadRecords(name, check);
    if (mLanguageChangedCallback)
        mLanguageChangedCallback(mCurrentLanguage);
}

LanguageManager::FileReading LanguageManager::LoadRecords(const vystl::wstring& path, LangFileCheck& check)
{
    LangRecordReader reader(&LangFileCheck::Read, &check);
    // The tag of a language outside the table is the default row's (English).
    const LanguageInfo* current = FindLanguage(mCurrentLanguage);
    // Held as a copy, because the LanguageInfo built for the second case is gone after this
    // statement.
    const vystl::wstring missingTag =
        current ? current->mMissingTranslationTag : LanguageInfo().mMissingTranslationTag;
    const StringMap* ids = StringMap::getStringIds();
    LangRecord record;
    LangRecordReader::EResult result;
    FileReading read;
    while ((result = reader.ReadRecord(&record)) == LangRecordReader::E_RESULT_RECORD) {
        // Take has to see the first record before the next ReadRecord, since bytes are collected
        // only from then on.
        if (read.miRecords == 0)
            check.Take(record);
        ++read.miRecords;
        // EMPTY_STRING is blank on purpose and stays so. Any other blank text becomes the tag,
        // such as "[fr]" in French, so that it shows on screen.
        if (sbDEBUGShowMissingTranslations && record.mText.empty() && record.mName != K_EMPTY_STRING_NAME)
            record.mText = missingTag;
        const auto it = ids->find(record.mName);
        if (it == ids->end())
            continue;
        // With a name that occurs twice the later record wins. Entries the file does not name keep
        // what an earlier load left there.
        Strings[it->second] = LocalisedString(record.mName, record.muRecordValue, record.mText,
                                              record.miValue1, record.miValue2);
    }
    // A damaged file is named once, however often its language is chosen again.
    std::string report;
    const vystl::string file = Vy::StdC::Strlcpy<vystl::string>(path);
    // A reading that broke off has not collected all the bytes, so the check is asked only after a
    // clean end; a file thus gets one report at most.
    if (result == LangRecordReader::E_RESULT_BAD)
        report = "String file '" + std::string(file.c_str()) + "' is damaged at byte " +
                 std::to_string(reader.getOffset()) + "; the texts before it are kept";
    else if (const char* damage = check.Verify())
        report = "String file '" + std::string(file.c_str()) + "' is damaged (" + damage +
                 "); the texts it holds are kept";
    read.mbReported = !report.empty();
    ReportOnce(report);
    return read;
}

vystl::wstring LanguageManager::FindString(StringId::EStringId id)
{
    return FindStringText(id);
}

// Spares the copy FindString makes, but the reference follows the table: a later load can change
// the text behind it.
const vystl::wstring& LanguageManager::FindStringText(StringId::EStringId id)
{
    static const vystl::wstring sNone;
    return IsInTable(id) ? Strings[id].mText : sNone;
}

// A tag put in by LoadRecords for a blank text counts as a text here.
bool LanguageManager::HasString(StringId::EStringId id)
{
    return IsInTable(id) && !Strings[id].mText.empty();
}

// The match is exact, upper and lower case included; a code that fits no row gives US English.
Language LanguageManager::GetLanguageFromCode(const vystl::wstring& code)
{
    for (const auto& [language, info] : mLanguages) {
        if (info.mCode == code)
            return language;
    }
    return LANGUAGE_ENGLISH_US;
}

vystl::wstring LanguageManager::GetRealMemcardLocaleFileName(Language language)
{
    const LanguageInfo* info = FindLanguage(language);
    return info ? info->mMemcardLocaleFileName : vystl::wstring();
}

vystl::wstring LanguageManager::FormatNumber(int32_t value, bool showThousandsSeparators,
                                             int32_t minimumDigits, bool padWithGrey, bool transparentPadding)
{
    vystl::wstring text;
    FormatNumber(&text, value, showThousandsSeparators, minimumDigits, padWithGrey, transparentPadding);
    return text;
}

void LanguageManager::FormatNumber(vystl::wstring* text, int32_t value, bool showThousandsSeparators,
                                   int32_t minimumDigits, bool padWithGrey, bool transparentPadding)
{
    text->clear();
    // The digits of the magnitude, last first; a minus sign stays in front of everything.
    char16_t reversed[10];
    size_t count = 0;
    // Negated as unsigned, because the lowest int32_t has no positive counterpart. Its magnitude,
    // 2147483648, has ten digits and just fills the array.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // The body runs at least once, so 0 gives the digit "0".
    do {
        reversed[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Only the digits are padded and grouped.
    const size_t total = minimumDigits > 0 ? std::max(count, static_cast<size_t>(minimumDigits)) : count;
    // For 42 with five minimum digits: count 2, total 5, padding 3.
    const size_t padding = total - count;
    const bool tagged = padWithGrey && padding > 0;

    if (value < 0)
        text->push_back(u'-');
    if (tagged)
        text->append(transparentPadding ? u"<pad trans>" : u"<colour dark grey>");
    for (size_t i = 0; i < total; ++i) {
        // A separator goes in where a multiple of three digits remains, never before the first.
        // Padding zeros are grouped as well: 42 with five digits and a "," separator becomes
        // "00,042".
        if (i > 0 && (total - i) % 3 == 0 && showThousandsSeparators)
            if (IsInTable(StringId::FORMAT_THOUSANDS_SEPARATOR))
                text->append(Strings[StringId::FORMAT_THOUSANDS_SEPARATOR].mText);
        // Coming after the separator, the closing tag keeps a separator on the border inside the
        // padding's colour: 123 with six digits ends its padding as "000,</colour>123". At least
        // one real digit follows the padding, so an opened tag is closed.
        if (i == padding && tagged)
            text->append(u"</colour>");
        // At i = padding the index is count - 1, the leading digit, which was stored last.
        text->push_back(i < padding ? u'0' : reversed[total - 1 - i]);
    }
}

vystl::wstring LanguageManager::FormatNumber(int32_t value, bool showThousandsSeparators,
                                             int32_t minimumDigits, bool padWithGrey)
{
    return FormatNumber(value, showThousandsSeparators, minimumDigits, padWithGrey, false);
}

vystl::wstring LanguageManager::FormatNumber(int32_t value)
{
    return FormatNumber(value, mbDefaultShowThousandsSeparators, miDefaultMinimumDigits, false, false);
}

vystl::wstring LanguageManager::FormatPercentage(int32_t value)
{
    const vystl::wstring number =
        FormatNumber(value, mbDefaultShowThousandsSeparators, miDefaultMinimumDigits, false, false);
    // Only "{0}" is filled in, so the number appears where the localised pattern holds it.
    return System::StringUtils::Format(FindString(StringId::FORMAT_PERCENTAGE), number, 0);
}

// Thousands are always grouped here, whatever the default setting says.
vystl::wstring LanguageManager::FormatCurrency(int32_t value, int32_t minimumDigits, bool padWithGrey)
{
    const vystl::wstring number = FormatNumber(value, true, minimumDigits, padWithGrey, false);
    return System::StringUtils::Format(FindString(StringId::FORMAT_CURRENCY), number, 0);
}

vystl::wstring LanguageManager::FormatCurrency(int32_t value, int32_t minimumDigits)
{
    return FormatCurrency(value, minimumDigits, false);
}

vystl::wstring LanguageManager::FormatCurrency(int32_t value)
{
    return FormatCurrency(value, 0, false);
}

// Takes two strings of the caller's as working room, so repeated calls can reuse their storage.
// They must be different strings, since FormatInto writes text while it reads number.
void LanguageManager::FormatCurrency(vystl::wstring* text, vystl::wstring* number, int32_t value)
{
    FormatNumber(number, value, true, 0, false, false);
    System::StringUtils::FormatInto(*text, FindStringText(StringId::FORMAT_CURRENCY), number, 1);
}

// count is in units, so bytes must hold twice as many bytes. The text ends at the first zero unit:
// big-endian 00 41 00 00 00 42 gives "A".
vystl::wstring LanguageManager::ByteToUnicode(const uint8_t* bytes, int32_t count, bool littleEndian)
{
    vystl::wstring text;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t first = bytes[2 * i];
        const uint8_t second = bytes[2 * i + 1];
        const char16_t unit = littleEndian ? char16_t(second << 8 | first) : char16_t(first << 8 | second);
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

// Reverses the bytes of each group in place: with width 4, 01 02 03 04 becomes 04 03 02 01. An odd
// width keeps its middle byte, and a width of 1 changes nothing.
void LanguageManager::EndianSwapBytes(uint8_t* bytes, int32_t width, int32_t count)
{
    for (int32_t group = 0; group < count; ++group) {
        uint8_t* first = bytes + size_t(group) * size_t(width);
        for (int32_t i = 0; i < width / 2; ++i) {
            const uint8_t swap = first[i];
            first[i] = first[width - 1 - i];
            first[width - 1 - i] = swap;
        }
    }
}

} // namespace ZarvoLib
