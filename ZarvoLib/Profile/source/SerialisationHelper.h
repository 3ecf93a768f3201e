#pragma once
// The writer of the save stream: a record becomes its fields in one fixed order, with no header,
// length, padding or alignment of its own. All numbers are little-endian.
//
// - A bare string is an int32 byte count (2 per UTF-16 code unit), then its code units.
// - A keyed field is its key (a bare string holding the field's name), then the value: int32 and
//   float 4 bytes, int64 8 bytes, bool one byte 0x00 or 0x01, a string as a bare string.
// - An embedded block is an int32 byte count with no key, then that many bytes: the whole
//   stream of another record.
//
// The bytes grow in one buffer and are copied once into the result, allocated at its exact size.

#include <cstdint>
#include <memory>
#include <string_view>

#include "VySTL/vector.h"

namespace ZarvoLib {

class SerialisationHelper {
public:
    // Room for a level's or a vehicle's record from the start, so the buffer seldom grows.
    SerialisationHelper() { maBytes.reserve(1024); }

    // A bare string.
    void AddString(std::u16string_view text);
    void AddInt32(std::u16string_view key, std::int32_t value);
    void AddInt64(std::u16string_view key, std::int64_t value);
    // The value's bits as they are (negative zero and NaN unchanged).
    void AddFloat(std::u16string_view key, float value);
    void AddBool(std::u16string_view key, bool value);
    void AddString(std::u16string_view key, std::u16string_view value);
    // One flag byte with no key (0x00 or 0x01).
    void AddRawBool(bool value);
    // An embedded block holding size bytes.
    void AddBlock(const std::uint8_t* bytes, std::int32_t size);
    // The record's stream (from its GetBytes) as an embedded block.
    template <class Record>
    void AddRecord(const Record& record)
    {
        int size = 0;
        const std::unique_ptr<std::uint8_t[]> bytes(record.GetBytes(size));
        AddBlock(bytes.get(), size);
    }

    // Bytes written so far.
    std::int32_t GetSize() const { return static_cast<std::int32_t>(maBytes.size()); }
    // The stream as a new[] array of exactly size bytes; the caller releases it with delete[].
    std::uint8_t* GetBytes(int& size) const;

private:
    void Append(const std::uint8_t* bytes, std::size_t count);
    // The count lowest bytes of bits, lowest first.
    void AppendLittleEndian(std::uint64_t bits, std::size_t count);

    vystl::vector<std::uint8_t> maBytes;
};

} // namespace ZarvoLib
