/*
 * Applies the hidden-input rule on reading only: the stored touches stay in place, so showing real
 * input again reports them without a new update.
 */
#include "ZarvoLibInput/TouchInputState.h"

#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {

int TouchInputState::GetNumTouchPoints() const
{
    return InputManager::getShowRealInput() ? static_cast<int>(mTouchPoints.size()) : 0;
}

int TouchInputState::GetNumTouchDownPoints() const
{
    return InputManager::getShowRealInput() ? static_cast<int>(mTouchDownPoints.size()) : 0;
}

bool TouchInputState::IsHolding() const
{
    return mHoldPoint.X > 0.0f && mHoldPoint.Y > 0.0f && InputManager::getShowRealInput();
}

} // namespace ZarvoLib
