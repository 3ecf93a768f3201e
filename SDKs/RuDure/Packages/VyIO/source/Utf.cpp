/*
 * Converts text between UTF-8 and wider units through two templates, ToUtf8 and FromUtf8, which
 * the four public functions instantiate. Each loop takes one character at a time through
 * EncodeUtf8 or DecodeUtf8, adds to the full length and stores only what fits. Input ends at the
 * given length or at a zero unit, whichever comes first, so K_TERMINATED works for terminated
 * text. A null dest only measures.
 */
#include "Utf.h"

namespace Vy {
namespace IO {
namespace Internal {
namespace {

// Encodes one code point; returns the byte count (replacement character for values past UTF-8).
int EncodeUtf8(uint32_t value, char* out)
{
    if (value < 0x80) {
        out[0] = char(value);
        return 1;
    }
    if (value < 0x800) {
        out[0] = char(0xC0 | (value >> 6));
        out[1] = char(0x80 | (value & 0x3F));
        return 2;
    }
    // 0x20AC becomes E2 82 AC: the top 4 bits go into the lead byte and two groups of 6 bits
    // follow.
    if (value < 0x10000) {
        out[0] = char(0xE0 | (value >> 12));
        out[1] = char(0x80 | ((value >> 6) & 0x3F));
        out[2] = char(0x80 | (value & 0x3F));
        return 3;
    }
    if (value < 0x200000) {
        out[0] = char(0xF0 | (value >> 18));
        out[1] = char(0x80 | ((value >> 12) & 0x3F));
        out[2] = char(0x80 | ((value >> 6) & 0x3F));
        out[3] = char(0x80 | (value & 0x3F));
        return 4;
    }
    // Past the range of four bytes, the bytes of U+FFFD are written instead.
    out[0] = char(0xEF);
    out[1] = char(0xBF);
    out[2] = char(0xBD);
    return 3;
}

template <class C>
size_t ToUtf8(char* dest, size_t capacity, const C* source, size_t sourceLength)
{
    size_t needed = 0;
    size_t written = 0;
    for (size_t i = 0; i < sourceLength && source[i]; ++i) {
        char bytes[4];
        // The strict comparison below keeps a byte for the terminator. With capacity 4, 'a'
        // followed by U+20AC stores only "a", since 1 + 3 is not below 4, yet the result is 4.
        const int count = EncodeUtf8(uint32_t(source[i]), bytes);
        // The running total only grows, so once a character does not fit no later one does.
        if (dest && needed + count < capacity) {
            for (int b = 0; b < count; ++b)
                dest[needed + b] = bytes[b];
            written = needed + count;
        }
        needed += count;
    }
    if (dest && capacity > 0)
        dest[written] = 0;
    return needed;
}

// Decodes one sequence at source[i]; returns its length, 0 at the end of the text, -1 when
// malformed. An out-of-range value ends the text as a terminator would.
int DecodeUtf8(const char* source, size_t i, size_t sourceLength, uint32_t* value)
{
    const auto lead = uint8_t(source[i]);
    if (lead == 0)
        return 0;
    int length;
    uint32_t minimum;
    if (lead < 0x80) {
        *value = lead;
        // Lead bytes 80 to BF are continuation bytes, and C0 and C1 could only start overlong
        // forms, so the chain below leaves them all to the -1 branch.
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        *value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        *value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        *value = lead & 0x07;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i + k >= sourceLength)
            return -1;
        const auto next = uint8_t(source[i + k]);
        // A terminator inside a sequence fails this test too, so nothing after it is read.
        if (next < 0x80 || next > 0xBF)
            return -1;
        *value = (*value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 80 decodes to 0, below 0x800. F4 90 80 80 decodes
    // to 0x110000 and is just past the upper limit.
    if (*value < minimum || *value >= 0x110000)
        return 0;
    return length;
}

template <class C>
ptrdiff_t FromUtf8(C* dest, size_t capacity, const char* source, size_t sourceLength)
{
    size_t count = 0;
    size_t i = 0;
    ptrdiff_t result = 0;
    for (;;) {
        if (i >= sourceLength)
            break;
        uint32_t value = 0;
        const int length = DecodeUtf8(source, i, sourceLength, &value);
        if (length < 0) {
            // The output is still terminated after the characters decoded so far; only the
            // returned value tells of the error.
            result = -1;
            break;
        }
        if (length == 0)
            break;
        // Counting goes on when the buffer is full, so the caller learns the length it needs.
        if (dest && count + 1 < capacity)
            dest[count] = C(value);
        ++count;
        i += size_t(length);
    }
    if (dest && capacity > 0)
        dest[count < capacity ? count : capacity - 1] = 0;
    return result < 0 ? -1 : ptrdiff_t(count);
}

} // namespace

size_t Utf16ToUtf8(char* dest, size_t capacity, const char16_t* source, size_t sourceLength)
{
    return ToUtf8(dest, capacity, source, sourceLength);
}

size_t Utf32ToUtf8(char* dest, size_t capacity, const char32_t* source, size_t sourceLength)
{
    return ToUtf8(dest, capacity, source, sourceLength);
}

ptrdiff_t Utf8ToUtf16(char16_t* dest, size_t capacity, const char* source, size_t sourceLength)
{
    return FromUtf8(dest, capacity, source, sourceLength);
}

ptrdiff_t Utf8ToUtf32(char32_t* dest, size_t capacity, const char* source, size_t sourceLength)
{
    return FromUtf8(dest, capacity, source, sourceLength);
}

} // namespace Internal
} // namespace IO
} // namespace Vy
