#pragma once
// The record layer's small string helpers. Copies are bounded and always terminated.

#include <cstdarg>
#include <cstdint>

namespace Corva {

// The first occurrence of needle in haystack; null when either is null or empty.
const char* corva_strstr(const char* haystack, const char* needle);
// Byte by byte up to the first difference or the end of a: the difference of the two bytes as
// signed characters.
int32_t corva_strcmp(const char* a, const char* b);
// The same with A..Z folded to a..z (ASCII only).
int32_t corva_stricmp(const char* a, const char* b);
// Copies at most size bytes and always terminates at size - 1; size 0 does nothing, a null
// source gives "".
// Reads an optional '-', then "0x"/"0X" and hexadecimal digits or decimal digits, into *value;
// the position after the last digit. A number that does not fit in 32 bits gives the start of
// the text (the value is not usable); an empty text or a null value gives the start unchanged,
// a null text null.
const char* corva_str2int(const char* text, int32_t* value);
char* corva_strnzcpy(char* destination, const char* source, uint32_t size);
// printf into destination; when the text and its terminator do not fit (or formatting fails) the
// destination becomes "" and 0 is returned, else the text's length. Size 0 writes nothing.
int32_t corva_snzprintf(char* destination, uint32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int32_t corva_vsnzprintf(char* destination, uint32_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

} // namespace Corva
