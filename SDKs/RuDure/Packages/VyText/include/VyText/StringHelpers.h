#pragma once
// The text engine's string and number helpers. Wide text is UTF-16 in char16_t units.
// Narrowing keeps the low 8 bits of a unit and widening zero-extends a byte: no character-set
// conversion happens here. None of them keeps state, fails loudly or reads past the terminating
// zero of a well-formed string.

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Text {

// Passed as a source length: read up to the source's terminating zero.
inline constexpr size_t kLengthUnknown = static_cast<size_t>(-1);

// Copies source units until srcLength units were read or a zero unit is met, writing at most
// dstCapacity - 1 of them (narrowed or widened) and then a terminating zero when dst is not null
// and dstCapacity > 0. Returns the number of source units read, so a result of dstCapacity or
// more means the copy was cut. A null dst only counts.
size_t Strlcpy(char* dst, const char16_t* src, size_t dstCapacity, size_t srcLength = kLengthUnknown);
size_t Strlcpy(char16_t* dst, const char* src, size_t dstCapacity, size_t srcLength = kLengthUnknown);

// Byte-wise comparison with only 'A'-'Z' folded to 'a'-'z'. Returns the difference of the first
// differing folded bytes taken as 0-255, 0 when the texts are equal. The wide form compares
// 16-bit units the same way.
int Stricmp(const char* a, const char* b);
int Stricmp(const char16_t* a, const char16_t* b);

// The first position of pattern in text, with only 'A'-'Z' folded to 'a'-'z'; text itself for an
// empty pattern; null when there is no match.
const char16_t* Stristr(const char16_t* text, const char16_t* pattern);
const char* Stristr(const char* text, const char* pattern);

// Decimal floating-point text: white space, an optional sign, digits, an optional fraction and an
// optional exponent. *end (when end is not null) receives the first unit not taken; without
// any digit the result is 0 and *end stands after the sign.
double Strtod(const char16_t* text, char16_t** end);

// Unsigned integer text in the given base (0 chooses 16 after "0x", 8 after a leading "0", else
// 10). A base of 1, below 0 or above 36 gives 0 with *end at the start. Past 2^64 - 1 the result
// is 0xFFFFFFFF and errno is ERANGE; otherwise it is the low 32 bits, negated after a '-'.
uint32_t StrtoU32(const char16_t* text, char16_t** end, int base);

// Strtod (text, null).
double Atof(const char16_t* text);

// StrtoU32 (text, null, 10).
uint32_t AtoU32(const char16_t* text);

// Reads the first 31 units (narrowed) as a signed decimal integer the way strtol does; 0 when
// there are no digits; clamped to the 32-bit range.
int32_t AtoI32(const char16_t* text);

} // namespace Text
} // namespace Vy
