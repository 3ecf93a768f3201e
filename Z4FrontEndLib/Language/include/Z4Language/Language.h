#pragma once
// The languages the game ships in. The numbers are stored by the game (settings, save data), so
// they are fixed.

#include <cstdint>

namespace ZarvoLib {

enum Language : int32_t {
    LANGUAGE_ENGLISH_US = 0,
    LANGUAGE_FRENCH = 1,
    LANGUAGE_ITALIAN = 2,
    LANGUAGE_GERMAN = 3,
    LANGUAGE_SPANISH = 4,
};

} // namespace ZarvoLib
