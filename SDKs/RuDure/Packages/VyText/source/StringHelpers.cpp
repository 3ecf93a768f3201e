/*
 * Copies, compares, searches and parses zero-terminated text in 8-bit and 16-bit units without
 * depending on the locale for case or white space. Templates hold the shared copy, compare and
 * search loops, and the public overloads pick the unit type. The 16-bit number parsers share the
 * skipping of white space and sign, and report where they stopped through an optional end pointer.
 * The signed integer parser instead narrows its text and uses the C library.
 */
#include "VyText/StringHelpers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace Vy {
namespace Text {

namespace {

// The C locale's white space. Units 128-255 are not white space here, and a unit above 255
// never is.
bool IsSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// 0-9 for the digits, 10-35 for the ASCII letters of either case, -1 for anything else.
int DigitValue(char16_t c)
{
    if (IsDigit(c)) {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'z') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'Z') {
        return c - u'A' + 10;
    }
    return -1;
}

// Units outside A to Z pass through unchanged, so accented letters match only themselves.
template <class C>
unsigned FoldAscii(C c)
{
    const unsigned u = static_cast<unsigned>(c);
    return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
}

// Returns the number of source units before the terminator or srcLength, not the number written,
// so a result of dstCapacity or more means the text was cut. Copying "hello" into 4 units stores
// "hel" and returns 5. A null dst just measures.
template <class Dst, class Src>
size_t CopyUnits(Dst* dst, const Src* src, size_t dstCapacity, size_t srcLength)
{
    using UnsignedSrc = std::make_unsigned_t<Src>;
    size_t read = 0;
    size_t written = 0;
    while (read < srcLength && src[read] != 0) {
        // The + 1 keeps room for the terminator. Reading goes on after the buffer is full, to
        // finish the count.
        if (dst != nullptr && written + 1 < dstCapacity) {
            // Narrowing keeps the low 8 bits; widening zero-extends the byte.
            dst[written++] = static_cast<Dst>(static_cast<UnsignedSrc>(src[read]));
        }
        ++read;
    }
    // With a capacity of 0 there is no room even for the terminator, so nothing is written.
    if (dst != nullptr && dstCapacity > 0) {
        dst[written] = 0;
    }
    return read;
}

// Skips leading white space and an optional sign; returns the position after them.
const char16_t* SkipSpaceAndSign(const char16_t* p, bool& negative)
{
    while (IsSpace(*p)) {
        ++p;
    }
    negative = *p == u'-';
    if (*p == u'+' || *p == u'-') {
        ++p;
    }
    return p;
}

// Exponents beyond this give infinity or zero anyway; the bound keeps the int32 accumulation
// from overflowing on a long run of digits.
constexpr int32_t kExponentLimit = 100000;

} // namespace

size_t Strlcpy(char* dst, const char16_t* src, size_t dstCapacity, size_t srcLength)
{
    return CopyUnits(dst, src, dstCapacity, srcLength);
}

size_t Strlcpy(char16_t* dst, const char* src, size_t dstCapacity, size_t srcLength)
{
    return CopyUnits(dst, src, dstCapacity, srcLength);
}

namespace {

template <class C>
int CompareIgnoringAsciiCase(const C* a, const C* b)
{
    for (;; ++a, ++b) {
        // Made unsigned first so that a byte above 127 sorts after ASCII even where char is
        // signed.
        const unsigned ca = FoldAscii(static_cast<std::make_unsigned_t<C>>(*a));
        const unsigned cb = FoldAscii(static_cast<std::make_unsigned_t<C>>(*b));
        // Equal units that are zero end both strings. If one string is shorter, its zero differs
        // from the other's unit, so neither is read past its end.
        if (ca != cb || ca == 0) {
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
    }
}

} // namespace

int Stricmp(const char* a, const char* b)
{
    return CompareIgnoringAsciiCase(a, b);
}

int Stricmp(const char16_t* a, const char16_t* b)
{
    return CompareIgnoringAsciiCase(a, b);
}

namespace {

template <class C>
const C* FindIgnoringAsciiCase(const C* text, const C* pattern)
{
    // An empty pattern matches at the start, even in an empty text.
    if (*pattern == 0) {
        return text;
    }
    for (; *text != 0; ++text) {
        size_t i = 0;
        // The terminator of text never equals a nonzero pattern unit, so the scan cannot run past
        // the end of text.
        while (pattern[i] != 0 && FoldAscii(text[i]) == FoldAscii(pattern[i])) {
            ++i;
        }
        if (pattern[i] == 0) {
            return text;
        }
        // A mismatch at text's terminator means no later start can match either.
        if (text[i] == 0) {
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

const char16_t* Stristr(const char16_t* text, const char16_t* pattern)
{
    return FindIgnoringAsciiCase(text, pattern);
}

const char* Stristr(const char* text, const char* pattern)
{
    return FindIgnoringAsciiCase(text, pattern);
}

// Adds up the digits directly and applies the exponent at the end: "1.5e3" becomes 1, then 1.5,
// then 1.5 * 1000 = 1500. The decimal point is a full stop in any locale.
double Strtod(const char16_t* text, char16_t** end)
{
    bool negative = false;
    const char16_t* p = SkipSpaceAndSign(text, negative);
    const char16_t* const afterSign = p;

    double value = 0.0;
    bool anyDigit = false;
    for (; IsDigit(*p); ++p) {
        value = value * 10.0 + (*p - u'0');
        anyDigit = true;
    }
    if (*p == u'.') {
        ++p;
        double scale = 1.0;
        for (; IsDigit(*p); ++p) {
            scale *= 0.1;
            value += (*p - u'0') * scale;
            anyDigit = true;
        }
    }
    // Digits on either side of the point are enough, so ".5" and "5." are numbers and "." is not.
    // Without a digit, *end is set to just after the sign.
    if (!anyDigit) {
        if (end != nullptr) {
            *end = const_cast<char16_t*>(afterSign);
        }
        return negative ? -0.0 : 0.0;
    }

    if (*p == u'e' || *p == u'E') {
        ++p;
        bool negativeExponent = false;
        if (*p == u'+' || *p == u'-') {
            negativeExponent = *p == u'-';
            ++p;
        }
        int32_t exponent = 0;
        for (; IsDigit(*p); ++p) {
            // Further digits are still consumed, so *end lands after the whole number. The largest
            // value reachable is 99999 * 10 + 9 = 999999.
            if (exponent < kExponentLimit) {
                exponent = exponent * 10 + (*p - u'0');
            }
        }
        // Zero stays zero: scaling it by an infinite power would give NaN.
        if (value != 0.0) {
            const double power = std::pow(10.0, exponent);
            value = negativeExponent ? value * (1.0 / power) : value * power;
        }
    }
    if (end != nullptr) {
        *end = const_cast<char16_t*>(p);
    }
    return negative ? -value : value;
}

// Base 0 takes the base from the text: "0x1F" gives 31, "017" gives 15 and "42" gives 42. With an
// unusable base or no digits the result is 0 and *end is set back to text.
uint32_t StrtoU32(const char16_t* text, char16_t** end, int base)
{
    bool negative = false;
    const char16_t* p = SkipSpaceAndSign(text, negative);
    if (base == 1 || base < 0 || base > 36) {
        if (end != nullptr) {
            *end = const_cast<char16_t*>(text);
        }
        return 0;
    }
    const bool hexPrefix = p[0] == u'0' && (p[1] == u'x' || p[1] == u'X');
    if (base == 0) {
        base = hexPrefix ? 16 : (p[0] == u'0' ? 8 : 10);
    }
    // The prefix is optional in base 16, so "1F" and "0x1F" give the same value.
    if (base == 16 && hexPrefix) {
        p += 2;
    }

    const uint64_t ubase = static_cast<uint64_t>(base);
    uint64_t value = 0;
    bool overflow = false;
    bool anyDigit = false;
    for (;; ++p) {
        const int digit = DigitValue(*p);
        if (digit < 0 || digit >= base) {
            break;
        }
        anyDigit = true;
        const uint64_t udigit = static_cast<uint64_t>(digit);
        // Tested before multiplying, so value never wraps. The loop keeps going after an overflow
        // so that *end still lands behind the last digit.
        if (value > (std::numeric_limits<uint64_t>::max() - udigit) / ubase) {
            overflow = true;
        } else if (!overflow) {
            value = value * ubase + udigit;
        }
    }
    if (!anyDigit) {
        if (end != nullptr) {
            *end = const_cast<char16_t*>(text);
        }
        return 0;
    }
    // Overflow refers to 64 bits; a value that fits there keeps its low 32 bits, so 4294967297
    // gives 1.
    uint32_t result = static_cast<uint32_t>(value);
    if (overflow) {
        errno = ERANGE;
        result = 0xFFFFFFFFu;
    }
    if (negative) {
        // A minus sign wraps modulo 2^32: "-1" gives 0xFFFFFFFF.
        result = 0u - result;
    }
    if (end != nullptr) {
        *end = const_cast<char16_t*>(p);
    }
    return result;
}

double Atof(const char16_t* text)
{
    return Strtod(text, nullptr);
}

uint32_t AtoU32(const char16_t* text)
{
    return StrtoU32(text, nullptr, 10);
}

// Limits the result to the int32 range instead of wrapping: "3000000000" gives 2147483647.
int32_t AtoI32(const char16_t* text)
{
    constexpr size_t kMaxUnits = 31;
    char narrow[kMaxUnits + 1];
    // Reads at most 31 units, which together with the terminator fill the buffer exactly; any
    // later text is ignored.
    Strlcpy(narrow, text, sizeof(narrow), kMaxUnits);
    const long value = std::strtol(narrow, nullptr, 10);
    // Needed where long has 64 bits; with a 32-bit long, strtol has already limited the value.
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace Text
} // namespace Vy
