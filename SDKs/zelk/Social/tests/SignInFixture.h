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
    void didLogoutFromSocialNetwork() override { mCalls.push_back("logout"); }
    void didLoginToSocialNetwork(const std::string& appUserId, const std::string&,
                                 const std::shared_ptr<zelk::SocialUser>&) override
    {
        mCalls.push_back("login " + appUserId);
    }
    void setBrSessionKey(const std::string& key) override { mSessionKey = key; }
    void didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId) override
    {
        mCalls.push_back("user " + briselUserId + " " + haldrimId);
    }
    void resetRenewTokenTimer(int seconds) override { miRenewSeconds = seconds; }
    bool hasFacebookAgent() const override { return mbAgent; }
    void initSocial(const std::string& appId) override
    {
        mCalls.push_back("init " + appId);
        mbAgent = true;
    }
    void setFbLoginRequestId(int requestId) override { miFbLoginRequestId = requestId; }
    void fbLogin() override { mCalls.push_back("fbLogin"); }
    void fbLogout() override { mCalls.push_back("fbLogout"); }
    void setRequestId(int requestId) override { miRequestId = requestId; }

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
    explicit SignInHarness(bool loopback = false) : ServedSocialHarness(loopback)
    {
        zelk::CoreSdk& sdk = mSocial.mCore.sdk();
        sdk.engine().servers().current["user"] = mpServer ? mpServer->url("") : K_USER;
        sdk.engine().servers().current["brisel"] = mpServer ? mpServer->url("") : K_BRISEL;
        sdk.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mUiEvents.push_back({event, requestId, data});
            },
            zelk::K_OWNER_SOCIAL_UI);
        sdk.log().setEnabled(true);
        // A fresh sandbox: no user id yet.
        sdk.setUid(std::nullopt);
        mpControl = std::make_unique<zelk::SocialControl>(sdk, mSocial.service(), mSocial.mSwitches);
        mpIdReplies = std::make_unique<zelk::SocialIdReplies>(sdk);
        zelk::SocialFunctionLinks links;
        links.now = [this] { return fnd::Date{mSocial.mNow}; };
        mpFunctions =
            std::make_unique<zelk::SocialFunctions>(sdk, mSocial.service(), *mpControl, mHub, links);
    }
    ~SignInHarness()
    {
        mpFunctions.reset();
        mpIdReplies.reset();
    }

    zelk::SocialFunctions& functions() { return *mpFunctions; }
    zelk::SocialControl& control() { return *mpControl; }

    // Only the user service's: the sign-in steps without the owned-game marking after them.
    std::vector<std::string> userPaths() const
    {
        std::vector<std::string> out;
        for (const std::string& path : paths())
            if (path.rfind("/user/", 0) == 0)
                out.push_back(path);
        return out;
    }

    std::optional<std::string> storedToken()
    {
        return fnd::CredentialStore(*mSocial.mCore.mpFiles).secret(zelk::SocialCache::K_TOKEN_CREDENTIAL);
    }

    // Replies of the services.
    static std::string latestUid(const std::string& uid, bool anonymous = false, bool byPass = false)
    {
        return R"({"resultCode":0,"uid":")" + uid + R"(","isAnon":)" + (anonymous ? "true" : "false") +
               R"(,"byPass":)" + (byPass ? "true" : "false") + "}";
    }
    static std::string signedIn(const std::string& uid, const std::string& token)
    {
        return R"({"resultCode":0,"encryptedToken":")" + token + R"(","user":{"uid":")" + uid +
               R"(","quorvexId":"9001","displayName":"Ann"}})";
    }
    static std::string authToken(const std::string& uid, const std::string& token)
    {
        return R"({"resultCode":0,"authToken":")" + token + R"(","uid":)" + uid + "}";
    }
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
