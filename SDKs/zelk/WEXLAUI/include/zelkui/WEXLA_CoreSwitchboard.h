#pragma once
// The data manager's switchboard served by the SDK's core: each request goes to the social
// functions or the core's queuing operations and its id is recorded for owner 2, so its event
// reaches the data manager's handler. The immediate answers come from the social control, the
// core and the social network hub.
//
// What the core does not offer yet is refused the way the core refuses a request: a new request
// id whose failure event (code -21003) comes later. That holds for the profile change, and for
// the app-user check unless the host gives one (it lives with the social networks). Not owned:
// everything in the setup, which must outlive this. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "zelkui/WEXLA_Switchboard.h"

namespace zelk {

class CoreSdk;
class SocialControl;
class SocialFunctions;

struct WEXLA_CoreSwitchboardSetup {
    CoreSdk* sdk = nullptr;
    SocialFunctions* functions = nullptr;
    SocialControl* control = nullptr;
    // Which Haldrim ids have this game (events 106 / 107); unset: refused.
    std::function<int(const std::vector<std::string>& haldrimIds)> isAppUser;
    // The store's product page base; empty: the core's games site.
    std::string storeAddress;
};

class WEXLA_CoreSwitchboard : public WEXLA_Switchboard {
public:
    explicit WEXLA_CoreSwitchboard(WEXLA_CoreSwitchboardSetup setup) : mSetup(std::move(setup)) { }

    void registerHandler(EventHandler handler) override;
    void cancelNetworkRequest(int requestId) override;
    std::optional<std::string> errorMessage(int requestId) override;
    void removeErrorMessage(int requestId) override;

    bool isLoggedIn() override;
    bool isFBLoggedIn() override;
    std::shared_ptr<SocialUser> getCurrentUser() override;
    std::shared_ptr<SocialUser> getUserImmediate(const std::string& haldrimId) override;
    std::shared_ptr<SocialUser> getUserImmediateByQuorvexId(const std::string& quorvexId) override;
    fnd::Value getGameInfoImmediate(int sellId) override;
    std::optional<std::string> getGameName() override;
    std::string getHardwareVersion() override;
    std::string getLanguage() override;
    int getAppSellId() override;
    bool isAppLaunchableOnDevice(int sellId, int productId) override;
    bool isCurrentApp(int sellId, int productId) override;
    int getWexlaBadgesCount() override;
    void resetWexlaBadgesCount() override;
    int getChallengesBadgeCount() override;
    void setChallengesBadgeCount(int count) override;
    void deleteNewsFeedsFromUser(const std::string& haldrimId) override;
    std::string storeAddress() override;
    void logVyServer(int eventType, int keyType1, const std::optional<std::string>& value1, int keyType2,
                     const std::optional<std::string>& value2, fnd::Date time) override;
    void printLog(const std::string& line) override;
    bool isLogging() override;
    fnd::Date now() override;

    int getFriendList(bool forceRefresh) override;
    int getUserFeeds(const std::optional<std::string>& haldrimIds,
                     const std::optional<std::string>& categories, bool includeGlobal, int page, int pageSize,
                     const std::optional<fnd::Date>& since) override;
    int getChallenges(const std::optional<std::string>& haldrimIds, bool includeGlobal, int page,
                      int pageSize, const std::optional<fnd::Date>& since) override;
    int deleteStory(const std::string& storyId) override;
    int acceptInvite(const std::string& inviterId, const std::string& pushKey,
                     const fnd::Dictionary& replacements, const fnd::Dictionary& extras) override;
    int declineInvite(const std::string& inviterId) override;
    int inviteFriend(const std::string& quorvexId, int source, const std::string& pushKey,
                     const fnd::Dictionary& replacements, const fnd::Dictionary& extras) override;
    int deleteFriend(const std::string& quorvexId) override;
    int blockUser(const std::string& userId) override;
    int reportUser(const std::string& userId, int reason, const std::string& text) override;
    int searchUser(const std::string& text, int page) override;
    int searchUsersByEmail(const std::vector<std::string>& emails) override;
    int isAppUser(const std::vector<std::string>& haldrimIds) override;
    int getAvatarsByUserIds(const std::vector<std::string>& quorvexIds) override;
    int getDefaultAvatarGallery() override;
    int setUserAvatar(int avatarId) override;
    int getUserProfile(const std::string& quorvexId) override;
    int changeUserProfile(const IdentityUserProfile& profile) override;
    int getProfilePrivacy() override;
    int setProfilePrivacy(int relation) override;
    int changeEmailVisibility(int relation) override;
    int getDiscoverableByEmail() override;
    int changeDiscoverableByEmail(bool discoverable) override;
    int getDiscoverableByFacebookStatus() override;
    int changeDiscoverableByFacebookStatus(bool discoverable) override;
    int getPostStoryPrivacySettings() override;
    int changePostStoryPrivacySettings(const fnd::Dictionary& settings) override;
    int changePassword(const std::string& password) override;
    int logOut() override;
    int fbLogin(const fnd::Array& permissions) override;
    int fbLogout() override;
    int getFacebookFriends() override;
    int publishStreamPostFriend(const std::string& facebookId, const std::string& templateKey,
                                const fnd::Dictionary& replacements) override;
    int getGoogleContacts(const std::string& account, const std::string& accessToken) override;
    int getPendingSentInvites() override;
    int getPendingReceivedInvites() override;
    int getGamesOwned(const std::vector<std::string>& haldrimIds) override;
    int getGameInfo(const fnd::Array& sellIds) override;
    int getBanner(int type) override;
    int getLogoMessages(const std::string& type, const fnd::Dictionary& replacements) override;
    int getGlobalLogoMessage() override;
    int getMessageTemplate(const std::string& code, const fnd::Dictionary& replacements) override;
    int getDocument(const std::string& type) override;
    int getRegistrationMessages(const std::string& types) override;
    int getPelmarDisabledMessages() override;

private:
    // Records the request for owner 2 and answers its id.
    int owned(int requestId);
    // A refusal: a new id whose failure event comes later.
    int refused(int errorEvent);

    WEXLA_CoreSwitchboardSetup mSetup;
};

} // namespace zelk
