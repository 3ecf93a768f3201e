#pragma once
// The account creation form: e-mail (starting with the online layer's suggestion), password and
// its confirmation, typed on the on-screen keyboard within their maximum lengths, then "submit" or
// "cancel". Submitting checks only that the two passwords are the same; the server judges the
// rest. It creates the account, writes the player's e-mail opt-ins (handed over by the terms
// screen) to it and goes on to the save-game screen. A refusal the screen knows shows its pop-up,
// whose "ok" returns to the form with the texts as typed; any other failure leaves the account
// flow with the connection-error pop-up. The screen's steps wait while the keyboard shows; the
// account-flow base (server answers, a lost connection) runs regardless.
//
// Created once by the flow manager. Main thread only.

#include "VySTL/string.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "QuorvexScreen.h"
#include "ScreenConstants.h"
#include "ZarvoLibWidgets/ButtonPrompt.h"

namespace ZarvoLib {

class CreateAccountScreen : public QuorvexScreen {
public:
    enum EState : int {
        E_STATE_CONSTRUCTED = 0,
        E_STATE_ANIMATING_IN_BACKGROUND = 1,
        E_STATE_ANIMATING_IN_SIGN = 2,
        E_STATE_EDITING_FORM = 3,
        E_STATE_WAITING_FOR_SERVER = 4,
        E_STATE_ANIMATING_OUT = 5,
    };
    using Keys = ScreenConstants::CreateAccountScreen;
    static constexpr const char16_t* K_EDIT_BOX_NAME_EMAIL = Keys::K_EDIT_BOX_NAME_EMAIL;
    static constexpr const char16_t* K_EDIT_BOX_NAME_PASSWORD = Keys::K_EDIT_BOX_NAME_PASSWORD;
    static constexpr const char16_t* K_EDIT_BOX_NAME_CONFIRM_PASSWORD =
        Keys::K_EDIT_BOX_NAME_CONFIRM_PASSWORD;
    static constexpr const char16_t* K_MENU_ITEM_NAME_SEPARATOR = u"separator";
    static constexpr const char16_t* K_MENU_ITEM_NAME_SUBMIT = u"Submit";
    static constexpr const char16_t* K_MENU_ITEM_NAME_CANCEL = u"Cancel";
    // The keyboard's limits.
    static constexpr int KI_MAX_EMAIL_CHARACTERS = 256;
    static constexpr int KI_MAX_PASSWORD_CHARACTERS = 16;
    // The button prompts lie above the form: its three edit boxes' tickers take the menu's layers
    // from just above the list's fades up to the back-button layer, and a ticker's clip frame cuts
    // whatever else lies on its layer.
    static constexpr int KI_PROMPT_LAYER = KI_BACK_BUTTON_LAYER + 1;
    // The server's refusals that the form answers itself. An account that already exists (34),
    // the e-mail named as the duplicate (35), is an e-mail already used: the form sends only the
    // e-mail and the password.
    static constexpr int KI_ERROR_ACCOUNT_EXISTS = 34;
    static constexpr int KI_ERROR_EMAIL_ALREADY_USED = 35;
    static constexpr int KI_ERROR_EMAIL_INVALID = 37;
    static constexpr int KI_ERROR_PASSWORD_TOO_SHORT = 38;
    static constexpr int KI_ERROR_PASSWORD_INVALID = 42;
    // The account was created but has no persona to sign in with yet.
    static constexpr int KI_ERROR_NO_PERSONA = 17;

    CreateAccountScreen();
    ~CreateAccountScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    static void OnSubmitComplete(void* screen);
    static void OnSubmitError(int error, int sdkError, void* screen);
    static void OnStoreSpammablesComplete(void* screen);
    static void OnPopupFinished_General(vystl::wstring item, void* screen);

    int getState() const { return mState; }
    FlowManager::EScreenState getNextScreen() const { return mNextScreen; }
    const vystl::wstring& getLanguage() const { return mLanguage; }

private:
    void UpdateAnimatingInBackground();
    void UpdateAnimatingInSign();
    void UpdateEditForm();
    void ProcessForm();
    void StartSubmit();
    void UpdateAnimatingOut();
    void SpawnPopup_PasswordsDontMatch();
    void SpawnPopup_PasswordTooShort();
    void SpawnPopup_InvalidEmail();
    void SpawnPopup_EmailAlreadyUsed();
    void SpawnErrorPopup(StringId::EStringId title, StringId::EStringId body);

    vystl::wstring mLanguage;
    ButtonPrompt mAssociatePrompt;
    ButtonPrompt mSelectPrompt;
    int mState = E_STATE_CONSTRUCTED;
    FlowManager::EScreenState mNextScreen = FlowManager::E_SCREEN_CREATE_ACCOUNT;
};

} // namespace ZarvoLib
