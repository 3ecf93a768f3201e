#pragma once
// SHA-1's block function: count consecutive 64-byte blocks into the five-word hash state.
// Sha1Blocks takes the processor's SHA instructions where it has them; the two named routines are
// there for the tests, which hold them to the same output.

#include <cstddef>
#include <cstdint>

namespace CryptDetail {

void Sha1Blocks(uint32_t* hash, const uint8_t* blocks, size_t count);
void Sha1BlocksPortable(uint32_t* hash, const uint8_t* blocks, size_t count);
#if defined(__x86_64__) || defined(__i386__)
// Only where CpuFeatures().bSha.
void Sha1BlocksHardware(uint32_t* hash, const uint8_t* blocks, size_t count);
#endif

} // namespace CryptDetail
