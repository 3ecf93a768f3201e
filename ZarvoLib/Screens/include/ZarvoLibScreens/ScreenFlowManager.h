#pragma once
// A small state machine over a state type that maps states to screens and keeps the live one.
// In this form it only holds its current state, current and leaving screens and the switches
// that stop its update and its drawing; no move between screens is requested yet.

#include "VySTL/map.h"
#include "ZarvoLibScreens/BaseScreen.h"

namespace ZarvoLib {

template <class EState>
class ScreenFlowManager {
public:
    // Registers the screen of a state (once, at start-up).
    void AddScreen(EState state, BaseScreen* screen) { maScreens[state] = screen; }

    // One step of the live screen, unless the update is switched off.
    void Update()
    {
        if (!mbUpdateDisabled && mpCurrentScreen)
            mpCurrentScreen->Update();
    }

    EState getCurrentState() const { return meCurrentState; }
    BaseScreen* getCurrentScreen() const { return mpCurrentScreen; }
    // The screen being left while a transition plays; null when none.
    BaseScreen* getLeavingScreen() const { return mpLeavingScreen; }
    bool getUpdateDisabled() const { return mbUpdateDisabled; }
    void setUpdateDisabled(bool disabled) { mbUpdateDisabled = disabled; }
    // While set, the owner draws neither screen.
    bool getDrawDisabled() const { return mbDrawDisabled; }
    void setDrawDisabled(bool disabled) { mbDrawDisabled = disabled; }

private:
    vystl::map<EState, BaseScreen*> maScreens;
    EState meCurrentState{};
    BaseScreen* mpCurrentScreen = nullptr;
    BaseScreen* mpLeavingScreen = nullptr;
    bool mbUpdateDisabled = false;
    bool mbDrawDisabled = false;
};

} // namespace ZarvoLib
