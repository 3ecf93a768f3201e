#pragma once
// The tap test every widget button shares.

#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

// True when this frame has a tap, the frame and all its ancestors are visible, and the first tap
// of the frame (only that one) lies inside it.
inline bool IsFirstTapInside(const CGt2dFrame& frame)
{
    const TouchInputState& touches = InputManager::mTouchInputState;
    if (touches.GetNumTouchPoints() < 1 || !frame.getVisible())
        return false;
    return frame.IsPointInsideBounds(touches.GetTouchPoint(0));
}

} // namespace ZarvoLib
