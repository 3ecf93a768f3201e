#pragma once
// The HUD's arrows that point at incoming traffic, as the traffic reaches them: a counter that
// hands out arrow numbers. The arrows themselves come with the HUD's own work; this form only
// numbers them.

#include "ZarvoLibHUD/ArrowId.h"

namespace ZarvoLib {

class ArrowManager {
public:
    // A new arrow: the counter is increased first, so the first arrow of the process is 1.
    static ArrowId GetNextArrowId(bool special) { return ArrowId(++miArrowCounter, special); }

    static inline int32_t miArrowCounter = 0;
};

} // namespace ZarvoLib
