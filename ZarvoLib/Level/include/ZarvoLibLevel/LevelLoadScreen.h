#pragma once
// The screen that loads the chosen level behind its backdrop: the first time in the process it runs
// the one-time preparation (the world screen's Construct, the features' Construct and Prepare, the
// level catalogue's Prepare, which reads every stage's files), then it calls the world screen's
// LoadLevel once per frame until the level is loaded, and opens the level with its event card.
// This form has no picture, tip or button of its own: it moves on as soon as the load is done.

#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class LevelLoadScreen : public PlaceholderScreen {
public:
    LevelLoadScreen() : PlaceholderScreen(FlowManager::E_SCREEN_LEVEL_LOAD) { }

    void OnEnter() override;
    void Update() override;

    // Whether the one-time preparation has run in this process.
    static inline bool mbPrepared = false;

private:
    bool mbLoaded = false;
};

} // namespace ZarvoLib
