/*
 * Decodes records laid out as a value, a name, a text and two more values, with big-endian
 * integers and each string stored as a unit count followed by its UTF-16 units. ReadRecord works
 * through ReadString and ReadInt32, and both rest on ReadBytes, which alone moves the offset.
 */
#include "LangRecordReader.h"

#include <cstring>

#include "VyStdC/ByteOrder.h"
#include "Z4Language/LanguageManager.h"

namespace ZarvoLib {

int32_t LangMemorySource::Read(void* context, uint8_t* buffer, int32_t count)
{
    auto* self = static_cast<LangMemorySource*>(context);
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    // muPosition never passes muSize, so the subtraction cannot wrap.
    const size_t n = wanted < self->muSize - self->muPosition ? wanted : self->muSize - self->muPosition;
    if (n)
        std::memcpy(buffer, self->mpData + self->muPosition, n);
    self->muPosition += n;
    return static_cast<int32_t>(n);
}

LangRecordReader::LangRecordReader(ReadFunction read, void* context) : mRead(read), mpContext(context) { }

bool LangRecordReader::ReadBytes(uint8_t* buffer, int32_t count)
{
    int32_t done = 0;
    while (done < count) {
        const int32_t got = mRead(mpContext, buffer + done, count - done);
        if (got <= 0)
            break;
        done += got;
    }
    // Bytes of an incomplete read count too; ReadRecord relies on that.
    muOffset += uint32_t(done);
    return done == count;
}

bool LangRecordReader::ReadInt32(uint32_t* value)
{
    uint8_t bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    *value = Vy::StdC::ReadBigEndian32(bytes);
    return true;
}

bool LangRecordReader::ReadString(vystl::wstring* text)
{
    uint32_t length;
    if (!ReadInt32(&length))
        return false;
    const int32_t units = int32_t(length);
    // A stored 0xFFFFFFFF arrives here as -1.
    if (units < 0 || units > K_MAX_STRING_UNITS)
        return false;
    if (!ReadBytes(maDecodeBuffer, units * 2))
        return false;
    *text = LanguageManager::ByteToUnicode(maDecodeBuffer, units, false);
    return true;
}

LangRecordReader::EResult LangRecordReader::ReadRecord(LangRecord* record)
{
    const uint32_t start = muOffset;
    uint32_t value1;
    uint32_t value2;
    // No byte taken means a clean end; one to three bytes mean a cut record.
    if (!ReadInt32(&record->muRecordValue))
        return muOffset == start ? E_RESULT_END : E_RESULT_BAD;
    if (!ReadString(&record->mName) || !ReadString(&record->mText) || !ReadInt32(&value1) ||
        !ReadInt32(&value2))
        return E_RESULT_BAD;
    record->miValue1 = int32_t(value1);
    record->miValue2 = int32_t(value2);
    return E_RESULT_RECORD;
}

} // namespace ZarvoLib
