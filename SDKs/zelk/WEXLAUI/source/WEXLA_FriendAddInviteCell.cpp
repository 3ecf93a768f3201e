/*
 * Shows a found person with the button that fits the friend status. setCellUser binds the cell to
 * a user and registers it as that user's picture delegate, so a picture that arrives later reaches
 * userDidChangePicture. setType stores the status and switches the views, and addInviteBtnPressed
 * reads the stored status back to pick the delegate call.
 */
#include "zelkui/WEXLA_FriendAddInviteCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendAddInviteCell::initialize()
{
    mIsSelectable = false;
    // Starts as not-friend, which shows the add button until a user is set.
    setType(WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND);
}

void WEXLA_FriendAddInviteCell::setCellUser(std::shared_ptr<WEXLA_SocialUserSearchResult> user)
{
    // Unregisters from the previous user only while this cell is still its delegate; another cell
    // may have taken that place, and clearing it would stop that cell's picture updates.
    if (mCellUser && mCellUser->pictureDelegate().get() == this)
        mCellUser->setPictureDelegate({});
    mCellUser = std::move(user);
    if (!mCellUser)
        return;
    mCellUser->setPictureDelegate(
        std::dynamic_pointer_cast<WEXLA_SocialUserSearchResultDelegate>(shared_from_this()));
    if (mUserNameLblView)
        mUserNameLblView->setText(mCellUser->mDisplayName.value_or(std::string()));
    setType(mCellUser->mFriendStatus);
    if (mIconImgView)
        mIconImgView->setImage(mCellUser->mPicture());
}

// At most one of the three views stays visible: the add/invite button, the pending button or the
// already-added text. A status outside the four named here hides them all.
void WEXLA_FriendAddInviteCell::setType(int status)
{
    mType = status;
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    const bool addOrInvite = status == WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND ||
                             status == WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER;
    if (mPendingBtnView)
        mPendingBtnView->setHidden(status != WEXLA_SocialUserSearchResult::K_STATUS_PENDING);
    if (mAddInviteBtnView) {
        mAddInviteBtnView->setHidden(!addOrInvite);
        if (addOrInvite)
            mAddInviteBtnView->setTitle(
                strings.getStringWithKey(status == WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND
                                             ? WEXLA_FRIENDS_ADD_STR
                                             : WEXLA_FRIENDS_INVITE_STR),
                uik::K_CONTROL_STATE_NORMAL);
    }
    if (mPendingBtnView && status == WEXLA_SocialUserSearchResult::K_STATUS_PENDING)
        mPendingBtnView->setTitle(strings.getStringWithKey(WEXLA_FRIENDS_PENDING_STR),
                                  uik::K_CONTROL_STATE_NORMAL);
    if (mMessageLblView) {
        mMessageLblView->setHidden(status != WEXLA_SocialUserSearchResult::K_STATUS_FRIEND);
        if (!addOrInvite && status != WEXLA_SocialUserSearchResult::K_STATUS_PENDING)
            mMessageLblView->setText(strings.getStringWithKey(WEXLA_FRIENDS_ALREADY_ADDED_STR));
    }
}

// Any status other than not-friend or not-user sends nothing.
void WEXLA_FriendAddInviteCell::addInviteBtnPressed()
{
    auto* delegate = delegateAs<WEXLA_FriendAddInviteDelegate>();
    if (!delegate)
        return;
    if (mType == WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND)
        delegate->addFriend(indexPath(), mCellUser);
    else if (mType == WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER)
        delegate->inviteFriend(indexPath(), mCellUser);
}

void WEXLA_FriendAddInviteCell::setIconUrl(const std::string& url)
{
    // The load may outlast the cell, so the callback holds it weakly and drops the answer when the
    // cell is gone.
    std::weak_ptr<uik::View> weak = weak_from_this();
    mPictureLoad.get(url, [weak](const fnd::Dictionary& answer) {
        if (const auto cell = std::dynamic_pointer_cast<WEXLA_FriendAddInviteCell>(weak.lock()))
            cell->iconUrlDoneLoading(answer);
    });
}

void WEXLA_FriendAddInviteCell::iconUrlDoneLoading(const fnd::Dictionary& answer)
{
    // An answer without a picture leaves the current one in place.
    if (uik::ImageRef image = pictureOf(answer); image && mIconImgView)
        mIconImgView->setImage(image);
}

void WEXLA_FriendAddInviteCell::userDidChangePicture(WEXLA_SocialUserSearchResult& result)
{
    if (mIconImgView)
        mIconImgView->setImage(result.mPicture());
    // The headless tree draws what it holds at each render: no redraw request is needed.
}

void WEXLA_FriendAddInviteCell::setName(const std::string& name)
{
    if (mUserNameLblView)
        mUserNameLblView->setText(name);
}

void WEXLA_FriendAddInviteCell::setMessage(const std::string& message)
{
    if (mMessageLblView)
        mMessageLblView->setText(message);
}

} // namespace zelk
