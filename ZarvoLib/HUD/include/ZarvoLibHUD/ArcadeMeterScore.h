#pragma once
// The arcade meter's running feature score: the number over its plate (image 10
// "UI/ios_style/hud/HUD_SCORE_BLUE").
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class ArcadeMeterScore : public CGt2dFrame {
public:
    ArcadeMeterScore() = default;
    ~ArcadeMeterScore() override = default;

protected:
    CGt2dObjectText mScoreText;
    CGt2dObjectImage mPlateImage;
};

} // namespace ZarvoLib
