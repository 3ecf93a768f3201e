#pragma once
// The game-facing social functions: what the game, the network layer and the SDK's own social UI
// call for sign-in, sign-out, social requests, banners and messages and the social networks.
// Every asynchronous function returns a request id at once; its result comes later as one event
// under that id, delivered to the id's owner, never during the call.
//
// A function works in one of four ways: it starts a chained request (the sign-in flows and token
// renewals of SignInFlows.h and TokenRenewal.h) that ends with the function's success or error
// event; it asks the social module for a request and turns a refusal (module not started, nobody
// signed in) into its error event with "errorCode" "-21003" under a new id; it queues a core
// state, with a cache of its own for the banner; or it drives the social-network hub.
//
// The sign-in flows share what lives here: the flag that social id service sign-in was asked for
// at start, the helpers that sign out, mark the owned game and re-register the push token, and the
// post-sign-in requests. What lives in other packages or is not built here (push registration and
// notifications, the logo-message operation of the promotion content, the UI's localized
// strings) comes through SocialFunctionLinks; an unset link does the plain thing its comment says.
//
// Encrypted tokens and passwords pass through to the module and the flows; they are never logged.
// One per CoreSdk, made after the social service and control it uses; its destructor puts back
// the links that were there before. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"
#include "zelksocial/SocialService.h"

namespace zelk {

class CoreSdk;
class IdentityUserProfile;
class SocialCache;
class SocialControl;
class SocialHub;
class SocialService;

// Events of the sign-in flows, the token renewals and the functions here.
enum SignInEvent : int {
    K_EVENT_FACEBOOK_LOGGED_OUT = 69,
    K_EVENT_FACEBOOK_FRIENDS = 78,
    K_EVENT_BRISEL_AUTHENTICATED = 93,
    K_EVENT_BRISEL_AUTHENTICATION_FAILED = 94,
    K_EVENT_ANONYMOUS_LOGIN = 111,
    K_EVENT_ANONYMOUS_LOGIN_FAILED = 112,
    K_EVENT_AUTH_TOKEN_RENEWED = 113,
    K_EVENT_AUTH_TOKEN_RENEWAL_FAILED = 114,
    K_EVENT_BRISEL_TOKEN_RENEWED = 115,
    K_EVENT_BRISEL_TOKEN_RENEWAL_FAILED = 116,
    K_EVENT_AUTO_LOGIN_STARTED = 117,
    K_EVENT_AUTO_LOGIN = 118,
    K_EVENT_AUTO_LOGIN_IDENTITY_CHANGED = 119,
    K_EVENT_AUTO_LOGIN_FAILED = 120,
    K_EVENT_AUTO_LOGIN_CANCELLED = 121,
    K_EVENT_SIGNED_IN = 129,
    K_EVENT_SIGNED_OUT = 130,
    K_EVENT_DEFAULT_AVATAR_GALLERY = 219,
    K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED = 220,
    K_EVENT_OWNED_GAME_SET = 245,
    K_EVENT_OWNED_GAME_FAILED = 246,
    K_EVENT_ACCOUNT_SIGN_IN = 289,
    K_EVENT_ACCOUNT_SIGN_IN_FAILED = 290,
};

// Where the friend of an invitation was found; the invitation names it to the server.
enum FriendSource : int {
    K_FRIEND_SOURCE_MOBILE = 1,
    K_FRIEND_SOURCE_GOOGLE_CONTACT = 2,
    K_FRIEND_SOURCE_FACEBOOK = 3,
};

// Sign-in telemetry: the event types and the key type of their values.
constexpr int K_TELEMETRY_SIGN_IN = 80039;
constexpr int K_TELEMETRY_SIGN_IN_FAILED = 80054;
constexpr int K_TELEMETRY_KEY_SIGN_IN = 15;

// The code of a refusal: the module is not started or nobody is signed in.
constexpr int K_ERROR_REFUSED = -21003;

// What a push notification sent from a friend operation carries: no label sends none.
struct PushTemplate {
    std::optional<std::string> label;
    fnd::Dictionary overrideValues;
    fnd::Dictionary customParams;
};

struct SocialFunctionLinks {
    // Registers the cached push token again for the new id (the previous id when it changed);
    // answers the request id. Unset: nothing is registered.
    std::function<int(const fnd::Bytes& token, const std::optional<std::string>& previousId)>
        registerDeviceToken;
    // Starts the owned-game operation; answers its request id. Unset: setOwnedGame().
    std::function<int()> setOwnedGame;
    // Starts the logo-message operation of the type with the token replacements; answers its
    // request id. Unset: the core's logo-message state of the type (tokens unused).
    std::function<int(const std::string& type, const fnd::Dictionary& tokens)> getLogoMessages;
    // The social UI's localized text of the key. Unset: the key itself.
    std::function<std::string(const std::string& key)> localizedString;
    // Now, for the auth token's age; the system's clock when unset.
    std::function<fnd::Date()> now;
    // The promotion content's banner and in-app message operations (its cache answers a repeated
    // banner); each answers its request id. Unset: no promotion content is attached, and the call
    // is refused with -1.
    std::function<int(int type)> getBanner;
    std::function<int(int type, bool show)> getMessage;
    // Sends a push notification to the user of the Haldrim id with the template; answers its
    // request id (events 88 / 89). Unset: nothing is sent and the answer is -1.
    std::function<int(const std::string& haldrimId, const PushTemplate& push)> sendPushNotification;
    // Posts a challenge story, with no push, to the user of the id (for a game that cannot run the
    // challenge itself); answers its request id (events 97 / 98). Unset: nothing is posted and the
    // answer is -1.
    std::function<int(const std::string& targetUserId)> sendChallenge;
};

class SocialFunctions {
public:
    SocialFunctions(CoreSdk& sdk, SocialService& service, SocialControl& control, SocialHub& hub,
                    SocialFunctionLinks links = SocialFunctionLinks());
    ~SocialFunctions();
    SocialFunctions(const SocialFunctions&) = delete;
    SocialFunctions& operator=(const SocialFunctions&) = delete;

    CoreSdk& sdk() { return mSdk; }
    SocialService& service() { return mService; }
    SocialControl& control() { return mControl; }
    SocialHub& hub() { return mHub; }
    // The service's social cache while started, else null.
    SocialCache* cache();
    // Expires when these functions are destroyed; the flows they started check it.
    std::weak_ptr<const int> aliveToken() const { return mpAlive; }

    // Whether social id service sign-in was asked for when the SDK started.
    bool isSocialAuthenticationEnabled() const { return mbSocialAuthentication; }
    void setSocialAuthenticationEnabled(bool enabled) { mbSocialAuthentication = enabled; }

    // The automatic sign-in at the moments of the life cycle: at start (the social module
    // started, the social id sign-in flag stored); on coming to the foreground while the module
    // runs; on resuming while signed in, when the auth token is at least one renewal interval old
    // (otherwise the renewal timer is re-armed for what is left of the interval, less a minute
    // when more than a minute is left). Each answers the auto-login's request id, or -1.
    int startPelmar(bool socialLoginRequested);
    int bringIntoForeground();
    int resume();
    // The SDK's new language for the social cache: the logo messages' language, and while signed
    // in the news feed's; a news-feed language other than the cached one has the social UI fetch
    // every list again.
    void setLanguage(const std::string& code);

    // Sign-in starters: each answers the request id of its chained request.
    int deroRurin();
    int authenticateSocialPrivate(const std::string& haldrimId, const std::string& authMethod,
                                  const std::string& authParams);
    int authenticateWexlaUser(const std::string& email, const std::string& password);
    int authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                    const std::string& userName);
    int authenticateEncryptedTokenPrivate(const std::string& haldrimId, const std::string& encryptedToken);
    // Signs out; with nobody signed in and no force, event 112 "-21003" under a new id.
    int logOut(bool force);
    // Ends the hub's social network session and signs the module out: 1 when a user was signed in.
    int logoutClearState();
    void checkAndSetOwnedGame();
    int getBriselIds(const std::vector<std::string>& haldrimIds);

    // Token renewals, started by the timers: the auth-token renewer's (own request id -1) and the
    // social-network hub's.
    void renewAuthToken(const std::string& haldrimId, const std::string& encryptedToken);
    void renewBriselToken(const std::string& haldrimId, const std::string& briselUserId,
                          const std::string& authMethod, const std::string& authParams);

    // Shared steps of the sign-in flows.
    void setDeroRurinRequestId(int requestId);
    // Re-registers the cached push token for the new id, its reply ignored.
    void reRegisterDeviceToken(const std::optional<std::string>& previousId,
                               const std::optional<std::string>& newId);
    // Event 129 to the game, then the default post-sign-in requests.
    void postSignIn();
    void logSignIn(const char* how);
    void logSignInFailure(const char* why);
    // Registers an anonymous id with the hub as its signed-in user.
    void registerAnonymousIdentity(const std::string& haldrimId);

    // Banners and messages.
    int getBanner(int type);
    int getMessage(int type, bool show);
    int getGlobalLogoMessage(const std::optional<fnd::Dictionary>& tokens);
    // The links, for attaching what comes after construction (the promotion content).
    SocialFunctionLinks& links() { return mLinks; }

    // The social networks through the hub.
    int getFacebookFriends();
    // The contacts feed is read with an access token, never a password; the token is not kept.
    int getGoogleContacts(const std::string& user, const std::string& accessToken);
    int fbLogin(const std::optional<fnd::Array>& extendedPermissions);
    int fbLogout();

    // Module requests: the refusal becomes the error event (code -21003) under a new id.
    int getEmailOptInStatus();
    int changeDiscoverableByFacebookStatus(bool discoverable);
    int getDiscoverableByFacebookStatus();
    int unblockUser(const std::string& quorvexId);
    int blockUser(const std::string& quorvexId);
    int declineInvite(const std::string& quorvexId);
    int acceptInvitePrivate(const std::string& quorvexId);
    int getPendingReceivedInvitesPrivate();
    int getPendingSentInvitesPrivate();
    // Source 1 mobile, 2 Google contact, 3 Facebook; any other sends none.
    int inviteFriendPrivate(const std::string& quorvexId, int source);
    int deleteFriendPrivate(const std::string& quorvexId);
    int changePasswordPrivate(const std::string& password);
    int setProfilePrivacy(int relation);
    int getProfilePrivacyPrivate();
    int checkProfileVisibilityPrivate(const std::string& quorvexId);
    int changeEmailVisibility(int relation);
    int changeDiscoverableByEmail(bool discoverable);
    // Module requests whose answer is returned as the module gives it.
    int getAvailableUsername(const std::string& name);
    int authenticateQuorvexOnlyUserPrivate(const std::string& email, const std::string& password,
                                           const std::string& userName);
    int getRegisteredUsersByFacebookId(const fnd::Array& facebookIds);
    int getRegisteredUsersByEmail(const fnd::Array& emails);
    int getDocument(const std::string& documentName);
    int forgotPassword(const std::string& email);
    int searchUser(const std::string& text, int pageNumber);
    int isUsernameAvailable(const std::string& name);
    int searchUsersByEmail(const std::vector<std::string>& emails);

    // The chained operations of friends and invitations, profiles and avatars, the account and
    // social content (FriendRequests.h, ProfileRequests.h, AccountRequests.h,
    // ContentOperations.h); each answers the request id of its operation, whose success or error
    // event comes later under it.
    int acceptInvite(const std::string& friendQuorvexId, const PushTemplate& push);
    int inviteFriend(const std::string& friendQuorvexId, int friendSource, const PushTemplate& push);
    int deleteFriend(const std::string& friendQuorvexId);
    int getFriendList(bool forceRefresh);
    int getPendingSentInvites();
    int getPendingReceivedInvites();
    int getUserInfo(const std::vector<std::string>& quorvexIds,
                    const std::optional<std::vector<std::string>>& haldrimIds);
    // getUserInfo of the Haldrim ids of a comma-separated list (every item, empty ones too),
    // split into a list these functions keep.
    int getUserInfoWithHaldrimIdList(std::string_view ids);
    int getAvatarsByUserIds(const std::vector<std::string>& quorvexIds);
    int getDefaultAvatarGallery();
    int setUserAvatar(int avatarId);
    int checkProfileVisibility(const std::string& quorvexId);
    int getProfilePrivacy();
    int getUserProfile(const std::string& quorvexId);
    // Sends the signed-in user's profile change (the fields the profile carries) and at once
    // gives the cached record the display name the change makes.
    int changeUserProfile(const IdentityUserProfile& profile);
    int reportUser(const std::string& quorvexId, int customerServiceIssue, const std::string& message);
    int reportUserPrivate(const std::string& quorvexId, int customerServiceIssue, const std::string& message,
                          const std::string& country);
    int getFrontEndGalleries(const std::string& locale);
    int registerWexlaUser(const std::string& userName, const std::string& email, const std::string& password,
                          const std::string& birthDate, const std::string& tosVersion,
                          const std::string& status, bool globalOptIn, bool thirdPartyOptIn);
    int changePassword(const std::string& newPassword);
    int setOwnedGame();
    int getGameInfo(const fnd::Array& sellIds);
    int getGamesOwned(const std::vector<std::string>& haldrimIds);
    int getUserFeeds(const std::optional<std::string>& haldrimIds,
                     const std::optional<std::string>& categories, bool includeGlobal, int pageNum,
                     int pageSize, const std::optional<fnd::Date>& lastUpdateTime);
    int getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal, int pageNum,
                      int pageSize, const std::optional<fnd::Date>& lastUpdateTime);
    int postStory(const std::optional<std::string>& ownerId, const std::optional<std::string>& category,
                  const std::optional<std::string>& templateLabel, const fnd::Dictionary& overrideValues,
                  const std::optional<std::string>& actionLink, const std::optional<std::string>& metadata,
                  const std::optional<std::string>& imageUrl);
    int deleteStory(const std::string& newsFeedId);
    int getPelmarDisabledMessage();
    // Through the link; -1 when none is set.
    int sendPushNotification(const std::string& haldrimId, const PushTemplate& push);
    // The social module's invitation list under the request id: its users are completed by an
    // operation whose event (success, or 36) comes under the same id. Answers true.
    bool completeInviteUsers(int requestId, int successEvent, int errorEvent, const fnd::Array& invites);

private:
    // Starts the module, then gives the request's answer, a refusal turned into the event.
    int moduleRequest(int refusalEvent, const std::function<int()>& request);
    int newRequestId();
    std::string languageCode();

    CoreSdk& mSdk;
    SocialService& mService;
    SocialControl& mControl;
    SocialHub& mHub;
    SocialFunctionLinks mLinks;
    // The ids getUserInfoWithHaldrimIdList splits, their room kept from one call to the next (held
    // as getUserInfo takes them).
    std::optional<std::vector<std::string>> mHaldrimIdList = std::vector<std::string>();
    bool mbSocialAuthentication = false;
    std::shared_ptr<const int> mpAlive = std::make_shared<const int>(0);
    // The links as they were before these functions set theirs.
    std::function<void(const std::string&, const std::string&)> mPreviousRenewAuthToken;
    std::function<bool()> mPreviousIsLoggingIn;
    std::function<void()> mPreviousResetIsLoggingIn;
    std::function<void()> mPreviousPendingFacebookLogin;
    decltype(SocialLinks::inviteUserInfo) mPreviousInviteUserInfo;
};

} // namespace zelk
