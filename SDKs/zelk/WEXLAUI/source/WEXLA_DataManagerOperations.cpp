// The data manager's fetch and action operations: each starts a batch (its calls first, then its
// requests as owner 2, each registered with its error event).

#include "fnd/Conversions.h"
#include "uik/AddressBook.h"
#include "zelkengine/Events.h"
#include "zelkpromo/Promotion.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialNetworkEvents.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_DataManager.h"

namespace zelk {

namespace {

// Five minutes of overlap with the last successful news request.
constexpr double K_NEWS_OVERLAP_SECONDS = 300.0;

fnd::Array permissions()
{
    return fnd::Array{fnd::Value("offline_access")};
}

} // namespace

std::string WEXLA_DataManager::currentDisplayName()
{
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    return current ? current->displayname.value_or("") : std::string();
}

int WEXLA_DataManager::startUserFeeds()
{
    std::optional<fnd::Date> since;
    if (mNewsFeedLastUpdateDate)
        since = mNewsFeedLastUpdateDate->addingSeconds(-K_NEWS_OVERLAP_SECONDS);
    const int requestId = mSwitchboard.getUserFeeds(std::nullopt, std::nullopt, true, -1, -1, since);
    request(requestId, K_EVENT_NEWS_FEED_FAILED);
    mNewsFeedLastUpdateDatePending = mSwitchboard.now();
    return requestId;
}

void WEXLA_DataManager::fetchNewsUpdates()
{
    startBatch({"fetchNewsUpdates"}, "DM_NEWS_UPDATES_RETRIEVED");
    startUserFeeds();
}

void WEXLA_DataManager::fetchNewsUpdatesBatch()
{
    startBatch({"fetchNewsUpdates", "fetchOwnedGames"}, "DM_NEWS_UPDATES_DATA_RETRIEVED");
    startUserFeeds();
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getGamesOwned({current ? current->vymobileUserId.value_or("") : std::string()}),
            K_EVENT_GAMES_OWNED_FAILED);
}

void WEXLA_DataManager::fetchOwnedGames()
{
    startBatch({"fetchOwnedGames"}, "DM_OWNED_GAMES_RETRIEVED");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getGamesOwned({current ? current->vymobileUserId.value_or("") : std::string()}),
            K_EVENT_GAMES_OWNED_FAILED);
}

void WEXLA_DataManager::fetchBanner(int bannerType)
{
    startBatch({"fetchBanner:"}, "DM_BANNER_RETRIEVED");
    request(mSwitchboard.getBanner(bannerType), K_EVENT_BANNER_FAILED);
}

void WEXLA_DataManager::fetchReceivedInvites()
{
    startBatch({"fetchReceivedInvites"}, "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED");
    request(mSwitchboard.getPendingReceivedInvites(), K_EVENT_RECEIVED_INVITATIONS_FAILED);
}

void WEXLA_DataManager::fetchNewsChallenges()
{
    startBatch({"fetchNewsChallenges", "fetchMyFriends"}, "DM_NEWS_CHALLENGES_RETRIEVED");
    request(mSwitchboard.getFriendList(true), K_EVENT_BRISEL_FRIENDS_FAILED);
    request(mSwitchboard.getChallenges(std::nullopt, true, -1, -1, std::nullopt),
            K_EVENT_CHALLENGE_FEED_FAILED);
}

void WEXLA_DataManager::fetchNewsInvitesBatch(bool countersOnly)
{
    mbBadgesOnlyRequest = countersOnly;
    startBatch({"fetchNewsChallenges", "fetchReceivedInvites", "fetchMyFriends"},
               "DM_NEWS_INVITES_DATA_RETRIEVED");
    request(mSwitchboard.getPendingReceivedInvites(), K_EVENT_RECEIVED_INVITATIONS_FAILED);
    request(mSwitchboard.getFriendList(!countersOnly), K_EVENT_BRISEL_FRIENDS_FAILED);
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getChallenges(current ? current->vymobileUserId : std::nullopt, true, -1, -1,
                                       std::nullopt),
            K_EVENT_CHALLENGE_FEED_FAILED);
}

void WEXLA_DataManager::fetchSentInvites()
{
    startBatch({"fetchSentInvites"}, "DM_FRIENDS_SENT_INVITES_RETRIEVED");
    request(mSwitchboard.getPendingSentInvites(), K_EVENT_PENDING_FRIENDS_FAILED);
}

void WEXLA_DataManager::fetchMyFriends()
{
    startBatch({"fetchMyFriends"}, "DM_MY_FRIENDS_RETRIEVED");
    request(mSwitchboard.getFriendList(false), K_EVENT_BRISEL_FRIENDS_FAILED);
}

void WEXLA_DataManager::fetchMyFriendsBatch()
{
    startBatch({"fetchMyFriends", "fetchSentInvites"}, "DM_MY_FRIENDS_DATA_RETRIEVED");
    request(mSwitchboard.getFriendList(false), K_EVENT_BRISEL_FRIENDS_FAILED);
    request(mSwitchboard.getPendingSentInvites(), K_EVENT_PENDING_FRIENDS_FAILED);
}

void WEXLA_DataManager::fetchSearchFriendsResult(int source, const fnd::Dictionary& parameters)
{
    mContactsList.reset();
    mContactOrder.clear();
    const bool signedIn = mSwitchboard.isLoggedIn();
    if (signedIn)
        startBatch({"fetchSearchFriendsResult:parameters:", "fetchMyFriends", "fetchSentInvites"},
                   "DM_FRIENDS_SEARCH_RETRIEVED");
    else
        startBatch({"fetchSearchFriendsResult:parameters:"}, "DM_FRIENDS_SEARCH_RETRIEVED");
    if (signedIn) {
        request(mSwitchboard.getFriendList(true), K_EVENT_BRISEL_FRIENDS_FAILED);
        request(mSwitchboard.getPendingSentInvites(), K_EVENT_PENDING_FRIENDS_FAILED);
    }
    switch (source) {
    case K_SEARCH_ADDRESS_BOOK:
        fetchLocalContacts();
        break;
    case K_SEARCH_NAME_OR_EMAIL: {
        const std::string text =
            parameters["username"].isNull() ? std::string() : fnd::stringValue(parameters["username"]);
        if (text.find('@') != std::string::npos)
            request(mSwitchboard.searchUsersByEmail({text}), K_EVENT_USERS_BY_EMAILS_FAILED);
        else
            request(mSwitchboard.searchUser(text, 1), K_EVENT_USER_SEARCH_FAILED);
        break;
    }
    case K_SEARCH_FACEBOOK:
        if (mSwitchboard.isFBLoggedIn())
            request(mSwitchboard.getFacebookFriends(), K_EVENT_FACEBOOK_FRIENDS_FAILED);
        else
            request(mSwitchboard.fbLogin(permissions()), K_EVENT_FACEBOOK_LOGIN_FAILED);
        break;
    case K_SEARCH_GOOGLE:
        request(mSwitchboard.getGoogleContacts(fnd::stringValue(parameters["username"]),
                                               fnd::stringValue(parameters["password"])),
                K_EVENT_CONTACTS_FAILED);
        break;
    default:
        break;
    }
}

void WEXLA_DataManager::fetchLocalContacts()
{
    const fnd::Value emptyLists(fnd::Dictionary{{"resultInWexla", fnd::Value(fnd::Array())},
                                                {"resultNotInWexla", fnd::Value(fnd::Array())}});
    const std::optional<std::vector<uik::Person>> people = uik::AddressBook::shared().allPeopleSorted();
    if (!people) {
        handleDataLayerCallCompleted("DL_FRIENDS_SEARCH_RETRIEVED", emptyLists);
        return;
    }
    mContactsList.emplace();
    mContactOrder.clear();
    std::vector<std::string> emails;
    for (const uik::Person& person : *people) {
        auto result = std::make_shared<WEXLA_SocialUserSearchResult>();
        std::string name;
        if (!person.firstName.empty())
            name = person.firstName;
        if (!person.lastName.empty())
            name += " " + person.lastName;
        if (!name.empty())
            result->mDisplayName = name;
        result->mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER;
        if (!person.picture.empty()) {
            auto picture = std::make_shared<uik::Image>("contact", uik::Size{40, 40});
            picture->setBytes(person.picture);
            result->setMPicture(picture);
        }
        std::optional<std::string> key;
        if (!person.emails.empty() && !person.emails.front().empty()) {
            result->mEmail = person.emails.front();
            if (name.empty())
                result->mDisplayName = result->mEmail;
            emails.push_back(*result->mEmail);
            key = result->mEmail;
        } else if (!person.phones.empty() && !person.phones.front().empty()) {
            result->mMobileNo = person.phones.front();
            if (name.empty())
                result->mDisplayName = result->mMobileNo;
            key = result->mMobileNo;
        }
        if (!key)
            continue;
        if (!mContactsList->count(*key))
            mContactOrder.push_back(*key);
        (*mContactsList)[*key] = result;
    }
    if (!emails.empty()) {
        request(mSwitchboard.searchUsersByEmail(emails), K_EVENT_USERS_BY_EMAILS_FAILED);
        return;
    }
    fnd::Array contacts;
    for (const std::string& key : mContactOrder)
        contacts.push_back(fnd::Value(fnd::ObjectRef((*mContactsList)[key])));
    handleDataLayerCallCompleted(
        "DL_FRIENDS_SEARCH_RETRIEVED",
        fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(fnd::Array())},
                                   {"resultNotInWexla", fnd::Value(std::move(contacts))}}));
}

void WEXLA_DataManager::fetchProfileBatch(const SocialUser& user)
{
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    const OptionalText currentId = current ? current->vymobileUserId : std::nullopt;
    const bool own = user.vymobileUserId == currentId;
    if (own)
        startBatch({"fetchUserProfile", "fetchOwnedGames", "fetchAvatarGallery", "fetchProfilePrivacy",
                    "fetchEmailDiscoverable", "fetchFBDiscoverable", "fetchPostStoryPrivacySettings"},
                   "DM_PROFILE_DATA_RETRIEVED");
    else
        startBatch({"fetchUserProfile", "fetchOwnedGames"}, "DM_PROFILE_DATA_RETRIEVED");
    if (own) {
        request(mSwitchboard.getDefaultAvatarGallery(), K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED);
        request(mSwitchboard.getProfilePrivacy(), K_EVENT_OWN_VISIBILITY_FAILED);
        request(mSwitchboard.getDiscoverableByEmail(), K_EVENT_EMAIL_OPTIN_FAILED);
        request(mSwitchboard.getDiscoverableByFacebookStatus(), K_EVENT_FACEBOOK_OPTIN_FAILED);
        request(mSwitchboard.getPostStoryPrivacySettings(), K_EVENT_PRIVACY_FAILED);
    }
    setUser(user);
    request(mSwitchboard.getUserProfile(user.quorvexId.value_or("")), K_EVENT_USER_PROFILE_FAILED);
    request(mSwitchboard.getGamesOwned({user.vymobileUserId.value_or(""), currentId.value_or("")}),
            K_EVENT_GAMES_OWNED_FAILED);
}

void WEXLA_DataManager::fetchUserProfile()
{
    startBatch({"fetchUserProfile"}, "DM_USER_PROFILE_RETRIEVED");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getUserProfile(current ? current->quorvexId.value_or("") : std::string()),
            K_EVENT_USER_PROFILE_FAILED);
}

void WEXLA_DataManager::fetchAvatarGallery()
{
    startBatch({"fetchAvatarGallery"}, "DM_AVATAR_GALLERY_RETRIEVED");
    request(mSwitchboard.getDefaultAvatarGallery(), K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED);
}

void WEXLA_DataManager::fetchProfilePrivacy()
{
    startBatch({"fetchProfilePrivacy"}, "DM_PROFILE_PRIVACY_RETRIEVED");
    request(mSwitchboard.getProfilePrivacy(), K_EVENT_OWN_VISIBILITY_FAILED);
}

void WEXLA_DataManager::fetchEmailDiscoverable()
{
    startBatch({"fetchEmailDiscoverable"}, "DM_EMAIL_DISCOVERABLE_RETRIEVED");
    request(mSwitchboard.getDiscoverableByEmail(), K_EVENT_EMAIL_OPTIN_FAILED);
}

void WEXLA_DataManager::fetchFBDiscoverable()
{
    startBatch({"fetchFBDiscoverable"}, "DM_FACEBOOK_DISCOVERABLE_RETRIEVED");
    request(mSwitchboard.getDiscoverableByFacebookStatus(), K_EVENT_FACEBOOK_OPTIN_FAILED);
}

void WEXLA_DataManager::fetchPostStoryPrivacySettings()
{
    startBatch({"fetchPostStoryPrivacySettings"}, "DM_NEWS_AUTOPOST_RETRIEVED");
    request(mSwitchboard.getPostStoryPrivacySettings(), K_EVENT_PRIVACY_FAILED);
}

struct WEXLA_DataManager::SettingSteps {
    // A setting change as its step reads it: the values, the own profile and its record (either
    // may be missing), and the record of the change a profile request carries.
    struct Change {
        const fnd::Dictionary& values;
        WEXLA_MyProfile* profile;
        IdentityUserProfile* record;
        IdentityUserProfile changed;

        OptionalText text(const char* key) const
        {
            return values[key].isNull() ? std::nullopt : OptionalText(fnd::stringValue(values[key]));
        }
    };
    using Step = void (*)(WEXLA_DataManager& m, Change& change);

    struct Row {
        SettingType type;
        Step step;
    };

    static void changeProfile(WEXLA_DataManager& m, const Change& change)
    {
        m.request(m.mSwitchboard.changeUserProfile(change.changed), K_EVENT_PROFILE_CHANGE_FAILED);
    }

    static void password(WEXLA_DataManager& m, Change& change)
    {
        const std::string password = change.text("password").value_or("");
        if (change.profile)
            change.profile->mPassword = password;
        m.request(m.mSwitchboard.changePassword(password), K_EVENT_PASSWORD_CHANGE_FAILED);
    }

    static void avatar(WEXLA_DataManager& m, Change& change)
    {
        std::shared_ptr<IdentityAvatar> avatar = change.values["avatar"].asObjectOf<IdentityAvatar>();
        m.setUserAvatar(avatar);
        m.request(m.mSwitchboard.setUserAvatar(avatar ? avatar->avatarId : 0), K_EVENT_AVATAR_SET_FAILED);
    }

    // A first name only when given; the last name always (none clears it).
    static void names(WEXLA_DataManager& m, Change& change)
    {
        IdentityUserProfile& changed = change.changed;
        if (OptionalText first = change.text("firstnameType")) {
            changed.first_name = first;
            if (change.record)
                change.record->first_name = first;
        }
        changed.last_name = change.text("lastnameType").value_or("");
        if (change.record) {
            change.record->last_name = changed.last_name;
            changed.mobileNumber = change.record->mobileNumber;
            changed.gender = change.record->gender;
        }
        changeProfile(m, change);
    }

    static void unchanged(WEXLA_DataManager& m, Change& change) { changeProfile(m, change); }

    // The change carries the record's names, number and gender (the one changed already in it).
    static void changeWithRecord(WEXLA_DataManager& m, Change& change)
    {
        if (const IdentityUserProfile* record = change.record) {
            change.changed.first_name = record->first_name;
            change.changed.last_name = record->last_name;
            change.changed.mobileNumber = record->mobileNumber;
            change.changed.gender = record->gender;
        }
        changeProfile(m, change);
    }

    static void gender(WEXLA_DataManager& m, Change& change)
    {
        change.changed.gender = fnd::intValue(change.values["gender"]) != 0 ? 1 : 0;
        if (change.record)
            change.record->gender = change.changed.gender;
        changeWithRecord(m, change);
    }

    static void emailDiscoverable(WEXLA_DataManager& m, Change& change)
    {
        const bool discoverable = fnd::boolValue(change.values["emailDiscoverable"]);
        if (change.profile)
            change.profile->emailDiscoverable = discoverable;
        m.request(m.mSwitchboard.changeDiscoverableByEmail(discoverable),
                  K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED);
    }

    static void mobileNumber(WEXLA_DataManager& m, Change& change)
    {
        change.changed.mobileNumber = change.text("mobile");
        if (change.record)
            change.record->mobileNumber = change.changed.mobileNumber;
        changeWithRecord(m, change);
    }

    // The profile's and the address's visibility both follow the privacy.
    static void privacy(WEXLA_DataManager& m, Change& change)
    {
        const int privacy = fnd::intValue(change.values["privacy"]);
        if (change.profile)
            change.profile->setPrivacy(privacy);
        const int relation = translatePrivacyToDataLayer(privacy);
        m.request(m.mSwitchboard.setProfilePrivacy(relation), K_EVENT_VISIBILITY_SET_FAILED);
        m.request(m.mSwitchboard.changeEmailVisibility(relation), K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED);
    }

    static void facebookDiscoverable(WEXLA_DataManager& m, Change& change)
    {
        const int discoverable = fnd::intValue(change.values["fbDiscoverable"]);
        if (change.profile)
            change.profile->facebookDiscoverable = discoverable;
        m.request(m.mSwitchboard.changeDiscoverableByFacebookStatus(discoverable == 2),
                  K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED);
    }

    static void newsAutopost(WEXLA_DataManager& m, Change& change)
    {
        const fnd::Dictionary& values = change.values;
        if (WEXLA_MyProfile* profile = change.profile) {
            profile->scoresNewsEnabled = fnd::boolValue(values["scoresPosting"]);
            profile->achievementsNewsEnabled = fnd::boolValue(values["achievementsPosting"]);
            profile->gamesPlayedNewsEnabled = fnd::boolValue(values["gamesPlayedPosting"]);
        }
        m.request(m.mSwitchboard.changePostStoryPrivacySettings(
                      fnd::Dictionary{{"pelmar_score", values["scoresPosting"]},
                                      {"pelmar_achievement", values["achievementsPosting"]},
                                      {"pelmar_gameplay", values["gamesPlayedPosting"]}}),
                  K_EVENT_PRIVACY_CHANGE_FAILED);
    }

    static const Row kRows[];
};

const WEXLA_DataManager::SettingSteps::Row WEXLA_DataManager::SettingSteps::kRows[] = {
    {K_SETTING_PASSWORD, password},
    {K_SETTING_AVATAR, avatar},
    {K_SETTING_NAMES, names},
    {K_SETTING_PROFILE_UNCHANGED, unchanged},
    {K_SETTING_GENDER, gender},
    {K_SETTING_EMAIL_DISCOVERABLE, emailDiscoverable},
    {K_SETTING_MOBILE_NUMBER, mobileNumber},
    {K_SETTING_PRIVACY, privacy},
    {K_SETTING_FACEBOOK_DISCOVERABLE, facebookDiscoverable},
    {K_SETTING_NEWS_AUTOPOST, newsAutopost},
};

void WEXLA_DataManager::saveProfileSettings(int type, const fnd::Dictionary& values)
{
    startBatch({"saveProfileSettings:values:"}, "DM_SAVE_SETTINGS_RETRIEVED");
    WEXLA_MyProfile* profile = mpMyProfile.get();
    std::shared_ptr<IdentityUserProfile> record = profile ? profile->profile() : nullptr;
    for (const SettingSteps::Row& row : SettingSteps::kRows)
        if (row.type == type) {
            SettingSteps::Change change{values, profile, record.get(), IdentityUserProfile()};
            row.step(*this, change);
            return;
        }
}

void WEXLA_DataManager::deleteFriend(const SocialUser& user)
{
    startBatch({"deleteFriend:"}, "DM_DELETE_FRIEND_FETCHED");
    mDeleteFriendHaldrim = user.vymobileUserId;
    request(mSwitchboard.deleteFriend(user.quorvexId.value_or("")), K_EVENT_FRIEND_DELETE_FAILED);
}

void WEXLA_DataManager::addFriend(const WEXLA_SocialUserSearchResult& result)
{
    startBatch({"addFriend:"}, "DM_ADD_FRIEND_FETCHED");
    const int source = result.mGmailId      ? K_FRIEND_SOURCE_GOOGLE_CONTACT
                       : result.mFacebookId ? K_FRIEND_SOURCE_FACEBOOK
                                            : K_FRIEND_SOURCE_MOBILE;
    request(
        mSwitchboard.inviteFriend(result.mQuorvexId.value_or(""), source, "pelmar_push_friendadd",
                                  fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())}},
                                  fnd::Dictionary{{"SOURCE", fnd::Value("Pelmar")},
                                                  {"LANDING_PAGE", fnd::Value("vypelmar://feeds/invites")}}),
        K_EVENT_FRIEND_INVITE_FAILED);
}

void WEXLA_DataManager::acceptFriend(const std::string& inviterId)
{
    startBatch({"acceptFriend:"}, "DM_ACCEPT_FRIEND_FETCHED");
    request(mSwitchboard.acceptInvite(
                inviterId, "pelmar_push_friendaccept",
                fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())}},
                fnd::Dictionary{{"LANDING_PAGE", fnd::Value("vypelmar://friends/myfriends")}}),
            K_EVENT_INVITATION_CONFIRM_FAILED);
}

void WEXLA_DataManager::rejectFriend(const std::string& inviterId)
{
    startBatch({"rejectFriend:"}, "DM_REJECT_FRIEND_FETCHED");
    mSwitchboard.logVyServer(K_TELEMETRY_REJECT_FRIEND, 0, std::nullopt, 0, std::nullopt, mSwitchboard.now());
    request(mSwitchboard.declineInvite(inviterId), K_EVENT_INVITATION_REJECT_FAILED);
}

void WEXLA_DataManager::deleteStory(const std::string& storyId)
{
    startBatch({"deleteStory:"}, "DM_NEWS_STORY_DELETED");
    request(mSwitchboard.deleteStory(storyId), K_EVENT_STORY_DELETE_FAILED);
}

void WEXLA_DataManager::fetchDocument(const std::string& type)
{
    startBatch({"fetchDocument:"}, "DM_FETCH_HTML_DOCUMENT");
    request(mSwitchboard.getDocument(type), K_EVENT_DOCUMENT_FAILED);
}

void WEXLA_DataManager::blockUser(const std::string& userId)
{
    startBatch({"blockUser:"}, "DM_USER_BLOCKED");
    request(mSwitchboard.blockUser(userId), K_EVENT_USER_BLOCK_FAILED);
}

void WEXLA_DataManager::reportUser(const std::string& userId, const std::string& message)
{
    startBatch({"reportUser:withMessage:"}, "DM_USER_REPORTED");
    request(mSwitchboard.reportUser(userId, 1, message), K_EVENT_USER_REPORT_FAILED);
}

void WEXLA_DataManager::fbLogin()
{
    startBatch({"fbLogin"}, "DM_FB_LOGIN");
    request(mSwitchboard.fbLogin(permissions()), K_EVENT_FACEBOOK_LOGIN_FAILED);
}

void WEXLA_DataManager::fbLogout()
{
    startBatch({"fbLogout"}, "DM_FB_LOGOUT");
    sLogoutFacebookNetworkRequestId() = mSwitchboard.fbLogout();
    request(sLogoutFacebookNetworkRequestId(), K_EVENT_FACEBOOK_LOGOUT_FAILED);
}

void WEXLA_DataManager::inviteFacebookFriend(const WEXLA_SocialUserSearchResult& result)
{
    startBatch({"inviteFacebookFriend:"}, "DM_FACEBOOK_INVITE");
    const std::optional<std::string> game = mSwitchboard.getGameName();
    request(mSwitchboard.publishStreamPostFriend(
                result.mFacebookId.value_or(""), "pelmar_invite_facebook",
                fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())},
                                {"GAMENAME", game ? fnd::Value(*game) : fnd::Value()}}),
            K_EVENT_FACEBOOK_POST_FAILED);
}

void WEXLA_DataManager::userLogout()
{
    startBatch({"userLogout"}, "DM_USER_LOGOUT");
    resetUpdateDates();
    mSwitchboard.logVyServer(K_TELEMETRY_LOGOUT, 15, std::string("Manual"), 15, std::string(),
                             mSwitchboard.now());
    sLogoutNetworkRequestId() = mSwitchboard.logOut();
}

void WEXLA_DataManager::fetchLogoMessage(const std::optional<std::string>& type,
                                         const std::optional<fnd::Dictionary>& overrideValues)
{
    startBatch({"fetchLogoMessage:overrideValues:"}, "DM_GET_LOGO_MESSAGE");
    request(type ? mSwitchboard.getLogoMessages(*type, overrideValues.value_or(fnd::Dictionary()))
                 : mSwitchboard.getGlobalLogoMessage(),
            K_EVENT_LOGO_MESSAGES_FAILED);
}

void WEXLA_DataManager::fetchTemplateMessage(const std::string& code,
                                             const std::optional<fnd::Dictionary>& parameters)
{
    startBatch({"fetchTemplateMessage:parameters:"}, "DM_GET_TEMPLATE_MESSAGE");
    fnd::Dictionary replacements;
    if (parameters) {
        replacements = *parameters;
    } else {
        const std::optional<std::string> game = mSwitchboard.getGameName();
        replacements = fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())},
                                       {"GAMENAME", game ? fnd::Value(*game) : fnd::Value()}};
    }
    request(mSwitchboard.getMessageTemplate(code, replacements), K_EVENT_MESSAGE_TEMPLATE_FAILED);
}

void WEXLA_DataManager::fetchRegistrationMessage()
{
    startBatch({"fetchRegistrationMessage"}, "DM_FETCH_REGISTRATION_MSG");
    request(mSwitchboard.getRegistrationMessages("10,11"), K_EVENT_REGISTRATION_MESSAGES_FAILED);
}

void WEXLA_DataManager::fetchPelmarDisabledMessage()
{
    startBatch({"fetchPelmarDisabledMessage"}, "DM_FETCH_PELMAR_DISABLED_MSG");
    request(mSwitchboard.getPelmarDisabledMessages(), K_EVENT_DISABLED_MESSAGE_FAILED);
}

void WEXLA_DataManager::fetchAppGameInfo()
{
    mSwitchboard.getGameInfo(fnd::Array{fnd::Value(std::to_string(mSwitchboard.getAppSellId()))});
}

void WEXLA_DataManager::handleGoogleContactsSearchRetrieved()
{
    handleDataLayerCallCompleted("DL_FRIENDS_SEARCH_RETRIEVED",
                                 fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(fnd::Array())},
                                                            {"resultNotInWexla", fnd::Value(fnd::Array())}}));
}

} // namespace zelk
