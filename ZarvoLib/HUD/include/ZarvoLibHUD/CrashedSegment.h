#pragma once
// One vehicle's segment of the classic meter: its three pictures and animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class CrashedSegment : public CGt2dFrame {
public:
    CrashedSegment() = default;
    ~CrashedSegment() override = default;

protected:
    CGt2dObjectImage mBackImage;
    CGt2dObjectImage mFillImage;
    CGt2dObjectImage mMarkImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
