/*
 * Runs the terms step of the sign-in flow and the account settings as one menu, whose entries
 * depend on the mode. The mode must be set before OnEnter, which builds the menu from it. Update
 * steps a state machine from the background through the menu's entrance to idle, and from there to
 * waiting for the server or animating out. Accepting the terms starts a chain of server
 * operations, whose static callbacks get the screen back as a plain pointer and choose the next
 * state. Exits that animate first record an action, which is carried out when the menu has come to
 * rest.
 */
#include "AcceptTOSScreen.h"

#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/HTTPServerOperation.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibNetwork/ServerOperation.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "AboutScreen.h"
#include "ScreenConstants.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using Keys = ScreenConstants::AcceptTOSScreen;
using State = Network::NetworkManagerState;

// A cast from void* adjusts nothing, so what is passed along must be an AcceptTOSScreen pointer,
// not one to a base class.
AcceptTOSScreen* Self(void* screen)
{
    return static_cast<AcceptTOSScreen*>(screen);
}

} // namespace

AcceptTOSScreen::AcceptTOSScreen() = default;

AcceptTOSScreen::~AcceptTOSScreen()
{
    ReleaseFriendRecommendation();
    mBackButton.RemoveFromTree();
}

void AcceptTOSScreen::Construct()
{
    QuorvexScreen::Construct();
}

void AcceptTOSScreen::StartNext(Network::ServerOperation* operation, OnSuccessCallback onSuccess,
                                OnFailureCallback onFailure)
{
    // One slot serves the whole chain: the acceptance first, then the account fetch started from
    // its success callback. Both callbacks receive this screen, so it must outlive the operation.
    Start(mNextOperation, operation, onSuccess, onFailure, this);
}

void AcceptTOSScreen::OnEnter()
{
    if (mpAnimationSet == nullptr) {
        CreateAnimationSet();
        mState = E_STATE_ANIMATING_IN_BACKGROUND;
    }
    // Cleared before the menu is built, because AddBackToMenu sets it again for the modes that can
    // go back.
    mbHasBackButton = false;
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    mSignInMenu.Construct();
    AddItemsToMenu();
    AddChild(&mSignInMenu, KI_MENU_LAYER);
    // Sent when the screen is entered in this mode. Coming back from the terms review switches the
    // menu without OnEnter, so it sends no second event.
    if (mMode == E_MODE_ACCOUNT_SETTINGS) {
        Network::TelemetryEvent event;
        event.Construct(Network::TelemetryEvent::E_EVENT_TERMS_ENTERED);
        event.Send();
    }
    mbStoringSpammables = false;
    mbSendingFriendRecommendation = false;
    ReleaseFriendRecommendation();
    QuorvexScreen::OnEnter();
}

void AcceptTOSScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    // Kept before the mode is cleared. If no mode is set before the next entry, the menu stays
    // without entries.
    mLastMode = mMode;
    mMode = E_MODE_NONE;
    mbHasBackButton = false;
    ReleaseFriendRecommendation();
    QuorvexScreen::OnLeave();
}

// Adds to whatever the menu holds, so the menu must be freshly constructed or emptied first.
// UpdateAnimatingOut calls this too when it swaps one mode for another.
void AcceptTOSScreen::AddItemsToMenu()
{
    switch (mMode) {
    case E_MODE_CREATE_ACCOUNT:
        mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CREATE);
        mSignInMenu.SetHeading(StringId::SIGN_IN_TOS_ACCEPT_TITLE, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS);
        AddToSToMenu();
        AddSpammablesToMenu(false, false);
        AddAcceptRejectToMenu();
        break;
    case E_MODE_ASSOCIATE_ACCOUNT:
        mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_ASSOCIATE);
        mSignInMenu.SetHeading(StringId::SIGN_IN_TOS_ACCEPT_TITLE, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS);
        AddToSToMenu();
        AddAcceptRejectToMenu();
        break;
    // For reading only: there are no boxes to tick, and going back leads to the account settings.
    case E_MODE_REVIEW_TERMS:
        mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_SETTINGS);
        mSignInMenu.SetHeading(StringId::SIGN_IN_TOS_ACCEPT_TITLE, StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS);
        AddToSToMenu();
        AddBackToMenu();
        break;
    case E_MODE_ACCOUNT_SETTINGS: {
        mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_SETTINGS);
        vystl::map<int, vystl::wstring> parameters;
        // The two values fill the heading's parameters 0 and 1. Without a profile record or an
        // e-mail delegate they are empty, and the heading is still set.
        parameters[0] = Profile::CurrentRecord() ? Profile::GetCurrentPlayerName() : vystl::wstring();
        parameters[1] =
            State::mGetQuorvexEmailDelegate ? State::mGetQuorvexEmailDelegate() : vystl::wstring();
        mSignInMenu.SetHeading(StringId::SIGN_IN_VY_ACCOUNT_TITLE, StringId::SIGN_IN_VY_ACCOUNT_SUBTITLE,
                               parameters);
        mSignInMenu.AddEntry(StringId::SIGN_IN_SETTINGS_REVIEW_TOS, Keys::K_MENU_ITEM_NAME_REVIEW_TOS);
        AddSpammablesToMenu(false, true);
        AddBackToMenu();
        break;
    }
    default:
        break;
    }
}

void AcceptTOSScreen::AddToSToMenu()
{
    mSignInMenu.AddEntry(StringId::SIGN_IN_TOS_VIEW_TOS, Keys::K_MENU_ITEM_VIEW_TOS);
    mSignInMenu.SetEntryHeadingSubTitle(Keys::K_MENU_ITEM_VIEW_TOS,
                                        StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_TOS);
    mSignInMenu.AddEntry(StringId::SIGN_IN_TOS_VIEW_PRIVACY, Keys::K_MENU_ITEM_VIEW_PRIVACY_POLICY);
    mSignInMenu.SetEntryHeadingSubTitle(Keys::K_MENU_ITEM_VIEW_PRIVACY_POLICY,
                                        StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_PRIVACY);
}

void AcceptTOSScreen::AddAcceptRejectToMenu()
{
    // Both boxes start unticked, so Update keeps Continue unselectable until the player ticks one.
    mSignInMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_ACCEPT, Keys::K_MENU_ITEM_NAME_ACCEPT, false);
    mSignInMenu.SetEntryHeadingSubTitle(Keys::K_MENU_ITEM_NAME_ACCEPT,
                                        StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_ACCEPT);
    mSignInMenu.AddCheckBoxEntry(StringId::SIGN_IN_TOS_REJECT, Keys::K_MENU_ITEM_NAME_REJECT, false);
    mSignInMenu.SetEntryHeadingSubTitle(Keys::K_MENU_ITEM_NAME_REJECT,
                                        StringId::SIGN_IN_TOS_ACCEPT_SUBTITLE_REJECT);
    mSignInMenu.AddEntry(StringId::BUTTONPROMPT_CONTINUE, Keys::K_MENU_ITEM_NAME_CONTINUE);
}

void AcceptTOSScreen::AddBackToMenu()
{
    mBackButton.Construct();
    // Hidden until Update finds the background and the menu idle, so it cannot be seen during the
    // entrance.
    mBackButton.setVisible(false);
    AddChild(&mBackButton, KI_BACK_BUTTON_LAYER);
    mSignInMenu.SetBackID(Keys::K_MENU_ITEM_NAME_BACK);
    mbHasBackButton = true;
}

void AcceptTOSScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (mbHasBackButton)
        mBackButton.setVisible(IsAnimationSetIdling() && mSignInMenu.getIsIdle());
    switch (mState) {
    case E_STATE_ANIMATING_IN_BACKGROUND:
        UpdateAnimatingInBackground();
        break;
    case E_STATE_ANIMATING_IN_SIGN:
        UpdateAnimatingInSign();
        break;
    case E_STATE_MENU_IDLE:
        MenuUpdate();
        break;
    case E_STATE_SENDING_SPAMMABLES:
        UpdateSendingSpammables();
        break;
    case E_STATE_ANIMATING_OUT:
        UpdateAnimatingOut();
        break;
    // Waiting for the server lands here: the menu takes no input until a callback changes the
    // state.
    default:
        break;
    }
    QuorvexScreen::Update();
    // Continue exists in the two modes with accept and reject boxes, hence the test. This comes
    // after the state's step, so a box ticked in this frame counts at once.
    if (mSignInMenu.GetEntry(Keys::K_MENU_ITEM_NAME_CONTINUE) != nullptr)
        mSignInMenu.SetIsSelectable(Keys::K_MENU_ITEM_NAME_CONTINUE,
                                    mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_ACCEPT) ||
                                        mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_REJECT));
}

void AcceptTOSScreen::UpdateAnimatingInBackground()
{
    if (StepBackgroundIn())
        mState = E_STATE_ANIMATING_IN_SIGN;
}

void AcceptTOSScreen::UpdateAnimatingInSign()
{
    if (StepSignIn())
        mState = E_STATE_MENU_IDLE;
}

// The action waits until UpdateAnimatingOut finds the menu idle. For E_EXIT_CHANGE_SCREEN the
// caller has to set mNextScreen as well.
void AcceptTOSScreen::AnimateOutTo(EExitAction action)
{
    mExitAction = action;
    mSignInMenu.AnimateOutMenu();
    mState = E_STATE_ANIMATING_OUT;
}

void AcceptTOSScreen::MenuUpdate()
{
    // The boxes are read before and after UpdateMenu to find the one just ticked, which then
    // unticks the other. With Reject ticked, ticking Accept clears Reject in the first test; the
    // second is skipped because rejected was already true. If both were ticked in one frame,
    // Accept would stay. Unticking a box leaves both off.
    const bool accepted = mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_ACCEPT);
    const bool rejected = mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_REJECT);
    const vystl::wstring selected = UpdateMenu();
    if (!accepted && mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_ACCEPT))
        mSignInMenu.SetCheckBoxTrue(Keys::K_MENU_ITEM_NAME_REJECT, false);
    if (!rejected && mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_REJECT))
        mSignInMenu.SetCheckBoxTrue(Keys::K_MENU_ITEM_NAME_ACCEPT, false);

    // The cast gives null when there is no about screen, and choosing a page then does nothing.
    AboutScreen* about = dynamic_cast<AboutScreen*>(FlowManager::mpAboutScreen);
    if (selected == Keys::K_MENU_ITEM_VIEW_TOS || selected == Keys::K_MENU_ITEM_VIEW_PRIVACY_POLICY) {
        if (about) {
            about->DoPopUp();
            // The about screen reads the page when the pop-up is answered, so setting it
            // afterwards is in time. The two constants must match the page numbers of
            // AboutAddresses, where they end up.
            about->setWebPage(selected == Keys::K_MENU_ITEM_VIEW_TOS ? KI_PAGE_TERMS_OF_SERVICE
                                                                     : KI_PAGE_PRIVACY_POLICY);
        }
    } else if (selected == Keys::K_MENU_ITEM_NAME_CONTINUE) {
        if (mSignInMenu.GetCheckBoxIsTrue(Keys::K_MENU_ITEM_NAME_ACCEPT)) {
            // Of the two modes with a Continue entry, this is the one whose menu offers the
            // spammables.
            if (mMode == E_MODE_CREATE_ACCOUNT)
                UpdateStoredSpammables();
            // Set before the operation starts, so that a state chosen by its callback is not
            // overwritten.
            mState = E_STATE_WAITING_FOR_SERVER;
            if (Network())
                StartNext(Network()->GetNetworkInputInterface()->AcceptTOS(true), &OnAcceptTOSComplete,
                          &OnAcceptTOSFailed);
        } else {
            // Continue needs a ticked box, so Reject is ticked here. The player is asked once more
            // before the flow is left.
            SpawnPopup_RejectTosConfirm();
        }
    } else if (selected == Keys::K_MENU_ITEM_NAME_UPDATE) {
        UpdateStoredSpammables();
        StoreSpammableData();
    } else if (selected == Keys::K_MENU_ITEM_NAME_REVIEW_TOS) {
        AnimateOutTo(E_EXIT_SHOW_TERMS_REVIEW);
    } else if (selected == Keys::K_MENU_ITEM_NAME_BACK || (mbHasBackButton && mBackButton.HasTouched())) {
        // The review was opened from the account settings and returns there within this screen;
        // the settings themselves leave the flow.
        if (mMode == E_MODE_REVIEW_TERMS)
            AnimateOutTo(E_EXIT_RETURN_TO_SETTINGS);
        else
            LeaveQuorvexFlow();
    }
}

void AcceptTOSScreen::UpdateAnimatingOut()
{
    // Keeps the menu running while it animates out; whatever it reports as selected is dropped.
    UpdateMenu();
    if (!mSignInMenu.getIsIdle())
        return;
    switch (mExitAction) {
    case E_EXIT_CHANGE_SCREEN:
        FlowManager::SnapToScreen(mNextScreen);
        break;
    case E_EXIT_SHOW_TERMS_REVIEW:
    case E_EXIT_RETURN_TO_SETTINGS:
        // The menu is swapped in place. The old back button and entries go first, then the new
        // mode is set, because AddItemsToMenu reads it and may add a back button of its own. The
        // state resumes at the sign, as the background is already in.
        if (mbHasBackButton) {
            mBackButton.RemoveFromTree();
            mbHasBackButton = false;
        }
        mSignInMenu.RemoveAllEntries();
        mSignInMenu.SetBackID(vystl::wstring());
        mMode = mExitAction == E_EXIT_SHOW_TERMS_REVIEW ? E_MODE_REVIEW_TERMS : E_MODE_ACCOUNT_SETTINGS;
        mState = E_STATE_ANIMATING_IN_SIGN;
        AddItemsToMenu();
        mSignInMenu.AnimateIn();
        break;
    default:
        break;
    }
}

void AcceptTOSScreen::OnAcceptTOSComplete(void* screen)
{
    AcceptTOSScreen* self = Self(screen);
    self->mState = E_STATE_WAITING_FOR_SERVER;
    // Acceptance alone does not leave the screen: the account information is fetched next, and its
    // success moves on to the autosave screen.
    if (Network())
        self->StartNext(Network()->GetNetworkInputInterface()->FetchAccountInfo(),
                        &OnFetchAccountInfoComplete, nullptr);
}

void AcceptTOSScreen::OnFetchAccountInfoComplete(void* screen)
{
    AcceptTOSScreen* self = Self(screen);
    self->mNextScreen = FlowManager::E_SCREEN_AUTOSAVE;
    self->AnimateOutTo(E_EXIT_CHANGE_SCREEN);
}

void AcceptTOSScreen::OnAcceptTOSFailed(int error, int sdkError, void* screen)
{
    AcceptTOSScreen* self = Self(screen);
    // The first code picks the way on; the SDK's code is used just for the general connection
    // error.
    switch (error) {
    case KI_ERROR_TOO_YOUNG:
        self->SpawnPopup_TooYoung();
        break;
    case KI_ERROR_ACCOUNT_REQUIRED:
        // The delegate may be unset, which counts as no existing account and leads to the
        // create-account screen.
        if (State::mEMailHasVyAccountDelegate && State::mEMailHasVyAccountDelegate()) {
            // The account exists but no screen can associate it here: the game goes on offline
            // rather than waiting on a screen that is never shown.
            self->LeaveQuorvexFlow();
        } else {
            self->mNextScreen = FlowManager::E_SCREEN_CREATE_ACCOUNT;
            self->AnimateOutTo(E_EXIT_CHANGE_SCREEN);
        }
        break;
    case KI_ERROR_DISCONNECTED:
        break;
    default:
        PopUpManager::SetErrorCode(sdkError);
        if (Network())
            Network()->ShowConnectionError();
        self->LeaveQuorvexFlow();
        break;
    }
}

void AcceptTOSScreen::SpawnPopup_TooYoung()
{
    // There is a single answer, and its callback leaves the flow without looking at it.
    PopUpManager::SpawnPopUp(StringId::POPUP_TOO_YOUNG_TITLE, StringId::POPUP_TOO_YOUNG,
                             {{u"ok", StringId::MENU_OK}}, u"ok", u"ok", &OnPopupFinished_Quit, this);
}

void AcceptTOSScreen::SpawnPopup_RejectTosConfirm()
{
    PopUpManager::SpawnPopUp(StringId::POPUP_DECLINE_PRIVACY_POLICY_TITLE,
                             StringId::POPUP_DECLINE_PRIVACY_POLICY,
                             {{u"yes", StringId::MENU_YES}, {u"no", StringId::MENU_NO}}, u"no", u"no",
                             &OnPopupFinished_RejectTosConfirm, this);
}

void AcceptTOSScreen::OnPopupFinished_Quit(vystl::wstring /*item*/, void* screen)
{
    Self(screen)->LeaveQuorvexFlow();
}

void AcceptTOSScreen::OnPopupFinished_RejectTosConfirm(vystl::wstring item, void* screen)
{
    // Any answer but "yes" returns to the menu with the boxes as they were, so the player can
    // still accept.
    if (item == u"yes")
        Self(screen)->LeaveQuorvexFlow();
    else
        Self(screen)->mState = E_STATE_MENU_IDLE;
}

} // namespace ZarvoLib
