#pragma once
// The screen of the main flow's level-load state: a full-screen transition picture, the loading
// caption and the chosen level's star-threshold panel, while everything the level needs loads in
// small pieces, at most one piece a frame, so that no frame stalls: the in-game texture sheets
// every visit; on the first level of the process the models, the in-game sounds and the one-time
// preparation (the world screen's Construct, the features' Construct and Prepare, the level
// catalogue's Prepare); the presence text; then the level itself, one LoadLevel step a frame.
// Once the level is loaded and the screen has been up for more than one second of real time, the
// caption gives way to a continue button; a touch on it (or pad A) opens the level with its event
// card. An open system UI or a pop-up holds the loading without losing progress.
//
// One instance lives for the process; the flow manager creates it. Main thread only.

#include "XnaSystem/TimeSpan.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/LoadingStarThresholds.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class LevelLoadScreen : public BaseScreen {
public:
    enum EState : int {
        E_STATE_LOADING = 0,
        E_STATE_READY = 1,
    };
    // The picture behind everything, a texture-sheet cell.
    static constexpr const char16_t* K_TRANSITION_IMAGE = u"UI\\ios_style\\ZARVO_BUS_TRANSITION";
    // Real time the screen stays up at least before it offers to continue, seconds (strictly more).
    static constexpr double KD_MINIMUM_SECONDS = 1.0;

    LevelLoadScreen();
    ~LevelLoadScreen() override;

    // Clears every progress flag, the process-wide preparation flag among them.
    void Construct() override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The presence text of the current game mode: PRESENCE_PLAYING_GAME_MODE with the mode's
    // name (empty for a mode without one) in place of "{0}".
    static vystl::wstring PresenceText();

    int getState() const { return miState; }
    bool getIsLevelLoaded() const { return mbLevelLoaded; }
    bool getAreModelsLoaded() const { return mbModelsLoaded; }
    bool getIsAudioLoaded() const { return mbAudioLoaded; }
    bool getAreTextureSheetsLoaded() const { return mbTextureSheetsLoaded; }
    bool getIsPresenceSet() const { return mbPresenceSet; }
    const Button& getContinueButton() const { return mContinueButton; }
    const CGt2dObjectText& getLoadingText() const { return mLoadingText; }

    // The one-time preparation before the first level of the process has run.
    static inline bool mbHasDoneGlobalLevelPrepare = false;

private:
    // One piece of loading work (state loading).
    void LoadStep();
    void SetPresence();

    LoadingStarThresholds mStarThresholds;
    CGt2dObjectImage mTransitionImage;
    CGt2dObjectText mLoadingText;
    Button mContinueButton;
    bool mbLevelLoaded = false;
    bool mbModelsLoaded = false;
    bool mbAudioLoaded = false;
    bool mbTextureSheetsLoaded = false;
    bool mbPresenceSet = false;
    System::TimeSpan mEnterTime;
    int miState = E_STATE_LOADING;
};

} // namespace ZarvoLib
