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
// The bytes grow in one buffer, nested records' too, and are copied once into the result,
// allocated at its exact size.

#include <cstdint>
#include <string_view>

#include "VySTL/string.h"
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
    // The record's stream (its WriteFields, the bytes its GetBytes gives) as an embedded block,
    // written in place: its byte count is filled in once the record is written.
    template <class Record>
    void AddRecord(const Record& record)
    {
        const std::size_t countAt = BeginBlock();
        record.WriteFields(*this);
        EndBlock(countAt);
    }

    // Forgets the bytes written and keeps the room they took, so that writing the same stream
    // again makes no heap call.
    void Clear() { maBytes.clear(); }
    // A key the writers fill for each indexed field in turn; its room is kept like the bytes'.
    vystl::wstring& KeptKey() { return msKey; }

    // Bytes written so far.
    std::int32_t GetSize() const { return static_cast<std::int32_t>(maBytes.size()); }
    // The stream written so far, in place (valid until the next write or Clear).
    const std::uint8_t* GetData() const { return maBytes.data(); }
    // The stream as a new[] array of exactly size bytes; the caller releases it with delete[].
    std::uint8_t* GetBytes(int& size) const;

private:
    // Room for a block's byte count, at the offset returned.
    std::size_t BeginBlock();
    // The byte count of the block begun at countAt: every byte written since.
    void EndBlock(std::size_t countAt);
    void Append(const std::uint8_t* bytes, std::size_t count);
    // The count lowest bytes of bits, lowest first.
    void AppendLittleEndian(std::uint64_t bits, std::size_t count);

    vystl::vector<std::uint8_t> maBytes;
    vystl::wstring msKey;
};

} // namespace ZarvoLib
