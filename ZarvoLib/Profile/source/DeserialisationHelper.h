#pragma once
// The reader of the save stream that SerialisationHelper writes: one forward pass over bytes it
// does not own. Every read checks that its bytes are there; a read that cannot be done returns
// false, and the first such failure keeps a reason in plain ASCII (where, and what was expected)
// that a caller may log. Nothing is searched or skipped: the expected key must be the very next
// thing in the stream. A byte count or block size that is negative, or larger than the bytes
// that remain, fails the read.
//
// Each keyed read first sets its output to 0, false or empty, so a failed read leaves it
// cleared. After a failure the position is of no further use: a record's read stops there.

#include <cstdint>
#include <string>
#include <string_view>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class DeserialisationHelper {
public:
    // bytes may be null when size is 0; a negative size reads as no bytes.
    DeserialisationHelper(const std::uint8_t* bytes, std::int32_t size);

    // A bare string. The text ends before its first 0 unit, and the last byte of an odd count is
    // ignored; the position moves past the whole count either way.
    bool TryReadString(vystl::wstring& out);
    // Reads the next bare string and checks that it is key, unit for unit (case counts).
    bool TryReadId(std::u16string_view key);
    bool TryReadInt32(std::u16string_view key, std::int32_t& out);
    bool TryReadInt64(std::u16string_view key, std::int64_t& out);
    // Keeps the stored bits (negative zero and NaN unchanged).
    bool TryReadFloat(std::u16string_view key, float& out);
    // Any byte but 0 is true.
    bool TryReadBool(std::u16string_view key, bool& out);
    bool TryReadString(std::u16string_view key, vystl::wstring& out);
    // count flag bytes with no keys: the first `capacity` of them go to flags[0..], the rest are
    // passed over so the next field is still read from its place. A count of 0 or less reads
    // nothing.
    bool TryReadRawBools(std::int32_t count, bool* flags, std::int32_t capacity);
    // An embedded block: its byte count, then that many bytes, handed to
    // read(const std::uint8_t* bytes, int size, std::string* reason) -> bool as a copy of their
    // own, so the inner reader sees nothing beyond them.
    template <class Read>
    bool TryReadBlock(Read read);
    // Succeeds only when every byte has been read.
    bool TryReadEnd();

    std::int32_t GetPosition() const { return miPosition; }
    // The first failure's reason; empty while every read succeeded.
    const std::string& GetReason() const { return mReason; }
    // Copies the reason to reason (when it is not null) and returns false: the end of a failed
    // record read.
    bool ReportFailure(std::string* reason) const;

private:
    std::int32_t Remaining() const { return miSize - miPosition; }
    // Keeps the first failure's reason, prefixed with the position; returns false.
    bool Fail(std::int32_t at, const std::string& what);
    // Reads a byte count (of a string or a block): 4 bytes, not negative, not beyond the end.
    // On failure problem says what was wrong; no reason is kept yet.
    bool ReadCount(const char* what, std::int32_t& count, std::string& problem);
    // A bare string's units (little-endian pairs of bytes) and its length, up to its first 0
    // unit, without copying them.
    bool ReadBareUnits(const std::uint8_t*& units, std::int32_t& length, std::string& problem);
    bool ReadBareString(vystl::wstring& out, std::string& problem);
    // Reads key, then the value of sizeof(T) bytes at the position with decode(position).
    template <class T, class Decode>
    bool TryReadValue(std::u16string_view key, T& out, Decode decode);
    // Checks that width bytes of the value of key remain.
    bool HasValue(std::u16string_view key, std::int32_t width);
    bool FailInBlock(std::int32_t at, std::int32_t size, const std::string& inner);

    const std::uint8_t* mpBytes;
    std::int32_t miSize;
    std::int32_t miPosition = 0;
    std::string mReason;
};

template <class Read>
bool DeserialisationHelper::TryReadBlock(Read read)
{
    const std::int32_t at = miPosition;
    std::int32_t size = 0;
    std::string problem;
    if (!ReadCount("block", size, problem))
        return Fail(at, problem);
    const vystl::vector<std::uint8_t> block(mpBytes + miPosition, mpBytes + miPosition + size);
    miPosition += size;
    std::string inner;
    if (read(block.data(), static_cast<int>(size), &inner))
        return true;
    return FailInBlock(at, size, inner);
}

} // namespace ZarvoLib
