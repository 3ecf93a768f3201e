/*
 * Builds the save stream by appending to one growing buffer. Keyed writers put the key down as a
 * bare string and then the value, and numbers pass through AppendLittleEndian, so the byte order
 * does not depend on the machine. Blocks of unknown length reserve their count first and fill it
 * in afterwards.
 */
#include "SerialisationHelper.h"

#include <bit>
#include <cstring>

namespace ZarvoLib {

void SerialisationHelper::Append(const std::uint8_t* bytes, std::size_t count)
{
    if (count > 0)
        maBytes.insert(maBytes.end(), bytes, bytes + count);
}

// For example, bits 0x0102 with count 4 gives 02 01 00 00. The count must not exceed 8, since
// shifting a 64-bit value by 64 or more is undefined.
void SerialisationHelper::AppendLittleEndian(std::uint64_t bits, std::size_t count)
{
    // Straight into the buffer: a save writes a few thousand numbers, none needs an array of
    // its own.
    const std::size_t start = maBytes.size();
    maBytes.resize(start + count);
    for (std::size_t i = 0; i < count; ++i)
        maBytes[start + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void SerialisationHelper::AddString(std::u16string_view text)
{
    // The prefix counts bytes, not characters, and no terminator follows: "AB" becomes 04 00 00 00
    // 41 00 42 00.
    AppendLittleEndian(static_cast<std::uint32_t>(text.size() * 2), 4);
    const std::size_t start = maBytes.size();
    maBytes.resize(start + text.size() * 2);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* units = maBytes.data() + start;
    for (const char16_t unit : text) {
        *units++ = static_cast<std::uint8_t>(unit & 0xFF);
        *units++ = static_cast<std::uint8_t>(unit >> 8);
    }
}

void SerialisationHelper::AddInt32(std::u16string_view key, std::int32_t value)
{
    AddString(key);
    AppendLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void SerialisationHelper::AddInt64(std::u16string_view key, std::int64_t value)
{
    AddString(key);
    AppendLittleEndian(static_cast<std::uint64_t>(value), 8);
}

void SerialisationHelper::AddFloat(std::u16string_view key, float value)
{
    AddString(key);
    AppendLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void SerialisationHelper::AddBool(std::u16string_view key, bool value)
{
    AddString(key);
    AddRawBool(value);
}

void SerialisationHelper::AddString(std::u16string_view key, std::u16string_view value)
{
    AddString(key);
    AddString(value);
}

void SerialisationHelper::AddRawBool(bool value)
{
    AppendLittleEndian(value ? 1u : 0u, 1);
}

void SerialisationHelper::AddBlock(const std::uint8_t* bytes, std::int32_t size)
{
    // The size must not be negative: Append receives it as an unsigned count.
    AppendLittleEndian(static_cast<std::uint32_t>(size), 4);
    Append(bytes, static_cast<std::size_t>(size));
}

std::size_t SerialisationHelper::BeginBlock()
{
    // An offset stays right when the buffer is reallocated, where a pointer would not; nested
    // blocks each hold their own.
    const std::size_t countAt = maBytes.size();
    AppendLittleEndian(0, 4);
    return countAt;
}

void SerialisationHelper::EndBlock(std::size_t countAt)
{
    // The four count bytes are not part of the count: a block begun at 10 with the buffer now at
    // 20 bytes holds 6.
    const auto count = static_cast<std::uint32_t>(maBytes.size() - countAt - 4);
    for (std::size_t i = 0; i < 4; ++i)
        maBytes[countAt + i] = static_cast<std::uint8_t>(count >> (8 * i));
}

std::uint8_t* SerialisationHelper::GetBytes(int& size) const
{
    size = GetSize();
    std::uint8_t* bytes = new std::uint8_t[maBytes.size()];
    if (!maBytes.empty())
        std::memcpy(bytes, maBytes.data(), maBytes.size());
    return bytes;
}

} // namespace ZarvoLib
