#pragma once
// The social module: the core's plug-in for the social service. Each social operation is a
// numbered module state that travels as the core's state 72; the module describes each request
// (prepareRequest), reads each reply (networkDone) and sends every result through its one event
// handler, which the social service (SocialService.h) sets.
//
// Wire: the user service answers JSON; the friends and avatar services answer XML, read by the
// module's own XML reader (SocialXmlReader.h) into room kept from the module's start. Every value placed in a query is percent-encoded (e-mail addresses and search texts keep
// "@"), so "&" and "=" in a value never split it. Ids placed in a path must be decimal (a ";"
// list of them for the user avatars): a request with any other is refused, and the core's
// transfer of a refused request fails, which reaches the owner as the failure event. Secrets go
// where the services expect them: the auth token in the "AuthToken" header and, for the states
// that put it there, in the query or body, as does the password of the sign-in states. A reply's
// text is never logged, only its length.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Value.h"
#include "zelkengine/Engine.h"
#include "zelksocial/SocialXmlReader.h"

namespace zelk {

class CoreSdk;

// The module's events: the success and failure events of its states (in the state table) and
// the network failure.
enum SocialEvent : int {
    K_EVENT_FRIEND_INVITED = 100,
    K_EVENT_FRIEND_INVITE_FAILED = 101,
    K_EVENT_USER_AVATARS = 108,
    K_EVENT_USER_AVATARS_FAILED = 109,
    K_EVENT_SOCIAL_NETWORK_FAILURE = 110,
    K_EVENT_AUTHENTICATION_FAILED = 163,
    K_EVENT_AUTHENTICATED = 164,
    K_EVENT_USER_INFO_FAILED = 165,
    K_EVENT_USER_INFO = 166,
    K_EVENT_PENDING_FRIENDS = 169,
    K_EVENT_PENDING_FRIENDS_FAILED = 170,
    K_EVENT_RECEIVED_INVITATIONS = 171,
    K_EVENT_RECEIVED_INVITATIONS_FAILED = 172,
    K_EVENT_EMAIL_OPTIN = 173,
    K_EVENT_EMAIL_OPTIN_FAILED = 174,
    K_EVENT_OWN_VISIBILITY = 179,
    K_EVENT_OWN_VISIBILITY_FAILED = 180,
    K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED = 183,
    K_EVENT_REGISTERED_USERS_BY_EMAIL = 184,
    K_EVENT_USERNAME_AVAILABILITY = 187,
    K_EVENT_USERNAME_AVAILABILITY_FAILED = 188,
    K_EVENT_AVAILABLE_USERNAME = 189,
    K_EVENT_AVAILABLE_USERNAME_FAILED = 190,
    K_EVENT_USER_SEARCH = 191,
    K_EVENT_USER_SEARCH_FAILED = 192,
    K_EVENT_USERNAME_CHANGE_FAILED = 193,
    K_EVENT_USERNAME_CHANGED = 194,
    K_EVENT_PASSWORD_CHANGE_FAILED = 195,
    K_EVENT_PASSWORD_CHANGED = 196,
    K_EVENT_DOCUMENT_FAILED = 197,
    K_EVENT_DOCUMENT = 198,
    K_EVENT_INVITATION_CONFIRMED = 199,
    K_EVENT_INVITATION_CONFIRM_FAILED = 200,
    K_EVENT_INVITATION_REJECTED = 201,
    K_EVENT_INVITATION_REJECT_FAILED = 202,
    K_EVENT_FRIEND_DELETED = 203,
    K_EVENT_FRIEND_DELETE_FAILED = 204,
    K_EVENT_USER_BLOCKED = 207,
    K_EVENT_USER_BLOCK_FAILED = 208,
    K_EVENT_USER_UNBLOCKED = 209,
    K_EVENT_USER_UNBLOCK_FAILED = 210,
    K_EVENT_USERS_BY_FACEBOOK_IDS = 213,
    K_EVENT_USERS_BY_FACEBOOK_IDS_FAILED = 214,
    K_EVENT_FACEBOOK_OPTIN = 215,
    K_EVENT_FACEBOOK_OPTIN_FAILED = 216,
    K_EVENT_FACEBOOK_OPTIN_CHANGED = 217,
    K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED = 218,
    K_EVENT_AVATAR_GALLERIES = 221,
    K_EVENT_AVATAR_GALLERIES_FAILED = 222,
    K_EVENT_GALLERY_AVATARS = 223,
    K_EVENT_GALLERY_AVATARS_FAILED = 224,
    K_EVENT_EMAIL_DISCOVERABLE_CHANGED = 225,
    K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED = 226,
    K_EVENT_EMAIL_VISIBILITY_CHANGED = 227,
    K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED = 228,
    K_EVENT_USERS_BY_EMAILS = 229,
    K_EVENT_USERS_BY_EMAILS_FAILED = 230,
    K_EVENT_AVATAR_SET = 237,
    K_EVENT_AVATAR_SET_FAILED = 238,
    K_EVENT_USER_REPORTED = 239,
    K_EVENT_USER_REPORT_FAILED = 240,
    K_EVENT_USER_REGISTRATION_FAILED = 247,
    K_EVENT_USER_REGISTERED = 248,
    K_EVENT_FORGOT_PASSWORD_FAILED = 249,
    K_EVENT_FORGOT_PASSWORD_SENT = 250,
    K_EVENT_FRIEND_VISIBILITY = 255,
    K_EVENT_FRIEND_VISIBILITY_FAILED = 256,
    K_EVENT_VISIBILITY_SET = 257,
    K_EVENT_VISIBILITY_SET_FAILED = 258,
    K_EVENT_AUTH_TOKEN = 263,
    K_EVENT_AUTH_TOKEN_FAILED = 264,
    K_EVENT_FACEBOOK_USER_MAPPED = 271,
    K_EVENT_FACEBOOK_USER_MAPPING_FAILED = 272,
    K_EVENT_FRIEND_IDS_FAILED = 273,
    K_EVENT_FRIEND_IDS = 274,
    // The user name state answers this one event, success or not (the account sign-in's event).
    K_EVENT_USER_NAME_SET = 289,
};

// The module states of the social operations.
enum SocialState : int {
    K_SOCIAL_AUTHENTICATE_USER = 1,
    K_SOCIAL_SET_USER_NAME = 2,
    K_SOCIAL_GET_AUTH_TOKEN = 3,
    K_SOCIAL_REGISTERED_USERS_BY_EMAIL = 5,
    K_SOCIAL_IS_USERNAME_AVAILABLE = 6,
    K_SOCIAL_GET_USER_INFO = 8,
    K_SOCIAL_SEARCH_USER = 9,
    K_SOCIAL_FORGOT_PASSWORD = 10,
    K_SOCIAL_GET_DOCUMENT = 15,
    K_SOCIAL_REGISTER_USER = 17,
    K_SOCIAL_MAP_FACEBOOK_USER = 18,
    K_SOCIAL_CHANGE_PASSWORD = 22,
    K_SOCIAL_DELETE_FRIEND = 23,
    K_SOCIAL_INVITE_FRIEND = 24,
    K_SOCIAL_CONFIRM_INVITATION = 25,
    K_SOCIAL_REJECT_INVITATION = 26,
    K_SOCIAL_RETRIEVE_INVITATION = 27,
    K_SOCIAL_PENDING_FRIENDS = 28,
    K_SOCIAL_BLOCK_USER = 30,
    K_SOCIAL_UNBLOCK_USER = 31,
    K_SOCIAL_USERS_BY_FACEBOOK_IDS = 33,
    K_SOCIAL_GET_FACEBOOK_OPTIN = 34,
    K_SOCIAL_CHANGE_FACEBOOK_OPTIN = 35,
    K_SOCIAL_AVATAR_GALLERIES = 36,
    K_SOCIAL_GALLERY_AVATARS = 37,
    K_SOCIAL_USER_AVATARS = 38,
    K_SOCIAL_SET_AVATAR = 39,
    K_SOCIAL_GET_EMAIL_OPTIN = 40,
    K_SOCIAL_CHANGE_EMAIL_DISCOVERABLE = 41,
    K_SOCIAL_CHANGE_EMAIL_VISIBILITY = 42,
    K_SOCIAL_SEARCH_USERS_BY_EMAILS = 43,
    K_SOCIAL_REPORT_USER = 44,
    K_SOCIAL_FRIEND_VISIBILITY = 45,
    K_SOCIAL_OWN_VISIBILITY = 46,
    K_SOCIAL_SET_VISIBILITY = 47,
    K_SOCIAL_AVAILABLE_USERNAME = 48,
    K_SOCIAL_FRIEND_ID_LIST = 49,
};

// The friends and avatar services' base addresses in their production and integration forms
// (deployment settings; the defaults are placeholders on reserved names, all https).
struct SocialServerAddresses {
    std::string friends = "https://friends.zelk.example";
    std::string avatar = "https://avatar.zelk.example";
    std::string friendsIntegration = "https://friends-int.zelk.example";
    std::string avatarIntegration = "https://avatar-int.zelk.example";
};

// The success and error events of a module state; {0, 0} for a state the module does not know.
struct SocialStateEvents {
    int success = 0;
    int error = 0;
};
SocialStateEvents socialStateEvents(int moduleState);

class SocialModule final : public Module {
public:
    using Handler = std::function<void(int event, int requestId, const fnd::Value& data, bool delayed)>;

    // The servers follow the environment name ("ServerEnvironment", cut before a "-custom"):
    // "test", "dev", "int" and "stage" take the integration addresses, anything else production.
    SocialModule(CoreSdk& sdk, const std::string& serverEnvironment,
                 const SocialServerAddresses& addresses = SocialServerAddresses());

    void setEventHandler(Handler handler) { mHandler = std::move(handler); }
    // Calls the handler when one is set.
    void sendEvent(int event, int requestId, const fnd::Value& data, bool delayed);
    const std::string& friendsServer() const { return mFriendsServer; }
    const std::string& avatarServer() const { return mAvatarServer; }
    void setWexlaServerUrl(const std::string& url) { mFriendsServer = url; }

    void prepareRequest(int moduleState, const fnd::Dictionary& params, ModuleRequest& request) override;
    void networkDone(int requestId, int moduleState, const fnd::Dictionary& reply) override;
    // Event 110 (the service's network failure), which the social service turns into 36.
    void networkError(int requestId, int moduleState) override;

    // The request builders: each fills its state's parameters and queues it; the request id.
    // Ids of the user service are texts; own and friend ids of the friends service are 64-bit.
    int authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& encryptedToken);
    int authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& email,
                              const std::optional<std::string>& password);
    int authenticateQuorvexOnlyUser(const std::string& uid, const std::optional<std::string>& email,
                                    const std::optional<std::string>& password,
                                    const std::optional<std::string>& userName);
    int getAuthToken(const std::string& uid, const std::optional<std::string>& encryptedToken);
    struct Registration {
        std::string uid;
        std::optional<std::string> email, password, dob, country, language, tosVersion, status, userName;
        bool globalOptin = false;
        bool thirdPartyOptin = false;
    };
    int registerWexlaUser(const Registration& registration);
    int isUsernameAvailable(const std::optional<std::string>& userName,
                            const std::optional<std::string>& space);
    int getAvailableUsername(const std::string& quorvexUid);
    int getUserInfo(const std::vector<std::string>& quorvexIds, const std::vector<std::string>& uids);
    int searchUser(const std::optional<std::string>& text, int pageNumber);
    int forgotPassword(const std::optional<std::string>& email);
    int getDocument(const std::string& docType, const std::string& language);
    int changePassword(const std::string& uid, const std::optional<std::string>& newPassword,
                       const std::optional<std::string>& token);
    int getRegisteredUsersByEmail(const fnd::Array& emails);
    int searchUsersByEmail(const std::vector<std::string>& emails);
    int getRegisteredUsersByFacebookId(const fnd::Array& facebookIds);
    int mapFacebookUser(const std::string& uid, const std::string& facebookId, const std::string& token);
    int reportUser(const std::string& quorvexId, const std::string& targetQuorvexId,
                   const std::optional<std::string>& country, const std::string& language,
                   const std::string& message, const std::string& token);
    int deleteFriend(uint64_t ownId, uint64_t friendId, const std::string& token);
    int blockUser(uint64_t ownId, uint64_t friendId, const std::string& token);
    int unblockUser(uint64_t ownId, uint64_t friendId, const std::string& token);
    int declineInvite(uint64_t ownId, uint64_t inviterId, const std::string& token);
    int acceptInvite(uint64_t ownId, uint64_t inviterId, const std::string& emailTemplate,
                     const std::string& token);
    int inviteFriend(uint64_t ownId, uint64_t friendId, const std::optional<std::string>& comment,
                     const std::optional<std::string>& emailTemplate,
                     const std::optional<std::string>& source, const std::string& token);
    int getPendingReceivedInvites(uint64_t ownId, const std::string& token);
    int getPendingSentInvites(uint64_t ownId, const std::string& token);
    int getFriendIdListPrivate(uint64_t ownId, const std::string& token);
    int getProfilePrivacy(const std::string& ownIdText, const std::string& token);
    int checkProfileVisibility(const std::string& ownIdText, const std::string& friendQuorvexId,
                               const std::string& token);
    // Relation 4 is everyone; any other no one.
    int setProfilePrivacy(const std::string& ownIdText, int relation, const std::string& token);
    int getEmailOptInStatus(uint64_t ownId);
    int getDiscoverableByFacebookStatus(uint64_t ownId);
    int changeDiscoverableByEmail(uint64_t ownId, bool discoverable, const std::string& token);
    int changeDiscoverableByFacebookStatus(uint64_t ownId, bool discoverable, const std::string& token);
    int changeEmailVisibility(uint64_t ownId, int relation, const std::string& token);
    int getFrontEndGalleries(const std::string& locale, const std::string& token);
    int getAvatarsByUserIds(const std::vector<std::string>& quorvexIds, const std::string& token);
    // No sizes: 0, 1 and 2.
    int getAvatarsByGalleryId(int galleryId, const std::string& token,
                              const std::optional<std::vector<int>>& sizes,
                              const std::optional<std::string>& status);
    int setUserAvatar(const std::string& quorvexId, int avatarId, const std::string& token);

private:
    int queue(int state, const fnd::Dictionary& params);
    // Writes the state's result from the reply and the XML document read last (mXml) into the
    // empty dictionary given.
    void replyResult(int moduleState, const fnd::Dictionary& reply, int errorCode, int& resultCode,
                     fnd::Dictionary& result);

    CoreSdk& mSdk;
    Handler mHandler;
    std::string mFriendsServer;
    std::string mAvatarServer;
    // The parameters of the friend ids' and the received invitations' requests, written in place.
    fnd::Dictionary mFriendIdParams;
    fnd::Dictionary mReceivedInvitesParams;
    SocialXmlReader mXml;
    // The result of the reply last handled, kept with its room; in use while it is handed over.
    fnd::Value mResult{fnd::Dictionary()};
    bool mbResultInUse = false;
};

} // namespace zelk
