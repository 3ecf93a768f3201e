#pragma once
// The common case of a UTF-8 decoder: a run of well-formed characters of one to three bytes,
// converted a block at a time. Every decoder keeps its own rules for what this leaves (a
// terminator, a four-byte sequence, an invalid or cut one, a surrogate) and calls it again after.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vy {
namespace StdC {
namespace Utf8RunDetail {

// Stores eight bytes as eight units.
template <class D>
inline void Widen8(D* pOut, const unsigned char* pBytes)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i units = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pBytes)), zero);
    if constexpr (sizeof(D) == 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), units);
    } else {
        static_assert(sizeof(D) == 4, "units of 16 or 32 bits");
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut), _mm_unpacklo_epi16(units, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + 4), _mm_unpackhi_epi16(units, zero));
    }
#else
    for (int k = 0; k < 8; ++k)
        pOut[k] = static_cast<D>(pBytes[k]);
#endif
}

} // namespace Utf8RunDetail

// Decodes from pSource, whose nBytes bytes are all readable and none of them zero, into pDest,
// which has room for nBytes units (a unit comes of one byte at least), while the characters are
// well formed: one byte below 0x80; two bytes from C2; three bytes of a value from U+0800 that is
// no surrogate. Stops before the first byte that begins anything else or a sequence that runs
// past nBytes. Returns the bytes decoded and adds the units written to nUnits.
//
// Eight bytes are taken at once: their units are all stored, then the ones past the first byte
// of 0x80 or more are written over by what follows, so a run of ASCII costs no test a byte.
template <class D>
std::size_t DecodeUtf8Run(D* pDest, const unsigned char* pSource, std::size_t nBytes, std::size_t& nUnits)
{
    const unsigned char* p = pSource;
    const unsigned char* const end = pSource + nBytes;
    D* out = pDest;
    for (;;) {
        if (end - p >= 8) {
            std::uint64_t block;
            std::memcpy(&block, p, sizeof block);
            Utf8RunDetail::Widen8(out, p);
            const std::uint64_t high = block & 0x8080808080808080ULL;
            if (high == 0) {
                p += 8;
                out += 8;
                continue;
            }
            // Bytes are in memory order in the block on a little-endian machine.
            const unsigned ascii = static_cast<unsigned>(__builtin_ctzll(high)) / 8;
            p += ascii;
            out += ascii;
        } else {
            if (p == end)
                break;
            if (*p < 0x80) {
                *out++ = static_cast<D>(*p++);
                continue;
            }
        }
        // p is at a byte of 0x80 or more.
        if (end - p < 2)
            break;
        const std::uint32_t c0 = p[0];
        const std::uint32_t t1 = static_cast<unsigned char>(p[1] - 0x80);
        if (t1 > 0x3F)
            break;
        if (c0 < 0xE0) {
            if (c0 < 0xC2)
                break;
            *out++ = static_cast<D>(((c0 & 0x1F) << 6) | t1);
            p += 2;
            continue;
        }
        if (c0 >= 0xF0 || end - p < 3)
            break;
        const std::uint32_t t2 = static_cast<unsigned char>(p[2] - 0x80);
        const std::uint32_t value = ((c0 & 0x0F) << 12) | (t1 << 6) | t2;
        if (t2 > 0x3F || value < 0x800 || value - 0xD800 < 0x800)
            break;
        *out++ = static_cast<D>(value);
        p += 3;
    }
    nUnits += static_cast<std::size_t>(out - pDest);
    return static_cast<std::size_t>(p - pSource);
}

} // namespace StdC
} // namespace Vy
