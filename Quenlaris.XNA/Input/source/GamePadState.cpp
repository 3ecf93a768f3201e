/*
 * Answers whether one button is down, reading directions from the D-pad fields and the other
 * buttons from the bit set.
 */
#include "XnaInput/GamePadState.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

bool GamePadState::IsButtonDown(Buttons::EButtons button) const
{
    switch (button) {
    case Buttons::DPadUp:
        return mDPad.Up == ButtonState::Pressed;
    case Buttons::DPadDown:
        return mDPad.Down == ButtonState::Pressed;
    case Buttons::DPadLeft:
        return mDPad.Left == ButtonState::Pressed;
    case Buttons::DPadRight:
        return mDPad.Right == ButtonState::Pressed;
    // Each of these values is one bit: with A and Start held the set is 4096 + 16 = 4112, so A
    // gives 4096 and B gives 0.
    case Buttons::Start:
    case Buttons::Back:
    case Buttons::LeftStick:
    case Buttons::RightStick:
    case Buttons::LeftShoulder:
    case Buttons::RightShoulder:
    case Buttons::BigButton:
    case Buttons::A:
    case Buttons::B:
    case Buttons::X:
    case Buttons::Y:
        return (mButtons.getButtons() & button) != 0;
    }
    return false;
}

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
