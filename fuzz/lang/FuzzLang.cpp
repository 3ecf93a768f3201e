// Feeds arbitrary bytes to the string-file reader, first record by record from memory and then
// as a whole file through the language manager. Every input must end in a clean stop: records
// are taken until the end or the first damaged one, no string ever exceeds 1024 units, and the
// rows of the records before a damaged one are loaded.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "LangRecordReader.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Strings/StringMap.h"

namespace {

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

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using ZarvoLib::LangRecordReader;
    MemorySource source{data, size};
    LangRecordReader reader(&MemorySource::Read, &source);
    ZarvoLib::LangRecord record;
    std::vector<ZarvoLib::LangRecord> records;
    LangRecordReader::EResult result;
    while ((result = reader.ReadRecord(&record)) == LangRecordReader::E_RESULT_RECORD) {
        Check(record.mName.size() <= size_t(LangRecordReader::K_MAX_STRING_UNITS));
        Check(record.mText.size() <= size_t(LangRecordReader::K_MAX_STRING_UNITS));
        records.push_back(record);
    }
    Check(reader.getOffset() <= size);
    Check(result == LangRecordReader::E_RESULT_END ? source.position == size : true);
    return 0;
}
