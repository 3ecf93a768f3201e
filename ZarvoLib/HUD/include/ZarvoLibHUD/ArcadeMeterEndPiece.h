#pragma once
// The end of the arcade meter: two pictures, the running feature score and their animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/ArcadeMeterScore.h"

namespace ZarvoLib {

class ArcadeMeterEndPiece : public CGt2dFrame {
public:
    ArcadeMeterEndPiece() = default;
    ~ArcadeMeterEndPiece() override = default;

protected:
    CGt2dObjectImage mImage;
    CGt2dObjectImage mGlowImage;
    ArcadeMeterScore mScore;
    Animator mAnimator;
};

} // namespace ZarvoLib
