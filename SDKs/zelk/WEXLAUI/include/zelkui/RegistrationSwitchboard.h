#pragma once
// What the account flow uses of the SDK's core: the requests it makes as owner 4 (each answers
// the request id at once; the one success or failure event comes later to the handler registered
// for owner 4), the sign-in and network state, the server's sign-in switch, telemetry, the debug
// log and the time; the registration screens' requests (user names, documents, optional fields,
// the device's country, registration, the profile, password mail, account set-up) and the two
// privacy defaults a new account gets, which go as owner 2 so their answers reach the data
// manager. RegistrationCoreSwitchboard serves it from a core; tests give a recording
// fake. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"
#include "zelkengine/Events.h"

namespace zelk {

class IdentityUserProfile;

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
    virtual int isUsernameAvailable(const std::string& name) = 0;
    virtual int getAvailableUsername(const std::string& quorvexId) = 0;
    // "tos", "privacy" or "license".
    virtual int getDocument(const std::string& type) = 0;
    virtual int getOptionalRegistrationFields(const std::string& screenTypes) = 0;
    virtual int getIPLocation() = 0;
    // The birth date as "yyyy-MM-dd". The password goes to the service and nowhere else.
    virtual int registerWexlaUser(const std::string& userName, const std::string& email,
                                  const std::string& password, const std::string& birthDate,
                                  const std::string& tosVersion, const std::string& status, bool globalOptIn,
                                  bool thirdPartyOptIn) = 0;
    virtual int changeUserProfile(const IdentityUserProfile& profile) = 0;
    virtual int forgotPassword(const std::string& email) = 0;
    virtual int authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                            const std::string& userName) = 0;
    // As owner 2 (the data manager's).
    virtual int setProfilePrivacy(int relation) = 0;
    virtual int changeEmailVisibility(int relation) = 0;

    // The registration country the social cache remembers, or none.
    virtual std::optional<std::string> registrationCountry() = 0;
    // The device's preferred languages, first the most preferred.
    virtual std::vector<std::string> preferredLanguages() = 0;

    virtual void logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1,
                             int keyType2, const std::optional<std::string>& value2, fnd::Date time) = 0;
    virtual void printLog(const std::string& line) = 0;
    virtual fnd::Date now() = 0;
};

} // namespace zelk
