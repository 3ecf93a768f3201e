// The data manager's event handler: every event of a request started as owner 2 becomes the UI's
// records and completes one data-layer result; every event ends with the common tail.

#include <algorithm>
#include <cctype>

#include "fnd/Conversions.h"
#include "fnd/DateFormatter.h"
#include "zelkengine/Events.h"
#include "zelkpromo/Promotion.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/NewsFeed.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialNetworkEvents.h"
#include "zelksocial/SocialPeople.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_NewsFeed.h"
#include "zelkui/WEXLA_StringManager.h"

namespace zelk {

namespace {

using ResultList = std::vector<std::shared_ptr<WEXLA_SocialUserSearchResult>>;

const fnd::Array* arrayUnder(const fnd::Dictionary& data, const char* key)
{
    return data[key].asArray();
}

template <class T>
std::vector<std::shared_ptr<T>> recordsUnder(const fnd::Dictionary& data, const char* key)
{
    std::vector<std::shared_ptr<T>> out;
    if (const fnd::Array* list = arrayUnder(data, key))
        for (const fnd::Value& item : *list)
            if (std::shared_ptr<T> record = item.asObjectOf<T>())
                out.push_back(record);
    return out;
}

std::string lowered(const OptionalText& text)
{
    std::string out = text.value_or("");
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// By display name, ascending, regardless of case; equal names keep their order.
void sortByName(ResultList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return lowered(a->mDisplayName) < lowered(b->mDisplayName);
    });
}

fnd::Array asArray(const ResultList& list)
{
    fnd::Array out;
    for (const auto& result : list)
        out.push_back(fnd::Value(fnd::ObjectRef(result)));
    return out;
}

void collectAvatar(const SocialUser& user, std::vector<std::string>& ids)
{
    if (!user.isAvatarFetched())
        ids.push_back(user.quorvexId.value_or(""));
}

const fnd::Value kEmptyArray = fnd::Value(fnd::Array());
const fnd::Value kEmptyDictionary = fnd::Value(fnd::Dictionary());

// The value under the key, or the empty text when there is none.
fnd::Value textOr(const fnd::Dictionary* data, const char* key, const fnd::Value& fallback)
{
    if (data && !(*data)[key].isNull())
        return (*data)[key];
    return fallback;
}

} // namespace

void WEXLA_DataManager::requestAvatars(const std::vector<std::string>& quorvexIds)
{
    if (quorvexIds.empty())
        return;
    request(mSwitchboard.getAvatarsByUserIds(quorvexIds), K_EVENT_USER_AVATARS_FAILED);
}

void WEXLA_DataManager::setFriendStatus(WEXLA_SocialUserSearchResult& result, const SocialUser& user)
{
    if (user.is_friend == K_FLAG_YES) {
        result.mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_FRIEND;
    } else if (user.is_friend == K_FLAG_NO) {
        std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
        const bool self = current && current->quorvexId == user.quorvexId;
        result.mFriendStatus = self ? WEXLA_SocialUserSearchResult::K_STATUS_SELF
                                    : WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND;
    }
}

void WEXLA_DataManager::completeSearch(ResultList in, ResultList notIn)
{
    sortByName(in);
    sortByName(notIn);
    handleDataLayerCallCompleted(
        "DL_FRIENDS_SEARCH_RETRIEVED",
        fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(asArray(in))},
                                   {"resultNotInWexla", fnd::Value(asArray(notIn))}}));
}

void WEXLA_DataManager::handleEvent(int event, int requestId, const fnd::Value& data)
{
    const fnd::Dictionary* d = data.asDictionary();
    auto done = [this](const char* result, const fnd::Value& value) {
        handleDataLayerCallCompleted(result, value);
    };
    switch (event) {
    case K_EVENT_BANNER:
        if (!data.isNull())
            done("DL_BANNER_RETRIEVED", fnd::Value(fnd::Array{data}));
        break;
    case K_EVENT_BANNER_FAILED:
        done("DL_BANNER_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_REQUEST_FAILED: {
        done("DL_SERVER_ERROR", fnd::Value("0"));
        if (!mRequestIdCallbacks.empty()) {
            auto it = mRequestIdCallbacks.find(requestId);
            handleEvent(it == mRequestIdCallbacks.end() ? 0 : it->second, requestId, fnd::Value());
        }
        break;
    }
    case K_EVENT_NEWS_FEED:
        if (d)
            handleNews(*d);
        break;
    case K_EVENT_NEWS_FEED_FAILED:
        done("DL_NEWS_UPDATES_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_STORY_DELETED:
        done("DL_NEWS_STORY_DELETED", fnd::Value("1"));
        break;
    case K_EVENT_STORY_DELETE_FAILED:
        done("DL_NEWS_STORY_DELETED", fnd::Value("0"));
        break;
    case K_EVENT_FACEBOOK_LOGGED_IN:
        done("DL_FB_LOGIN", fnd::Value("1"));
        break;
    case K_EVENT_FACEBOOK_LOGIN_FAILED:
    case K_EVENT_FACEBOOK_LOGIN_CANCELLED:
        done("DL_FB_LOGIN", fnd::Value("0"));
        break;
    case K_EVENT_FACEBOOK_LOGGED_OUT:
    case K_EVENT_FACEBOOK_LOGOUT_FAILED:
        done("DL_FB_LOGOUT", fnd::Value(event == K_EVENT_FACEBOOK_LOGGED_OUT ? "1" : "0"));
        sLogoutFacebookNetworkRequestId() = -1;
        break;
    case K_EVENT_FACEBOOK_FRIENDS:
        log("FB FRiend Done");
        if (d)
            handleFacebookFriends(*d);
        break;
    case K_EVENT_FACEBOOK_FRIENDS_FAILED:
        done("DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary);
        break;
    case K_EVENT_MESSAGE_TEMPLATE:
        if (d)
            done("DL_GET_TEMPLATE_MESSAGE", textOr(d, "message", fnd::Value("")));
        break;
    case K_EVENT_MESSAGE_TEMPLATE_FAILED:
        done("DL_GET_TEMPLATE_MESSAGE", fnd::Value(""));
        break;
    case K_EVENT_FRIEND_INVITED:
        done("DL_ADD_FRIEND_FETCHED", fnd::Value("1"));
        break;
    case K_EVENT_FRIEND_INVITE_FAILED:
        done("DL_ADD_FRIEND_FETCHED", fnd::Value("0"));
        break;
    case K_EVENT_BRISEL_FRIENDS_FAILED:
        done("DL_FRIENDS_RETRIEVED", kEmptyDictionary);
        break;
    case K_EVENT_BRISEL_FRIENDS:
        if (d)
            handleFriendList(*d);
        break;
    case K_EVENT_IS_APP_USER:
        request(mSwitchboard.getFriendList(false), K_EVENT_BRISEL_FRIENDS_FAILED);
        break;
    case K_EVENT_IS_APP_USER_FAILED:
        done("DL_FRIENDS_RETRIEVED", kEmptyDictionary);
        break;
    case K_EVENT_USER_AVATARS:
        if (d && mpMyProfile)
            for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(*d, "userInfo"))
                if (user->vymobileUserId == mpMyProfile->vymobileUserId) {
                    setUserAvatar(user->avatar);
                    break;
                }
        done("DL_LOAD_AVATARS", fnd::Value("1"));
        break;
    case K_EVENT_USER_AVATARS_FAILED:
        done("DL_LOAD_AVATARS", fnd::Value("0"));
        break;
    case K_EVENT_ANONYMOUS_LOGIN:
    case K_EVENT_ANONYMOUS_LOGIN_FAILED:
        done("DL_USER_LOGOUT", fnd::Value("1"));
        sLogoutNetworkRequestId() = -1;
        break;
    case K_EVENT_AUTO_LOGIN:
    case K_EVENT_AUTO_LOGIN_IDENTITY_CHANGED:
        done("DL_AUTO_LOGIN", fnd::Value(event == K_EVENT_AUTO_LOGIN ? "1" : "2"));
        fetchAppGameInfo();
        break;
    case K_EVENT_AUTO_LOGIN_FAILED:
    case K_EVENT_AUTO_LOGIN_CANCELLED:
        done("DL_AUTO_LOGIN", fnd::Value("0"));
        break;
    case K_EVENT_FACEBOOK_POSTED:
        done("DL_FACEBOOK_INVITE", fnd::Value("1"));
        break;
    case K_EVENT_FACEBOOK_POST_FAILED:
    case K_EVENT_FACEBOOK_POST_CANCELLED:
        done("DL_FACEBOOK_INVITE", fnd::Value("0"));
        break;
    case K_EVENT_CHALLENGE_FEED:
        if (d)
            handleChallenges(*d);
        break;
    case K_EVENT_CHALLENGE_FEED_FAILED:
        done("DL_NEWS_CHALLENGES_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_LOGO_MESSAGES:
    case K_EVENT_LOGO_MESSAGES_FAILED:
        if (d)
            done("DL_GET_LOGO_MESSAGE", textOr(d, "logoMessagesData", kEmptyArray));
        break;
    case K_EVENT_PENDING_FRIENDS:
        if (d)
            handleSentInvites(*d);
        break;
    case K_EVENT_PENDING_FRIENDS_FAILED:
        done("DL_FRIENDS_SENT_INVITES_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_RECEIVED_INVITATIONS:
        if (d)
            handleReceivedInvites(*d);
        break;
    case K_EVENT_RECEIVED_INVITATIONS_FAILED:
        done("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_EMAIL_OPTIN:
        if (d) {
            if (auto status = (*d)["status"].asObjectOf<IdentityEmailOptInStatus>(); status && mpMyProfile)
                mpMyProfile->emailDiscoverable = status->discoverableByEmail;
            done("DL_EMAIL_DISCOVERABLE_RETRIEVED", kEmptyArray);
        }
        break;
    case K_EVENT_EMAIL_OPTIN_FAILED:
        done("DL_EMAIL_DISCOVERABLE_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_GAMES_OWNED:
        if (d)
            handleOwnedGames(*d);
        break;
    case K_EVENT_GAMES_OWNED_FAILED:
        done("DL_OWNED_GAMES_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_OWN_VISIBILITY:
        if (d) {
            if (mpMyProfile)
                mpMyProfile->setPrivacy(translatePrivacyFromDataLayer(fnd::intValue((*d)["privacySetting"])));
            done("DL_PROFILE_PRIVACY_RETRIEVED", kEmptyArray);
        }
        break;
    case K_EVENT_OWN_VISIBILITY_FAILED:
        done("DL_PROFILE_PRIVACY_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_USER_SEARCH:
        if (d)
            handleUserSearch(*d);
        break;
    case K_EVENT_USER_SEARCH_FAILED:
        done("DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary);
        break;
    case K_EVENT_PASSWORD_CHANGE_FAILED:
        done("DL_SAVE_SETTIGNS_RETRIEVED",
             data.isNull() ? kEmptyArray : fnd::Value(fnd::Array{fnd::Value("passwordFailure")}));
        break;
    case K_EVENT_PASSWORD_CHANGED:
    case K_EVENT_FACEBOOK_OPTIN_CHANGED:
    case K_EVENT_EMAIL_DISCOVERABLE_CHANGED:
    case K_EVENT_EMAIL_VISIBILITY_CHANGED:
    case K_EVENT_AVATAR_SET:
    case K_EVENT_PROFILE_CHANGED:
    case K_EVENT_VISIBILITY_SET:
    case K_EVENT_PRIVACY_CHANGED:
        done("DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED:
    case K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED:
    case K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED:
    case K_EVENT_AVATAR_SET_FAILED:
    case K_EVENT_PROFILE_CHANGE_FAILED:
    case K_EVENT_VISIBILITY_SET_FAILED:
    case K_EVENT_PRIVACY_CHANGE_FAILED: {
        log("Results: " + fnd::describe(data));
        const fnd::Value* code = d ? d->find("errorCode") : nullptr;
        done("DL_SAVE_SETTIGNS_RETRIEVED",
             code && !code->isNull() ? fnd::Value(fnd::Array{*code}) : kEmptyArray);
        break;
    }
    case K_EVENT_DOCUMENT_FAILED:
        done("DL_FETCH_HTML_DOCUMENT", fnd::Value(""));
        break;
    case K_EVENT_DOCUMENT:
        if (d)
            handleDocument(*d);
        break;
    case K_EVENT_INVITATION_CONFIRMED:
        resetUpdateDates();
        done("DL_ACCEPT_FRIEND_FETCHED", fnd::Value("1"));
        break;
    case K_EVENT_INVITATION_CONFIRM_FAILED:
        done("DL_ACCEPT_FRIEND_FETCHED", fnd::Value("0"));
        break;
    case K_EVENT_INVITATION_REJECTED:
        done("DL_REJECT_FRIEND_FETCHED", fnd::Value("1"));
        break;
    case K_EVENT_INVITATION_REJECT_FAILED:
        done("DL_REJECT_FRIEND_FETCHED", fnd::Value("0"));
        break;
    case K_EVENT_FRIEND_DELETED:
        if (mDeleteFriendHaldrim) {
            mSwitchboard.deleteNewsFeedsFromUser(*mDeleteFriendHaldrim);
            mDeleteFriendHaldrim.reset();
        }
        done("DL_DELETE_FRIEND_FETCHED", fnd::Value("1"));
        break;
    case K_EVENT_FRIEND_DELETE_FAILED:
        mDeleteFriendHaldrim.reset();
        done("DL_DELETE_FRIEND_FETCHED", fnd::Value("0"));
        break;
    case K_EVENT_USER_BLOCKED:
        done("DL_USER_BLOCKED", fnd::Value("1"));
        break;
    case K_EVENT_USER_BLOCK_FAILED:
        done("DL_USER_BLOCKED", fnd::Value("0"));
        break;
    case K_EVENT_FACEBOOK_OPTIN:
        if (d) {
            if (mpMyProfile) {
                const std::string optin = fnd::stringValue((*d)["facebookOptin"]);
                mpMyProfile->facebookDiscoverable = optin == "EVERYONE" ? 2 : optin == "NO_ONE" ? 1 : 0;
            }
            done("DL_FACEBOOK_DISCOVERABLE_RETRIEVED", kEmptyArray);
        }
        break;
    case K_EVENT_FACEBOOK_OPTIN_FAILED:
        if (mpMyProfile)
            mpMyProfile->facebookDiscoverable = 0;
        done("DL_FACEBOOK_DISCOVERABLE_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_DEFAULT_AVATAR_GALLERY:
        if (d) {
            mAvatarGallery = (*d)["gallery"];
            done("DL_AVATAR_GALLERY_RETRIEVED", mAvatarGallery.isNull() ? kEmptyArray : mAvatarGallery);
        }
        break;
    case K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED:
        done("DL_AVATAR_GALLERY_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_USERS_BY_EMAILS:
        if (d)
            handleEmailSearch(*d);
        break;
    case K_EVENT_USERS_BY_EMAILS_FAILED:
        done("DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary);
        break;
    case K_EVENT_CONTACTS:
        if (d)
            handleGoogleContacts(*d);
        break;
    case K_EVENT_CONTACTS_FAILED:
        done("DL_FRIENDS_SEARCH_RETRIEVED",
             fnd::Value(fnd::Dictionary{{"googleContactsError", fnd::Value("YES")}}));
        break;
    case K_EVENT_REGISTRATION_MESSAGES:
        handleRegistrationMessages(d);
        break;
    case K_EVENT_REGISTRATION_MESSAGES_FAILED:
        log("GetRegistrationMessagesError, resultCode(" +
            fnd::describe(d ? (*d)["errorCode"] : fnd::Value()) + ")");
        mSwitchboard.logVyServer(K_TELEMETRY_REGISTRATION_MESSAGES, 18, std::string(), 15, std::nullopt,
                                 mSwitchboard.now());
        break;
    case K_EVENT_USER_REPORTED:
        done("DL_USER_REPORTED", fnd::Value("1"));
        break;
    case K_EVENT_USER_REPORT_FAILED:
        done("DL_USER_REPORTED", fnd::Value("0"));
        break;
    case K_EVENT_USER_PROFILE:
        if (d) {
            if (const fnd::Array* users = arrayUnder(*d, "userInfo"); users && !users->empty())
                if (auto user = users->front().asObjectOf<SocialUser>())
                    setProfileData(user->profile());
            done("DL_USER_PROFILE_RETRIEVED", profileResult());
        }
        break;
    case K_EVENT_USER_PROFILE_FAILED:
        done("DL_USER_PROFILE_RETRIEVED", profileResult());
        break;
    case K_EVENT_PRIVACY:
        if (d) {
            if (mpMyProfile) {
                mpMyProfile->scoresNewsEnabled = fnd::boolValue((*d)["pelmar_score"]);
                mpMyProfile->achievementsNewsEnabled = fnd::boolValue((*d)["pelmar_achievement"]);
                mpMyProfile->gamesPlayedNewsEnabled = fnd::boolValue((*d)["pelmar_gameplay"]);
            }
            done("DL_NEWS_AUTOPOST_RETRIEVED", kEmptyArray);
        }
        break;
    case K_EVENT_PRIVACY_FAILED:
        done("DL_NEWS_AUTOPOST_RETRIEVED", kEmptyArray);
        break;
    case K_EVENT_DISABLED_MESSAGE:
        if (d) {
            std::vector<std::shared_ptr<RegistrationMessage>> messages =
                recordsUnder<RegistrationMessage>(*d, "registrationMessagesData");
            if (!messages.empty())
                done("DL_FETCH_PELMAR_DISABLED_MSG",
                     messages.front()->m_message.isNull() ? fnd::Value("") : messages.front()->m_message);
        }
        break;
    default:
        break;
    }
    commonTail(requestId);
}

fnd::Value WEXLA_DataManager::profileResult()
{
    // Results are never null: without a profile record (no profile batch ran) an empty dictionary.
    return mpMyProfile ? myProfile() : kEmptyDictionary;
}

void WEXLA_DataManager::commonTail(int requestId)
{
    removePendingRequest(requestId);
    if (std::optional<std::string> message = mSwitchboard.errorMessage(requestId)) {
        handleDataLayerCallCompleted("DL_CUSTOM_SERVER_ERROR_MSG",
                                     fnd::Value(fnd::Dictionary{{"userMessage", fnd::Value(*message)},
                                                                {"requestId", fnd::Value(requestId)}}));
        mSwitchboard.removeErrorMessage(requestId);
    }
}

void WEXLA_DataManager::handleNews(const fnd::Dictionary& data)
{
    const fnd::DateFormatter dates(WEXLA_NewsFeed::K_DATE_FORMAT, fnd::TimeZone::system());
    fnd::Array stories;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<NewsFeed_Content>& story :
         recordsUnder<NewsFeed_Content>(data, "newsFeedData")) {
        std::shared_ptr<WEXLA_NewsFeed> row = WEXLA_NewsFeed::fromStory(*story, dates);
        stories.push_back(fnd::Value(fnd::ObjectRef(row)));
        if (!row->mHaldrimId)
            continue;
        std::shared_ptr<SocialUser> user = mSwitchboard.getUserImmediate(*row->mHaldrimId);
        if (user && !user->isAvatarFetched() && user->quorvexId && !user->quorvexId->empty())
            avatars.push_back(*user->quorvexId);
    }
    handleDataLayerCallCompleted("DL_NEWS_UPDATES_RETRIEVED", fnd::Value(std::move(stories)));
    fetchOwnedGames();
    requestAvatars(avatars);
    mNewsFeedLastUpdateDate = mNewsFeedLastUpdateDatePending;
    mNewsFeedLastUpdateDatePending.reset();
}

void WEXLA_DataManager::handleFacebookFriends(const fnd::Dictionary& data)
{
    ResultList in, notIn;
    for (const std::shared_ptr<FacebookUser>& person : recordsUnder<FacebookUser>(data, "friendsList")) {
        auto result = std::make_shared<WEXLA_SocialUserSearchResult>();
        result->mDisplayName = person->full_name;
        result->mPictureUrl = person->pic_square;
        result->mFacebookId = person->facebookId;
        if (person->socialUser) {
            setFriendStatus(*result, *person->socialUser);
            result->mVyMobileId = person->socialUser->vymobileUserId;
            result->mQuorvexId = person->socialUser->quorvexId;
            in.push_back(result);
        } else {
            result->mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER;
            notIn.push_back(result);
        }
    }
    completeSearch(std::move(in), std::move(notIn));
}

void WEXLA_DataManager::handleFriendList(const fnd::Dictionary& data)
{
    fnd::Array has, dontHave;
    std::vector<std::string> avatars, unknown;
    for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(data, "friendsList")) {
        collectAvatar(*user, avatars);
        const fnd::Value entry{fnd::ObjectRef(user)};
        if (user->is_app_user == K_FLAG_YES)
            has.push_back(entry);
        else if (user->is_app_user != K_FLAG_NOT_FETCHED)
            dontHave.push_back(entry);
        else if (user->vymobileUserId)
            unknown.push_back(*user->vymobileUserId);
        else
            dontHave.push_back(entry);
    }
    if (!unknown.empty())
        request(mSwitchboard.isAppUser(unknown), K_EVENT_IS_APP_USER_FAILED);
    else
        handleDataLayerCallCompleted(
            "DL_FRIENDS_RETRIEVED",
            fnd::Value(fnd::Dictionary{{"resultHas", fnd::Value(std::move(has))},
                                       {"resultDontHave", fnd::Value(std::move(dontHave))}}));
    requestAvatars(avatars);
}

void WEXLA_DataManager::handleChallenges(const fnd::Dictionary& data)
{
    fnd::Array rows;
    if (!mbBadgesOnlyRequest) {
        const fnd::DateFormatter dates(WEXLA_NewsFeed::K_DATE_FORMAT, fnd::TimeZone::system());
        for (const auto& challenge : recordsUnder<NewsFeed_Content>(data, "challengesFeedData"))
            rows.push_back(fnd::Value(fnd::ObjectRef(WEXLA_NewsFeed::fromChallenge(*challenge, dates))));
    }
    handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED", fnd::Value(std::move(rows)));
}

void WEXLA_DataManager::handleSentInvites(const fnd::Dictionary& data)
{
    fnd::Array users;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<IdentityInvite>& invite : recordsUnder<IdentityInvite>(data, "invitations")) {
        if (!invite->user)
            continue;
        collectAvatar(*invite->user, avatars);
        log("Sent Invites: Last Login: " + invite->user->displayname.value_or("(null)") + " :: " +
            (invite->user->lastLogin ? getStringFromDate(invite->user->lastLogin) : std::string("(null)")));
        users.push_back(fnd::Value(fnd::ObjectRef(invite->user)));
    }
    handleDataLayerCallCompleted("DL_FRIENDS_SENT_INVITES_RETRIEVED", fnd::Value(std::move(users)));
    requestAvatars(avatars);
}

void WEXLA_DataManager::handleReceivedInvites(const fnd::Dictionary& data)
{
    const std::string message =
        WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_NEWS_FRIEND_REQUEST_BODY_STR);
    fnd::Array rows;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<IdentityInvite>& invite : recordsUnder<IdentityInvite>(data, "invitations")) {
        if (!invite->user)
            continue;
        collectAvatar(*invite->user, avatars);
        rows.push_back(fnd::Value(fnd::ObjectRef(WEXLA_NewsFeed::fromInvitation(*invite->user, message))));
    }
    handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", fnd::Value(std::move(rows)));
    requestAvatars(avatars);
}

void WEXLA_DataManager::handleOwnedGames(const fnd::Dictionary& data)
{
    const std::vector<std::shared_ptr<SocialUser>> users = recordsUnder<SocialUser>(data, "userInfo");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    const OptionalText currentId = current ? current->vymobileUserId : std::nullopt;
    for (const std::shared_ptr<SocialUser>& user : users) {
        if (users.size() <= 1 || user->vymobileUserId != currentId) {
            const bool any = user->gamesOwned && !user->gamesOwned->empty();
            handleDataLayerCallCompleted("DL_OWNED_GAMES_RETRIEVED",
                                         any ? fnd::Value(*user->gamesOwned) : kEmptyArray);
            return;
        }
    }
}

void WEXLA_DataManager::handleUserSearch(const fnd::Dictionary& data)
{
    ResultList in;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(data, "userInfo")) {
        auto result = std::make_shared<WEXLA_SocialUserSearchResult>();
        result->mDisplayName = user->displayname;
        setFriendStatus(*result, *user);
        result->mVyMobileId = user->vymobileUserId;
        result->mQuorvexId = user->quorvexId;
        if (user->isAvatarFetched())
            result->mPictureUrl = user->avatar->imageUrl;
        else
            avatars.push_back(user->quorvexId.value_or(""));
        in.push_back(result);
    }
    completeSearch(std::move(in), ResultList());
    requestAvatars(avatars);
}

void WEXLA_DataManager::handleEmailSearch(const fnd::Dictionary& data)
{
    ResultList in, notIn;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(data, "registeredUsersData")) {
        std::shared_ptr<WEXLA_SocialUserSearchResult> result;
        if (mContactsList) {
            // The server answers with the addresses lower-cased; the contacts keep theirs as read.
            auto it = mContactsList->find(user->email.value_or(""));
            if (it == mContactsList->end())
                for (auto candidate = mContactsList->begin(); candidate != mContactsList->end(); ++candidate)
                    if (lowered(candidate->first) == lowered(user->email)) {
                        it = candidate;
                        break;
                    }
            if (it == mContactsList->end()) {
                collectAvatar(*user, avatars);
                continue;
            }
            result = it->second;
        } else {
            result = std::make_shared<WEXLA_SocialUserSearchResult>();
        }
        setFriendStatus(*result, *user);
        result->mVyMobileId = user->vymobileUserId;
        result->mDisplayName = user->displayname;
        result->mQuorvexId = user->quorvexId;
        if (!mContactsList)
            in.push_back(result);
        if (user->isAvatarFetched())
            result->mPictureUrl = user->avatar->imageUrl;
        else
            avatars.push_back(user->quorvexId.value_or(""));
    }
    if (mContactsList)
        for (const std::string& key : mContactOrder) {
            const std::shared_ptr<WEXLA_SocialUserSearchResult>& contact = (*mContactsList)[key];
            (contact->mFriendStatus == WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER ? notIn : in)
                .push_back(contact);
        }
    completeSearch(std::move(in), std::move(notIn));
    requestAvatars(avatars);
}

void WEXLA_DataManager::handleGoogleContacts(const fnd::Dictionary& data)
{
    ResultList in, notIn;
    for (const std::shared_ptr<GoogleUser>& contact : recordsUnder<GoogleUser>(data, "contactsList")) {
        auto result = std::make_shared<WEXLA_SocialUserSearchResult>();
        result->mDisplayName = contact->title && !contact->title->empty() ? contact->title : contact->email;
        result->mPictureUrl = contact->profileIcon;
        result->mEmail = contact->email;
        result->mMobileNo = contact->mobileNumber;
        if (contact->socialUser) {
            setFriendStatus(*result, *contact->socialUser);
            result->mVyMobileId = contact->socialUser->vymobileUserId;
            result->mQuorvexId = contact->socialUser->quorvexId;
            in.push_back(result);
        } else {
            result->mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER;
            notIn.push_back(result);
        }
    }
    completeSearch(std::move(in), std::move(notIn));
}

void WEXLA_DataManager::handleRegistrationMessages(const fnd::Dictionary* data)
{
    const std::vector<std::shared_ptr<RegistrationMessage>> messages =
        data ? recordsUnder<RegistrationMessage>(*data, "registrationMessagesData")
             : std::vector<std::shared_ptr<RegistrationMessage>>();
    log("Event_GetRegistrationMessagesDone, resultCode(" +
        fnd::describe(data ? (*data)["resultCode"] : fnd::Value()) + ")");
    log("Event_GetRegistrationMessagesDone, messageArray(" + std::to_string(messages.size()) + ")");
    int messageId = -1;
    for (const std::shared_ptr<RegistrationMessage>& message : messages) {
        if (message->m_type != 10)
            continue;
        handleDataLayerCallCompleted("DL_FETCH_REGISTRATION_MSG",
                                     message->m_message.isNull() ? fnd::Value("") : message->m_message);
        messageId = message->m_messageId;
    }
    mSwitchboard.logVyServer(K_TELEMETRY_REGISTRATION_MESSAGES, 18, std::to_string(messageId), 15,
                             std::nullopt, mSwitchboard.now());
}

void WEXLA_DataManager::handleDocument(const fnd::Dictionary& data)
{
    const fnd::Value content = textOr(&data, "content", fnd::Value(""));
    const std::string version = fnd::stringValue(data["version"]);
    const std::string kind = version.substr(0, version.find('/'));
    if (kind == "termsandconditions" || kind == "webterms")
        mTOS = fnd::stringValue(content);
    else if (kind == "webprivacy")
        mPrivacy = fnd::stringValue(content);
    handleDataLayerCallCompleted("DL_FETCH_HTML_DOCUMENT", content);
}

} // namespace zelk
