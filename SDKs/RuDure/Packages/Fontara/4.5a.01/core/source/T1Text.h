#pragma once
// Byte-level readers of font text shared by the Type 1 reader and its kerning reader: keyword
// search, decimal and hexadecimal digits. Nothing reads at or past the given end.

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Fontara::T1Text {

inline bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

inline int HexValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

inline bool IsBlank(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position just past the first key in [start, end), or -1.
inline int32_t Find(const uint8_t* data, const char* key, int32_t start, int32_t end)
{
    const auto n = static_cast<int32_t>(std::strlen(key));
    if (start < 0)
        start = 0;
    for (int32_t i = start; i + n <= end; ++i) {
        if (data[i] == static_cast<uint8_t>(key[0]) &&
            std::memcmp(data + i, key, static_cast<size_t>(n)) == 0)
            return i + n;
    }
    return -1;
}

// A signed decimal number: from pos, skip to the first digit or minus sign (not past end), then
// an optional minus sign and digits. *next is set past the digits; magnitudes are capped.
inline int32_t ReadInt(const uint8_t* data, int32_t pos, int32_t end, int32_t* next = nullptr)
{
    while (pos < end && !IsDigit(data[pos]) && data[pos] != '-')
        ++pos;
    bool negative = false;
    if (pos < end && data[pos] == '-') {
        negative = true;
        ++pos;
    }
    int64_t v = 0;
    while (pos < end && IsDigit(data[pos])) {
        if (v < 0x7FFFFFFF)
            v = v * 10 + (data[pos] - '0');
        ++pos;
    }
    v = std::min<int64_t>(v, 0x7FFFFFFF);
    if (next)
        *next = pos;
    return static_cast<int32_t>(negative ? -v : v);
}

} // namespace Fontara::T1Text
