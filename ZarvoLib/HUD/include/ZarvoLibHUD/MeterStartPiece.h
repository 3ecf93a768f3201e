#pragma once
// The start of a mode meter: two pictures, two texts, a frame holding them and their animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class MeterStartPiece : public CGt2dFrame {
public:
    MeterStartPiece() = default;
    ~MeterStartPiece() override = default;

protected:
    CGt2dObjectImage mImage;
    CGt2dObjectImage mGlowImage;
    CGt2dObjectText mText;
    CGt2dObjectText mSubText;
    CGt2dFrame mTextFrame;
    Animator mAnimator;
};

} // namespace ZarvoLib
