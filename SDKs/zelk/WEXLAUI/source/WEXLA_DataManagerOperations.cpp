// The data manager's fetch and action operations: each starts a batch (its calls first, then its
// requests as owner 2, each registered with its error event).

#include "fnd/Conversions.h"
#include "uik/AddressBook.h"
#include "zelksocial/IdentityRecords.h"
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
    request(requestId, 43);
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
            176);
}

void WEXLA_DataManager::fetchOwnedGames()
{
    startBatch({"fetchOwnedGames"}, "DM_OWNED_GAMES_RETRIEVED");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getGamesOwned({current ? current->vymobileUserId.value_or("") : std::string()}),
            176);
}

void WEXLA_DataManager::fetchBanner(int bannerType)
{
    startBatch({"fetchBanner:"}, "DM_BANNER_RETRIEVED");
    request(mSwitchboard.getBanner(bannerType), 22);
}

void WEXLA_DataManager::fetchReceivedInvites()
{
    startBatch({"fetchReceivedInvites"}, "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED");
    request(mSwitchboard.getPendingReceivedInvites(), 172);
}

void WEXLA_DataManager::fetchNewsChallenges()
{
    startBatch({"fetchNewsChallenges", "fetchMyFriends"}, "DM_NEWS_CHALLENGES_RETRIEVED");
    request(mSwitchboard.getFriendList(true), 102);
    request(mSwitchboard.getChallenges(std::nullopt, true, -1, -1, std::nullopt), 156);
}

void WEXLA_DataManager::fetchNewsInvitesBatch(bool countersOnly)
{
    mbBadgesOnlyRequest = countersOnly;
    startBatch({"fetchNewsChallenges", "fetchReceivedInvites", "fetchMyFriends"},
               "DM_NEWS_INVITES_DATA_RETRIEVED");
    request(mSwitchboard.getPendingReceivedInvites(), 172);
    request(mSwitchboard.getFriendList(!countersOnly), 102);
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getChallenges(current ? current->vymobileUserId : std::nullopt, true, -1, -1,
                                       std::nullopt),
            156);
}

void WEXLA_DataManager::fetchSentInvites()
{
    startBatch({"fetchSentInvites"}, "DM_FRIENDS_SENT_INVITES_RETRIEVED");
    request(mSwitchboard.getPendingSentInvites(), 170);
}

void WEXLA_DataManager::fetchMyFriends()
{
    startBatch({"fetchMyFriends"}, "DM_MY_FRIENDS_RETRIEVED");
    request(mSwitchboard.getFriendList(false), 102);
}

void WEXLA_DataManager::fetchMyFriendsBatch()
{
    startBatch({"fetchMyFriends", "fetchSentInvites"}, "DM_MY_FRIENDS_DATA_RETRIEVED");
    request(mSwitchboard.getFriendList(false), 102);
    request(mSwitchboard.getPendingSentInvites(), 170);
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
        request(mSwitchboard.getFriendList(true), 102);
        request(mSwitchboard.getPendingSentInvites(), 170);
    }
    switch (source) {
    case K_SEARCH_ADDRESS_BOOK:
        fetchLocalContacts();
        break;
    case K_SEARCH_NAME_OR_EMAIL: {
        const std::string text =
            parameters["username"].isNull() ? std::string() : fnd::stringValue(parameters["username"]);
        if (text.find('@') != std::string::npos)
            request(mSwitchboard.searchUsersByEmail({text}), 230);
        else
            request(mSwitchboard.searchUser(text, 1), 192);
        break;
    }
    case K_SEARCH_FACEBOOK:
        if (mSwitchboard.isFBLoggedIn())
            request(mSwitchboard.getFacebookFriends(), 79);
        else
            request(mSwitchboard.fbLogin(permissions()), 68);
        break;
    case K_SEARCH_GOOGLE:
        request(mSwitchboard.getGoogleContacts(fnd::stringValue(parameters["username"]),
                                               fnd::stringValue(parameters["password"])),
                232);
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
        request(mSwitchboard.searchUsersByEmail(emails), 230);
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
        request(mSwitchboard.getDefaultAvatarGallery(), 220);
        request(mSwitchboard.getProfilePrivacy(), 180);
        request(mSwitchboard.getDiscoverableByEmail(), 174);
        request(mSwitchboard.getDiscoverableByFacebookStatus(), 216);
        request(mSwitchboard.getPostStoryPrivacySettings(), 286);
    }
    setUser(user);
    request(mSwitchboard.getUserProfile(user.quorvexId.value_or("")), 242);
    request(mSwitchboard.getGamesOwned({user.vymobileUserId.value_or(""), currentId.value_or("")}), 176);
}

void WEXLA_DataManager::fetchUserProfile()
{
    startBatch({"fetchUserProfile"}, "DM_USER_PROFILE_RETRIEVED");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    request(mSwitchboard.getUserProfile(current ? current->quorvexId.value_or("") : std::string()), 242);
}

void WEXLA_DataManager::fetchAvatarGallery()
{
    startBatch({"fetchAvatarGallery"}, "DM_AVATAR_GALLERY_RETRIEVED");
    request(mSwitchboard.getDefaultAvatarGallery(), 220);
}

void WEXLA_DataManager::fetchProfilePrivacy()
{
    startBatch({"fetchProfilePrivacy"}, "DM_PROFILE_PRIVACY_RETRIEVED");
    request(mSwitchboard.getProfilePrivacy(), 180);
}

void WEXLA_DataManager::fetchEmailDiscoverable()
{
    startBatch({"fetchEmailDiscoverable"}, "DM_EMAIL_DISCOVERABLE_RETRIEVED");
    request(mSwitchboard.getDiscoverableByEmail(), 174);
}

void WEXLA_DataManager::fetchFBDiscoverable()
{
    startBatch({"fetchFBDiscoverable"}, "DM_FACEBOOK_DISCOVERABLE_RETRIEVED");
    request(mSwitchboard.getDiscoverableByFacebookStatus(), 216);
}

void WEXLA_DataManager::fetchPostStoryPrivacySettings()
{
    startBatch({"fetchPostStoryPrivacySettings"}, "DM_NEWS_AUTOPOST_RETRIEVED");
    request(mSwitchboard.getPostStoryPrivacySettings(), 286);
}

void WEXLA_DataManager::saveProfileSettings(int type, const fnd::Dictionary& values)
{
    startBatch({"saveProfileSettings:values:"}, "DM_SAVE_SETTINGS_RETRIEVED");
    WEXLA_MyProfile* profile = mpMyProfile.get();
    std::shared_ptr<IdentityUserProfile> record = profile ? profile->profile() : nullptr;
    auto text = [&values](const char* key) -> OptionalText {
        return values[key].isNull() ? std::nullopt : OptionalText(fnd::stringValue(values[key]));
    };
    auto changed = std::make_shared<IdentityUserProfile>();
    switch (type) {
    case 0: {
        const std::string password = text("password").value_or("");
        if (profile)
            profile->mPassword = password;
        request(mSwitchboard.changePassword(password), 195);
        break;
    }
    case 1: {
        std::shared_ptr<IdentityAvatar> avatar = values["avatar"].asObjectOf<IdentityAvatar>();
        setUserAvatar(avatar);
        request(mSwitchboard.setUserAvatar(avatar ? avatar->avatarId : 0), 238);
        break;
    }
    case 2:
        if (OptionalText first = text("firstnameType")) {
            changed->first_name = first;
            if (record)
                record->first_name = first;
        }
        changed->last_name = text("lastnameType").value_or("");
        if (record) {
            record->last_name = changed->last_name;
            changed->mobileNumber = record->mobileNumber;
            changed->gender = record->gender;
        }
        request(mSwitchboard.changeUserProfile(*changed), 244);
        break;
    case 3:
        request(mSwitchboard.changeUserProfile(*changed), 244);
        break;
    case 4:
        changed->gender = fnd::intValue(values["gender"]) != 0 ? 1 : 0;
        if (record) {
            record->gender = changed->gender;
            changed->mobileNumber = record->mobileNumber;
            changed->first_name = record->first_name;
            changed->last_name = record->last_name;
        }
        request(mSwitchboard.changeUserProfile(*changed), 244);
        break;
    case 6: {
        const bool discoverable = fnd::boolValue(values["emailDiscoverable"]);
        if (profile)
            profile->emailDiscoverable = discoverable;
        request(mSwitchboard.changeDiscoverableByEmail(discoverable), 226);
        break;
    }
    case 7:
        changed->mobileNumber = text("mobile");
        if (record) {
            record->mobileNumber = changed->mobileNumber;
            changed->first_name = record->first_name;
            changed->last_name = record->last_name;
            changed->gender = record->gender;
        }
        request(mSwitchboard.changeUserProfile(*changed), 244);
        break;
    case 8: {
        const int privacy = fnd::intValue(values["privacy"]);
        if (profile)
            profile->setPrivacy(privacy);
        const int relation = translatePrivacyToDataLayer(privacy);
        request(mSwitchboard.setProfilePrivacy(relation), 258);
        request(mSwitchboard.changeEmailVisibility(relation), 228);
        break;
    }
    case 9: {
        const int discoverable = fnd::intValue(values["fbDiscoverable"]);
        if (profile)
            profile->facebookDiscoverable = discoverable;
        request(mSwitchboard.changeDiscoverableByFacebookStatus(discoverable == 2), 218);
        break;
    }
    case 12:
        if (profile) {
            profile->scoresNewsEnabled = fnd::boolValue(values["scoresPosting"]);
            profile->achievementsNewsEnabled = fnd::boolValue(values["achievementsPosting"]);
            profile->gamesPlayedNewsEnabled = fnd::boolValue(values["gamesPlayedPosting"]);
        }
        request(mSwitchboard.changePostStoryPrivacySettings(
                    fnd::Dictionary{{"pelmar_score", values["scoresPosting"]},
                                    {"pelmar_achievement", values["achievementsPosting"]},
                                    {"pelmar_gameplay", values["gamesPlayedPosting"]}}),
                288);
        break;
    default:
        break;
    }
}

void WEXLA_DataManager::deleteFriend(const SocialUser& user)
{
    startBatch({"deleteFriend:"}, "DM_DELETE_FRIEND_FETCHED");
    mDeleteFriendHaldrim = user.vymobileUserId;
    request(mSwitchboard.deleteFriend(user.quorvexId.value_or("")), 204);
}

void WEXLA_DataManager::addFriend(const WEXLA_SocialUserSearchResult& result)
{
    startBatch({"addFriend:"}, "DM_ADD_FRIEND_FETCHED");
    const int source = result.mGmailId ? 2 : result.mFacebookId ? 3 : 1;
    request(
        mSwitchboard.inviteFriend(result.mQuorvexId.value_or(""), source, "pelmar_push_friendadd",
                                  fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())}},
                                  fnd::Dictionary{{"SOURCE", fnd::Value("Pelmar")},
                                                  {"LANDING_PAGE", fnd::Value("vypelmar://feeds/invites")}}),
        101);
}

void WEXLA_DataManager::acceptFriend(const std::string& inviterId)
{
    startBatch({"acceptFriend:"}, "DM_ACCEPT_FRIEND_FETCHED");
    request(mSwitchboard.acceptInvite(
                inviterId, "pelmar_push_friendaccept",
                fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())}},
                fnd::Dictionary{{"LANDING_PAGE", fnd::Value("vypelmar://friends/myfriends")}}),
            200);
}

void WEXLA_DataManager::rejectFriend(const std::string& inviterId)
{
    startBatch({"rejectFriend:"}, "DM_REJECT_FRIEND_FETCHED");
    mSwitchboard.logVyServer(K_TELEMETRY_REJECT_FRIEND, 0, std::nullopt, 0, std::nullopt, mSwitchboard.now());
    request(mSwitchboard.declineInvite(inviterId), 202);
}

void WEXLA_DataManager::deleteStory(const std::string& storyId)
{
    startBatch({"deleteStory:"}, "DM_NEWS_STORY_DELETED");
    request(mSwitchboard.deleteStory(storyId), 48);
}

void WEXLA_DataManager::fetchDocument(const std::string& type)
{
    startBatch({"fetchDocument:"}, "DM_FETCH_HTML_DOCUMENT");
    request(mSwitchboard.getDocument(type), 197);
}

void WEXLA_DataManager::blockUser(const std::string& userId)
{
    startBatch({"blockUser:"}, "DM_USER_BLOCKED");
    request(mSwitchboard.blockUser(userId), 208);
}

void WEXLA_DataManager::reportUser(const std::string& userId, const std::string& message)
{
    startBatch({"reportUser:withMessage:"}, "DM_USER_REPORTED");
    request(mSwitchboard.reportUser(userId, 1, message), 240);
}

void WEXLA_DataManager::fbLogin()
{
    startBatch({"fbLogin"}, "DM_FB_LOGIN");
    request(mSwitchboard.fbLogin(permissions()), 68);
}

void WEXLA_DataManager::fbLogout()
{
    startBatch({"fbLogout"}, "DM_FB_LOGOUT");
    sLogoutFacebookNetworkRequestId() = mSwitchboard.fbLogout();
    request(sLogoutFacebookNetworkRequestId(), 71);
}

void WEXLA_DataManager::inviteFacebookFriend(const WEXLA_SocialUserSearchResult& result)
{
    startBatch({"inviteFacebookFriend:"}, "DM_FACEBOOK_INVITE");
    const std::optional<std::string> game = mSwitchboard.getGameName();
    request(mSwitchboard.publishStreamPostFriend(
                result.mFacebookId.value_or(""), "pelmar_invite_facebook",
                fnd::Dictionary{{"USERNAME", fnd::Value(currentDisplayName())},
                                {"GAMENAME", game ? fnd::Value(*game) : fnd::Value()}}),
            144);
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
            168);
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
    request(mSwitchboard.getMessageTemplate(code, replacements), 96);
}

void WEXLA_DataManager::fetchRegistrationMessage()
{
    startBatch({"fetchRegistrationMessage"}, "DM_FETCH_REGISTRATION_MSG");
    request(mSwitchboard.getRegistrationMessages("10,11"), 234);
}

void WEXLA_DataManager::fetchPelmarDisabledMessage()
{
    startBatch({"fetchPelmarDisabledMessage"}, "DM_FETCH_PELMAR_DISABLED_MSG");
    request(mSwitchboard.getPelmarDisabledMessages(), 292);
}

void WEXLA_DataManager::handleGoogleContactsSearchRetrieved()
{
    handleDataLayerCallCompleted("DL_FRIENDS_SEARCH_RETRIEVED",
                                 fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(fnd::Array())},
                                                            {"resultNotInWexla", fnd::Value(fnd::Array())}}));
}

} // namespace zelk
