// The news screen's row actions: friend requests, challenges, the score, achievement and gameplay
// rows' profile, challenge and launch, promotion, news and banner links, the store and the
// launch-error pop-up, and reports and blocks, each with its telemetry.

#include "fnd/Conversions.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_NewsViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_Utilities.h"

#include "WEXLA_NewsRecordIds.h"

namespace zelk {

namespace {

constexpr const char* K_DM_ACCEPT = "DM_ACCEPT_FRIEND_FETCHED";
constexpr const char* K_DM_REJECT = "DM_REJECT_FRIEND_FETCHED";
constexpr const char* K_DM_DELETED = "DM_NEWS_STORY_DELETED";
constexpr const char* K_DM_BLOCKED = "DM_USER_BLOCKED";
constexpr const char* K_DM_REPORTED = "DM_USER_REPORTED";
constexpr const char* K_SOURCE_CHALLENGE = "Challenge_NewsFeed";
constexpr const char* K_SOURCE_SCORE = "Score_NewsFeed";
constexpr const char* K_SOURCE_ACHIEVEMENT = "Achievement_NewsFeed";
// Telemetry keys.
constexpr int K_KEY_NONE = 0;
constexpr int K_KEY_PRODUCT = 12;
constexpr int K_KEY_ACTION = 15;
constexpr int K_KEY_BANNER = 17;

} // namespace

void WEXLA_NewsViewController::logTelemetry(int type, int key1, const std::optional<std::string>& value1,
                                            int key2, const std::optional<std::string>& value2)
{
    if (!mSetup.dataManager)
        return;
    WEXLA_Switchboard& switchboard = mSetup.dataManager->switchboard();
    switchboard.logVyServer(type, key1, value1, key2, value2, switchboard.now());
}

bool WEXLA_NewsViewController::beginNetworkOp(int textKey)
{
    if (mbNetworkOpInProgress)
        return false;
    mbNetworkOpInProgress = true;
    showLoading(textKey);
    return true;
}

void WEXLA_NewsViewController::acceptFriend(uik::IndexPath path)
{
    if (!beginNetworkOp(WEXLA_FRIEND_ACCEPTING_REQUEST_STR))
        return;
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST || !mSetup.dataManager)
        return;
    observe(K_DM_ACCEPT, &WEXLA_NewsViewController::handleAceeptedFriendRequest);
    logTelemetry(K_TELEMETRY_ACCEPT_INVITATION, K_KEY_NONE, std::nullopt, K_KEY_NONE, std::nullopt);
    mSetup.dataManager->acceptFriend(record->mQuorvexId.value_or(std::string()));
}

void WEXLA_NewsViewController::rejectFriend(uik::IndexPath path)
{
    if (!beginNetworkOp(WEXLA_FRIEND_DECLINING_REQUEST_STR))
        return;
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST || !mSetup.dataManager)
        return;
    observe(K_DM_REJECT, &WEXLA_NewsViewController::handleDeclinedFriendRequest);
    mSetup.dataManager->rejectFriend(record->mQuorvexId.value_or(std::string()));
}

void WEXLA_NewsViewController::ignoreFriendChallenge(uik::IndexPath path)
{
    if (!beginNetworkOp(WEXLA_FRIEND_IGNORING_CHALLENGE_STR))
        return;
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_CHALLENGE || !mSetup.dataManager)
        return;
    observe(K_DM_DELETED, &WEXLA_NewsViewController::handleDeleteStoryRequest);
    mSetup.dataManager->deleteStory(record->mNewsFeedId.value_or(std::string()));
}

void WEXLA_NewsViewController::reportUserAtIndex(uik::IndexPath path, const std::string& message)
{
    if (!beginNetworkOp(WEXLA_FRIEND_SENDING_REPORT_STR))
        return;
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || !mSetup.dataManager)
        return;
    observe(K_DM_REPORTED, &WEXLA_NewsViewController::handleUserReported);
    mSetup.dataManager->reportUser(record->mQuorvexId.value_or(std::string()), message);
}

void WEXLA_NewsViewController::blockUserAtIndex(uik::IndexPath path)
{
    if (!beginNetworkOp(WEXLA_FRIEND_SENDING_BLOCK_STR))
        return;
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || !mSetup.dataManager)
        return;
    observe(K_DM_BLOCKED, &WEXLA_NewsViewController::handleUserBlocked);
    mSetup.dataManager->blockUser(record->mQuorvexId.value_or(std::string()));
}

void WEXLA_NewsViewController::handleChangeAnswer(const fnd::Notification& notification, const char* name,
                                                  const char* key)
{
    closeLoading();
    synchingDone();
    if (fnd::boolValue(notification.userInfo[key]))
        rightTabPressed();
    else
        showGenericError();
    reloadTableViewDataSource(true);
    stopObserving(name);
    mbNetworkOpInProgress = false;
}

void WEXLA_NewsViewController::handleReportOrBlockAnswer(const fnd::Notification& notification,
                                                         const char* name, const char* key)
{
    closeLoading();
    if (!fnd::boolValue(notification.userInfo[key]))
        showGenericError();
    stopObserving(name);
    mbNetworkOpInProgress = false;
}

void WEXLA_NewsViewController::handleAceeptedFriendRequest(const fnd::Notification& notification)
{
    handleChangeAnswer(notification, K_DM_ACCEPT, "acceptFriend:");
}

void WEXLA_NewsViewController::handleDeclinedFriendRequest(const fnd::Notification& notification)
{
    handleChangeAnswer(notification, K_DM_REJECT, "rejectFriend:");
}

void WEXLA_NewsViewController::handleDeleteStoryRequest(const fnd::Notification& notification)
{
    handleChangeAnswer(notification, K_DM_DELETED, "deleteStory:");
}

void WEXLA_NewsViewController::handleUserBlocked(const fnd::Notification& notification)
{
    handleReportOrBlockAnswer(notification, K_DM_BLOCKED, "blockUser:");
}

void WEXLA_NewsViewController::handleUserReported(const fnd::Notification& notification)
{
    handleReportOrBlockAnswer(notification, K_DM_REPORTED, "reportUser:withMessage:");
}

void WEXLA_NewsViewController::profileFriendPressed(uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || !mSetup.dataManager || !mRootControllerDelegate)
        return;
    mRootControllerDelegate->goToFriendProfile(
        mSetup.dataManager->getUserImmediateByQuorvexId(record->mQuorvexId.value_or(std::string())));
}

void WEXLA_NewsViewController::launchFriendChallenge(uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_CHALLENGE || !mSetup.dataManager)
        return;
    WEXLA_Switchboard& switchboard = mSetup.dataManager->switchboard();
    const int sellId = NewsRecordId(record->mSellId);
    const int productId = NewsRecordId(record->mProductId);
    const bool current = switchboard.isCurrentApp(sellId, productId);
    const bool launchable = switchboard.isAppLaunchableOnDevice(sellId, productId);
    std::shared_ptr<SocialUser> user = currentUser();
    const bool owned = user && user->ownsSellId(sellId) == K_FLAG_YES;
    const std::shared_ptr<GameInfo> own =
        switchboard.getGameInfoImmediate(switchboard.getAppSellId()).asObjectOf<GameInfo>();
    const bool challengeable = own && own->m_isChallengeable;
    if (!owned && !current) {
        buyAction(path.row);
        return;
    }
    if (!launchable) {
        if (owned)
            showLaunchErrorPopup(path);
        else
            buyAction(path.row);
        return;
    }
    if (mSetup.links)
        mSetup.links->exitWexlaUI();
    observe(K_DM_DELETED, &WEXLA_NewsViewController::handleDeleteStoryRequest);
    mSetup.dataManager->deleteStory(record->mNewsFeedId.value_or(std::string()));
    if (!mSetup.links)
        return;
    if (challengeable)
        mSetup.links->acceptChallenge(record->mMetadata.value_or(std::string()), sellId, productId,
                                      K_SOURCE_CHALLENGE);
    else
        mSetup.links->launchGame(sellId, productId, K_SOURCE_CHALLENGE);
}

void WEXLA_NewsViewController::storyProfile(uik::IndexPath path, int type)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != type)
        return;
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Profile", K_KEY_PRODUCT, record->mProductId);
    if (mRootControllerDelegate)
        mRootControllerDelegate->goToFriendProfile(userOf(*record));
}

void WEXLA_NewsViewController::storyChallenge(uik::IndexPath path, int type, const char* source)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != type)
        return;
    if (mSetup.links)
        mSetup.links->exitWexlaUI();
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Challenge", K_KEY_PRODUCT, record->mProductId);
    std::shared_ptr<SocialUser> user = currentUser();
    if (mSetup.links)
        mSetup.links->initiateChallenge(user && user->vymobileUserId ? *user->vymobileUserId : std::string(),
                                        record->mHaldrimId.value_or(std::string()),
                                        NewsRecordId(record->mSellId), NewsRecordId(record->mProductId),
                                        source);
}

void WEXLA_NewsViewController::storyLaunch(uik::IndexPath path, int type, const char* source)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != type)
        return;
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Launch", K_KEY_PRODUCT, record->mProductId);
    if (mSetup.links)
        mSetup.links->initiateAppLaunch(NewsRecordId(record->mSellId), NewsRecordId(record->mProductId),
                                        source);
}

void WEXLA_NewsViewController::newsFeedScoreProfile(uik::IndexPath path)
{
    storyProfile(path, WEXLA_NewsFeed::K_FEED_SCORE);
}

void WEXLA_NewsViewController::newsFeedScoreChallenge(uik::IndexPath path)
{
    storyChallenge(path, WEXLA_NewsFeed::K_FEED_SCORE, K_SOURCE_SCORE);
}

void WEXLA_NewsViewController::newsFeedScoreLaunch(uik::IndexPath path)
{
    storyLaunch(path, WEXLA_NewsFeed::K_FEED_SCORE, K_SOURCE_SCORE);
}

void WEXLA_NewsViewController::newsFeedAchievementProfile(uik::IndexPath path)
{
    storyProfile(path, WEXLA_NewsFeed::K_FEED_ACHIEVEMENT);
}

void WEXLA_NewsViewController::newsFeedAchievementChallenge(uik::IndexPath path)
{
    storyChallenge(path, WEXLA_NewsFeed::K_FEED_ACHIEVEMENT, K_SOURCE_ACHIEVEMENT);
}

void WEXLA_NewsViewController::newsFeedAchievementLaunch(uik::IndexPath path)
{
    storyLaunch(path, WEXLA_NewsFeed::K_FEED_ACHIEVEMENT, K_SOURCE_ACHIEVEMENT);
}

void WEXLA_NewsViewController::newsFeedGameplayProfile(uik::IndexPath path)
{
    storyProfile(path, WEXLA_NewsFeed::K_FEED_GAMEPLAY);
}

void WEXLA_NewsViewController::newsFeedGameplayChallenge(uik::IndexPath path)
{
    storyChallenge(path, WEXLA_NewsFeed::K_FEED_GAMEPLAY, K_SOURCE_SCORE);
}

void WEXLA_NewsViewController::newsFeedGameplayLaunch(uik::IndexPath path)
{
    storyLaunch(path, WEXLA_NewsFeed::K_FEED_GAMEPLAY, K_SOURCE_SCORE);
}

void WEXLA_NewsViewController::openLink(const std::optional<std::string>& link)
{
    if (!link || link->empty())
        return;
    if (!mSetup.links || mSetup.links->openURLFromZelk(link) == 0)
        showGenericError();
}

void WEXLA_NewsViewController::newsFeedPromotionLaunch(uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_PROMOTION)
        return;
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Launch", K_KEY_PRODUCT, record->mProductId);
    openLink(record->mTargetLink);
}

void WEXLA_NewsViewController::newsFeedPromotionGetIt(uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_PROMOTION)
        return;
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Get Game", K_KEY_PRODUCT, record->mProductId);
    openLink(record->mTargetLink);
}

void WEXLA_NewsViewController::newsFeedNewsGoTo(uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record || record->mFeedType != WEXLA_NewsFeed::K_FEED_NEWS)
        return;
    logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Go To", K_KEY_PRODUCT, record->mProductId);
    openLink(record->mTargetLink);
}

void WEXLA_NewsViewController::bannerSelectedWithUrl(const std::string& url, int bannerId)
{
    logTelemetry(K_TELEMETRY_BANNER, K_KEY_BANNER, std::to_string(bannerId), K_KEY_PRODUCT,
                 WEXLA_Utilities::getProdIdFromUrl(url));
    openLink(url);
}

void WEXLA_NewsViewController::buyAction(int row)
{
    std::shared_ptr<WEXLA_NewsFeed> record = currentAt(row);
    if (!record || !mSetup.dataManager)
        return;
    std::string link;
    if (NewsRecordId(record->mProductId) == 1 && NewsRecordId(record->mSellId) == 1) {
        logTelemetry(K_TELEMETRY_MORE_GAMES, K_KEY_ACTION, "WEXLA Profile", K_KEY_NONE, std::nullopt);
        link = mSetup.dataManager->getMoreGamesLink();
    } else {
        logTelemetry(K_TELEMETRY_STORY_ACTION, K_KEY_ACTION, "Get It", K_KEY_PRODUCT, record->mProductId);
        link = mSetup.dataManager->getProductLink(NewsRecordId(record->mProductId));
    }
    // The store's answer is not looked at.
    if (mSetup.links)
        mSetup.links->openURLFromZelk(link);
}

void WEXLA_NewsViewController::showLaunchErrorPopup(uik::IndexPath path)
{
    miCurrRow = path.row;
    std::shared_ptr<WEXLA_NewsFeed> record = currentAt(path.row);
    if (!record || !mSetup.dataManager)
        return;
    std::optional<std::string> gameName;
    if (auto info =
            mSetup.dataManager->getGameInfoImmediate(NewsRecordId(record->mSellId)).asObjectOf<GameInfo>())
        if (const std::string* title = info->m_title.asString())
            gameName = *title;
    const std::string message =
        WEXLA_StringManager::getSharedInstance()
            .getStringWithKeyAndData(WEXLA_FRIENDS_LAUNCH_MANUALLY_STR, "%GAMENAME%", gameName)
            .value_or(std::string());
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        WEXLA_Text(WEXLA_ERROR_ERROR_TITLE_STR), message,
        std::dynamic_pointer_cast<WEXLA_PopupErrorMessageDelegate>(shared_from_this()),
        WEXLA_Text(WEXLA_NEWS_GET_IT_STR), std::nullopt, WEXLA_PopupMessageManager::K_PRIORITY_DEFAULT);
}

bool WEXLA_NewsViewController::errorPopupClickedButtonAtIndex(int index)
{
    if (index == 0)
        buyAction(miCurrRow);
    WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    return true;
}

} // namespace zelk
