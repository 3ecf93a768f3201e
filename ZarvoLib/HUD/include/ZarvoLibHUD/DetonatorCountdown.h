#pragma once
// One feature countdown over the junction: its number.
// A piece held by value or through its owner's list; it is built, laid out and animated by
// its owner, and destroying it releases only what it holds by value (it must be out of the
// 2D tree by then).

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class DetonatorCountdown : public CGt2dFrame {
public:
    DetonatorCountdown() = default;
    ~DetonatorCountdown() override = default;

protected:
    CGt2dObjectText mText;
};

} // namespace ZarvoLib
