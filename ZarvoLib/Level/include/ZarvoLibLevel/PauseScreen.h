#pragma once
// The pause menu of a level: the screen of the main flow's pause state, which
// FlowManager::StartPause snaps to after pausing the level and the music (the settings screen,
// opened from here, snaps back to it). Over the PAUSE layout it offers resume, restart and quit to
// the main menu, three picture buttons (the platform's achievements, the settings screen, the
// level's star thresholds) and, while the star panel is up, a back button. Restart and quit ask
// for confirmation in a pop-up first; quitting sends the quit telemetry event.
//
// Resume snaps back to the world and resumes the level when the screen is left; restart and quit
// leave through the flow's own moves, which do not resume through this screen; settings leaves the
// level paused. One instance lives for the process; the flow manager creates it. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibScreens/LoadingStarThresholds.h"
#include "ZarvoLibWidgets/BackButton.h"
#include "ZarvoLibWidgets/Button.h"

namespace ZarvoLib {

class PauseScreen : public BaseScreen {
public:
    // The question the open confirmation pop-up asks.
    enum EPopupReason : int {
        E_POPUP_RESTART = 0,
        E_POPUP_QUIT = 1,
        E_POPUP_QUIT_CHALLENGE = 2,
    };
    enum EState : int {
        E_STATE_COMING_IN = 0,
        E_STATE_IDLE = 1,
        E_STATE_STARS_IN = 2,
        E_STATE_STARS_SHOWN = 3,
        E_STATE_STARS_OUT = 4,
        E_STATE_GOING_OUT = 5,
    };
    // The picture buttons' texture-sheet cells.
    static constexpr const char16_t* K_GAME_SERVICE_IMAGE = u"UI\\ios_style\\GEN_BUTTON_GAME_CENpng";
    static constexpr const char16_t* K_SETTINGS_IMAGE = u"UI\\ios_style\\GEN_BUTTON_SETTINGS";
    static constexpr const char16_t* K_STARS_IMAGE = u"UI\\ios_style\\PAUSE_STAR_BUTTON";
    // The star panel rests this far below its place when hidden, pixels.
    static constexpr float KF_PANEL_BELOW = 700.0f;

    PauseScreen();
    ~PauseScreen() override;

    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    // The menu's layout over the layout animation, every frame.
    using CGt2dFrame::UpdateAnimation;
    void UpdateAnimation();
    // The menu's input while idle.
    void UpdateIdle();
    void SpawnQuitPopUp(EPopupReason reason);
    void SpawnAchievementsPopUp();
    static void OnQuitPopUpFinished(vystl::wstring item, void* userData);
    static void OnAchievementsPopUpFinished(vystl::wstring item, void* userData);

    int getState() const { return miState; }
    EPopupReason getPopupReason() const { return mePopupReason; }
    bool getResumeOnLeave() const { return mbResumeOnLeave; }
    const Button& getTitleButton() const { return mTitleButton; }
    const Button& getResumeButton() const { return mResumeButton; }
    const Button& getRestartButton() const { return mRestartButton; }
    const Button& getQuitButton() const { return mQuitButton; }
    const BackButton& getBackButton() const { return mBackButton; }
    const CGt2dObjectImage& getGameServiceImage() const { return mGameServiceImage; }
    const CGt2dObjectImage& getSettingsImage() const { return mSettingsImage; }
    const CGt2dObjectImage& getStarsImage() const { return mStarsImage; }
    const LoadingStarThresholds& getStarThresholds() const { return mStarThresholds; }

private:
    Animator mAnimator;
    int mSlideInTimeline = -1;
    int mSlideOutTimeline = -1;
    Microsoft::Xna::Framework::Vector2 mPanelCentre;
    BackButton mBackButton;
    Button mTitleButton;
    Button mResumeButton;
    Button mRestartButton;
    Button mQuitButton;
    CGt2dObjectImage mGameServiceImage;
    CGt2dObjectImage mSettingsImage;
    CGt2dObjectImage mStarsImage;
    LoadingStarThresholds mStarThresholds;
    EPopupReason mePopupReason = E_POPUP_RESTART;
    int miState = E_STATE_IDLE;
    bool mbResumeOnLeave = false;
};

} // namespace ZarvoLib
