/*
 * Gives the game row its gameplay form: "get it" as the store title, and its own delegate for the
 * profile, challenge and launch presses. Each call passes the row's index path; a null delegate
 * drops the press.
 */
#include "zelkui/WEXLA_NewsFeedGameplayCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

int WEXLA_NewsFeedGameplayCell::storeTitleKey() const
{
    return WEXLA_NEWS_GET_IT_STR;
}

void WEXLA_NewsFeedGameplayCell::sendProfile()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedGameplayCellDelegate>())
        delegate->newsFeedGameplayProfile(indexPath());
}

void WEXLA_NewsFeedGameplayCell::sendChallenge()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedGameplayCellDelegate>())
        delegate->newsFeedGameplayChallenge(indexPath());
}

void WEXLA_NewsFeedGameplayCell::sendLaunch()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedGameplayCellDelegate>())
        delegate->newsFeedGameplayLaunch(indexPath());
}

} // namespace zelk
