#pragma once
// The SDK's one contact with Facebook: the session through a SocialNetworkClient, the login (with
// its permission checks and own record), the login button, the queries and posts the SDK needs,
// and a report of every outcome to the delegate (the social-network hub).
//
// One request or dialog is outstanding at a time (fbRequestState). A new query, post or
// permission request while one is outstanding is refused and reported to the delegate as that
// operation's failure, so a reply is never read as belonging to a later request; the steps of a
// login's own chain (permission checks, then the own record) follow one another as before.
//
// Ids pasted into a query must be decimal (a comma-separated list of them for the users' query);
// any other input is refused before the client sees it. The access token is a credential: it is
// kept in the credential store (never the user defaults, which hold only its expiry date) and the
// log shows only whether one is held and when it expires.
//
// Main thread only; the client's reports arrive on the main run loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/CredentialStore.h"
#include "fnd/RunLoop.h"
#include "fnd/UserDefaults.h"
#include "fnd/Value.h"
#include "zelkengine/DebugLog.h"
#include "zelknetworks/SocialLoginButton.h"
#include "zelknetworks/SocialNetworkClient.h"

namespace zelk {

// What the agent reports; every message has an empty default, so a delegate answers only those it
// overrides.
class FacebookAgentDelegate {
public:
    virtual void userLoggingIn() { }
    virtual void userLoggedIn(const fnd::Dictionary& /*user*/, const std::string& /*accessToken*/) { }
    virtual void userLogInFailed() { }
    virtual void userLogInCancelled() { }
    virtual void userLoggedOut() { }
    virtual void getFriendsFinished(const fnd::Array& /*friends*/) { }
    virtual void getFriendsFailed() { }
    virtual void getUsersInfoFinished(const fnd::Array& /*users*/) { }
    virtual void getUsersInfoFailed() { }
    virtual void postStreamFBFinished(bool /*posted*/) { }
    virtual void postStreamFBCancelled() { }
    // which: 0 publish, 1 offline access.
    virtual void askPermissionFinished(bool /*completed*/, int /*which*/) { }
    virtual void askPermissionCancelled(int /*which*/) { }
    virtual void getLikeFinished(bool /*likes*/) { }
    virtual void getLikeFailed() { }
    virtual void fbTokenExpired() { }
    virtual void dialogWillAppear() { }
    virtual void dialogWillDisappear() { }
    virtual void fbDialogFailed() { }
    virtual void fbDialogCancelled() { }

protected:
    ~FacebookAgentDelegate() = default;
};

struct FacebookAgentSetup {
    fnd::RunLoop* loop = nullptr;
    // None: the platform has no client (UnavailableSocialNetwork).
    SocialNetworkClientFactory makeClient;
    // The access token's home, and the expiry date's; either may be null (nothing is stored).
    fnd::CredentialStore* credentials = nullptr;
    fnd::UserDefaults* defaults = nullptr;
    DebugLog* log = nullptr;
    // Wall-clock now, for the expiry timer; the system's clock when unset.
    std::function<fnd::Date()> now;
};

class FacebookAgent final : public SocialNetworkClientDelegate {
public:
    // What the agent waits for.
    enum RequestState : int {
        K_IDLE = 0,
        K_OWN_RECORD = 1,
        K_FRIENDS = 2,
        K_USERS = 3,
        K_ASK_PUBLISH = 4,
        K_ASK_OFFLINE = 5,
        K_PUBLISH = 6,
        K_CHECK_PUBLISH = 7,
        K_CHECK_OFFLINE = 8,
        K_LIKE = 10,
    };
    static constexpr int K_PERMISSION_PUBLISH = 0;
    static constexpr int K_PERMISSION_OFFLINE = 1;
    static constexpr const char* K_TOKEN_CREDENTIAL = "FBAccessToken";
    static constexpr const char* K_EXPIRATION_KEY = "FBExpirationDate";

    // No permissions: "read_stream", "offline_access", "publish_stream".
    FacebookAgent(FacebookAgentSetup setup, std::string applicationId,
                  const std::optional<std::vector<std::string>>& permissions);
    ~FacebookAgent();
    FacebookAgent(const FacebookAgent&) = delete;
    FacebookAgent& operator=(const FacebookAgent&) = delete;

    // Not owned.
    void setDelegate(FacebookAgentDelegate* delegate) { mpDelegate = delegate; }
    void setPermissions(const std::vector<std::string>& permissions) { mPermissions = permissions; }
    const std::vector<std::string>& permissions() const { return mPermissions; }
    const std::string& applicationId() const { return mApplicationId; }

    // Loads the stored token and expiry into the session; with both and a valid session, the
    // delegate hears userLoggingIn and the completed-login steps follow.
    void fbResume();
    // Starts the login when the session is not valid.
    void fbLogin();
    void fbLogout(bool ignoreCallback);
    void resetUserData() { fbLogout(true); }
    void fbButtonClicked();
    SocialLoginButton& getLoginButton(int type);

    bool isConnected() const;
    std::string getFBAccessToken() const;
    bool handleOpenURL(const std::string& url);

    bool getPermission(int which) const;
    void askPermission(int which);
    // Each answers whether the request went out (false: refused, and reported as its failure).
    bool userHasPermission(int which, bool requested);
    bool getMyInfo();
    bool getFriends();
    // Ids: comma-separated decimals.
    bool getUsersInfo(const std::string& ids);
    // Page id: decimal.
    bool getLikeResult(const std::string& pageId);
    bool publishFeedDirectly(const std::string& attachment, const std::optional<std::string>& actionLinks);
    bool publishFeed(const std::string& attachment, const std::optional<std::string>& actionLinks,
                     const std::optional<std::string>& userId);
    // The reply is read by the state outstanding when it comes; refused while one is.
    bool uploadPhoto(const fnd::Bytes& picture);

    int fbRequestState() const { return miRequestState; }
    SocialNetworkClient& client() { return *mpClient; }

    // The client's reports.
    void clientDidLogin() override;
    void clientDidNotLogin(bool cancelled) override;
    void clientDidLogout() override;
    void requestDidLoad(const fnd::Value& result) override;
    void requestDidFail(const std::string& error) override;
    void requestWasCancelled() override;
    void dialogWillAppear() override;
    void dialogWillDisappear() override;
    void dialogDidComplete(const std::string& url) override;
    void dialogDidNotComplete(const std::string& url) override;
    void dialogDidFail(const std::string& error) override;

private:
    // A busy agent refuses a new operation: logged, and false.
    bool refuseWhileBusy(const char* operation);
    void query(int state, const std::string& text);
    // The steps of the login's own chain, which follow one another without the busy check.
    void userHasPermissionStep(int which, bool requested);
    void getMyInfoStep();
    void permissionCheckEnded(int which, bool answered, bool granted);
    int endDialog();
    void completedLogin();
    void storeSession();
    void showSession(bool loggedIn, const char* what);
    void scheduleExpiryTimer();
    void stopExpiryTimer();
    void print(const std::string& line) const;
    std::string tokenPresence() const;
    std::string expiryText() const;
    fnd::Date now() const;

    FacebookAgentSetup mSetup;
    std::string mApplicationId;
    std::vector<std::string> mPermissions;
    std::unique_ptr<SocialNetworkClient> mpClient;
    SocialLoginButton mButton;
    FacebookAgentDelegate* mpDelegate = nullptr;
    int miRequestState = K_IDLE;
    bool mbPermissionRequested = false;
    bool mbHasPublishPermission = false;
    bool mbHasOfflinePermission = false;
    std::string mLikeId;
    bool mbIgnoreCallback = false;
    fnd::TimerRef mpExpiryTimer;
};

} // namespace zelk
