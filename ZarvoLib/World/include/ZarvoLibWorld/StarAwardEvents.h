#pragma once
// Where the HUD tells the star awards' moments: the handler the star awards give, or, without
// one, nobody (no award is won). Static; main thread only.

#include "ZarvoLibWorld/IStarAwardEvents.h"

namespace ZarvoLib {

class StarAwardEvents {
public:
    // The handler told from now on (null: none); returns the one it replaces.
    static IStarAwardEvents* SetHandler(IStarAwardEvents* handler);
    static IStarAwardEvents& Get();
};

} // namespace ZarvoLib
