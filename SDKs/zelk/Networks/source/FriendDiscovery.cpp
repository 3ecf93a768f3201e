/*
 * Turns lists of outside friends, contacts and player ids into lists carrying social user records,
 * with every lookup run as a small state machine. sendNextRequest starts a step and stores its
 * request id, isWaitingForResponseFromRequestId accepts a reply only in a waiting state and for
 * that id, and handleResponseFromRequestId fills mCompletedResults and picks the next state. When
 * the request is complete, sendCompleteEvent hands the results on, through the engine's events or
 * the Social_Info hub, and then finishes the request. Two lookups can be complete as soon as they
 * are constructed, when the cache or a missing login already settles the outcome.
 */
#include "FriendDiscovery.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelknetworks/Social_Info.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// A search step takes the first code of its pair as success; the second code, like
// K_EVENT_REQUEST_FAILED, ends the request in error.
constexpr int K_EVENT_USERS_BY_FACEBOOK_ID = 213;
constexpr int K_EVENT_USERS_BY_FACEBOOK_ID_FAILED = 214;
constexpr int K_EVENT_EMAIL_SEARCH = 229;
constexpr int K_EVENT_EMAIL_SEARCH_FAILED = 230;

bool isOneOf(int event, std::initializer_list<int> events)
{
    for (int e : events)
        if (e == event)
            return true;
    return false;
}

// The records of the key's array of the reply.
template <class Record>
std::vector<std::shared_ptr<Record>> recordsIn(const fnd::Value& data, const char* key)
{
    // Stays empty when the reply is no dictionary or has no array under the key. Items that are
    // not of the wanted record type are skipped, so the result can be shorter than the array.
    std::vector<std::shared_ptr<Record>> out;
    const fnd::Dictionary* d = data.asDictionary();
    if (const fnd::Array* list = d ? (*d)[key].asArray() : nullptr)
        for (const fnd::Value& item : *list)
            if (auto record = item.asObjectOf<Record>())
                out.push_back(std::move(record));
    return out;
}

// A copy of the reply's dictionary (an empty one for any other reply).
fnd::Dictionary dictionaryOf(const fnd::Value& data)
{
    // A copy lets a handler add and remove keys while the reply it was given stays unchanged, and
    // carries the reply's other entries over into the results.
    const fnd::Dictionary* d = data.asDictionary();
    return d ? *d : fnd::Dictionary();
}

} // namespace

// The common part.

DiscoveryRequest::DiscoveryRequest(SocialFunctions& functions)
    : ChainedRequest(functions.sdk().engine()), mFunctions(functions)
{
}

void DiscoveryRequest::deliver(int event)
{
    // If the step was refused before a reply came, mCompletedResults still has its default value,
    // so the error event then carries no details.
    mEngine.eventsSendByCRManager(event, getOriginalRequestId(), mCompletedResults);
}

void NamedStepRequest::await(int requestId, const char* waitingStep)
{
    // A negative id means the call was refused and no reply will follow, so waiting for one would
    // never end. An id of -1 therefore makes the request complete at once, in error.
    if (requestId < 0) {
        miPendingRequestId = -1;
        mState = K_STEP_COMPLETE_ERROR;
        return;
    }
    miPendingRequestId = requestId;
    mState = waitingStep;
}

void NumberedStepRequest::await(int requestId)
{
    // The same rule with numbers: an id of 12 moves the state from 1 to 2, while an id of -1 moves
    // it from 1 straight to 4, past the waiting step.
    if (requestId < 0) {
        miPendingRequestId = -1;
        m_State = K_ERROR;
        return;
    }
    miPendingRequestId = requestId;
    m_State = K_WAIT;
}

// Facebook friends.

CRGetFacebookFriends::CRGetFacebookFriends(SocialFunctions& functions, Social_Info& hub,
                                           std::vector<std::shared_ptr<FacebookUser>> facebookFriends)
    : NamedStepRequest(functions), mHub(hub), m_FacebookFriendsResults(std::move(facebookFriends))
{
}

void CRGetFacebookFriends::sendNextRequest()
{
    // A friend without a Facebook id is entered as an empty text, so the array has one entry per
    // friend.
    fnd::Array ids;
    for (const auto& friendUser : m_FacebookFriendsResults)
        ids.push_back(fnd::Value(friendUser->facebookId.value_or("")));
    await(mFunctions.getRegisteredUsersByFacebookId(ids), K_STEP_WAITING_FOR_WEXLA_USERS);
}

bool CRGetFacebookFriends::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // The step is tested along with the id because miPendingRequestId is -1 while nothing is
    // outstanding, and a request id of -1 would then pass pending().
    return mState == K_STEP_WAITING_FOR_WEXLA_USERS && pending(requestId) &&
           isOneOf(event, {K_EVENT_USERS_BY_FACEBOOK_ID, K_EVENT_USERS_BY_FACEBOOK_ID_FAILED,
                           K_EVENT_REQUEST_FAILED});
}

void CRGetFacebookFriends::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event != K_EVENT_USERS_BY_FACEBOOK_ID) {
        mCompletedResults = fnd::Value();
        // The hub gets nullopt after a failed search, whereas a successful search over no friends
        // gives it an empty array.
        mHub.setFbFriendsArray(std::nullopt);
        mState = K_STEP_COMPLETE_ERROR;
        return;
    }
    const auto registered = recordsIn<SocialUser>(data, "userInfo");
    fnd::Array friends;
    for (const auto& friendUser : m_FacebookFriendsResults) {
        // The link is put on a copy, so the FacebookUser objects passed to the constructor are not
        // changed.
        std::shared_ptr<FacebookUser> copy = FacebookUser::withFacebookUser(*friendUser);
        // Clears any link brought along from the source, so a friend without a match now does not
        // keep an older one.
        copy->socialUser = nullptr;
        // The first registered user with the same Facebook id wins. With friends F1, F2, F3 and
        // registered users F3, F1 the list still reads F1, F2, F3, and only F2 has no socialUser.
        for (const auto& user : registered)
            if (user->facebookId == friendUser->facebookId) {
                copy->socialUser = user;
                break;
            }
        friends.push_back(fnd::Value(fnd::ObjectRef(copy)));
    }
    // The bare matches under userInfo give way to the linked friends, while the reply's remaining
    // entries pass through to the listener.
    fnd::Dictionary results = dictionaryOf(data);
    results.remove("userInfo");
    results.set("friendsList", friends);
    mCompletedResults = fnd::Value(std::move(results));
    // The array is still needed here, which is why it was not moved into the results above.
    // Setting it now, before sendCompleteEvent runs, means the hub already has the new list when
    // the success event goes out.
    mHub.setFbFriendsArray(friends);
    mState = K_STEP_COMPLETE_SUCCESS;
}

void CRGetFacebookFriends::sendCompleteEvent()
{
    deliver(mState == K_STEP_COMPLETE_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

// Registered users by Facebook id.

CRGetRegisteredUsersByFacebookId::CRGetRegisteredUsersByFacebookId(
    SocialFunctions& functions, std::vector<std::shared_ptr<SocialUser>> searchResults)
    : NamedStepRequest(functions), m_FBIdSearchResults(std::move(searchResults))
{
}

void CRGetRegisteredUsersByFacebookId::sendNextRequest()
{
    // The ids keep the order of the search results, with an empty text for a result that has no
    // Quorvex id.
    std::vector<std::string> quorvexIds;
    for (const auto& result : m_FBIdSearchResults)
        quorvexIds.push_back(result->quorvexId.value_or(""));
    await(mFunctions.getUserInfo(quorvexIds, std::nullopt), K_STEP_WAITING_FOR_USER_INFO);
}

bool CRGetRegisteredUsersByFacebookId::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return mState == K_STEP_WAITING_FOR_USER_INFO && pending(requestId) &&
           isOneOf(event, {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRGetRegisteredUsersByFacebookId::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    // Taken before the event is checked, so that on failure the error event still carries whatever
    // entries the reply had.
    fnd::Dictionary results = dictionaryOf(data);
    if (event != K_EVENT_USER_INFO) {
        mCompletedResults = fnd::Value(std::move(results));
        mState = K_STEP_COMPLETE_ERROR;
        return;
    }
    const auto users = recordsIn<SocialUser>(data, "userInfo");
    // The outer loop runs over the search results, so they set the order, and a result without a
    // user record drops out. For results Q1, Q2 and two records of Q2, the list holds two entries,
    // both for Q2.
    fnd::Array list;
    // Every user record of the same Quorvex id, not only the first.
    for (const auto& result : m_FBIdSearchResults)
        for (const auto& user : users)
            if (user->quorvexId == result->quorvexId) {
                // The Facebook id comes from the search result, and writing it to a copy leaves
                // the reply's own record as it was.
                std::shared_ptr<SocialUser> copy = SocialUser::withSocialUser(*user);
                copy->facebookId = result->facebookId;
                list.push_back(fnd::Value(fnd::ObjectRef(copy)));
            }
    // Replaces the reply's own userInfo under the same key, so a listener finds only the completed
    // copies there.
    results.set("userInfo", std::move(list));
    mCompletedResults = fnd::Value(std::move(results));
    mState = K_STEP_COMPLETE_SUCCESS;
}

void CRGetRegisteredUsersByFacebookId::sendCompleteEvent()
{
    deliver(mState == K_STEP_COMPLETE_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

// Web contacts.

CRGetGoogleContacts::CRGetGoogleContacts(SocialFunctions& functions,
                                         std::vector<std::shared_ptr<GoogleUser>> contacts)
    : NamedStepRequest(functions), m_GoogleContactResults(std::move(contacts))
{
}

void CRGetGoogleContacts::sendNextRequest()
{
    std::vector<std::string> emails;
    // Contacts without an address cannot be searched and are left out here, but
    // handleResponseFromRequestId still lists them, unlinked by this search.
    for (const auto& contact : m_GoogleContactResults)
        if (contact->email)
            emails.push_back(*contact->email);
    await(mFunctions.searchUsersByEmail(emails), K_STEP_WAITING_FOR_WEXLA_USERS);
}

bool CRGetGoogleContacts::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return mState == K_STEP_WAITING_FOR_WEXLA_USERS && pending(requestId) &&
           isOneOf(event, {K_EVENT_EMAIL_SEARCH, K_EVENT_EMAIL_SEARCH_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRGetGoogleContacts::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event != K_EVENT_EMAIL_SEARCH) {
        mCompletedResults = fnd::Value();
        mState = K_STEP_COMPLETE_ERROR;
        return;
    }
    const auto registered = recordsIn<SocialUser>(data, "registeredUsersData");
    fnd::Array contacts;
    for (const auto& contact : m_GoogleContactResults) {
        // The test for a present address matters because two empty optionals compare equal:
        // without it, a contact lacking an e-mail would be linked to the first user lacking one.
        // The first match ends the search.
        for (const auto& user : registered)
            if (contact->email && user->email == contact->email) {
                // Unlike the Facebook lookup, this writes to the contact object itself, so whoever
                // shares the GoogleUser pointer sees the link too.
                contact->socialUser = user;
                break;
            }
        contacts.push_back(fnd::Value(fnd::ObjectRef(contact)));
    }
    fnd::Dictionary results = dictionaryOf(data);
    results.remove("userInfo");
    results.set("contactsList", std::move(contacts));
    mCompletedResults = fnd::Value(std::move(results));
    mState = K_STEP_COMPLETE_SUCCESS;
}

void CRGetGoogleContacts::sendCompleteEvent()
{
    deliver(mState == K_STEP_COMPLETE_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

// Users of this game.

CRIsAppUser::CRIsAppUser(SocialFunctions& functions, std::vector<std::string> haldrimIds)
    : NumberedStepRequest(functions), m_HaldrimIds(std::move(haldrimIds))
{
    // Only ids without a cached answer are asked for. A cached "no" counts as an answer, and
    // without a cache every id is requested.
    SocialCache* cache = mFunctions.cache();
    for (const std::string& id : m_HaldrimIds)
        if (!cache || !cache->getIsAppUserWithHaldrimId(id))
            m_HaldrimIdsToRequest.push_back(id);
    // With nothing left to ask, which includes an empty id list, the request starts out complete
    // and sendNextRequest is not due.
    if (m_HaldrimIdsToRequest.empty()) {
        buildSuccessResults();
        m_State = K_SUCCESS;
    }
}

void CRIsAppUser::sendNextRequest()
{
    fnd::Array ids;
    for (const std::string& id : m_HaldrimIdsToRequest)
        ids.push_back(fnd::Value(id));
    await(mFunctions.sdk().requests().isAppUserPrivate(ids));
}

bool CRIsAppUser::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return m_State == K_WAIT && pending(requestId) &&
           isOneOf(event, {K_EVENT_IS_APP_USER, K_EVENT_IS_APP_USER_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRIsAppUser::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event != K_EVENT_IS_APP_USER) {
        mCompletedResults = autoFormatWexlaErrorResults(data);
        m_State = K_ERROR;
        return;
    }
    SocialCache* cache = mFunctions.cache();
    std::vector<std::string> appUsers;
    const fnd::Dictionary* d = data.asDictionary();
    if (const fnd::Array* uids = d ? (*d)["uids"].asArray() : nullptr)
        for (const fnd::Value& uid : *uids)
            appUsers.push_back(fnd::stringValue(uid));
    // Sorts all the original ids, not just the requested ones. Say A is cached as true, B as false
    // and C is unknown: only C is asked for, and a reply naming C gives app users C, A and
    // non-users B.
    std::vector<std::string> notAppUsers;
    for (const std::string& id : m_HaldrimIds) {
        if (std::find(appUsers.begin(), appUsers.end(), id) != appUsers.end())
            continue;
        // An id answered from the cache was not part of the request, so its absence from the reply
        // proves nothing. Without this check A in the example would be stored as a non-user.
        if (cache && cache->getIsAppUserWithHaldrimId(id) == std::optional<bool>(true))
            appUsers.push_back(id);
        else
            notAppUsers.push_back(id);
    }
    // The cache must be updated before the results are built, since buildSuccessResults reads the
    // user records back from it.
    if (cache)
        cache->updateIsAppUserCache(appUsers, notAppUsers);
    buildSuccessResults();
    m_State = K_SUCCESS;
}

void CRIsAppUser::buildSuccessResults()
{
    // Ids for which the cache yields no record are skipped, so the list may be shorter than
    // m_HaldrimIds. Without a cache it is empty, still with result code "0".
    fnd::Array users;
    if (SocialCache* cache = mFunctions.cache())
        for (const auto& user : cache->getFullSocialUserWithQuorvexIds(std::nullopt, m_HaldrimIds))
            if (user)
                users.push_back(fnd::Value(fnd::ObjectRef(user)));
    mCompletedResults = fnd::Value(fnd::Dictionary{{"userInfo", std::move(users)}, {"resultCode", "0"}});
}

void CRIsAppUser::sendCompleteEvent()
{
    deliver(m_State == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

// The users of a leaderboard.

CRPostUserListStatsGetUserInfo::CRPostUserListStatsGetUserInfo(
    SocialFunctions& functions, Social_Info& hub, std::optional<std::vector<std::string>> quorvexIds,
    std::vector<std::string> haldrimIds)
    : NumberedStepRequest(functions), mHub(hub), m_QuorvexIds(std::move(quorvexIds)),
      m_HaldrimIds(std::move(haldrimIds))
{
}

void CRPostUserListStatsGetUserInfo::sendNextRequest()
{
    // Absent Quorvex ids are passed as an empty list, leaving the Haldrim ids to name the users.
    await(mFunctions.getUserInfo(m_QuorvexIds.value_or(std::vector<std::string>()), m_HaldrimIds));
}

bool CRPostUserListStatsGetUserInfo::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return m_State == K_WAIT && pending(requestId) &&
           isOneOf(event, {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRPostUserListStatsGetUserInfo::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    // The whole reply is kept for both outcomes: sendCompleteEvent takes the user list from it on
    // success and sends it as the error's results otherwise.
    mCompletedResults = data;
    m_State = event == K_EVENT_USER_INFO ? K_SUCCESS : K_ERROR;
}

void CRPostUserListStatsGetUserInfo::sendCompleteEvent()
{
    if (m_State == K_SUCCESS) {
        // The hub sends the leaderboard under this request id.
        mHub.setRequestId(getOriginalRequestId());
        // A reply without a userInfo array is handed over as an empty list, so the hub is called
        // on every success.
        const fnd::Dictionary* d = mCompletedResults.asDictionary();
        const fnd::Array* users = d ? (*d)["userInfo"].asArray() : nullptr;
        mHub.didReceiveUserInfo(users ? *users : fnd::Array(), "wexla");
    } else {
        deliver(originalErrorEvent());
    }
    finishChainedRequest();
}

// The friend list for the friends' statistics.

CRSocialInfoGetFriendInfo::CRSocialInfoGetFriendInfo(SocialFunctions& functions, Social_Info& hub)
    : NumberedStepRequest(functions), mHub(hub)
{
    // The function keeps a reference to the social functions, which must therefore outlive this
    // request.
    getFriendList = [&functions] { return functions.getFriendList(false); };
}

void CRSocialInfoGetFriendInfo::sendNextRequest()
{
    // An unset function yields -1, which await treats like any refused call.
    await(getFriendList ? getFriendList() : -1);
}

bool CRSocialInfoGetFriendInfo::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return m_State == K_WAIT && pending(requestId) &&
           isOneOf(event, {K_EVENT_BRISEL_FRIENDS, K_EVENT_BRISEL_FRIENDS_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRSocialInfoGetFriendInfo::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    mCompletedResults = data;
    m_State = event == K_EVENT_BRISEL_FRIENDS ? K_SUCCESS : K_ERROR;
}

void CRSocialInfoGetFriendInfo::sendCompleteEvent()
{
    // Success sends no event from here: the hub receives the list together with the original
    // request id and takes over.
    if (m_State == K_SUCCESS) {
        mHub.didReceiveFriendsList(recordsIn<SocialUser>(mCompletedResults, "friendsList"), "wexla",
                                   getOriginalRequestId());
    } else {
        // Every friends' statistics request waiting for the list ends with this error.
        for (const int requestId : mHub.getRequestIdsFromFriendsLeaderboardQueue())
            mEngine.eventsSendByCRManager(originalErrorEvent(), requestId, mCompletedResults);
        // Emptied only after the error has gone to the queued ids, so that they are not answered
        // again by a later list request.
        mHub.clearFriendsLeaderboardQueue();
    }
    finishChainedRequest();
}

// A friend's achievements.

CRGetFriendAchievements::CRGetFriendAchievements(SocialFunctions& functions, const Social_Info& hub,
                                                 std::string haldrimId)
    : DiscoveryRequest(functions), m_HaldrimId(std::move(haldrimId))
{
    // The login check comes first, so even a cached Brisel id does not lead to a request without
    // authentication. The state goes straight to 6 with the error results already in place. With a
    // login, a cached id starts at step 3, and otherwise the state stays at 1 to look the id up.
    if (!hub.isBriselAuthenticated()) {
        mCompletedResults =
            fnd::Value(createStandardErrorDictionary("", "", std::to_string(K_ERROR_NOT_AUTHENTICATED),
                                                     "User not authenticated with social server", ""));
        m_State = K_ERROR;
    } else if (const std::optional<std::string> briselId = mappedBriselId()) {
        m_BriselId = *briselId;
        m_State = K_GET_ACHIEVEMENTS;
    }
}

std::optional<std::string> CRGetFriendAchievements::mappedBriselId() const
{
    // A missing cache looks the same as an unknown id, so the constructor then leaves the id
    // lookup as the first step.
    SocialCache* cache = mFunctions.cache();
    return cache ? cache->getHaldrimIdBriselIdMapping(m_HaldrimId) : std::nullopt;
}

void CRGetFriendAchievements::sendNextRequest()
{
    // Called once per send step: state 1 asks for the Brisel id, state 3 uses m_BriselId, which
    // must have been filled by then.
    const int requestId = m_State == K_GET_BRISEL_ID
                              ? mFunctions.getBriselIds({m_HaldrimId})
                              : mFunctions.sdk().requests().getFriendAchievementsByBriselId(m_BriselId);
    if (requestId < 0) {
        m_State = K_ERROR;
        return;
    }
    miPendingRequestId = requestId;
    // Moves from a send step to its waiting step, 1 to 2 or 3 to 4. This relies on the gaps
    // between the enum values, so a new step needs a free number after it.
    ++m_State;
}

bool CRGetFriendAchievements::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // One pending id serves both steps, so the state decides which events count: an achievements
    // event is not accepted while the id lookup is waiting.
    if (!pending(requestId))
        return false;
    if (m_State == K_GET_BRISEL_ID + 1)
        return isOneOf(event, {K_EVENT_ID_PAIRS, K_EVENT_ID_PAIRS_FAILED, K_EVENT_REQUEST_FAILED});
    if (m_State == K_GET_ACHIEVEMENTS + 1)
        return isOneOf(event, {K_EVENT_ACHIEVEMENTS, K_EVENT_ACHIEVEMENTS_FAILED, K_EVENT_REQUEST_FAILED});
    return false;
}

void CRGetFriendAchievements::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (m_State == K_GET_BRISEL_ID + 1) {
        // The id is read from the cache and not from the reply, so the mapping must have been
        // stored there before this event is handled.
        const std::optional<std::string> briselId =
            event == K_EVENT_ID_PAIRS ? mappedBriselId() : std::nullopt;
        if (briselId) {
            m_BriselId = *briselId;
            // Returns to a send step, so the request is not complete and sendNextRequest runs a
            // second time, now for the achievements.
            m_State = K_GET_ACHIEVEMENTS;
        } else {
            // A lookup that succeeded without giving a mapping gets an error of its own, -1006,
            // while a failed lookup passes its reply on unchanged.
            mCompletedResults =
                event == K_EVENT_ID_PAIRS
                    ? fnd::Value(createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_BRISEL_ID),
                                                               "No Brisel ID for this Haldrim ID", ""))
                    : data;
            m_State = K_ERROR;
        }
        return;
    }
    // Reached only from state 4, as the id lookup has returned above.
    mCompletedResults = data;
    m_State = event == K_EVENT_ACHIEVEMENTS ? K_SUCCESS : K_ERROR;
}

void CRGetFriendAchievements::sendCompleteEvent()
{
    deliver(m_State == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent());
    finishChainedRequest();
}

} // namespace zelk
