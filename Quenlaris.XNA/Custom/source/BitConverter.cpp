/*
 * Converts between values and raw bytes by copying their memory, which matches the byte format
 * because the build accepts little-endian targets only. The numeric reads go through Read and the
 * numeric GetBytes overloads through Bytes; bools and text are handled byte by byte.
 */
#include "XnaCustom/BitConverter.h"

#include <bit>
#include <cstring>
#include <limits>

namespace Microsoft {
namespace Xna {
namespace Custom {

namespace {

// Copying values in memory order is the little-endian layout the byte formats ask for.
static_assert(std::endian::native == std::endian::little, "byte conversions assume a little-endian target");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559,
              "floats must be IEEE 754 binary32");

template <class T>
T Read(const uint8_t* bytes, int index)
{
    // Copied rather than read through a cast pointer: bytes + index may be misaligned for T.
    T value;
    std::memcpy(&value, bytes + index, sizeof value);
    return value;
}

template <class T>
uint8_t* Bytes(T value)
{
    // The array carries no length: the caller knows it from the overload chosen, 8 bytes for
    // int64_t, 4 for int32_t and float.
    uint8_t* bytes = new uint8_t[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return bytes;
}

} // namespace

bool BitConverter::ToBoolean(const uint8_t* bytes, int /*unused*/, int index)
{
    return bytes[index] != 0;
}

int32_t BitConverter::ToInt32(const uint8_t* bytes, int index)
{
    return Read<int32_t>(bytes, index);
}

uint32_t BitConverter::ToUInt32(const uint8_t* bytes, int index)
{
    return Read<uint32_t>(bytes, index);
}

float BitConverter::ToSingle(const uint8_t* bytes, int index)
{
    return Read<float>(bytes, index);
}

int64_t BitConverter::ToInt64(const uint8_t* bytes, int index)
{
    return Read<int64_t>(bytes, index);
}

uint8_t* BitConverter::GetBytes(int64_t value)
{
    return Bytes(value);
}

uint8_t* BitConverter::GetBytes(int32_t value)
{
    return Bytes(value);
}

uint8_t* BitConverter::GetBytes(float value)
{
    return Bytes(value);
}

uint8_t* BitConverter::GetBytes(bool value)
{
    uint8_t* bytes = new uint8_t[1];
    bytes[0] = value ? 1 : 0;
    return bytes;
}

vystl::wstring BitConverter::ToString(const uint8_t* bytes, int start)
{
    vystl::wstring text;
    // No length limits this walk, so a zero byte must stand at or after start; if it is the first,
    // the text is empty.
    for (const uint8_t* p = bytes + start; *p != 0; ++p)
        text.push_back(static_cast<char16_t>(*p));
    return text;
}

} // namespace Custom
} // namespace Xna
} // namespace Microsoft
