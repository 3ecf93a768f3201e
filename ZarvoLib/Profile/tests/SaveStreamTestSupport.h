#pragma once
// Byte helpers for the save stream's tests, independent of the writer under test.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "SerialisationHelper.h"

namespace SaveTest {

using Bytes = std::vector<std::uint8_t>;

inline void AppendInt32(Bytes& bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A bare string as the stream holds it: the byte count, then the units little-endian.
inline Bytes Encoded(std::u16string_view text)
{
    Bytes bytes;
    AppendInt32(bytes, static_cast<std::int32_t>(text.size() * 2));
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

inline Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Where the key's encoded form first stands in the stream; -1 when it is not there.
inline long FindKey(const Bytes& stream, std::u16string_view key)
{
    const Bytes encoded = Encoded(key);
    const auto at = std::search(stream.begin(), stream.end(), encoded.begin(), encoded.end());
    return at == stream.end() ? -1 : static_cast<long>(at - stream.begin());
}

// The int32 that follows the key.
inline std::int32_t Int32After(const Bytes& stream, std::u16string_view key)
{
    const long at = FindKey(stream, key);
    if (at < 0)
        return INT32_MIN;
    const size_t value = static_cast<size_t>(at) + 4 + key.size() * 2;
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = number << 8 | stream.at(value + static_cast<size_t>(i));
    return static_cast<std::int32_t>(number);
}

// What a SerialisationHelper holds, as a vector.
inline Bytes Written(const ZarvoLib::SerialisationHelper& out)
{
    int size = 0;
    std::uint8_t* bytes = out.GetBytes(size);
    Bytes copy(bytes, bytes + size);
    delete[] bytes;
    return copy;
}

} // namespace SaveTest
