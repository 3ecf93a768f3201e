#pragma once
// The stack of modal pop-ups through which any part of the game shows a message. Static; main
// thread only. In this form no pop-up is ever spawned, so none is ever active.

#include "VySTL/string.h"

namespace ZarvoLib {

class PopUpManager {
public:
    // Pop-ups the stack has room for.
    static constexpr int KI_MAX_POP_UPS = 10;

    // One-time set-up when the view initialises.
    static void Construct();
    // Every step once the game is fully loaded.
    static void Update();
    // True while any pop-up is stacked: screens, HUD elements and saving hold back under it.
    static bool getPopUpActive() { return miOpenPopUps > 0; }

    static int miOpenPopUps;
    // The error code shown with the current pop-up; empty for none.
    static vystl::wstring mErrorCode;

    // Test aids: calls since start (or the last ResetCounters).
    struct Counters {
        int miConstruct = 0;
        int miUpdate = 0;
    };
    static const Counters& GetCounters() { return mCounters; }
    static void ResetCounters() { mCounters = Counters(); }

private:
    static Counters mCounters;
};

} // namespace ZarvoLib
