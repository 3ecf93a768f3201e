#pragma once
// The account flow's switchboard as a recorder: every request is one line (its name and the
// address; never the password, which is kept apart to check what was sent), answered with the
// next request id from 1; the state answers are fields the tests set; deliver() plays an answer
// of owner 4 as the core delivers it (nothing before a handler is registered).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zelksocial/IdentityRecords.h"
#include "zelkui/RegistrationSwitchboard.h"

namespace uiTest {

class FakeRegistrationSwitchboard : public zelk::RegistrationSwitchboard {
public:
    struct Telemetry {
        int type;
        std::string value1, value2;
    };

    void registerHandler(zelk::EventHandler handler) override;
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
    int changeUserProfile(const zelk::IdentityUserProfile& profile) override;
    int forgotPassword(const std::string& email) override;
    int authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                    const std::string& userName) override;
    int setProfilePrivacy(int relation) override;
    int changeEmailVisibility(int relation) override;
    std::optional<std::string> registrationCountry() override;
    std::vector<std::string> preferredLanguages() override;
    void logVyServer(int eventType, int, const std::optional<std::string>& value1, int,
                     const std::optional<std::string>& value2, fnd::Date) override;
    void printLog(const std::string& line) override;
    fnd::Date now() override;

    // An answer of owner 4, as the core delivers it.
    void deliver(int event, int requestId, const fnd::Value& data);
    int add(const std::string& line);
    bool sent(const std::string& prefix) const;

    zelk::EventHandler mHandler;
    std::vector<std::string> mRequests;
    // The id each request was answered with (0 for a cancel).
    std::vector<int> mIds;
    std::vector<std::string> mPasswords;
    std::vector<std::shared_ptr<zelk::IdentityUserProfile>> mProfiles;
    std::optional<std::string> mCountry;
    std::vector<std::string> mLanguages;
    std::vector<Telemetry> mTelemetry;
    std::vector<std::string> mLog;
    int miLastId = 0;
    bool mbLoggedIn = false;
    bool mbConnected = true;
    bool mbLoginDisabled = false;
};

} // namespace uiTest
