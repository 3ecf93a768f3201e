#pragma once
// The stand-in for a main screen whose own class is not built yet: while it is on show it fills
// the screen with its state's colour and names its state (once a font is loaded), plays the
// layouts of the transitions that reach it and, as the incoming screen, ends the leaving screen
// once its in-animation idles. A placeholder given a next state moves the flow there when the
// player taps or presses the pad's A button. Each is replaced when its screen is built.
//
// No placeholder is a dead end: unless it is built without one (a load screen that leaves by
// itself), it draws a back button, and the button or the pad's B button (Escape in a window)
// returns where the screen came from, as its own screen will: the vehicle select to
// the event select (to the recommendations for a recommended event), the sign-in entry to where
// the sign-in flow was entered from, any other to the screen it was entered from.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

class PlaceholderScreen : public BaseScreen {
public:
    using EScreenState = FlowManager::EScreenState;

    // The scene layer placeholders join while on show; their layout draws one layer above their
    // backdrop (so a leaving screen's out-animation shows over the incoming backdrop) and the name
    // one above that.
    static constexpr int KI_SCENE_LAYER = 1;
    // The name's layer in the screen.
    static constexpr int KI_NAME_LAYER = 2;
    static constexpr float KF_NAME_HEIGHT = 40.0f;
    // The back button's layer in the screen, over the name.
    static constexpr int KI_BACK_LAYER = 3;

    // next: where a tap moves the flow (E_SCREEN_NONE: nowhere), by the transition of that kind
    // (a snap when the kind is negative). hasBack: the screen offers the way back.
    explicit PlaceholderScreen(EScreenState state, EScreenState next = FlowManager::E_SCREEN_NONE,
                               int transition = -1, bool hasBack = true);
    ~PlaceholderScreen() override;

    // Also sets the layout's layer.
    void Construct() override;
    // Joins the 2D scene; the name shows.
    void OnEnter() override;
    // Plays the layout out; the name hides, so that it does not lie over the incoming screen's.
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    // Leaves the 2D scene.
    void OnLeave() override;
    // Plays the layout, ends the leaving screen once the layout idles, and moves on at a tap.
    void Update() override;

    // Where a tap leads instead of the next state, when set: the screen that opened this one takes
    // the flow back (the credits return to their opener this way).
    void setReturnCallback(void (*callback)()) { mpReturnCallback = callback; }
    EScreenState getState() const { return meState; }
    EScreenState getNextState() const { return meNextState; }
    // The screen the flow left to enter this one (E_SCREEN_NONE before the first entry).
    EScreenState getEnteredFrom() const { return meEnteredFrom; }
    const BackButton& getBackButton() const { return mBackButton; }
    // The fill colour of the state.
    static Color GetStateColour(EScreenState state);

protected:
    // True while this screen is the main flow's current one.
    bool IsCurrent() const;
    // Requests the move to the next state.
    void MoveOn();
    // Requests the move back (see the header's opening).
    void GoBack();

private:
    EScreenState meState;
    EScreenState meNextState;
    int miTransition;
    bool mbHasBack;
    EScreenState meEnteredFrom = FlowManager::E_SCREEN_NONE;
    void (*mpReturnCallback)() = nullptr;
    CGt2dObjectImage mBackdrop;
    CGt2dObjectText mName;
    BackButton mBackButton;
};

} // namespace ZarvoLib
