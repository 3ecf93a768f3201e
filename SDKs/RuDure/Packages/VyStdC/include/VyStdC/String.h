#pragma once
// Bounded copies and the conversions between UTF-8, UTF-16 (char16_t) and UTF-32 (char32_t).
//
// Every capacity counts the destination's characters including the terminator. A null
// destination only measures. A source length of kLengthNull reads up to the terminator; a
// terminator inside the given length also ends the source.

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace StdC {

inline constexpr std::size_t kLengthNull = static_cast<std::size_t>(-1);

// Copies at most capacity - 1 characters and terminates when the capacity is at least 1.
// Returns the source's full length, so a result of capacity or more means the copy was cut.
std::size_t Strlcpy(char* pDest, const char* pSource, std::size_t nDestCapacity);
std::size_t Strlcpy(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity);

// UTF-16 to UTF-8, each unit on its own: below 0x80 one byte, below 0x800 two, otherwise three
// (a surrogate unit is encoded like any other unit, so a pair becomes two 3-byte sequences).
// A unit is written only when the running total including it stays below the capacity, so the
// output never holds part of a character. Returns the byte count of the whole conversion.
int Strlcpy(char* pDest, const char16_t* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength = kLengthNull);

// UTF-32 to UTF-8 in one to four bytes; a value of 0x200000 or more becomes U+FFFD (EF BF BD).
// Same writing and result rules as above.
int Strlcpy(char* pDest, const char32_t* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength = kLengthNull);

// UTF-8 to UTF-16 or UTF-32. Returns the count of units of the whole conversion, or -1 when the
// text holds a byte that cannot begin a sequence, a sequence cut short by the source length, or
// a following byte outside 0x80-0xBF (the destination then ends after what was converted). An
// overlong form or a value past U+10FFFF ends the conversion there as the end of the text
// would. Into 16 bits a value of 0x10000 or more keeps its low 16 bits (no surrogate pair).
// Units are written while the running count stays below the capacity.
int Strlcpy(char16_t* pDest, const char* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength = kLengthNull);
int Strlcpy(char32_t* pDest, const char* pSource, std::size_t nDestCapacity,
            std::size_t nSourceLength = kLengthNull);

// Appends as much of the source as fits, keeping the destination terminated. Returns the
// destination's length plus the source's length. A destination that already fills the capacity
// (no terminator within it) is left unchanged and counts as capacity characters long.
std::size_t Strlcat(char16_t* pDest, const char16_t* pSource, std::size_t nDestCapacity);

std::size_t Strlen(const char* pString);
std::size_t Strlen(const char16_t* pString);

// The first position of the character, the terminator included (searching for 0 finds the
// end); null when absent.
const char* Strchr(const char* pString, char c);
const char16_t* Strchr(const char16_t* pString, char16_t c);
inline char* Strchr(char* pString, char c)
{
    return const_cast<char*>(Strchr(static_cast<const char*>(pString), c));
}
inline char16_t* Strchr(char16_t* pString, char16_t c)
{
    return const_cast<char16_t*>(Strchr(static_cast<const char16_t*>(pString), c));
}

// Compares through VYSTDC_WLOWER_MAP; the difference of the first two mapped bytes that differ
// (each 0-255), 0 when equal.
int Stricmp(const char* pString1, const char* pString2);

} // namespace StdC
} // namespace Vy
