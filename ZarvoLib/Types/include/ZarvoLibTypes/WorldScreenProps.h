#pragma once
// The world screen's prop manager, for the process: the junction's props of the stage being
// played. The world screen takes it as its own (WorldScreen::mPropManager) and loads, updates and
// draws it; the prop collisions, the features, the HUD and the achievements, which sit below it,
// reach it here. Static; main thread only.

#include "ZarvoLibTypes/PropManager.h"

namespace ZarvoLib {

class WorldScreenProps {
public:
    static inline PropManager mPropManager;
};

} // namespace ZarvoLib
