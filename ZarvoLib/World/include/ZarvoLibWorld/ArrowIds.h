#pragma once
// The numbers of the HUD's wave arrows: the traffic takes a new one for each wave or special
// vehicle it announces, and the HUD's arrow manager (which derives from this, so the counter and
// GetNextArrowId stay its names) starts the count again when it is built. Static; main thread
// only.

#include "ZarvoLibWorld/ArrowId.h"

namespace ZarvoLib {

class ArrowIds {
public:
    // A new arrow id: the counter goes up first, so after the arrow manager's Construct the first
    // number is 2.
    static ArrowId GetNextArrowId(bool special)
    {
        mArrowId = ArrowId(mArrowId.getDEBUGValue() + 1, special);
        return mArrowId;
    }

    // The counter of arrow numbers (zero before the arrow manager's Construct).
    static inline ArrowId mArrowId;
};

} // namespace ZarvoLib
