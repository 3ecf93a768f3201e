#pragma once
// What the account flow uses of the SDK's core: the requests it makes as owner 4 (each answers
// the request id at once; the one success or failure event comes later to the handler registered
// for owner 4), the sign-in and network state, the server's sign-in switch, telemetry, the debug
// log and the time. RegistrationCoreSwitchboard serves it from a core; tests give a recording
// fake. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "zelkengine/Events.h"

namespace zelk {

class RegistrationSwitchboard {
public:
    virtual ~RegistrationSwitchboard() = default;

    // The handler of owner 4, replacing an earlier one.
    virtual void registerHandler(EventHandler handler) = 0;
    virtual void cancelNetworkRequest(int requestId) = 0;

    virtual bool isLoggedIn() = 0;
    virtual bool isConnectedToNetwork() = 0;
    // The server switched the SDK's own sign-in off.
    virtual bool isPelmarLoginDisabled() = 0;

    // Requests as owner 4. The password goes to the core's sign-in and nowhere else.
    virtual int getRegisteredUsersByEmail(const std::vector<std::string>& emails) = 0;
    virtual int getRegistrationMessages(const std::string& types) = 0;
    virtual int authenticateWexlaUser(const std::string& email, const std::string& password) = 0;

    virtual void logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1,
                             int keyType2, const std::optional<std::string>& value2, fnd::Date time) = 0;
    virtual void printLog(const std::string& line) = 0;
    virtual fnd::Date now() = 0;
};

} // namespace zelk
