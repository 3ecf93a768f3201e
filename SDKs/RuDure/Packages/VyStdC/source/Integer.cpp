#include "VyStdC/Integer.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <type_traits>

#include "VyStdC/CType.h"

namespace Vy {
namespace StdC {
namespace {

// The digit pairs "00" to "99" as two UTF-16 units each, so decimal text is written two digits
// per division and one 32-bit store per pair.
struct DigitPairs {
    char16_t mUnits[200];
    constexpr DigitPairs() : mUnits()
    {
        for (int i = 0; i < 100; ++i) {
            mUnits[2 * i] = static_cast<char16_t>(u'0' + i / 10);
            mUnits[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
        }
    }
};
constexpr DigitPairs kPairs;

constexpr std::uint64_t kPowersOf10[20] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};

// Decimal digits of the value, 1 to 20: from its bit width (log10(2) is about 1233 / 4096), one
// less where the value lies below the power of ten the estimate starts at.
int DecimalLength(std::uint64_t value)
{
    const int bits = 64 - __builtin_clzll(value | 1);
    const int estimate = (bits * 1233) >> 12;
    return estimate + 1 - ((value | 1) < kPowersOf10[estimate] ? 1 : 0);
}

void PutPair(char16_t* p, unsigned pair)
{
    std::memcpy(p, &kPairs.mUnits[pair * 2], 2 * sizeof(char16_t));
}

// Writes exactly eight digits (leading zeros kept) of a value below 10^8 back from pEnd.
void WriteEightDigitsBackward(std::uint32_t value, char16_t* pEnd)
{
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value - high * 10000;
    PutPair(pEnd - 8, high / 100);
    PutPair(pEnd - 6, high % 100);
    PutPair(pEnd - 4, low / 100);
    PutPair(pEnd - 2, low % 100);
}

// Writes the value's decimal digits to end back from pEnd: eight at a time while more remain (one
// 64-bit division each), then two at a time, all in 32-bit arithmetic, which costs a fraction of
// 64-bit divisions.
void WriteDecimalBackward(std::uint64_t value, char16_t* pEnd)
{
    while (value >= 100000000) {
        const std::uint64_t next = value / 100000000;
        WriteEightDigitsBackward(static_cast<std::uint32_t>(value - next * 100000000), pEnd);
        pEnd -= 8;
        value = next;
    }
    std::uint32_t small = static_cast<std::uint32_t>(value);
    while (small >= 100) {
        const std::uint32_t next = small / 100;
        pEnd -= 2;
        PutPair(pEnd, small - next * 100);
        small = next;
    }
    if (small >= 10)
        PutPair(pEnd - 2, small);
    else
        pEnd[-1] = static_cast<char16_t>(u'0' + small);
}

char16_t* WriteDecimal(std::uint64_t magnitude, bool bNegative, char16_t* pBuffer)
{
    char16_t* p = pBuffer;
    if (bNegative)
        *p++ = u'-';
    const int length = DecimalLength(magnitude);
    WriteDecimalBackward(magnitude, p + length);
    p[length] = 0;
    return pBuffer;
}

// Any base from 2 to 36, one digit per division.
template <class U>
char16_t* WriteDigits(U magnitude, char16_t* pBuffer, int nBase)
{
    const U base = static_cast<U>(nBase);
    char16_t reversed[64];
    int n = 0;
    do {
        const unsigned digit = static_cast<unsigned>(magnitude % base);
        reversed[n++] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
        magnitude /= base;
    } while (magnitude != 0);

    char16_t* p = pBuffer;
    while (n > 0)
        *p++ = reversed[--n];
    *p = 0;
    return pBuffer;
}

template <class S>
char16_t* IntegerToText(S nValue, char16_t* pBuffer, int nBase)
{
    using U = std::make_unsigned_t<S>;
    if (nBase < 2 || nBase > 36) {
        pBuffer[0] = 0;
        return pBuffer;
    }
    if (nBase == 10) {
        const bool negative = nValue < 0;
        const U magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(nValue)) : static_cast<U>(nValue);
        return WriteDecimal(magnitude, negative, pBuffer);
    }
    return WriteDigits(static_cast<U>(nValue), pBuffer, nBase);
}

// The value of each byte as a digit of bases up to 36 (either case of letter), 99 for the rest.
struct DigitTable {
    unsigned char mValues[256];
    constexpr DigitTable() : mValues()
    {
        for (unsigned u = 0; u < 256; ++u)
            mValues[u] = u >= '0' && u <= '9'   ? static_cast<unsigned char>(u - '0')
                         : u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 10)
                         : u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 10)
                                                : 99;
    }
};
constexpr DigitTable kDigits;

template <class C>
unsigned DigitValue(C c)
{
    const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<C>>(c));
    return u < 256 ? kDigits.mValues[u] : 99;
}

template <class C>
std::int64_t TextToInteger(const C* pString, C** ppEnd, int nBase)
{
    auto setEnd = [ppEnd](const C* p) {
        if (ppEnd)
            *ppEnd = const_cast<C*>(p);
    };
    if (nBase < 0 || nBase == 1 || nBase > 36) {
        setEnd(pString);
        return 0;
    }

    const C* s = pString;
    while (IsSpace(*s))
        ++s;
    bool negative = false;
    if (*s == C('-')) {
        negative = true;
        ++s;
    } else if (*s == C('+')) {
        ++s;
    }
    // The prefix counts only when a hex digit follows it; otherwise "0x" reads as the number 0
    // followed by an "x" that is not taken.
    if ((nBase == 0 || nBase == 16) && s[0] == C('0') && (s[1] == C('x') || s[1] == C('X')) &&
        DigitValue(s[2]) < 16) {
        s += 2;
        nBase = 16;
    } else if (nBase == 0) {
        nBase = s[0] == C('0') ? 8 : 10;
    }

    const std::uint64_t base = static_cast<std::uint64_t>(nBase);
    std::uint64_t magnitude = 0;
    bool overflow = false;
    const C* digits = s;
    for (unsigned d; (d = DigitValue(*s)) < base; ++s) {
        // Once over, the digits are still consumed: the end lies after all of them.
        if (!overflow)
            overflow = __builtin_mul_overflow(magnitude, base, &magnitude) ||
                       __builtin_add_overflow(magnitude, std::uint64_t(d), &magnitude);
    }
    if (s == digits) {
        setEnd(pString);
        return 0;
    }
    setEnd(s);

    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (overflow || magnitude > limit) {
        errno = ERANGE;
        return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace

char16_t* I32toa(std::int32_t nValue, char16_t* pBuffer, int nBase)
{
    return IntegerToText(nValue, pBuffer, nBase);
}

char16_t* I64toa(std::int64_t nValue, char16_t* pBuffer, int nBase)
{
    return IntegerToText(nValue, pBuffer, nBase);
}

std::int64_t StrtoI64(const char16_t* pString, char16_t** ppEnd, int nBase)
{
    return TextToInteger(pString, ppEnd, nBase);
}

std::int64_t StrtoI64(const char* pString, char** ppEnd, int nBase)
{
    return TextToInteger(pString, ppEnd, nBase);
}

std::int32_t StrtoI32(const char16_t* pString, char16_t** ppEnd, int nBase)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(TextToInteger(pString, ppEnd, nBase)));
}

} // namespace StdC
} // namespace Vy
