#pragma once
// Every up-call of the presentation layer (Widgets, Results, HUD): what the HUD asks of the flow
// above it, each through a handler of its own, all listed here and given together through
// HUDUpCalls::Bind by the game's binding (GameUpCalls, in Level) when the program starts:
// - IPlayerProgressQuery (PlayerProgressQuery): the profile's and the progression's answers;
// - IMainScreenFlow (MainScreenFlow): the flow manager;
// - HUDPopUps: the pop-up manager.

#include "ZarvoLibHUD/HUDPopUps.h"
#include "ZarvoLibHUD/MainScreenFlow.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"

namespace ZarvoLib {

// The handlers; a null one (or a null question of the pop-ups) gives none, so that up-call
// answers as its own header says.
struct HUDUpCalls {
    const IPlayerProgressQuery* mpPlayerProgress = nullptr;
    IMainScreenFlow* mpMainScreenFlow = nullptr;
    HUDPopUps::PopUps mPopUps{};

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static HUDUpCalls Bind(const HUDUpCalls& calls);
};

} // namespace ZarvoLib
