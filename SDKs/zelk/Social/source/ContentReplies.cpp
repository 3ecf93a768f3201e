#include "zelksocial/ContentReplies.h"

#include "fnd/Conversions.h"
#include "PushEvents.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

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
    fnd::Value own;
    fnd::Value& event = mbFeedEventBusy ? own : challenge ? mChallengeFeedEvent : mNewsFeedEvent;
    if (challenge)
        fillFeedEvent(event, true, codeText, feed.m_newsFeed);
    else
        fillFeedEvent(event, false, codeText,
                      cache ? cache->getNewsFeeds() : std::vector<std::shared_ptr<NewsFeed_Content>>());
    const bool kept = &event != &own;
    if (kept)
        mbFeedEventBusy = true;
    mSdk.engine().eventsSendByCRManager(challenge ? K_EVENT_CHALLENGE_FEED : K_EVENT_NEWS_FEED, requestId,
                                        event);
    if (kept) {
        mbFeedEventBusy = false;
        // The stories are the cache's to keep or drop.
        fillFeedEvent(event, challenge, codeText, {});
    }
}

void ContentReplies::fillFeedEvent(fnd::Value& event, bool challenge, const std::string& codeText,
                                   const std::vector<std::shared_ptr<NewsFeed_Content>>& stories)
{
    const char* const storiesKey = challenge ? "challengesFeedData" : "newsFeedData";
    if (!event.asDictionary())
        event = fnd::Dictionary{{"resultCode", std::string()}, {storiesKey, fnd::Array()}};
    fnd::Dictionary& fields = *event.asDictionary();
    *fields.find("resultCode")->asString() = codeText;
    fnd::Array& list = *fields.find(storiesKey)->asArray();
    list.clear();
    list.reserve(stories.size());
    for (const auto& story : stories)
        list.push_back(fnd::Value(fnd::ObjectRef(story)));
}

// A reply as the steps read it: its dictionary (empty for none), its code and the results made of
// the code.
struct ContentReplies::Reply {
    const int id;
    const fnd::Value& reply;
    const fnd::Dictionary& r;
    const int code;

    bool ok() const { return code >= 0; }
    std::string codeText() const { return std::to_string(code); }
    fnd::Value errorCode() const { return fnd::Dictionary{{"errorCode", codeText()}}; }
    fnd::Value resultCode() const { return fnd::Dictionary{{"resultCode", codeText()}}; }
    fnd::Value formatted() const { return autoFormatWexlaErrorResults(reply); }
};

struct ContentReplies::Steps {
    struct Row;
    using Step = void (*)(ContentReplies& replies, const Row& row, const Reply& reply);

    struct Row {
        int state;
        Step step;
        int success;
        int failure;
        // The events go through the chained-request manager, else straight to the owner.
        bool chain;
    };

    static void send(ContentReplies& replies, const Row& row, int event, const Reply& reply,
                     const fnd::Value& data)
    {
        Engine& engine = replies.mSdk.engine();
        if (row.chain)
            engine.eventsSendByCRManager(event, reply.id, data);
        else
            engine.eventsSend(event, reply.id, data);
    }

    // The failure's event: the row's own for a code of -10000 or below, else 36.
    static void split(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        replies.mSdk.replies().split(reply.code, row.failure, reply.id, reply.errorCode(), row.chain);
    }

    static void resultCode(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok())
            send(replies, row, row.success, reply, reply.resultCode());
        else
            split(replies, row, reply);
    }

    // A failed news feed is answered from the cache when it holds one.
    static void userFeeds(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok()) {
            replies.fillFeedItems(reply.r, reply.id, reply.code, false);
            return;
        }
        SocialCache* cache = dynamic_cast<SocialCache*>(replies.mService.cache());
        if (cache)
            cache->deleteNewsFeedsFromRemovedFriends();
        if (cache && cache->hasNewsFeedsCache())
            send(replies, row, row.success, reply,
                 fnd::Dictionary{{"resultCode", "0"}, {"newsFeedData", storiesValue(cache->getNewsFeeds())}});
        else
            split(replies, row, reply);
    }

    static void challengeFeeds(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok())
            replies.fillFeedItems(reply.r, reply.id, reply.code, true);
        else
            split(replies, row, reply);
    }

    static void feedsCleared(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (!reply.ok()) {
            send(replies, row, row.failure, reply, reply.errorCode());
            return;
        }
        if (SocialCache* cache = dynamic_cast<SocialCache*>(replies.mService.cache()))
            cache->clearNewsFeeds();
        send(replies, row, row.success, reply, reply.resultCode());
    }

    static void registrationMessages(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok())
            send(replies, row, row.success, reply, parseRegistrationMessagesResponse(reply.r, reply.code));
        else
            split(replies, row, reply);
    }

    static void optionalFields(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (!reply.ok()) {
            split(replies, row, reply);
            return;
        }
        send(replies, row, row.success, reply,
             fnd::Dictionary{{"resultCode", reply.codeText()},
                             {"optionalRegistrationFieldsData",
                              recordsOf<OptionalRegistrationField>(reply.r, "optionalRegistrationFields")}});
    }

    // The reply with its user ids as texts.
    static void isAppUser(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (!reply.ok()) {
            send(replies, row, row.failure, reply, reply.formatted());
            return;
        }
        fnd::Dictionary data = reply.r;
        fnd::Array uids;
        if (const fnd::Array* items = reply.r["uids"].asArray())
            for (const fnd::Value& uid : *items)
                uids.push_back(fnd::stringValue(uid));
        data.set("uids", std::move(uids));
        send(replies, row, row.success, reply, data);
    }

    static void userProfile(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (!reply.ok() || !ownResultCodeIsZero(reply.r)) {
            send(replies, row, row.failure, reply, reply.formatted());
            return;
        }
        send(replies, row, row.success, reply,
             ReplyHandler::orderedUntilMissing(
                 {{"userProfile",
                   fnd::Value(fnd::ObjectRef(IdentityUserProfile::fromServerResponse(reply.reply)))},
                  {"serverApiVersion", reply.r["serverApiVersion"]},
                  {"resultCode", "0"}}));
    }

    static void profileChanged(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok() && ownResultCodeIsZero(reply.r))
            send(replies, row, row.success, reply, reply.reply);
        else
            send(replies, row, row.failure, reply, reply.formatted());
    }

    // The story categories' privacy by label, under the user's id.
    static void privacy(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (!reply.ok() || reply.r["vymUserId"].isNull()) {
            send(replies, row, row.failure, reply, reply.formatted());
            return;
        }
        fnd::Dictionary data{{"userId", reply.r["vymUserId"]}};
        if (const fnd::Array* items = reply.r["feedPrivacyData"].asArray())
            for (const fnd::Value& item : *items)
                if (const fnd::Dictionary* element = item.asDictionary())
                    data.set(fnd::stringValue((*element)["categoryLabel"]), (*element)["status"]);
        send(replies, row, row.success, reply, data);
    }

    static void privacyChanged(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok())
            send(replies, row, row.success, reply, reply.reply);
        else
            send(replies, row, row.failure, reply, reply.formatted());
    }

    static void pushSent(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok())
            send(replies, row, row.success, reply, fnd::Value());
        else
            send(replies, row, row.failure, reply, fnd::Value(reply.codeText()));
    }

    static void messageTemplate(ContentReplies& replies, const Row& row, const Reply& reply)
    {
        if (reply.ok() && ownResultCodeIsZero(reply.r))
            send(replies, row, row.success, reply,
                 ReplyHandler::orderedUntilMissing(
                     {{"resultCode", reply.r["resultCode"]}, {"message", reply.r["message"]}}));
        else
            send(replies, row, row.failure, reply, reply.formatted());
    }

    static const Row kRows[];

    // The row of the state; none for a state read elsewhere.
    static const Row* rowOf(int state);
};

const ContentReplies::Steps::Row ContentReplies::Steps::kRows[] = {
    {K_STATE_GET_USER_FEEDS, userFeeds, K_EVENT_NEWS_FEED, K_EVENT_NEWS_FEED_FAILED, true},
    {K_STATE_GET_CHALLENGE_FEEDS, challengeFeeds, K_EVENT_CHALLENGE_FEED, K_EVENT_CHALLENGE_FEED_FAILED,
     true},
    {K_STATE_POST_STORY, resultCode, K_EVENT_STORY_POSTED, K_EVENT_STORY_POST_FAILED, true},
    {K_STATE_DELETE_STORY, resultCode, K_EVENT_STORY_DELETED, K_EVENT_STORY_DELETE_FAILED, true},
    {K_STATE_CLEAR_FEEDS, feedsCleared, K_EVENT_FEEDS_CLEARED, K_EVENT_CLEAR_FEEDS_FAILED, false},
    {K_STATE_GET_REGISTRATION_MESSAGES, registrationMessages, K_EVENT_REGISTRATION_MESSAGES,
     K_EVENT_REGISTRATION_MESSAGES_FAILED, false},
    {K_STATE_GET_DISABLED_MESSAGE, registrationMessages, K_EVENT_DISABLED_MESSAGE,
     K_EVENT_DISABLED_MESSAGE_FAILED, true},
    {K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS, optionalFields, K_EVENT_OPTIONAL_FIELDS,
     K_EVENT_OPTIONAL_FIELDS_FAILED, false},
    {K_STATE_IS_APP_USER, isAppUser, K_EVENT_IS_APP_USER, K_EVENT_IS_APP_USER_FAILED, true},
    {K_STATE_GET_USER_PROFILE, userProfile, K_EVENT_USER_PROFILE, K_EVENT_USER_PROFILE_FAILED, true},
    {K_STATE_CHANGE_USER_PROFILE, profileChanged, K_EVENT_PROFILE_CHANGED, K_EVENT_PROFILE_CHANGE_FAILED,
     true},
    {K_STATE_SET_OWNED_GAME, resultCode, K_EVENT_OWNED_GAME_SET, K_EVENT_OWNED_GAME_FAILED, true},
    {K_STATE_GET_POST_STORY_PRIVACY, privacy, K_EVENT_PRIVACY, K_EVENT_PRIVACY_FAILED, true},
    {K_STATE_CHANGE_POST_STORY_PRIVACY, privacyChanged, K_EVENT_PRIVACY_CHANGED,
     K_EVENT_PRIVACY_CHANGE_FAILED, true},
    {K_STATE_SEND_PUSH_NOTIFICATION, pushSent, K_EVENT_PUSH_SENT, K_EVENT_PUSH_FAILED, false},
    {K_STATE_GET_MESSAGE_TEMPLATE, messageTemplate, K_EVENT_MESSAGE_TEMPLATE, K_EVENT_MESSAGE_TEMPLATE_FAILED,
     false},
};

const ContentReplies::Steps::Row* ContentReplies::Steps::rowOf(int state)
{
    for (const Row& row : kRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

bool ContentReplies::handle(const ResponseRecord& response, const fnd::Value& reply, int code)
{
    const Steps::Row* row = Steps::rowOf(response.state);
    if (!row)
        return false;
    const fnd::Dictionary* dictionary = reply.asDictionary();
    row->step(*this, *row, Reply{response.requestId, reply, dictionary ? *dictionary : K_NO_REPLY, code});
    return true;
}

} // namespace zelk
