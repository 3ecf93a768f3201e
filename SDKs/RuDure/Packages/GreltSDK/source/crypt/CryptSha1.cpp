// SHA-1 (FIPS 180-1).
#include "GreltSDK/CryptHash.h"

#include "BlockFeed.h"

#include <cstring>

namespace {

inline uint32_t Rotl(uint32_t v, unsigned n)
{
    return (v << n) | (v >> (32 - n));
}

void Transform(uint32_t* hash, const uint8_t* block)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = static_cast<uint32_t>(block[i * 4]) << 24 | static_cast<uint32_t>(block[i * 4 + 1]) << 16 |
               static_cast<uint32_t>(block[i * 4 + 2]) << 8 | static_cast<uint32_t>(block[i * 4 + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const uint32_t next = Rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = next;
    }
    hash[0] += a;
    hash[1] += b;
    hash[2] += c;
    hash[3] += d;
    hash[4] += e;
}

} // namespace

void CryptSha1Init(CryptSha1T* state)
{
    std::memset(state, 0, sizeof(*state));
    state->aState[0] = 0x67452301;
    state->aState[1] = 0xEFCDAB89;
    state->aState[2] = 0x98BADCFE;
    state->aState[3] = 0x10325476;
    state->aState[4] = 0xC3D2E1F0;
}

void CryptSha1Update(CryptSha1T* state, const void* data, int32_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    CryptDetail::FeedBlocks(&state->uCount, state->aBlock, state->aState, bytes, length, Transform);
}

void CryptSha1Final(CryptSha1T* state, void* out, int32_t outLength)
{
    const uint64_t bits = state->uCount * 8;
    uint8_t pad[72] = {0x80};
    CryptSha1Update(state, pad, CryptDetail::PadLength(state->uCount));
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    CryptSha1Update(state, length, 8);

    uint8_t digest[20];
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<uint8_t>(state->aState[i / 4] >> (24 - 8 * (i % 4)));
    if (outLength > 0)
        std::memcpy(out, digest, static_cast<size_t>(outLength < 20 ? outLength : 20));
}
