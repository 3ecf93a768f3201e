/*
 * Holds the latest pad values and converts them on request. The setters overwrite plain fields, so
 * a value lasts until it is next set, and the two const conversions can run repeatedly without
 * using anything up. Button pressures are kept as floats and become pressed or released in
 * UpdateGamePadState.
 */
#include "ZarvoHarnessInput/VirtualJoystick.h"

namespace ZarvoHarness {

using namespace Microsoft::Xna::Framework::Input;
using Microsoft::Xna::Framework::Vector2;

void VirtualJoystick::SetStartSelectState(bool start, bool select)
{
    mbStart = start;
    mbSelect = select;
}

void VirtualJoystick::SetDPadState(bool up, bool down, bool left, bool right)
{
    mbDPadUp = up;
    mbDPadDown = down;
    mbDPadLeft = left;
    mbDPadRight = right;
}

void VirtualJoystick::SetStickState(float leftX, float leftY, float rightX, float rightY)
{
    mfLeftStickX = leftX;
    mfLeftStickY = leftY;
    mfRightStickX = rightX;
    mfRightStickY = rightY;
}

void VirtualJoystick::SetStickClickState(bool left, bool right)
{
    mbLeftStickClick = left;
    mbRightStickClick = right;
}

void VirtualJoystick::SetFaceButtonStates(float a, float b, float x, float y)
{
    mfFaceA = a;
    mfFaceB = b;
    mfFaceX = x;
    mfFaceY = y;
}

void VirtualJoystick::SetShoulderButtonStates(float leftShoulder, float leftTrigger, float rightShoulder,
                                              float rightTrigger)
{
    mfLeftShoulder = leftShoulder;
    mfLeftTrigger = leftTrigger;
    mfRightShoulder = rightShoulder;
    mfRightTrigger = rightTrigger;
}

void VirtualJoystick::SetIsBound(bool bound)
{
    mbBound = bound;
    // Binding again does not restore attachment: after false then true the pad is bound but
    // detached until SetIsAttached(true).
    if (!bound)
        mbAttached = false;
}

void VirtualJoystick::UpdateGamePadState(GamePadState* state) const
{
    state->setIsConnected(true);
    const GamePadThumbSticks sticks(Vector2(mfLeftStickX, mfLeftStickY),
                                    Vector2(mfRightStickX, mfRightStickY));
    const GamePadTriggers triggers(mfLeftTrigger, mfRightTrigger);
    auto pressed = [](bool down) { return down ? ButtonState::Pressed : ButtonState::Released; };
    const GamePadDPad dpad(pressed(mbDPadUp), pressed(mbDPadDown), pressed(mbDPadLeft), pressed(mbDPadRight));
    // Bits are gathered by OR, so Start and A together give a mask with both. The triggers add
    // none; they go over as analogue values.
    int buttons = 0;
    if (mbStart)
        buttons |= Buttons::Start;
    if (mbSelect)
        buttons |= Buttons::Back;
    if (mbLeftStickClick)
        buttons |= Buttons::LeftStick;
    if (mbRightStickClick)
        buttons |= Buttons::RightStick;
    // Strictly greater: 0.5 stays released, 0.51 presses. The face buttons below follow the same
    // rule.
    if (mfLeftShoulder > 0.5f)
        buttons |= Buttons::LeftShoulder;
    if (mfRightShoulder > 0.5f)
        buttons |= Buttons::RightShoulder;
    if (mfFaceA > 0.5f)
        buttons |= Buttons::A;
    if (mfFaceB > 0.5f)
        buttons |= Buttons::B;
    if (mfFaceX > 0.5f)
        buttons |= Buttons::X;
    if (mfFaceY > 0.5f)
        buttons |= Buttons::Y;
    state->setThumbSticks(sticks);
    state->setTriggers(triggers);
    state->setButtons(GamePadButtons(buttons));
    state->setDPad(dpad);
    // Attachment decides the final connected flag, replacing the true set at the top; sticks and
    // buttons are handed over even when detached.
    state->setIsConnected(mbAttached);
    state->setIsBound(mbBound);
}

KeyboardState VirtualJoystick::GetKeyboardState() const
{
    vystl::vector<Keys::EKeys> keys;
    // The index is the key code, so 256 must match the size of mau8Keys; with no flag set the list
    // is empty.
    for (int key = 0; key < 256; ++key) {
        if (mau8Keys[key] != 0)
            keys.push_back(static_cast<Keys::EKeys>(key));
    }
    return KeyboardState(keys);
}

} // namespace ZarvoHarness
