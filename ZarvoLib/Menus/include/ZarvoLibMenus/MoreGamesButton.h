#pragma once
// The main menu's button for the catalogue of the maker's other games: a picture with a two-line
// caption whose lower right corner sits on the picture's bottom edge, 30 pixels in from its right.
// The owner builds it, keeps it in its tree and polls HasTouched; on a touch the owner plays the
// select sound and asks the host to show the catalogue. The button itself calls no host hook and
// plays no sound. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class MoreGamesButton : public CGt2dFrame {
public:
    static constexpr const char16_t* K_IMAGE = u"UI\\ios_style\\MORE_GAMES_BUTTONSpng.png";
    static constexpr float KF_CAPTION_HEIGHT = 32.0f;
    static constexpr float KF_CAPTION_HEIGHT_FRENCH = 28.0f;

    MoreGamesButton() = default;
    MoreGamesButton(const MoreGamesButton&) = delete;
    MoreGamesButton& operator=(const MoreGamesButton&) = delete;

    // Builds the picture and the caption and takes the picture's size; the position, handle and
    // layer the owner gave stay.
    void Construct() override;
    virtual void Destruct();
    // The first tap of this frame lies inside the picture and the button and its parents are
    // visible.
    bool HasTouched() const;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getPicture() const { return mPicture; }
    const CGt2dObjectText& getCaption() const { return mCaption; }

private:
    CGt2dObjectImage mPicture;
    CGt2dObjectText mCaption;
};

} // namespace ZarvoLib
