/*
 * Collects the form's texts and carries them through a chain of server requests. UpdateEditForm
 * sends a submit to ProcessForm, and StartSubmit creates the account; OnSubmitComplete then stores
 * the e-mail opt-ins, and OnStoreSpammablesComplete picks the next screen and plays the menu out.
 * The requests share mNextOperation and run one after another, each started from the callback of
 * the one before. While the state is waiting for the server, Update does no form work, and it is
 * the callbacks that move the screen on.
 */
#include "CreateAccountScreen.h"

#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "SignInEditBoxMenuEntry.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using State = Network::NetworkManagerState;
using EditBox = SignInEditBoxMenuEntry;

// Callbacks are static and get the screen as an untyped pointer. The cast is valid only because
// each request and pop-up here passes a CreateAccountScreen pointer, so a new caller must pass
// exactly that type.
CreateAccountScreen* Self(void* screen)
{
    return static_cast<CreateAccountScreen*>(screen);
}

// The cancel label.
constexpr StringId::EStringId K_CANCEL_LABEL = StringId::BUYNOW_POPUP_CANCEL;

} // namespace

CreateAccountScreen::CreateAccountScreen() = default;

CreateAccountScreen::~CreateAccountScreen()
{
    // Both prompts are members, destroyed after this body, so they are taken out of the tree while
    // they still exist.
    mAssociatePrompt.RemoveFromTree();
    mSelectPrompt.RemoveFromTree();
}

void CreateAccountScreen::Construct()
{
    QuorvexScreen::Construct();
}

void CreateAccountScreen::OnEnter()
{
    if (mpAnimationSet == nullptr) {
        CreateAnimationSet();
        mState = E_STATE_ANIMATING_IN_BACKGROUND;
    }
    // The delegate is optional; with none set the e-mail box simply starts empty.
    const vystl::wstring email = State::mGetSuggestedAccountEmailDelegate
                                     ? State::mGetSuggestedAccountEmailDelegate()
                                     : vystl::wstring();
    // Read once on entry and kept until StartSubmit sends it along with the e-mail and password.
    mLanguage =
        State::mGetSuggestedLanguageDelegate ? State::mGetSuggestedLanguageDelegate() : vystl::wstring();
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);

    mSignInMenu.Construct();
    mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CREATE);
    // The name given to each edit box is the key under which GetEnteredText finds its text later,
    // so ProcessForm and StartSubmit must use the same constants.
    mSignInMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_EMAIL, K_EDIT_BOX_NAME_EMAIL, email,
                                StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_EMAIL,
                                EditBox::KE_ENTRY_BOX_EMAIL, KI_MAX_EMAIL_CHARACTERS);
    mSignInMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_PASSWORD, K_EDIT_BOX_NAME_PASSWORD, vystl::wstring(),
                                StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_PASSWORD,
                                EditBox::KE_ENTRY_BOX_PASSWORD, KI_MAX_PASSWORD_CHARACTERS);
    mSignInMenu.AddEditBoxEntry(StringId::SIGN_IN_CREATE_CONFIRM_PASSWORD, K_EDIT_BOX_NAME_CONFIRM_PASSWORD,
                                vystl::wstring(),
                                StringId::SIGN_IN_CREATE_KEYBOARD_DESCRIPTION_CONFIRM_PASSWORD,
                                EditBox::KE_ENTRY_BOX_PASSWORD, KI_MAX_PASSWORD_CHARACTERS);
    mSignInMenu.AddSeparatorEntry(K_MENU_ITEM_NAME_SEPARATOR);
    mSignInMenu.AddEntry(StringId::MENU_CONTINUE_UPPER, K_MENU_ITEM_NAME_SUBMIT);
    mSignInMenu.AddEntry(K_CANCEL_LABEL, K_MENU_ITEM_NAME_CANCEL);
    AddChild(&mSignInMenu, KI_MENU_LAYER);
    mSignInMenu.SetHeading(StringId::SIGN_IN_CREATE_ACCOUNT_TITLE, StringId::SIGN_IN_CREATE_ACCOUNT_SUBTITLE);

    // Both prompts only show what the buttons do; the screen takes no touch on them.
    mAssociatePrompt.Construct(u"Y", StringId::BUTTONPROMPT_ASSOCIATE_ACCOUNT, ButtonPrompt::E_IMAGE_FIRST);
    mAssociatePrompt.setPosition(Vector2(100.0f, 640.0f));
    mAssociatePrompt.setVisible(true);
    AddChild(&mAssociatePrompt, KI_PROMPT_LAYER);
    mSelectPrompt.Construct(u"A", StringId::BUTTONPROMPT_SELECT, ButtonPrompt::E_TEXT_FIRST);
    mSelectPrompt.setPosition(Vector2(1000.0f, 640.0f));
    mSelectPrompt.setVisible(true);
    AddChild(&mSelectPrompt, KI_PROMPT_LAYER);
    QuorvexScreen::OnEnter();
}

void CreateAccountScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mAssociatePrompt.RemoveFromTree();
    mSelectPrompt.RemoveFromTree();
    QuorvexScreen::OnLeave();
}

void CreateAccountScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (!IsKeyboardVisible()) {
        // The waiting state has no case and falls to the default, which keeps the menu from being
        // read, and a second submit from being made, while a request is running.
        switch (mState) {
        case E_STATE_ANIMATING_IN_BACKGROUND:
            UpdateAnimatingInBackground();
            break;
        case E_STATE_ANIMATING_IN_SIGN:
            UpdateAnimatingInSign();
            break;
        case E_STATE_EDITING_FORM:
            UpdateEditForm();
            break;
        case E_STATE_ANIMATING_OUT:
            UpdateAnimatingOut();
            break;
        default:
            break;
        }
    }
    QuorvexScreen::Update();
}

void CreateAccountScreen::UpdateAnimatingInBackground()
{
    if (StepBackgroundIn())
        mState = E_STATE_ANIMATING_IN_SIGN;
}

void CreateAccountScreen::UpdateAnimatingInSign()
{
    if (StepSignIn())
        mState = E_STATE_EDITING_FORM;
}

void CreateAccountScreen::UpdateEditForm()
{
    // A result that matches neither name leaves the form as it is, and the menu is read again on
    // the next update.
    const vystl::wstring selected = UpdateMenu();
    if (selected == K_MENU_ITEM_NAME_SUBMIT)
        ProcessForm();
    else if (selected == K_MENU_ITEM_NAME_CANCEL)
        LeaveQuorvexFlow();
}

void CreateAccountScreen::ProcessForm()
{
    const vystl::wstring password = mSignInMenu.GetEnteredText(K_EDIT_BOX_NAME_PASSWORD);
    const vystl::wstring confirmation = mSignInMenu.GetEnteredText(K_EDIT_BOX_NAME_CONFIRM_PASSWORD);
    // An exact comparison and nothing more: "abc" against "abC" is stopped here, but two empty
    // boxes are equal and go on to the server.
    if (password != confirmation) {
        SpawnPopup_PasswordsDontMatch();
        return;
    }
    StartSubmit();
}

void CreateAccountScreen::StartSubmit()
{
    // Set before the request starts, so that a state written by one of its callbacks can't be
    // overwritten here.
    mState = E_STATE_WAITING_FOR_SERVER;
    if (Network() == nullptr)
        return;
    Start(mNextOperation,
          Network()->GetNetworkInputInterface()->CreateAccount(
              mSignInMenu.GetEnteredText(K_EDIT_BOX_NAME_EMAIL),
              mSignInMenu.GetEnteredText(K_EDIT_BOX_NAME_PASSWORD), mLanguage),
          &OnSubmitComplete, &OnSubmitError, this);
}

void CreateAccountScreen::UpdateAnimatingOut()
{
    // mNextScreen has been set by OnStoreSpammablesComplete by now, because that callback is also
    // what enters the animating-out state.
    if (StepSignIn())
        FlowManager::SnapToScreen(mNextScreen);
}

// Reached by two routes: straight from CreateAccount, or after AddPersona when the new account had
// no persona. Either way the opt-ins are stored next, so they are written only once the account
// can be used.
void CreateAccountScreen::OnSubmitComplete(void* screen)
{
    CreateAccountScreen* self = Self(screen);
    self->mState = E_STATE_WAITING_FOR_SERVER;
    if (Network())
        Start(self->mNextOperation, Network()->GetNetworkInputInterface()->UpdateSpammablesOnServer(),
              &OnStoreSpammablesComplete, nullptr, self);
}

void CreateAccountScreen::OnStoreSpammablesComplete(void* screen)
{
    CreateAccountScreen* self = Self(screen);
    self->mNextScreen = FlowManager::E_SCREEN_AUTOSAVE;
    self->mState = E_STATE_ANIMATING_OUT;
    self->mSignInMenu.AnimateOutMenu();
}

void CreateAccountScreen::OnSubmitError(int error, int sdkError, void* screen)
{
    CreateAccountScreen* self = Self(screen);
    // Pairs of codes share one answer: 34 and 35 both open the e-mail-already-used pop-up, 38 and
    // 42 both the password one. Code 17 opens none and continues the chain instead. The refusals
    // leave the state at waiting, so the form stays locked until the pop-up is closed.
    switch (error) {
    case KI_ERROR_ACCOUNT_EXISTS:
    case KI_ERROR_EMAIL_ALREADY_USED:
        self->SpawnPopup_EmailAlreadyUsed();
        break;
    case KI_ERROR_EMAIL_INVALID:
        self->SpawnPopup_InvalidEmail();
        break;
    case KI_ERROR_PASSWORD_TOO_SHORT:
    case KI_ERROR_PASSWORD_INVALID:
        self->SpawnPopup_PasswordTooShort();
        break;
    case KI_ERROR_NO_PERSONA:
        // The account exists: it gets its first persona, and the sign-in goes on into the same
        // callbacks, as the initial connect screen does for a log-in.
        if (Network())
            Start(self->mNextOperation, Network()->GetNetworkInputInterface()->AddPersona(),
                  &OnSubmitComplete, &OnSubmitError, self);
        break;
    case KI_ERROR_DISCONNECTED:
        // The base's lost-connection rule reports it.
        break;
    default:
        // The code is stored before the connection error is raised, so that it is already there
        // for the pop-up that reports it. It is the SDK's code, not the one the switch tests.
        PopUpManager::SetErrorCode(sdkError);
        if (Network())
            Network()->ShowConnectionError();
        self->LeaveQuorvexFlow();
        break;
    }
}

void CreateAccountScreen::SpawnErrorPopup(StringId::EStringId title, StringId::EStringId body)
{
    // The pop-up has a single item, so its finish callback has no choice to examine and ignores
    // the item name.
    PopUpManager::SpawnPopUp(title, body, {{u"ok", StringId::MENU_OK}}, u"ok", u"ok",
                             &OnPopupFinished_General, this);
}

void CreateAccountScreen::SpawnPopup_PasswordsDontMatch()
{
    SpawnErrorPopup(StringId::POPUP_CREATE_ACCOUNT_ERROR, StringId::POPUP_PASSWORDS_DONT_MATCH);
}

void CreateAccountScreen::SpawnPopup_PasswordTooShort()
{
    SpawnErrorPopup(StringId::POPUP_CREATE_ACCOUNT_ERROR, StringId::POPUP_PASSWORD_TOO_SHORT);
}

void CreateAccountScreen::SpawnPopup_InvalidEmail()
{
    SpawnErrorPopup(StringId::POPUP_CREATE_ACCOUNT_ERROR, StringId::POPUP_EMAIL_INVALID);
}

void CreateAccountScreen::SpawnPopup_EmailAlreadyUsed()
{
    SpawnErrorPopup(StringId::POPUP_EMAIL_ALREADY_USED_TITLE, StringId::POPUP_EMAIL_ALREADY_USED);
}

void CreateAccountScreen::OnPopupFinished_General(vystl::wstring /*item*/, void* screen)
{
    // After a server refusal this unlocks the form from the waiting state; after a password
    // mismatch the state was already editing and nothing changes. The menu isn't rebuilt, which is
    // why the typed texts are still there.
    Self(screen)->mState = E_STATE_EDITING_FORM;
}

} // namespace ZarvoLib
