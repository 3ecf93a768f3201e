#pragma once
// The account flow's terms screen, in four modes that the screen leading here sets in mMode before
// the flow switches: accepting the terms while creating an account (with the two marketing e-mail
// opt-ins), accepting them for an existing account, the account settings page (review the terms,
// change the e-mail opt-ins and the friend-recommendation opt-in, then "update"), and the terms
// review page reached from the settings page. "accept" and "reject" exclude each other and
// "continue" is selectable only while one of them is ticked; the terms and privacy entries only
// ask the about screen to confirm leaving the game for the document.
//
// The e-mail choices are handed to the online layer (UpdateStoredSpammables) and written to the
// account (UpdateSpammablesOnServer); the friend-recommendation choice goes to the social service
// as a query and, once it succeeds, into the view-model cache. The settings-updated pop-up shows
// only after both requests have succeeded, in either order.
//
// Created once by the flow manager; every visit starts in OnEnter and ends in OnLeave, which keeps
// the mode as mLastMode and resets mMode. Main thread only.

#include "VySTL/string.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "QuorvexScreen.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

namespace Network {
class HTTPServerOperation;
} // namespace Network

class AcceptTOSScreen : public QuorvexScreen {
public:
    enum EMode : int {
        E_MODE_NONE = 0,
        E_MODE_CREATE_ACCOUNT = 1,
        E_MODE_ASSOCIATE_ACCOUNT = 2,
        E_MODE_REVIEW_TERMS = 3,
        E_MODE_ACCOUNT_SETTINGS = 4,
    };
    enum EState : int {
        E_STATE_NONE = 0,
        E_STATE_ANIMATING_IN_BACKGROUND = 1,
        E_STATE_ANIMATING_IN_SIGN = 2,
        E_STATE_MENU_IDLE = 3,
        E_STATE_WAITING_FOR_SERVER = 4,
        E_STATE_SENDING_SPAMMABLES = 5,
        E_STATE_ANIMATING_OUT = 6,
    };
    // What the end of the menu's out animation does.
    enum EExitAction : int {
        E_EXIT_RETURN_TO_SETTINGS = 0,
        E_EXIT_SHOW_TERMS_REVIEW = 1,
        E_EXIT_CHANGE_SCREEN = 2,
    };
    // The refusals of the terms that the screen answers itself.
    static constexpr int KI_ERROR_ACCOUNT_REQUIRED = 16;
    static constexpr int KI_ERROR_TOO_YOUNG = 27;
    // The link selectors of the about screen's pop-up.
    static constexpr int KI_PAGE_PRIVACY_POLICY = 0;
    static constexpr int KI_PAGE_TERMS_OF_SERVICE = 1;

    AcceptTOSScreen();
    ~AcceptTOSScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    static void OnAcceptTOSComplete(void* screen);
    static void OnAcceptTOSFailed(int error, int sdkError, void* screen);
    static void OnFetchAccountInfoComplete(void* screen);
    static void OnStoreSpammableComplete(void* screen);
    static void OnPopupFinished_Quit(vystl::wstring item, void* screen);
    static void OnPopupFinished_RejectTosConfirm(vystl::wstring item, void* screen);
    static void OnPopupFinished_SettingsUpdated(vystl::wstring item, void* screen);

    int getState() const { return mState; }
    int getExitAction() const { return mExitAction; }
    FlowManager::EScreenState getNextScreen() const { return mNextScreen; }
    bool getHasBackButton() const { return mbHasBackButton; }
    const BackButton& getBackButton() const { return mBackButton; }
    bool getIsStoringSpammables() const { return mbStoringSpammables; }
    bool getIsSendingFriendRecommendation() const { return mbSendingFriendRecommendation; }

    // Written by the screens that lead here; read by the flow exit and the terms display.
    int mMode = E_MODE_NONE;
    int mLastMode = E_MODE_NONE;

private:
    void AddItemsToMenu();
    void AddToSToMenu();
    void AddAcceptRejectToMenu();
    void AddBackToMenu();
    void MenuUpdate();
    void UpdateAnimatingInBackground();
    void UpdateAnimatingInSign();
    void UpdateAnimatingOut();
    void SpawnPopup_TooYoung();
    void SpawnPopup_RejectTosConfirm();
    // Starts the request into the next slot.
    void StartNext(Network::ServerOperation* operation, OnSuccessCallback onSuccess,
                   OnFailureCallback onFailure);
    void AnimateOutTo(EExitAction action);
    // The opt-ins.
    void AddSpammablesToMenu(bool onlyNotAllowed, bool withUpdateEntry);
    void UpdateStoredSpammables();
    void StoreSpammableData();
    void UpdateSendingSpammables();
    void SpawnPopup_SettingsUpdated();
    // Hands a friend-recommendation request still held back to the queue.
    void ReleaseFriendRecommendation();

    int mState = E_STATE_NONE;
    int mExitAction = E_EXIT_CHANGE_SCREEN;
    FlowManager::EScreenState mNextScreen = FlowManager::E_SCREEN_ACCEPT_TOS;
    Network::HTTPServerOperation* mpFriendRecommendationOperation = nullptr;
    BackButton mBackButton;
    bool mbHasBackButton = false;
    bool mbVyEmailOffered = false;
    bool mbThirdPartyEmailOffered = false;
    bool mbStoringSpammables = false;
    bool mbSendingFriendRecommendation = false;
};

} // namespace ZarvoLib
