#pragma once
// Where the flow manager has the level's screens made: the level's own maker, or, without a level,
// none. Static; main thread only.

#include "ZarvoLibScreens/ILevelScreens.h"

namespace ZarvoLib {

class LevelScreens {
public:
    // The maker that answers from now on (null: none); returns the one it replaces.
    static ILevelScreens* SetMaker(ILevelScreens* maker);
    static ILevelScreens& Get();
};

} // namespace ZarvoLib
