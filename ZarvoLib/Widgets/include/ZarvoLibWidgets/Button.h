#pragma once
// The game's touch button: a caption centred on a three-piece image (left end, stretched middle,
// mirrored right end), optional shading pieces over it, a sheen and, in the new-name look, a glint
// animation. The button grows with its caption (at least to a minimum width) and shrinks its
// caption to fit a maximum width; HasTouched reports a tap inside it with the menu-select sound.
// The owner holds it by value, builds it once with Construct, attaches it to its tree and polls
// HasTouched once a frame. The glint is driven by the owner (see mfAnimationDelay).

#include "VySTL/string.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibWidgets/ButtonSheen.h"

namespace ZarvoLib {

class AnimationSetInstance;

class Button : public CGt2dFrame {
public:
    enum EStyle : int {
        E_STYLE_GREEN = 0,
        E_STYLE_NEW_NAME = 1,
        E_STYLE_WHITE = 2,
        E_STYLE_WHITE_SMALL_TEXT = 3,
        E_STYLE_RED = 4,
        E_STYLE_TITLE_NAME = 5,
        E_STYLE_BLACK = 6,
    };
    static constexpr int KI_NUM_STYLES = 7;
    static constexpr float KF_BASE_TEXT_HEIGHT = 80.0f;
    // Room beside the caption: the button is the caption plus this wide.
    static constexpr float KF_CAPTION_MARGIN = 60.0f;
    static constexpr float KF_SMALL_TEXT_SCALE = 0.75f;
    static constexpr float KF_NO_MAX_WIDTH = -1.0f;
    // The sheen is this much narrower and lower than the button.
    static constexpr float KF_SHEEN_INSET = 8.0f;

    Button() = default;
    // Does not delete the glint instance: Destruct does.
    ~Button() override = default;
    // Member-wise; the glint pointer is copied, not the instance.
    Button(const Button&) = default;
    Button& operator=(const Button&) = default;

    using CGt2dFrame::Construct;
    // Builds the button: frame defaults, caption of height 80 x scale in the bold condensed font,
    // six empty pieces (shading hidden), no width limits, press feedback on.
    virtual void Construct(float scale);
    // Tears the caption down and deletes the glint instance.
    virtual void Destruct();
    virtual void SetText(StringId::EStringId id, EStyle style, bool showSheen);
    virtual void SetText(const vystl::wstring& text, EStyle style, bool showSheen);
    // Applies a look, then lays the button out. A value outside the seven styles leaves the
    // pieces without texture and the caption transparent black.
    void SetStyle(EStyle style, bool showSheen);
    // The caption, for an owner that lends it text storage before its first SetText.
    CGt2dObjectText& getCaption() { return mText; }
    // Store the limit and lay the button out again. A maximum not above -1 means none.
    void SetMinWidth(float width);
    void SetMaxWidth(float width);
    // Lowers the caption's current height; the next layout starts again from the base height.
    void ShrinkTextHeight(float amount);
    // True when the first tap of this frame lies inside the visible button (it plays the
    // menu-select sound then); false and silent otherwise.
    bool HasTouched();
    // The owner's step of the new-name glint: counts the timer up by elapsed seconds, starts a
    // stopped glint looping once the timer passes the delay, then advances it. Nothing without a
    // glint.
    void UpdateGlint(float elapsedSeconds);

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Caption height fitted to the limits, pieces placed, shading copied, caption scaled.
    void Arrange() override;
    // Size from the right end piece; caption and sheen centred.
    void MeasureSizes() override;

    CGt2dObjectImage mEndImage;
    CGt2dObjectImage mMidImage;
    CGt2dObjectImage mEndImageMirrored;
    CGt2dObjectImage mEndShadingImage;
    CGt2dObjectImage mMidShadingImage;
    CGt2dObjectImage mEndShadingImageMirrored;
    CGt2dObjectText mText;
    ButtonSheen mSheen;
    float mfMaxWidth = KF_NO_MAX_WIDTH;
    float mfMinWidth = 0.0f;
    float mfTextHeightScale = 1.0f;
    float mfTextHeight = KF_BASE_TEXT_HEIGHT;
    // The new-name look's glint, owned; null when none.
    AnimationSetInstance* mpAnimationSetInstance = nullptr;
    // The owner counts mfAnimationTimer up by the game timestep and starts a stopped glint once it
    // passes the delay.
    float mfAnimationDelay = 0.0f;
    float mfAnimationTimer = 0.0f;
};

} // namespace ZarvoLib
