/*
 * Gives the game row its score form: "get it" as the store title, and its own delegate for the
 * profile, challenge and launch presses. Each call passes the row's index path; a null delegate
 * drops the press.
 */
#include "zelkui/WEXLA_NewsFeedScoreCell.h"

#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

int WEXLA_NewsFeedScoreCell::storeTitleKey() const
{
    return WEXLA_NEWS_GET_IT_STR;
}

void WEXLA_NewsFeedScoreCell::sendProfile()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedScoreCellDelegate>())
        delegate->newsFeedScoreProfile(indexPath());
}

void WEXLA_NewsFeedScoreCell::sendChallenge()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedScoreCellDelegate>())
        delegate->newsFeedScoreChallenge(indexPath());
}

void WEXLA_NewsFeedScoreCell::sendLaunch()
{
    if (auto* delegate = delegateAs<WEXLA_NewsFeedScoreCellDelegate>())
        delegate->newsFeedScoreLaunch(indexPath());
}

} // namespace zelk
