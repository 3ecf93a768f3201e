// RC4, with a key schedule that may run several passes over the permutation.
#include "GreltSDK/CryptArc4.h"

void CryptArc4Init(CryptArc4T* state, const void* key, int32_t keyLength, int32_t passes)
{
    for (int i = 0; i < 256; ++i)
        state->aState[i] = static_cast<uint8_t>(i);
    state->uWalk = 0;
    state->uSwap = 0;
    if (keyLength < 1)
        return;
    if (passes < 1)
        passes = 1;
    const uint8_t* bytes = static_cast<const uint8_t*>(key);
    // The running index carries on from pass to pass.
    uint8_t j = 0;
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < 256; ++i) {
            const uint8_t s = state->aState[i];
            j = static_cast<uint8_t>(j + s + bytes[i % keyLength]);
            state->aState[i] = state->aState[j];
            state->aState[j] = s;
        }
    }
}

namespace {

inline uint8_t NextByte(CryptArc4T* state)
{
    const uint8_t i = ++state->uWalk;
    const uint8_t si = state->aState[i];
    const uint8_t j = static_cast<uint8_t>(state->uSwap + si);
    state->uSwap = j;
    const uint8_t sj = state->aState[j];
    state->aState[i] = sj;
    state->aState[j] = si;
    return state->aState[static_cast<uint8_t>(si + sj)];
}

} // namespace

void CryptArc4Apply(CryptArc4T* state, void* data, int32_t length)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (int32_t n = 0; n < length; ++n)
        bytes[n] ^= NextByte(state);
}

void CryptArc4Advance(CryptArc4T* state, int32_t length)
{
    for (int32_t n = 0; n < length; ++n)
        NextByte(state);
}
