#pragma once
// The vehicle select screen's paint button: a backing tinted with the vehicle's colour, a spray
// can centred on it and a sheen. It fades in when the shown vehicle can be chosen and out when it
// cannot; the screen calls AnimIn or AnimOut, then Update, every frame and polls HasTouched.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class PaintButton : public CGt2dFrame {
public:
    enum EState : int {
        E_STATE_FADING_IN = 0,
        E_STATE_SHOWN = 1,
        E_STATE_FADING_OUT = 2,
        E_STATE_HIDDEN = 3,
    };
    static constexpr const char16_t* K_BACKING = u"UI\\ios_style\\VEHICLE_SPRAY_BUTTON";
    static constexpr const char16_t* K_SPRAY_CAN = u"UI\\ios_style\\VEHICLE_SPRAY_CAN";
    static constexpr const char* K_DONE = "done";

    PaintButton() = default;
    ~PaintButton() override = default;

    // Pictures, fade timelines, shown state, size of the backing, sheen, press feedback on. The
    // frame itself is not reset.
    void Construct() override;
    // Clears the fade timelines.
    void Destruct();
    // Tints the backing only.
    void SetBackingColour(Color colour);
    // Restarts the fade-in from alpha 0 when fading out or hidden; nothing otherwise.
    void AnimIn();
    // Restarts the fade-out from alpha 1 when fading in or shown; nothing otherwise.
    void AnimOut();
    // Advances the fades by the game timestep and applies the alpha to the whole button.
    void Update();
    // The first tap of this frame inside the visible button while it is shown or fading in. No
    // sound: the screen plays its own.
    bool HasTouched() const;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    EState getState() const { return meState; }
    const CGt2dObjectImage& getBacking() const { return mBackingImage; }
    const CGt2dObjectImage& getSprayCan() const { return mSprayCanImage; }
    const ButtonSheen& getSheen() const { return mSheen; }

private:
    EState meState = E_STATE_SHOWN;
    CGt2dObjectImage mBackingImage;
    CGt2dObjectImage mSprayCanImage;
    ButtonSheen mSheen;
    Animator mAnimator;
    int miFadeInTimeline = -1;
    int miFadeOutTimeline = -1;
};

} // namespace ZarvoLib
