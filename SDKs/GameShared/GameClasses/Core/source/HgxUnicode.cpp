#include "HgxCore/HgxUnicode.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "VyStdC/Utf8Run.h"

namespace HgxUnicode {
namespace {

// Bytes that follow each lead byte: 0 for 0x00-0x7F, 1 for 0xC0-0xDF, 2 for 0xE0-0xEF, 3 for
// 0xF0-0xF7 (0x80-0xBF and 0xF8-0xFF cannot begin a sequence and are rejected before this table
// is read).
constexpr std::array<unsigned char, 256> KAU_TRAILING_BYTE_COUNT = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned lead = 0; lead < 256; ++lead)
        table[lead] = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : 0;
    return table;
}();

// Subtracted after summing a sequence's bytes with 6-bit shifts, by trailing-byte count.
constexpr std::uint32_t KAUTF32_OFFSETS_FROM_UTF8[6] = {0x00000000, 0x00003080, 0x000E2080,
                                                        0x03C82080, 0xFA082080, 0x82082080};

constexpr char16_t kReplacement = 0xFFFD;

} // namespace

std::int32_t ConvertUtf8ToUtf16N(const unsigned char* pUtf8, char16_t* pDest, std::int32_t destCount)
{
    if (!pDest || destCount < 1)
        return 0;
    const unsigned char* s = pUtf8;
    std::int32_t n = 0;
    // The bytes known to be there: a unit comes of four bytes at most, so the conversion reads
    // no further than this unless the text ends first.
    const unsigned char* const known =
        s + strnlen(reinterpret_cast<const char*>(s), 4 * static_cast<std::size_t>(destCount - 1));
    while (n < destCount - 1 && *s != 0) {
        if (s < known) {
            const std::size_t room = static_cast<std::size_t>(destCount - 1 - n);
            std::size_t units = 0;
            s += Vy::StdC::DecodeUtf8Run(pDest + n, s, std::min(static_cast<std::size_t>(known - s), room),
                                         units);
            n += static_cast<std::int32_t>(units);
            if (n == destCount - 1 || *s == 0)
                break;
        }
        const unsigned lead = *s;
        if (lead < 0x80) {
            pDest[n++] = static_cast<char16_t>(lead);
            ++s;
            continue;
        }
        // Well-formed sequences as Unicode defines them: the second byte's range excludes
        // overlong forms (E0, F0), encoded surrogates (ED) and values past U+10FFFF (F4).
        if (lead < 0xC2 || lead > 0xF4) {
            pDest[n++] = kReplacement;
            ++s;
            continue;
        }
        unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        const unsigned trailing = KAU_TRAILING_BYTE_COUNT[lead];
        std::uint32_t value = lead;
        ++s;
        bool complete = true;
        // Each byte is checked before the next is read; the terminator is never a
        // continuation byte, so reading stops there.
        for (unsigned k = 0; k < trailing; ++k) {
            const unsigned b = *s;
            if (b < low || b > high) {
                complete = false;
                break;
            }
            value = (value << 6) + b;
            ++s;
            low = 0x80;
            high = 0xBF;
        }
        // A cut sequence is replaced once, by the bytes taken so far (its maximal part).
        pDest[n++] =
            complete ? static_cast<char16_t>(value - KAUTF32_OFFSETS_FROM_UTF8[trailing]) : kReplacement;
    }
    pDest[n] = 0;
    return n;
}

} // namespace HgxUnicode
