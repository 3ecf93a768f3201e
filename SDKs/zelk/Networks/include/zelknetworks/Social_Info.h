#pragma once
// The SDK's one hub of the social networks. It owns the Facebook agent and the Google agent and
// is the delegate of both; it keeps the signed-in Facebook user and friends, the social id
// service session (the current social user, the service's auth token, the session key and the
// timer that renews it), the request id of the hub operation in progress and the inputs of the
// core requests it queues (the post body, the friends' id list); and it turns every report of the
// agents into an event for that request id, with the standard error dictionary on failure.
//
// Where the hub's values are read by the core (the session key, the current user's Brisel id,
// the friends' list, the post body, the platform texts) they live in the request builder's
// SocialIdValues and the social id replies' SocialIdHub; the hub writes them there.
//
// Credentials: the Facebook access token lives in the agent's session and the credential store,
// the service's auth token and the session key in memory only; no log line shows any of them,
// only whether one is held. The previous Facebook id goes to the preference file "prevfbuid".
//
// One per CoreSdk, made after the social service and the social id replies, before the social
// functions, which are given to it with setFunctions. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/CredentialStore.h"
#include "fnd/RunLoop.h"
#include "fnd/UserDefaults.h"
#include "zelknetworks/ContactsFeedClient.h"
#include "zelknetworks/FacebookAgent.h"
#include "zelknetworks/GoogleAgent.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialNetworkEvents.h"
#include "zelksocial/SocialPeople.h"

namespace zelk {

class CoreSdk;
class SocialFunctions;
class SocialIdReplies;
class SocialService;

constexpr int K_ERROR_CONTACTS = -1008;

struct SocialInfoSetup {
    // The Facebook client of an application id; none: the platform has none.
    SocialNetworkClientFactory makeClient;
    // The contacts feed service, shared by every Google agent; none: the platform has none.
    std::unique_ptr<ContactsFeedClient> contacts;
    // Wall-clock now (freshness, expiry); the system's clock when unset.
    std::function<fnd::Date()> now;
};

class Social_Info final : public SocialHub, public FacebookAgentDelegate, public GoogleAgentDelegate {
public:
    static constexpr const char* K_PREVIOUS_FACEBOOK_ID_KEY = "prevfbuid";
    static constexpr const char* K_APP_NAME = "haldrim";

    Social_Info(CoreSdk& sdk, SocialService& service, SocialIdReplies& idReplies,
                SocialInfoSetup setup = SocialInfoSetup());
    ~Social_Info() override;
    Social_Info(const Social_Info&) = delete;
    Social_Info& operator=(const Social_Info&) = delete;

    // The functions the renewals and discovery operations are started through; null detaches.
    void setFunctions(SocialFunctions* functions) { mpFunctions = functions; }

    // The social id service session.
    void didLogoutFromSocialNetwork() override;
    void didLoginToSocialNetwork(const std::string& appUserId, const std::string& accessToken,
                                 const std::shared_ptr<SocialUser>& user) override;
    void setBrSessionKey(const std::string& sessionKey) override;
    void didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId) override;
    void resetRenewTokenTimer(int seconds) override;
    void stopRenewTokenTimer();
    // Starts the session key's renewal (request id -1, events 115 / 116).
    void getToken();
    std::optional<std::string> getBriselSocialAuthParams() const override { return mSocialNetworkAuthToken; }
    bool isBriselAuthenticated() const;
    bool isSocialNetworkConnected() const override;
    bool isRenewingToken() const { return mbRenewToken; }
    bool hasRenewTokenTimer() const { return mpRenewTokenTimer != nullptr; }
    const std::shared_ptr<SocialUser>& socialCurrentUser() const { return mpSocialCurrentUser; }
    std::optional<std::string> getSocialCurrentUserBriselId() const;

    // Facebook.
    bool isConnected() const override;
    std::optional<std::string> fbuid() const override;
    bool hasFacebookAgent() const override { return mpFacebookAgent != nullptr; }
    FacebookAgent* facebookAgent() { return mpFacebookAgent.get(); }
    bool handleOpenURL(const std::string& url) override
    {
        return mpFacebookAgent != nullptr && mpFacebookAgent->handleOpenURL(url);
    }
    void initSocial(const std::string& facebookAppId) override;
    void setExtPermissions(const fnd::Array& permissions) override;
    void setFbLoginRequestId(int requestId) override;
    void fbLogin() override;
    void fbLogout() override;
    bool hasFacebookUser() const override { return mpUser != nullptr; }
    const std::shared_ptr<FacebookUser>& facebookUser() const { return mpUser; }
    std::optional<fnd::Array> fbFriendsArray() const override { return mFbFriends; }
    void setFbFriendsArray(std::optional<fnd::Array> friends) { mFbFriends = std::move(friends); }
    bool isFbFriendListFresh() const override;
    void getFacebookFriends() override;
    void savePrevFBUid(const std::string& facebookId);
    std::optional<std::string> loadPrevFBUid();

    // Web contacts.
    bool hasGoogleAgent() const override { return mpGoogleAgent != nullptr; }
    void createGoogleAgent() override;
    void getGoogleContacts(const std::string& user, const std::string& accessToken) override;

    void setRequestId(int requestId) override { miRequestId = requestId; }
    int requestId() const { return miRequestId; }

    // Core request inputs: the JSON body of the next content post; a form (each key and value
    // encoded by the request builder) for the statistics posts. Neither changes for none or an
    // empty form.
    void setPostParamsData(const std::optional<std::string>& text);
    void setPostParams(const std::optional<fnd::Dictionary>& form);

    // The friends' statistics: the friends of a social network arrive, their Brisel ids are asked
    // for (state 56) or the statistics at once (state 59); the users of a leaderboard arrive and
    // event 80 gives them sorted by rank, lowest first.
    void didReceiveFriendsList(const std::vector<std::shared_ptr<SocialUser>>& friends,
                               const std::string& network, int requestId);
    void makeFriendsStatsRequest();
    void didReceiveUserInfo(const fnd::Array& users, const std::string& network);
    bool isGettingLeaderboard() const { return mbGettingLeaderboard; }
    // Friends' statistics requests waiting for the friend list, by request id.
    void queueFriendsLeaderboard(int requestId, const std::string& statType, const std::string& period);
    std::vector<int> getRequestIdsFromFriendsLeaderboardQueue() const;
    void clearFriendsLeaderboardQueue() { mFriendsLBQ.clear(); }

    // The agents' reports.
    void userLoggedIn(const fnd::Dictionary& user, const std::string& accessToken) override;
    void userLogInFailed() override;
    void userLogInCancelled() override;
    void userLoggedOut() override;
    void getFriendsFinished(const fnd::Array& friends) override;
    void getFriendsFailed() override;
    void getUsersInfoFinished(const fnd::Array& users) override;
    void postStreamFBFinished(bool posted) override;
    void postStreamFBCancelled() override;
    void askPermissionFinished(bool completed, int which) override;
    void askPermissionCancelled(int which) override;
    void getLikeFinished(bool likes) override;
    void getLikeFailed() override;
    void fbTokenExpired() override;
    void dialogWillAppear() override;
    void dialogWillDisappear() override;
    void fbDialogFailed() override;
    void fbDialogCancelled() override;
    void contactsFetched(const std::vector<std::shared_ptr<GoogleUser>>& contacts) override;
    void contactsFetchedError() override;

    // The standard error dictionary of a Facebook failure with the code.
    static fnd::Dictionary facebookError(int code);

private:
    void print(const std::string& line) const;
    fnd::Date now() const;
    void send(int event, int requestId, const fnd::Value& data);

    CoreSdk& mSdk;
    SocialService& mService;
    SocialIdReplies& mIdReplies;
    SocialInfoSetup mSetup;
    SocialFunctions* mpFunctions = nullptr;
    std::unique_ptr<fnd::CredentialStore> mpCredentials;
    std::unique_ptr<fnd::UserDefaults> mpDefaults;

    std::unique_ptr<FacebookAgent> mpFacebookAgent;
    std::optional<std::vector<std::string>> mPermissions;
    std::shared_ptr<FacebookUser> mpUser;
    std::string mFbuid;
    bool mbFacebookAccessToken = false;
    int miFbLoginRequestId = -1;
    int miRequestId = -1;
    std::optional<fnd::Array> mFbFriends;
    std::optional<fnd::Date> mFbFriendsLastUpdatedTime;
    std::optional<fnd::Date> mFriendsLastUpdatedTime;

    std::unique_ptr<GoogleAgent> mpGoogleAgent;
    std::unique_ptr<ContactsFeedClient> mpContacts;

    std::shared_ptr<SocialUser> mpSocialCurrentUser;
    std::optional<std::string> mSocialNetworkAuthToken;
    std::string mApplicationUserId;
    fnd::TimerRef mpRenewTokenTimer;
    bool mbRenewToken = false;
    bool mbSocialNetworkIsConnected = false;
    bool mbIsLoggingOut = false;
    bool mbGettingLeaderboard = false;
    // Friends' statistics requests waiting for the friend list: request id -> {"statType", "period"}.
    std::map<int, fnd::Dictionary> mFriendsLBQ;
};

} // namespace zelk
