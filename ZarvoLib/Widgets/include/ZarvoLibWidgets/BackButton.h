#pragma once
// The single-image back button in the bottom-left corner of the menu, pause and online screens.
// The owning screen builds it, attaches it and polls HasTouched; the screen decides where back is.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class BackButton : public CGt2dFrame {
public:
    static constexpr const char16_t* K_IMAGE = u"UI\\ios_style\\GEN_BUTTON_BACK";
    // Left edge away from a phone, where the screen's corner is harder to reach.
    static constexpr float KF_NON_PHONE_X = 60.0f;

    BackButton() = default;
    ~BackButton() override = default;
    BackButton(const BackButton&) = default;
    BackButton& operator=(const BackButton&) = default;

    // The image from its sheet cell; bottom-left corner at (0, 768) on a phone, (60, 768)
    // elsewhere; the image's size; press feedback on. The frame itself is not reset.
    void Construct() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // True when the first tap of this frame lies inside the visible button (it plays the
    // menu-back sound then); false and silent otherwise.
    bool HasTouched();

    const CGt2dObjectImage& getImage() const { return mImage; }

private:
    CGt2dObjectImage mImage;
};

} // namespace ZarvoLib
