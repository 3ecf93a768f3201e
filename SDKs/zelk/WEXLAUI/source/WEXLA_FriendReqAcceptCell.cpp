/*
 * Fills the two-button row as a friend request, with accept, reject and profile, and reports each
 * press to the delegate with the row's index path. setButtonTitles runs at creation and before
 * each appearance, so the titles are read again from the string manager, while the request message
 * is set only in initialize.
 */
#include "zelkui/WEXLA_FriendReqAcceptCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendReqAcceptCell::initialize()
{
    WEXLA_TwoBtnUserDescriptionCell::initialize();
    setButtonTitles();
    setMessage(WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_FRIEND_REQUEST_STR));
}

void WEXLA_FriendReqAcceptCell::viewWillAppear(bool animated)
{
    WEXLA_TwoBtnUserDescriptionCell::viewWillAppear(animated);
    setButtonTitles();
}

void WEXLA_FriendReqAcceptCell::setButtonTitles()
{
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    setFirstBtnTitle(strings.getStringWithKey(WEXLA_NEWS_ACCEPT_STR));
    setSecondBtnTitle(strings.getStringWithKey(WEXLA_NEWS_REJECT_STR));
    // The shared two-button template leaves this outlet null; the friend request layout fills it
    // afterwards.
    if (mProfileButton)
        mProfileButton->setTitle(strings.getStringWithKey(WEXLA_NEWS_PROFILE_STR),
                                 uik::K_CONTROL_STATE_NORMAL);
}

void WEXLA_FriendReqAcceptCell::firstBtnPressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendReqAcceptDelegate>())
        delegate->acceptFriend(indexPath());
}

void WEXLA_FriendReqAcceptCell::secondBtnPressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendReqAcceptDelegate>())
        delegate->rejectFriend(indexPath());
}

void WEXLA_FriendReqAcceptCell::profilePressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendReqAcceptDelegate>())
        delegate->profileFriendPressed(indexPath());
}

} // namespace zelk
