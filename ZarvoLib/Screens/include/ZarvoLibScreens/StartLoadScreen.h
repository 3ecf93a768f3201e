#pragma once
// The first screen of the main flow, in the least form the game needs until the front end is
// built: shown as a placeholder, it waits until it has been drawn once, then runs one loading step
// per frame (the view's language content; the sound table's start-up stage, the 23 screen layouts
// and the texture sheets under their real-time budget; the UI image table), moves the view's load
// state to 1 and 2 on the way, and once the view's deferred load has run it snaps to the save-game
// selection.

#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class StartLoadScreen : public PlaceholderScreen {
public:
    enum EStep : int {
        E_STEP_WAIT_FOR_DRAW = 0,
        E_STEP_LANGUAGE = 1,
        E_STEP_SOUNDS = 2,
        E_STEP_FONTS = 3,
        E_STEP_ANIMATIONS = 4,
        E_STEP_TEXTURE_SHEETS = 5,
        E_STEP_UI_IMAGES = 6,
        E_STEP_WAIT_FOR_DEFERRED_LOAD = 7,
        E_STEP_DONE = 8,
    };

    StartLoadScreen();
    // The screens go with the game: the texture sheets this screen loaded go with it.
    ~StartLoadScreen() override;

    void OnEnter() override;
    void Update() override;

    EStep getStep() const { return meStep; }

private:
    EStep meStep = E_STEP_WAIT_FOR_DRAW;
    int miDrawCountAtEntry = 0;
    bool mbLoadedSheets = false;
};

} // namespace ZarvoLib
