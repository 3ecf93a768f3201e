#pragma once
// The wheel-of-fortune message, the queue's handler for requests of that type: the base banner
// lower on the screen (content at (640, 580)) with two texts of its own in place of the base's
// backing, icon and three lines: a large one showing the request's main line and a smaller one
// below it showing the bottom line. The top line is never shown. The band opens, the texts fade in
// over 0.5 s, the content narrows away from the whoosh, and the message finishes at 3.0 s.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageWheelOfFortune : public HUDMessage {
public:
    using HUDMessage::HUDMessage;

    // Both texts, then the base's content.
    void LoadContent() override;
    // The texts take the request's main and bottom lines; the base shows the banner, which is
    // then placed lower and laid out around the two texts.
    void ShowMessage(HUDMessageData* request) override;
    // Only the band and the content with the two texts are attached.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The band, the texts' fade and the content's narrowing; true once the band has closed.
    bool UpdateAnimation(float elapsedSeconds) override;

    const CGt2dObjectText& getLargeText() const { return mLargeText; }
    const CGt2dObjectText& getSmallText() const { return mSmallText; }

private:
    CGt2dObjectText mLargeText;
    CGt2dObjectText mSmallText;
    Microsoft::Xna::Framework::Vector2 mMessagePosition{640.0f, 580.0f};
};

} // namespace ZarvoLib
