#pragma once
// The sign-in functions over the served social harness with the social control, the social id
// replies and a recording social hub. The events of the social UI (owner 2) are recorded too.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServedSocialHarness.h"
#include "fnd/CredentialStore.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialIdReplies.h"

namespace zelkTest {

// Records what the sign-in flows tell the hub; its answers are set by the test.
class RecordingHub : public zelk::SocialHub {
public:
    void didLogoutFromSocialNetwork() override;
    void didLoginToSocialNetwork(const std::string& appUserId, const std::string&,
                                 const std::shared_ptr<zelk::SocialUser>&) override;
    void setBrSessionKey(const std::string& key) override;
    void didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId) override;
    void resetRenewTokenTimer(int seconds) override;
    bool hasFacebookAgent() const override;
    void initSocial(const std::string& appId) override;
    void setFbLoginRequestId(int requestId) override;
    void fbLogin() override;
    void fbLogout() override;
    void setRequestId(int requestId) override;

    std::vector<std::string> mCalls;
    std::string mSessionKey;
    int miRenewSeconds = -1;
    bool mbAgent = false;
    int miFbLoginRequestId = -1;
    int miRequestId = -1;
};

class SignInHarness : public ServedSocialHarness {
public:
    static constexpr const char* K_USER = "https://user.zelk.example";
    static constexpr const char* K_BRISEL = "https://brisel.zelk.example";

    // Loopback: the servers are the loopback test server over libcurl.
    explicit SignInHarness(bool loopback = false);
    ~SignInHarness();

    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::SocialControl& control() { return *mpControl; }

    // Only the user service's: the sign-in steps without the owned-game marking after them.
    std::vector<std::string> userPaths() const;

    std::optional<std::string> storedToken();

    // Replies of the services.
    static std::string latestUid(const std::string& uid, bool anonymous = false, bool byPass = false);
    static std::string signedIn(const std::string& uid, const std::string& token);
    static std::string authToken(const std::string& uid, const std::string& token);
    static constexpr const char* K_LATEST = "/user/api/iphone/getLatestUid";
    static constexpr const char* K_ANON = "/user/api/iphone/getAnonUid";
    static constexpr const char* K_ENCRYPTED = "/user/api/iphone/getEncryptedToken";
    static constexpr const char* K_AUTHENTICATE = "/user/api/iphone/authenticateUser";
    static constexpr const char* K_AUTH_TOKEN = "/user/api/core/getAuthToken";
    static constexpr const char* K_REFUSED = R"({"resultCode":-10001,"message":"refused"})";

    RecordingHub mHub;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::SocialIdReplies> mpIdReplies;
    std::unique_ptr<zelk::SocialFunctions> mpFunctions;
    std::vector<GameEvent> mUiEvents;
};

} // namespace zelkTest
