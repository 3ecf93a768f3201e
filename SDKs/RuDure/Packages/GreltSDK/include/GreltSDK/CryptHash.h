#pragma once
// The SDK's message digests: MD2, MD5 and SHA-1 as their published standards define them. Each
// state is a plain record owned by the caller; a running MD5 or SHA-1 state may be copied byte
// for byte to fork the hash (the SSL handshake hashes do). Nothing allocates, nothing locks.
// Lengths are in bytes; where a negative length is allowed it means "up to the zero terminator".

#include <cstdint>

struct CryptMD2T {
    int32_t iCount; // bytes pending in aBlock
    uint8_t aState[16];
    uint8_t aChecksum[16];
    uint8_t aBlock[16];
};

struct CryptMD5T {
    uint8_t aBlock[64];
    uint64_t uCount; // bytes hashed so far
    uint32_t aState[4];
};

struct CryptSha1T {
    uint64_t uCount; // bytes hashed so far
    uint32_t aState[5];
    uint8_t aBlock[64];
};

enum { CRYPTMD2_HASHSIZE = 16, CRYPTMD5_HASHSIZE = 16, CRYPTSHA1_HASHSIZE = 20 };

void CryptMD2Init(CryptMD2T* state);
void CryptMD2Update(CryptMD2T* state, const void* data, int32_t length);
// Writes the 16-byte digest; does nothing when outLength is below 16.
void CryptMD2Final(CryptMD2T* state, void* out, int32_t outLength);

void CryptMD5Init(CryptMD5T* state);
void CryptMD5Update(CryptMD5T* state, const void* data, int32_t length);
// outLength up to 32: the first min(outLength, 16) digest bytes. Above 32: the digest as 32
// lower-case hexadecimal digits and a zero byte.
void CryptMD5Final(CryptMD5T* state, void* out, int32_t outLength);

void CryptSha1Init(CryptSha1T* state);
// A negative length hashes nothing.
void CryptSha1Update(CryptSha1T* state, const void* data, int32_t length);
// Writes the first min(outLength, 20) digest bytes.
void CryptSha1Final(CryptSha1T* state, void* out, int32_t outLength);
