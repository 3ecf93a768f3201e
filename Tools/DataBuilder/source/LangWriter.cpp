#include "DataBuilder/LangWriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "DataBuilder/EnglishTexts.h"
#include "HgxCore/Crc32.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

// What the default data set says for each language beyond the placeholder texts: a marker added
// to every placeholder (so a change of language shows on screen) and the texts of the formats,
// in which "{0}", "{1}", ... stand for the values the game puts in.
struct FormatText {
    const char16_t* name;
    const char16_t* text;
};

struct DefaultLanguage {
    const char* code;
    const char16_t* marker;
    std::vector<FormatText> formats;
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
        {"en-us", u"", kEnglishFormats},
        {"fr-fr", u" (FR)",
         ContinentalFormats(u" ", u"{0} \u20ac", u"{0} k\u20ac", u"{0} %", u"{0}er", u"{0}e")},
        {"it", u" (IT)",
         ContinentalFormats(u".", u"\u20ac {0}", u"\u20ac {0}K", u"{0}%", u"{0}\u00b0", u"{0}\u00b0")},
        {"de", u" (DE)", ContinentalFormats(u".", u"{0} \u20ac", u"{0} T\u20ac", u"{0} %", u"{0}.", u"{0}.")},
        {"es", u" (ES)",
         ContinentalFormats(u".", u"{0} \u20ac", u"{0} K\u20ac", u"{0} %", u"{0}\u00ba", u"{0}\u00ba")},
    };
    return languages;
}

// Texts that are the same in every language. An intersection's name joins its location and its
// number (the ordinal suffix follows), and the game tells intersections apart by these names.
const FormatText kSharedTexts[] = {
    {u"EVENTSELECT_EVENTNAME", u"{0} & {1}"},
};

// Placeholder texts that the game fills with values: the value markers follow the words.
const FormatText kParameterisedTexts[] = {
    {u"CHALLENGING_GAMERTAG", u" {0}"},
    {u"VERSION_NUMBER", u" {0}"},
    // The score of a star award.
    {u"STAR_THRESHOLD_DESCRIPTION", u" {0}"},
    // The presence text names the game mode being played.
    {u"PRESENCE_PLAYING_GAME_MODE", u" {0}"},
};

// The levels' bonus-star texts ("..._BONUS_STAR_0N") carry one value (the award's count), apart
// from those whose award takes three (punts, shunts, dunks) or none (a fall down a hole, an
// escaping ambulance).
const FormatText kBonusStarTexts[] = {
    {u"VOVA_RA_16_BONUS_STAR_02", u" {0} {1} {2}"}, {u"ZIDI_ZUDI_16_BONUS_STAR_02", u" {0} {1} {2}"},
    {u"ZERU_REZI_03_BONUS_STAR_02", u""},           {u"VOVA_RA_07_BONUS_STAR_02", u""},
    {u"ZERU_REZI_11_BONUS_STAR_02", u""},
};

std::u16string BonusStarMarkers(std::u16string_view name)
{
    for (const FormatText& bonus : kBonusStarTexts) {
        if (name == bonus.name)
            return bonus.text;
    }
    return u" {0}";
}

// "MENU_PLAY_GAME" becomes "Menu Play Game".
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

std::u16string PlaceholderText(const DefaultLanguage& language, std::u16string_view name)
{
    for (const FormatText& shared : kSharedTexts) {
        if (name == shared.name)
            return shared.text;
    }
    for (const FormatText& format : language.formats) {
        if (name == format.name)
            return format.text;
    }
    if (const char16_t* english = EnglishText(name))
        return english + std::u16string(language.marker);
    std::u16string text = TextFromName(name) + language.marker;
    for (const FormatText& parameterised : kParameterisedTexts) {
        if (name == parameterised.name)
            text += parameterised.text;
    }
    if (name.find(u"_BONUS_STAR_") != std::u16string_view::npos)
        text += BonusStarMarkers(name);
    return text;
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

std::vector<LangRecord> MakeDefaultLangRecords(size_t language, const std::vector<std::u16string>& names)
{
    const DefaultLanguage& info = DefaultLanguages().at(language);
    std::vector<LangRecord> records;
    records.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        LangRecord record;
        record.name = names[i];
        record.recordValue = uint32_t(i);
        if (record.name != u"EMPTY_STRING")
            record.text = PlaceholderText(info, record.name);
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
