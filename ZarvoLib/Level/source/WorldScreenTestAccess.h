#pragma once
// What tests set of the world screen that nothing in the game sets: the flag that draws the world
// as into a shadow map.

#include "ZarvoLibLevel/WorldScreen.h"

namespace ZarvoLib {

class WorldScreenTestAccess {
public:
    static bool& DrawingShadow() { return WorldScreen::mbIsDrawingShadow; }
};

} // namespace ZarvoLib
