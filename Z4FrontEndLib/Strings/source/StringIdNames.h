#pragma once
// The names of the string ids, compiled into the program in id order: each id's key as the
// language files spell it (exactly, case and trailing space included). The string map is filled
// from this table.

#include <cstddef>

#include "Z4Strings/StringId.h"

namespace ZarvoLib {

struct StringIdName {
    StringId::EStringId meId;
    const char16_t* mpKey;
};

// Numbers without a name are left out, so there are fewer names than StringId::K_COUNT.
inline constexpr std::size_t K_STRING_ID_NAME_COUNT = 1865;

// Constant-initialised, so it is complete before any dynamic initialiser runs.
extern const StringIdName KA_STRING_ID_NAMES[];

} // namespace ZarvoLib
