#pragma once
// Where the HUD, the pop-ups and the profile ask the game's main screen flow: the flow manager's
// answers, or, without them, a program with no main flow. Static; main thread only.

#include "ZarvoLibHUD/IMainScreenFlow.h"

namespace ZarvoLib {

class MainScreenFlow {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static IMainScreenFlow* SetHandler(IMainScreenFlow* handler);
    static IMainScreenFlow& Get();
    // Whether a handler answers (false: Get gives the defaults of a program with no main flow).
    static bool IsGiven();
};

} // namespace ZarvoLib
