#pragma once
// AES-128 and AES-256 in CBC mode, in place over whole 16-byte blocks. Trailing bytes beyond the
// last whole block are left as they are; the last ciphertext block becomes the chaining value,
// so consecutive calls continue one CBC stream. A key of any other length leaves the state
// without keys (iRounds 0), and encrypting or decrypting with it changes nothing.

#include <cstdint>

enum { CRYPTAES_ENCRYPT = 0, CRYPTAES_DECRYPT = 1 };

struct CryptAesT {
    int32_t iRounds; // 10 or 14; 0 without a key
    int32_t iKeyWords; // 4 or 8
    uint32_t aRoundKeys[60];
    uint8_t aChain[16];
};

// direction CRYPTAES_DECRYPT prepares the round keys of the equivalent inverse cipher.
void CryptAesInit(CryptAesT* state, const void* key, int32_t keyLength, int32_t direction, const void* iv);
void CryptAesEncrypt(CryptAesT* state, void* data, int32_t length);
void CryptAesDecrypt(CryptAesT* state, void* data, int32_t length);
