#pragma once
// A pointer towards a special vehicle off screen: its picture and animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class SpecialVehiclePointer : public CGt2dFrame {
public:
    SpecialVehiclePointer() = default;
    ~SpecialVehiclePointer() override = default;

protected:
    CGt2dObjectImage mImage;
    Animator mAnimator;
};

} // namespace ZarvoLib
