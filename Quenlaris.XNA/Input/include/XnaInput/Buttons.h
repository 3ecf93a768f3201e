#pragma once
// Button and key identifiers of the API layer.

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace Input {

namespace Buttons {
// Bits of a game pad's button set.
enum EButtons : int {
    DPadUp = 1,
    DPadDown = 2,
    DPadLeft = 4,
    DPadRight = 8,
    Start = 16,
    Back = 32,
    LeftStick = 64,
    RightStick = 128,
    LeftShoulder = 256,
    RightShoulder = 512,
    BigButton = 2048,
    A = 4096,
    B = 8192,
    X = 16384,
    Y = 32768,
};
} // namespace Buttons

namespace ButtonState {
enum EButtonState : int {
    Released = 0,
    Pressed = 1,
};
} // namespace ButtonState

namespace Keys {
// Key values; a keyboard state keeps one flag per low 8 bits of the value.
enum EKeys : int {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    D0 = 48,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    A = 65,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1 = 112,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
} // namespace Keys

} // namespace Input
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
