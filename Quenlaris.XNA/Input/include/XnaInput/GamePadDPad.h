/*
 * Keeps the four directions as separate pressed or released values, which
 * GamePadState::IsButtonDown reads directly instead of looking for their bits in the button set.
 */
#pragma once

#include "VySTL/string.h"
#include "XnaInput/Buttons.h"

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

// The four directions of a pad's D-pad.
class GamePadDPad {
public:
    GamePadDPad() = default;
    // The arguments come as up, down, left, right, but the fields are declared and initialised as
    // Down, Left, Right, Up, so match them by name.
    GamePadDPad(ButtonState::EButtonState up, ButtonState::EButtonState down, ButtonState::EButtonState left,
                ButtonState::EButtonState right)
        : Down(down), Left(left), Right(right), Up(up)
    {
    }
    virtual ~GamePadDPad() = default;

    virtual int GetHashCode() const { return -1; }
    virtual vystl::wstring ToString() const { return u"ToString"; }

    ButtonState::EButtonState Down = ButtonState::Released;
    ButtonState::EButtonState Left = ButtonState::Released;
    ButtonState::EButtonState Right = ButtonState::Released;
    ButtonState::EButtonState Up = ButtonState::Released;
};

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
