#pragma once
// The game's input manager: the polled input states the host writes once per update (touches,
// gestures, the pads of this step and of the previous one), the edge questions menus ask of the
// pads, and the filter that hides real input while something else owns it, such as a pop-up.
// The game's view switches real input on when it initialises, reads pad 0 into the current
// state once fully loaded and copies it into the previous state at the end of every step.

#include "XnaInput/Buttons.h"
#include "XnaInput/GamePadState.h"
#include "XnaInput/PlayerIndex.h"
#include "ZarvoLibInput/NaturalInputState.h"
#include "ZarvoLibInput/TouchInputState.h"

namespace ZarvoLib {

class InputManager {
public:
    using GamePadState = Microsoft::Xna::Framework::Input::GamePadState;
    using PlayerIndex = Microsoft::Xna::Framework::PlayerIndex::EPlayerIndex;
    using Buttons = Microsoft::Xna::Framework::Input::Buttons::EButtons;
    using Keys = Microsoft::Xna::Framework::Input::Keys::EKeys;

    static constexpr int KI_NUM_PLAYERS = 4;
    // How far the left stick must lean (of 1) to count as a press up or down.
    static constexpr float KF_STICK_THRESHOLD = 0.5f;

    static bool getShowRealInput() { return mbShowUnFilteredInput; }
    static void setShowRealInput(bool show) { mbShowUnFilteredInput = show; }

    // player: 0 to 3.
    static const GamePadState& GetPadState(PlayerIndex player);
    static const NaturalInputState& GetNaturalInputState() { return mNaturalInputState; }
    // No keyboard on this platform: false for every key.
    static bool KeyJustPressed(Keys) { return false; }

    // Every edge and hold test answers false while real input is hidden.
    // The button is down in this step's state and up in the previous step's.
    static bool ButtonJustPressed(PlayerIndex player, Buttons button);
    // D-pad down went down, or else the left stick crossed below -0.5.
    static bool JustPressedDown(PlayerIndex player);
    // D-pad up went down, or else the left stick crossed above 0.5.
    static bool JustPressedUp(PlayerIndex player);
    // D-pad down is down, or the left stick is below -0.5.
    static bool HoldingDown(PlayerIndex player);
    // D-pad up is down, or the left stick is above 0.5.
    static bool HoldingUp(PlayerIndex player);

    // Pad states of this step and of the previous one, indexed by player; only player one's are
    // written.
    static GamePadState maPadState[KI_NUM_PLAYERS];
    static GamePadState maPreviousPadState[KI_NUM_PLAYERS];
    static TouchInputState mTouchInputState;
    static NaturalInputState mNaturalInputState;

private:
    static bool mbShowUnFilteredInput;
};

} // namespace ZarvoLib
