#include "DataBuilder/LangWriter.h"

#include <iterator>

#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

// What the default data set says for each language beyond the placeholder texts: a marker added
// to every placeholder (so a change of language shows on screen) and the number formats, in
// which "{0}" stands for the formatted number.
struct DefaultLanguage {
    const char* code;
    const char16_t* marker;
    const char16_t* thousandsSeparator;
    const char16_t* currency;
    const char16_t* percentage;
};

const DefaultLanguage kDefaultLanguages[] = {
    {"en-us", u"", u",", u"${0}", u"{0}%"},
    {"fr-fr", u" (FR)", u" ", u"{0} \u20ac", u"{0} %"},
    {"it", u" (IT)", u".", u"\u20ac {0}", u"{0}%"},
    {"de", u" (DE)", u".", u"{0} \u20ac", u"{0} %"},
    {"es", u" (ES)", u".", u"{0} \u20ac", u"{0} %"},
};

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

bool BuildLangFile(const std::vector<LangRecord>& records, std::vector<uint8_t>* bytes,
                   std::string* error)
{
    ByteWriter writer;
    for (size_t i = 0; i < records.size(); ++i) {
        const LangRecord& record = records[i];
        if (record.name.size() > K_MAX_LANG_STRING_UNITS ||
            record.text.size() > K_MAX_LANG_STRING_UNITS) {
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

bool WriteLangFile(const std::filesystem::path& path, const std::vector<LangRecord>& records,
                   std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!BuildLangFile(records, &bytes, error))
        return false;
    return WriteFileBytes(path, bytes, error);
}

const std::vector<std::string>& LangFileCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list;
        for (const DefaultLanguage& language : kDefaultLanguages)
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

std::vector<LangRecord> MakeDefaultLangRecords(size_t language,
                                               const std::vector<std::u16string>& names)
{
    const DefaultLanguage& info = kDefaultLanguages[language];
    std::vector<LangRecord> records;
    records.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        LangRecord record;
        record.name = names[i];
        record.recordValue = uint32_t(i);
        if (record.name == u"EMPTY_STRING")
            record.text.clear();
        else if (record.name == u"FORMAT_THOUSANDS_SEPARATOR")
            record.text = info.thousandsSeparator;
        else if (record.name == u"FORMAT_CURRENCY")
            record.text = info.currency;
        else if (record.name == u"FORMAT_PERCENTAGE")
            record.text = info.percentage;
        else
            record.text = TextFromName(record.name) + info.marker;
        records.push_back(std::move(record));
    }
    return records;
}

bool WriteDefaultLangFiles(const std::filesystem::path& dataRoot,
                           const std::vector<std::u16string>& names, std::string* error)
{
    for (size_t language = 0; language < std::size(kDefaultLanguages); ++language) {
        const std::filesystem::path path =
            LangFilePath(dataRoot, kDefaultLanguages[language].code);
        if (!WriteLangFile(path, MakeDefaultLangRecords(language, names), error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
