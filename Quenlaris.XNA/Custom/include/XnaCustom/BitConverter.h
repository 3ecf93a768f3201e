#pragma once
// Numbers to bytes and back, little-endian (the platform's memory order; the build refuses a
// big-endian target): integers in two's complement, floats as their IEEE 754 binary32 bits
// unchanged (negative zero and NaN included), bools as one byte 0x00 or 0x01. Reads take any
// byte offset and check no bounds: the caller makes sure the bytes are there. The arrays GetBytes
// returns are new[] arrays the caller releases with delete[].

#include <cstdint>

#include "VySTL/string.h"

namespace Microsoft {
namespace Xna {
namespace Custom {

class BitConverter {
public:
    // Whether the byte at index is not 0; the middle argument is not used.
    static bool ToBoolean(const uint8_t* bytes, int unused, int index);
    static int32_t ToInt32(const uint8_t* bytes, int index);
    static uint32_t ToUInt32(const uint8_t* bytes, int index);
    static float ToSingle(const uint8_t* bytes, int index);
    static int64_t ToInt64(const uint8_t* bytes, int index);

    static uint8_t* GetBytes(int64_t value);
    static uint8_t* GetBytes(int32_t value);
    static uint8_t* GetBytes(float value);
    static uint8_t* GetBytes(bool value);

    // Each byte from start up to the first zero byte, as one UTF-16 unit of the same value.
    static vystl::wstring ToString(const uint8_t* bytes, int start);
};

} // namespace Custom
} // namespace Xna
} // namespace Microsoft
