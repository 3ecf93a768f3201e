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

#include "fnd/KeyedArchiver.h"
#include "fnd/Value.h"
#include "zelkengine/Records.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/OptionalRegistrationField.h"
#include "zelksocial/RegistrationMessage.h"

namespace zelk {

class CoreSdk;
class SocialService;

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

private:
    void fillFeedItems(const fnd::Dictionary& reply, int requestId, int code, bool challenge);

    CoreSdk& mSdk;
    SocialService& mService;
};

} // namespace zelk
