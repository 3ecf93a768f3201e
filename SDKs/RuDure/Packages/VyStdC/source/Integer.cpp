#include "VyStdC/Integer.h"

#include <cerrno>
#include <limits>
#include <type_traits>

#include "VyStdC/CType.h"

namespace Vy {
namespace StdC {
namespace {

// B is the base when it is known at compile time (10, which nearly every caller passes), else 0.
template <int B, class U>
char16_t* WriteDigits(U magnitude, bool bNegative, char16_t* pBuffer, int nBase)
{
    const U base = static_cast<U>(B != 0 ? B : nBase);
    char16_t reversed[64];
    int n = 0;
    do {
        const unsigned digit = static_cast<unsigned>(magnitude % base);
        reversed[n++] = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'a' + digit - 10);
        magnitude /= base;
    } while (magnitude != 0);

    char16_t* p = pBuffer;
    if (bNegative)
        *p++ = u'-';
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
        return WriteDigits<10>(magnitude, negative, pBuffer, nBase);
    }
    return WriteDigits<0>(static_cast<U>(nValue), false, pBuffer, nBase);
}

template <class C>
unsigned DigitValue(C c)
{
    const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<C>>(c));
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'Z')
        return u - 'A' + 10;
    return 99;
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
        if (overflow)
            continue; // keep consuming digits: the end lies after all of them
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / base)
            overflow = true;
        else
            magnitude = magnitude * base + d;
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
