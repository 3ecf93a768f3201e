#pragma once

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace StdC {

// Table-driven CRC over the bytes with the polynomial 0x04C11DB7, most significant bit first,
// starting from nInitialValue; the result is complemented when bComplement is set. With an
// initial value of 0xFFFFFFFF and the complement this is CRC-32/BZIP2. A running CRC continues
// by passing the previous uncomplemented result as the initial value.
std::uint32_t CRC32(const void* pData, std::size_t nLength, std::uint32_t nInitialValue, bool bComplement);

} // namespace StdC
} // namespace Vy
