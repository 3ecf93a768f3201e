#pragma once

#include <cstddef>
#include <cstdint>

namespace HgxCore {

class WideStringBase;

// CRC-32/BZIP2 of the bytes: polynomial 0x04C11DB7, most significant bit first, initial value
// 0xFFFFFFFF, result complemented. "123456789" gives 0xFC891918; no bytes give 0.
std::uint32_t CalculateCrc32(const void* pData, std::size_t length);

// The same over the string's code units, two bytes each, low byte first, without the
// terminator; the empty string gives 0.
std::uint32_t CalculateCrc32(const WideStringBase& text);

} // namespace HgxCore
