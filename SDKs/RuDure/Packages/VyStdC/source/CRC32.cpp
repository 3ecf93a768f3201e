#include "VyStdC/CRC32.h"

#include <array>

namespace Vy {
namespace StdC {
namespace {

// The remainders of the polynomial for each byte value, most significant bit first
// (entry 1 is the polynomial itself).
constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();
static_assert(kCrcTable[1] == 0x04C11DB7u);

} // namespace

std::uint32_t CRC32(const void* pData, std::size_t nLength, std::uint32_t nInitialValue, bool bComplement)
{
    const auto* p = static_cast<const unsigned char*>(pData);
    std::uint32_t crc = nInitialValue;
    for (std::size_t i = 0; i < nLength; ++i)
        crc = (crc << 8) ^ kCrcTable[(crc >> 24) ^ p[i]];
    return bComplement ? ~crc : crc;
}

} // namespace StdC
} // namespace Vy
