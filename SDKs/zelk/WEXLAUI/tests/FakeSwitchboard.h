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

class FakeSwitchboard : public zelk::WEXLA_Switchboard {
public:
    struct Telemetry {
        int type;
        std::string value1, value2;
    };

    FakeSwitchboard()
    {
        mpCurrentUser = std::make_shared<zelk::SocialUser>();
        mpCurrentUser->quorvexId = "9001";
        mpCurrentUser->vymobileUserId = "500";
        mpCurrentUser->displayname = "Ann";
    }

    // The requests so far, and the id of the last.
    std::vector<std::string> mRequests;
    int miLastId = 0;
    zelk::EventHandler mHandler;
    std::shared_ptr<zelk::SocialUser> mpCurrentUser;
    std::map<std::string, std::shared_ptr<zelk::SocialUser>> mUsers;
    std::map<int, std::string> mErrorMessages;
    std::vector<Telemetry> mTelemetry;
    std::vector<std::string> mLog;
    bool mbLoggedIn = true;
    bool mbFBLoggedIn = false;
    bool mbLaunchable = false;
    bool mbCurrentApp = false;
    fnd::Value mGameInfo;
    std::string mHardware = "iPhone4,1";
    fnd::Date mNow{1772712000.0};
    // Delivered during cancelNetworkRequest of that id: the event.
    std::map<int, int> mCancelEvents;
    std::vector<std::string> mDeletedFeedsOf;

    void clear() { mRequests.clear(); }
    bool sent(const std::string& line) const
    {
        for (const std::string& r : mRequests)
            if (r == line)
                return true;
        return false;
    }

    void registerHandler(zelk::EventHandler handler) override { mHandler = std::move(handler); }
    void cancelNetworkRequest(int requestId) override
    {
        mRequests.push_back("cancel " + std::to_string(requestId));
        auto it = mCancelEvents.find(requestId);
        if (it != mCancelEvents.end() && mHandler)
            mHandler(it->second, requestId, fnd::Value());
    }
    std::optional<std::string> errorMessage(int requestId) override
    {
        auto it = mErrorMessages.find(requestId);
        return it == mErrorMessages.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void removeErrorMessage(int requestId) override { mErrorMessages.erase(requestId); }

    bool isLoggedIn() override { return mbLoggedIn; }
    bool isFBLoggedIn() override { return mbFBLoggedIn; }
    std::shared_ptr<zelk::SocialUser> getCurrentUser() override { return mpCurrentUser; }
    std::shared_ptr<zelk::SocialUser> getUserImmediate(const std::string& haldrimId) override
    {
        auto it = mUsers.find(haldrimId);
        return it == mUsers.end() ? nullptr : it->second;
    }
    std::shared_ptr<zelk::SocialUser> getUserImmediateByQuorvexId(const std::string& quorvexId) override
    {
        for (const auto& [id, user] : mUsers)
            if (user->quorvexId == quorvexId)
                return user;
        return nullptr;
    }
    fnd::Value getGameInfoImmediate(int) override { return mGameInfo; }
    std::optional<std::string> getGameName() override { return std::string("Racer"); }
    std::string getHardwareVersion() override { return mHardware; }
    std::string getLanguage() override { return "en"; }
    int getAppSellId() override { return 4040; }
    bool isAppLaunchableOnDevice(int, int) override { return mbLaunchable; }
    bool isCurrentApp(int, int) override { return mbCurrentApp; }
    int getWexlaBadgesCount() override { return 3; }
    void resetWexlaBadgesCount() override { mRequests.push_back("resetWexlaBadgesCount"); }
    int getChallengesBadgeCount() override { return 2; }
    void setChallengesBadgeCount(int count) override
    {
        mRequests.push_back("setChallengesBadgeCount " + std::to_string(count));
    }
    void deleteNewsFeedsFromUser(const std::string& haldrimId) override
    {
        mDeletedFeedsOf.push_back(haldrimId);
    }
    std::string storeAddress() override { return "https://store.example/mg"; }
    void logVyServer(int eventType, int, const std::optional<std::string>& value1, int,
                     const std::optional<std::string>& value2, fnd::Date) override
    {
        mTelemetry.push_back({eventType, value1.value_or(""), value2.value_or("")});
    }
    void printLog(const std::string& line) override { mLog.push_back(line); }
    fnd::Date now() override { return mNow; }

    int getFriendList(bool force) override
    {
        return add(std::string("getFriendList ") + (force ? "true" : "false"));
    }
    int getUserFeeds(const std::optional<std::string>& ids, const std::optional<std::string>& categories,
                     bool global, int page, int size, const std::optional<fnd::Date>& since) override
    {
        return add("getUserFeeds " + opt(ids) + " " + opt(categories) + " " + (global ? "true" : "false") +
                   " " + std::to_string(page) + " " + std::to_string(size) + " " +
                   (since ? std::to_string(int64_t(since->secondsSince1970)) : std::string("nil")));
    }
    int getChallenges(const std::optional<std::string>& ids, bool global, int page, int size,
                      const std::optional<fnd::Date>& since) override
    {
        return add("getChallenges " + opt(ids) + " " + (global ? "true" : "false") + " " +
                   std::to_string(page) + " " + std::to_string(size) + " " + (since ? "date" : "nil"));
    }
    int deleteStory(const std::string& id) override { return add("deleteStory " + id); }
    int acceptInvite(const std::string& id, const std::string& key, const fnd::Dictionary& replacements,
                     const fnd::Dictionary& extras) override
    {
        return add("acceptInvite " + id + " " + key + " " + fnd::describe(fnd::Value(replacements)) + " " +
                   fnd::describe(fnd::Value(extras)));
    }
    int declineInvite(const std::string& id) override { return add("declineInvite " + id); }
    int inviteFriend(const std::string& id, int source, const std::string& key,
                     const fnd::Dictionary& replacements, const fnd::Dictionary& extras) override
    {
        return add("inviteFriend " + id + " " + std::to_string(source) + " " + key + " " +
                   fnd::describe(fnd::Value(replacements)) + " " + fnd::describe(fnd::Value(extras)));
    }
    int deleteFriend(const std::string& id) override { return add("deleteFriend " + id); }
    int blockUser(const std::string& id) override { return add("blockUser " + id); }
    int reportUser(const std::string& id, int reason, const std::string& text) override
    {
        return add("reportUser " + id + " " + std::to_string(reason) + " " + text);
    }
    int searchUser(const std::string& text, int page) override
    {
        return add("searchUser " + text + " " + std::to_string(page));
    }
    int searchUsersByEmail(const std::vector<std::string>& emails) override
    {
        return add("searchUsersByEmail " + list(emails));
    }
    int isAppUser(const std::vector<std::string>& ids) override { return add("isAppUser " + list(ids)); }
    int getAvatarsByUserIds(const std::vector<std::string>& ids) override
    {
        return add("getAvatarsByUserIds " + list(ids));
    }
    int getDefaultAvatarGallery() override { return add("getDefaultAvatarGallery"); }
    int setUserAvatar(int id) override { return add("setUserAvatar " + std::to_string(id)); }
    int getUserProfile(const std::string& id) override { return add("getUserProfile " + id); }
    int changeUserProfile(const zelk::IdentityUserProfile& p) override
    {
        return add("changeUserProfile " + p.first_name.value_or("nil") + " " + p.last_name.value_or("nil") +
                   " " + p.mobileNumber.value_or("nil") + " " + std::to_string(p.gender));
    }
    int getProfilePrivacy() override { return add("getProfilePrivacy"); }
    int setProfilePrivacy(int relation) override
    {
        return add("setProfilePrivacy " + std::to_string(relation));
    }
    int changeEmailVisibility(int relation) override
    {
        return add("changeEmailVisibility " + std::to_string(relation));
    }
    int getDiscoverableByEmail() override { return add("getDiscoverableByEmail"); }
    int changeDiscoverableByEmail(bool d) override
    {
        return add(std::string("changeDiscoverableByEmail ") + (d ? "true" : "false"));
    }
    int getDiscoverableByFacebookStatus() override { return add("getDiscoverableByFacebookStatus"); }
    int changeDiscoverableByFacebookStatus(bool d) override
    {
        return add(std::string("changeDiscoverableByFacebookStatus ") + (d ? "true" : "false"));
    }
    int getPostStoryPrivacySettings() override { return add("getPostStoryPrivacySettings"); }
    int changePostStoryPrivacySettings(const fnd::Dictionary& s) override
    {
        return add("changePostStoryPrivacySettings " + fnd::describe(fnd::Value(s)));
    }
    int changePassword(const std::string& password) override { return add("changePassword " + password); }
    int logOut() override { return add("logOut"); }
    int fbLogin(const fnd::Array& permissions) override
    {
        std::vector<std::string> names;
        for (const fnd::Value& p : permissions)
            names.push_back(fnd::stringValue(p));
        return add("fbLogin " + list(names));
    }
    int fbLogout() override { return add("fbLogout"); }
    int getFacebookFriends() override { return add("getFacebookFriends"); }
    int publishStreamPostFriend(const std::string& id, const std::string& key,
                                const fnd::Dictionary& r) override
    {
        return add("publishStreamPostFriend " + id + " " + key + " " + fnd::describe(fnd::Value(r)));
    }
    int getGoogleContacts(const std::string& account, const std::string& token) override
    {
        return add("getGoogleContacts " + account + " " + token);
    }
    int getPendingSentInvites() override { return add("getPendingSentInvites"); }
    int getPendingReceivedInvites() override { return add("getPendingReceivedInvites"); }
    int getGamesOwned(const std::vector<std::string>& ids) override
    {
        return add("getGamesOwned " + list(ids));
    }
    int getGameInfo(const fnd::Array& ids) override
    {
        return add("getGameInfo " + fnd::describe(fnd::Value(ids)));
    }
    int getBanner(int type) override { return add("getBanner " + std::to_string(type)); }
    int getLogoMessages(const std::string& type, const fnd::Dictionary&) override
    {
        return add("getLogoMessages " + type);
    }
    int getGlobalLogoMessage() override { return add("getGlobalLogoMessage"); }
    int getMessageTemplate(const std::string& code, const fnd::Dictionary& r) override
    {
        return add("getMessageTemplate " + code + " " + fnd::describe(fnd::Value(r)));
    }
    int getDocument(const std::string& type) override { return add("getDocument " + type); }
    int getRegistrationMessages(const std::string& types) override
    {
        return add("getRegistrationMessages " + types);
    }
    int getPelmarDisabledMessages() override { return add("getPelmarDisabledMessages"); }

private:
    int add(std::string line)
    {
        mRequests.push_back(std::move(line));
        return ++miLastId;
    }
    static std::string opt(const std::optional<std::string>& text) { return text.value_or("nil"); }
    static std::string list(const std::vector<std::string>& items)
    {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i)
            out += (i ? "," : "") + items[i];
        return out + "]";
    }
};

} // namespace uiTest
