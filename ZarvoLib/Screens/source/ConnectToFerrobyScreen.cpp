/*
 * Runs the closing step of a sign-in as a small state machine. OnEnter issues the opt-in query and
 * starts the profile sync, Update frees the finished query and plays the menu in, and
 * UpdateWaiting then polls until neither job is open before it picks the next screen. The query
 * pointer doubles as the wait flag: null means there is no answer left to wait for, so it has to
 * be cleared whenever its operation is handed over or deleted.
 */
#include "ConnectToFerrobyScreen.h"

#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "InitialConnectScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

ConnectToFerrobyScreen::ConnectToFerrobyScreen() = default;

ConnectToFerrobyScreen::~ConnectToFerrobyScreen()
{
    ReleaseFriendsOptIn();
}

void ConnectToFerrobyScreen::Construct()
{
    QuorvexScreen::Construct();
}

void ConnectToFerrobyScreen::ReleaseFriendsOptIn()
{
    // Null makes this a no-op, so OnEnter and the destructor can both call it even after Update
    // has freed the query.
    if (mpFriendsOptInOperation == nullptr)
        return;
    if (Network())
        Network()->GetNetworkViewModelManager()->ReleaseRequest(mpFriendsOptInOperation);
    else
        delete mpFriendsOptInOperation;
    mpFriendsOptInOperation = nullptr;
}

void ConnectToFerrobyScreen::OnEnter()
{
    if (mpAnimationSet == nullptr)
        CreateAnimationSet();
    mSignInMenu.Construct();
    AddChild(&mSignInMenu, KI_MENU_LAYER);
    mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CONNECT);
    mSignInMenu.SetMode(SignInMenu::E_MODE_BUSY);
    mSignInMenu.SetHeading(StringId::SIGN_IN_CONNECT_CONNECTING_DOWNLOAD_LOGGING_IN_TITLE);
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    // A query left from an earlier visit is replaced; only this visit's is waited for.
    ReleaseFriendsOptIn();
    if (Network()) {
        Network()->InitialiseFerrobyConnection();
        mpFriendsOptInOperation = Network()->GetNetworkViewModelManager()->GetFriendsOptInParams();
    }
    mSignInMenu.AnimateIn();
    mState = E_STATE_ANIMATING_IN_SIGN;
    // Started here, ahead of the waiting state, because UpdateWaiting reads an idle manager as a
    // finished sync. A sync already under way is left to run and is waited for in the same manner.
    if (Network() && Network()->GetProfileSyncManager()->IsIdle())
        Network()->GetProfileSyncManager()->Start();
    QuorvexScreen::OnEnter();
}

void ConnectToFerrobyScreen::OnLeave()
{
    // From here Update takes neither state branch, so a late answer can't send the player to
    // another screen.
    mState = E_STATE_LEFT;
    if (Network()) {
        if (Network()->IsLoggedInToServers())
            Network()->FlagHasSignedInThisBoot();
        else
            Network()->ShowConnectionError();
    }
    RemoveFromTreeRecursively();
    QuorvexScreen::OnLeave();
}

void ConnectToFerrobyScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (mpFriendsOptInOperation != nullptr && mpFriendsOptInOperation->IsFinished()) {
        // Its answer is in the view models already; a failed query ends the wait all the same.
        delete mpFriendsOptInOperation;
        mpFriendsOptInOperation = nullptr;
    }
    if (mState == E_STATE_ANIMATING_IN_SIGN) {
        if (StepSignIn())
            mState = E_STATE_WAITING;
    } else if (mState == E_STATE_WAITING) {
        UpdateWaiting();
    }
    QuorvexScreen::Update();
}

void ConnectToFerrobyScreen::UpdateWaiting()
{
    // With no network layer the sync counts as idle and no query was made on entry, so the first
    // waiting update leaves the flow instead of holding the player here.
    const bool syncIdle = Network() == nullptr || Network()->GetProfileSyncManager()->IsIdle();
    if (!syncIdle || mpFriendsOptInOperation != nullptr)
        return;
    const bool loggedIn = Network() != nullptr && Network()->IsLoggedInToServers();
    if (loggedIn)
        Profile::setSeenConnectToFerrobyMessage(true);
    const InitialConnectScreen* connect = FlowManager::mInitialConnectScreen;
    if (loggedIn && connect != nullptr &&
        connect->getConnectionLocation() == InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS) {
        // The mode has to be in place before the snap, which may enter the terms screen.
        if (FlowManager::mAcceptTOSScreen)
            FlowManager::mAcceptTOSScreen->mMode = AcceptTOSScreen::E_MODE_ACCOUNT_SETTINGS;
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_ACCEPT_TOS);
    } else {
        LeaveQuorvexFlow();
    }
}

} // namespace ZarvoLib
