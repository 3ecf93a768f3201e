#pragma once
// What the HUD asks of the main screen flow, under the flow manager's own names: whether a menu
// screen is current and whether a level is being played (where the subtitles sit), and the moves
// the level-end message makes (leaving the zudav-over, the pad-required message, restarting the
// level). The flow manager gives its own when the program starts (SetFlow); without one no menu
// screen is current, no level is played and the moves do nothing. Main thread only.

#include "ZarvoLibWidgets/PopUpItems.h"

namespace ZarvoLib {

class HUDScreenFlow {
public:
    struct Flow {
        bool (*mIsIOSStyleScreen)();
        bool (*mIsInGame)();
        void (*mSetIsLeavingZudavOver)(bool leaving);
        void (*mSpawnPadRequiredPopUp)(PopUpCallback callback, void* userData);
        void (*mRestartLevel)();
    };

    // The flow every HUD request reaches from now on; returns the one it replaces.
    static Flow SetFlow(const Flow& flow)
    {
        const Flow replaced = mFlow;
        mFlow = flow;
        return replaced;
    }

    static bool IsIOSStyleScreen() { return Ask(mFlow.mIsIOSStyleScreen); }
    static bool IsInGame() { return Ask(mFlow.mIsInGame); }
    static void SetIsLeavingZudavOver(bool leaving)
    {
        if (mFlow.mSetIsLeavingZudavOver != nullptr)
            mFlow.mSetIsLeavingZudavOver(leaving);
    }
    static void SpawnPadRequiredPopUp(PopUpCallback callback, void* userData)
    {
        if (mFlow.mSpawnPadRequiredPopUp != nullptr)
            mFlow.mSpawnPadRequiredPopUp(callback, userData);
    }
    static void RestartLevel()
    {
        if (mFlow.mRestartLevel != nullptr)
            mFlow.mRestartLevel();
    }

private:
    static inline Flow mFlow{};

    static bool Ask(bool (*answer)()) { return answer != nullptr && answer(); }
};

} // namespace ZarvoLib
