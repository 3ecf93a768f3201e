#pragma once
// The account flow's switchboard served by the SDK's core: each request goes to the social
// functions or the core's request builder and its id is recorded for owner 4, so its event
// reaches the account flow's handler. Not owned: everything in the setup, which must outlive
// this. Main thread only.

#include "zelkui/RegistrationSwitchboard.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"

namespace zelk {

class RegistrationCoreSwitchboard : public RegistrationSwitchboard {
public:
    explicit RegistrationCoreSwitchboard(WEXLA_CoreSwitchboardSetup setup) : mSetup(std::move(setup)) { }

    void registerHandler(EventHandler handler) override;
    void cancelNetworkRequest(int requestId) override;
    bool isLoggedIn() override;
    bool isConnectedToNetwork() override;
    bool isPelmarLoginDisabled() override;
    int getRegisteredUsersByEmail(const std::vector<std::string>& emails) override;
    int getRegistrationMessages(const std::string& types) override;
    int authenticateWexlaUser(const std::string& email, const std::string& password) override;
    int isUsernameAvailable(const std::string& name) override;
    int getAvailableUsername(const std::string& quorvexId) override;
    int getDocument(const std::string& type) override;
    int getOptionalRegistrationFields(const std::string& screenTypes) override;
    int getIPLocation() override;
    int registerWexlaUser(const std::string& userName, const std::string& email, const std::string& password,
                          const std::string& birthDate, const std::string& tosVersion,
                          const std::string& status, bool globalOptIn, bool thirdPartyOptIn) override;
    int changeUserProfile(const IdentityUserProfile& profile) override;
    int forgotPassword(const std::string& email) override;
    int authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                    const std::string& userName) override;
    int setProfilePrivacy(int relation) override;
    int changeEmailVisibility(int relation) override;
    std::optional<std::string> registrationCountry() override;
    std::vector<std::string> preferredLanguages() override;
    void logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1, int keyType2,
                     const std::optional<std::string>& value2, fnd::Date time) override;
    void printLog(const std::string& line) override;
    fnd::Date now() override;

private:
    // Records the request for owner 4 and answers its id.
    int owned(int requestId);
    // Records the request for owner 2, the data manager's.
    int ownedBySocialUi(int requestId);

    WEXLA_CoreSwitchboardSetup mSetup;
};

} // namespace zelk
