// Feeds arbitrary bytes to the string-file reader, first record by record from memory and then
// as a whole file through the language manager. Every input must end in a clean stop: records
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

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    static int32_t Read(void* context, uint8_t* buffer, int32_t count)
    {
        auto* self = static_cast<MemorySource*>(context);
        const size_t n = std::min(size_t(count), self->size - self->position);
        if (n)
            std::memcpy(buffer, self->data + self->position, n);
        self->position += n;
        return int32_t(n);
    }
};

// A data root of this process holding the file under test, bound as the program binds it.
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
    MemorySource source{data, size};
    LangRecordReader reader(&MemorySource::Read, &source);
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
    Check(result != LangRecordReader::E_RESULT_END || source.position == size, "early end");

    // The same bytes as a file through the manager.
    FuzzSupport::WriteInput(DataRoot() / "FUZZ.LANG", data, size);
    for (ZarvoLib::LocalisedString& row : LanguageManager::Strings)
        row = ZarvoLib::LocalisedString();
    LanguageManager::Load(u"fuzz.lang");
    for (int id = 0; id < ZarvoLib::StringId::K_COUNT; ++id) {
        const auto it = expected.find(id);
        const vystl::wstring text = LanguageManager::FindString(ZarvoLib::StringId::EStringId(id));
        Check(it == expected.end() ? text.empty() : text == it->second, "row differs");
    }
    return 0;
}
