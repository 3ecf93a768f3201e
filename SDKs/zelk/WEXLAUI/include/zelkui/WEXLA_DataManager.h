#pragma once
// The one object through which the social UI's screens get social data and change it. A screen
// observes a "DM_" notification on the default notification centre, calls one fetch or action
// operation here, and later receives exactly one notification carrying the results of every
// request that call started, keyed by function name ("fetchMyFriends", ...).
//
// Batches: an operation appends one call per result it waits for (all of one batch id, within the
// batch no function twice), advances the batch counter, then starts its requests through the
// switchboard as owner 2 and registers each request id with the error event that belongs to it.
// The event handler (VyMTX_EventHandler) turns each answer into the UI's records and completes a
// data-layer result by name ("DL_..."): every open call of that function, in every open batch,
// takes the result, and each batch whose calls are all complete posts its notification once and
// is dropped. Four standing calls (auto-login, avatars loaded, server error, custom server
// message) are never dropped and post again at every completion. Cancelling cancels the requests
// in flight (a running sign-out excepted) and drops every open batch; later answers complete
// nothing. No timer closes a batch.
//
// Failed requests complete their result with its failure value (empty array, dictionary or text,
// or "0"), so a screen always receives its notification.
//
// One shared instance, made on first use over the switchboard given by setSources (it registers
// the handler of owner 2 then). Main thread only; the notifications are posted synchronously from
// the event handler, and observers may start new batches from them.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "fnd/NotificationCenter.h"
#include "fnd/Value.h"
#include "zelkengine/RequestIdMap.h"
#include "zelkengine/RequestIds.h"
#include "zelkui/WEXLA_DataCall.h"
#include "zelkui/WEXLA_DataManagerLink.h"
#include "zelkui/WEXLA_MyProfile.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"
#include "zelkui/WEXLA_Switchboard.h"

namespace zelk {

class IdentityAvatar;
class IdentityUserProfile;

// The event handler of owner 2.
void VyMTX_EventHandler(int event, int requestId, const fnd::Value& data);

class WEXLA_DataManager : public fnd::Object, public WEXLA_DataManagerLink {
public:
    // Search sources of fetchSearchFriendsResult.
    static constexpr int K_SEARCH_ADDRESS_BOOK = 0;
    static constexpr int K_SEARCH_NAME_OR_EMAIL = 1;
    static constexpr int K_SEARCH_FACEBOOK = 2;
    static constexpr int K_SEARCH_GOOGLE = 3;
    // Game action codes of getGameActionType.
    static constexpr int K_ACTION_NONE = 0;
    static constexpr int K_ACTION_LAUNCH = 1;
    static constexpr int K_ACTION_CHALLENGE = 2;
    static constexpr int K_ACTION_OWNED_NOT_INSTALLED = 3;
    static constexpr int K_ACTION_BUY = 4;
    // The settings saveProfileSettings stores and sends; other numbers send nothing.
    enum SettingType : int {
        K_SETTING_PASSWORD = 0,
        K_SETTING_AVATAR = 1,
        K_SETTING_NAMES = 2,
        // The profile record sent again without changes.
        K_SETTING_PROFILE_UNCHANGED = 3,
        K_SETTING_GENDER = 4,
        K_SETTING_EMAIL_DISCOVERABLE = 6,
        K_SETTING_MOBILE_NUMBER = 7,
        K_SETTING_PRIVACY = 8,
        K_SETTING_FACEBOOK_DISCOVERABLE = 9,
        K_SETTING_NEWS_AUTOPOST = 12,
    };
    // Telemetry of the operations.
    static constexpr int K_TELEMETRY_LOGOUT = 80054;
    static constexpr int K_TELEMETRY_REJECT_FRIEND = 80058;
    static constexpr int K_TELEMETRY_REGISTRATION_MESSAGES = 80032;

    // Where the shared instance's switchboard comes from; set by the host before first use.
    static void setSources(WEXLA_Switchboard* switchboard);
    static WEXLA_DataManager& getSharedInstance();
    // Forgets the shared instance and its switchboard (tests, and the host's clean-up).
    static void destroySharedInstance();
    // The shared instance when one was made, else null.
    static WEXLA_DataManager* existingInstance();

    explicit WEXLA_DataManager(WEXLA_Switchboard& switchboard);
    std::string className() const override { return "WEXLA_DataManager"; }

    // The notification name of a catalogue type 0 to 39; "" for any other number.
    static std::string getNotificationTypeAsString(int type);
    // The function name a data-layer result name stands for; none for any other name.
    static std::optional<std::string> getCallbackNameFromNotificationName(const std::string& resultName);
    // The same name where the catalogue keeps it; null for any other name.
    static const char* callbackNameOf(std::string_view resultName);

    // Bookkeeping.
    void registerRequestWithErrorCallback(int requestId, int errorEvent);
    void removePendingRequest(int requestId);
    // Every open call of the result's function takes a copy of the result.
    void handleDataLayerCallCompleted(std::string_view resultName, const fnd::Value& result);
    // The same, the result moved into the last of those calls (a copy into each of the others).
    void handleDataLayerCallCompleted(std::string_view resultName, fnd::Value&& result);
    void dispatchEventIfBatchComplete(int batchId);
    void checkAndRemoveNotification(const std::optional<std::string>& resultName);
    void notifyDeroRurinDone() override;
    void notifyAvatarsLoaded() override;
    void notifyServerError() override;
    void notifyCustomServerErrorMessage() override;
    void cancelAllPendingNetworkRequests() override;
    void resetUpdateDates() override;
    void resetDeleteFriendHaldrimId() { mDeleteFriendHaldrim.reset(); }
    void setUser(const SocialUser& user);
    // The link's form: nothing for no user.
    void setUser(std::shared_ptr<SocialUser> user) override
    {
        if (user)
            setUser(*user);
    }
    void setProfileData(std::shared_ptr<IdentityUserProfile> profile);
    void setUserAvatar(std::shared_ptr<IdentityAvatar> avatar);
    int getDeviceType() const { return mDeviceType; }

    // The event handler's work (VyMTX_EventHandler forwards here).
    void handleEvent(int event, int requestId, const fnd::Value& data);

    // Batch operations.
    void fetchNewsUpdates();
    void fetchNewsUpdatesBatch();
    void fetchOwnedGames();
    void fetchBanner(int bannerType);
    void fetchReceivedInvites();
    void fetchNewsChallenges();
    void fetchNewsInvitesBatch(bool countersOnly) override;
    void fetchSentInvites();
    void fetchMyFriends();
    void fetchMyFriendsBatch();
    // parameters: "username" (the text, or the Google account) and "password" (the Google access
    // token, used for the one request and not kept).
    void fetchSearchFriendsResult(int source, const fnd::Dictionary& parameters);
    void fetchLocalContacts();
    void fetchProfileBatch(const SocialUser& user);
    void fetchUserProfile();
    void fetchAvatarGallery();
    void fetchProfilePrivacy();
    void fetchEmailDiscoverable();
    void fetchFBDiscoverable();
    void fetchPostStoryPrivacySettings();
    void saveProfileSettings(int type, const fnd::Dictionary& values);
    void deleteFriend(const SocialUser& user);
    void addFriend(const WEXLA_SocialUserSearchResult& result);
    void acceptFriend(const std::string& inviterId);
    void rejectFriend(const std::string& inviterId);
    void deleteStory(const std::string& storyId) override;
    void fetchDocument(const std::string& type);
    void blockUser(const std::string& userId);
    void reportUser(const std::string& userId, const std::string& message);
    void fbLogin();
    void fbLogout();
    void inviteFacebookFriend(const WEXLA_SocialUserSearchResult& result);
    void userLogout();
    void fetchLogoMessage(const std::optional<std::string>& type,
                          const std::optional<fnd::Dictionary>& overrideValues) override;
    void fetchTemplateMessage(const std::string& code, const std::optional<fnd::Dictionary>& parameters);
    void fetchRegistrationMessage();
    void fetchPelmarDisabledMessage() override;
    void fetchAppGameInfo() override;
    void handleGoogleContactsSearchRetrieved();

    // Immediate operations.
    bool isUserLoggedIn() { return mSwitchboard.isLoggedIn(); }
    bool isFBLoggedIn() { return mSwitchboard.isFBLoggedIn(); }
    int fetchNewsInvitesBadgeCount() override { return mSwitchboard.getWexlaBadgesCount(); }
    void resetNewsInvitesBadgeCount() { mSwitchboard.resetWexlaBadgesCount(); }
    int getChallengesBadgeCount() override { return mSwitchboard.getChallengesBadgeCount(); }
    void setChallengesBadgeCount(int count) override { mSwitchboard.setChallengesBadgeCount(count); }
    std::shared_ptr<SocialUser> getUserImmediate(const std::string& haldrimId);
    std::shared_ptr<SocialUser> getUserImmediateByQuorvexId(const std::string& quorvexId);
    fnd::Value getGameInfoImmediate(int sellId) { return mSwitchboard.getGameInfoImmediate(sellId); }
    std::optional<std::string> gameName() { return mSwitchboard.getGameName(); }
    std::string getCurrentLanguage() { return mSwitchboard.getLanguage(); }
    std::string getProductLink(int productId);
    std::string getMoreGamesLink();
    int getGameActionType(int sellId, int productId, int context);
    static std::string getFullnameString(const SocialUser* user);
    std::string getLastLoginString(const std::optional<fnd::Date>& date);
    static std::string getStringFromDate(const std::optional<fnd::Date>& date);

    // Privacy between the UI (0 public, 2 private) and the data layer's relation (4 everyone,
    // 1 no one).
    static int translatePrivacyToDataLayer(int privacy) { return privacy != 0 ? 1 : 4; }
    static int translatePrivacyFromDataLayer(int relation) { return relation == 4 ? 0 : 2; }
    static int translateBooleanPrivacyToDataLayer(bool everyone) { return everyone ? 4 : 1; }
    static bool translateBooleanPrivacyFromDataLayer(int relation) { return relation == 4; }

    // A news row's challenge fields, for the invitation badge's filter; none for any other value.
    std::optional<WEXLA_ChallengeStory> challengeStory(const fnd::Value& value) override;

    // The profile record as the main controller reads it.
    fnd::Value myProfile() override;

    // State, for screens and tests.
    const std::vector<std::shared_ptr<WEXLA_DataCall>>& calls() const { return mCalls; }
    const RequestIds& pendingRequests() const { return mPendingRequests; }
    const RequestIdMap& requestIdCallbacks() const { return mRequestIdCallbacks; }
    int batchIncrementer() const { return mBatchIncrementer; }
    const std::shared_ptr<WEXLA_MyProfile>& mMyProfile() const { return mpMyProfile; }
    const std::map<std::string, std::shared_ptr<WEXLA_SocialUserSearchResult>>* contactsList() const
    {
        return mContactsList ? &*mContactsList : nullptr;
    }
    const fnd::Value& avatarGallery() const { return mAvatarGallery; }
    const std::optional<std::string>& mTOSText() const { return mTOS; }
    const std::optional<std::string>& mPrivacyText() const { return mPrivacy; }
    const std::optional<fnd::Date>& newsFeedLastUpdateDate() const { return mNewsFeedLastUpdateDate; }
    const std::optional<fnd::Date>& newsFeedLastUpdateDatePending() const
    {
        return mNewsFeedLastUpdateDatePending;
    }
    const std::optional<std::string>& mDeleteFriendHaldrimId() const { return mDeleteFriendHaldrim; }
    bool mBadgesOnlyRequest() const { return mbBadgesOnlyRequest; }
    // Request ids of a running Facebook sign-out and sign-out; -1: none.
    static int& sLogoutFacebookNetworkRequestId();
    static int& sLogoutNetworkRequestId();
    WEXLA_Switchboard& switchboard() { return mSwitchboard; }

private:
    // The room the manager reserves when it is made, so that the refreshes of the social screens
    // (a batch of at most three calls, its few requests) take no heap call: calls open and kept
    // for reuse, the length of their names and the error events registered (one per request
    // started, never dropped); the requests in flight have the room of RequestIds.
    static constexpr size_t K_CALL_ROOM = 32;
    static constexpr size_t K_CALL_NAME_ROOM = 40;
    static constexpr size_t K_REQUEST_EVENT_ROOM = 1024;

    // Appends one call per function name in a new batch and advances the counter.
    void startBatch(std::initializer_list<const char*> functions, const char* notification);
    // A call for the batch, one kept from a finished batch when there is one.
    std::shared_ptr<WEXLA_DataCall> takeCall(const char* function, const char* notification);
    // The call leaves the list: kept for a later batch unless someone else still holds it.
    void releaseCall(std::shared_ptr<WEXLA_DataCall>&& call);
    // The calls drop(call) is true of leave the list (released), the others keep their order.
    template <class Drop>
    void dropCalls(Drop drop);
    // Posts the finished batch's notification with its calls' results (moved out of the calls
    // unless standing).
    void postBatch(int batchId, const std::string& notification, bool standing);
    // Completes the result's calls; movable (the result itself, or null) is moved into the last.
    void completeCalls(std::string_view resultName, const fnd::Value& result, fnd::Value* movable);
    // Registers the request with its error event.
    void request(int requestId, int errorEvent) { registerRequestWithErrorCallback(requestId, errorEvent); }
    void standingCall(const char* resultName, const char* functionName, const char* notification);
    void log(const std::string& line) { mSwitchboard.printLog(line); }
    // The pieces joined into one line in kept text and logged; nothing is joined while the
    // switchboard's log is off.
    void logJoined(std::initializer_list<std::string_view> pieces);
    void requestAvatars(const std::vector<std::string>& quorvexIds);
    int startUserFeeds();
    std::string currentDisplayName();
    // Completes the search with both lists.
    void completeSearch(std::vector<std::shared_ptr<WEXLA_SocialUserSearchResult>> in,
                        std::vector<std::shared_ptr<WEXLA_SocialUserSearchResult>> notIn);
    void setFriendStatus(WEXLA_SocialUserSearchResult& result, const SocialUser& user);

    // The event table and its steps (WEXLA_DataManagerEvents.cpp); the longer answers' record
    // builders follow.
    struct EventSteps;
    // The profile settings' steps, one per setting type (WEXLA_DataManagerOperations.cpp).
    struct SettingSteps;
    void handleNews(const fnd::Dictionary& data);
    void handleFacebookFriends(const fnd::Dictionary& data);
    void handleFriendList(const fnd::Dictionary& data);
    void handleChallenges(const fnd::Dictionary& data);
    void handleSentInvites(const fnd::Dictionary& data);
    void handleReceivedInvites(const fnd::Dictionary& data);
    void handleOwnedGames(const fnd::Dictionary& data);
    void handleUserSearch(const fnd::Dictionary& data);
    void handleEmailSearch(const fnd::Dictionary& data);
    void handleGoogleContacts(const fnd::Dictionary& data);
    void handleRegistrationMessages(const fnd::Dictionary* data);
    void handleDocument(const fnd::Dictionary& data);
    void commonTail(int requestId);
    fnd::Value profileResult();

    WEXLA_Switchboard& mSwitchboard;
    int mBatchIncrementer = 0;
    std::vector<std::shared_ptr<WEXLA_DataCall>> mCalls;
    // Calls of finished batches, kept with their texts' room for the next batches.
    std::vector<std::shared_ptr<WEXLA_DataCall>> mSpareCalls;
    // The batches a completion touched, a stack shared by nested completions (an observer of a
    // batch's notification may complete another result before the outer completion is done).
    std::vector<int> maCompletedBatches;
    RequestIds mPendingRequests;
    RequestIdMap mRequestIdCallbacks;
    std::shared_ptr<WEXLA_MyProfile> mpMyProfile;
    std::optional<std::map<std::string, std::shared_ptr<WEXLA_SocialUserSearchResult>>> mContactsList;
    // The order the contacts were stored in (the address book's).
    std::vector<std::string> mContactOrder;
    fnd::Value mAvatarGallery;
    std::optional<std::string> mTOS;
    std::optional<std::string> mPrivacy;
    std::optional<fnd::Date> mNewsFeedLastUpdateDate;
    std::optional<fnd::Date> mNewsFeedLastUpdateDatePending;
    std::optional<std::string> mDeleteFriendHaldrim;
    // The line logJoined joins.
    std::string mLogLine;
    // The notification a finished batch posts, kept with the room of its name and of its results'
    // keys: a batch with the function names of the last post refills it in place. Its values and
    // object are let go after each post; a post made while one is under way uses one of its own.
    fnd::Notification mPosting;
    bool mbPosting = false;
    // The friend list's result ("resultHas", "resultDontHave"), taken back from the notification
    // after its post with both lists' room, for the next friend list; null when there is none.
    fnd::Value mSpareFriendLists;
    // The kept friend lists emptied (or new ones), and their two lists.
    fnd::Value takeFriendLists(fnd::Array*& has, fnd::Array*& dontHave);
    bool mbBadgesOnlyRequest = false;
    int mDeviceType = 0;
};

} // namespace zelk
