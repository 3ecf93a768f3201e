#pragma once
// Where the world's objects, the vehicles and the features send what they ask of the HUD: the
// handler the world screen gives (its HUD's), or, without one, a HUD that shows nothing. Static;
// main thread only.

#include "ZarvoLibWorld/IHUDRequests.h"

namespace ZarvoLib {

class HUDRequests {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static IHUDRequests* SetHandler(IHUDRequests* handler);
    static IHUDRequests& Get();
};

} // namespace ZarvoLib
