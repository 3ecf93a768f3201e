#pragma once
// The screen between a level and the front end, in the least form the flow needs until the front
// end is built: shown as a placeholder, it keeps the state to leave to and, with nothing to unload
// or load yet, snaps there on its first update.

#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class FrontEndLoadScreen : public PlaceholderScreen {
public:
    FrontEndLoadScreen();

    // Where the flow goes once the front end is loaded.
    void SetScreenToLeaveTo(EScreenState state) { meScreenToLeaveTo = state; }
    EScreenState getScreenToLeaveTo() const { return meScreenToLeaveTo; }

    void Update() override;

private:
    EScreenState meScreenToLeaveTo = FlowManager::E_SCREEN_NONE;
};

} // namespace ZarvoLib
