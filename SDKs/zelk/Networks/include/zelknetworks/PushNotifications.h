#pragma once
// Push notifications both ways. This device registers its push token with the m2u server under
// the signed-in user (state 11; before a user id is known the user-id request goes first and the
// registration follows it); a sign-in that moves the device to another user registers it again
// with the previous user as "revokeId". The SDK asks the server to send a templated push to
// another user (state 75, a JSON body), and a challenge to a friend is posted as a
// "pelmar_challenge" story on the friend's feed, with an optional push.
//
// The token travels as the platform's text of its bytes without blanks and angle brackets, and
// is never logged. The challenge's metadata path carries its values percent-encoded, so a
// metadata text cannot add parameters to the link the friend's game opens. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fnd/Value.h"

namespace zelk {

class SocialFunctions;

enum PushEvent : int {
    K_EVENT_PUSH_SENT = 88,
    K_EVENT_PUSH_NOT_SENT = 89,
    K_EVENT_CHALLENGE_POSTED = 97,
    K_EVENT_CHALLENGE_FAILED = 98,
};

// A story post: owner, category, template label, override values, action link, metadata, image
// address; the request id under which its success or error event comes.
struct StoryPost {
    std::string owner;
    std::string category;
    std::string templateLabel;
    fnd::Dictionary overrideValues;
    std::string actionLink;
    std::string metadata;
    std::string imageUrl;
};

class PushNotifications {
public:
    static constexpr const char* K_CHALLENGE_CATEGORY = "pelmar_challenge";
    static constexpr const char* K_CHALLENGE_TEMPLATE = "pelmar_news_challenge_casual";
    static constexpr const char* K_CHALLENGE_ACTION_LINK = "vypelmar://feeds/invites";

    explicit PushNotifications(SocialFunctions& functions);

    // Events 4 (stored) and 5 (failed).
    int registerDeviceToken(const fnd::Bytes& token)
    {
        return registerDeviceTokenPrivate(token, std::nullopt);
    }
    int registerDeviceTokenPrivate(const fnd::Bytes& token, const std::optional<std::string>& revokeUid);
    // A push arrived: the install tracker hears of the launch; the payload is not read.
    void notifyRemoteNotification(const fnd::Value& payload);
    // Events 88 and 89; without a receiver 89 with no data, and nothing is sent.
    int sendPushNotification(const std::string& targetUserId, const std::string& templateCode,
                             const std::optional<fnd::Dictionary>& overrideValues,
                             const std::optional<fnd::Dictionary>& customMessages);
    // Events 97 and 98 (the story post's); the push, when a template is given, is fire-and-forget.
    int sendChallenge(const std::string& targetUserId, const std::optional<std::string>& metadata,
                      const std::optional<std::string>& pushTemplateCode,
                      const std::optional<fnd::Dictionary>& pushOverrideValues,
                      const std::optional<fnd::Dictionary>& pushCustomMessages);

    // Starts a story post with the success and error events; answers its request id. The social
    // functions' story post (its 45 / 46 answered as the given events) unless replaced; unset:
    // refused with -1.
    std::function<int(const StoryPost& post, int successEvent, int errorEvent)> postStory;
    // Told of a launch by a push ("NotificationResume"). Unset: nothing.
    std::function<void(const std::string& event)> installTracker;

    // The platform's text of token bytes: "<" hexadecimal groups of eight digits separated by
    // blanks ">".
    static std::string tokenText(const fnd::Bytes& token);
    // The text without blanks and angle brackets.
    static std::string removeSpaces(std::string_view text);
    // The custom messages' escaping: UTF-8, every byte but letters, digits, "-", ".", "_", "~" and
    // the ASCII apostrophe as "%XX".
    static std::string pushEncode(std::string_view text);

private:
    int startStoryPost(const StoryPost& post, int successEvent, int errorEvent);

    SocialFunctions& mFunctions;
};

} // namespace zelk
