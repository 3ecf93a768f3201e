#pragma once
// The steering prompt, registered with the overlay as "steer_prompt": one line of text near the
// bottom of the screen. The HUD-set pass never shows it in this system; its text is built with the
// level's content and freed with it.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SteerPrompt : public HUDComponent {
public:
    static constexpr float KF_TEXT_HEIGHT = 50.0f;

    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // Builds the text at (640, 650), centred, with a drop shadow, and places the component at the
    // screen-edge offset of its size class (0, 230 on a 4:3 screen; 0, 115 otherwise). The offset
    // is set, not added, so that loading the content again leaves the prompt where it was.
    void LoadContent() override;
    void UnloadContent() override { mText.Destruct(); }
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mText.RemoveFromTree(); }

    const CGt2dObjectText& getText() const { return mText; }

protected:
    CGt2dObjectText mText;
};

} // namespace ZarvoLib
