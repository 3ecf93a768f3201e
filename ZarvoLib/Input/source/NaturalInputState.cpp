/*
 * Stores the motion values the host sets and answers the gesture queries from them. Each call of
 * SetButtonStates moves the history on by one step, so it belongs once in an update: a second call
 * with the same values would end a "just" answer early.
 */
#include "ZarvoLibInput/NaturalInputState.h"

#include "ZarvoLibInput/InputManager.h"

namespace ZarvoLib {
namespace {

// Expects a limit of 0 or more; a limit of 0 pins the value to 0. A NaN value fails both
// comparisons and is returned as it is.
float Clamp(float value, float limit)
{
    if (value < -limit)
        return -limit;
    if (value > limit)
        return limit;
    return value;
}

} // namespace

void NaturalInputState::SetCursorStates(const Vector2& position, bool pressed, const Vector2& secondPosition)
{
    mCursorPosition = position;
    mbCursorPressed = pressed;
    mSecondCursorPosition = secondPosition;
}

void NaturalInputState::SetButtonStates(bool b0, bool b1, bool b2, bool b3, bool b4, bool b5, bool b6,
                                        bool b7)
{
    const bool states[KI_NUM_BUTTONS] = {b0, b1, b2, b3, b4, b5, b6, b7};
    for (int i = 0; i < KI_NUM_BUTTONS; ++i) {
        // The old state must be saved before it is overwritten, or both arrays would be equal and
        // no gesture would ever count as just begun.
        mabPreviousButtons[i] = mabButtons[i];
        mabButtons[i] = states[i];
    }
}

void NaturalInputState::SetCursorUserButtonStates(bool pressed)
{
    mbPreviousCursorUserButton = mbCursorUserButton;
    mbCursorUserButton = pressed;
}

void NaturalInputState::SetRawPlayerPosition(const Vector3& position, float horizontalLimit, float depthLimit)
{
    mRawPlayerPosition =
        Vector3(Clamp(position.X, horizontalLimit), position.Y, Clamp(position.Z, depthLimit));
    mfHorizontalLimit = horizontalLimit;
    mfDepthLimit = depthLimit;
}

bool NaturalInputState::getIsJumping() const
{
    return mabButtons[KI_BUTTON_JUMPING] && InputManager::getShowRealInput();
}

bool NaturalInputState::getJustJumping() const
{
    // Hiding is applied on reading, while the stored states keep moving on. A jump that began two
    // updates ago while input was hidden is therefore not reported as new once input is shown.
    return mabButtons[KI_BUTTON_JUMPING] && !mabPreviousButtons[KI_BUTTON_JUMPING] &&
           InputManager::getShowRealInput();
}

bool NaturalInputState::getIsRightArmSwipe() const
{
    return mabButtons[KI_BUTTON_RIGHT_ARM_SWIPE] && InputManager::getShowRealInput();
}

bool NaturalInputState::getJustHandsAboveHead() const
{
    return mabButtons[KI_BUTTON_HANDS_ABOVE_HEAD] && !mabPreviousButtons[KI_BUTTON_HANDS_ABOVE_HEAD] &&
           InputManager::getShowRealInput();
}

} // namespace ZarvoLib
