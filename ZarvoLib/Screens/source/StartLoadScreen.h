#pragma once
// The first screen of the main flow: it puts the studio still on the screen at once, waits until it
// has been drawn once, then
// runs one loading step per frame (the view's language content, the platform's achievements, the
// sound table's start-up stage, the fonts, the 23 screen layouts and the texture sheets under their
// real-time budget, the UI image table), moves the view's load state to 1 and 2 on the way, plays
// the studio splash with its looping sound until it ends or the player taps or presses A, and then
// snaps to the save-game selection, or, under the skip-menus preference, straight to the load of
// the first arcade level. The steps wait while the platform's own UI or a pop-up is up.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWidgets/BaseScreen.h"

namespace ZarvoLib {

class StartLoadScreen : public BaseScreen {
public:
    enum EStep : int {
        // Waits for the still to be drawn, then loads the language content in the same call.
        E_STEP_WAIT_FOR_DRAW = 0,
        E_STEP_ACHIEVEMENTS = 1,
        E_STEP_SOUNDS = 2,
        E_STEP_FONTS = 3,
        E_STEP_ANIMATIONS = 4,
        E_STEP_TEXTURE_SHEETS = 5,
        // Loads the UI images and asks the view for its deferred load, which it runs in its next
        // update while the splash starts.
        E_STEP_UI_IMAGES = 6,
        E_STEP_START_SPLASH = 7,
        E_STEP_SPLASH = 8,
        E_STEP_DONE = 9,
    };
    // The splash's looping sound.
    static constexpr int KI_SPLASH_SOUND = AudioDictionary::E_AMBIENCE_GENERIC_TRAFFIC;
    // The level, vehicle and player name of the skip-menus start.
    static constexpr const char16_t* K_SKIP_MENUS_LEVEL = u"arcade1";
    static constexpr const char16_t* K_SKIP_MENUS_VEHICLE = VehicleRows::KS_MEDIUM_PLAYER_RED;
    static constexpr const char16_t* K_DEFAULT_PLAYER_NAME = u"Player";
    // The full-screen still shown while the game loads, drawn under the splash layout.
    static constexpr const char16_t* K_STILL_TEXTURE = u"STARTLOAD/QUENLARISGAMES_STILL";
    // The layer of the screen's layout; the still lies under it at layer 0.
    static constexpr int KI_BASE_LAYER = 3;

    StartLoadScreen();
    // The screens go with the game: the texture sheets this screen loaded go with it.
    ~StartLoadScreen() override;

    // Shows the still, loads the first font and joins the 2D scene.
    void OnEnter() override;
    // Stops the splash sound and lets the layout and the still's texture go.
    void OnLeave() override;
    void Update() override;
    // Leaves for the save-game selection, or under the skip-menus preference sets up the first
    // arcade level and snaps to its load.
    void MoveToNextScreen();

    EStep getStep() const { return meStep; }
    const CGt2dObjectImage& getStill() const { return mStill; }

private:
    // True while this screen is the main flow's current one.
    bool IsCurrent() const;
    // One load step.
    void RunStep();
    void ReleaseStill();

    EStep meStep = E_STEP_WAIT_FOR_DRAW;
    int miDrawCountAtEntry = 0;
    bool mbLoadedSheets = false;
    CGt2dObjectImage mStill;
    CGt2dObjectImage::Texture2D* mpStillTexture = nullptr;
};

} // namespace ZarvoLib
