#pragma once
// The try-again message (the player's drive-in failed): the banner opens and stays until the
// player taps (pad A, the jump gesture or any finger on the screen) from 1.5 s on, then closes in
// 0.5 s and tells the world screen that it no longer shows. From 0.4 s its priority is -1, so a
// later request replaces it.

#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageTryAgain : public HUDMessage {
public:
    using HUDMessage::HUDMessage;

    // The banner's animation, then the tap test; true once the closing has ended.
    bool UpdateAnimation(float elapsedSeconds) override;
    void ShowMessage(HUDMessageData* request) override;
    bool IsFinished() override;

    bool getIsLeaving() const { return mbLeaving; }

private:
    bool mbLeaving = false;
};

} // namespace ZarvoLib
