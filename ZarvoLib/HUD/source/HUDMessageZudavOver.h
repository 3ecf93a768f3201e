#pragma once
// The zudav-over message: the level is over. Only the band, the top line (how many vehicles were
// allowed to escape, in the arcade mode) and the main line show, with the continue and zudav-again
// buttons below; it waits for the player and takes no input while a pop-up is open. The
// zudav-again button is hidden in a challenge and in a party session. Its priority stays 3 while
// it is up.

#include "ZarvoLibHUD/HUDMessageLevelEnd.h"

namespace ZarvoLib {

class HUDMessageZudavOver : public HUDMessageLevelEnd {
public:
    explicit HUDMessageZudavOver(CGt2dFrame* parent);

    // Band, top and main lines, content and the buttons only.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The band, the content's size and the buttons follow the timelines; the lines do not move.
    // True once the closing has ended.
    bool UpdateAnimation(float elapsedSeconds) override;
    void ShowMessage(HUDMessageData* request) override;
    bool getAllowInput() override;
};

} // namespace ZarvoLib
