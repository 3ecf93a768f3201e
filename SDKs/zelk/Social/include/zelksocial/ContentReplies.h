#pragma once
// The replies of the social-content states: news and challenge feeds (kept in the social cache),
// story posts and deletes, clearing the feed, the registration texts of the sign-up screens, the
// app-user check, user profiles, the owned-game record, post-story privacy, push notifications to
// other users and message templates. Each reply raises its state's one event; a reply that is
// not JSON takes the failure path. A feed reply that fails still answers with the cached stories
// when the cache holds any.
//
// It sits in front of the core reply handler's hook for other states: states it does not know
// go on to whatever hook was there before. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "zelkengine/Records.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"

namespace zelk {

class CoreSdk;
class SocialService;

// The events of the social-content states, raised under the request id of the state's request.
enum ContentEvent : int {
    K_EVENT_NEWS_FEED = 42,
    K_EVENT_NEWS_FEED_FAILED = 43,
    K_EVENT_STORY_POSTED = 45,
    K_EVENT_STORY_POST_FAILED = 46,
    K_EVENT_STORY_DELETED = 47,
    K_EVENT_STORY_DELETE_FAILED = 48,
    K_EVENT_FEEDS_CLEARED = 49,
    K_EVENT_MESSAGE_TEMPLATE = 95,
    K_EVENT_MESSAGE_TEMPLATE_FAILED = 96,
    K_EVENT_IS_APP_USER = 106,
    K_EVENT_IS_APP_USER_FAILED = 107,
    K_EVENT_CHALLENGE_FEED = 155,
    K_EVENT_CHALLENGE_FEED_FAILED = 156,
    K_EVENT_REGISTRATION_MESSAGES = 233,
    K_EVENT_OPTIONAL_FIELDS = 235,
    K_EVENT_USER_PROFILE = 241,
    K_EVENT_USER_PROFILE_FAILED = 242,
    K_EVENT_PROFILE_CHANGED = 243,
    K_EVENT_PROFILE_CHANGE_FAILED = 244,
    K_EVENT_PRIVACY = 285,
    K_EVENT_PRIVACY_FAILED = 286,
    K_EVENT_PRIVACY_CHANGED = 287,
    K_EVENT_PRIVACY_CHANGE_FAILED = 288,
    K_EVENT_DISABLED_MESSAGE = 291,
    K_EVENT_DISABLED_MESSAGE_FAILED = 292,
};

class ContentReplies {
public:
    ContentReplies(CoreSdk& sdk, SocialService& service) : mSdk(sdk), mService(service) { }

    // Puts handle() in front of the reply handler's other-state hook.
    void install();
    // Answers whether the state is one of the social-content states (then it was handled).
    bool handle(const ResponseRecord& response, const fnd::Value& reply, int code);

    // The stories of a feed reply's "newsFeed" array, in order.
    static NewsFeed feedOf(const fnd::Dictionary& reply);
    // {"resultCode", "registrationMessagesData"} of a registration-messages reply.
    static fnd::Dictionary parseRegistrationMessagesResponse(const fnd::Dictionary& reply, int code);
    // Fills a feed reply's event ({"resultCode", then "challengesFeedData" or "newsFeedData"}) in
    // place: its keys made once, the code's text and the stories' list keeping their room.
    static void fillFeedEvent(fnd::Value& event, bool challenge, const std::string& codeText,
                              const std::vector<std::shared_ptr<NewsFeed_Content>>& stories);

private:
    void fillFeedItems(const fnd::Dictionary& reply, int requestId, int code, bool challenge);
    // A reply as its state's step reads it, and the steps with the row of each state
    // (ContentReplies.cpp).
    struct Reply;
    struct Steps;

    CoreSdk& mSdk;
    SocialService& mService;
    // The feed events, kept and filled again for each feed reply, and emptied of their stories
    // once sent (the events' handlers copy what they keep); set busy while one is being sent, so
    // that a reply handled meanwhile fills one of its own.
    fnd::Value mNewsFeedEvent;
    fnd::Value mChallengeFeedEvent;
    bool mbFeedEventBusy = false;
};

} // namespace zelk
