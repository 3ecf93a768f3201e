#include "zelkui/WEXLA_FRAFeedCell.h"

#include "WEXLA_CellLayout.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

void SetTitle(const std::shared_ptr<uik::Button>& button, const std::string& text, double limitLess)
{
    if (!button)
        return;
    FitButtonFont(button.get(), text, button->frame().size.width - limitLess, 10.0, 12.0);
    button->setTitle(text, uik::K_CONTROL_STATE_NORMAL);
}

} // namespace

void WEXLA_FRAFeedCell::initialize()
{
    WEXLA_TableViewCell::initialize();
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    setChallengeText(strings.getStringWithKey(WEXLA_NEWS_CHALLENGE_STR));
    setDismissText(strings.getStringWithKey(WEXLA_NEWS_DISMISS_STR));
    setProfileText(strings.getStringWithKey(WEXLA_CAT_PROFILE_STR));
    if (userNameOriginalWidth == 0.0 && mUserNameLblView)
        userNameOriginalWidth = mUserNameLblView->frame().size.width;
}

void WEXLA_FRAFeedCell::setUserName(const std::string& name)
{
    FollowUserName(mUserNameLblView.get(), mMessageLblView.get(), mDecorationLblView.get(), name,
                   userNameOriginalWidth);
}

void WEXLA_FRAFeedCell::setMessage(const std::string& message)
{
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

void WEXLA_FRAFeedCell::setChallengeText(const std::string& text)
{
    SetTitle(mChallengeBtnView, text, 0.0);
}

void WEXLA_FRAFeedCell::setDismissText(const std::string& text)
{
    SetTitle(mDismissBtnView, text, 0.0);
}

void WEXLA_FRAFeedCell::setProfileText(const std::string& text)
{
    SetTitle(mProfileBtnView, text, 10.0);
}

void WEXLA_FRAFeedCell::setMIsChallengeable(bool challengeable)
{
    mIsChallengeable = challengeable;
    if (challengeable || !mChallengeBtnView)
        return;
    mChallengeBtnView->setHidden(true);
    if (mProfileBtnView) {
        uik::Rect frame = mProfileBtnView->frame();
        frame.origin = mChallengeBtnView->frame().origin;
        mProfileBtnView->setFrame(frame);
    }
}

void WEXLA_FRAFeedCell::setMIsAppUser(int appUser)
{
    mIsAppUser = appUser;
    if (!mChallengeBtnView)
        return;
    mChallengeBtnView->setHidden(false);
    if (mProfileBtnView) {
        uik::Rect frame = mProfileBtnView->frame();
        frame.origin.x = mChallengeBtnView->frame().maxX() + 10.0;
        mProfileBtnView->setFrame(frame);
    }
}

void WEXLA_FRAFeedCell::feedCloseAction()
{
    if (auto* delegate = delegateAs<WEXLA_FRAFeedDelegate>())
        delegate->feedClosed(indexPath());
}

void WEXLA_FRAFeedCell::profileAction()
{
    if (auto* delegate = delegateAs<WEXLA_FRAFeedDelegate>())
        delegate->profilePressed(indexPath());
}

void WEXLA_FRAFeedCell::dismissAction()
{
    if (auto* delegate = delegateAs<WEXLA_FRAFeedDelegate>())
        delegate->dismissPressed(indexPath());
}

void WEXLA_FRAFeedCell::challengeAction()
{
    if (auto* delegate = delegateAs<WEXLA_FRAFeedDelegate>())
        delegate->challengePressed(indexPath());
}

} // namespace zelk
