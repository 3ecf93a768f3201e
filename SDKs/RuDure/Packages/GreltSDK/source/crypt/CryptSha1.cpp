// SHA-1 (FIPS 180-1). The portable rounds run fully unrolled on a 16-word rolling schedule; on
// processors with the SHA instructions the blocks go through those instead.
#include "GreltSDK/CryptHash.h"

#include "BlockFeed.h"
#include "CryptCpu.h"
#include "CryptSha1Blocks.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

inline uint32_t Sha1Rotl(uint32_t v, unsigned n)
{
    return (v << n) | (v >> (32 - n));
}

inline uint32_t LoadBigEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

// Word i of the schedule, i below 80, kept in a ring of the last 16.
inline uint32_t Schedule(uint32_t* w, int i)
{
    if (i < 16)
        return w[i];
    const uint32_t v = Sha1Rotl(w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ w[i & 15], 1);
    w[i & 15] = v;
    return v;
}

// One round: the new a lands in e, and b turns by 30. Passing the five words rotated each round
// saves the moves of the textbook loop.
template <int Quarter>
inline void Round(uint32_t a, uint32_t& b, uint32_t c, uint32_t d, uint32_t& e, uint32_t w)
{
    uint32_t f;
    uint32_t k;
    if constexpr (Quarter == 0) {
        f = d ^ (b & (c ^ d)); // (b & c) | (~b & d)
        k = 0x5A827999;
    } else if constexpr (Quarter == 1) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
    } else if constexpr (Quarter == 2) {
        f = (b & c) | (d & (b | c)); // majority
        k = 0x8F1BBCDC;
    } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
    }
    e += Sha1Rotl(a, 5) + f + k + w;
    b = Sha1Rotl(b, 30);
}

template <int Quarter>
inline void TwentyRounds(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t* w)
{
    for (int i = Quarter * 20; i < Quarter * 20 + 20; i += 5) {
        Round<Quarter>(a, b, c, d, e, Schedule(w, i));
        Round<Quarter>(e, a, b, c, d, Schedule(w, i + 1));
        Round<Quarter>(d, e, a, b, c, Schedule(w, i + 2));
        Round<Quarter>(c, d, e, a, b, Schedule(w, i + 3));
        Round<Quarter>(b, c, d, e, a, Schedule(w, i + 4));
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Four rounds of one function per instruction; the message words of round group k come from
// those of groups k-4..k-1 as the standard's schedule does, four words at a time.
template <int Function>
__attribute__((target("sha,sse4.1,ssse3"))) inline void FourRounds(__m128i& abcd, __m128i& previous,
                                                                   __m128i* w, int k)
{
    if (k >= 4)
        w[k & 3] = _mm_sha1msg2_epu32(
            _mm_xor_si128(_mm_sha1msg1_epu32(w[k & 3], w[(k + 1) & 3]), w[(k + 2) & 3]), w[(k + 3) & 3]);
    const __m128i e = _mm_sha1nexte_epu32(previous, w[k & 3]);
    previous = abcd;
    abcd = _mm_sha1rnds4_epu32(abcd, e, Function);
}
#endif

} // namespace

namespace CryptDetail {

void Sha1BlocksPortable(uint32_t* hash, const uint8_t* blocks, size_t count)
{
    for (; count > 0; --count, blocks += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = LoadBigEndian(blocks + 4 * i);
        uint32_t a = hash[0], b = hash[1], c = hash[2], d = hash[3], e = hash[4];
        TwentyRounds<0>(a, b, c, d, e, w);
        TwentyRounds<1>(a, b, c, d, e, w);
        TwentyRounds<2>(a, b, c, d, e, w);
        TwentyRounds<3>(a, b, c, d, e, w);
        hash[0] += a;
        hash[1] += b;
        hash[2] += c;
        hash[3] += d;
        hash[4] += e;
    }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("sha,sse4.1,ssse3"))) void Sha1BlocksHardware(uint32_t* hash, const uint8_t* blocks,
                                                                    size_t count)
{
    // a in the top lane, d in the lowest; e in the top lane of its own register.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hash)), 0x1B);
    __m128i e = _mm_set_epi32(static_cast<int>(hash[4]), 0, 0, 0);
    for (; count > 0; --count, blocks += 64) {
        const __m128i savedAbcd = abcd;
        const __m128i savedE = e;
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)),
                                    byteSwap);
        // The first group adds e itself; later ones add e derived from the a of four rounds back.
        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, _mm_add_epi32(e, w[0]), 0);
        for (int k = 1; k < 5; ++k)
            FourRounds<0>(abcd, previous, w, k);
        for (int k = 5; k < 10; ++k)
            FourRounds<1>(abcd, previous, w, k);
        for (int k = 10; k < 15; ++k)
            FourRounds<2>(abcd, previous, w, k);
        for (int k = 15; k < 20; ++k)
            FourRounds<3>(abcd, previous, w, k);
        e = _mm_sha1nexte_epu32(previous, savedE);
        abcd = _mm_add_epi32(abcd, savedAbcd);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hash), _mm_shuffle_epi32(abcd, 0x1B));
    hash[4] = static_cast<uint32_t>(_mm_extract_epi32(e, 3));
}
#endif

void Sha1Blocks(uint32_t* hash, const uint8_t* blocks, size_t count)
{
#if defined(__x86_64__) || defined(__i386__)
    if (CpuFeatures().bSha) {
        Sha1BlocksHardware(hash, blocks, count);
        return;
    }
#endif
    Sha1BlocksPortable(hash, blocks, count);
}

} // namespace CryptDetail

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
    CryptDetail::FeedBlocks(&state->uCount, state->aBlock, state->aState, bytes, length,
                            CryptDetail::Sha1Blocks);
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
