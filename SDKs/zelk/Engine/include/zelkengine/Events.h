#pragma once
// What the engine answers its callers with: an event id, the request id the call returned and a
// data value (as a rule a dictionary; for some events a text or nothing). Handlers run on the
// main thread, synchronously inside the code that raises the event.

#include <functional>
#include <string_view>

#include "fnd/Value.h"

namespace zelk {

using EventHandler = std::function<void(int event, int requestId, const fnd::Value& data)>;

// The event ids the engine itself raises; the other ids are raised by the reply handling and
// the operations built on the engine.
enum EventId : int {
    K_EVENT_TELEMETRY_POSTED = 1,
    K_EVENT_TELEMETRY_FAILED = 2,
    K_EVENT_PUSH_TOKEN_FAILED = 5,
    K_EVENT_BANNER_FAILED = 22,
    K_EVENT_BANNERS_FAILED = 24,
    K_EVENT_TICKERS_FAILED = 26,
    K_EVENT_MESSAGE_FAILED = 28,
    // A request failed or went unanswered; with request id 0 and no data from the watchdog.
    K_EVENT_REQUEST_FAILED = 36,
    K_EVENT_CLEAR_FEEDS_FAILED = 50,
    // A request was not sent: the data is the text "-8888" (no free space).
    K_EVENT_REQUEST_NOT_SENT = 65,
    K_EVENT_SOCIAL_ID_FAILED = 66,
    // The three outcomes of a Facebook login (raised by the social networks): the engine frees the
    // request id the login kept on each.
    K_EVENT_FACEBOOK_LOGGED_IN = 67,
    K_EVENT_FACEBOOK_LOGIN_FAILED = 68,
    K_EVENT_FACEBOOK_LOGIN_CANCELLED = 70,
    K_EVENT_GENERIC_SOCIAL_ID_FAILED = 92,
    // The latest-uid request failed: raised by the reply handling and by the transport when the
    // transfer fails.
    K_EVENT_LATEST_UID_FAILED = 162,
    K_EVENT_REGISTRATION_MESSAGES_FAILED = 234,
    K_EVENT_OPTIONAL_FIELDS_FAILED = 236,
};

// Owners of requests: whose handler receives a request's events.
enum Owner : int {
    K_OWNER_GAME = 0,
    K_OWNER_SOCIAL_UI = 2,
    K_OWNER_CATALOGUE = 3,
    K_OWNER_ACCOUNT_FLOW = 4,
    // The engine's own background requests: never registered, so their events reach nobody.
    K_OWNER_BACKGROUND = 5,
};

// Error codes the engine raises without asking a server.
constexpr int K_ERROR_CANCELLED = -1111;
constexpr int K_ERROR_NO_FREE_SPACE = -8888;
constexpr int K_ERROR_SOCIAL_ID_GENERIC = -1000;
constexpr int K_ERROR_FACEBOOK_CONNECTION = -1003;

// The data of a failure event: "errorType", "errorField", "errorCode" (decimal text),
// "errorReason", "errorSeverity", each a text, empty when not given.
fnd::Dictionary createStandardErrorDictionary(std::string_view errorType, std::string_view errorField,
                                              std::string_view errorCode, std::string_view errorReason,
                                              std::string_view errorSeverity);

} // namespace zelk
