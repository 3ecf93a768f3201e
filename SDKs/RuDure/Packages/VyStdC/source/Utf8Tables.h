#pragma once
// Decoding tables of the UTF-8 conversions.

#include <array>
#include <cstdint>

namespace Vy {
namespace StdC {

// Length of the sequence a lead byte begins: 1 for 0x00-0x7F, 2 for 0xC2-0xDF, 3 for 0xE0-0xEF,
// 4 for 0xF0-0xF4; 0 (cannot begin a sequence) for 0x80-0xC1 and 0xF5-0xFF.
inline constexpr std::array<std::uint8_t, 256> utf8lengthTable = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    return table;
}();

// By sequence length: the offset to subtract after summing the shifted bytes, the smallest valid
// value (anything lower is an overlong form) and the first value too large.
struct Utf8DecodingOffset {
    std::uint32_t mOffset;
    std::uint32_t mMinValue;
    std::uint32_t mMaxValue;
};
inline constexpr Utf8DecodingOffset utf8DecodingOffsetTable[5] = {
    {0, 0, 0},
    {0x00000000, 0x00000, 0x000080},
    {0x00003080, 0x00080, 0x000800},
    {0x000E2080, 0x00800, 0x010000},
    {0x03C82080, 0x10000, 0x110000},
};

} // namespace StdC
} // namespace Vy
