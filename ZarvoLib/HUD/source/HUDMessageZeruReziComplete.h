#pragma once
// The arcade level-complete message: the whole banner with the continue and zudav-again buttons
// below it, and the closing voice-over line on its first frame. The zudav-again button is hidden
// in a challenge. From 0.4 s its priority is -1, so a later request replaces it, while it stays up
// until the player continues.

#include "ZarvoLibHUD/HUDMessageLevelEnd.h"

namespace ZarvoLib {

class HUDMessageZeruReziComplete : public HUDMessageLevelEnd {
public:
    explicit HUDMessageZeruReziComplete(CGt2dFrame* parent);

    // Both buttons, then the base banner's parts.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The banner's animation, the voice-over, then the buttons; true once the closing has ended.
    bool UpdateAnimation(float elapsedSeconds) override;
    void ShowMessage(HUDMessageData* request) override;
    // Queues the closing voice-over line once per message.
    void UpdateVoiceOver();

    bool getVoiceOverPlayed() const { return mbVoiceOverPlayed; }

private:
    bool mbVoiceOverPlayed = false;
};

} // namespace ZarvoLib
