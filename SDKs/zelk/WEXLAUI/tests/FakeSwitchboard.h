/*
 * Keeps its recorders and its settings as public fields, with no accessors between them and the
 * tests. A test first sets what the queries should answer, lets the data manager call through the
 * interface, and then reads the recorded lines. Ids and events tie the two halves together: an
 * answer is played through mHandler with the id that a request returned.
 */
#pragma once
// The data manager's switchboard as a recorder: every request is written as one line (its name
// and the arguments that matter) and answered with the next request id from 1; the immediate
// answers are fields the tests set. Cancelling records "cancel <id>" and may deliver an event
// through the registered handler, as the core does for some requests.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/Conversions.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_Switchboard.h"

namespace uiTest {

// Defaults describe a signed-in user with a network account but no Facebook session, so a test
// sets only what differs from that.
class FakeSwitchboard : public zelk::WEXLA_Switchboard {
public:
    // One logged event, reduced to its type and two texts; a missing text is stored as an empty
    // one.
    struct Telemetry {
        int type;
        std::string value1, value2;
    };

    FakeSwitchboard();

    // The requests so far, and the id of the last.
    std::vector<std::string> mRequests;
    // Right after a request this is the id to play its answer with. It goes on counting when
    // clear() empties the lines.
    int miLastId = 0;
    // Empty until the data manager registers; calling an empty std::function throws, so check it
    // before playing an event by hand.
    zelk::EventHandler mHandler;
    // Filled by the constructor. Resetting it makes getCurrentUser return null.
    std::shared_ptr<zelk::SocialUser> mpCurrentUser;
    // Keyed by the id that getUserImmediate is asked for; the other lookup searches the values
    // instead.
    std::map<std::string, std::shared_ptr<zelk::SocialUser>> mUsers;
    // Keyed by request id. Ids are predictable, so a test can file a message before the request is
    // made: the next one will be miLastId + 1.
    std::map<int, std::string> mErrorMessages;
    std::vector<Telemetry> mTelemetry;
    std::vector<std::string> mLog;
    // The answer of isLogging(); printLog stores its lines whatever this says.
    bool mbLogging = true;
    bool mbLoggedIn = true;
    bool mbFBLoggedIn = false;
    bool mbLaunchable = false;
    bool mbCurrentApp = false;
    // Handed out for every game id; a default value unless a test sets it.
    fnd::Value mGameInfo;
    std::string mHardware = "iPhone4,1";
    // The current time as the data manager sees it. It stands still until a test changes it, so
    // ages such as "2 days ago" can be checked exactly.
    fnd::Date mNow{1772712000.0};
    // Delivered during cancelNetworkRequest of that id: the event.
    std::map<int, int> mCancelEvents;
    // The users whose feeds were deleted, in call order and with repeats kept.
    std::vector<std::string> mDeletedFeedsOf;

    // Drops the request lines only, so a test can look at what a later step sends. Telemetry, log,
    // messages and the id counter stay.
    void clear() { mRequests.clear(); }
    // Needs the full line as recorded, arguments included.
    bool sent(const std::string& line) const;

    void registerHandler(zelk::EventHandler handler) override;
    void cancelNetworkRequest(int requestId) override;
    std::optional<std::string> errorMessage(int requestId) override;
    void removeErrorMessage(int requestId) override;

    bool isLoggedIn() override;
    bool isFBLoggedIn() override;
    std::shared_ptr<zelk::SocialUser> getCurrentUser() override;
    std::shared_ptr<zelk::SocialUser> getUserImmediate(const std::string& haldrimId) override;
    std::shared_ptr<zelk::SocialUser> getUserImmediateByQuorvexId(const std::string& quorvexId) override;
    fnd::Value getGameInfoImmediate(int) override;
    std::optional<std::string> getGameName() override;
    std::string getHardwareVersion() override;
    std::string getLanguage() override;
    int getAppSellId() override;
    bool isAppLaunchableOnDevice(int, int) override;
    bool isCurrentApp(int, int) override;
    int getWexlaBadgesCount() override;
    void resetWexlaBadgesCount() override;
    int getChallengesBadgeCount() override;
    void setChallengesBadgeCount(int count) override;
    void deleteNewsFeedsFromUser(const std::string& haldrimId) override;
    std::string storeAddress() override;
    void logVyServer(int eventType, int, const std::optional<std::string>& value1, int,
                     const std::optional<std::string>& value2, fnd::Date) override;
    void printLog(const std::string& line) override;
    // Answered in place from the field, so a test can switch logging off in the middle of a run.
    bool isLogging() override { return mbLogging; }
    fnd::Date now() override;

    int getFriendList(bool force) override;
    int getUserFeeds(const std::optional<std::string>& ids, const std::optional<std::string>& categories,
                     bool global, int page, int size, const std::optional<fnd::Date>& since) override;
    int getChallenges(const std::optional<std::string>& ids, bool global, int page, int size,
                      const std::optional<fnd::Date>& since) override;
    int deleteStory(const std::string& id) override;
    int acceptInvite(const std::string& id, const std::string& key, const fnd::Dictionary& replacements,
                     const fnd::Dictionary& extras) override;
    int declineInvite(const std::string& id) override;
    int inviteFriend(const std::string& id, int source, const std::string& key,
                     const fnd::Dictionary& replacements, const fnd::Dictionary& extras) override;
    int deleteFriend(const std::string& id) override;
    int blockUser(const std::string& id) override;
    int reportUser(const std::string& id, int reason, const std::string& text) override;
    int searchUser(const std::string& text, int page) override;
    int searchUsersByEmail(const std::vector<std::string>& emails) override;
    int isAppUser(const std::vector<std::string>& ids) override;
    int getAvatarsByUserIds(const std::vector<std::string>& ids) override;
    int getDefaultAvatarGallery() override;
    int setUserAvatar(int id) override;
    int getUserProfile(const std::string& id) override;
    int changeUserProfile(const zelk::IdentityUserProfile& p) override;
    int getProfilePrivacy() override;
    int setProfilePrivacy(int relation) override;
    int changeEmailVisibility(int relation) override;
    int getDiscoverableByEmail() override;
    int changeDiscoverableByEmail(bool d) override;
    int getDiscoverableByFacebookStatus() override;
    int changeDiscoverableByFacebookStatus(bool d) override;
    int getPostStoryPrivacySettings() override;
    int changePostStoryPrivacySettings(const fnd::Dictionary& s) override;
    int changePassword(const std::string& password) override;
    int logOut() override;
    int fbLogin(const fnd::Array& permissions) override;
    int fbLogout() override;
    int getFacebookFriends() override;
    int publishStreamPostFriend(const std::string& id, const std::string& key,
                                const fnd::Dictionary& r) override;
    int getGoogleContacts(const std::string& account, const std::string& token) override;
    int getPendingSentInvites() override;
    int getPendingReceivedInvites() override;
    int getGamesOwned(const std::vector<std::string>& ids) override;
    int getGameInfo(const fnd::Array& ids) override;
    int getBanner(int type) override;
    int getLogoMessages(const std::string& type, const fnd::Dictionary&) override;
    int getGlobalLogoMessage() override;
    int getMessageTemplate(const std::string& code, const fnd::Dictionary& r) override;
    int getDocument(const std::string& type) override;
    int getRegistrationMessages(const std::string& types) override;
    int getPelmarDisabledMessages() override;

private:
    // Takes the line by value so that it can be moved into the list.
    int add(std::string line);
    // This helper and the next use no state of the object; they fix how missing values and lists
    // are spelled in the lines, and changing either changes what tests must compare with.
    static std::string opt(const std::optional<std::string>& text);
    static std::string list(const std::vector<std::string>& items);
};

} // namespace uiTest
