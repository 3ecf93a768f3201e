#include "zelksocial/ContentOperations.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/DebugLog.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/GameRecordEvents.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

// One-step operations.

CROneStepContent::CROneStepContent(SocialFunctions& functions, int replySuccess, int replyError)
    : SocialOperation(functions), miReplySuccess(replySuccess), miReplyError(replyError)
{
    miState = K_SEND;
}

void CROneStepContent::sendNextRequest()
{
    miPendingRequestId = send();
    miState = K_WAIT;
}

bool CROneStepContent::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_WAIT &&
           pendingReply(requestId, event, {miReplySuccess, miReplyError, K_EVENT_REQUEST_FAILED});
}

void CROneStepContent::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    keepResults(data);
    if (event == miReplySuccess) {
        succeeded();
        miState = K_SUCCESS;
    } else {
        miState = K_ERROR;
    }
}

void CROneStepContent::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

CRPostStory::CRPostStory(SocialFunctions& functions, Story story)
    : CROneStepContent(functions, K_EVENT_STORY_POSTED, K_EVENT_POST_STORY_FAILED), mStory(std::move(story))
{
}

int CRPostStory::send()
{
    return mFunctions.sdk().requests().postStoryPrivate(mStory.ownerId, mStory.category, mStory.templateLabel,
                                                        mStory.overrideValues, mStory.actionLink,
                                                        mStory.metadata, mStory.imageUrl);
}

CRDeleteStory::CRDeleteStory(SocialFunctions& functions, std::string newsFeedId)
    : CROneStepContent(functions, K_EVENT_STORY_DELETED, K_EVENT_STORY_DELETE_FAILED),
      mNewsFeedId(std::move(newsFeedId))
{
}

int CRDeleteStory::send()
{
    return mFunctions.sdk().requests().deleteStoryPrivate(mNewsFeedId);
}

void CRDeleteStory::succeeded()
{
    if (SocialCache* cache = mFunctions.cache()) {
        cache->deleteNewsFeed(mNewsFeedId);
        cache->deleteChallengesFeedsDisplayed(mNewsFeedId);
    }
}

CRSetOwnedGame::CRSetOwnedGame(SocialFunctions& functions)
    : CROneStepContent(functions, K_EVENT_OWNED_GAME_SET, K_EVENT_OWNED_GAME_FAILED)
{
}

int CRSetOwnedGame::send()
{
    return mFunctions.sdk().requests().setOwnedGamePrivate();
}

void CRSetOwnedGame::succeeded()
{
    if (SocialCache* cache = mFunctions.cache())
        cache->updateLastUIDBySetOwnedGame(mFunctions.sdk().userInfo().m_VYUID.value_or(""));
}

// Game records.

CRGetGameInfo::CRGetGameInfo(SocialFunctions& functions, const fnd::Array& sellIds)
    : SocialOperation(functions), mSellIds(sellIds)
{
    SocialCache* cache = mFunctions.cache();
    for (const fnd::Value& sellId : mSellIds)
        if (!cache || cache->getGameInfo(fnd::intValue(sellId)).isNull())
            mSellIdsToRequest.push_back(sellId);
    if (mSellIdsToRequest.empty()) {
        buildSuccessResults();
        miState = K_SUCCESS;
    } else {
        miState = K_ASK;
    }
}

void CRGetGameInfo::buildSuccessResults()
{
    fnd::Dictionary results;
    if (const fnd::Dictionary* held = mCompletedResults.asDictionary())
        results = *held;
    else
        results.set("resultCode", "0");
    fnd::Dictionary games;
    if (SocialCache* cache = mFunctions.cache())
        for (const fnd::Value& sellId : mSellIds) {
            const int32_t id = fnd::intValue(sellId);
            fnd::Value game = cache->getGameInfo(id);
            if (!game.isNull())
                games.set(std::to_string(id), std::move(game));
        }
    results.set("gamesData", std::move(games));
    mCompletedResults = fnd::Value(std::move(results));
}

void CRGetGameInfo::sendNextRequest()
{
    miPendingRequestId = mFunctions.sdk().requests().getGameInfoPrivate(mSellIdsToRequest);
    miState = K_ASK + 1;
}

bool CRGetGameInfo::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_ASK + 1 &&
           pendingReply(requestId, event,
                        {K_EVENT_GAME_INFO, K_EVENT_GAME_INFO_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRGetGameInfo::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    keepResults(data);
    if (event != K_EVENT_GAME_INFO) {
        miState = K_ERROR;
        return;
    }
    if (SocialCache* cache = mFunctions.cache())
        if (const fnd::Dictionary* games = valueIn(data, "gamesData").asDictionary())
            cache->updateGameInfoWithDictionary(*games);
    buildSuccessResults();
    miState = K_SUCCESS;
}

void CRGetGameInfo::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

// Games owned.

CRGetGamesOwned::CRGetGamesOwned(SocialFunctions& functions, const std::vector<std::string>& haldrimIds)
    : SocialOperation(functions)
{
    const std::set<std::string> unique(haldrimIds.begin(), haldrimIds.end());
    mHaldrimIds.assign(unique.begin(), unique.end());
    SocialCache* cache = mFunctions.cache();
    for (const std::string& id : mHaldrimIds)
        if (!cache || !cache->getGamesOwned(id))
            mHaldrimIdsToRequest.push_back(id);
    miState = mHaldrimIdsToRequest.empty() ? K_GAME_INFO : K_GAMES_OWNED;
}

void CRGetGamesOwned::sendNextRequest()
{
    if (miState == K_GAMES_OWNED) {
        fnd::Array ids;
        for (const std::string& id : mHaldrimIdsToRequest)
            ids.push_back(fnd::Value(id));
        miPendingRequestId = mFunctions.sdk().requests().getGamesOwnedPrivate(ids);
        miState = K_WAIT_GAMES_OWNED;
        return;
    }
    miPendingRequestId = mFunctions.getGameInfo(ownedSellIds());
    miState = K_WAIT_GAME_INFO;
}

fnd::Array CRGetGamesOwned::ownedSellIds()
{
    std::set<int32_t> sellIds;
    SocialCache* cache = mFunctions.cache();
    for (const std::string& id : mHaldrimIds) {
        const std::optional<fnd::Array> owned = cache ? cache->getGamesOwned(id) : std::nullopt;
        for (const fnd::Value& sellId : owned.value_or(fnd::Array()))
            sellIds.insert(fnd::intValue(sellId));
    }
    fnd::Array ids;
    for (int32_t sellId : sellIds)
        ids.emplace_back(int(sellId));
    return ids;
}

std::span<const int> CRGetGamesOwned::getSubRequestIds() const
{
    if (miState == K_WAIT_GAMES_OWNED || miState == K_WAIT_GAME_INFO)
        return {&miPendingRequestId, 1};
    return {};
}

bool CRGetGamesOwned::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    if (miState == K_WAIT_GAMES_OWNED)
        return pendingReply(requestId, event, {K_EVENT_GAMES_OWNED, K_EVENT_GAMES_OWNED_FAILED});
    return miState == K_WAIT_GAME_INFO &&
           pendingReply(requestId, event, {K_EVENT_GAME_INFO, K_EVENT_GAME_INFO_FAILED});
}

void CRGetGamesOwned::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == K_EVENT_GAMES_OWNED) {
        if (SocialCache* cache = mFunctions.cache())
            if (const fnd::Dictionary* owned = valueIn(data, "uids").asDictionary())
                cache->updateGamesOwnedWithArray(*owned);
        miState = K_GAME_INFO;
    } else if (event == K_EVENT_GAME_INFO) {
        if (const fnd::Dictionary* games = valueIn(data, "gamesData").asDictionary())
            mGameInfos = *games;
        buildSuccessResults();
        miState = K_SUCCESS;
    } else {
        keepResults(data);
        miState = K_ERROR;
    }
}

void CRGetGamesOwned::buildSuccessResults()
{
    fnd::Array users;
    if (SocialCache* cache = mFunctions.cache())
        for (const auto& user : cache->getFullSocialUserWithQuorvexIds(std::nullopt, mHaldrimIds))
            users.push_back(fnd::Value(fnd::ObjectRef(user)));
    mCompletedResults = fnd::Value(fnd::Dictionary{{"userInfo", fnd::Value(std::move(users))},
                                                   {"gamesData", fnd::Value(mGameInfos)},
                                                   {"resultCode", "0"}});
}

void CRGetGamesOwned::sendCompleteEvent()
{
    if (miState != K_CANCELLED)
        sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent()
                        : miState == K_ERROR ? originalErrorEvent()
                                             : K_EVENT_REQUEST_FAILED);
    finishChainedRequest();
}

bool CRGetGamesOwned::cancel()
{
    if (miPendingRequestId >= 0)
        mEngine.cancelNetworkRequest(miPendingRequestId);
    miPendingRequestId = -1;
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

// News feeds and challenges.

CRGetUserFeeds::CRGetUserFeeds(SocialFunctions& functions, Query query)
    : SocialOperation(functions), mQuery(std::move(query))
{
    if (mQuery.pageNum == -1 || mQuery.pageSize == -1) {
        mQuery.pageNum = 0;
        mQuery.pageSize = 200;
    }
    if (SocialCache* cache = mFunctions.cache())
        cache->setUserFeedsPagination(mQuery.pageNum, mQuery.pageSize);
    miState = mQuery.haldrimIds ? K_USER_INFO : K_FRIEND_LIST;
}

void CRGetUserFeeds::sendNextRequest()
{
    switch (miState) {
    case K_FRIEND_LIST:
        miPendingRequestId = mFunctions.getFriendList(false);
        break;
    case K_USER_INFO:
        miPendingRequestId = mFunctions.getUserInfoWithHaldrimIdList(
            mQuery.haldrimIds ? std::string_view(*mQuery.haldrimIds) : std::string_view());
        break;
    case K_FEEDS:
        miPendingRequestId = mFunctions.sdk().requests().getUserFeedsPrivate(
            mQuery.haldrimIds,
            mQuery.challenges ? std::optional<std::string_view>(K_CHALLENGE_CATEGORY) : mQuery.categories,
            mQuery.includeGlobal, mQuery.pageNum, mQuery.pageSize, mQuery.lastUpdateTime);
        break;
    default:
        return;
    }
    ++miState;
    if (miPendingRequestId == getOriginalRequestId())
        mFunctions.sdk().log().print(
            "**** CRGetUserFeeds::m_PendingRequest same as original request id!! ****");
}

bool CRGetUserFeeds::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    switch (miState) {
    case K_FRIEND_LIST + 1:
        return pendingReply(requestId, event, {K_EVENT_BRISEL_FRIENDS_FAILED, K_EVENT_BRISEL_FRIENDS});
    case K_USER_INFO + 1:
        return pendingReply(requestId, event, {K_EVENT_USER_INFO_FAILED, K_EVENT_USER_INFO});
    case K_FEEDS + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_NEWS_FEED, K_EVENT_NEWS_FEED_FAILED, K_EVENT_CHALLENGE_FEED,
                             K_EVENT_CHALLENGE_FEED_FAILED});
    default:
        return false;
    }
}

void CRGetUserFeeds::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    switch (miState) {
    case K_FRIEND_LIST + 1:
        if (event != K_EVENT_BRISEL_FRIENDS) {
            endWithFormattedError(data, K_ERROR);
            break;
        }
        {
            // The friends are read in place: only their ids are kept.
            static const fnd::Array noFriends;
            const fnd::Array* friends = valueIn(data, "friendsList").asArray();
            std::string owners;
            for (const fnd::Value& item : friends ? *friends : noFriends)
                if (auto user = item.asObjectOf<SocialUser>();
                    user && !user->vymobileUserId.value_or("").empty()) {
                    if (!owners.empty())
                        owners.push_back(',');
                    owners.append(*user->vymobileUserId);
                }
            mQuery.haldrimIds = owners;
        }
        miState = K_FEEDS;
        break;
    case K_USER_INFO + 1: {
        const fnd::Array* users = valueIn(data, "userInfo").asArray();
        if (event == K_EVENT_USER_INFO && users && !users->empty()) {
            // Joined only while the log is on; the users are only counted, not kept.
            mFunctions.sdk().log().printJoined({"STATE_WAITING_FOR_USER_INFO m_SocialUsersIds = ",
                                                DecimalText(static_cast<long long>(users->size())).view(),
                                                " users"});
            miState = K_FEEDS;
        } else {
            endWithFormattedError(data, K_ERROR);
        }
        break;
    }
    case K_FEEDS + 1:
        keepResults(data);
        miState = event == K_EVENT_NEWS_FEED || event == K_EVENT_CHALLENGE_FEED ? K_SUCCESS : K_ERROR;
        break;
    default:
        break;
    }
}

void CRGetUserFeeds::sendCompleteEvent()
{
    if (miState != K_CANCELLED)
        sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent()
                        : miState == K_ERROR ? originalErrorEvent()
                                             : K_EVENT_REQUEST_FAILED);
    finishChainedRequest();
}

bool CRGetUserFeeds::cancel()
{
    if (isCanceled())
        return true;
    cancelPending();
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

// The disabled message.

CRGetPelmarDisabledMessage::CRGetPelmarDisabledMessage(SocialFunctions& functions)
    : SocialOperation(functions)
{
    miState = K_ASK;
}

void CRGetPelmarDisabledMessage::sendNextRequest()
{
    miPendingRequestId = mFunctions.sdk().requests().getDisabledMessage();
    miState = K_WAIT;
}

bool CRGetPelmarDisabledMessage::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    return miState == K_WAIT &&
           pendingReply(requestId, event, {K_EVENT_DISABLED_MESSAGE, K_EVENT_DISABLED_MESSAGE_FAILED});
}

void CRGetPelmarDisabledMessage::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event == K_EVENT_DISABLED_MESSAGE) {
        keepResults(data);
        const fnd::Array* messages = valueIn(data, "registrationMessagesData").asArray();
        if (SocialCache* cache = mFunctions.cache(); cache && messages && !messages->empty())
            cache->updatePelmarDisabledMessage(messages->front());
        miState = K_SUCCESS;
        return;
    }
    mCompletedResults = buildResultDictionaryFromLocal();
    if (!mCompletedResults.isNull()) {
        miState = K_LOCAL;
    } else if (isNetworkError(event)) {
        miState = K_NETWORK_ERROR;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

fnd::Value CRGetPelmarDisabledMessage::buildResultDictionaryFromLocal()
{
    fnd::Value message;
    if (SocialCache* cache = mFunctions.cache())
        message = cache->getPelmarDisabledMessage();
    if (message.isNull()) {
        const CoreSdkSetup& setup = mFunctions.sdk().setup();
        const std::string path =
            setup.bundle ? setup.bundle->pathForResource(
                               "pelmar_disabled_message_" + mFunctions.sdk().getLanguage(), "html")
                         : std::string();
        const std::optional<fnd::Bytes> text =
            path.empty() || !setup.files ? std::nullopt : setup.files->contentsAtPath(path);
        if (!text)
            return fnd::Value();
        auto local = std::make_shared<RegistrationMessage>();
        local->m_message = std::string(text->begin(), text->end());
        local->m_messageId = 0;
        local->m_title = std::string();
        local->m_URL = std::string();
        local->m_type = K_LOCAL_MESSAGE_TYPE;
        message = fnd::Value(fnd::ObjectRef(local));
    }
    return fnd::Value(
        fnd::Dictionary{{"registrationMessagesData", fnd::Value(fnd::Array{message})}, {"resultCode", "0"}});
}

void CRGetPelmarDisabledMessage::sendCompleteEvent()
{
    int event = originalSuccessEvent();
    if (miState == K_ERROR)
        event = originalErrorEvent();
    else if (miState == K_NETWORK_ERROR)
        event = K_EVENT_REQUEST_FAILED;
    sendByCRManager(event);
    finishChainedRequest();
}

} // namespace zelk
