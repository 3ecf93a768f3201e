#pragma once
// Tells a player who has no online account yet what one brings, by the current profile's name,
// and offers to create one (on to the terms acceptance screen in its new-account mode, then the
// account creation screen) or to decline (the account flow ends and the game goes on offline).
// The screen's steps wait while the on-screen keyboard shows; the account-flow base (a lost
// connection) runs regardless. Created once by the flow manager. Main thread only.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "QuorvexScreen.h"
#include "ScreenConstants.h"
#include "ZarvoLibWidgets/ButtonPrompt.h"

namespace ZarvoLib {

class CreateAccountDescriptionScreen : public QuorvexScreen {
public:
    enum EState : int {
        E_STATE_CONSTRUCTED = 0,
        E_STATE_ANIMATING_IN_BACKGROUND = 1,
        E_STATE_ANIMATING_IN_SIGN = 2,
        E_STATE_IDLE = 3,
        E_STATE_ANIMATING_OUT = 4,
    };
    using Keys = ScreenConstants::CreateAccountDescriptionScreen;
    static constexpr const char16_t* K_MENU_ITEM_NAME_SEPARATOR = Keys::K_MENU_ITEM_NAME_SEPARATOR;
    static constexpr const char16_t* K_MENU_ITEM_NAME_CREATE_ACCOUNT = Keys::K_MENU_ITEM_NAME_CREATE_ACCOUNT;
    static constexpr const char16_t* K_MENU_ITEM_NAME_DECLINE = Keys::K_MENU_ITEM_NAME_DECLINE;
    // The create entry is smaller than the menu's default entry.
    static constexpr float KF_CREATE_ENTRY_HEIGHT = 32.0f;
    static constexpr float KF_TEXT_HEIGHT = 22.0f;
    static constexpr int KI_TEXT_LINES = 9;
    static constexpr float KF_TEXT_INDENT = -32.0f;
    // The entries start this far below the description.
    static constexpr float KF_ENTRIES_GAP = 80.0f;

    CreateAccountDescriptionScreen();
    ~CreateAccountDescriptionScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    int getState() const { return mState; }
    const CGt2dObjectText& getDescriptionText() const { return mDescriptionText; }

private:
    void UpdateAnimatingInBackground();
    void UpdateAnimatingInSign();
    void UpdateIdle();
    void UpdateAnimatingOut();

    CGt2dObjectText mDescriptionText;
    ButtonPrompt mSelectPrompt;
    int mState = E_STATE_CONSTRUCTED;
};

} // namespace ZarvoLib
