#pragma once
// Where the pop-ups and the profile ask the game's main screen flow: the flow manager's answers,
// or, without them, a program with no main flow. Static; main thread only.

#include "ZarvoLibView/IMainScreenFlow.h"

namespace ZarvoLib {

class MainScreenFlow {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static IMainScreenFlow* SetHandler(IMainScreenFlow* handler);
    static IMainScreenFlow& Get();
};

} // namespace ZarvoLib
