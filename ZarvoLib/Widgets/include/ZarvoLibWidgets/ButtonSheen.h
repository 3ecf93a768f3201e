#pragma once
// The glossy highlight laid over a button: a left cap, a stretched middle and a right cap from the
// texture sheets, all scaled alike by the wanted height over the art's height (168), sitting 5
// pixels below the sheen's top. No animation; the owner shows, hides and places it.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class ButtonSheen : public CGt2dFrame {
public:
    static constexpr const char16_t* K_LEFT = u"UI\\ios_style\\1_SHEEN_LEFT";
    static constexpr const char16_t* K_MID = u"UI\\ios_style\\1_SHEEN MID";
    static constexpr const char16_t* K_RIGHT = u"UI\\ios_style\\1_SHEEN_RIGHT";
    static constexpr float KF_ART_HEIGHT = 168.0f;
    static constexpr float KF_TOP = 5.0f;

    ButtonSheen() = default;
    ~ButtonSheen() override = default;
    ButtonSheen(const ButtonSheen&) = default;
    ButtonSheen& operator=(const ButtonSheen&) = default;

    using CGt2dFrame::Construct;
    // Press feedback on, the three pieces from their sheet cells, then SetSize. The frame itself
    // is not reset.
    virtual void Construct(Vector2 size);
    // Lays the pieces out for the size. A width below twice the cap's gives the middle a negative
    // width, and a height of 0 or less a scale of 0 or less; the next SetSize with a real size
    // lays them out again.
    void SetSize(Vector2 size);

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    const CGt2dObjectImage& getLeft() const { return mLeftImage; }
    const CGt2dObjectImage& getMid() const { return mMidImage; }
    const CGt2dObjectImage& getRight() const { return mRightImage; }

private:
    CGt2dObjectImage mLeftImage;
    CGt2dObjectImage mMidImage;
    CGt2dObjectImage mRightImage;
};

} // namespace ZarvoLib
