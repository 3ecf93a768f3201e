// The SDK's formatter. Fields are built on the stack (64 characters for integers, 128 for the
// fixed-point digits of a double) and written through _gs_printstr, which counts past the buffer's
// end without storing, so both callers can tell the full length.
#include "GreltSDK/PlatStr.h"

#include <cmath>
#include <cstring>

namespace {

// Formats printf-style text into a bounded buffer. _gs_vsnprintf walks the format, turns each
// argument into a short text with an optional sign character, and lets _gs_printstr pad and place
// it at the running position. That position is the sole record of the output length and keeps
// growing when the buffer is full. The two public functions differ in what they do then:
// gs_snzprintf gives an empty text and 0, gs_snzprintf2 a cut text and the full length. Doubles
// are converted with integer arithmetic, for which this 128-bit type holds the products.
__extension__ typedef unsigned __int128 Wide;

// The longest integer text is a 64-bit value in octal, 22 digits and the terminator.
constexpr int32_t K_FIELD = 64;
constexpr int32_t K_FLOAT_FIELD = 128;
// Precision beyond this would not fit the float field; asking for more prints this many digits.
constexpr int32_t K_MAX_PRECISION = K_FLOAT_FIELD - 24;
// The fraction is held as a count of 2^-62 steps. Times ten it needs up to 66 bits, hence the Wide
// products below.
constexpr int K_FRACTION_BITS = 62;

// Digits of value in base (8, 10 or 16) into the end of field; returns the first digit.
char* UnsignedDigits(char* fieldEnd, uint64_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* p = fieldEnd;
    *p = 0;
    // Digits come out lowest first, so they are written backwards from the terminator. The test is
    // at the end so that zero still yields "0".
    do {
        *--p = digits[value % base];
        value /= base;
    } while (value != 0);
    return p;
}

// The double as integer digits, '.', precision fraction digits, rounded on the first digit not
// printed. False for a magnitude of 2^64 or more, an infinity or a not-a-number.
bool FixedPoint(char* out, double value, int32_t precision)
{
    if (!std::isfinite(value))
        return false;
    const double magnitude = std::fabs(value);
    // The integer part must fit 64 bits. This also bounds the left shift below: the exponent is at
    // most 64, so the shift is at most 11, and 53 bits moved by 11 just fit.
    if (magnitude >= 18446744073709551616.0)
        return false;
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent); // magnitude = mantissa * 2^exponent
    // A double has 53 significant bits, so this product is a whole number and nothing is lost. For
    // 2.5 the mantissa is 0.625 and the exponent 2, so bits is 5 * 2^50 and shift is -51; the
    // integer part becomes 2 and the fraction 2^61, one half.
    const uint64_t bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    const int shift = exponent - 53; // magnitude = bits * 2^shift
    uint64_t integer = 0;
    uint64_t fraction = 0; // K_FRACTION_BITS binary places
    if (bits != 0) {
        if (shift >= 0) {
            integer = bits << shift;
        } else {
            const int places = -shift;
            // Shifting a 64-bit value by 64 or more is undefined, so such small magnitudes are
            // handled apart: their integer part is 0 and all bits belong to the fraction.
            integer = places < 64 ? bits >> places : 0;
            const uint64_t low = places < 64 ? bits & ((uint64_t{1} << places) - 1) : bits;
            // Up to 62 places the fraction is exact. Beyond that the lowest bits fall off, and
            // from 126 places on the fraction stays 0.
            if (places <= K_FRACTION_BITS)
                fraction = low << (K_FRACTION_BITS - places);
            else if (places - K_FRACTION_BITS < 64)
                fraction = low >> (places - K_FRACTION_BITS);
        }
    }
    const uint64_t mask = (uint64_t{1} << K_FRACTION_BITS) - 1;
    char digits[K_FLOAT_FIELD];
    for (int32_t i = 0; i < precision; ++i) {
        // Multiplying by ten moves the next decimal digit above bit 62, and the mask keeps the
        // rest. One half, 2^61, gives 5 * 2^62: digit 5, remainder 0.
        const Wide product = static_cast<Wide>(fraction) * 10;
        digits[i] = static_cast<char>('0' + static_cast<int>(product >> K_FRACTION_BITS));
        fraction = static_cast<uint64_t>(product) & mask;
    }
    const int next = static_cast<int>((static_cast<Wide>(fraction) * 10) >> K_FRACTION_BITS);
    // A half rounds away from zero. The carry runs left through nines and may reach the integer:
    // 0.999 with two digits goes from "99" to "00" and gives "1.00". With precision 0 the loop
    // does not run and the integer is raised directly, so 2.5 gives "3".
    if (next >= 5) {
        int32_t i = precision - 1;
        for (; i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
        }
        if (i < 0)
            ++integer;
    }
    // The sign is left out here; the caller passes it to _gs_printstr as the prefix, so that zero
    // padding can go between sign and digits.
    char integerField[K_FIELD];
    const char* integerText = UnsignedDigits(integerField + K_FIELD - 1, integer, 10, false);
    const size_t integerLength = std::strlen(integerText);
    std::memcpy(out, integerText, integerLength);
    char* p = out + integerLength;
    if (precision > 0) {
        *p++ = '.';
        std::memcpy(p, digits, static_cast<size_t>(precision));
        p += precision;
    }
    *p = 0;
    return true;
}

bool IsLengthModifier(char c)
{
    return c == 'h' || c == 'j' || c == 'l' || c == 'q' || c == 't' || c == 'z' || c == 'L' || c == 'I';
}

} // namespace

// Returns the position after the padded text, as if the buffer had no end, and writes no
// terminator. The prefix counts towards the width: "42" with prefix '-', width 6 and zero padding
// has a fill of 3 and gives "-00042". A text longer than the width is written whole.
int32_t _gs_printstr(char* buffer, int32_t size, const char* text, int32_t position, int32_t width,
                     int32_t rightJustify, char pad, char prefix)
{
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    int32_t fill = (width >= 1 && width > length) ? width - length : 0;
    if (prefix != 0 && fill > 0)
        --fill;
    auto put = [&](char c) {
        if (position < size)
            buffer[position] = c;
        ++position;
    };
    auto putFill = [&](char c) {
        for (int32_t i = 0; i < fill; ++i)
            put(c);
    };
    auto putText = [&] {
        for (int32_t i = 0; i < length; ++i)
            put(text[i]);
    };
    if (!rightJustify) {
        if (prefix != 0)
            put(prefix);
        putText();
        putFill(pad);
    } else if (pad == '0') {
        if (prefix != 0)
            put(prefix);
        putFill(pad);
        putText();
    } else {
        // With blanks the prefix stays next to the digits, after the padding.
        putFill(pad);
        if (prefix != 0)
            put(prefix);
        putText();
    }
    return position;
}

int32_t _gs_vsnprintf(char* buffer, int32_t size, const char* format, va_list args, int32_t truncate)
{
    int32_t position = 0;
    const char* f = format;
    while (*f != 0) {
        if (*f != '%') {
            if (position < size)
                buffer[position] = *f;
            ++position;
            ++f;
            continue;
        }
        ++f;
        if (*f == 0)
            break; // a '%' at the very end is dropped
        // The flags are recognised in one fixed order: '-', '+', '#', '0'. A '#' is accepted and
        // has no effect.
        bool right = true;
        if (*f == '-') {
            right = false;
            ++f;
        } else if (*f == '%') {
            if (position < size)
                buffer[position] = '%';
            ++position;
            ++f;
            continue;
        }
        bool plus = false;
        if (*f == '+') {
            plus = true;
            ++f;
        }
        if (*f == '#')
            ++f;
        char pad = ' ';
        if (*f == '0') {
            pad = '0';
            ++f;
        }
        int32_t width = 0;
        if (*f == '*') {
            // A negative width from the argument does not mean left justification; _gs_printstr
            // treats any width below 1 as no padding.
            width = va_arg(args, int32_t);
            ++f;
        } else {
            while (*f >= '0' && *f <= '9')
                width = width * 10 + (*f++ - '0');
        }
        // Just the floating-point conversions use the precision; a string is printed whole. A
        // negative value means none was given, while a '.' without digits means 0.
        int32_t precision = -1;
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                precision = va_arg(args, int32_t);
                ++f;
            } else {
                precision = 0;
                while (*f >= '0' && *f <= '9')
                    precision = precision * 10 + (*f++ - '0');
            }
        }
        // Selects the size of the integer argument taken from args: "ll", "q" and "I64" read 64
        // bits, a single 'l' or 'h' reads 32. The caller's argument must match, or the following
        // ones are read wrongly.
        bool wide = false;
        if (IsLengthModifier(*f)) {
            const char first = *f++;
            if (first == 'I') {
                // 'I' takes itself and the next two characters; "I64" selects 64 bits.
                wide = f[0] == '6' && f[1] == '4';
                for (int i = 0; i < 2 && *f != 0; ++i)
                    ++f;
            } else if (first == 'q') {
                wide = true;
            }
            if (*f == 'l') {
                wide = true;
                ++f;
            } else if (first == 'h' && *f == 'h') {
                ++f;
            }
        }
        const char conversion = *f;
        if (conversion == 0)
            break;
        ++f;

        char field[K_FLOAT_FIELD];
        char* fieldEnd = field + K_FIELD - 1;
        const char* text = field;
        char prefix = 0;
        switch (conversion) {
        case 'd':
        case 'i': {
            const int64_t value = wide ? va_arg(args, int64_t) : va_arg(args, int32_t);
            // Negated as unsigned because the lowest 64-bit value has no positive signed
            // counterpart; its magnitude 2^63 comes out right this way.
            const uint64_t magnitude =
                value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
            text = UnsignedDigits(fieldEnd, magnitude, 10, false);
            prefix = value < 0 ? '-' : (plus ? '+' : 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            const uint64_t value = wide ? va_arg(args, uint64_t) : va_arg(args, uint32_t);
            const unsigned base = conversion == 'u' ? 10 : (conversion == 'o' ? 8 : 16);
            text = UnsignedDigits(fieldEnd, value, base, conversion == 'X');
            break;
        }
        case 'c':
            field[0] = static_cast<char>(va_arg(args, int32_t));
            field[1] = 0;
            break;
        case 's':
            text = va_arg(args, const char*);
            if (text == nullptr)
                text = "(null)";
            break;
        case 'p': {
            const void* pointer = va_arg(args, const void*);
            if (pointer == nullptr) {
                text = "(null)";
                break;
            }
            text = UnsignedDigits(fieldEnd, reinterpret_cast<uintptr_t>(pointer), 16, false);
            // These settings replace the caller's flags and width, so at least eight digits follow
            // the '$': 0x1234 prints as "$00001234". Longer pointers are not cut.
            prefix = '$';
            width = 9;
            pad = '0';
            right = true;
            break;
        }
        case 'a': {
            const uint32_t address = va_arg(args, uint32_t);
            char* p = field;
            for (int shift = 24; shift >= 0; shift -= 8) {
                const char* part = UnsignedDigits(fieldEnd, (address >> shift) & 0xFF, 10, false);
                while (*part != 0)
                    *p++ = *part++;
                if (shift != 0)
                    *p++ = '.';
            }
            *p = 0;
            break;
        }
        case 'C': {
            const uint32_t code = va_arg(args, uint32_t);
            // Shows a four-character code, highest byte first: 0x6E677574 gives "ngut".
            // Unprintable bytes become '*', so a zero byte cannot end the text early.
            for (int i = 0; i < 4; ++i) {
                const char c = static_cast<char>(code >> (24 - 8 * i));
                field[i] = (c >= 0x20 && c <= 0x7E) ? c : '*';
            }
            field[4] = 0;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'E':
        case 'F':
        case 'G': {
            const double value = va_arg(args, double);
            // At the limit the field holds 20 integer digits, the point, 104 decimals and the
            // terminator, 126 of its 128 characters.
            const int32_t digits =
                precision < 0 ? 6 : (precision > K_MAX_PRECISION ? K_MAX_PRECISION : precision);
            if (!FixedPoint(field, value, digits)) {
                text = "(BIG)";
                break;
            }
            // The sign bit is tested instead of value < 0, so negative zero prints with its '-'.
            prefix = std::signbit(value) ? '-' : (plus ? '+' : 0);
            break;
        }
        case 'n':
            *va_arg(args, int32_t*) = position;
            continue;
        default:
            continue; // not a conversion: nothing printed, no argument taken
        }
        position = _gs_printstr(buffer, size, text, position, width, right ? 1 : 0, pad, prefix);
    }

    // The terminator needs room too. "hello" in a buffer of 5 does not fit: with truncate the
    // buffer holds "hell" and 5 is returned, without it the buffer is empty and 0 is returned.
    if (position < size) {
        buffer[position] = 0;
        return position;
    }
    if (truncate) {
        if (size > 0)
            buffer[size - 1] = 0;
        return position;
    }
    if (size > 0)
        buffer[0] = 0;
    return 0;
}

int32_t gs_snzprintf(char* buffer, int32_t size, const char* format, ...)
{
    if (size < 1)
        return 0;
    va_list args;
    va_start(args, format);
    const int32_t result = _gs_vsnprintf(buffer, size, format, args, 0);
    va_end(args);
    return result;
}

// A result of size or more tells the caller that the text was cut. With size 0 nothing is stored
// and the result is the length needed.
int32_t gs_snzprintf2(char* buffer, int32_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int32_t result = _gs_vsnprintf(buffer, size, format, args, 1);
    va_end(args);
    return result;
}
