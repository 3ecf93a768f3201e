// RC4, with a key schedule that may run several passes over the permutation.
#include "GreltSDK/CryptArc4.h"

#include <cstring>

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

// The walk and swap indices live in locals for the whole call; the state keeps them between
// calls. Each step reads the next step's s[i] before it stores its swap, and takes the value it
// swapped in when the swap wrote that very entry (s[j] with j the next i), so that the next step
// need not wait for the stores; the keystream is the same.
struct Arc4Walk {
    explicit Arc4Walk(CryptArc4T* state)
        : s(state->aState), i((state->uWalk + 1u) & 255), j(state->uSwap), si(s[i])
    {
    }

    uint8_t Next()
    {
        j = (j + si) & 255;
        const unsigned sj = s[j];
        const unsigned nextI = (i + 1) & 255;
        const unsigned nextSi = s[nextI];
        s[i] = static_cast<uint8_t>(sj);
        s[j] = static_cast<uint8_t>(si);
        const uint8_t key = s[(si + sj) & 255];
        si = nextI == j ? si : nextSi;
        i = nextI;
        return key;
    }

    void Save(CryptArc4T* state) const
    {
        state->uWalk = static_cast<uint8_t>(i - 1);
        state->uSwap = static_cast<uint8_t>(j);
    }

    uint8_t* s;
    unsigned i; // the next step's walk index
    unsigned j;
    unsigned si; // s[i]
};

} // namespace

void CryptArc4Apply(CryptArc4T* state, void* data, int32_t length)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    Arc4Walk walk(state);
    int32_t n = 0;
    // Eight keystream bytes gathered, then one word-wide XOR.
    for (; n + 8 <= length; n += 8) {
        uint8_t key[8];
        for (uint8_t& k : key)
            k = walk.Next();
        uint64_t keyWord;
        uint64_t dataWord;
        std::memcpy(&keyWord, key, 8);
        std::memcpy(&dataWord, bytes + n, 8);
        dataWord ^= keyWord;
        std::memcpy(bytes + n, &dataWord, 8);
    }
    for (; n < length; ++n)
        bytes[n] ^= walk.Next();
    walk.Save(state);
}

void CryptArc4Advance(CryptArc4T* state, int32_t length)
{
    Arc4Walk walk(state);
    for (int32_t n = 0; n < length; ++n)
        walk.Next();
    walk.Save(state);
}
