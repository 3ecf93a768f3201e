#pragma once
// Reads the records of a string file one at a time from a byte source, checking each length
// before it decodes the string, so a damaged file can never overrun the decode buffer.

#include <cstddef>
#include <cstdint>

#include "VySTL/string.h"

namespace ZarvoLib {

struct LangRecord {
    uint32_t muRecordValue = 0;
    vystl::wstring mName;
    vystl::wstring mText;
    int32_t miValue1 = 0;
    int32_t miValue2 = 0;
};

// A byte source over bytes in memory, for LangRecordReader.
struct LangMemorySource {
    const uint8_t* mpData;
    size_t muSize;
    size_t muPosition = 0;

    static int32_t Read(void* context, uint8_t* buffer, int32_t count);
};

class LangRecordReader {
public:
    // Longest name or text, in UTF-16 units.
    static constexpr int32_t K_MAX_STRING_UNITS = 1024;

    // Reads up to count bytes into buffer; returns the number read, 0 at the end.
    using ReadFunction = int32_t (*)(void* context, uint8_t* buffer, int32_t count);

    enum EResult {
        E_RESULT_RECORD, // a whole record was read
        E_RESULT_END, // the source ended between records
        E_RESULT_BAD, // a length out of range or a record cut short: reading stops here
    };

    LangRecordReader(ReadFunction read, void* context);

    EResult ReadRecord(LangRecord* record);

    // Bytes taken from the source so far (for messages about a damaged file).
    uint32_t getOffset() const { return muOffset; }

private:
    // Reads exactly count bytes; false when the source ends first.
    bool ReadBytes(uint8_t* buffer, int32_t count);
    bool ReadInt32(uint32_t* value);
    bool ReadString(vystl::wstring* text);

    ReadFunction mRead;
    void* mpContext;
    uint32_t muOffset = 0;
    uint8_t maDecodeBuffer[K_MAX_STRING_UNITS * 2];
};

} // namespace ZarvoLib
