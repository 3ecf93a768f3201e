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

    void registerHandler(zelk::EventHandler handler) override { mHandler = std::move(handler); }
    void cancelNetworkRequest(int requestId) override
    {
        mRequests.push_back("cancel " + std::to_string(requestId));
        mIds.push_back(0);
    }
    bool isLoggedIn() override { return mbLoggedIn; }
    bool isConnectedToNetwork() override { return mbConnected; }
    bool isPelmarLoginDisabled() override { return mbLoginDisabled; }
    int getRegisteredUsersByEmail(const std::vector<std::string>& emails) override
    {
        return add("getRegisteredUsersByEmail " + (emails.empty() ? std::string() : emails.front()));
    }
    int getRegistrationMessages(const std::string& types) override
    {
        return add("getRegistrationMessages " + types);
    }
    int authenticateWexlaUser(const std::string& email, const std::string& password) override
    {
        mPasswords.push_back(password);
        return add("authenticateWexlaUser " + email);
    }
    int isUsernameAvailable(const std::string& name) override { return add("isUsernameAvailable " + name); }
    int getAvailableUsername(const std::string& quorvexId) override
    {
        return add("getAvailableUsername " + quorvexId);
    }
    int getDocument(const std::string& type) override { return add("getDocument " + type); }
    int getOptionalRegistrationFields(const std::string& screenTypes) override
    {
        return add("getOptionalRegistrationFields " + screenTypes);
    }
    int getIPLocation() override { return add("getIPLocation"); }
    int registerWexlaUser(const std::string& userName, const std::string& email, const std::string& password,
                          const std::string& birthDate, const std::string& tosVersion,
                          const std::string& status, bool globalOptIn, bool thirdPartyOptIn) override
    {
        mPasswords.push_back(password);
        return add("registerWexlaUser " + userName + " " + email + " " + birthDate + " " + tosVersion + " " +
                   status + " " + (globalOptIn ? "1" : "0") + (thirdPartyOptIn ? "1" : "0"));
    }
    int changeUserProfile(const zelk::IdentityUserProfile& profile) override
    {
        mProfiles.push_back(profile.copy());
        return add("changeUserProfile");
    }
    int forgotPassword(const std::string& email) override { return add("forgotPassword " + email); }
    int authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                    const std::string& userName) override
    {
        mPasswords.push_back(password);
        return add("authenticateQuorvexOnlyUser " + email + " " + userName);
    }
    int setProfilePrivacy(int relation) override
    {
        return add("setProfilePrivacy " + std::to_string(relation));
    }
    int changeEmailVisibility(int relation) override
    {
        return add("changeEmailVisibility " + std::to_string(relation));
    }
    std::optional<std::string> registrationCountry() override { return mCountry; }
    std::vector<std::string> preferredLanguages() override { return mLanguages; }
    void logVyServer(int eventType, int, const std::optional<std::string>& value1, int,
                     const std::optional<std::string>& value2, fnd::Date) override
    {
        mTelemetry.push_back({eventType, value1.value_or(""), value2.value_or("")});
    }
    void printLog(const std::string& line) override { mLog.push_back(line); }
    fnd::Date now() override { return fnd::Date{1772712000.0}; }

    // An answer of owner 4, as the core delivers it.
    void deliver(int event, int requestId, const fnd::Value& data)
    {
        if (mHandler)
            mHandler(event, requestId, data);
    }
    int add(const std::string& line)
    {
        mRequests.push_back(line);
        mIds.push_back(++miLastId);
        return miLastId;
    }
    bool sent(const std::string& prefix) const
    {
        for (const std::string& r : mRequests)
            if (r.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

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
