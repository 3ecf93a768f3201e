#pragma once
// The smashbreaker bar's row of twelve bubbles, drifting along the filled part of the bar. Held by
// value by the bar's artwork; destroying it destroys the bubbles from the last to the first.

#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibHUD/SmashbreakerBarBubble.h"

namespace ZarvoLib {

class SmashbreakerBarBubbles : public CGt2dFrame {
public:
    static constexpr int KI_NUM_BUBBLES = 12;

    SmashbreakerBarBubbles() = default;
    ~SmashbreakerBarBubbles() override = default;

    // Each bubble with a random start delay, speed, scale and height from the view's generator; the
    // row is 300 by 79.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Moves every bubble; one past fillEdge - 5 starts again at the left.
    void Update(float fillEdge);

    const SmashbreakerBarBubble& getBubble(int index) const { return maBubbles[index]; }

protected:
    SmashbreakerBarBubble maBubbles[KI_NUM_BUBBLES];
};

} // namespace ZarvoLib
