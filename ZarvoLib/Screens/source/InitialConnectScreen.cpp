/*
 * Walks the player through going online as a state machine that Update advances once per frame:
 * animate in, check the preconditions, run server requests, animate out, switch screen.
 * TryStartProcess does the checks and StartProcess picks the first request still needed. From
 * there the requests chain through static callbacks, which get the screen back from a void pointer
 * and start the next request or a way out. While a request or a pop-up is open Update has no step
 * of its own, so the callback has to move mState on. The ways out through AnimateOutTo share
 * mNextScreen, which is read once the menu has gone.
 */
#include "InitialConnectScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "XnaInput/Buttons.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibView/GamerPicManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;
using State = Network::NetworkManagerState;

InitialConnectScreen* Self(void* screen)
{
    // The cast is exact only because the callbacks are registered with this as an
    // InitialConnectScreen pointer; registering them with a pointer of another type would break
    // it.
    return static_cast<InitialConnectScreen*>(screen);
}

template <class Delegate>
bool Ask(const Delegate& delegate)
{
    // An unset delegate counts as "no": without the terms delegate StartProcess fetches the terms
    // information, and without the log-in delegate a terms answer leads to the account
    // description.
    return delegate != nullptr && delegate();
}

bool IsSilentSignInRunning()
{
    // Without a network manager nothing counts as running, so the silent sign-in wait cannot hang
    // on a missing manager.
    return View::mNetworkManager && View::mNetworkManager->GetSilentSignInManager()->IsSignInRunning();
}

} // namespace

InitialConnectScreen::InitialConnectScreen() = default;

InitialConnectScreen::~InitialConnectScreen()
{
    // The button is a member added to the tree by address, so it is unlinked before its storage
    // goes.
    mBackButton.RemoveFromTree();
}

void InitialConnectScreen::Construct()
{
    QuorvexScreen::Construct();
}

void InitialConnectScreen::OnTransitionIn(AnimationDictionary::EAnimation animation)
{
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->Play();
    }
    // Set even when no animation is asked for, so a new visit starts from the first step and not
    // from the state the last one ended in.
    mState = E_STATE_ANIMATING_IN_BACKGROUND;
}

void InitialConnectScreen::OnEnter()
{
    // Covers an entry that has no animation set yet. When a set exists mState is left alone here,
    // and the entry relies on OnTransitionIn having set it.
    if (mpAnimationSet == nullptr) {
        CreateAnimationSet();
        mState = E_STATE_ANIMATING_IN_BACKGROUND;
    }
    mSignInMenu.Construct();
    AddChild(&mSignInMenu, KI_MENU_LAYER);
    mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CONNECT);
    mSignInMenu.SetMode(SignInMenu::E_MODE_BUSY);
    mSignInMenu.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_TITLE);
    // Detached before it is rebuilt, so that entering again adds it to the tree afresh. It starts
    // hidden; UpdateBack shows it once the screen waits.
    mBackButton.RemoveFromTree();
    mBackButton.Construct();
    mBackButton.setVisible(false);
    AddChild(&mBackButton, KI_BACK_BUTTON_LAYER);
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    if (Network()) {
        Network()->AllowDisconnectMessages();
        Network()->GetSilentSignInManager()->AttemptedFullSignIn();
    }
    QuorvexScreen::OnEnter();
}

void InitialConnectScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mBackButton.RemoveFromTree();
    QuorvexScreen::OnLeave();
}

void InitialConnectScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    // Runs before the switch, so a press takes effect in the same frame: leaving a wait sets the
    // animating-out state, and the switch no longer runs the wait's step, which could open a
    // pop-up or start a request.
    UpdateBack();
    switch (mState) {
    case E_STATE_ANIMATING_IN_BACKGROUND:
        UpdateAnimatingInBackground();
        break;
    case E_STATE_ANIMATING_IN_SIGN:
        UpdateAnimatingInSign();
        break;
    case E_STATE_WAITING_FOR_SILENT_SIGN_IN:
        if (!IsSilentSignInRunning())
            TryStartProcess();
        break;
    case E_STATE_WAITING_FOR_SIGN_IN_OPEN:
        UpdateWaitSignInOpen();
        break;
    case E_STATE_WAITING_FOR_SIGN_IN_CLOSE:
        UpdateWaitSignInClose();
        break;
    case E_STATE_ANIMATING_OUT:
        UpdateAnimatingOut();
        break;
    case E_STATE_LEAVING:
        // mState stays as it is, so the switch is asked for again on each update until the screen
        // is left.
        FlowManager::SnapToScreen(mNextScreen);
        break;
    // The pop-up and server states land here: their callbacks carry on.
    default:
        break;
    }
    QuorvexScreen::Update();
}

bool InitialConnectScreen::IsWaiting() const
{
    // The way back stays closed while the menu is still moving, even if the state is already a
    // waiting one, and once the flow is being left. The pop-up state is not in the list below, as
    // the pop-up's own buttons answer it.
    if (mbIsLeavingFlow || !mSignInMenu.getIsIdle())
        return false;
    switch (mState) {
    case E_STATE_WAITING_FOR_SILENT_SIGN_IN:
    case E_STATE_WAITING_FOR_SIGN_IN_OPEN:
    case E_STATE_WAITING_FOR_SIGN_IN_CLOSE:
    case E_STATE_WAITING_FOR_SERVER:
        return true;
    default:
        return false;
    }
}

void InitialConnectScreen::UpdateBack()
{
    const bool waiting = IsWaiting();
    mBackButton.setVisible(waiting);
    if (!waiting)
        return;
    if (!mBackButton.HasTouched() &&
        !InputManager::ButtonJustPressed(Microsoft::Xna::Framework::PlayerIndex::One,
                                         Microsoft::Xna::Framework::Input::Buttons::B))
        return;
    mBackButton.setVisible(false);
    if (mState == E_STATE_WAITING_FOR_SERVER) {
        // A request is under way: the flow exit cancels a log-in before the menu goes.
        LeaveQuorvexFlow();
    } else {
        // Nothing of ours is under way: as the sign-in question's "no", the game goes on offline.
        AnimateOutTo(FlowManager::E_SCREEN_AUTOSAVE);
    }
}

void InitialConnectScreen::UpdateWaitSignInOpen()
{
    // Tested before the time is added, so a UI that opens in the very update that would reach the
    // bound still counts as opened.
    if (HI::SystemUIOpen()) {
        mState = E_STATE_WAITING_FOR_SIGN_IN_CLOSE;
        return;
    }
    // The platform answers nothing when its sign-in cannot be shown (no social platform in the
    // process, or its server unreachable): after a bound, it counts as unavailable.
    mfSignInUIWait += View::GetGameTimestep();
    // A server reported as unavailable ends the wait at once. Otherwise the time decides: with
    // steps of 1/60 s the 3.0 s bound is reached after about 180 updates.
    if (mfSignInUIWait >= KF_SIGN_IN_UI_OPEN_TIMEOUT || HI::IsPelmarServerUnavailableFunction())
        SpawnPopup_PelmarUnavailable();
}

void InitialConnectScreen::UpdateAnimatingInBackground()
{
    if (StepBackgroundIn())
        mState = E_STATE_ANIMATING_IN_SIGN;
}

void InitialConnectScreen::UpdateAnimatingInSign()
{
    if (StepSignIn())
        TryStartProcess();
}

void InitialConnectScreen::UpdateAnimatingOut()
{
    // The same step function as on the way in; here it follows the closing that AnimateOutTo
    // started.
    if (StepSignIn())
        mState = E_STATE_LEAVING;
}

// Called when the menu has arrived, when the silent sign-in ends and when the sign-in UI closes,
// so the checks are made afresh each time. The first one that fails decides: a player who is not
// signed in while the social platform's server is down gets the unavailable pop-up, not the
// sign-in question. An early return leaves mState alone, so a wait that called it tries again on
// the next update.
void InitialConnectScreen::TryStartProcess()
{
    // A screen leaving the flow, or about to in this update (a lost connection was reported while
    // it waited, for example by the silent sign-in it waited for failing), starts nothing more: a
    // connect now would only fail on its way out and report the same loss a second time.
    if (getIsLeavingFlow() ||
        (Network() != nullptr && Network()->GetNetworkManagerState()->HasDisconnected()))
        return;
    if (IsSilentSignInRunning())
        mState = E_STATE_WAITING_FOR_SILENT_SIGN_IN;
    else if (HI::IsPelmarServerUnavailableFunction())
        SpawnPopup_PelmarUnavailable();
    else if (!HI::IsSignedInToFirstPartyOnline())
        SpawnPopup_1stPartyLogin();
    else if (!HI::IsOnlineAllowed())
        SpawnPopup_OnlineNotAllowed();
    else
        StartProcess();
}

void InitialConnectScreen::StartNext(Network::ServerOperation* operation, OnSuccessCallback onSuccess,
                                     OnFailureCallback onFailure)
{
    // Set before the request starts, so that a callback run from within Start would not have its
    // new state overwritten.
    mState = E_STATE_WAITING_FOR_SERVER;
    Start(mNextOperation, operation, onSuccess, onFailure, this);
}

void InitialConnectScreen::StartLogIn(Network::ServerOperation* operation)
{
    // The first log-in and its follow-ups share these callbacks, so answers can chain: 14 starts
    // the social platform's log-in, a 17 from that adds a persona, and a success then goes on to
    // the account information.
    StartNext(operation, &OnLogInComplete, &OnLogInFailed);
}

// Joins the chain at the first step not yet done: when connected with the terms information
// present but not logged in, it goes straight to the log-in. The callbacks use Network() without a
// test and rely on the null check made here.
void InitialConnectScreen::StartProcess()
{
    if (Network() == nullptr) {
        // No network layer: the game goes on offline.
        AnimateOutTo(FlowManager::E_SCREEN_AUTOSAVE);
        return;
    }
    Network::NetworkRequests* requests = Network()->GetNetworkInputInterface();
    if (!Network::NetworkStateQueries::IsConnectedToCorva()) {
        mSignInMenu.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_TITLE);
        StartNext(requests->Connect(false), &OnConnectingComplete, nullptr);
    } else if (!Ask(State::mHasDownloadedTosInfoDelegate)) {
        StartNext(requests->FetchTosInfo(), &OnDownloadingTosInfoComplete, nullptr);
    } else if (!State::IsLoggedInToCorva()) {
        mSignInMenu.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_DOWNLOAD_LOGGING_IN_TITLE);
        StartLogIn(requests->LogIn());
    } else {
        // Already logged in: leaves at once, without the closing animation or another account
        // fetch.
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_AUTOSAVE);
    }
}

void InitialConnectScreen::OnConnectingComplete(void* screen)
{
    InitialConnectScreen* self = Self(screen);
    const char16_t* message =
        State::mGetConnectionErrorMessageDelegate ? State::mGetConnectionErrorMessageDelegate() : nullptr;
    if (message != nullptr) {
        // The text is copied into the pop-up's string before the message is cleared below. The
        // pop-up has no callback, so the terms request starts behind it without waiting for the
        // player.
        PopUpManager::SpawnPopUp(StringId::ABOUT_LEAVING, vystl::wstring(message),
                                 {{u"ok", StringId::MENU_OK}}, u"ok", u"ok", nullptr, nullptr);
        Network()->GetNetworkInputInterface()->ClearConnectionErrorMessage();
    }
    self->StartNext(Network()->GetNetworkInputInterface()->FetchTosInfo(), &OnDownloadingTosInfoComplete,
                    nullptr);
}

void InitialConnectScreen::OnDownloadingTosInfoComplete(void* screen)
{
    InitialConnectScreen* self = Self(screen);
    self->mSignInMenu.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_DOWNLOAD_LOGGING_IN_TITLE);
    self->StartLogIn(Network()->GetNetworkInputInterface()->LogIn());
}

void InitialConnectScreen::OnLogInComplete(void* screen)
{
    InitialConnectScreen* self = Self(screen);
    if (Network::TelemetryInterface::mSendBootTelemetry)
        Network::TelemetryInterface::mSendBootTelemetry();
    self->StartNext(Network()->GetNetworkInputInterface()->FetchAccountInfo(), &StartAnimateOutNoHeader,
                    nullptr);
}

void InitialConnectScreen::StartAnimateOutNoHeader(void* screen)
{
    Self(screen)->AnimateOutTo(FlowManager::E_SCREEN_AUTOSAVE);
}

// The target must be stored first, as it is read only when the closing animation has ended. The
// new state is not a waiting one, so the back button hides as well.
void InitialConnectScreen::AnimateOutTo(FlowManager::EScreenState next)
{
    mNextScreen = next;
    mState = E_STATE_ANIMATING_OUT;
    mSignInMenu.AnimateOutMenu();
}

void InitialConnectScreen::OnLogInFailed(int error, int sdkError, void* screen)
{
    InitialConnectScreen* self = Self(screen);
    Network::NetworkRequests* requests = Network()->GetNetworkInputInterface();
    switch (error) {
    case KI_ERROR_DISPLAY_LOGIN:
        self->StartLogIn(requests->PelmarLogIn());
        break;
    case KI_ERROR_NO_PERSONA:
        self->StartLogIn(requests->AddPersona());
        break;
    case KI_ERROR_DISPLAY_TOS:
        // One answer, two cases: if the log-in itself succeeded, the terms screen is told to
        // associate the account, and its mode is set before the switch to it; otherwise the player
        // goes to the account description.
        if (Ask(State::mDidLoginSucceedDelegate)) {
            if (FlowManager::mAcceptTOSScreen)
                FlowManager::mAcceptTOSScreen->mMode = AcceptTOSScreen::E_MODE_ASSOCIATE_ACCOUNT;
            self->AnimateOutTo(FlowManager::E_SCREEN_ACCEPT_TOS);
        } else {
            self->AnimateOutTo(FlowManager::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION);
        }
        break;
    case KI_ERROR_DEACTIVATED:
    case KI_ERROR_PERSONA_INACTIVE:
        self->SpawnPopup_Deactivated();
        break;
    case KI_ERROR_TOO_YOUNG:
        self->SpawnPopup_TooYoung();
        break;
    case KI_ERROR_PERSONA_BANNED:
    case KI_ERROR_BANNED:
        self->SpawnPopup_UserBanned();
        break;
    case KI_ERROR_DISABLED:
        self->SpawnPopup_UserDisabled();
        break;
    case KI_ERROR_DISCONNECTED:
        // The base's lost-connection rule reports it.
        break;
    default:
        // The code is stored before the error is shown.
        PopUpManager::SetErrorCode(sdkError);
        Network()->ShowConnectionError();
        self->LeaveQuorvexFlow();
        break;
    }
}

void InitialConnectScreen::UpdateWaitSignInClose()
{
    if (HI::SystemUIOpen())
        return;
    // A changed sign-in drops what was held for the previous player (friends, network view models,
    // pictures) before the checks below run for the new one.
    if (HI::SignInChanged()) {
        HI::ResetFriendsList();
        if (Network()) {
            Network()->SignedInUserChanged();
            Network()->GetNetworkViewModelManager()->Reset();
        }
        if (View::mGamerPicManager)
            View::mGamerPicManager->ClearCache();
    }
    // Closing the UI without signing in fails the sign-in check again, so the question comes back.
    TryStartProcess();
}

// Shared by the pop-ups that end the online attempt. The state set here has no step in Update and
// no back button, so only OnPopupFinished_Quit leads on, to offline play.
void InitialConnectScreen::SpawnQuitPopup(StringId::EStringId title, StringId::EStringId body)
{
    PopUpManager::SpawnPopUp(title, body, {{u"ok", StringId::MENU_OK}}, u"ok", u"ok", &OnPopupFinished_Quit,
                             this);
    mState = E_STATE_POPUP;
}

void InitialConnectScreen::SpawnPopup_UserDisabled()
{
    SpawnQuitPopup(StringId::POPUP_ACCOUNT_DISABLED_ACCESS_TITLE, StringId::POPUP_ACCOUNT_DISABLED_ACCESS);
}

void InitialConnectScreen::SpawnPopup_UserBanned()
{
    SpawnQuitPopup(StringId::POPUP_ACCOUNT_BANNED_TITLE, StringId::POPUP_ACCOUNT_BANNED);
}

void InitialConnectScreen::SpawnPopup_TooYoung()
{
    SpawnQuitPopup(StringId::POPUP_TOO_YOUNG_TITLE, StringId::POPUP_TOO_YOUNG);
}

void InitialConnectScreen::SpawnPopup_OnlineNotAllowed()
{
    SpawnQuitPopup(StringId::POPUP_ONLINE_NOT_ALLOWED_TITLE, StringId::POPUP_ONLINE_NOT_ALLOWED);
}

void InitialConnectScreen::SpawnPopup_Deactivated()
{
    SpawnQuitPopup(StringId::POPUP_ACCOUNT_DEACTIVATED_TITLE, StringId::POPUP_ACCOUNT_DEACTIVATED);
}

void InitialConnectScreen::SpawnPopup_PelmarUnavailable()
{
    SpawnQuitPopup(StringId::POPUP_CONNECTION_ERROR_TITLE, StringId::PELMAR_UNAVAILABLE);
}

void InitialConnectScreen::SpawnPopup_1stPartyLogin()
{
    // The benefit line is the coloured text above the title.
    PopUpManager::SpawnPopUp(
        StringId::POPUP_PELMAR_BENEFIT, StringId::FERROBY_FERROBY, StringId::EMPTY_STRING, {},
        {PopupMenuItem{u"yes", StringId::MENU_YES}, PopupMenuItem{u"no", StringId::MENU_NO}}, u"no", u"yes",
        &OnPopupFinished_1stPartyLogin, this, Color::getOrange(), true);
    mState = E_STATE_POPUP;
}

void InitialConnectScreen::OnPopupFinished_Quit(vystl::wstring /*item*/, void* screen)
{
    Self(screen)->AnimateOutTo(FlowManager::E_SCREEN_AUTOSAVE);
}

void InitialConnectScreen::OnPopupFinished_1stPartyLogin(vystl::wstring item, void* screen)
{
    // Whatever is not "yes" counts as a refusal and goes on offline.
    if (item == u"yes") {
        HI::ShowSignInUI(true);
        Self(screen)->mState = E_STATE_WAITING_FOR_SIGN_IN_OPEN;
        // Restarted on each "yes", so a second attempt gets the full three seconds.
        Self(screen)->mfSignInUIWait = 0.0f;
    } else {
        OnPopupFinished_Quit(item, screen);
    }
}

} // namespace ZarvoLib
