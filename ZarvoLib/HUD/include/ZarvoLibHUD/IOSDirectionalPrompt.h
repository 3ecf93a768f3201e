#pragma once
// The touch prompt of eight chevrons running from the player's vehicle towards the finger,
// registered with the overlay as "ios_directional". It is never shown in this system, yet it is
// built, loaded and updated with the other components: a nudge or a smashbreaker with a finger on
// the screen starts the chevrons at the vehicle, and each frame they run towards the touch point,
// faster the farther it is, until they have all passed it.

#include "XnaFramework/Vector2.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class IOSDirectionalPrompt : public HUDComponent {
public:
    static constexpr int KI_NUM_ARROWS = 8;
    // Arrows lit at once behind the leading one, at most.
    static constexpr int KI_MAX_LIT = 6;
    // The chevrons' speed in pixels a second with the finger on the vehicle, and from
    // KF_FULL_SPEED_DISTANCE pixels away on.
    static constexpr float KF_SLOW_SPEED = 200.0f;
    static constexpr float KF_FAST_SPEED = 1400.0f;
    static constexpr float KF_FULL_SPEED_DISTANCE = 25.0f;
    // The chevrons stand this much closer than their own height.
    static constexpr float KF_SPACING_OVERLAP = 7.0f;

    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // Builds the chevrons.
    void LoadContent() override;
    // Measures and arranges the component, then attaches the chevrons.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The base fade, then: the start point follows a held finger (a smashbreaker's prompt that
    // has run out starts again while the player flicks); an active prompt runs its chevrons.
    void Update() override;
    // A smashbreaker was fired: marks the prompt as started by it, then starts the arrows at the
    // first touch-down point when there is one.
    void OnSmashbreaker();
    // A nudge was made: nothing while the player's vehicle is in the air; otherwise as above,
    // marked as started by a nudge.
    void OnNudge();

    bool getIsActive() const { return mbActive; }
    bool getIsSmashbreaker() const { return mbSmashbreaker; }
    float getTravel() const { return mfTravel; }
    float getSpacing() const { return mfSpacing; }
    Microsoft::Xna::Framework::Vector2 getStartPoint() const { return mStartPoint; }

    // One chevron (image 328 "HUDMessage/white_chevron") at a quarter of its size, itself
    // transparent until the prompt runs.
    class IOSDirectionalPromptArrow : public CGt2dFrame {
    public:
        static constexpr float KF_IMAGE_SCALE = 0.25f;
        ~IOSDirectionalPromptArrow() override = default;
        // Resets the frame and builds the chevron image.
        void Construct() override;
        void OnAddToTree() override { AddChild(&mImage, 0); }
        void OnRemoveFromTree() override { mImage.RemoveFromTree(); }

    protected:
        CGt2dObjectImage mImage;
    };

    const IOSDirectionalPromptArrow& getArrow(int index) const { return maArrows[index]; }

protected:
    void StartAtTouch();
    // Places, turns, colours and fades the chevrons of an active prompt for this frame.
    void RunArrows();
    void HideArrows();

    IOSDirectionalPromptArrow maArrows[KI_NUM_ARROWS];
    float mfTravel = 0.0f;
    Microsoft::Xna::Framework::Vector2 mStartPoint{0.0f, 0.0f};
    bool mbActive = false;
    bool mbSmashbreaker = false;
    // The distance between two chevrons, taken from the first chevron's height on the first
    // active frame; negative until then.
    float mfSpacing = -1.0f;
};

} // namespace ZarvoLib
