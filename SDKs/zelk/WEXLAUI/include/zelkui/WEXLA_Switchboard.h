#pragma once
// What the social UI's data manager uses of the SDK's core: the switchboard functions it calls as
// owner 2 (each answers the request id at once; the one success or failure event comes later to
// the handler registered for owner 2), the immediate queries over the social cache, telemetry and
// the debug log. WEXLA_CoreSwitchboard serves it from a core; tests give a recording fake.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"
#include "zelkengine/Events.h"

namespace zelk {

class IdentityUserProfile;
class SocialUser;

class WEXLA_Switchboard {
public:
    virtual ~WEXLA_Switchboard() = default;

    // The handler of owner 2, replacing an earlier one.
    virtual void registerHandler(EventHandler handler) = 0;
    // Cancels the request's network work (its failure event may come during the call) and
    // forgets its owner.
    virtual void cancelNetworkRequest(int requestId) = 0;
    // The server's user message recorded for the request, and forgetting it.
    virtual std::optional<std::string> errorMessage(int requestId) = 0;
    virtual void removeErrorMessage(int requestId) = 0;

    // Immediate answers.
    virtual bool isLoggedIn() = 0;
    virtual bool isFBLoggedIn() = 0;
    virtual std::shared_ptr<SocialUser> getCurrentUser() = 0;
    virtual std::shared_ptr<SocialUser> getUserImmediate(const std::string& haldrimId) = 0;
    virtual std::shared_ptr<SocialUser> getUserImmediateByQuorvexId(const std::string& quorvexId) = 0;
    virtual fnd::Value getGameInfoImmediate(int sellId) = 0;
    virtual std::optional<std::string> getGameName() = 0;
    virtual std::string getHardwareVersion() = 0;
    virtual std::string getLanguage() = 0;
    virtual int getAppSellId() = 0;
    virtual bool isAppLaunchableOnDevice(int sellId, int productId) = 0;
    virtual bool isCurrentApp(int sellId, int productId) = 0;
    virtual int getWexlaBadgesCount() = 0;
    virtual void resetWexlaBadgesCount() = 0;
    virtual int getChallengesBadgeCount() = 0;
    virtual void setChallengesBadgeCount(int count) = 0;
    virtual void deleteNewsFeedsFromUser(const std::string& haldrimId) = 0;
    // The base of the store's product page ("https://host/path"); the links add their queries.
    virtual std::string storeAddress() = 0;

    // Telemetry (a missing value is recorded as an empty text), the debug log and the time.
    virtual void logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1,
                             int keyType2, const std::optional<std::string>& value2, fnd::Date time) = 0;
    virtual void printLog(const std::string& line) = 0;
    // Whether printLog writes anything: while it does not, callers need not make their lines.
    virtual bool isLogging() { return true; }
    virtual fnd::Date now() = 0;

    // Requests as owner 2; each answers the request id.
    virtual int getFriendList(bool forceRefresh) = 0;
    virtual int getUserFeeds(const std::optional<std::string>& haldrimIds,
                             const std::optional<std::string>& categories, bool includeGlobal, int page,
                             int pageSize, const std::optional<fnd::Date>& since) = 0;
    virtual int getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal, int page,
                              int pageSize, const std::optional<fnd::Date>& since) = 0;
    virtual int deleteStory(const std::string& storyId) = 0;
    virtual int acceptInvite(const std::string& inviterId, const std::string& pushKey,
                             const fnd::Dictionary& replacements, const fnd::Dictionary& extras) = 0;
    virtual int declineInvite(const std::string& inviterId) = 0;
    virtual int inviteFriend(const std::string& quorvexId, int source, const std::string& pushKey,
                             const fnd::Dictionary& replacements, const fnd::Dictionary& extras) = 0;
    virtual int deleteFriend(const std::string& quorvexId) = 0;
    virtual int blockUser(const std::string& userId) = 0;
    virtual int reportUser(const std::string& userId, int reason, const std::string& text) = 0;
    virtual int searchUser(const std::string& text, int page) = 0;
    virtual int searchUsersByEmail(const std::vector<std::string>& emails) = 0;
    virtual int isAppUser(const std::vector<std::string>& haldrimIds) = 0;
    virtual int getAvatarsByUserIds(const std::vector<std::string>& quorvexIds) = 0;
    virtual int getDefaultAvatarGallery() = 0;
    virtual int setUserAvatar(int avatarId) = 0;
    virtual int getUserProfile(const std::string& quorvexId) = 0;
    virtual int changeUserProfile(const IdentityUserProfile& profile) = 0;
    virtual int getProfilePrivacy() = 0;
    virtual int setProfilePrivacy(int relation) = 0;
    virtual int changeEmailVisibility(int relation) = 0;
    virtual int getDiscoverableByEmail() = 0;
    virtual int changeDiscoverableByEmail(bool discoverable) = 0;
    virtual int getDiscoverableByFacebookStatus() = 0;
    virtual int changeDiscoverableByFacebookStatus(bool discoverable) = 0;
    virtual int getPostStoryPrivacySettings() = 0;
    virtual int changePostStoryPrivacySettings(const fnd::Dictionary& settings) = 0;
    virtual int changePassword(const std::string& password) = 0;
    virtual int logOut() = 0;
    virtual int fbLogin(const fnd::Array& permissions) = 0;
    virtual int fbLogout() = 0;
    virtual int getFacebookFriends() = 0;
    virtual int publishStreamPostFriend(const std::string& facebookId, const std::string& templateKey,
                                        const fnd::Dictionary& replacements) = 0;
    virtual int getGoogleContacts(const std::string& account, const std::string& accessToken) = 0;
    virtual int getPendingSentInvites() = 0;
    virtual int getPendingReceivedInvites() = 0;
    virtual int getGamesOwned(const std::vector<std::string>& haldrimIds) = 0;
    virtual int getGameInfo(const fnd::Array& sellIds) = 0;
    virtual int getBanner(int type) = 0;
    virtual int getLogoMessages(const std::string& type, const fnd::Dictionary& replacements) = 0;
    virtual int getGlobalLogoMessage() = 0;
    virtual int getMessageTemplate(const std::string& code, const fnd::Dictionary& replacements) = 0;
    virtual int getDocument(const std::string& type) = 0;
    virtual int getRegistrationMessages(const std::string& types) = 0;
    virtual int getPelmarDisabledMessages() = 0;
};

} // namespace zelk
