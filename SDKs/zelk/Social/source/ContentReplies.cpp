#include "zelksocial/ContentReplies.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// The push and owned-game events share their ids with the push package's and the social
// functions' own names for them; these are this file's names.
enum ContentReplyEvent : int {
    K_EVENT_PUSH_SENT = 88,
    K_EVENT_PUSH_FAILED = 89,
    K_EVENT_OWNED_GAME_SET = 245,
    K_EVENT_OWNED_GAME_SET_FAILED = 246,
};

const fnd::Dictionary K_NO_REPLY;

fnd::Value storiesValue(const std::vector<std::shared_ptr<NewsFeed_Content>>& stories)
{
    fnd::Array out;
    for (const auto& story : stories)
        out.push_back(fnd::Value(fnd::ObjectRef(story)));
    return out;
}

// The reply's own "resultCode" is present and 0 (the profile and template replies' success).
bool ownResultCodeIsZero(const fnd::Dictionary& reply)
{
    const fnd::Value* code = reply.find("resultCode");
    return code && !code->isNull() && fnd::intValue(*code) == 0;
}

template <class Record>
fnd::Array recordsOf(const fnd::Dictionary& reply, const char* key)
{
    fnd::Array out;
    if (const fnd::Array* items = reply[key].asArray())
        for (const fnd::Value& item : *items)
            if (const fnd::Dictionary* element = item.asDictionary())
                out.push_back(fnd::Value(fnd::ObjectRef(Record::fromElement(*element))));
    return out;
}

} // namespace

void ContentReplies::install()
{
    ReplyHandler& replies = mSdk.replies();
    auto previous = replies.otherState;
    replies.otherState = [this, previous](const ResponseRecord& response, const fnd::Value& reply, int code) {
        if (!handle(response, reply, code) && previous)
            previous(response, reply, code);
    };
}

NewsFeed ContentReplies::feedOf(const fnd::Dictionary& reply)
{
    NewsFeed feed;
    if (const fnd::Array* items = reply["newsFeed"].asArray())
        for (const fnd::Value& item : *items)
            if (const fnd::Dictionary* element = item.asDictionary())
                feed.m_newsFeed.push_back(NewsFeed_Content::fromElement(*element));
    return feed;
}

fnd::Dictionary ContentReplies::parseRegistrationMessagesResponse(const fnd::Dictionary& reply, int code)
{
    return {{"resultCode", std::to_string(code)},
            {"registrationMessagesData", recordsOf<RegistrationMessage>(reply, "registrationMessages")}};
}

void ContentReplies::fillFeedItems(const fnd::Dictionary& reply, int requestId, int code, bool challenge)
{
    SocialCache* cache = dynamic_cast<SocialCache*>(mService.cache());
    const NewsFeed feed = feedOf(reply);
    if (cache && !feed.m_newsFeed.empty()) {
        if (challenge)
            cache->updateChallengesFeedsDisplayed(feed);
        else
            cache->updateNewsFeeds(feed);
    }
    if (cache)
        cache->deleteNewsFeedsFromRemovedFriends();
    const std::string codeText = std::to_string(code);
    Engine& engine = mSdk.engine();
    if (challenge)
        engine.eventsSendByCRManager(
            K_EVENT_CHALLENGE_FEED, requestId,
            fnd::Dictionary{{"resultCode", codeText}, {"challengesFeedData", storiesValue(feed.m_newsFeed)}});
    else
        engine.eventsSendByCRManager(
            K_EVENT_NEWS_FEED, requestId,
            fnd::Dictionary{
                {"resultCode", codeText},
                {"newsFeedData", storiesValue(cache ? cache->getNewsFeeds()
                                                    : std::vector<std::shared_ptr<NewsFeed_Content>>())}});
}

bool ContentReplies::handle(const ResponseRecord& response, const fnd::Value& reply, int code)
{
    Engine& engine = mSdk.engine();
    ReplyHandler& replies = mSdk.replies();
    const int id = response.requestId;
    const fnd::Dictionary* dictionary = reply.asDictionary();
    const fnd::Dictionary& r = dictionary ? *dictionary : K_NO_REPLY;
    const bool ok = code >= 0;
    const std::string codeText = std::to_string(code);
    const fnd::Value errorCode(fnd::Dictionary{{"errorCode", codeText}});
    const fnd::Value resultCode(fnd::Dictionary{{"resultCode", codeText}});
    const fnd::Value formatted = autoFormatWexlaErrorResults(reply);
    SocialCache* cache = dynamic_cast<SocialCache*>(mService.cache());

    switch (response.state) {
    case K_STATE_GET_USER_FEEDS:
        if (ok) {
            fillFeedItems(r, id, code, false);
        } else {
            if (cache)
                cache->deleteNewsFeedsFromRemovedFriends();
            if (cache && cache->hasNewsFeedsCache())
                engine.eventsSendByCRManager(
                    K_EVENT_NEWS_FEED, id,
                    fnd::Dictionary{{"resultCode", "0"},
                                    {"newsFeedData", storiesValue(cache->getNewsFeeds())}});
            else
                replies.split(code, K_EVENT_NEWS_FEED_FAILED, id, errorCode, true);
        }
        break;
    case K_STATE_GET_CHALLENGE_FEEDS:
        if (ok)
            fillFeedItems(r, id, code, true);
        else
            replies.split(code, K_EVENT_CHALLENGE_FEED_FAILED, id, errorCode, true);
        break;
    case K_STATE_POST_STORY:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_STORY_POSTED, id, resultCode);
        else
            replies.split(code, K_EVENT_STORY_POST_FAILED, id, errorCode, true);
        break;
    case K_STATE_DELETE_STORY:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_STORY_DELETED, id, resultCode);
        else
            replies.split(code, K_EVENT_STORY_DELETE_FAILED, id, errorCode, true);
        break;
    case K_STATE_CLEAR_FEEDS:
        if (ok) {
            if (cache)
                cache->clearNewsFeeds();
            engine.eventsSend(K_EVENT_FEEDS_CLEARED, id, resultCode);
        } else {
            engine.eventsSend(K_EVENT_CLEAR_FEEDS_FAILED, id, errorCode);
        }
        break;
    case K_STATE_GET_REGISTRATION_MESSAGES:
        if (ok)
            engine.eventsSend(K_EVENT_REGISTRATION_MESSAGES, id, parseRegistrationMessagesResponse(r, code));
        else
            replies.split(code, K_EVENT_REGISTRATION_MESSAGES_FAILED, id, errorCode, false);
        break;
    case K_STATE_GET_DISABLED_MESSAGE:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_DISABLED_MESSAGE, id,
                                         parseRegistrationMessagesResponse(r, code));
        else
            replies.split(code, K_EVENT_DISABLED_MESSAGE_FAILED, id, errorCode, true);
        break;
    case K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS:
        if (ok)
            engine.eventsSend(
                K_EVENT_OPTIONAL_FIELDS, id,
                fnd::Dictionary{{"resultCode", codeText},
                                {"optionalRegistrationFieldsData",
                                 recordsOf<OptionalRegistrationField>(r, "optionalRegistrationFields")}});
        else
            replies.split(code, K_EVENT_OPTIONAL_FIELDS_FAILED, id, errorCode, false);
        break;
    case K_STATE_IS_APP_USER:
        if (ok) {
            fnd::Dictionary data = r;
            fnd::Array uids;
            if (const fnd::Array* items = r["uids"].asArray())
                for (const fnd::Value& uid : *items)
                    uids.push_back(fnd::stringValue(uid));
            data.set("uids", std::move(uids));
            engine.eventsSendByCRManager(K_EVENT_IS_APP_USER, id, data);
        } else {
            engine.eventsSendByCRManager(K_EVENT_IS_APP_USER_FAILED, id, formatted);
        }
        break;
    case K_STATE_GET_USER_PROFILE:
        if (ok && ownResultCodeIsZero(r))
            engine.eventsSendByCRManager(
                K_EVENT_USER_PROFILE, id,
                ReplyHandler::orderedUntilMissing(
                    {{"userProfile",
                      fnd::Value(fnd::ObjectRef(IdentityUserProfile::fromServerResponse(reply)))},
                     {"serverApiVersion", r["serverApiVersion"]},
                     {"resultCode", "0"}}));
        else
            engine.eventsSendByCRManager(K_EVENT_USER_PROFILE_FAILED, id, formatted);
        break;
    case K_STATE_CHANGE_USER_PROFILE:
        if (ok && ownResultCodeIsZero(r))
            engine.eventsSendByCRManager(K_EVENT_PROFILE_CHANGED, id, reply);
        else
            engine.eventsSendByCRManager(K_EVENT_PROFILE_CHANGE_FAILED, id, formatted);
        break;
    case K_STATE_SET_OWNED_GAME:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_OWNED_GAME_SET, id, resultCode);
        else
            replies.split(code, K_EVENT_OWNED_GAME_SET_FAILED, id, errorCode, true);
        break;
    case K_STATE_GET_POST_STORY_PRIVACY:
        if (ok && !r["vymUserId"].isNull()) {
            fnd::Dictionary data{{"userId", r["vymUserId"]}};
            if (const fnd::Array* items = r["feedPrivacyData"].asArray())
                for (const fnd::Value& item : *items)
                    if (const fnd::Dictionary* element = item.asDictionary())
                        data.set(fnd::stringValue((*element)["categoryLabel"]), (*element)["status"]);
            engine.eventsSendByCRManager(K_EVENT_PRIVACY, id, data);
        } else {
            engine.eventsSendByCRManager(K_EVENT_PRIVACY_FAILED, id, formatted);
        }
        break;
    case K_STATE_CHANGE_POST_STORY_PRIVACY:
        if (ok)
            engine.eventsSendByCRManager(K_EVENT_PRIVACY_CHANGED, id, reply);
        else
            engine.eventsSendByCRManager(K_EVENT_PRIVACY_CHANGE_FAILED, id, formatted);
        break;
    case K_STATE_SEND_PUSH_NOTIFICATION:
        if (ok)
            engine.eventsSend(K_EVENT_PUSH_SENT, id, fnd::Value());
        else
            engine.eventsSend(K_EVENT_PUSH_FAILED, id, fnd::Value(codeText));
        break;
    case K_STATE_GET_MESSAGE_TEMPLATE:
        if (ok && ownResultCodeIsZero(r))
            engine.eventsSend(K_EVENT_MESSAGE_TEMPLATE, id,
                              ReplyHandler::orderedUntilMissing(
                                  {{"resultCode", r["resultCode"]}, {"message", r["message"]}}));
        else
            engine.eventsSend(K_EVENT_MESSAGE_TEMPLATE_FAILED, id, formatted);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace zelk
