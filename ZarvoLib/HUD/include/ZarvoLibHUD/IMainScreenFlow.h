#pragma once
// What the game below the main screen flow asks of it: whether a level is played, whether the menus
// or a menu-style screen show (the pop-ups' backing and layout, where the HUD's subtitles sit), a
// move to another main screen, and the level-end message's moves (leaving the zudav-over, the
// pad-required message, restarting the level). The HUD, the pop-ups and the profile ask it. Every
// member keeps the flow manager's own name (FlowManager::IsInGame, FlowManager::SnapToScreen, ...).
// The flow manager gives its own (MainScreenFlow::SetHandler); without it these defaults answer, as
// a program with no main flow: no level played, the menus showing, and every move goes nowhere.
// The HUD's subtitles ask MainScreenFlow::IsGiven first: without a flow they sit in the play area.

#include "ZarvoLibHUD/ScreenStates.h"
#include "ZarvoLibWidgets/PopUpItems.h"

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
    // The level-end message's moves.
    virtual void SetIsLeavingZudavOver(bool /*leaving*/) { }
    virtual void SpawnPadRequiredPopUp(PopUpCallback /*callback*/, void* /*userData*/) { }
    virtual void RestartLevel() { }

protected:
    ~IMainScreenFlow() = default;
};

} // namespace ZarvoLib
