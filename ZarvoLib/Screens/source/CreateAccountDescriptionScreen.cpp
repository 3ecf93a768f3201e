/*
 * Drives a two-choice menu with a text block above its entries. OnEnter rebuilds the menu, the
 * description and the prompt, and measures the description to place the entries below it; Update
 * then steps through the states from background to menu to idle. Choosing to create an account
 * sets the terms screen's mode and plays the menu out before the screen changes, while declining
 * leaves the flow at once.
 */
#include "CreateAccountDescriptionScreen.h"

#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

CreateAccountDescriptionScreen::CreateAccountDescriptionScreen() = default;

CreateAccountDescriptionScreen::~CreateAccountDescriptionScreen()
{
    // The prompt is a member and is destroyed right after this body, so it leaves the tree first.
    mSelectPrompt.RemoveFromTree();
}

void CreateAccountDescriptionScreen::Construct()
{
    QuorvexScreen::Construct();
}

void CreateAccountDescriptionScreen::OnEnter()
{
    // The opening state is set only together with a new animation set; if one is still there,
    // mState stays as it was.
    if (mpAnimationSet == nullptr) {
        CreateAnimationSet();
        mState = E_STATE_ANIMATING_IN_BACKGROUND;
    }
    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    mSignInMenu.Construct();
    mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, StringId::SIGN_IN_SUBHEADING_CREATE);
    mSignInMenu.AddSeparatorEntry(K_MENU_ITEM_NAME_SEPARATOR);
    mSignInMenu.AddEntry(StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_CREATE, K_MENU_ITEM_NAME_CREATE_ACCOUNT,
                         KF_CREATE_ENTRY_HEIGHT);
    mSignInMenu.AddEntry(StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_DECLINE, K_MENU_ITEM_NAME_DECLINE);
    mSignInMenu.SetMode(SignInMenu::E_MODE_TITLE_ONLY);
    AddChild(&mSignInMenu, KI_MENU_LAYER);

    mDescriptionText.Construct();
    mDescriptionText.setHandle(Vector2(0.0f, 0.0f));
    mDescriptionText.setFont(Fonts::mVySSanConItaFont);
    mDescriptionText.setTextHeight(KF_TEXT_HEIGHT);
    mDescriptionText.setColour(Color::getDarkGray());
    mDescriptionText.setWordWrap(true);
    mDescriptionText.setBoxWidth(SignInMenu::KF_BOX_WIDTH);
    // Room for the full line count: 9 lines of 22 make a box 198 high. It reads the text height
    // back, so that has to be set beforehand.
    mDescriptionText.setBoxHeight(static_cast<float>(KI_TEXT_LINES) * mDescriptionText.getTextHeight());
    mDescriptionText.setIndent(KF_TEXT_INDENT);
    // The description names the current profile's player.
    mDescriptionText.SetStringParam(0, Profile::CurrentRecord() ? Profile::GetCurrentPlayerName()
                                                                : vystl::wstring());
    mDescriptionText.setStringID(StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_TEXT);
    mDescriptionText.setPosition(Vector2(98.0f, 19.0f));
    mSignInMenu.AddChild(&mDescriptionText, KI_ANIMATION_LAYER + 4);
    // Measured only once the font, wrapping and string are set, since they decide the size. A
    // description measuring 198 puts the entries at 198 + 80 = 278, plus the menu's own item
    // offset.
    mSignInMenu.SetOptionsStartYPos(mDescriptionText.getBoundingBoxSize().Y + SignInMenu::KF_ITEM_Y_OFFSET +
                                    KF_ENTRIES_GAP);

    mSelectPrompt.Construct(u"A", StringId::BUTTONPROMPT_SELECT, ButtonPrompt::E_TEXT_FIRST);
    mSelectPrompt.setPosition(Vector2(1000.0f, 640.0f));
    mSelectPrompt.setVisible(true);
    AddChild(&mSelectPrompt, KI_BACK_BUTTON_LAYER);
    QuorvexScreen::OnEnter();
}

void CreateAccountDescriptionScreen::OnLeave()
{
    RemoveFromTreeRecursively();
    mSelectPrompt.RemoveFromTree();
    QuorvexScreen::OnLeave();
}

void CreateAccountDescriptionScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    if (!IsKeyboardVisible()) {
        // One state is handled per call, so a state set by a step first acts on the next update;
        // the menu starts to move in one update after the background has finished.
        switch (mState) {
        case E_STATE_ANIMATING_IN_BACKGROUND:
            UpdateAnimatingInBackground();
            break;
        case E_STATE_ANIMATING_IN_SIGN:
            UpdateAnimatingInSign();
            break;
        case E_STATE_IDLE:
            UpdateIdle();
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

void CreateAccountDescriptionScreen::UpdateAnimatingInBackground()
{
    if (StepBackgroundIn())
        mState = E_STATE_ANIMATING_IN_SIGN;
}

void CreateAccountDescriptionScreen::UpdateAnimatingInSign()
{
    if (StepSignIn())
        mState = E_STATE_IDLE;
}

void CreateAccountDescriptionScreen::UpdateIdle()
{
    const vystl::wstring selected = UpdateMenu();
    if (selected == K_MENU_ITEM_NAME_CREATE_ACCOUNT) {
        // The terms screen serves several flows, so its mode is chosen here, well before
        // UpdateAnimatingOut snaps to it.
        if (FlowManager::mAcceptTOSScreen)
            FlowManager::mAcceptTOSScreen->mMode = AcceptTOSScreen::E_MODE_CREATE_ACCOUNT;
        mSignInMenu.AnimateOutMenu();
        mState = E_STATE_ANIMATING_OUT;
    } else if (selected == K_MENU_ITEM_NAME_DECLINE) {
        LeaveQuorvexFlow();
    }
}

void CreateAccountDescriptionScreen::UpdateAnimatingOut()
{
    // The same step call that played the menu in reports the end of the animation started by
    // AnimateOutMenu, and the screen changes only then.
    if (StepSignIn())
        FlowManager::SnapToScreen(FlowManager::E_SCREEN_ACCEPT_TOS);
}

} // namespace ZarvoLib
