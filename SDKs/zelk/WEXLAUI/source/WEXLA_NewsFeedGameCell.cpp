/*
 * Lays out name, separator and description on one line and drives the action and profile buttons
 * from one shared value, state. setButtonState stores it and picks the title, and
 * challengeLaunchPressed later reads it to choose the delegate call. Subclasses supply the store
 * title and the send methods. initialize must run first, because later calls restore from the
 * frames it records.
 */
#include "zelkui/WEXLA_NewsFeedGameCell.h"

#include "uik/TextMetrics.h"
#include "WEXLA_CellLayout.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

} // namespace

void WEXLA_NewsFeedGameCell::initialize()
{
    WEXLA_NewsFeedSuperCell::initialize();
    if (mProfileBtnView) {
        mProfileBtnView->setTitle(WEXLA_Text(WEXLA_CAT_PROFILE_STR), uik::K_CONTROL_STATE_NORMAL);
        // Recorded before showProfileOnly can move the button, so setButtonState can put it back.
        mProfileBtnFrame = mProfileBtnView->frame();
    }
    state = K_STATE_LAUNCH;
}

void WEXLA_NewsFeedGameCell::setTitle(const std::string& title)
{
    if (!mNameLblView) {
        if (mSeparator)
            mSeparator->setHidden(true);
        if (mDescriptionLblView) {
            uik::Rect frame = mDescriptionLblView->frame();
            frame.origin.x = mOriginalNameRect.minX();
            // Uses the origin set just above. In the game row layout the description then runs
            // from 66 to 285, 219 wide.
            frame.size.width = mOriginalDescriptionRect.maxX() - frame.minX();
            mDescriptionLblView->setFrame(frame);
        }
        return;
    }
    mNameLblView->setHidden(false);
    mNameLblView->setText(title);
    uik::Rect name = mNameLblView->frame();
    // The label shrinks to its text so the rest can follow it. A name 80 wide at x 66 ends at 146,
    // a 6-point separator sits from 149 to 155, and the description gets 155 to 285, 130 wide.
    name.size.width = uik::TextMetrics::sizeOfLine(title, mNameLblView->fontSize()).width;
    mNameLblView->setFrame(name);
    double descriptionX = name.maxX();
    if (mSeparator) {
        uik::Rect separator = mSeparator->frame();
        separator.origin.x = name.maxX() + 3.0;
        mSeparator->setFrame(separator);
        mSeparator->setHidden(false);
        descriptionX = separator.maxX();
    }
    if (mDescriptionLblView) {
        uik::Rect frame = mDescriptionLblView->frame();
        frame.origin.x = descriptionX;
        frame.size.width = mOriginalDescriptionRect.maxX() - descriptionX;
        mDescriptionLblView->setFrame(frame);
    }
}

void WEXLA_NewsFeedGameCell::setButtonState(int buttonState)
{
    state = buttonState;
    // Undoes what showProfileOnly did for an earlier record in a reused cell.
    if (mChallengeLaunchBtnView)
        mChallengeLaunchBtnView->setHidden(false);
    if (mProfileBtnView)
        mProfileBtnView->setFrame(mProfileBtnFrame);
    if (!titleForState(buttonState))
        showProfileOnly();
    if (!keepsSelectable())
        mIsSelectable = false;
}

// Returns false when the state has no action, which tells the caller to leave just the profile
// button. A launch error shares the launch title; the difference shows when the button is pressed.
bool WEXLA_NewsFeedGameCell::titleForState(int buttonState)
{
    int key = 0;
    switch (buttonState) {
    case K_STATE_CHALLENGE:
        key = WEXLA_NEWS_CHALLENGE_STR;
        break;
    case K_STATE_LAUNCH:
    case K_STATE_LAUNCH_ERROR:
        key = WEXLA_NEWS_LAUNCH_STR;
        break;
    case K_STATE_STORE:
        key = storeTitleKey();
        break;
    default:
        return false;
    }
    if (mChallengeLaunchBtnView)
        mChallengeLaunchBtnView->setTitle(WEXLA_Text(key), uik::K_CONTROL_STATE_NORMAL);
    return true;
}

void WEXLA_NewsFeedGameCell::showProfileOnly()
{
    if (mChallengeLaunchBtnView) {
        mChallengeLaunchBtnView->setHidden(true);
        // In the game row layout the profile button moves from 230,34 to the action button's place
        // at 140,34.
        if (mProfileBtnView)
            mProfileBtnView->setFrame(mChallengeLaunchBtnView->frame());
    }
}

void WEXLA_NewsFeedGameCell::refitButtons()
{
    if (mChallengeLaunchBtnView) {
        // The font is fitted to the challenge text whatever the state, so the challenge and launch
        // titles share one size.
        FitButtonFont(mChallengeLaunchBtnView.get(), WEXLA_Text(WEXLA_NEWS_CHALLENGE_STR),
                      mChallengeLaunchBtnView->frame().size.width, 11.0, 12.0);
        if (state == K_STATE_CHALLENGE || state == K_STATE_LAUNCH)
            titleForState(state);
    }
    if (mProfileBtnView) {
        const std::string profile = WEXLA_Text(WEXLA_CAT_PROFILE_STR);
        FitButtonFont(mProfileBtnView.get(), profile, mProfileBtnView->frame().size.width, 10.0, 12.0);
        mProfileBtnView->setTitle(profile, uik::K_CONTROL_STATE_NORMAL);
    }
}

void WEXLA_NewsFeedGameCell::profilePressed()
{
    sendProfile();
}

void WEXLA_NewsFeedGameCell::challengeLaunchPressed()
{
    switch (state) {
    case K_STATE_CHALLENGE:
        sendChallenge();
        break;
    case K_STATE_LAUNCH:
        sendLaunch();
        break;
    case K_STATE_LAUNCH_ERROR:
        // The launch error and store cases go to the shared action delegate, not through a
        // subclass's send method.
        if (auto* delegate = delegateAs<WEXLA_NewsFeedGameActionDelegate>())
            delegate->showLaunchErrorPopup(indexPath());
        break;
    case K_STATE_STORE:
        if (auto* delegate = delegateAs<WEXLA_NewsFeedGameActionDelegate>())
            delegate->buyAction(indexPath().row);
        break;
    default:
        break;
    }
}

} // namespace zelk
