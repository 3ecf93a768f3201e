#pragma once
// A building's health bar over the junction: the bar and its animation.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibHUD/HealthBar.h"

namespace ZarvoLib {

class BuildingHealthBar : public CGt2dFrame {
public:
    BuildingHealthBar() = default;
    ~BuildingHealthBar() override = default;

protected:
    HealthBar mHealthBar;
    Animator mAnimator;
};

} // namespace ZarvoLib
