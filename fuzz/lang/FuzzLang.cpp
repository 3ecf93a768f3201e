// Feeds arbitrary bytes to the string-file reader, first record by record and then as a whole
// file through the language manager, both from memory. Every input must end in a clean stop: records
// are taken until the end or the first damaged one, no string ever exceeds 1024 units, and the
// rows of the records before a damaged one are loaded.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "Check.h"
#include "DataRoot.h"
#include "FuzzTarget.h"
#include "LangRecordReader.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Strings/StringMap.h"

namespace {

using FuzzSupport::Check;
using ZarvoLib::LangRecordReader;
using ZarvoLib::LanguageManager;

// An empty data root of this process, bound as the program binds it, and the table of
// languages with French current (its file is not there: it loads nothing).
const std::filesystem::path& DataRoot()
{
    static const std::filesystem::path root = [] {
        std::filesystem::path path = FuzzSupport::MakeDataRoot("fuzz-lang");
        LanguageManager::Prepare();
        LanguageManager::ChangeLanguage(ZarvoLib::LANGUAGE_FRENCH); // no file: loads nothing
        return path;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Record by record from memory; the expected text of each row the file names.
    ZarvoLib::LangMemorySource source{data, size};
    LangRecordReader reader(&ZarvoLib::LangMemorySource::Read, &source);
    ZarvoLib::LangRecord record;
    std::map<int, vystl::wstring> expected;
    LangRecordReader::EResult result;
    while ((result = reader.ReadRecord(&record)) == LangRecordReader::E_RESULT_RECORD) {
        Check(record.mName.size() <= size_t(LangRecordReader::K_MAX_STRING_UNITS), "long name");
        Check(record.mText.size() <= size_t(LangRecordReader::K_MAX_STRING_UNITS), "long text");
        const auto it = ZarvoLib::StringMap::getStringIds()->find(record.mName);
        if (it != ZarvoLib::StringMap::getStringIds()->end())
            expected[it->second] =
                record.mText.empty() && record.mName != u"EMPTY_STRING" ? u"[fr]" : record.mText;
    }
    Check(reader.getOffset() <= size, "read past the input");
    Check(result != LangRecordReader::E_RESULT_END || source.muPosition == size, "early end");

    // The same bytes through the manager.
    DataRoot();
    for (ZarvoLib::LocalisedString& row : LanguageManager::Strings)
        row = ZarvoLib::LocalisedString();
    LanguageManager::LoadFromMemory(u"fuzz.lang", data, size);
    for (int id = 0; id < ZarvoLib::StringId::K_COUNT; ++id) {
        const auto it = expected.find(id);
        const vystl::wstring text = LanguageManager::FindString(ZarvoLib::StringId::EStringId(id));
        Check(it == expected.end() ? text.empty() : text == it->second, "row differs");
    }
    return 0;
}
