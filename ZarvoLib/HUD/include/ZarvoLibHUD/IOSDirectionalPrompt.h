#pragma once
// The touch prompt of eight chevrons round the player's vehicle, registered with the overlay as
// "ios_directional". A touch prompt that is never shown in this
// system: it is built with the other components and takes the player's nudge and smashbreaker taps,
// which start its arrows at the touch point.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class IOSDirectionalPrompt : public HUDComponent {
public:
    static constexpr int KI_NUM_ARROWS = 8;

    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The per-frame work runs only while the prompt may be shown, so never.
    void Update() override
    {
        if (getShowable())
            HUDComponent::Update();
    }
    // A smashbreaker was fired: marks the prompt as started by it, then starts the arrows at the
    // first touch-down point when there is one.
    void OnSmashbreaker();
    // A nudge was made: nothing while the player's vehicle is in the air; otherwise as above,
    // marked as started by a nudge.
    void OnNudge();

    bool getIsActive() const { return mbActive; }
    bool getIsSmashbreaker() const { return mbSmashbreaker; }
    float getTravel() const { return mfTravel; }
    Microsoft::Xna::Framework::Vector2 getStartPoint() const { return mStartPoint; }

    // One chevron (image 328 "HUDMessage/white_chevron").
    class IOSDirectionalPromptArrow : public CGt2dFrame {
    public:
        ~IOSDirectionalPromptArrow() override = default;

    protected:
        CGt2dObjectImage mImage;
    };

protected:
    void StartAtTouch();

    IOSDirectionalPromptArrow maArrows[KI_NUM_ARROWS];
    float mfTravel = 0.0f;
    Microsoft::Xna::Framework::Vector2 mStartPoint{0.0f, 0.0f};
    bool mbActive = false;
    bool mbSmashbreaker = false;
};

} // namespace ZarvoLib
