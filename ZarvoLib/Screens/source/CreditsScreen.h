#pragma once
// The final credits: the roll scrolls up between two vignettes over the credits layout, under the
// screen's title and its continue button, and the screen leaves as soon as the roll has passed, the
// player presses the pad's A or B button (B is Escape in a window) or taps the screen. Its opener says where it leads: a return callback, used once, else a return state.
// Created once by the flow manager. Main thread only.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibWidgets/BaseScreen.h"
#include "ZarvoLibWidgets/Button.h"
#include "Credits.h"
#include "ZarvoLibScreens/FlowManager.h"

namespace ZarvoLib {

class CreditsScreen : public BaseScreen {
public:
    static constexpr int KI_TEXTURE_PASS_LAYER = 5;
    static constexpr int KI_ROLL_LAYER = 1;
    static constexpr int KI_VIGNETTE_LAYER = 3;
    // The title and the continue button, above the vignettes and the texture pass.
    static constexpr int KI_BUTTON_LAYER = 6;
    // The title's and the continue button's centre line, above the panel the names roll on.
    static constexpr float KF_TITLE_ROW_Y = 120.0f;
    // The title's and the button's distance from the screen's sides.
    static constexpr float KF_ROW_MARGIN = 40.0f;
    // The top vignette's edge, just above where the roll's text is cut.
    static constexpr float KF_TOP_VIGNETTE_Y = 250.0f;

    CreditsScreen();
    ~CreditsScreen() override;

    // Clears the return callback; builds the credits content the roll reads.
    void Construct() override;
    // Builds the roll afresh from the bottom of the screen, the vignettes, the title and the
    // continue button.
    void OnEnter() override;
    // Scrolls the roll and leaves once it has passed or on pad A, pad B or a touch.
    void Update() override;
    void OnLeave() override;

    // Where the credits lead when no return callback is set (the main menu until an opener
    // says otherwise).
    void setReturnState(FlowManager::EScreenState state) { meReturnState = state; }
    FlowManager::EScreenState getReturnState() const { return meReturnState; }
    // Called once instead of moving to the return state.
    void setReturnCallback(void (*callback)()) { mpReturnCallback = callback; }
    bool getLeaving() const { return mbLeaving; }
    const Credits& getRoll() const { return mRoll; }
    const CGt2dObjectImage& getTopVignette() const { return mTopVignette; }
    const CGt2dObjectImage& getBottomVignette() const { return mBottomVignette; }
    const Button& getTitle() const { return mTitle; }
    const Button& getContinueButton() const { return mContinueButton; }

private:
    bool mbLeaving = false;
    Credits mRoll;
    FlowManager::EScreenState meReturnState = FlowManager::E_SCREEN_MAIN_MENU;
    CGt2dObjectImage mTopVignette;
    CGt2dObjectImage mBottomVignette;
    Button mTitle;
    Button mContinueButton;
    void (*mpReturnCallback)() = nullptr;
};

} // namespace ZarvoLib
