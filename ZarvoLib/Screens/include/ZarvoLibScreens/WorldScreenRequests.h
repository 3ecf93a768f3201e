#pragma once
// Where the screens send what they ask of the level's world screen: the world screen's own
// answers, or, without a world screen, nothing. Static; main thread only.

#include "ZarvoLibScreens/IWorldScreenRequests.h"

namespace ZarvoLib {

class WorldScreenRequests {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static IWorldScreenRequests* SetHandler(IWorldScreenRequests* handler);
    static IWorldScreenRequests& Get();
};

} // namespace ZarvoLib
