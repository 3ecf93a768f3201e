/*
 * Copies, appends, measures, searches and compares terminated strings, and converts between UTF-8
 * and 16-bit or 32-bit text. The public functions are thin overloads over the templates in the
 * unnamed namespace, except Strlcat and Stricmp, which do their own work. Copies and conversions
 * report the length of the whole result even when the destination is too small, so a caller can
 * measure with a null destination, allocate, and call again with room for the terminator. Only the
 * decoder from UTF-8 can report failure, as -1.
 */
#include "VyStdC/String.h"

#include <algorithm>
#include <cstring>

#include "VyStdC/CType.h"
#include "VyStdC/Utf8Run.h"
#include "Utf8Tables.h"

namespace Vy {
namespace StdC {
namespace {

template <class C>
std::size_t Length(const C* pString)
{
    const C* p = pString;
    while (*p)
        ++p;
    return static_cast<std::size_t>(p - pString);
}

// Returns the full source length, not the number of units copied, so a result of nDestCapacity or
// more means the text was cut. With "hello" and a capacity of 4 it writes "hel" and a terminator
// and returns 5. The source must be terminated, because it is measured to its end whatever the
// capacity.
template <class C>
std::size_t CopyBounded(C* pDest, const C* pSource, std::size_t nDestCapacity)
{
    const std::size_t length = Length(pSource);
    // Capacity 0 has to be excluded before the subtraction below, which would wrap to a huge
    // unsigned value.
    if (pDest && nDestCapacity > 0) {
        const std::size_t n = length < nDestCapacity - 1 ? length : nDestCapacity - 1;
        for (std::size_t i = 0; i < n; ++i)
            pDest[i] = pSource[i];
        pDest[n] = 0;
    }
    return length;
}

template <class C>
const C* Find(const C* pString, C c)
{
    for (;; ++pString) {
        // The match is tested before the terminator, so a search for 0 returns the address of the
        // terminator instead of null.
        if (*pString == c)
            return pString;
        if (*pString == 0)
            return nullptr;
    }
}

// UTF-8 bytes of one code point: 1 to 4, a point of 0x200000 or more as U+FFFD in 3.
int Utf8Length(std::uint32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 || c >= 0x200000 ? 3 : 4;
}

// The length must be the one Utf8Length gives for the same c; the switch trusts it and writes
// exactly that many bytes, without a terminator.
void EncodeUtf8(std::uint32_t c, int length, char* pOut)
{
    switch (length) {
    case 1:
        pOut[0] = static_cast<char>(c);
        break;
    case 2:
        pOut[0] = static_cast<char>(0xC0 | (c >> 6));
        pOut[1] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    case 3:
        // Four bytes carry 21 bits, so a value from 0x200000 up does not fit; Utf8Length reports 3
        // for it, and the replacement U+FFFD fills exactly those 3 bytes.
        if (c >= 0x200000)
            c = 0xFFFD;
        pOut[0] = static_cast<char>(0xE0 | (c >> 12));
        pOut[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        pOut[2] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    default:
        pOut[0] = static_cast<char>(0xF0 | (c >> 18));
        pOut[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        pOut[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        pOut[3] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    }
}

// Works in two phases: an unchecked one while space is plentiful, then a checked one that also
// counts what no longer fits. A null destination or a capacity of 0 makes limit 0, which skips the
// first phase and turns the call into a pure measurement.
template <class S>
int ToUtf8(char* pDest, const S* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    // Bytes that may be written before the terminator.
    const std::size_t limit = pDest && nDestCapacity > 0 ? nDestCapacity - 1 : 0;
    std::size_t total = 0; // bytes of the whole conversion
    std::size_t written = 0; // bytes written: every character until the first that does not fit
    std::size_t i = 0;
    // While the longest sequence (4 bytes) still fits, characters are written without the checks
    // below: in runs of as many units as surely fit, where only the terminator ends a run early.
    bool ended = false;
    while (!ended && i < nSourceLength) {
        // total never exceeds limit in this loop, so the subtraction cannot wrap. With limit 10
        // the first run is at most 2 units, 8 bytes at worst; if both were ASCII, total is 2 and
        // the next run may again take 2.
        const std::size_t run = std::min(nSourceLength - i, (limit - total) / 4);
        if (run == 0)
            break;
        for (const std::size_t runEnd = i + run; i < runEnd; ++i) {
            const auto c = static_cast<std::uint32_t>(pSource[i]);
            if (c < 0x80) {
                if (c == 0) {
                    // The break leaves i on the terminator, so the checked loop below stops at
                    // once as well.
                    ended = true;
                    break;
                }
                pDest[total++] = static_cast<char>(c);
            } else if (c < 0x800) {
                pDest[total] = static_cast<char>(0xC0 | (c >> 6));
                pDest[total + 1] = static_cast<char>(0x80 | (c & 0x3F));
                total += 2;
            } else if (sizeof(S) == sizeof(char16_t) || c < 0x10000) {
                // A 16-bit unit cannot exceed 0xFFFF, so for char16_t this branch takes whatever
                // is left and the one below is reached only by 32-bit sources.
                pDest[total] = static_cast<char>(0xE0 | (c >> 12));
                pDest[total + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                pDest[total + 2] = static_cast<char>(0x80 | (c & 0x3F));
                total += 3;
            } else {
                const int n = Utf8Length(c);
                EncodeUtf8(c, n, pDest + total);
                total += n;
            }
        }
    }
    written = total;
    for (; i < nSourceLength && pSource[i] != 0; ++i) {
        const auto c = static_cast<std::uint32_t>(pSource[i]);
        if (c < 0x80) {
            // written equals total only until a character is dropped. After that nothing more is
            // stored, even if a shorter character would fit, so the output is a prefix of the full
            // conversion. With limit 3, a 2-byte character, a 3-byte one and "a" give written 2
            // and a return value of 6.
            if (written == total && total < limit) {
                pDest[total] = static_cast<char>(c);
                ++written;
            }
            ++total;
            continue;
        }
        const int n = Utf8Length(c);
        if (written == total && total + n <= limit) {
            EncodeUtf8(c, n, pDest + total);
            written += n;
        }
        total += n;
    }
    if (pDest && nDestCapacity > 0)
        pDest[written] = 0;
    return static_cast<int>(total);
}

// Returns the number of units the whole text needs, or -1 for a malformed sequence. The
// destination is terminated in both cases and keeps what was decoded before the stop.
template <class D>
int FromUtf8(D* pDest, const char* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    const auto* s = reinterpret_cast<const unsigned char*>(pSource);
    // The text ends at its terminator or its length, whichever comes first.
    const std::size_t length =
        nSourceLength == kLengthNull ? std::strlen(pSource) : strnlen(pSource, nSourceLength);
    // Units that may be written before the terminator.
    const std::size_t limit = pDest && nDestCapacity > 0 ? nDestCapacity - 1 : 0;
    std::size_t count = 0;
    std::size_t i = 0;
    bool bad = false;
    while (i < length) {
        if (count < limit) {
            // The run is bounded by both the bytes left and the units left. Whatever it leaves
            // unread goes through the general path below, one character per pass, before another
            // run is tried.
            i += DecodeUtf8Run(pDest + count, s + i, std::min(length - i, limit - count), count);
            if (i == length)
                break;
        }
        if (s[i] < 0x80) {
            // The run above may have used up the space, so the limit is tested again; count goes
            // on rising past it to give the full length.
            if (count < limit)
                pDest[count] = static_cast<D>(s[i]);
            ++count;
            ++i;
            continue;
        }
        const unsigned sequence = utf8lengthTable[s[i]];
        // Besides bytes that cannot begin a sequence, this catches one cut off by the end of the
        // text, so the loop below never reads past length.
        if (sequence == 0 || sequence > length - i) {
            bad = true;
            break;
        }
        std::uint32_t value = s[i];
        for (unsigned k = 1; k < sequence; ++k) {
            const unsigned char b = s[i + k];
            if (b < 0x80 || b > 0xBF) {
                bad = true;
                break;
            }
            // The marker bits of the bytes are summed in and removed afterwards by one
            // subtraction. For C3 A9 the sum is 0x30C0 + 0xA9 = 0x3169, and taking off 0x3080
            // leaves 0xE9.
            value = (value << 6) + b;
        }
        // The break inside the inner loop left only that loop.
        if (bad)
            break;
        const Utf8DecodingOffset& table = utf8DecodingOffsetTable[sequence];
        value -= table.mOffset;
        if (value < table.mMinValue || value >= table.mMaxValue)
            break; // an overlong form or a value past U+10FFFF ends the text
        if (count < limit)
            pDest[count] = static_cast<D>(value); // into 16 bits: the low 16 bits
        ++count;
        i += sequence;
    }
    if (pDest && nDestCapacity > 0)
        pDest[count < limit ? count : limit] = 0;
    return bad ? -1 : static_cast<int>(count);
}

} // namespace

std::size_t Strlcpy(char* pDest, const char* pSource, std::size_t nDestCapacity)
{
    return CopyBounded(pDest, pSource, nDestCapacity);
}

std::size_t Strlcpy(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity)
{
    return CopyBounded(pDest, pSource, nDestCapacity);
}

int Strlcpy(char* pDest, const char16_t* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    return ToUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char* pDest, const char32_t* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    return ToUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char16_t* pDest, const char* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    return FromUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

int Strlcpy(char32_t* pDest, const char* pSource, std::size_t nDestCapacity, std::size_t nSourceLength)
{
    return FromUtf8(pDest, pSource, nDestCapacity, nSourceLength);
}

// Returns the length the joined text would need. Appending "wxyz" to "ab" with capacity 5 leaves
// room for 2 units, gives "abwx" and returns 6.
std::size_t Strlcat(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity)
{
    std::size_t destLength = 0;
    while (destLength < nDestCapacity && pDest[destLength] != 0)
        ++destLength;
    const std::size_t sourceLength = Length(pSource);
    // No terminator was found within the capacity, which includes a capacity of 0: nothing is
    // written.
    if (destLength == nDestCapacity)
        return destLength + sourceLength;
    const std::size_t room = nDestCapacity - destLength - 1;
    const std::size_t n = sourceLength < room ? sourceLength : room;
    for (std::size_t i = 0; i < n; ++i)
        pDest[destLength + i] = pSource[i];
    pDest[destLength + n] = 0;
    return destLength + sourceLength;
}

std::size_t Strlen(const char* pString)
{
    return Length(pString);
}

std::size_t Strlen(const char16_t* pString)
{
    return Length(pString);
}

const char* Strchr(const char* pString, char c)
{
    return Find(pString, c);
}

const char16_t* Strchr(const char16_t* pString, char16_t c)
{
    return Find(pString, c);
}

// Compares byte by byte after mapping both sides through the table; the sign of the result orders
// the first pair that differs.
int Stricmp(const char* pString1, const char* pString2)
{
    for (;; ++pString1, ++pString2) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        const int c1 = VYSTDC_WLOWER_MAP[static_cast<unsigned char>(*pString1)];
        const int c2 = VYSTDC_WLOWER_MAP[static_cast<unsigned char>(*pString2)];
        if (c1 != c2)
            return c1 - c2;
        if (c1 == 0)
            return 0;
    }
}

} // namespace StdC
} // namespace Vy
