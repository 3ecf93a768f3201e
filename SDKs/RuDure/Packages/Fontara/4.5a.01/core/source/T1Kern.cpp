/*
 * Reads the kerning pairs out of a font's metrics text and makes a sorted pair table of them. The
 * reader finds the start of the pair section, takes the declared number of pairs as its limit and
 * goes from one entry to the next through a short sliding window. Glyphs given by name or by hex
 * code are both turned into a standard code and then into a glyph index. The resulting table is
 * handed on to build the kerning object.
 */
#include "Fontara/T1Kern.h"

#include <algorithm>
#include <cstring>

#include "T1Names.h"
#include "T1Text.h"

namespace Fontara {

namespace {

using namespace T1Text;

constexpr int32_t kWindowBytes = 80;
constexpr int32_t kShortestLine = 11;

// Borrows the bytes and does not own them. Positions are offsets from d, and searches end at
// length, so the text needs no terminating zero.
struct Text {
    const uint8_t* d;
    int32_t length;

    // The position just past the first key at or after start, or -1.
    int32_t After(const char* key, int32_t start) const { return Find(d, key, start, length); }
    int32_t SkipSpaces(int32_t p) const
    {
        while (p < length && d[p] == ' ')
            ++p;
        return p;
    }
};

uint16_t GlyphOfStdCode(const T1Class* t, int32_t code)
{
    for (int i = 0; i < t->numGlyphs; ++i) {
        if (t->stdCode[i] == static_cast<int16_t>(code))
            return static_cast<uint16_t>(i);
    }
    // When no glyph has the code, the result is the number of glyphs, one past the last valid
    // index. The pair is still stored.
    return static_cast<uint16_t>(t->numGlyphs);
}

// The glyph of the name at p (to the next space, 63 bytes at most); *next past the name.
uint16_t GlyphOfName(const T1Class* t, const Text& text, int32_t p, int32_t* next)
{
    int32_t n = 0;
    // Any byte up to the space ends a name, so tabs and line ends do too.
    while (p + n < text.length && text.d[p + n] > ' ')
        ++n;
    *next = p + n;
    const int row = T1FindNameRow(reinterpret_cast<const char*>(text.d + p), std::min(n, kT1MaxNameLength));
    const uint16_t code = row >= 0 ? T1NameTableRow(row).standardCode : kT1NoCode;
    return GlyphOfStdCode(t, code == kT1NoCode ? -1 : code);
}

// The glyph of a "<hh...>" code at or after p; *next past its first two digits.
uint16_t GlyphOfHex(const T1Class* t, const Text& text, int32_t p, int32_t* next)
{
    const int32_t digits = text.After("<", p);
    if (digits < 0 || digits + 1 >= text.length) {
        *next = text.length;
        return static_cast<uint16_t>(t->numGlyphs);
    }
    *next = digits + 2;
    // A byte that is no hex digit counts as 0.
    const int high = std::max(HexValue(text.d[digits]), 0);
    const int low = std::max(HexValue(text.d[digits + 1]), 0);
    // For "<41>" the digits give 4 * 16 + 1 = 65. The position is left in front of the closing
    // bracket, from where the next "<" can be searched.
    return GlyphOfStdCode(t, high * 16 + low);
}

} // namespace

kernSubTable0Data* New_T1kernSubTable0Data(T1Class* t, tsiMemhandler* mem, const uint8_t* data,
                                           int32_t length)
{
    auto* sub = static_cast<kernSubTable0Data*>(tsi_AllocMem(mem, sizeof(kernSubTable0Data)));
    // A zeroed table has no pairs, which is what the early returns below give back.
    std::memset(sub, 0, sizeof(*sub));
    const Text text{data, std::max(length, 0)};
    const int32_t start = text.After("StartKernPairs", 0);
    if (start < 0)
        return sub;
    int32_t pos;
    const auto capacity = static_cast<int16_t>(ReadInt(data, start, text.length, &pos));
    if (capacity <= 0)
        return sub;
    sub->pairs = static_cast<kernPair*>(tsi_AllocMem(mem, static_cast<int32_t>(sizeof(kernPair)) * capacity));
    int32_t count = 0;
    static const char* const kKeywords[4] = {"KP ", "KPH", "KPX", "KPY"};
    // The declared number bounds the array, so entries beyond it are ignored. The loop also ends
    // when too little text remains for an entry.
    while (count < capacity && text.length - pos >= kShortestLine) {
        const int32_t windowEnd = pos + std::min(kWindowBytes, text.length - pos);
        int32_t from = pos;
        bool found = false;
        for (int k = 0; k < 4 && count < capacity; ++k) {
            // The space in "KP " keeps it from matching the three longer keywords. Each search
            // starts behind the last entry read.
            const int32_t at = Find(data, kKeywords[k], from, windowEnd);
            if (at < 0)
                continue;
            int32_t p = text.SkipSpaces(at);
            uint16_t left;
            uint16_t right;
            // Only KPH gives its glyphs as hex codes; the closing bracket of the second code is
            // skipped before the number is read.
            if (k == 1) {
                left = GlyphOfHex(t, text, p, &p);
                right = GlyphOfHex(t, text, p, &p);
                const int32_t close = text.After(">", p);
                p = close < 0 ? text.length : close;
            } else {
                left = GlyphOfName(t, text, p, &p);
                right = GlyphOfName(t, text, text.SkipSpaces(p), &p);
            }
            const int32_t value = ReadInt(data, p, text.length, &p);
            // The left glyph fills the upper 16 bits, so 36 and 57 give 0x00240039. A KPY entry
            // has only a vertical amount and is stored with 0; for KP the first number is used,
            // the horizontal one.
            sub->pairs[count++] = {static_cast<uint32_t>(left) << 16 | right,
                                   static_cast<int16_t>(k == 3 ? 0 : value)};
            from = p;
            found = true;
        }
        // A window without a keyword ends the reading, which also keeps it from running far past
        // the end of the section.
        if (!found)
            break;
        pos = from;
    }
    if (count > 0) {
        // The count is that of the pairs really read, which can be lower than the declared one.
        sub->nPairs = static_cast<uint16_t>(count);
        ff_KernShellSort(sub->pairs, count);
    }
    return sub;
}

kernClass* New_T1kernClass(T1Class* t, tsiMemhandler* mem, const uint8_t* text, int32_t length)
{
    return New_kernClassOfPairs(mem, New_T1kernSubTable0Data(t, mem, text, length));
}

} // namespace Fontara
