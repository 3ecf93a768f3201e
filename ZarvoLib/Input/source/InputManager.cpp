/*
 * Answers pad questions from two shared snapshots per player: a button is just pressed when it is
 * down in the current state and up in the previous one. The vertical directions accept the d-pad
 * or the left stick. Code that stores a new state must first move the old one into
 * maPreviousPadState, or presses are missed or repeated. GetPadState returns the state even while
 * real input is hidden.
 */
#include "ZarvoLibInput/InputManager.h"

#include <cassert>

namespace ZarvoLib {

namespace Input = Microsoft::Xna::Framework::Input;

InputManager::GamePadState InputManager::maPadState[KI_NUM_PLAYERS];
InputManager::GamePadState InputManager::maPreviousPadState[KI_NUM_PLAYERS];
TouchInputState InputManager::mTouchInputState;
NaturalInputState InputManager::mNaturalInputState;
bool InputManager::mbShowUnFilteredInput = false;

namespace {

size_t Index(InputManager::PlayerIndex player)
{
    // The caller must pass a player within the arrays; this is checked only in builds that keep
    // asserts.
    assert(player >= 0 && player < InputManager::KI_NUM_PLAYERS);
    return static_cast<size_t>(player);
}

float StickY(const Input::GamePadState& state)
{
    return state.getThumbSticks().getLeft().Y;
}

// A press of the d-pad direction or a lean of the stick past the threshold (sign gives the
// direction: -1 down, +1 up).
bool Held(const Input::GamePadState& state, Input::Buttons::EButtons direction, float sign)
{
    return state.IsButtonDown(direction) || sign * StickY(state) > InputManager::KF_STICK_THRESHOLD;
}

bool JustPressed(InputManager::PlayerIndex player, Input::Buttons::EButtons direction, float sign)
{
    if (!InputManager::getShowRealInput())
        return false;
    const Input::GamePadState& now = InputManager::maPadState[Index(player)];
    const Input::GamePadState& before = InputManager::maPreviousPadState[Index(player)];
    if (now.IsButtonDown(direction) && before.IsButtonUp(direction))
        return true;
    // The stick has its own edge, apart from the d-pad's. Multiplying by sign turns a downward
    // lean of -0.6 into 0.6, so one comparison serves both directions. A stick exactly at the
    // threshold counts as not leaning, in both snapshots.
    return sign * StickY(now) > InputManager::KF_STICK_THRESHOLD &&
           sign * StickY(before) <= InputManager::KF_STICK_THRESHOLD;
}

} // namespace

const InputManager::GamePadState& InputManager::GetPadState(PlayerIndex player)
{
    return maPadState[Index(player)];
}

bool InputManager::ButtonJustPressed(PlayerIndex player, Buttons button)
{
    return mbShowUnFilteredInput && maPadState[Index(player)].IsButtonDown(button) &&
           maPreviousPadState[Index(player)].IsButtonUp(button);
}

bool InputManager::JustPressedDown(PlayerIndex player)
{
    return JustPressed(player, Input::Buttons::DPadDown, -1.0f);
}

bool InputManager::JustPressedUp(PlayerIndex player)
{
    return JustPressed(player, Input::Buttons::DPadUp, 1.0f);
}

bool InputManager::HoldingDown(PlayerIndex player)
{
    return mbShowUnFilteredInput && Held(maPadState[Index(player)], Input::Buttons::DPadDown, -1.0f);
}

bool InputManager::HoldingUp(PlayerIndex player)
{
    return mbShowUnFilteredInput && Held(maPadState[Index(player)], Input::Buttons::DPadUp, 1.0f);
}

} // namespace ZarvoLib
