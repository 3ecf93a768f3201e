#pragma once
// Builds the request of a core state: its URL on the base address of its server role, the method,
// the headers and the body, from the shared request parameters, the user information and the
// server addresses. The engine calls build() for every state it queues (EngineHooks); a state
// without a request here answers nothing and leaves the parameters as they are.
//
// Every value taken from outside (ids, codes, texts the caller passes) is percent-encoded before
// it goes into a URL. A missing user id is written "(null)" and a missing hardware id or sell id
// "0", unencoded, so that the controller can put the real ones in while the request waits.

#include <functional>
#include <optional>
#include <string>

#include "zelkengine/Records.h"

namespace zelk {

class CoreSdk;

// The states this builder knows besides those the engine names.
enum CoreRequestState : int {
    K_STATE_GET_ENCRYPTED_TOKEN = 6,
    K_STATE_GET_SELL_ID_STATUS = 10,
    K_STATE_GET_LOGO_MESSAGES = 20,
    K_STATE_IS_FACEBOOK_ENABLED = 25,
    K_STATE_GET_DISABLED_MESSAGE = 51,
    K_STATE_GET_SWITCHES = 52,
    K_STATE_GET_GEOLOCATION = 74,
};

class RequestBuilder {
public:
    explicit RequestBuilder(CoreSdk& sdk) : mSdk(sdk) { }

    // The request of the state, or none (logged "State Not Found: <state>").
    std::optional<RequestRecord> build(int state, int requestId, int returnState);

    // The telemetry post's body (state 1); none sends an empty one.
    std::function<std::string()> eventsData;
    // Whether the social module has a signed-in user (state 24).
    std::function<bool()> socialLoggedIn;
    // Set by the promotion operations before they queue states 22 and 24.
    int miBannerType = 0;
    int miMessageType = 0;

    // The queuing operations of the identity, configuration and registration-text states: each
    // takes a fresh id, fills the request parameters, queues the state and answers the id.
    int getLatestUId();
    int getEncryptedToken(const std::string& uid);
    int getRegistrationMessages(const std::optional<std::string>& types);
    int getOptionalRegistrationFields(const std::optional<std::string>& screenTypes);
    int getLogoMessages(const std::string& messageType);
    int getDisabledMessage();
    int getDefensiveSwitches();
    int getIPLocation();

    // The comma-separated list with the empty items before the first non-empty one left out.
    static std::string rebuildList(const std::optional<std::string>& list);

private:
    int queue(int state, bool checkController = true);
    // State 72: the request a module describes. Answers whether it has a body.
    bool buildModuleRequest(RequestRecord& record, std::string& body);

    CoreSdk& mSdk;
};

} // namespace zelk
