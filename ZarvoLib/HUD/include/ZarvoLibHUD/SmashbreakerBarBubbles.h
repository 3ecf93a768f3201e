#pragma once
// The smashbreaker bar's row of twelve bubbles. A piece held by value by its owner; destroying it
// destroys the bubbles from the last to the first.

#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibHUD/SmashbreakerBarBubble.h"

namespace ZarvoLib {

class SmashbreakerBarBubbles : public CGt2dFrame {
public:
    static constexpr int KI_NUM_BUBBLES = 12;

    SmashbreakerBarBubbles() = default;
    ~SmashbreakerBarBubbles() override = default;

protected:
    SmashbreakerBarBubble maBubbles[KI_NUM_BUBBLES];
};

} // namespace ZarvoLib
