#include "DataBuilder/LangWriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "DataBuilder/EnglishTexts.h"
#include "HgxCore/Crc32.h"
#include "DataBuilder/OutputFiles.h"
#include "DataBuilder/TextTable.h"

namespace DataBuilder {
namespace {

// What the default data set says in each language beyond its own texts: a marker added to the
// English text of an id the language's table lacks (so a change of language shows on screen), and
// the texts of the formats, in which "{0}", "{1}", ... stand for the values the game puts in.
struct FormatText {
    const char16_t* name;
    const char16_t* text;
};

struct DefaultLanguage {
    const char* code;
    const char16_t* marker;
    // What opens an exclamation ahead of its words ("" where only "!" ends it).
    const char16_t* exclamationOpening;
    std::vector<FormatText> formats;
    // The language's own texts; null for English, whose texts are EnglishText's.
    const TextTable& (*texts)();
};

const std::vector<FormatText> kEnglishFormats = {
    {u"FORMAT_THOUSANDS_SEPARATOR", u","},
    {u"FORMAT_DECIMAL_SEPARATOR", u"."},
    {u"FORMAT_CURRENCY", u"${0}"},
    {u"FORMAT_CURRENCY_SHORT", u"${0}K"},
    {u"FORMAT_PERCENTAGE", u"{0}%"},
    {u"FORMAT_DISTANCE_IMPERIAL", u"{0} yd"},
    {u"FORMAT_DISTANCE_METRIC", u"{0} m"},
    {u"FORMAT_ORDINAL_1ST", u"{0}st"},
    {u"FORMAT_ORDINAL_2ND", u"{0}nd"},
    {u"FORMAT_ORDINAL_3RD", u"{0}rd"},
    {u"FORMAT_ORDINAL_TH", u"{0}th"},
    {u"FORMAT_TIME_MINUTES_SECONDS", u"{0}:{1}"},
    {u"FORMAT_TIME_MINUTES_SECONDS_HUNDREDTHS", u"{0}:{1}.{2}"},
    {u"FORMAT_TIME_SECONDS_HUNDREDTHS", u"{0}.{1}"},
    {u"FORMAT_X", u"x{0}"},
};

// The continental formats differ only in their separators, symbols and ordinal marks.
std::vector<FormatText> ContinentalFormats(const char16_t* thousands, const char16_t* currency,
                                           const char16_t* currencyShort, const char16_t* percentage,
                                           const char16_t* first, const char16_t* ordinal)
{
    return {
        {u"FORMAT_THOUSANDS_SEPARATOR", thousands},
        {u"FORMAT_DECIMAL_SEPARATOR", u","},
        {u"FORMAT_CURRENCY", currency},
        {u"FORMAT_CURRENCY_SHORT", currencyShort},
        {u"FORMAT_PERCENTAGE", percentage},
        {u"FORMAT_DISTANCE_IMPERIAL", u"{0} yd"},
        {u"FORMAT_DISTANCE_METRIC", u"{0} m"},
        {u"FORMAT_ORDINAL_1ST", first},
        {u"FORMAT_ORDINAL_2ND", ordinal},
        {u"FORMAT_ORDINAL_3RD", ordinal},
        {u"FORMAT_ORDINAL_TH", ordinal},
        {u"FORMAT_TIME_MINUTES_SECONDS", u"{0}:{1}"},
        {u"FORMAT_TIME_MINUTES_SECONDS_HUNDREDTHS", u"{0}:{1},{2}"},
        {u"FORMAT_TIME_SECONDS_HUNDREDTHS", u"{0},{1}"},
        {u"FORMAT_X", u"x{0}"},
    };
}

const std::vector<DefaultLanguage>& DefaultLanguages()
{
    static const std::vector<DefaultLanguage> languages = {
        {"en-us", u"", u"", kEnglishFormats, nullptr},
        {"fr-fr", u" (FR)", u"",
         ContinentalFormats(u" ", u"{0} \u20ac", u"{0} k\u20ac", u"{0} %", u"{0}er", u"{0}e"), FrenchTexts},
        {"it", u" (IT)", u"",
         ContinentalFormats(u".", u"\u20ac {0}", u"\u20ac {0}K", u"{0}%", u"{0}\u00b0", u"{0}\u00b0"),
         ItalianTexts},
        {"de", u" (DE)", u"",
         ContinentalFormats(u".", u"{0} \u20ac", u"{0} T\u20ac", u"{0} %", u"{0}.", u"{0}."), GermanTexts},
        {"es", u" (ES)", u"\u00a1",
         ContinentalFormats(u".", u"{0} \u20ac", u"{0} K\u20ac", u"{0} %", u"{0}\u00ba", u"{0}\u00ba"),
         SpanishTexts},
    };
    return languages;
}

// Texts that are the same in every language. An intersection's name joins its location and its
// number (the ordinal suffix follows), and the game tells intersections apart by these names; the
// game modes keep their names in every language.
const FormatText kSharedTexts[] = {
    {u"EVENTSELECT_EVENTNAME", u"{0} & {1}"}, {u"EVENTSELECT_VOVARA", u"VOVA RA"},
    {u"EVENTSELECT_VOVARA_1", u"VOVA"},       {u"EVENTSELECT_VOVARA_2", u"RA"},
    {u"EVENTSELECT_ZERUREZI", u"ZERU REZI"},  {u"EVENTSELECT_ZERUREZI_LOWERCASE", u"Zeru Rezi"},
    {u"EVENTSELECT_ZIDIZUDI", u"ZIDI ZUDI"},  {u"EVENTSELECT_ZIDIZUDI_1", u"ZIDI"},
    {u"EVENTSELECT_ZIDIZUDI_2", u"ZUDI"},
};

// The party mode calls out each intersection by its name, which is the same in every language: only
// the exclamation's marks are the language's ("Windrush & 1st!", in Spanish "\u00a1Windrush & 1st!").
const FormatText kIntersectionCalls[] = {
    {u"SUBT_MOTION_PARTY_FRUIT_40", u"Windrush & 1st"}, {u"SUBT_MOTION_PARTY_FRUIT_41", u"Windrush & 2nd"},
    {u"SUBT_MOTION_PARTY_FRUIT_42", u"Windrush & 3rd"}, {u"SUBT_MOTION_PARTY_FRUIT_43", u"Skywing & 1st"},
    {u"SUBT_MOTION_PARTY_FRUIT_44", u"Skywing & 2nd"},  {u"SUBT_MOTION_PARTY_FRUIT_45", u"Skywing & 3rd"},
    {u"SUBT_MOTION_PARTY_FRUIT_46", u"Seacrest & 1st"}, {u"SUBT_MOTION_PARTY_FRUIT_47", u"Seacrest & 2nd"},
    {u"SUBT_MOTION_PARTY_FRUIT_48", u"Seacrest & 3rd"}, {u"SUBT_MOTION_PARTY_FRUIT_49", u"Roswell & 1st"},
    {u"SUBT_MOTION_PARTY_FRUIT_50", u"Roswell & 2nd"},  {u"SUBT_MOTION_PARTY_FRUIT_51", u"Roswell & 3rd"},
    {u"SUBT_MOTION_PARTY_FRUIT_52", u"Rockham & 1st"},  {u"SUBT_MOTION_PARTY_FRUIT_53", u"Rockham & 2nd"},
    {u"SUBT_MOTION_PARTY_FRUIT_54", u"Rockham & 3rd"},  {u"SUBT_MOTION_PARTY_FRUIT_55", u"Blueclaw & 1st"},
    {u"SUBT_MOTION_PARTY_FRUIT_56", u"Blueclaw & 2nd"}, {u"SUBT_MOTION_PARTY_FRUIT_57", u"Blueclaw & 3rd"},
};

// "MENU_PLAY_GAME" becomes "Menu Play Game": the last resort for a name that no table knows, which
// the tests refuse for every id of the game.
std::u16string TextFromName(std::u16string_view name)
{
    std::u16string text;
    bool wordStart = true;
    for (char16_t unit : name) {
        if (unit == u'_') {
            text += u' ';
            wordStart = true;
            continue;
        }
        if (!wordStart && unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit - u'A' + u'a');
        text += unit;
        wordStart = false;
    }
    return text;
}

// Five keys of the game end in a space that their names do not have: the tables hold the names.
std::u16string_view WithoutTrailingSpaces(std::u16string_view key)
{
    while (!key.empty() && key.back() == u' ')
        key.remove_suffix(1);
    return key;
}

} // namespace

void PutLangRecord(ByteWriter& writer, const LangRecord& record)
{
    writer.PutU32BE(record.recordValue);
    writer.PutU32BE(uint32_t(record.name.size()));
    writer.PutUtf16BE(record.name);
    writer.PutU32BE(uint32_t(record.text.size()));
    writer.PutUtf16BE(record.text);
    writer.PutU32BE(uint32_t(record.value1));
    writer.PutU32BE(uint32_t(record.value2));
}

bool BuildLangFile(const std::vector<LangRecord>& records, std::vector<uint8_t>* bytes, std::string* error)
{
    ByteWriter writer;
    for (size_t i = 0; i < records.size(); ++i) {
        const LangRecord& record = records[i];
        if (record.name.size() > K_MAX_LANG_STRING_UNITS || record.text.size() > K_MAX_LANG_STRING_UNITS) {
            if (error)
                *error = "string record " + std::to_string(i) + " is longer than " +
                         std::to_string(K_MAX_LANG_STRING_UNITS) + " units";
            return false;
        }
        PutLangRecord(writer, record);
    }
    *bytes = std::move(writer.Bytes());
    return true;
}

void AddLangFileCheck(std::vector<uint8_t>* bytes)
{
    LangRecord check;
    check.name = K_LANG_FILE_CHECK_NAME;
    check.recordValue = 0xFFFFFFFFu;
    check.value1 = int32_t(HgxCore::CalculateCrc32(bytes->data(), bytes->size()));
    check.value2 = int32_t(bytes->size());
    ByteWriter writer;
    PutLangRecord(writer, check);
    bytes->insert(bytes->begin(), writer.Bytes().begin(), writer.Bytes().end());
}

bool WriteLangFile(const std::filesystem::path& path, const std::vector<LangRecord>& records,
                   std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!BuildLangFile(records, &bytes, error))
        return false;
    AddLangFileCheck(&bytes);
    return WriteFileBytes(path, bytes, error);
}

const std::vector<std::string>& LangFileCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const DefaultLanguage& language : DefaultLanguages())
            list.push_back(language.code);
        return list;
    }();
    return codes;
}

std::filesystem::path LangFilePath(const std::filesystem::path& dataRoot, std::string_view code)
{
    std::string fileName(code);
    for (char& c : fileName) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return dataRoot / "IOS" / "LANG" / "TEXT" / (fileName + ".LANG");
}

std::vector<std::u16string> StringIdNames()
{
    // The game's own list, in id order. A plain array of literals: a braced list of 1,900 string
    // temporaries takes instrumented builds minutes to compile.
    static constexpr const char16_t* kNames[] = {
#define ZARVO_STRING_ID(name, number) u"" #name,
#define ZARVO_STRING_ID_KEYED(name, number, key) key,
#include "Z4Strings/StringIdList.inc"
    };
    return std::vector<std::u16string>(std::begin(kNames), std::end(kNames));
}

DefaultText MakeDefaultText(size_t language, std::u16string_view key)
{
    const DefaultLanguage& info = DefaultLanguages().at(language);
    const std::u16string_view name = WithoutTrailingSpaces(key);
    if (name == u"EMPTY_STRING")
        return {std::u16string(), TextOrigin::EMPTY};
    for (const FormatText& shared : kSharedTexts) {
        if (name == shared.name)
            return {shared.text, TextOrigin::SHARED};
    }
    for (const FormatText& call : kIntersectionCalls) {
        if (name == call.name)
            return {info.exclamationOpening + std::u16string(call.text) + u"!", TextOrigin::SHARED};
    }
    for (const FormatText& format : info.formats) {
        if (name == format.name)
            return {format.text, TextOrigin::FORMAT};
    }
    if (info.texts) {
        if (const char16_t* own = FindText(info.texts().texts, name))
            return {own, TextOrigin::OWN};
    }
    if (const char16_t* english = EnglishText(name)) {
        if (!info.texts)
            return {english, TextOrigin::OWN};
        return {english + std::u16string(info.marker), TextOrigin::MARKED_ENGLISH};
    }
    return {TextFromName(name) + info.marker, TextOrigin::FROM_NAME};
}

const TextTable* LanguageTextTable(size_t language)
{
    const DefaultLanguage& info = DefaultLanguages().at(language);
    return info.texts ? &info.texts() : nullptr;
}

std::vector<LangRecord> MakeDefaultLangRecords(size_t language, const std::vector<std::u16string>& names)
{
    std::vector<LangRecord> records;
    records.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        LangRecord record;
        record.name = names[i];
        record.recordValue = uint32_t(i);
        record.text = MakeDefaultText(language, record.name).text;
        records.push_back(std::move(record));
    }
    return records;
}

bool WriteDefaultLangFiles(const std::filesystem::path& dataRoot, const std::vector<std::u16string>& names,
                           std::string* error)
{
    for (size_t language = 0; language < DefaultLanguages().size(); ++language) {
        const std::filesystem::path path = LangFilePath(dataRoot, DefaultLanguages()[language].code);
        if (!WriteLangFile(path, MakeDefaultLangRecords(language, names), error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
