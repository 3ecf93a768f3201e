#pragma once
// The table that turns a named screen transition into the pair of layouts the two screens play:
// the leaving screen plays the row's out-animation, the entering screen its in-animation
// (BaseScreen::K_NO_ANIMATION on one side animates only the other screen). Filled once at
// start-up by the game view's initialisation. Static; main thread only.

#include "VySTL/vector.h"
#include "ZarvoLibAnimation/AnimationDictionary.h"

namespace ZarvoLib {

class ScreenTransitions {
public:
    // A transition kind; only the kinds with a row in the table animate.
    enum EScreenTransition : int {
        // The sign-in flow back to the main menu.
        E_TRANSITION_SIGN_IN_TO_MAIN_MENU = 15,
        // The save-game selection to the main menu.
        E_TRANSITION_SAVE_SELECT_TO_MAIN_MENU = 34,
        E_TRANSITION_SETTINGS_TO_ABOUT = 41,
        E_TRANSITION_ABOUT_TO_SETTINGS = 42,
    };

    struct Transition {
        int miKind;
        AnimationDictionary::EAnimation meOut;
        AnimationDictionary::EAnimation meIn;
    };

    // Appends the table's 18 rows (a second call appends a second copy, which GetTransition never
    // reaches).
    static void Construct();
    // The first row of the kind, or null when the kind has none.
    static const Transition* GetTransition(EScreenTransition kind);

    static vystl::vector<Transition> maTransitions;
};

} // namespace ZarvoLib
