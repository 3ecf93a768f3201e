#pragma once
// The player's game pad, standing in for the platform's game controller service: what the window
// reads from a game controller and from the keyboard (Enter A, Escape B, P Start) becomes one
// pad, player one's. Headless nothing sets it, so it reads idle, as on the touch platform.
//
// Two sources press the buttons (the keyboard and the controller) and a button is down while
// either holds it. A press is never lost between two reads: a button pressed and released again
// before the next Read reads down once. Main thread only.

namespace Platform {
namespace GamePad {

enum class ESource { Keyboard, Controller };

enum class EButton {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
constexpr int KI_NUM_BUTTONS = 14;

// Sticks from -1 to 1 with up positive; triggers from 0 to 1. Only a controller moves them.
enum class EAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int KI_NUM_AXES = 6;

struct State {
    bool mabButtons[KI_NUM_BUTTONS] = {};
    float mafAxes[KI_NUM_AXES] = {};

    bool IsDown(EButton button) const { return mabButtons[static_cast<int>(button)]; }
    float Axis(EAxis axis) const { return mafAxes[static_cast<int>(axis)]; }
};

void SetButton(ESource source, EButton button, bool down);
// Values beyond the axis's range are held at its ends.
void SetAxis(EAxis axis, float value);
// Lets go of everything the source holds (the window lost the keyboard, the controller went).
void ReleaseAll(ESource source);

// The pad as the game sees it now; presses since the previous Read count as down once.
State Read();
// Whether the button was pressed since the previous Read (and the press not taken).
bool HasPress(EButton button);
// Takes a press of the button made since the previous Read for someone other than the game (the
// mobile SDK's screens over it): true when there was one. The game then reads the button up until
// every source has let it go, so that it sees neither the press nor the hold after it.
bool TakePress(EButton button);
// Back to idle (tests, a new window).
void Reset();

} // namespace GamePad
} // namespace Platform
