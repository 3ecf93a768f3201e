#pragma once
// What the pop-ups and the profile ask of the game's main screen flow above them: whether a level
// is played, whether the menus or a menu-style screen show, and a move to another main screen.
// Every member keeps the flow manager's own name (FlowManager::IsInGame, FlowManager::SnapToScreen,
// ...). The flow manager gives its own (MainScreenFlow::SetHandler); without it these defaults
// answer, as a program with no main flow: no level played, the menus showing, and a move goes
// nowhere.

#include "ZarvoLibView/ScreenStates.h"

namespace ZarvoLib {

class IMainScreenFlow {
public:
    IMainScreenFlow() = default;
    IMainScreenFlow(const IMainScreenFlow&) = delete;
    IMainScreenFlow& operator=(const IMainScreenFlow&) = delete;

    // A level is played (from its start until the flow leaves it).
    virtual bool IsInGame() const { return false; }
    // The current state is not the world, or it is and the previous screen is still leaving.
    virtual bool IsInMenus() const { return true; }
    // The current state is not the world.
    virtual bool IsIOSStyleScreen() const { return true; }
    // Requests a move without animation, taken at the flow's next update.
    virtual void SnapToScreen(ScreenStates::EScreenState /*state*/) { }

protected:
    ~IMainScreenFlow() = default;
};

} // namespace ZarvoLib
