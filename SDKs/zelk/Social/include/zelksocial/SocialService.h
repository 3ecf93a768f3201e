#pragma once
// The social service around the social module: start and stop of the module, the signed-in
// state with the social auth token and its renewal timer, the current user, sign-out, one request
// function per social operation, and the one event handler that post-processes every result of
// the module before the core delivers it to its owner.
//
// Request functions answer the request id, -1 while the module is not started, or -2 when nobody
// is signed in (the flag clear or no token). The game-facing callers turn a negative answer into
// the operation's error event with the error code "-21003" on the next tick (forGame).
//
// What the service asks of Parts of the SDK not built here (the social cache, the friend-list
// dependent requests, the chained requests of invitations, Facebook lookups and token renewal,
// the core's sign-in counter and friend-count flag, the social hub's Brisel id) it asks through
// SocialLinks; an unset link answers as if nothing were held there. The auth token is a secret:
// it is never logged.
//
// One per CoreSdk; main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/RunLoop.h"
#include "fnd/Value.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

class CoreSdk;

// The social cache as the service uses it (load and save, the session, the friend list, the
// invitations, the sign-in time, the stored users and the encrypted token).
class SocialCacheLink {
public:
    virtual ~SocialCacheLink() = default;
    // False when there was nothing to load.
    virtual bool load() = 0;
    virtual void save() = 0;
    virtual void clear() = 0;
    virtual void clearSessionCache() = 0;
    virtual bool isFriendListStale() const = 0;
    virtual bool isIdInFriendsList(const std::string& quorvexId) const = 0;
    virtual void setLoginTime() = 0;
    virtual int getNewsFeedsCountNewerThanLoginTime() const = 0;
    virtual std::optional<std::string> encryptedToken() const = 0;
    virtual void setCurrentInviter(const std::string& quorvexId) = 0;
    virtual void removeCurrentInviter() = 0;
    virtual void cancelCurrentInviter() = 0;
    virtual void clearSentInvites() = 0;
    virtual void updateInvites(const std::vector<std::string>& quorvexIds) = 0;
    virtual void clearCachedAllFriendsIds() = 0;
    virtual void setCachedAllFriendsIds(const std::vector<std::string>& quorvexIds) = 0;
    // The stored user of the Haldrim id, or null.
    virtual std::shared_ptr<SocialUser> getFullSocialUser(const std::string& haldrimId) = 0;
};

struct SocialLinks {
    std::function<std::unique_ptr<SocialCacheLink>()> makeCache;
    // Holds a success result until the friend list is fresh; answers false when it did not.
    std::function<bool(int successEvent, int errorEvent, int requestId, const fnd::Value& data)>
        parkDependent;
    std::function<void()> friendListUpdated;
    std::function<void()> friendListUpdateError;
    std::function<void()> destroyDependentRequests;
    // Chained requests completing the users of invitations (one event under the request id) and
    // of Facebook-id lookups; answer false when none was started.
    std::function<bool(int requestId, int successEvent, int errorEvent, const fnd::Array& invites)>
        inviteUserInfo;
    std::function<bool(int requestId, const std::vector<std::shared_ptr<SocialUser>>& users)>
        usersByFacebookId;
    // Starts the token renewal with the own Haldrim id and the encrypted token.
    std::function<void(const std::string& haldrimId, const std::string& encryptedToken)> renewAuthToken;
    std::function<bool()> isLoggingIn;
    std::function<void()> resetIsLoggingIn;
    std::function<bool()> hasFriendCountBeenLogged;
    std::function<void()> setHasFriendCountBeenLogged;
    std::function<std::optional<std::string>()> socialCurrentUserBriselId;
};

class SocialService {
public:
    static constexpr int K_ERROR_NOT_SIGNED_IN = -21003;
    static constexpr int K_NOT_STARTED = -1;
    static constexpr int K_NO_USER = -2;
    static constexpr double K_RENEW_INTERVAL_SECONDS = 1200.0;
    // The renewal timer fires a minute before the token is due.
    static constexpr double K_RENEW_TIMER_SECONDS = 1140.0;

    SocialService(CoreSdk& sdk, SocialLinks links = SocialLinks(),
                  SocialServerAddresses addresses = SocialServerAddresses());
    ~SocialService();
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    // Start once (the module registered, the cache loaded) and stop (the cache saved, the module
    // gone; the signed-in flag and the renewal timer stay as they are).
    void start();
    void stop();
    bool isStarted() const { return mbStarted; }
    // Null while not started.
    SocialModule* module() { return mpModule.get(); }
    SocialCacheLink* cache() { return mpCache.get(); }
    // The links to the Parts around the service; the sign-in functions set theirs after it is made.
    SocialLinks& links() { return mLinks; }

    // The signed-in state, set by the sign-in flows.
    bool isLoggedIn() const { return mbLoggedIn; }
    void setLoggedIn(bool loggedIn) { mbLoggedIn = loggedIn; }
    const std::optional<std::string>& authToken() const { return mAuthToken; }
    // Stamps the update date (the run loop's wall clock) then stores the token.
    void setAuthToken(const std::optional<std::string>& token);
    std::optional<fnd::Date> authTokenLastUpdateDate() const { return mAuthTokenDate; }
    double authTokenRenewInterval() const { return K_RENEW_INTERVAL_SECONDS; }
    // The signed-in user's Quorvex id (0: none) and Haldrim id.
    void setUserIds(uint64_t quorvexId, std::optional<std::string> haldrimId);
    uint64_t ownQuorvexId() const { return miQuorvexId; }

    // The renewal timer: one shot, by default after 1140 s.
    void resetRenewAuthTokenTimer(double seconds = K_RENEW_TIMER_SECONDS);
    void stopRenewAuthTokenTimer();
    bool renewTimerArmed() const { return mpRenewTimer && mpRenewTimer->isValid(); }

    std::shared_ptr<SocialUser> getCurrentUser();
    // 1 when a user was signed out; 0 when nobody was.
    int logOut();

    // Post-processes a result of the module and delivers it (delayed: on the next chained tick).
    void handleEvent(int event, int requestId, const fnd::Value& data, bool delayed);

    // A request function's answer for the game: the id, or for a negative answer the id of the
    // error event (code -21003) that comes on the next tick; errorEvent 0 returns it unchanged.
    int forGame(int result, int errorEvent);

    // The request functions.
    int getAuthToken(const std::string& uid, const std::optional<std::string>& encryptedToken);
    int authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& encryptedToken);
    int authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& email,
                              const std::optional<std::string>& password);
    int authenticateQuorvexOnlyUser(const std::optional<std::string>& email,
                                    const std::optional<std::string>& password,
                                    const std::optional<std::string>& userName);
    int registerWexlaUser(const SocialModule::Registration& registration);
    int getAvailableUsername(const std::string& quorvexUid);
    int changePassword(const char* newPassword);
    int setProfilePrivacy(int relation);
    int getProfilePrivacy();
    int checkProfileVisibility(const std::string& friendQuorvexId);
    int reportUser(const std::string& targetQuorvexId, const std::string& message,
                   const std::optional<std::string>& country);
    int changeEmailVisibility(int relation);
    int changeDiscoverableByEmail(bool discoverable);
    int getEmailOptInStatus();
    int setUserAvatar(int avatarId);
    int getAvatarsByUserIds(const std::vector<std::string>& quorvexIds);
    int getAvatarsByGalleryId(int galleryId, const std::optional<std::vector<int>>& sizes,
                              const std::optional<std::string>& status);
    int getFrontEndGalleries(const std::string& locale);
    int changeDiscoverableByFacebookStatus(bool discoverable);
    int getDiscoverableByFacebookStatus();
    int blockUser(const std::string& quorvexId);
    int unblockUser(const std::string& quorvexId);
    int mapFacebookUser(const std::string& facebookId);
    int getPendingSentInvites();
    int getPendingReceivedInvites();
    int acceptInvite(long long inviterId, const char* emailTemplate);
    int declineInvite(long long inviterId);
    int inviteFriend(long long friendId, const std::optional<std::string>& comment,
                     const std::optional<std::string>& emailTemplate,
                     const std::optional<std::string>& source);
    int deleteFriend(long long friendId);
    // Starts the module when needed; without a signed-in user the friend-list error event 273.
    int getFriendIdListPrivate();

private:
    bool signedIn() const { return mbLoggedIn && mAuthToken.has_value(); }
    // -1 or -2 when the request may not go, else 0.
    int guard() const;
    std::string ownIdText() const { return std::to_string(miQuorvexId); }
    std::string ownHaldrimId() const;
    const std::string& token() const { return *mAuthToken; }
    void logNewsFeedCount();
    void logFriendCount(size_t count);
    void renewTimerExpired();

    // The event handler's steps, one per event or family of events, and what they deliver
    // (SocialServiceEvents.cpp).
    struct EventSteps;
    struct Delivery;
    // Formats an error result and sends it to the request's owner, now or on the next tick.
    void deliver(const Delivery& delivery, int requestId, bool delayed);
    bool isFriendId(const fnd::Value& quorvexId) const;
    // Hands the result to the chained request waiting for it, if one is.
    void answerChained(int requestId, int event, const fnd::Value& data);
    // The users of the list under the key, built from its user maps.
    fnd::Value withUsersOf(const fnd::Value& data, const char* key);
    // Holds a success result back until the friend list is fresh; false when it was not held.
    bool park(int successEvent, int errorEvent, int requestId, const fnd::Value& data);

    CoreSdk& mSdk;
    SocialLinks mLinks;
    SocialServerAddresses mAddresses;
    bool mbStarted = false;
    bool mbLoggedIn = false;
    std::unique_ptr<SocialModule> mpModule;
    std::unique_ptr<SocialCacheLink> mpCache;
    std::optional<std::string> mAuthToken;
    std::optional<fnd::Date> mAuthTokenDate;
    uint64_t miQuorvexId = 0;
    std::optional<std::string> mHaldrimId;
    fnd::TimerRef mpRenewTimer;
};

// Replaces a result that holds no "errorCode" by the standard error dictionary: errorCode the
// "error" value's text when there is one, else "resultCode"; errorReason the "message".
fnd::Value autoFormatWexlaErrorResults(const fnd::Value& data);

} // namespace zelk
