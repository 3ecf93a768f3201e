/*
 * Shows one of two downloaded documents in a scrolling box and then returns to the terms screen.
 * OnEnter builds the menu, texts and arrows and fills them according to mDocument, which must be
 * set before each entry because OnLeave clears it. Update then steps mState through background in,
 * sign in, text and leaving; scrolling and the back choice are acted on only in the text state.
 */
#include "ShowTOSScreen.h"

#include "Z4CharacterSet/SupportedCharacterSet.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibInterfaces/NetworkManagerState.h"
#include "AcceptTOSScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

using State = Network::NetworkManagerState;

// A downloaded document with what the fonts cannot draw shown as "_"; none downloaded is empty.
vystl::wstring DocumentText(const char16_t* text)
{
    if (text == nullptr)
        return vystl::wstring();
    return SupportedCharacterSet::ReplaceIllegalCharacters(vystl::wstring(text), vystl::wstring(u"_"));
}

} // namespace

ShowTOSScreen::ShowTOSScreen() = default;

ShowTOSScreen::~ShowTOSScreen()
{
    mBackPrompt.RemoveFromTree();
}

void ShowTOSScreen::Construct()
{
    QuorvexScreen::Construct();
}

void ShowTOSScreen::OnEnter()
{
    if (mpAnimationSet == nullptr) {
        CreateAnimationSet();
        mState = E_STATE_ANIMATING_IN_BACKGROUND;
    }
    const AcceptTOSScreen* terms = FlowManager::mAcceptTOSScreen;
    // The terms screen's last mode picks the sub-heading; a missing screen, or any mode but the
    // two tested below, gives the associate wording.
    const int lastMode = terms ? terms->mLastMode : AcceptTOSScreen::E_MODE_NONE;
    StringId::EStringId subHeading = StringId::SIGN_IN_SUBHEADING_ASSOCIATE;
    if (lastMode == AcceptTOSScreen::E_MODE_REVIEW_TERMS)
        subHeading = StringId::SIGN_IN_SUBHEADING_SETTINGS;
    else if (lastMode == AcceptTOSScreen::E_MODE_CREATE_ACCOUNT)
        subHeading = StringId::SIGN_IN_SUBHEADING_CREATE;

    mSignInMenu.Construct();
    mSignInMenu.SetTitleText(StringId::SIGN_IN_HEADING, subHeading);
    mSignInMenu.SetMode(SignInMenu::E_MODE_TITLE_ONLY);
    mSignInMenu.SetBackID(K_MENU_ITEM_NAME_BACK);
    AddChild(&mSignInMenu, KI_MENU_LAYER);

    CGt2dFont* const font = Fonts::mVySSanConItaFont;
    mTitleText.Construct(font, vystl::wstring(), KF_TITLE_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mTitleText.setColour(Color::getOrange());
    mTitleText.setPosition(Vector2(KF_TITLE_X, KF_TITLE_Y));
    mSignInMenu.AddChild(&mTitleText, KI_TEXT_LAYER);

    mBodyText.Construct(font, vystl::wstring(), KF_BODY_HEIGHT, CGt2dObjectText::E_TEXT_EFFECT_NONE);
    // The documents come from the online services: their text is shown as it is, never read as tags.
    mBodyText.setIgnoreTags(true);
    mBodyText.setHandle(Vector2(0.0f, 0.0f));
    const float bodyY = mTitleText.getPosition().Y + mTitleText.getBoundingBoxSize().Y;
    // The left edge shifts with height: each unit down moves X by KF_ITEM_X_OFFSET_RATIO. The
    // title must already be placed, as both coordinates start from it.
    const float bodyX = mTitleText.getPosition().X + SignInMenu::KF_ITEM_X_OFFSET_RATIO * bodyY;
    mBodyText.setPosition(Vector2(bodyX, bodyY));
    mBodyText.setBoxWidth(KF_BOX_WIDTH);
    // Derived from the text height so that the box holds KI_BOX_LINES lines; it has to follow
    // Construct, which is given that height.
    mBodyText.setBoxHeight(static_cast<float>(KI_BOX_LINES) * mBodyText.getTextHeight());
    mBodyText.setWordWrap(true);
    mBodyText.setColour(Color::getDarkGray());
    mBodyText.setIndent(KF_INDENT);
    mSignInMenu.AddChild(&mBodyText, KI_TEXT_LAYER);

    const float boxHeight = mBodyText.getBoxHeight();
    mScrollMarker.setImageTexture(UIImageDictionary::GetTexture(u"TRAFFIC_LIGHT_BULBS_AMBER"));
    mScrollMarker.setHandle(Vector2(0.5f, 0.0f));
    mScrollMarker.setAlpha(1.0f);
    mScrollMarker.setPosition(Vector2(bodyX + KF_MARKER_OFFSET_X, bodyY));
    mScrollMarker.setScaleFloat(0.1f);
    mSignInMenu.AddChild(&mScrollMarker, KI_TEXT_LAYER);

    mUpArrow.setImageTexture(UIImageDictionary::GetTexture(u"vy_sign_in_arrow"));
    mUpArrow.setHandle(Vector2(0.5f, 1.0f));
    mUpArrow.setAlpha(1.0f);
    mUpArrow.setPosition(Vector2(bodyX + KF_ARROW_OFFSET_X, bodyY - KF_ARROW_GAP));
    mUpArrow.setScaleFloat(0.8f);
    mUpArrow.setRotation(90.0f);
    // The text starts at its top, with nothing above to go to; Scroll switches both arrows from
    // then on.
    mUpArrow.setVisible(false);
    mSignInMenu.AddChild(&mUpArrow, KI_TEXT_LAYER);

    mDownArrow.setImageTexture(UIImageDictionary::GetTexture(u"vy_sign_in_arrow"));
    mDownArrow.setHandle(Vector2(0.5f, 0.0f));
    mDownArrow.setAlpha(1.0f);
    // The extra KF_INDENT matches the sideways shift the marker has made by the end of its travel.
    mDownArrow.setPosition(Vector2(bodyX + KF_ARROW_OFFSET_X + KF_INDENT, bodyY + boxHeight + KF_ARROW_GAP));
    mDownArrow.setScaleFloat(0.8f);
    mDownArrow.setRotation(-90.0f);
    mDownArrow.setVisible(true);
    mSignInMenu.AddChild(&mDownArrow, KI_TEXT_LAYER);

    mBackPrompt.Construct(u"B", StringId::BUTTONPROMPT_BACK, ButtonPrompt::E_IMAGE_FIRST);
    mBackPrompt.setPosition(Vector2(100.0f, 640.0f));
    mBackPrompt.setVisible(true);
    AddChild(&mBackPrompt, KI_BACK_BUTTON_LAYER);

    mBodyText.setScrollY(0.0f);
    // An unset delegate or a null text leaves the body empty under its title; with no document
    // chosen, both texts stay as constructed.
    switch (mDocument) {
    case E_DOCUMENT_PRIVACY_POLICY:
        mTitleText.setStringID(StringId::SIGN_IN_VIEW_PRIVACY_TITLE);
        mBodyText.setText(
            DocumentText(State::mGetPpUtf16StringDelegate ? State::mGetPpUtf16StringDelegate() : nullptr));
        break;
    case E_DOCUMENT_TERMS_OF_SERVICE:
        mTitleText.setStringID(StringId::SIGN_IN_VIEW_TOS_TITLE);
        mBodyText.setText(
            DocumentText(State::mGetTosUtf16StringDelegate ? State::mGetTosUtf16StringDelegate() : nullptr));
        break;
    default:
        break;
    }

    if (View::m2DScene)
        View::m2DScene->AddChild(this, 0);
    QuorvexScreen::OnEnter();
}

void ShowTOSScreen::OnLeave()
{
    mDocument = E_DOCUMENT_NONE;
    mState = E_STATE_LEFT;
    RemoveFromTreeRecursively();
    mBackPrompt.RemoveFromTree();
    QuorvexScreen::OnLeave();
}

void ShowTOSScreen::Update()
{
    if (mpAnimationSet)
        mpAnimationSet->Update();
    {
        // The menu is updated in every state and the two strings are dropped; the choice that
        // counts is read through UpdateMenu in the text state.
        vystl::wstring selected, current;
        mSignInMenu.Update(selected, current, false);
    }
    switch (mState) {
    case E_STATE_ANIMATING_IN_BACKGROUND:
        UpdateAnimatingInBackground();
        break;
    case E_STATE_ANIMATING_IN_SIGN:
        UpdateAnimatingInSign();
        break;
    case E_STATE_DISPLAYING_TEXT:
        UpdateDisplayingText();
        break;
    case E_STATE_LEAVING:
        UpdateLeaving();
        break;
    default:
        break;
    }
}

void ShowTOSScreen::UpdateAnimatingInBackground()
{
    if (StepBackgroundIn())
        mState = E_STATE_ANIMATING_IN_SIGN;
}

void ShowTOSScreen::UpdateAnimatingInSign()
{
    if (!StepSignIn())
        return;
    mState = E_STATE_DISPLAYING_TEXT;
    // The earlier screen is removed only now that StepSignIn has reported completion, so it is not
    // taken away during the animation.
    FlowManager::RemoveOldScreen();
}

// Moves one line a call, up before down, then places the marker. Each direction first shows the
// opposite arrow, since moving off one end opens the way back, and hides its own on reaching its
// end.
void ShowTOSScreen::Scroll(bool up, bool down)
{
    const float line = mBodyText.getTextHeight();
    if (up) {
        float y = mBodyText.getScrollY() - line;
        mDownArrow.setVisible(true);
        if (y <= 0.0f) {
            y = 0.0f;
            mUpArrow.setVisible(false);
        }
        mBodyText.setScrollY(y);
    }
    if (down) {
        float y = mBodyText.getScrollY() + line;
        mUpArrow.setVisible(true);
        const float end = mBodyText.getContentHeight() - line;
        if (y >= end) {
            y = end;
            mDownArrow.setVisible(false);
        }
        // A text shorter than one line has nowhere to go.
        if (y < 0.0f)
            y = 0.0f;
        mBodyText.setScrollY(y);
    }
    const float s = mBodyText.getScrollYNormalised();
    const float h = mScrollMarker.getBoundingBoxSize().Y;
    const Vector2 body = mBodyText.getPosition();
    // The marker's own height is taken off the travel so that it ends inside the box: with a box
    // of 400 and a marker of 40, s = 0.5 puts it 180 below the box's top and s = 1 puts it 360
    // below.
    mScrollMarker.setPosition(Vector2(body.X + KF_MARKER_OFFSET_X + mBodyText.getIndent() * s,
                                      body.Y + (mBodyText.getBoxHeight() - h) * s));
}

void ShowTOSScreen::UpdateDisplayingText()
{
    const auto player = Microsoft::Xna::Framework::PlayerIndex::One;
    Scroll(InputManager::HoldingUp(player), InputManager::HoldingDown(player));
    if (UpdateMenu() == K_MENU_ITEM_NAME_BACK) {
        mState = E_STATE_LEAVING;
        mSignInMenu.AnimateOutMenu();
    }
    QuorvexScreen::Update();
}

void ShowTOSScreen::UpdateLeaving()
{
    if (!StepSignIn())
        return;
    // The terms screen gets its last mode back before the switch to it. Without that object this
    // step is skipped and the switch is still requested.
    if (AcceptTOSScreen* terms = FlowManager::mAcceptTOSScreen)
        terms->mMode = terms->mLastMode;
    FlowManager::SnapToScreen(FlowManager::E_SCREEN_ACCEPT_TOS);
}

} // namespace ZarvoLib
