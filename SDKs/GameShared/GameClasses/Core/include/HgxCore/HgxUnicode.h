#pragma once

#include <cstdint>

namespace HgxUnicode {

// Decodes NUL-terminated UTF-8 into at most destCount - 1 code units followed by a unit 0
// (nothing is written when destCount is below 1). A code point of U+10000 or more keeps only its
// low 16 bits (no surrogate pair is made). Malformed input — a byte that cannot begin a
// sequence, a missing continuation byte, an overlong form, an encoded surrogate, a value past
// U+10FFFF — gives one U+FFFD for each maximal ill-formed part, as ICU does. Reading stops at
// the terminator, also inside a sequence. Returns the number of units written before the 0.
std::int32_t ConvertUtf8ToUtf16N(const unsigned char* pUtf8, char16_t* pDest, std::int32_t destCount);

inline std::int32_t ConvertUtf8ToUtf16N(const char* pUtf8, char16_t* pDest, std::int32_t destCount)
{
    return ConvertUtf8ToUtf16N(reinterpret_cast<const unsigned char*>(pUtf8), pDest, destCount);
}

} // namespace HgxUnicode
