/*
 * Computes the checksum of raw bytes in one call, and that of a wide string by feeding its units
 * through a small stack buffer.
 */
#include "HgxCore/Crc32.h"

#include "HgxCore/WideStringBase.h"
#include "VyStdC/CRC32.h"

namespace HgxCore {

std::uint32_t CalculateCrc32(const void* pData, std::size_t length)
{
    return Vy::StdC::CRC32(pData, length, 0xFFFFFFFFu, true);
}

std::uint32_t CalculateCrc32(const WideStringBase& text)
{
    // The units as they lie in memory on the little-endian target: low byte first.
    const char16_t* units = text.getBuffer();
    const std::int32_t length = text.getLength();
    std::uint32_t crc = 0xFFFFFFFFu;
    unsigned char bytes[256];
    for (std::int32_t i = 0; i < length;) {
        std::size_t n = 0;
        // Units add two bytes and the buffer size is even, so a unit is never split or written
        // past the end.
        for (; n < sizeof bytes && i < length; ++i) {
            bytes[n++] = static_cast<unsigned char>(units[i] & 0xFF);
            bytes[n++] = static_cast<unsigned char>(units[i] >> 8);
        }
        // The final complement is held back so that this value can seed the next chunk; with no
        // units, ~0xFFFFFFFF gives 0.
        crc = Vy::StdC::CRC32(bytes, n, crc, false);
    }
    return ~crc;
}

} // namespace HgxCore
