#pragma once
// The RC4 stream cipher. Init with passes above 1 runs the key schedule that many times over the
// permutation (the tunnel's keys use it); 0 or 1 pass is the standard schedule. The state is a
// plain record owned by the caller.

#include <cstdint>

struct CryptArc4T {
    uint8_t aState[256];
    uint8_t uWalk;
    uint8_t uSwap;
};

void CryptArc4Init(CryptArc4T* state, const void* key, int32_t keyLength, int32_t passes);
// XORs the next length keystream bytes into data.
void CryptArc4Apply(CryptArc4T* state, void* data, int32_t length);
// Discards the next length keystream bytes.
void CryptArc4Advance(CryptArc4T* state, int32_t length);
