#pragma once
// The screen between a level and the front end. It shows a "LOADING" text over the transition
// picture and, once that has been drawn, unloads the level, loads the front-end texture sheets a
// little per frame, tells the platform's presence that the player browses the menus, and then
// snaps to the screen it was told to leave to (the rewards after a finished level, the main menu
// after a quit, the challenge results). Nothing runs while the platform's UI or a pop-up is up.

#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibScreens/PlaceholderScreen.h"

namespace ZarvoLib {

class FrontEndLoadScreen : public PlaceholderScreen {
public:
    enum EState : int { E_STATE_LOADING = 1, E_STATE_LEAVING = 2 };
    static constexpr float KF_LOADING_TEXT_HEIGHT = 80.0f;
    static constexpr float KF_PICTURE_SCALE = 1.08f;
    static constexpr const char16_t* K_PICTURE = u"UI\\ios_style\\ZUDAV_BUS_TRANSITION";

    FrontEndLoadScreen();
    ~FrontEndLoadScreen() override;

    void Construct() override;
    // Where the flow goes once the front end is loaded.
    void SetScreenToLeaveTo(EScreenState state) { meScreenToLeaveTo = state; }
    EScreenState getScreenToLeaveTo() const { return meScreenToLeaveTo; }

    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    int getScreenState() const { return miScreenState; }
    bool getLevelUnloaded() const { return mbLevelUnloaded; }
    bool getFrontEndSheetsLoaded() const { return mbFrontEndSheetsLoaded; }
    const CGt2dObjectText& getLoadingText() const { return mLoadingText; }

private:
    // One loading step, run while loading.
    void UpdateIdle();

    CGt2dObjectText mLoadingText;
    CGt2dObjectImage mPicture;
    EScreenState meScreenToLeaveTo = FlowManager::E_SCREEN_REWARDS;
    int miDrawCountAtEntry = 0;
    bool mbFrameDrawn = false;
    bool mbFrontEndSheetsLoaded = false;
    bool mbLevelUnloaded = false;
    bool mbPresenceSet = false;
    int miScreenState = E_STATE_LOADING;
};

} // namespace ZarvoLib
