#pragma once
// One escape mark of the classic meter: the lit picture (image 129 "EscapeCounter/escapecounter_lit") and its
// animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class ClassicEscapedSegment : public CGt2dFrame {
public:
    ClassicEscapedSegment() = default;
    ~ClassicEscapedSegment() override = default;

protected:
    CGt2dObjectImage mImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
