#pragma once
// Integers to and from text.

#include <cstdint>

namespace Vy {
namespace StdC {

// Writes the value in the base (2 to 36; digits 0-9 then lower-case a-z) and terminates. In
// base 10 a negative value is "-" and the digits of its magnitude; in any other base the value
// is written as an unsigned 32-bit (64-bit) number. A base outside 2..36 writes an empty text.
// The buffer needs room for 33 (65) units plus the terminator. Returns the buffer.
char16_t* I32toa(std::int32_t nValue, char16_t* pBuffer, int nBase);
char16_t* I64toa(std::int64_t nValue, char16_t* pBuffer, int nBase);

// Reads a signed integer as POSIX strtoll does: characters of the space class (which also holds
// 0xA0) are skipped, then an optional sign; base 0 chooses 16 after "0x"/"0X", 8 after a leading
// "0", else 10; base 16 also takes the "0x" prefix; letters of either case count from 10.
// A base of 1, below 0 or above 36 gives 0 with the end at the start of the text, as does a text
// without any digit. A value beyond the 64-bit range sets errno to ERANGE and gives INT64_MAX or
// INT64_MIN. ppEnd (when not null) receives the first character not taken.
std::int64_t StrtoI64(const char16_t* pString, char16_t** ppEnd, int nBase);
std::int64_t StrtoI64(const char* pString, char** ppEnd, int nBase);

// The low 32 bits of StrtoI64's result, without clamping to the 32-bit range.
std::int32_t StrtoI32(const char16_t* pString, char16_t** ppEnd, int nBase);

} // namespace StdC
} // namespace Vy
