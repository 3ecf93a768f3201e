#pragma once
// AES-CBC over whole blocks, continuing the chain in the state. CryptAesEncrypt and
// CryptAesDecrypt take the processor's AES instructions where it has them; the routines are named
// here for the tests, which hold both kinds to the same output.

#include "GreltSDK/CryptAes.h"

#include <cstddef>
#include <cstdint>

namespace CryptDetail {

void AesCbcEncryptPortable(CryptAesT* state, uint8_t* data, size_t blocks);
void AesCbcDecryptPortable(CryptAesT* state, uint8_t* data, size_t blocks);
#if defined(__x86_64__) || defined(__i386__)
// Only where CpuFeatures().bAes.
void AesCbcEncryptHardware(CryptAesT* state, uint8_t* data, size_t blocks);
void AesCbcDecryptHardware(CryptAesT* state, uint8_t* data, size_t blocks);
#endif

} // namespace CryptDetail
