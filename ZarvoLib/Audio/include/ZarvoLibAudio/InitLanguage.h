#pragma once
// The language the game started in, which the localised sounds load in. The view sets it from the
// device's language when it starts, and derives from this class, so View::mInitLanguage names it.

#include "Z4Language/Language.h"

namespace ZarvoLib {

class InitLanguage {
public:
    static inline Language mInitLanguage = LANGUAGE_ENGLISH_US;
};

} // namespace ZarvoLib
