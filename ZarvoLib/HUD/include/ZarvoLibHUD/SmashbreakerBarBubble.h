#pragma once
// One bubble of the smashbreaker bar's bubble row: its picture and animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class SmashbreakerBarBubble : public CGt2dFrame {
public:
    SmashbreakerBarBubble() = default;
    ~SmashbreakerBarBubble() override = default;

protected:
    CGt2dObjectImage mImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
