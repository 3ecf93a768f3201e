#include "SerialisationHelper.h"

#include <cstring>

#include "XnaCustom/BitConverter.h"

namespace ZarvoLib {

using Microsoft::Xna::Custom::BitConverter;

void SerialisationHelper::Append(const std::uint8_t* bytes, std::size_t count)
{
    if (count > 0)
        maBytes.insert(maBytes.end(), bytes, bytes + count);
}

void SerialisationHelper::AppendOwned(std::uint8_t* bytes, std::size_t count)
{
    const std::unique_ptr<std::uint8_t[]> owned(bytes);
    Append(owned.get(), count);
}

void SerialisationHelper::AddString(std::u16string_view text)
{
    AppendOwned(BitConverter::GetBytes(static_cast<std::int32_t>(text.size() * 2)), 4);
    const std::size_t start = maBytes.size();
    maBytes.resize(start + text.size() * 2);
    std::uint8_t* units = maBytes.data() + start;
    for (const char16_t unit : text) {
        *units++ = static_cast<std::uint8_t>(unit & 0xFF);
        *units++ = static_cast<std::uint8_t>(unit >> 8);
    }
}

void SerialisationHelper::AddInt32(std::u16string_view key, std::int32_t value)
{
    AddString(key);
    AppendOwned(BitConverter::GetBytes(value), 4);
}

void SerialisationHelper::AddInt64(std::u16string_view key, std::int64_t value)
{
    AddString(key);
    AppendOwned(BitConverter::GetBytes(value), 8);
}

void SerialisationHelper::AddFloat(std::u16string_view key, float value)
{
    AddString(key);
    AppendOwned(BitConverter::GetBytes(value), 4);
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
    AppendOwned(BitConverter::GetBytes(value), 1);
}

void SerialisationHelper::AddBlock(const std::uint8_t* bytes, std::int32_t size)
{
    AppendOwned(BitConverter::GetBytes(size), 4);
    Append(bytes, static_cast<std::size_t>(size));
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
