#pragma once
// The entry of the account flow. It checks the platform's preconditions (no silent sign-in
// running, the social platform's server available, the player signed in to the platform's online
// service, online play allowed), then connects to the online services, downloads the terms
// information, logs in and fetches the account information, and leaves to the save-game screen.
// Log-in answers that need more go on to the terms acceptance screen (an existing account) or the
// account description screen (none yet); account problems end in a pop-up after which the game
// goes on offline.
//
// It also keeps where the flow was entered from (the connection location), which
// FlowManager::LeaveSignInFlow reads back once when the flow ends.
//
// No wait holds the player: while the screen waits (for a silent sign-in, the social platform's
// sign-in UI or a server) its back button and the pad's B leave the flow as the pop-ups' "no"
// does (a log-in under way is cancelled first), and a sign-in UI that has not opened
// KF_SIGN_IN_UI_OPEN_TIMEOUT seconds of game time after the player asked for it ends in the
// social platform's unavailable pop-up. Created once by the flow manager. Main thread only.

#include "ZarvoLibScreens/FlowManager.h"
#include "QuorvexScreen.h"
#include "ZarvoLibWidgets/BackButton.h"

namespace ZarvoLib {

class InitialConnectScreen : public QuorvexScreen {
public:
    // Where the sign-in flow was entered from. No screen sets 1, 3, 4 or 5 (3: the challenges,
    // 4: the recommends screen).
    enum EConnectionLocation : int {
        E_CONNECTION_LOCATION_NONE = 0,
        E_CONNECTION_LOCATION_MAIN_MENU = 2,
        E_CONNECTION_LOCATION_CHALLENGES = 3,
        E_CONNECTION_LOCATION_RECOMMENDS = 4,
        E_CONNECTION_LOCATION_SETTINGS = 6,
        E_CONNECTION_LOCATION_FERROBY = 7,
    };
    enum EState : int {
        E_STATE_CONSTRUCTED = 0,
        E_STATE_ANIMATING_IN_BACKGROUND = 1,
        E_STATE_ANIMATING_IN_SIGN = 2,
        E_STATE_WAITING_FOR_SILENT_SIGN_IN = 3,
        E_STATE_WAITING_FOR_SIGN_IN_OPEN = 4,
        E_STATE_WAITING_FOR_SIGN_IN_CLOSE = 5,
        E_STATE_POPUP = 6,
        E_STATE_WAITING_FOR_SERVER = 7,
        E_STATE_ANIMATING_OUT = 8,
        E_STATE_LEAVING = 9,
    };
    // The log-in answers the screen acts on itself.
    static constexpr int KI_ERROR_DISPLAY_LOGIN = 14;
    static constexpr int KI_ERROR_NO_PERSONA = 17;
    static constexpr int KI_ERROR_DISPLAY_TOS = 19;
    static constexpr int KI_ERROR_DEACTIVATED = 20;
    static constexpr int KI_ERROR_TOO_YOUNG = 27;
    static constexpr int KI_ERROR_PERSONA_BANNED = 29;
    static constexpr int KI_ERROR_PERSONA_INACTIVE = 30;
    static constexpr int KI_ERROR_BANNED = 32;
    static constexpr int KI_ERROR_DISABLED = 33;
    // How long the social platform's sign-in UI may take to open, in seconds of game time.
    static constexpr float KF_SIGN_IN_UI_OPEN_TIMEOUT = 3.0f;

    InitialConnectScreen();
    ~InitialConnectScreen() override;

    void Construct() override;
    void LoadContent() override { }
    void UnloadContent() override { }
    void OnTransitionIn(AnimationDictionary::EAnimation animation) override;
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;

    void SetConnectionLocation(EConnectionLocation location) { meConnectionLocation = location; }
    // The stored location, which becomes none.
    EConnectionLocation RetrieveConnectionLocation()
    {
        const EConnectionLocation location = meConnectionLocation;
        meConnectionLocation = E_CONNECTION_LOCATION_NONE;
        return location;
    }
    // The stored location, kept (the connect-to-Ferroby screen tests it).
    EConnectionLocation getConnectionLocation() const { return meConnectionLocation; }

    static void OnConnectingComplete(void* screen);
    static void OnDownloadingTosInfoComplete(void* screen);
    static void OnLogInComplete(void* screen);
    static void OnLogInFailed(int error, int sdkError, void* screen);
    static void StartAnimateOutNoHeader(void* screen);
    static void OnPopupFinished_Quit(vystl::wstring item, void* screen);
    static void OnPopupFinished_1stPartyLogin(vystl::wstring item, void* screen);

    int getState() const { return mState; }
    FlowManager::EScreenState getNextScreen() const { return mNextScreen; }
    const BackButton& getBackButton() const { return mBackButton; }
    // The screen is waiting for something it does not control, and its way back is open.
    bool IsWaiting() const;

private:
    void TryStartProcess();
    void StartProcess();
    void UpdateWaitSignInClose();
    void UpdateAnimatingInBackground();
    void UpdateAnimatingInSign();
    void UpdateAnimatingOut();
    void UpdateWaitSignInOpen();
    // The back button or B while the screen waits: the flow is left.
    void UpdateBack();
    void StartNext(Network::ServerOperation* operation, OnSuccessCallback onSuccess,
                   OnFailureCallback onFailure);
    void StartLogIn(Network::ServerOperation* operation);
    // Leaves to the save-game screen: the game goes on offline.
    void AnimateOutTo(FlowManager::EScreenState next);
    void SpawnQuitPopup(StringId::EStringId title, StringId::EStringId body);
    void SpawnPopup_UserDisabled();
    void SpawnPopup_UserBanned();
    void SpawnPopup_TooYoung();
    void SpawnPopup_OnlineNotAllowed();
    void SpawnPopup_Deactivated();
    void SpawnPopup_PelmarUnavailable();
    void SpawnPopup_1stPartyLogin();

    int mState = E_STATE_CONSTRUCTED;
    EConnectionLocation meConnectionLocation = E_CONNECTION_LOCATION_NONE;
    FlowManager::EScreenState mNextScreen = FlowManager::E_SCREEN_INITIAL_CONNECT;
    BackButton mBackButton;
    // Game time spent waiting for the sign-in UI to open, in seconds.
    float mfSignInUIWait = 0.0f;
};

} // namespace ZarvoLib
