#pragma once
// The game's input manager: the polled input states the host writes once per update, and the
// filter that hides real input (touches and gestures) while something else owns it, such as a
// pop-up. The game's view switches real input on when it initialises.

#include "ZarvoLibInput/NaturalInputState.h"
#include "ZarvoLibInput/TouchInputState.h"

namespace ZarvoLib {

class InputManager {
public:
    static bool getShowRealInput() { return mbShowUnFilteredInput; }
    static void setShowRealInput(bool show) { mbShowUnFilteredInput = show; }

    static TouchInputState mTouchInputState;
    static NaturalInputState mNaturalInputState;

private:
    static bool mbShowUnFilteredInput;
};

} // namespace ZarvoLib
