#pragma once
// Small readers and writers the SDK's text and address code shares.

#include <cstdint>

namespace GreltText {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the decimal digits at p (0 when there are none). The value is held below 10^9, so a long
// run of digits cannot overflow; no date field or port comes near it.
inline int32_t ReadDecimal(const char*& p)
{
    int32_t value = 0;
    while (IsDigit(*p)) {
        if (value < 100000000)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

// Four bytes, most significant first.
inline void PutBigEndian32(unsigned char* bytes, uint32_t value)
{
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}

inline uint32_t GetBigEndian32(const unsigned char* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

} // namespace GreltText
