// The main controller's invitation badge: the invitations batch is fetched while signed in, its
// challenge stories that the player should not see are removed, and the count goes to the
// category bar while the UI is open, else to the logo button's badge. While the badge shows
// nothing, a repeating timer fetches the batch again.
#include <algorithm>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace zelk {

namespace {

constexpr const char* K_DM_NEWS_INVITES_DATA_RETRIEVED = "DM_NEWS_INVITES_DATA_RETRIEVED";

} // namespace

void WEXLAUIMainViewController::fetchInvites()
{
    if (!control().isLoggedIn())
        return;
    // One answer is handled once, however many fetches wait for it: a second subscription would
    // remove the same challenges from the count twice.
    stopObserving(K_DM_NEWS_INVITES_DATA_RETRIEVED);
    observe(K_DM_NEWS_INVITES_DATA_RETRIEVED, &WEXLAUIMainViewController::handleInvitesRetrieved);
    dataManager().fetchNewsInvitesBatch(false);
}

void WEXLAUIMainViewController::handleInvitesRetrieved(const fnd::Notification& notification)
{
    WEXLA_DataManagerLink& data = dataManager();
    const int old = data.getChallengesBadgeCount();
    int deleted = 0;
    if (const fnd::Array* stories = notification.userInfo["fetchNewsChallenges"].asArray()) {
        for (const fnd::Value& item : *stories) {
            const std::optional<WEXLA_ChallengeStory> story = data.challengeStory(item);
            if (!story)
                continue;
            // An author the cache does not know counts as no friend.
            const std::shared_ptr<SocialUser> author = control().getUserImmediate(story->mHaldrimId);
            bool remove = !author || author->is_friend != K_FLAG_YES;
            if (!remove && !story->mChallengeable) {
                const std::shared_ptr<SocialUser> me = control().getCurrentUser();
                remove = me && me->ownsSellId(fnd::intValue(fnd::Value(story->mSellId))) == K_FLAG_YES;
            }
            if (remove) {
                data.deleteStory(story->mNewsFeedId);
                ++deleted;
            }
        }
    }
    data.setChallengesBadgeCount(std::max(0, old - deleted));
    if (mNewsViewController && mCurrentViewController == mNewsViewController.get())
        if (auto* news = dynamic_cast<WEXLA_TabsAndTableViewController*>(mNewsViewController.get()))
            news->setRightTabNumber(data.fetchNewsInvitesBadgeCount());
    updateNewsBadgeCounter();
    stopObserving(K_DM_NEWS_INVITES_DATA_RETRIEVED);
}

void WEXLAUIMainViewController::updateNewsBadgeCounter()
{
    const int count = dataManager().fetchNewsInvitesBadgeCount();
    if (isWEXLAUIShowing()) {
        if (mCatBar)
            mCatBar->setNewsBadgeCounter(count);
    } else {
        setLogoBadge(count);
    }
}

void WEXLAUIMainViewController::setLogoBadge(int count)
{
    if (mWEXLALogoCounter)
        mWEXLALogoCounter->setLblValue(count);
}

void WEXLAUIMainViewController::startUpdateInvitesBadgeCountTimer()
{
    if (dataManager().fetchNewsInvitesBadgeCount() != 0)
        return;
    stopUpdateInvitesBadgeCountTimer();
    fnd::RunLoop& loop = sdk().setup().loop ? *sdk().setup().loop : fnd::RunLoop::main();
    mUpdateInvitesBadgeCountTimer =
        loop.scheduleTimer(double(control().getBadgePollTimeInterval()), true, [this] { fetchInvites(); });
}

void WEXLAUIMainViewController::stopUpdateInvitesBadgeCountTimer()
{
    if (mUpdateInvitesBadgeCountTimer)
        mUpdateInvitesBadgeCountTimer->invalidate();
    mUpdateInvitesBadgeCountTimer.reset();
}

} // namespace zelk
