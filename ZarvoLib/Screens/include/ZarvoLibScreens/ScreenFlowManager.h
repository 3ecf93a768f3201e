#pragma once
// A small state machine over a state type that maps states to screens and moves from one screen to
// the next: at once (a snap) or with an animated hand-over (a transition) in which the old screen
// plays its out-animation while the new one plays its in-animation. The game runs two: the main
// screen flow and the in-game screen's overlay flow.
//
// Requests are recorded and performed by the next Update:
// - a snap requested before frame N runs, inside frame N: the old screen's OnLeave, the new
//   screen's OnEnter, the new screen's Update;
// - a transition calls the old screen's OnTransitionOut inside the request; in the next frame the
//   new screen gets OnTransitionIn and OnEnter, then the old screen's Update and the new screen's
//   Update run, and so every frame until RemoveOldScreen (called by the new screen once its
//   in-animation idles) gives the old screen its OnLeave.
// A request for a state without a screen is ignored (and logged). Main thread only.

#include <cstdio>

#include "VySTL/map.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/ScreenTransitions.h"

namespace ZarvoLib {

template <class EState>
class ScreenFlowManager {
public:
    using Transition = ScreenTransitions::Transition;

    // names: the state names indexed by state value (count of them), for the log; may be null.
    explicit ScreenFlowManager(const char16_t* const* names = nullptr, int nameCount = 0)
        : mpaEnumNames(names), miNumEnumNames(nameCount)
    {
    }

    // Registers the screen of a state (once, at start-up). A null screen registers nothing that
    // can be entered.
    void AddScreen(EState state, BaseScreen* screen) { maScreens[state] = screen; }
    BaseScreen* GetScreen(EState state) const
    {
        const auto found = maScreens.find(state);
        return found == maScreens.end() ? nullptr : found->second;
    }

    // One frame of the flow; nothing before the first request.
    void Update()
    {
        if (mbUpdateDisabled)
            return;
        if (!mpCurrentScreen) {
            if (!GetScreen(meNextState))
                return;
            EnterNextScreen();
            if (mbTransitioning && mpTransition)
                mpCurrentScreen->OnTransitionIn(mpTransition->meIn);
            mpCurrentScreen->OnEnter();
        }
        if (mbTransitioning) {
            if (mpLeavingScreen)
                mpLeavingScreen->Update();
        } else if (mpLeavingScreen) {
            mpLeavingScreen->OnLeave();
            mpLeavingScreen = nullptr;
            EnterNextScreen();
            mpCurrentScreen->OnEnter();
        }
        mpCurrentScreen->Update();
    }

    // Requests a move without animation. The current screen stays current until the next Update.
    void SnapToScreen(EState state)
    {
        if (!CanEnter(state))
            return;
        mePreviousState = meCurrentState;
        meNextState = state;
        mpLeavingScreen = mpCurrentScreen;
        mbTransitioning = false;
    }

    // Requests an animated move with a row of the transition table; the current screen plays the
    // row's out-animation at once. Without a row the move is a snap. A second transition requested
    // before the first is entered only changes where it goes.
    void TransitionToNextScreen(EState state, const Transition* row)
    {
        if (!row) {
            SnapToScreen(state);
            return;
        }
        if (!CanEnter(state))
            return;
        meNextState = state;
        mpTransition = row;
        mbTransitioning = true;
        if (!mpCurrentScreen)
            return;
        mePreviousState = meCurrentState;
        mpLeavingScreen = mpCurrentScreen;
        mpLeavingScreen->OnTransitionOut(row->meOut);
        mpCurrentScreen = nullptr;
    }

    // Ends the leaving screen (OnLeave); nothing when there is none.
    void RemoveOldScreen()
    {
        if (!mpLeavingScreen)
            return;
        mpLeavingScreen->OnLeave();
        mpLeavingScreen = nullptr;
    }

    // Forgets the current and the leaving screen without calling them (the owner has let them go).
    void Forget()
    {
        mpCurrentScreen = nullptr;
        mpLeavingScreen = nullptr;
        mbTransitioning = false;
    }

    EState getCurrentState() const { return meCurrentState; }
    EState getNextState() const { return meNextState; }
    EState getPreviousState() const { return mePreviousState; }
    // Null between a transition request and the next Update.
    BaseScreen* getCurrentScreen() const { return mpCurrentScreen; }
    // The screen being left; null when none.
    BaseScreen* getLeavingScreen() const { return mpLeavingScreen; }
    bool getIsTransitioning() const { return mbTransitioning; }
    const Transition* getTransition() const { return mpTransition; }
    bool getUpdateDisabled() const { return mbUpdateDisabled; }
    void setUpdateDisabled(bool disabled) { mbUpdateDisabled = disabled; }
    // While set, the owner draws neither screen.
    bool getDrawDisabled() const { return mbDrawDisabled; }
    void setDrawDisabled(bool disabled) { mbDrawDisabled = disabled; }

private:
    void EnterNextScreen()
    {
        mpCurrentScreen = GetScreen(meNextState);
        meCurrentState = meNextState;
    }

    bool CanEnter(EState state) const
    {
        if (GetScreen(state))
            return true;
        const int value = static_cast<int>(state);
        const char16_t* name =
            mpaEnumNames && value >= 0 && value < miNumEnumNames ? mpaEnumNames[value] : u"";
        char narrow[64] = {};
        for (size_t i = 0; name[i] != 0 && i + 1 < sizeof narrow; ++i)
            narrow[i] = name[i] < 0x80 ? static_cast<char>(name[i]) : '?';
        std::fprintf(stderr, "Screen flow: no screen for state %d %s; the request is ignored\n", value,
                     narrow);
        return false;
    }

    vystl::map<EState, BaseScreen*> maScreens;
    EState meNextState{};
    EState meCurrentState{};
    EState mePreviousState{};
    BaseScreen* mpCurrentScreen = nullptr;
    BaseScreen* mpLeavingScreen = nullptr;
    bool mbUpdateDisabled = false;
    bool mbDrawDisabled = false;
    const Transition* mpTransition = nullptr;
    bool mbTransitioning = false;
    const char16_t* const* mpaEnumNames;
    int miNumEnumNames;
};

} // namespace ZarvoLib
