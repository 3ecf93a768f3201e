/*
 * Reads a byte stream forward, field by field, checking each length before touching the bytes. A
 * keyed read first compares the next string with the expected key, then decodes the value and
 * moves the position on. The low-level steps only describe a problem; the public reads add the key
 * or position and pass it to Fail, which keeps the first one. Reads therefore have to be called in
 * the order in which the fields were written.
 */
#include "DeserialisationHelper.h"

#include "XnaCustom/BitConverter.h"

namespace ZarvoLib {

using Microsoft::Xna::Custom::BitConverter;

namespace {

// Keys are ASCII names; anything else shows as "?" so a reason stays printable.
std::string Narrow(std::u16string_view key)
{
    std::string text;
    for (const char16_t unit : key)
        text.push_back(unit >= u' ' && unit <= u'~' ? static_cast<char>(unit) : '?');
    return text;
}

// Code unit i of a string's bytes, little-endian.
char16_t Unit(const std::uint8_t* units, std::int32_t i)
{
    // Bytes 0x34 0x12 give 0x1234: the shift binds tighter than the OR, so only the second byte is
    // moved up.
    return static_cast<char16_t>(units[2 * i] | units[2 * i + 1] << 8);
}

} // namespace

// A null pointer or a negative size becomes size 0, so the first read fails on its length check
// and the pointer is never followed.
DeserialisationHelper::DeserialisationHelper(const std::uint8_t* bytes, std::int32_t size)
    : mpBytes(bytes), miSize(bytes != nullptr && size > 0 ? size : 0)
{
}

bool DeserialisationHelper::Fail(std::int32_t at, const std::string& what)
{
    // Later failures are mostly results of the first, so they do not replace it. The constant
    // false lets callers write "return Fail(...)" or chain it after ||.
    if (mReason.empty())
        mReason = "at byte " + std::to_string(at) + ": " + what;
    return false;
}

bool DeserialisationHelper::ReportFailure(std::string* reason) const
{
    if (reason)
        *reason = mReason.empty() ? std::string("unreadable") : mReason;
    return false;
}

bool DeserialisationHelper::ReadCount(const char* what, std::int32_t& count, std::string& problem)
{
    if (Remaining() < 4) {
        problem = std::string(what) + " byte count cut short";
        return false;
    }
    count = BitConverter::ToInt32(mpBytes, miPosition);
    // Moved on before the checks, so that Remaining() below counts only what follows the count.
    // With 10 bytes and the position at 4, a count of 6 fails, as only 2 bytes are left after it.
    miPosition += 4;
    if (count < 0) {
        problem = std::string(what) + " byte count " + std::to_string(count) + " is negative";
        return false;
    }
    // Both sides are at most the size: no overflow whatever the count.
    if (count > Remaining()) {
        problem = std::string(what) + " of " + std::to_string(count) + " bytes, only " +
                  std::to_string(Remaining()) + " left";
        return false;
    }
    return true;
}

bool DeserialisationHelper::ReadBareUnits(const std::uint8_t*& units, std::int32_t& length,
                                          std::string& problem)
{
    std::int32_t count = 0;
    if (!ReadCount("string", count, problem))
        return false;
    units = mpBytes + miPosition;
    // The text ends before its first 0 unit; an odd count's last byte is no unit.
    length = 0;
    // A count of 7 allows at most 3 units, yet the position below moves on by all 7 bytes, so the
    // next field is found in its place.
    while (length < count / 2 && Unit(units, length) != 0)
        ++length;
    miPosition += count;
    return true;
}

bool DeserialisationHelper::ReadBareString(vystl::wstring& out, std::string& problem)
{
    out.clear();
    const std::uint8_t* units = nullptr;
    std::int32_t length = 0;
    if (!ReadBareUnits(units, length, problem))
        return false;
    out.resize(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i)
        out[static_cast<std::size_t>(i)] = Unit(units, i);
    return true;
}

bool DeserialisationHelper::TryReadString(vystl::wstring& out)
{
    // Taken before the read, because a failed read may already have moved the position past the
    // count.
    const std::int32_t at = miPosition;
    std::string problem;
    return ReadBareString(out, problem) || Fail(at, problem);
}

bool DeserialisationHelper::TryReadId(std::u16string_view key)
{
    const std::int32_t at = miPosition;
    const std::uint8_t* units = nullptr;
    std::int32_t length = 0;
    std::string problem;
    if (!ReadBareUnits(units, length, problem))
        return Fail(at, "key \"" + Narrow(key) + "\" expected: " + problem);
    // The lengths are compared first, so the loop never indexes beyond the end of key.
    bool same = static_cast<std::size_t>(length) == key.size();
    for (std::int32_t i = 0; same && i < length; ++i)
        same = Unit(units, i) == key[static_cast<std::size_t>(i)];
    if (!same)
        return Fail(at, "key \"" + Narrow(key) + "\" expected, another found");
    return true;
}

bool DeserialisationHelper::HasValue(std::u16string_view key, std::int32_t width)
{
    if (Remaining() >= width)
        return true;
    return Fail(miPosition, "value of \"" + Narrow(key) + "\" cut short (" + std::to_string(width) +
                                " bytes needed, " + std::to_string(Remaining()) + " left)");
}

template <class T, class Decode>
bool DeserialisationHelper::TryReadValue(std::u16string_view key, T& out, Decode decode)
{
    // Cleared before the key is checked, so that a missing key does not leave an old value in out.
    out = T();
    constexpr std::int32_t width = sizeof(T);
    if (!TryReadId(key) || !HasValue(key, width))
        return false;
    // Runs only after HasValue has confirmed the width, as the decoders for numbers are given no
    // size to check against.
    out = decode(miPosition);
    miPosition += width;
    return true;
}

bool DeserialisationHelper::TryReadInt32(std::u16string_view key, std::int32_t& out)
{
    return TryReadValue(key, out, [&](int at) { return BitConverter::ToInt32(mpBytes, at); });
}

bool DeserialisationHelper::TryReadInt64(std::u16string_view key, std::int64_t& out)
{
    return TryReadValue(key, out, [&](int at) { return BitConverter::ToInt64(mpBytes, at); });
}

bool DeserialisationHelper::TryReadFloat(std::u16string_view key, float& out)
{
    return TryReadValue(key, out, [&](int at) { return BitConverter::ToSingle(mpBytes, at); });
}

bool DeserialisationHelper::TryReadBool(std::u16string_view key, bool& out)
{
    // The width comes from sizeof(T), so a wider bool would shift every field after it.
    static_assert(sizeof(bool) == 1, "a bool is one byte in the stream");
    return TryReadValue(key, out, [&](int at) { return BitConverter::ToBoolean(mpBytes, miSize, at); });
}

bool DeserialisationHelper::TryReadString(std::u16string_view key, vystl::wstring& out)
{
    out.clear();
    if (!TryReadId(key))
        return false;
    const std::int32_t at = miPosition;
    std::string problem;
    return ReadBareString(out, problem) || Fail(at, "value of \"" + Narrow(key) + "\": " + problem);
}

bool DeserialisationHelper::TryReadRawBools(std::int32_t count, bool* flags, std::int32_t capacity)
{
    if (count <= 0)
        return true;
    // Checked before the first flag is stored, so a failure leaves the whole array untouched.
    if (count > Remaining())
        return Fail(miPosition, std::to_string(count) + " flag bytes expected, only " +
                                    std::to_string(Remaining()) + " left");
    // With a count of 5 and a capacity of 3, three flags are stored and the position moves by 5.
    // With a count of 2 and a capacity of 4, flags[2] and flags[3] keep their values.
    for (std::int32_t i = 0; i < count && i < capacity; ++i)
        flags[i] = BitConverter::ToBoolean(mpBytes, miSize, miPosition + i);
    miPosition += count;
    return true;
}

bool DeserialisationHelper::TryReadEnd()
{
    if (Remaining() == 0)
        return true;
    return Fail(miPosition, std::to_string(Remaining()) + " bytes left after the last field");
}

bool DeserialisationHelper::FailInBlock(std::int32_t at, std::int32_t size, const std::string& inner)
{
    // Here at is where the block's byte count starts in the outer stream, while a position inside
    // inner comes from a reader that was given only the block's own bytes.
    return Fail(at, "in the block of " + std::to_string(size) + " bytes, " +
                        (inner.empty() ? std::string("unreadable") : inner));
}

} // namespace ZarvoLib
