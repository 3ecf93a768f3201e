#pragma once
// The first screen of the main flow: shown at once, it waits until it has been drawn once, then
// runs one loading step per frame (the view's language content, the platform's achievements, the
// sound table's start-up stage, the fonts, the 23 screen layouts and the texture sheets under their
// real-time budget, the UI image table), moves the view's load state to 1 and 2 on the way, plays
// the studio splash with its looping sound until it ends or the player taps or presses A, and then
// snaps to the save-game selection, or, under the skip-menus preference, straight to the load of
// the first arcade level. The steps wait while the platform's own UI or a pop-up is up.

#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class StartLoadScreen : public PlaceholderScreen {
public:
    enum EStep : int {
        E_STEP_WAIT_FOR_DRAW = 0,
        E_STEP_LANGUAGE = 1,
        E_STEP_ACHIEVEMENTS = 2,
        E_STEP_SOUNDS = 3,
        E_STEP_FONTS = 4,
        E_STEP_ANIMATIONS = 5,
        E_STEP_TEXTURE_SHEETS = 6,
        E_STEP_UI_IMAGES = 7,
        E_STEP_WAIT_FOR_DEFERRED_LOAD = 8,
        E_STEP_START_SPLASH = 9,
        E_STEP_SPLASH = 10,
        E_STEP_DONE = 11,
    };
    // The splash's looping sound.
    static constexpr int KI_SPLASH_SOUND = 181;
    // The level, vehicle and player name of the skip-menus start.
    static constexpr const char16_t* K_SKIP_MENUS_LEVEL = u"arcade1";
    static constexpr const char16_t* K_SKIP_MENUS_VEHICLE = u"medium_player_red";
    static constexpr const char16_t* K_DEFAULT_PLAYER_NAME = u"Player";

    StartLoadScreen();
    // The screens go with the game: the texture sheets this screen loaded go with it.
    ~StartLoadScreen() override;

    void OnEnter() override;
    // Stops the splash sound.
    void OnLeave() override;
    void Update() override;
    // Leaves for the save-game selection, or under the skip-menus preference sets up the first
    // arcade level and snaps to its load.
    void MoveToNextScreen();

    EStep getStep() const { return meStep; }

private:
    // One load step.
    void RunStep();

    EStep meStep = E_STEP_WAIT_FOR_DRAW;
    int miDrawCountAtEntry = 0;
    bool mbLoadedSheets = false;
};

} // namespace ZarvoLib
