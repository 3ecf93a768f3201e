/*
 * Gives the expandable game row its achievement form: the store title and the delegate calls
 * behind the base class's button presses. A press is dropped when delegateAs gives null.
 */
#include "zelkui/WEXLA_NewsFeedAchievementCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

void WEXLA_NewsFeedAchievementCell::viewWillAppear(bool animated)
{
    WEXLA_NewsFeedGameCell::viewWillAppear(animated);
    if (mProfileBtnView)
        mProfileBtnView->setTitle(
            WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_CAT_PROFILE_STR),
            uik::K_CONTROL_STATE_NORMAL);
    // A state without an action has no title, so the action button is hidden again and the profile
    // button takes its place, as setButtonState does.
    if (!titleForState(state))
        showProfileOnly();
}

int WEXLA_NewsFeedAchievementCell::storeTitleKey() const
{
    return WEXLA_FRIENDS_BUY_STR;
}

void WEXLA_NewsFeedAchievementCell::sendProfile()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedAchievementCellDelegate>())
        delegate->newsFeedAchievementProfile(indexPath());
}

void WEXLA_NewsFeedAchievementCell::sendChallenge()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedAchievementCellDelegate>())
        delegate->newsFeedAchievementChallenge(indexPath());
}

void WEXLA_NewsFeedAchievementCell::sendLaunch()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedAchievementCellDelegate>())
        delegate->newsFeedAchievementLaunch(indexPath());
}

} // namespace zelk
