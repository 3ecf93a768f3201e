#pragma once
// Reads the reply of a core request and answers it: the JSON reply becomes a dictionary, its
// result code decides success (0 and up) or failure, what the SDK keeps from it is stored (the
// identity, the server addresses, the telemetry switches) and the request's one event is raised,
// to its owner directly or first to a chained request waiting for it. The engine calls handle()
// for every reply that is not a transfer failure (EngineHooks).
//
// Replies are read into a JSON reader the handler keeps, with room made as it is made for replies
// as large as the director's (the largest a session gets), and a reply that is no JSON reaches
// its module in a dictionary the handler keeps: a reply handled in play takes no memory for its
// reading. A reply handled while another is (from one of its events) is read on its own.
//
// A reply's text never reaches the log, only its state and length: replies carry credentials.
// Server addresses from the director are taken only where CoreSdk::isAllowedServerAddress allows
// them; any other is logged by role and left out.

#include <functional>
#include <initializer_list>
#include <utility>
#include <string>

#include "fnd/JsonReader.h"
#include "fnd/Value.h"
#include "zelkengine/Events.h"
#include "zelkengine/Records.h"

namespace zelk {

class CoreSdk;

// Events this handler raises; it also raises the engine's K_EVENT_LATEST_UID_FAILED
// (zelkengine/Events.h), which the transport raises too.
enum ReplyEvent : int {
    K_EVENT_PUSH_TOKEN_STORED = 4,
    K_EVENT_LOCAL_SELL_ID = 40,
    K_EVENT_LOCAL_SELL_ID_FAILED = 41,
    K_EVENT_FACEBOOK_ENABLED = 53,
    K_EVENT_FACEBOOK_ENABLED_FAILED = 54,
    K_EVENT_DEVICE_UNKNOWN = 56,
    K_EVENT_DIRECTOR_DONE = 57,
    K_EVENT_NO_UPGRADE = 58,
    K_EVENT_UPGRADE_OPTIONAL = 59,
    K_EVENT_UPGRADE_REQUIRED = 60,
    K_EVENT_SOCIAL_GENERIC = 91,
    K_EVENT_NEW_UID = 157,
    K_EVENT_UID_FAILED = 158,
    K_EVENT_ANON_UID = 159,
    K_EVENT_ANON_UID_FAILED = 160,
    K_EVENT_LATEST_UID = 161,
    K_EVENT_ENCRYPTED_TOKEN = 261,
    K_EVENT_ENCRYPTED_TOKEN_FAILED = 262,
    K_EVENT_LOCATION = 283,
    K_EVENT_LOCATION_FAILED = 284,
    K_EVENT_SWITCHES = 293,
    K_EVENT_SWITCHES_FAILED = 294,
};

// The director's answer to a device it does not know.
constexpr int K_RESULT_DEVICE_UNKNOWN = -70002;

class ReplyHandler {
public:
    explicit ReplyHandler(CoreSdk& sdk);

    void handle(const ResponseRecord& response);

    // The result code of a reply: -1 when it is no JSON dictionary, else its "resultCode" (0 when
    // absent).
    static int resultCode(const fnd::Value& reply);
    // The pairs in order, up to the first missing value.
    static fnd::Dictionary
    orderedUntilMissing(std::initializer_list<std::pair<const char*, fnd::Value>> pairs);

    // The posted telemetry rows leave the store (the count the post carried).
    std::function<void(int count)> deleteEvents;
    // The server switches: login, automatic login, UI, logo disabled.
    std::function<void(bool login, bool autoLogin, bool ui, bool logo)> updateSwitches;
    // The social id service's replies (states 54 to 70 but 69), read by the social back end.
    std::function<void(const ResponseRecord& response)> socialIdState;
    // The replies of the states read elsewhere (social content, promotion).
    std::function<void(const ResponseRecord& response, const fnd::Value& reply, int code)> otherState;
    // A Facebook login waited for the director's reply (the identity's waitingForLogin): the
    // social-network hub starts it with the Facebook application id the reply stored.
    std::function<void()> startPendingFacebookLogin;
    // An accepted director reply stored the ids it carries: the more-games catalogue logs in and
    // reloads when it is showing.
    std::function<void()> directorAccepted;

    // The badge poll interval the director gave, in seconds (0 when none).
    int badgePollInterval() const { return miBadgePollInterval; }

    // A failure's event: the state's own event for a code of -10000 or below, else 36; through
    // the chained-request manager (chain) or straight to the owner.
    void split(int code, int ownEvent, int requestId, const fnd::Value& data, bool chain);

private:
    void director(const ResponseRecord& response, const fnd::Dictionary& reply, int code);
    void userId(const ResponseRecord& response, const fnd::Dictionary& reply, int code);
    // State 73: the social id service's XML answer of the device's country.
    void ipLocation(const ResponseRecord& response);
    // The log line of a reply's message to the user, under the request's owner.
    void logUserMessage(const fnd::Dictionary& reply, int requestId);
    // A reply as its state's step reads it, and the steps with the row of each state
    // (ReplyHandler.cpp).
    struct Reply;
    struct Steps;
    // The reading of one reply, in the kept reader and dictionary or, for a reply handled within
    // another's handling, in its own.
    void handleRead(const ResponseRecord& response, fnd::JsonReader& reader, fnd::Dictionary& raw);

    CoreSdk& mSdk;
    int miBadgePollInterval = 0;
    fnd::JsonReader mReader;
    // {"data": the reply's text, "dataSize": its length}, for a module's reply that is no JSON.
    fnd::Dictionary mRawReply;
    bool mbHandling = false;
};

} // namespace zelk
