/*
 * Runs an account screen's server requests and its way out of the account flow. Update polls the
 * current slot, hands a finished operation to its callback, promotes the next slot, looks for a
 * lost connection and then steps the exit. The exit waits for a log-in cancel if one is needed,
 * then for the menu to slide out, and then picks the next screen. Callbacks are static and reach
 * the screen through the slot's user data.
 */
#include "QuorvexScreen.h"

#include "XnaCustom/OnscreenKeyboard.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

QuorvexScreen::QuorvexScreen() = default;

QuorvexScreen::~QuorvexScreen()
{
    Empty(mCurrentOperation);
    Empty(mNextOperation);
}

void QuorvexScreen::Construct()
{
    BaseScreen::Construct();
    miAnimationLayer = KI_ANIMATION_LAYER;
}

Network::NetworkManager* QuorvexScreen::Network()
{
    return View::mNetworkManager;
}

void QuorvexScreen::Empty(ServerOperationSlot& slot)
{
    // Deleting null does nothing, so an empty slot may be emptied again. The assignment also
    // clears the callbacks and user data, so none outlives its operation.
    delete slot.mpOperation;
    slot = ServerOperationSlot();
}

void QuorvexScreen::Start(ServerOperationSlot& slot, Network::ServerOperation* operation,
                          OnSuccessCallback onSuccess, OnFailureCallback onFailure, void* userData)
{
    // A request replaced before it was polled is dropped unreported.
    delete slot.mpOperation;
    slot.mpOperation = operation;
    slot.mpOnSuccess = onSuccess;
    slot.mpOnFailure = onFailure;
    slot.mpUserData = userData;
    slot.mbUpdateOperation = true;
}

void QuorvexScreen::CreateAnimationSet()
{
    SwitchAnimsets(mpAnimationSet, AnimationDictionary::E_ANIM_BUS);
    if (mpAnimationSet) {
        mpAnimationSet->Play();
        mpAnimationSet->SetToStartOfIdle();
    }
}

bool QuorvexScreen::IsAnimationSetIdling() const
{
    // A layout that is not loaded holds nothing up.
    return mpAnimationSet == nullptr || mpAnimationSet->IsIdling();
}

// The menu is stepped before the idle test, so it keeps running on frames that return false. A
// caller should move on once this returns true, as another call would animate the menu in and end
// the old screen again.
bool QuorvexScreen::StepBackgroundIn()
{
    UpdateMenu();
    if (!IsAnimationSetIdling())
        return false;
    mSignInMenu.AnimateIn();
    FlowManager::RemoveOldScreen();
    return true;
}

bool QuorvexScreen::StepSignIn()
{
    UpdateMenu();
    return mSignInMenu.getIsIdle();
}

bool QuorvexScreen::IsKeyboardVisible()
{
    return View::mOnscreenKeyboard != nullptr && View::mOnscreenKeyboard->getVisible();
}

vystl::wstring QuorvexScreen::UpdateMenu()
{
    vystl::wstring selected, current;
    // The menu's second output is dropped; callers get just the selected id.
    mSignInMenu.Update(selected, current, IsAnimationSetIdling());
    return selected;
}

void QuorvexScreen::OnEnter()
{
    if (mbPlayMenuTransition)
        View::PlayMenuTransition();
    Empty(mCurrentOperation);
    Empty(mNextOperation);
    // LeaveQuorvexFlow returns early while this flag is set, so without the reset a second visit
    // could not leave the flow.
    mbIsLeavingFlow = false;
    mLeavingState = E_LEAVING_NONE;
}

void QuorvexScreen::OnLeave()
{
    BaseScreen::OnLeave();
    mSignInMenu.Destruct();
}

void QuorvexScreen::OnTransitionOut(AnimationDictionary::EAnimation animation)
{
    // K_NO_ANIMATION keeps the present set, which is still stepped below.
    if (animation != K_NO_ANIMATION) {
        SwitchAnimsets(mpAnimationSet, animation);
        if (mpAnimationSet)
            mpAnimationSet->PlayOut(true);
    }
    if (mpAnimationSet)
        mpAnimationSet->Update();
}

void QuorvexScreen::Update()
{
    if (mCurrentOperation.mpOperation != nullptr) {
        // Kept for the comparison after the callbacks, which may have emptied or refilled the
        // slot. From then on the pointer is compared but not followed.
        Network::ServerOperation* operation = mCurrentOperation.mpOperation;
        if (mCurrentOperation.mbUpdateOperation)
            operation->Update();
        if (operation->IsFinished()) {
            if (operation->IsSuccessful()) {
                if (mCurrentOperation.mpOnSuccess)
                    mCurrentOperation.mpOnSuccess(mCurrentOperation.mpUserData);
            } else if (mCurrentOperation.mpOnFailure) {
                // A failure callback receives each error, KI_ERROR_DISCONNECTED included, and must
                // decide itself whether to leave; the pop-up and exit below run just when there is
                // none.
                mCurrentOperation.mpOnFailure(operation->GetError(), operation->GetSDKError(),
                                              mCurrentOperation.mpUserData);
            } else if (operation->GetError() != KI_ERROR_DISCONNECTED) {
                PopUpManager::SetErrorCode(operation->GetSDKError());
                if (Network())
                    Network()->ShowConnectionError();
                LeaveQuorvexFlow();
            }
            // The callback may have replaced the current operation only through the next slot; the
            // finished one goes now.
            if (mCurrentOperation.mpOperation == operation)
                Empty(mCurrentOperation);
        }
    }
    if (mNextOperation.mpOperation != nullptr) {
        // An unfinished current operation is dropped and never reported.
        delete mCurrentOperation.mpOperation;
        // Ownership moves with the copy, so the next slot is overwritten rather than passed to
        // Empty, which would delete the operation just promoted.
        mCurrentOperation = mNextOperation;
        mNextOperation = ServerOperationSlot();
    }
    if (Network() && Network()->GetNetworkManagerState()->HasDisconnected()) {
        Network()->ShowConnectionError();
        LeaveQuorvexFlow();
    }
    // Placed after the code above that can start the exit, so a menu sent out there gets its first
    // exit step in the same frame.
    UpdateLeavingQuorvexFlow();
    BaseScreen::Update();
}

void QuorvexScreen::LeaveQuorvexFlow()
{
    if (mbIsLeavingFlow)
        return;
    mbIsLeavingFlow = true;
    // With the log-in complete, or no network layer, there is nothing to cancel. The null test
    // here is also what lets the code below use Network() unchecked.
    if (Network::NetworkManagerState::IsLoggedInToCorva() || Network() == nullptr) {
        mLeavingState = E_LEAVING_MENU_OUT;
        mSignInMenu.AnimateOutMenu();
        return;
    }
    // When a callback calls this, its finished operation still fills the current slot, and Start
    // would delete it while Update is using it. The cancel therefore goes to the next slot and is
    // promoted later in that same Update.
    ServerOperationSlot& slot = mCurrentOperation.mpOperation == nullptr ? mCurrentOperation : mNextOperation;
    Start(slot, Network()->GetNetworkInputInterface()->CancelLogin(), &OnCancelLoginComplete,
          &OnCancelLoginFailed, this);
    mLeavingState = E_LEAVING_CANCELLING_LOGIN;
}

void QuorvexScreen::OnCancelLoginComplete(void* userData)
{
    QuorvexScreen* screen = static_cast<QuorvexScreen*>(userData);
    // This state is what UpdateLeavingQuorvexFlow waits for; until it is set, the exit stands
    // still.
    screen->mLeavingState = E_LEAVING_MENU_OUT;
    screen->mSignInMenu.AnimateOutMenu();
}

void QuorvexScreen::OnCancelLoginFailed(int /*error*/, int /*sdkError*/, void* userData)
{
    // A refused cancel leaves the flow all the same.
    OnCancelLoginComplete(userData);
}

void QuorvexScreen::UpdateLeavingQuorvexFlow()
{
    if (mLeavingState != E_LEAVING_MENU_OUT)
        return;
    UpdateMenu();
    if (!mSignInMenu.getIsIdle())
        return;
    // Set before the screen change, so the early return above keeps the exit from running twice.
    mLeavingState = E_LEAVING_DONE;
    const FlowManager::EScreenState current = FlowManager::GetCurrentMainScreen();
    const AcceptTOSScreen* terms = FlowManager::mAcceptTOSScreen;
    // The null test comes before mMode is read. Terms opened for review or from the account
    // settings leave through LeaveSignInFlow; in another mode the terms screen goes on to the
    // autosave screen.
    const bool settingsTerms = current == FlowManager::E_SCREEN_ACCEPT_TOS && terms != nullptr &&
                               (terms->mMode == AcceptTOSScreen::E_MODE_REVIEW_TERMS ||
                                terms->mMode == AcceptTOSScreen::E_MODE_ACCOUNT_SETTINGS);
    if (current == FlowManager::E_SCREEN_CONNECT_TO_FERROBY || settingsTerms)
        FlowManager::LeaveSignInFlow();
    else
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_AUTOSAVE);
}

} // namespace ZarvoLib
