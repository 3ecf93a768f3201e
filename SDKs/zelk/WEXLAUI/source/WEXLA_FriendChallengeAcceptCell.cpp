/*
 * Turns the two-button row into a challenge answer: the first button launches the challenge, the
 * second ignores it, and both tell the delegate which row was pressed by its index path. showGetIt
 * switches the first title between accept and get-it; the press is the same either way.
 */
#include "zelkui/WEXLA_FriendChallengeAcceptCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_FriendChallengeAcceptCell::initialize()
{
    WEXLA_TwoBtnUserDescriptionCell::initialize();
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    setFirstBtnTitle(strings.getStringWithKey(WEXLA_NEWS_ACCEPT_STR));
    setSecondBtnTitle(strings.getStringWithKey(WEXLA_NEWS_IGNORE_STR));
}

void WEXLA_FriendChallengeAcceptCell::viewWillAppear(bool animated)
{
    WEXLA_TwoBtnUserDescriptionCell::viewWillAppear(animated);
    // Only the second title is refreshed; the first may hold showGetIt's choice, which a reset
    // here would lose.
    setSecondBtnTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_IGNORE_STR));
}

void WEXLA_FriendChallengeAcceptCell::showGetIt(bool getIt)
{
    setFirstBtnTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(
        getIt ? WEXLA_NEWS_GET_IT_STR : WEXLA_NEWS_ACCEPT_STR));
}

void WEXLA_FriendChallengeAcceptCell::firstBtnPressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendChallengeAcceptDelegate>())
        delegate->launchFriendChallenge(indexPath());
}

void WEXLA_FriendChallengeAcceptCell::secondBtnPressed()
{
    if (auto* delegate = delegateAs<WEXLA_FriendChallengeAcceptDelegate>())
        delegate->ignoreFriendChallenge(indexPath());
}

} // namespace zelk
