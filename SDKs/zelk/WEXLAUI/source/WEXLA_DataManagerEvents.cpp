// The data manager's event handler: every event of a request started as owner 2 becomes the UI's
// records and completes one data-layer result; every event ends with the common tail. First the
// record builders of the longer answers, then the table of events and their steps.

#include <algorithm>
#include <cctype>
#include <functional>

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

// Null when the value under the key is not an array, which the callers treat like an empty list.
const fnd::Array* arrayUnder(const fnd::Dictionary& data, const char* key)
{
    return data[key].asArray();
}

// Calls visit(record, item) for every record of the class in the list under the key, in order;
// the item is the list's value that holds the record.
template <class T, class Visit>
void forEachRecordUnder(const fnd::Dictionary& data, const char* key, Visit visit)
{
    // Each level is tested in turn, so a missing list, a plain value or a record of another class
    // is passed over without ending the walk.
    if (const fnd::Array* list = arrayUnder(data, key))
        for (const fnd::Value& item : *list)
            if (const fnd::ObjectRef* object = item.asObject())
                if (const T* record = dynamic_cast<const T*>(object->get()))
                    visit(*record, item);
}

// Returns shared owners of the records, so they stay alive while a handler starts requests or
// completes results that may let the answer's own data go.
template <class T>
std::vector<std::shared_ptr<T>> recordsUnder(const fnd::Dictionary& data, const char* key)
{
    std::vector<std::shared_ptr<T>> out;
    forEachRecordUnder<T>(data, key,
                          [&out](const T&, const fnd::Value& item) { out.push_back(item.asObjectOf<T>()); });
    return out;
}

// Works byte by byte and treats missing text as empty. The cast to unsigned char matters because
// std::tolower is undefined for negative values, which bytes above 127 can be where char is
// signed.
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
    // Entries without a name compare as empty text and so come first. The lowering is done for
    // each comparison and leaves the displayed names as they were.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return lowered(a->mDisplayName) < lowered(b->mDisplayName);
    });
}

fnd::Array asArray(const ResultList& list)
{
    // The array shares the result records instead of copying them, so a later change to a record
    // shows in both lists.
    fnd::Array out;
    for (const auto& result : list)
        out.push_back(fnd::Value(fnd::ObjectRef(result)));
    return out;
}

// Users whose avatar is already there are left out, so the later request asks only for what is
// lacking.
void collectAvatar(const SocialUser& user, std::vector<std::string>& ids)
{
    if (!user.isAvatarFetched())
        ids.push_back(user.quorvexId.value_or(""));
}

// The event table stores the addresses of these values, so they must live as long as the program.
// Being const, they go through the copying overload of handleDataLayerCallCompleted and are never
// moved from.
const fnd::Value kEmptyArray = fnd::Value(fnd::Array());
const fnd::Value kEmptyDictionary = fnd::Value(fnd::Dictionary());
const fnd::Value kNoText = fnd::Value("");
// The outcome of an action.
const fnd::Value kSucceeded = fnd::Value("1");
// Observers get the outcome as text, "1" or "0", not as a number or a boolean.
const fnd::Value kFailed = fnd::Value("0");

// The value under the key, or the empty text when there is none.
fnd::Value textOr(const fnd::Dictionary* data, const char* key, const fnd::Value& fallback)
{
    // A missing dictionary and a null value are treated alike. The fallback is the caller's
    // choice: the message template passes empty text, the logo messages an empty array.
    if (data && !(*data)[key].isNull())
        return (*data)[key];
    return fallback;
}

} // namespace

void WEXLA_DataManager::requestAvatars(const std::vector<std::string>& quorvexIds)
{
    // An empty list starts no request, so handlers can call this without checking whether anything
    // was collected.
    if (quorvexIds.empty())
        return;
    request(mSwitchboard.getAvatarsByUserIds(quorvexIds), K_EVENT_USER_AVATARS_FAILED);
}

// Turns the user's friend flag into a status. Only a user flagged as no friend is compared with
// the signed-in user, to tell "self" from "not a friend"; with any other flag value the result
// keeps the status it had.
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

// The common end of every successful people search. It sorts its own copies of the lists and
// completes the search with both, even when they are empty, so observers find the same two keys
// whichever source was searched.
void WEXLA_DataManager::completeSearch(ResultList in, ResultList notIn)
{
    sortByName(in);
    sortByName(notIn);
    handleDataLayerCallCompleted(
        "DL_FRIENDS_SEARCH_RETRIEVED",
        fnd::Value(fnd::Dictionary{{"resultInWexla", fnd::Value(asArray(in))},
                                   {"resultNotInWexla", fnd::Value(asArray(notIn))}}));
}

fnd::Value WEXLA_DataManager::profileResult()
{
    // Results are never null: without a profile record (no profile batch ran) an empty dictionary.
    return mpMyProfile ? myProfile() : kEmptyDictionary;
}

// Closes every event: the request stops being pending, and a message the server gave for it is
// reported after the operation's own result.
void WEXLA_DataManager::commonTail(int requestId)
{
    removePendingRequest(requestId);
    if (std::optional<std::string> message = mSwitchboard.errorMessage(requestId)) {
        handleDataLayerCallCompleted("DL_CUSTOM_SERVER_ERROR_MSG",
                                     fnd::Value(fnd::Dictionary{{"userMessage", fnd::Value(*message)},
                                                                {"requestId", fnd::Value(requestId)}}));
        // Removed once reported, because a failed request passes here twice: first in the nested
        // handleEvent that requestFailed starts, then in the outer one.
        mSwitchboard.removeErrorMessage(requestId);
    }
}

// Turns the stories into rows, completes the news, then asks for the owned games and for lacking
// avatars. The formatter is built once and serves every row.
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
        // Only authors already known to the switchboard can be checked. One who is unknown, or has
        // no usable id, gets a row but no avatar request.
        std::shared_ptr<SocialUser> user = mSwitchboard.getUserImmediate(*row->mHaldrimId);
        if (user && !user->isAvatarFetched() && user->quorvexId && !user->quorvexId->empty())
            avatars.push_back(*user->quorvexId);
    }
    handleDataLayerCallCompleted("DL_NEWS_UPDATES_RETRIEVED", fnd::Value(std::move(stories)));
    fetchOwnedGames();
    requestAvatars(avatars);
    // The pending date becomes the last update only on this path. The failure event completes its
    // result straight from the table, so a failed fetch leaves the earlier date in place. It comes
    // after the post, so observers of the news still see the former date.
    mNewsFeedLastUpdateDate = mNewsFeedLastUpdateDatePending;
    mNewsFeedLastUpdateDatePending.reset();
}

// Sorts the people by whether they have a matching social user: those with one get its ids and a
// friend status, the others are marked as not being users and go to the second list.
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

// Splits the friends into app users and others. If the server has not yet said which some of them
// are, nothing is completed here: those ids are asked for, appUsersKnown then fetches the list
// again, and this handler runs a second time with the flags filled in.
void WEXLA_DataManager::handleFriendList(const fnd::Dictionary& data)
{
    // The two lists are filled where the last friend list's result kept its room.
    fnd::Array* has = nullptr;
    fnd::Array* dontHave = nullptr;
    fnd::Value lists = takeFriendLists(has, dontHave);
    std::vector<std::string> avatars, unknown;
    forEachRecordUnder<SocialUser>(data, "friendsList", [&](const SocialUser& user, const fnd::Value& entry) {
        // Runs for each friend whatever the flag, so avatars are requested even when the list
        // itself has to wait for the second round.
        collectAvatar(user, avatars);
        if (user.is_app_user == K_FLAG_YES)
            has->push_back(entry);
        else if (user.is_app_user != K_FLAG_NOT_FETCHED)
            dontHave->push_back(entry);
        else if (user.vymobileUserId)
            unknown.push_back(*user.vymobileUserId);
        else
            dontHave->push_back(entry);
    });
    // One undecided friend holds back the whole list. With friends flagged yes, no and not
    // fetched, the third id is sent off and the two entries already placed are thrown away. A
    // friend who is undecided but has no id cannot be asked about and counts as not having the
    // app, so it does not hold anything back.
    if (!unknown.empty()) {
        request(mSwitchboard.isAppUser(unknown), K_EVENT_IS_APP_USER_FAILED);
        // Both lists are emptied before the value is handed back as the spare, since the pointers
        // refer into it and the next round wants only its room.
        has->clear();
        dontHave->clear();
        mSpareFriendLists = std::move(lists);
    } else {
        handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", std::move(lists));
    }
    requestAvatars(avatars);
}

// When only badges were asked for, the rows are skipped but the result is still completed, with an
// empty list, so the waiting batch can finish.
void WEXLA_DataManager::handleChallenges(const fnd::Dictionary& data)
{
    fnd::Array rows;
    if (!mbBadgesOnlyRequest) {
        const fnd::DateFormatter dates(WEXLA_NewsFeed::K_DATE_FORMAT, fnd::TimeZone::system());
        forEachRecordUnder<NewsFeed_Content>(
            data, "challengesFeedData", [&](const NewsFeed_Content& challenge, const fnd::Value&) {
                rows.push_back(fnd::Value(fnd::ObjectRef(WEXLA_NewsFeed::fromChallenge(challenge, dates))));
            });
    }
    handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED", fnd::Value(std::move(rows)));
}

// Passes on the invited users themselves, not the invitations. An invitation without a user is
// left out, and users without an avatar are asked for after the result is complete.
void WEXLA_DataManager::handleSentInvites(const fnd::Dictionary& data)
{
    fnd::Array users;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<IdentityInvite>& invite : recordsUnder<IdentityInvite>(data, "invitations")) {
        if (!invite->user)
            continue;
        collectAvatar(*invite->user, avatars);
        // The date is formatted only when there is one; a missing name or login is logged as
        // "(null)".
        log("Sent Invites: Last Login: " + invite->user->displayname.value_or("(null)") + " :: " +
            (invite->user->lastLogin ? getStringFromDate(invite->user->lastLogin) : std::string("(null)")));
        users.push_back(fnd::Value(fnd::ObjectRef(invite->user)));
    }
    handleDataLayerCallCompleted("DL_FRIENDS_SENT_INVITES_RETRIEVED", fnd::Value(std::move(users)));
    requestAvatars(avatars);
}

// Shows each invitation as a news row, so that requests can stand beside the stories. All rows use
// the same body text, which is looked up once before the loop.
void WEXLA_DataManager::handleReceivedInvites(const fnd::Dictionary& data)
{
    const std::string& message =
        WEXLA_StringManager::getSharedInstance().textWithKey(WEXLA_NEWS_FRIEND_REQUEST_BODY_STR);
    fnd::Array rows;
    std::vector<std::string> avatars;
    forEachRecordUnder<IdentityInvite>(
        data, "invitations", [&](const IdentityInvite& invite, const fnd::Value&) {
            if (!invite.user)
                return;
            collectAvatar(*invite.user, avatars);
            rows.push_back(fnd::Value(fnd::ObjectRef(WEXLA_NewsFeed::fromInvitation(*invite.user, message))));
        });
    handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", fnd::Value(std::move(rows)));
    requestAvatars(avatars);
}

// Picks one user's games from the answer. A single entry is taken whoever it is; among several,
// the first that is not the signed-in user wins, so an answer with the own user and a friend gives
// the friend's games. An empty answer completes nothing.
void WEXLA_DataManager::handleOwnedGames(const fnd::Dictionary& data)
{
    const std::vector<std::shared_ptr<SocialUser>> users = recordsUnder<SocialUser>(data, "userInfo");
    std::shared_ptr<SocialUser> current = mSwitchboard.getCurrentUser();
    // Without a signed-in user this stays empty, so the first entry that has an id is taken.
    const OptionalText currentId = current ? current->vymobileUserId : std::nullopt;
    for (const std::shared_ptr<SocialUser>& user : users) {
        if (users.size() <= 1 || user->vymobileUserId != currentId) {
            // No list and an empty list both become the empty array, so observers never get a null
            // here.
            const bool any = user->gamesOwned && !user->gamesOwned->empty();
            handleDataLayerCallCompleted("DL_OWNED_GAMES_RETRIEVED",
                                         any ? fnd::Value(*user->gamesOwned) : kEmptyArray);
            return;
        }
    }
}

// Everyone found this way is a user already, so the second list stays empty. Pictures not fetched
// yet are left unset in the results and requested after the search completes.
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

// Matches the server's users with the contacts read earlier, or lists them directly when there are
// no contacts. The contacts' own records are updated in place, so the changes also stay in
// mContactsList.
void WEXLA_DataManager::handleEmailSearch(const fnd::Dictionary& data)
{
    ResultList in, notIn;
    std::vector<std::string> avatars;
    for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(data, "registeredUsersData")) {
        std::shared_ptr<WEXLA_SocialUserSearchResult> result;
        if (mContactsList) {
            // The server answers with the addresses lower-cased; the contacts keep theirs as read.
            auto it = mContactsList->find(user->email.value_or(""));
            // The exact lookup comes first because it is cheap; only when it fails are all
            // contacts walked, with both sides lowered.
            if (it == mContactsList->end())
                for (auto candidate = mContactsList->begin(); candidate != mContactsList->end(); ++candidate)
                    if (lowered(candidate->first) == lowered(user->email)) {
                        it = candidate;
                        break;
                    }
            // A user who matches no contact is not shown in the search, but the avatar is still
            // requested.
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
        // With contacts the lists are filled after the loop instead, so that contacts the server
        // did not answer for are shown too and none is added twice.
        if (!mContactsList)
            in.push_back(result);
        if (user->isAvatarFetched())
            result->mPictureUrl = user->avatar->imageUrl;
        else
            avatars.push_back(user->quorvexId.value_or(""));
    }
    // Contacts are divided by their status and not by whether they were matched. Every key in
    // mContactOrder must exist in mContactsList, since the index operator would insert a null
    // record for an unknown one. The order read here decides between equal names, because the
    // later sort is stable.
    if (mContactsList)
        for (const std::string& key : mContactOrder) {
            const std::shared_ptr<WEXLA_SocialUserSearchResult>& contact = (*mContactsList)[key];
            (contact->mFriendStatus == WEXLA_SocialUserSearchResult::K_STATUS_NOT_USER ? notIn : in)
                .push_back(contact);
        }
    completeSearch(std::move(in), std::move(notIn));
    requestAvatars(avatars);
}

// The contacts arrive already joined with their social users, so no second lookup is made; as with
// the Facebook friends, the presence of that user decides the list.
void WEXLA_DataManager::handleGoogleContacts(const fnd::Dictionary& data)
{
    ResultList in, notIn;
    for (const std::shared_ptr<GoogleUser>& contact : recordsUnder<GoogleUser>(data, "contactsList")) {
        auto result = std::make_shared<WEXLA_SocialUserSearchResult>();
        // An empty title is treated like a missing one, so the address stands in as the name and
        // the row is not blank.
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

// Takes a null pointer as an answer without messages, so the log lines and the telemetry are still
// written.
void WEXLA_DataManager::handleRegistrationMessages(const fnd::Dictionary* data)
{
    const std::vector<std::shared_ptr<RegistrationMessage>> messages =
        data ? recordsUnder<RegistrationMessage>(*data, "registrationMessagesData")
             : std::vector<std::shared_ptr<RegistrationMessage>>();
    log("Event_GetRegistrationMessagesDone, resultCode(" +
        fnd::describe(data ? (*data)["resultCode"] : fnd::Value()) + ")");
    log("Event_GetRegistrationMessagesDone, messageArray(" + std::to_string(messages.size()) + ")");
    // Stays -1 when no message of type 10 is found. With several, each completes the result in
    // turn and the id of the last one is reported: types 3, 10 and 10 with ids 5, 6 and 7 send
    // "7".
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

// Keeps the text of the terms and of the privacy document for later use and completes the result
// for every kind of document, including those that are not kept.
void WEXLA_DataManager::handleDocument(const fnd::Dictionary& data)
{
    const fnd::Value content = textOr(&data, "content", fnd::Value(""));
    const std::string version = fnd::stringValue(data["version"]);
    // The kind is the part before the first slash: "webterms/2" gives "webterms". Without a slash,
    // find returns npos and the whole text is the kind.
    const std::string kind = version.substr(0, version.find('/'));
    if (kind == "termsandconditions" || kind == "webterms")
        mTOS = fnd::stringValue(content);
    else if (kind == "webprivacy")
        mPrivacy = fnd::stringValue(content);
    handleDataLayerCallCompleted("DL_FETCH_HTML_DOCUMENT", content);
}

// The handler's steps: an event either completes one result with a fixed value (most failures
// and the plain successes) or runs a step, which may read the answer, change the profile record,
// start a request and complete its result.
struct WEXLA_DataManager::EventSteps {
    using Step = void (*)(WEXLA_DataManager& m, int event, int requestId, const fnd::Value& data);

    // A row uses one of two forms: with a step, the result and value stay null; without one, both
    // must be set, because handleEvent dereferences the value.
    struct Row {
        int event;
        // A step, or else the result completed with the fixed value.
        Step step = nullptr;
        const char* result = nullptr;
        const fnd::Value* value = nullptr;
    };

    static constexpr Row runs(int event, Step step) { return Row{event, step}; }
    static constexpr Row completes(int event, const char* result, const fnd::Value& value)
    {
        // Only the address is stored, so the value must be one of the constants above; a temporary
        // would be gone before the event arrives.
        return Row{event, nullptr, result, &value};
    }

    // The handler, a member of the data manager or of these steps, given the answer's dictionary;
    // an answer of another kind completes nothing.
    template <auto handler>
    static void ifDictionary(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        // std::invoke covers both kinds of handler: for a member function m is the object it is
        // called on, for a static step it is the first argument.
        if (const fnd::Dictionary* d = data.asDictionary())
            std::invoke(handler, m, *d);
    }

    // The banner is wrapped in an array of one, the same shape as the empty array that the failure
    // event gives. A null answer completes nothing.
    static void banner(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        if (!data.isNull())
            m.handleDataLayerCallCompleted("DL_BANNER_RETRIEVED", fnd::Value(fnd::Array{data}));
    }

    // The server error first, then the failure of the request's own operation.
    static void requestFailed(WEXLA_DataManager& m, int, int requestId, const fnd::Value&)
    {
        // Server errors have a standing call, so this notification can be posted for every failed
        // request and not just the first.
        m.handleDataLayerCallCompleted("DL_SERVER_ERROR", kFailed);
        if (m.mRequestIdCallbacks.empty())
            return;
        // The event stored when the request was registered is now handled as if it had arrived
        // itself. A friend list request registered with K_EVENT_BRISEL_FRIENDS_FAILED thus
        // completes the friends result with an empty dictionary. Steps reached this way get null
        // data and must cope with it.
        const int* errorEvent = m.mRequestIdCallbacks.find(requestId);
        m.handleEvent(errorEvent ? *errorEvent : 0, requestId, fnd::Value());
    }

    // Serves both the success and the failure event, which differ only in the outcome reported.
    static void facebookLogoutEnded(WEXLA_DataManager& m, int event, int, const fnd::Value&)
    {
        m.handleDataLayerCallCompleted("DL_FB_LOGOUT",
                                       event == K_EVENT_FACEBOOK_LOGGED_OUT ? kSucceeded : kFailed);
        // Cleared in either case, so that cancelAllPendingNetworkRequests no longer spares this
        // id.
        sLogoutFacebookNetworkRequestId() = -1;
    }

    // Logs the arrival even when the answer is not a dictionary, then goes on like the other
    // dictionary steps.
    static void facebookFriends(WEXLA_DataManager& m, int event, int requestId, const fnd::Value& data)
    {
        m.log("FB FRiend Done");
        ifDictionary<&WEXLA_DataManager::handleFacebookFriends>(m, event, requestId, data);
    }

    static void messageTemplate(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // An answer without a message gives the same empty text as the failure event, so observers
        // need not tell the two apart.
        m.handleDataLayerCallCompleted("DL_GET_TEMPLATE_MESSAGE", textOr(&data, "message", kNoText));
    }

    // Every user is known to be an app user or not: the second list.
    static void appUsersKnown(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // The answer itself is not read here. The flags are expected on the users of the new list,
        // which handleFriendList sorts; if that fetch fails, its event completes the friends
        // result with an empty dictionary.
        m.request(m.mSwitchboard.getFriendList(false), K_EVENT_BRISEL_FRIENDS_FAILED);
    }

    // The own user's avatar, when the answer has it.
    static void userAvatars(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        // Compares the users with the own profile and takes the first match. Without a profile, or
        // with an answer of another kind, the record stays as it is but the avatars are still
        // reported as loaded, since other users' pictures may have arrived.
        const fnd::Dictionary* d = data.asDictionary();
        if (d && m.mpMyProfile)
            for (const std::shared_ptr<SocialUser>& user : recordsUnder<SocialUser>(*d, "userInfo"))
                if (user->vymobileUserId == m.mpMyProfile->vymobileUserId) {
                    // Set before the result is completed, so that observers already find the new
                    // avatar in the profile.
                    m.setUserAvatar(user->avatar);
                    break;
                }
        m.handleDataLayerCallCompleted("DL_LOAD_AVATARS", kSucceeded);
    }

    // The anonymous sign-in that ends a sign-out, whether it worked or not.
    static void signedOut(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // Reported as a success for both events: the sign-out counts as done even if the anonymous
        // sign-in after it failed.
        m.handleDataLayerCallCompleted("DL_USER_LOGOUT", kSucceeded);
        // From here on cancelling no longer spares the id.
        sLogoutNetworkRequestId() = -1;
    }

    // "1" signed in, "2" signed in as another identity; the game's record follows.
    static void autoLoggedIn(WEXLA_DataManager& m, int event, int, const fnd::Value&)
    {
        // Together with the "0" of the failed and cancelled events in the table, observers have
        // three outcomes to tell apart.
        m.handleDataLayerCallCompleted("DL_AUTO_LOGIN", fnd::Value(event == K_EVENT_AUTO_LOGIN ? "1" : "2"));
        m.fetchAppGameInfo();
    }

    static void logoMessages(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // The list is passed on as it came; an answer without one gives an empty array.
        m.handleDataLayerCallCompleted("DL_GET_LOGO_MESSAGE", textOr(&data, "logoMessagesData", kEmptyArray));
    }

    static void emailOptIn(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // The setting goes into the profile record and the result carries nothing, so the record
        // must be changed before the completion. Without a status or a profile the old setting
        // stays and the result is completed all the same.
        if (auto status = data["status"].asObjectOf<IdentityEmailOptInStatus>(); status && m.mpMyProfile)
            m.mpMyProfile->emailDiscoverable = status->discoverableByEmail;
        m.handleDataLayerCallCompleted("DL_EMAIL_DISCOVERABLE_RETRIEVED", kEmptyArray);
    }

    static void ownVisibility(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // The server's number is translated first, so the profile holds only the UI's own privacy
        // values. As with the email setting, observers read it from the profile.
        if (m.mpMyProfile)
            m.mpMyProfile->setPrivacy(translatePrivacyFromDataLayer(fnd::intValue(data["privacySetting"])));
        m.handleDataLayerCallCompleted("DL_PROFILE_PRIVACY_RETRIEVED", kEmptyArray);
    }

    // The password's failure is named; without an answer the failure has no reason.
    static void passwordChangeFailed(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        // Changes to the different settings all complete this one result, whose array holds the
        // reasons of a failure. The name has to match the entry in kResults letter for letter, or
        // nothing is completed.
        m.handleDataLayerCallCompleted("DL_SAVE_SETTIGNS_RETRIEVED",
                                       data.isNull() ? kEmptyArray
                                                     : fnd::Value(fnd::Array{fnd::Value("passwordFailure")}));
    }

    // The settings' failures carry the server's error code when there is one.
    static void settingFailed(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        m.log("Results: " + fnd::describe(data));
        const fnd::Dictionary* d = data.asDictionary();
        // Data that is not a dictionary, or a null code, gives an empty array; otherwise the code
        // is its single element.
        const fnd::Value* code = d ? d->find("errorCode") : nullptr;
        m.handleDataLayerCallCompleted("DL_SAVE_SETTIGNS_RETRIEVED",
                                       code && !code->isNull() ? fnd::Value(fnd::Array{*code}) : kEmptyArray);
    }

    static void invitationConfirmed(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // The dates are forgotten before the result is completed, so an observer that fetches the
        // news at once does so without the earlier update date.
        m.resetUpdateDates();
        m.handleDataLayerCallCompleted("DL_ACCEPT_FRIEND_FETCHED", kSucceeded);
    }

    // The former friend's stories leave the news.
    static void friendDeleted(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // The id was kept when the deletion was asked for. The stories go before the result is
        // completed, so observers that rebuild the news no longer find them, and the id is reset
        // so that a later event cannot use it again.
        if (m.mDeleteFriendHaldrim) {
            m.mSwitchboard.deleteNewsFeedsFromUser(*m.mDeleteFriendHaldrim);
            m.mDeleteFriendHaldrim.reset();
        }
        m.handleDataLayerCallCompleted("DL_DELETE_FRIEND_FETCHED", kSucceeded);
    }

    static void friendDeleteFailed(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // The friend stays, so the id is dropped and the stories are left alone.
        m.mDeleteFriendHaldrim.reset();
        m.handleDataLayerCallCompleted("DL_DELETE_FRIEND_FETCHED", kFailed);
    }

    // 2 everyone, 1 no one, 0 unknown.
    static void facebookOptIn(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        if (m.mpMyProfile) {
            // Any other text, or none, gives 0, so an answer the code does not know is shown as
            // unknown and not as a refusal.
            const std::string optin = fnd::stringValue(data["facebookOptin"]);
            m.mpMyProfile->facebookDiscoverable = optin == "EVERYONE" ? 2 : optin == "NO_ONE" ? 1 : 0;
        }
        m.handleDataLayerCallCompleted("DL_FACEBOOK_DISCOVERABLE_RETRIEVED", kEmptyArray);
    }

    static void facebookOptInFailed(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // A value read earlier is no longer relied on after a failed read, so it goes back to
        // unknown. The empty result is the same as on success; the profile tells the difference.
        if (m.mpMyProfile)
            m.mpMyProfile->facebookDiscoverable = 0;
        m.handleDataLayerCallCompleted("DL_FACEBOOK_DISCOVERABLE_RETRIEVED", kEmptyArray);
    }

    static void avatarGallery(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // The gallery is also kept in the manager for later use. A null gallery is stored as null,
        // but observers get an empty array in its place.
        m.mAvatarGallery = data["gallery"];
        m.handleDataLayerCallCompleted("DL_AVATAR_GALLERY_RETRIEVED",
                                       m.mAvatarGallery.isNull() ? kEmptyArray : m.mAvatarGallery);
    }

    static void contactsFailed(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // The dictionary holds neither of the two result lists, unlike a finished search, so
        // observers should look for this key before they read the lists.
        m.handleDataLayerCallCompleted(
            "DL_FRIENDS_SEARCH_RETRIEVED",
            fnd::Value(fnd::Dictionary{{"googleContactsError", fnd::Value("YES")}}));
    }

    static void registrationMessages(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        // Does not go through ifDictionary, because the handler has to log and report even when
        // there is no dictionary.
        m.handleRegistrationMessages(data.asDictionary());
    }

    static void registrationMessagesFailed(WEXLA_DataManager& m, int, int, const fnd::Value& data)
    {
        const fnd::Dictionary* d = data.asDictionary();
        m.log("GetRegistrationMessagesError, resultCode(" +
              fnd::describe(d ? (*d)["errorCode"] : fnd::Value()) + ")");
        // The same telemetry as on success, with empty text where the message id would be.
        m.mSwitchboard.logVyServer(K_TELEMETRY_REGISTRATION_MESSAGES, 18, std::string(), 15, std::nullopt,
                                   m.mSwitchboard.now());
    }

    // The first user's profile fills the record.
    static void userProfile(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        // Only the first entry is looked at. An empty list or a record of another class leaves the
        // profile as it was, and the result is completed with what is already known.
        if (const fnd::Array* users = arrayUnder(data, "userInfo"); users && !users->empty())
            if (auto user = users->front().asObjectOf<SocialUser>())
                m.setProfileData(user->profile());
        m.handleDataLayerCallCompleted("DL_USER_PROFILE_RETRIEVED", m.profileResult());
    }

    static void userProfileFailed(WEXLA_DataManager& m, int, int, const fnd::Value&)
    {
        // A failed fetch still hands out the profile held so far, or an empty dictionary when
        // there is none.
        m.handleDataLayerCallCompleted("DL_USER_PROFILE_RETRIEVED", m.profileResult());
    }

    // Which stories post themselves to the news.
    static void newsPrivacy(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        if (m.mpMyProfile) {
            // The three switches are set together from one answer and read from the profile
            // afterwards, since the result itself is empty.
            m.mpMyProfile->scoresNewsEnabled = fnd::boolValue(data["pelmar_score"]);
            m.mpMyProfile->achievementsNewsEnabled = fnd::boolValue(data["pelmar_achievement"]);
            m.mpMyProfile->gamesPlayedNewsEnabled = fnd::boolValue(data["pelmar_gameplay"]);
        }
        m.handleDataLayerCallCompleted("DL_NEWS_AUTOPOST_RETRIEVED", kEmptyArray);
    }

    // The first message's text; no message completes nothing.
    static void disabledMessage(WEXLA_DataManager& m, const fnd::Dictionary& data)
    {
        const std::vector<std::shared_ptr<RegistrationMessage>> messages =
            recordsUnder<RegistrationMessage>(data, "registrationMessagesData");
        // Unlike the registration messages, the type is not looked at here; a first message
        // without text gives empty text.
        if (!messages.empty())
            m.handleDataLayerCallCompleted(
                "DL_FETCH_PELMAR_DISABLED_MSG",
                messages.front()->m_message.isNull() ? kNoText : messages.front()->m_message);
    }

    static const Row kRows[];
    // The event's row; none for an event that only ends its request.
    static const Row* rowOf(int event);
};

// Each event needs a single row, since rowOf stops at the first match and a second row would never
// be used; apart from that the order is free. Failures give a value of the same general kind as
// the success, such as an empty list or "0", so observers can read both alike. Cancelled logins
// and posts count as failures.
const WEXLA_DataManager::EventSteps::Row WEXLA_DataManager::EventSteps::kRows[] = {
    runs(K_EVENT_BANNER, banner),
    completes(K_EVENT_BANNER_FAILED, "DL_BANNER_RETRIEVED", kEmptyArray),
    runs(K_EVENT_REQUEST_FAILED, requestFailed),
    runs(K_EVENT_NEWS_FEED, ifDictionary<&WEXLA_DataManager::handleNews>),
    completes(K_EVENT_NEWS_FEED_FAILED, "DL_NEWS_UPDATES_RETRIEVED", kEmptyArray),
    completes(K_EVENT_STORY_DELETED, "DL_NEWS_STORY_DELETED", kSucceeded),
    completes(K_EVENT_STORY_DELETE_FAILED, "DL_NEWS_STORY_DELETED", kFailed),
    completes(K_EVENT_FACEBOOK_LOGGED_IN, "DL_FB_LOGIN", kSucceeded),
    completes(K_EVENT_FACEBOOK_LOGIN_FAILED, "DL_FB_LOGIN", kFailed),
    completes(K_EVENT_FACEBOOK_LOGIN_CANCELLED, "DL_FB_LOGIN", kFailed),
    runs(K_EVENT_FACEBOOK_LOGGED_OUT, facebookLogoutEnded),
    runs(K_EVENT_FACEBOOK_LOGOUT_FAILED, facebookLogoutEnded),
    runs(K_EVENT_FACEBOOK_FRIENDS, facebookFriends),
    completes(K_EVENT_FACEBOOK_FRIENDS_FAILED, "DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary),
    runs(K_EVENT_MESSAGE_TEMPLATE, ifDictionary<messageTemplate>),
    completes(K_EVENT_MESSAGE_TEMPLATE_FAILED, "DL_GET_TEMPLATE_MESSAGE", kNoText),
    completes(K_EVENT_FRIEND_INVITED, "DL_ADD_FRIEND_FETCHED", kSucceeded),
    completes(K_EVENT_FRIEND_INVITE_FAILED, "DL_ADD_FRIEND_FETCHED", kFailed),
    completes(K_EVENT_BRISEL_FRIENDS_FAILED, "DL_FRIENDS_RETRIEVED", kEmptyDictionary),
    runs(K_EVENT_BRISEL_FRIENDS, ifDictionary<&WEXLA_DataManager::handleFriendList>),
    runs(K_EVENT_IS_APP_USER, appUsersKnown),
    completes(K_EVENT_IS_APP_USER_FAILED, "DL_FRIENDS_RETRIEVED", kEmptyDictionary),
    runs(K_EVENT_USER_AVATARS, userAvatars),
    completes(K_EVENT_USER_AVATARS_FAILED, "DL_LOAD_AVATARS", kFailed),
    runs(K_EVENT_ANONYMOUS_LOGIN, signedOut),
    runs(K_EVENT_ANONYMOUS_LOGIN_FAILED, signedOut),
    runs(K_EVENT_AUTO_LOGIN, autoLoggedIn),
    runs(K_EVENT_AUTO_LOGIN_IDENTITY_CHANGED, autoLoggedIn),
    completes(K_EVENT_AUTO_LOGIN_FAILED, "DL_AUTO_LOGIN", kFailed),
    completes(K_EVENT_AUTO_LOGIN_CANCELLED, "DL_AUTO_LOGIN", kFailed),
    completes(K_EVENT_FACEBOOK_POSTED, "DL_FACEBOOK_INVITE", kSucceeded),
    completes(K_EVENT_FACEBOOK_POST_FAILED, "DL_FACEBOOK_INVITE", kFailed),
    completes(K_EVENT_FACEBOOK_POST_CANCELLED, "DL_FACEBOOK_INVITE", kFailed),
    runs(K_EVENT_CHALLENGE_FEED, ifDictionary<&WEXLA_DataManager::handleChallenges>),
    completes(K_EVENT_CHALLENGE_FEED_FAILED, "DL_NEWS_CHALLENGES_RETRIEVED", kEmptyArray),
    runs(K_EVENT_LOGO_MESSAGES, ifDictionary<logoMessages>),
    runs(K_EVENT_LOGO_MESSAGES_FAILED, ifDictionary<logoMessages>),
    runs(K_EVENT_PENDING_FRIENDS, ifDictionary<&WEXLA_DataManager::handleSentInvites>),
    completes(K_EVENT_PENDING_FRIENDS_FAILED, "DL_FRIENDS_SENT_INVITES_RETRIEVED", kEmptyArray),
    runs(K_EVENT_RECEIVED_INVITATIONS, ifDictionary<&WEXLA_DataManager::handleReceivedInvites>),
    completes(K_EVENT_RECEIVED_INVITATIONS_FAILED, "DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", kEmptyArray),
    runs(K_EVENT_EMAIL_OPTIN, ifDictionary<emailOptIn>),
    completes(K_EVENT_EMAIL_OPTIN_FAILED, "DL_EMAIL_DISCOVERABLE_RETRIEVED", kEmptyArray),
    runs(K_EVENT_GAMES_OWNED, ifDictionary<&WEXLA_DataManager::handleOwnedGames>),
    completes(K_EVENT_GAMES_OWNED_FAILED, "DL_OWNED_GAMES_RETRIEVED", kEmptyArray),
    runs(K_EVENT_OWN_VISIBILITY, ifDictionary<ownVisibility>),
    completes(K_EVENT_OWN_VISIBILITY_FAILED, "DL_PROFILE_PRIVACY_RETRIEVED", kEmptyArray),
    runs(K_EVENT_USER_SEARCH, ifDictionary<&WEXLA_DataManager::handleUserSearch>),
    completes(K_EVENT_USER_SEARCH_FAILED, "DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary),
    runs(K_EVENT_PASSWORD_CHANGE_FAILED, passwordChangeFailed),
    completes(K_EVENT_PASSWORD_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_FACEBOOK_OPTIN_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_EMAIL_DISCOVERABLE_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_EMAIL_VISIBILITY_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_AVATAR_SET, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_PROFILE_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_VISIBILITY_SET, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    completes(K_EVENT_PRIVACY_CHANGED, "DL_SAVE_SETTIGNS_RETRIEVED", kEmptyArray),
    runs(K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED, settingFailed),
    runs(K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED, settingFailed),
    runs(K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED, settingFailed),
    runs(K_EVENT_AVATAR_SET_FAILED, settingFailed),
    runs(K_EVENT_PROFILE_CHANGE_FAILED, settingFailed),
    runs(K_EVENT_VISIBILITY_SET_FAILED, settingFailed),
    runs(K_EVENT_PRIVACY_CHANGE_FAILED, settingFailed),
    completes(K_EVENT_DOCUMENT_FAILED, "DL_FETCH_HTML_DOCUMENT", kNoText),
    runs(K_EVENT_DOCUMENT, ifDictionary<&WEXLA_DataManager::handleDocument>),
    runs(K_EVENT_INVITATION_CONFIRMED, invitationConfirmed),
    completes(K_EVENT_INVITATION_CONFIRM_FAILED, "DL_ACCEPT_FRIEND_FETCHED", kFailed),
    completes(K_EVENT_INVITATION_REJECTED, "DL_REJECT_FRIEND_FETCHED", kSucceeded),
    completes(K_EVENT_INVITATION_REJECT_FAILED, "DL_REJECT_FRIEND_FETCHED", kFailed),
    runs(K_EVENT_FRIEND_DELETED, friendDeleted),
    runs(K_EVENT_FRIEND_DELETE_FAILED, friendDeleteFailed),
    completes(K_EVENT_USER_BLOCKED, "DL_USER_BLOCKED", kSucceeded),
    completes(K_EVENT_USER_BLOCK_FAILED, "DL_USER_BLOCKED", kFailed),
    runs(K_EVENT_FACEBOOK_OPTIN, ifDictionary<facebookOptIn>),
    runs(K_EVENT_FACEBOOK_OPTIN_FAILED, facebookOptInFailed),
    runs(K_EVENT_DEFAULT_AVATAR_GALLERY, ifDictionary<avatarGallery>),
    completes(K_EVENT_DEFAULT_AVATAR_GALLERY_FAILED, "DL_AVATAR_GALLERY_RETRIEVED", kEmptyArray),
    runs(K_EVENT_USERS_BY_EMAILS, ifDictionary<&WEXLA_DataManager::handleEmailSearch>),
    completes(K_EVENT_USERS_BY_EMAILS_FAILED, "DL_FRIENDS_SEARCH_RETRIEVED", kEmptyDictionary),
    runs(K_EVENT_CONTACTS, ifDictionary<&WEXLA_DataManager::handleGoogleContacts>),
    runs(K_EVENT_CONTACTS_FAILED, contactsFailed),
    runs(K_EVENT_REGISTRATION_MESSAGES, registrationMessages),
    runs(K_EVENT_REGISTRATION_MESSAGES_FAILED, registrationMessagesFailed),
    completes(K_EVENT_USER_REPORTED, "DL_USER_REPORTED", kSucceeded),
    completes(K_EVENT_USER_REPORT_FAILED, "DL_USER_REPORTED", kFailed),
    runs(K_EVENT_USER_PROFILE, ifDictionary<userProfile>),
    runs(K_EVENT_USER_PROFILE_FAILED, userProfileFailed),
    runs(K_EVENT_PRIVACY, ifDictionary<newsPrivacy>),
    completes(K_EVENT_PRIVACY_FAILED, "DL_NEWS_AUTOPOST_RETRIEVED", kEmptyArray),
    runs(K_EVENT_DISABLED_MESSAGE, ifDictionary<disabledMessage>),
};

// A plain walk through the table; null means the event has no result to complete, and handleEvent
// then goes straight to the common tail.
const WEXLA_DataManager::EventSteps::Row* WEXLA_DataManager::EventSteps::rowOf(int event)
{
    for (const Row& row : kRows)
        if (row.event == event)
            return &row;
    return nullptr;
}

// The single entry for events from the switchboard and for the failure events that requestFailed
// passes on. Completing a result may post to observers before this returns, so they can start or
// cancel requests while the event is still being handled.
void WEXLA_DataManager::handleEvent(int event, int requestId, const fnd::Value& data)
{
    if (const EventSteps::Row* row = EventSteps::rowOf(event)) {
        if (row->step)
            row->step(*this, event, requestId, data);
        else
            handleDataLayerCallCompleted(row->result, *row->value);
    }
    // Comes last and also runs for events without a row, so a request never stays pending because
    // its event is unknown here. It also puts the server's message after the operation's own
    // result.
    commonTail(requestId);
}

} // namespace zelk
