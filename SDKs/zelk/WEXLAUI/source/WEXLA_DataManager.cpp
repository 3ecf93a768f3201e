/*
 * Groups pending data calls into batches and posts one notification when every call of a batch has
 * its result. A fetch adds its calls through startBatch; a finished data-layer result is
 * translated to a function name, stored in the waiting calls of that name, and their batches are
 * then checked. Ordinary batches leave the list after their post, while standing ones stay and
 * post again on the next result. The shared instance is built on demand from the switchboard, so
 * setSources has to come before the first getSharedInstance.
 */
#include "zelkui/WEXLA_DataManager.h"

#include <array>
#include <utility>

#include "fnd/NotificationCenter.h"
#include "zelkengine/DebugLog.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_NewsFeed.h"

namespace zelk {

namespace {

// The switchboard is a plain pointer that is not owned here, so it has to outlive the manager
// built on it; the instance is shared because posted notifications also hold it.
struct Sources {
    WEXLA_Switchboard* switchboard = nullptr;
    std::shared_ptr<WEXLA_DataManager> instance;
};

// A local static is built on first use, so callers do not depend on the order in which globals are
// initialised.
Sources& sources()
{
    static Sources s;
    return s;
}

// The catalogue of notification names by type.
constexpr std::array<const char*, 40> kNotifications = {
    "DM_NEWS_UPDATES_DATA_RETRIEVED",
    "DM_NEWS_UPDATES_RETRIEVED",
    "DM_BANNER_RETRIEVED",
    "DM_NEWS_INVITES_DATA_RETRIEVED",
    "DM_NEWS_CHALLENGES_RETRIEVED",
    "DM_FRIENDS_RECEIVED_INVITES_RETRIEVED",
    "DM_MY_FRIENDS_DATA_RETRIEVED",
    "DM_MY_FRIENDS_RETRIEVED",
    "DM_FRIENDS_SENT_INVITES_RETRIEVED",
    "DM_PROFILE_DATA_RETRIEVED",
    "DM_USER_PROFILE_RETRIEVED",
    "DM_OWNED_GAMES_RETRIEVED",
    "DM_AVATAR_GALLERY_RETRIEVED",
    "DM_PROFILE_PRIVACY_RETRIEVED",
    "DM_EMAIL_DISCOVERABLE_RETRIEVED",
    "DM_FACEBOOK_DISCOVERABLE_RETRIEVED",
    "DM_NEWS_AUTOPOST_RETRIEVED",
    "DM_SAVE_SETTINGS_RETRIEVED",
    "DM_FRIENDS_SEARCH_RETRIEVED",
    "DM_FRIENDS_GAMES_RETRIEVED",
    "DM_GET_TEMPLATE_MESSAGE",
    "DM_GET_LOGO_MESSAGE",
    "DM_DELETE_FRIEND_FETCHED",
    "DM_ADD_FRIEND_FETCHED",
    "DM_ACCEPT_FRIEND_FETCHED",
    "DM_REJECT_FRIEND_FETCHED",
    "DM_NEWS_STORY_DELETED",
    "DM_FETCH_HTML_DOCUMENT",
    "DM_USER_BLOCKED",
    "DM_USER_REPORTED",
    "DM_AUTO_LOGIN",
    "DM_FB_LOGIN",
    "DM_FB_LOGOUT",
    "DM_LOAD_AVATARS",
    "DM_FACEBOOK_INVITE",
    "DM_USER_LOGOUT",
    "DM_SERVER_ERROR",
    "DM_CUSTOM_SERVER_ERROR_MSG",
    "DM_FETCH_REGISTRATION_MSG",
    "DM_FETCH_PELMAR_DISABLED_MSG",
};

// Each data-layer result name and the one function name it completes.
constexpr std::array<std::pair<const char*, const char*>, 35> kResults = {{
    {"DL_NEWS_UPDATES_RETRIEVED", "fetchNewsUpdates"},
    {"DL_BANNER_RETRIEVED", "fetchBanner:"},
    {"DL_NEWS_CHALLENGES_RETRIEVED", "fetchNewsChallenges"},
    {"DL_FRIENDS_SENT_INVITES_RETRIEVED", "fetchSentInvites"},
    {"DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", "fetchReceivedInvites"},
    {"DL_FRIENDS_RETRIEVED", "fetchMyFriends"},
    {"DL_FRIENDS_SEARCH_RETRIEVED", "fetchSearchFriendsResult:parameters:"},
    {"DL_USER_PROFILE_RETRIEVED", "fetchUserProfile"},
    {"DL_OWNED_GAMES_RETRIEVED", "fetchOwnedGames"},
    {"DL_AVATAR_GALLERY_RETRIEVED", "fetchAvatarGallery"},
    {"DL_SAVE_SETTIGNS_RETRIEVED", "saveProfileSettings:values:"},
    {"DL_GET_TEMPLATE_MESSAGE", "fetchTemplateMessage:parameters:"},
    {"DL_GET_LOGO_MESSAGE", "fetchLogoMessage:overrideValues:"},
    {"DL_PROFILE_PRIVACY_RETRIEVED", "fetchProfilePrivacy"},
    {"DL_EMAIL_DISCOVERABLE_RETRIEVED", "fetchEmailDiscoverable"},
    {"DL_FACEBOOK_DISCOVERABLE_RETRIEVED", "fetchFBDiscoverable"},
    {"DL_NEWS_AUTOPOST_RETRIEVED", "fetchPostStoryPrivacySettings"},
    {"DL_ADD_FRIEND_FETCHED", "addFriend:"},
    {"DL_ACCEPT_FRIEND_FETCHED", "acceptFriend:"},
    {"DL_REJECT_FRIEND_FETCHED", "rejectFriend:"},
    {"DL_NEWS_STORY_DELETED", "deleteStory:"},
    {"DL_FETCH_HTML_DOCUMENT", "fetchDocument:"},
    {"DL_USER_BLOCKED", "blockUser:"},
    {"DL_USER_REPORTED", "reportUser:withMessage:"},
    {"DL_AUTO_LOGIN", "notifyDeroRurinDone"},
    {"DL_FB_LOGIN", "fbLogin"},
    {"DL_FB_LOGOUT", "fbLogout"},
    {"DL_LOAD_AVATARS", "notifyAvatarsLoaded"},
    {"DL_FACEBOOK_INVITE", "inviteFacebookFriend:"},
    {"DL_USER_LOGOUT", "userLogout"},
    {"DL_SERVER_ERROR", "notifyServerError"},
    {"DL_CUSTOM_SERVER_ERROR_MSG", "notifyCustomServerErrorMessage"},
    {"DL_FETCH_REGISTRATION_MSG", "fetchRegistrationMessage"},
    {"DL_FETCH_PELMAR_DISABLED_MSG", "fetchPelmarDisabledMessage"},
    {"DL_DELETE_FRIEND_FETCHED", "deleteFriend:"},
}};

// These are the notifications that the standingCall wrappers register. A new standing call needs
// its name here too, or its batch is removed after the first post and dropped by
// cancelAllPendingNetworkRequests.
bool isStanding(const std::string& notification)
{
    return notification == "DM_AUTO_LOGIN" || notification == "DM_LOAD_AVATARS" ||
           notification == "DM_SERVER_ERROR" || notification == "DM_CUSTOM_SERVER_ERROR_MSG";
}

} // namespace

// A free function, because the switchboard is given a plain function pointer; it looks the manager
// up for each event instead of keeping a pointer to one.
void VyMTX_EventHandler(int event, int requestId, const fnd::Value& data)
{
    WEXLA_DataManager::getSharedInstance().handleEvent(event, requestId, data);
}

void WEXLA_DataManager::setSources(WEXLA_Switchboard* switchboard)
{
    sources().switchboard = switchboard;
}

WEXLA_DataManager& WEXLA_DataManager::getSharedInstance()
{
    Sources& s = sources();
    // The switchboard is dereferenced without a check, so it must be set by now. Later calls
    // return the same instance, and a switchboard set afterwards does not reach it.
    if (!s.instance)
        s.instance = std::make_shared<WEXLA_DataManager>(*s.switchboard);
    return *s.instance;
}

void WEXLA_DataManager::destroySharedInstance()
{
    // This clears the switchboard pointer along with the instance, so setSources is needed again
    // before the next getSharedInstance. The two logout ids are statics that would outlive the
    // manager, hence their separate reset.
    sources() = Sources();
    sLogoutFacebookNetworkRequestId() = -1;
    sLogoutNetworkRequestId() = -1;
}

// Unlike getSharedInstance this creates nothing: the result is null before the first use and after
// destroySharedInstance.
WEXLA_DataManager* WEXLA_DataManager::existingInstance()
{
    return sources().instance.get();
}

// Returns a reference so that callers can assign the id; -1 means no such request is running.
int& WEXLA_DataManager::sLogoutFacebookNetworkRequestId()
{
    static int id = -1;
    return id;
}

int& WEXLA_DataManager::sLogoutNetworkRequestId()
{
    static int id = -1;
    return id;
}

WEXLA_DataManager::WEXLA_DataManager(WEXLA_Switchboard& switchboard) : mSwitchboard(switchboard)
{
    mSwitchboard.registerHandler(&VyMTX_EventHandler);
    mCalls.reserve(K_CALL_ROOM);
    mSpareCalls.reserve(K_CALL_ROOM);
    // The spare calls are built up front with room for their names, so that takeCall can normally
    // refill one instead of allocating. The capacity reserved above is also the limit releaseCall
    // checks before it keeps another call.
    for (size_t i = 0; i < K_CALL_ROOM; ++i) {
        auto call = std::make_shared<WEXLA_DataCall>();
        call->mFunctionName.reserve(K_CALL_NAME_ROOM);
        call->mNotificationName.reserve(K_CALL_NAME_ROOM);
        mSpareCalls.push_back(std::move(call));
    }
    maCompletedBatches.reserve(K_CALL_ROOM);
    mRequestIdCallbacks.reserve(K_REQUEST_EVENT_ROOM);
    // Any hardware name containing "iPad" gives 1, and every other name gives 0.
    mDeviceType = mSwitchboard.getHardwareVersion().find("iPad") != std::string::npos ? 1 : 0;
}

std::string WEXLA_DataManager::getNotificationTypeAsString(int type)
{
    // The type is a position in the table, so the order of its entries must not change: 0 gives
    // "DM_NEWS_UPDATES_DATA_RETRIEVED", 30 gives "DM_AUTO_LOGIN", and -1 or 40 gives an empty
    // string.
    if (type < 0 || type >= int(kNotifications.size()))
        return std::string();
    return kNotifications[size_t(type)];
}

const char* WEXLA_DataManager::callbackNameOf(std::string_view resultName)
{
    // The match is exact, colons included: "DL_BANNER_RETRIEVED" gives "fetchBanner:", and a call
    // started as "fetchBanner" would never be completed. The returned pointer refers to the static
    // table and stays valid.
    for (const auto& [result, function] : kResults)
        if (resultName == result)
            return function;
    return nullptr;
}

std::optional<std::string>
WEXLA_DataManager::getCallbackNameFromNotificationName(const std::string& resultName)
{
    if (const char* function = callbackNameOf(resultName))
        return std::string(function);
    return std::nullopt;
}

// The pending set serves cancelling; the id-to-event map lets a general request failure be turned
// into the failure event of this request's own operation.
void WEXLA_DataManager::registerRequestWithErrorCallback(int requestId, int errorEvent)
{
    mPendingRequests.insert(requestId);
    mRequestIdCallbacks.set(requestId, errorEvent);
}

void WEXLA_DataManager::removePendingRequest(int requestId)
{
    mPendingRequests.erase(requestId);
}

std::shared_ptr<WEXLA_DataCall> WEXLA_DataManager::takeCall(const char* function, const char* notification)
{
    // With the spares used up a new call is made, so the number of open calls is not limited by
    // the pool.
    if (mSpareCalls.empty())
        return WEXLA_DataCall::dataCallForFunction(function, mBatchIncrementer, notification);
    std::shared_ptr<WEXLA_DataCall> call = std::move(mSpareCalls.back());
    mSpareCalls.pop_back();
    // A reused call still has its former names, batch and completion flag, so each is overwritten;
    // its data was already cleared by releaseCall.
    call->mFunctionName.assign(function);
    call->mNotificationName.assign(notification);
    call->mBatchId = mBatchIncrementer;
    call->mIsComplete = false;
    return call;
}

void WEXLA_DataManager::releaseCall(std::shared_ptr<WEXLA_DataCall>&& call)
{
    // A call a screen or a test still holds keeps its result for them.
    if (call.use_count() != 1 || mSpareCalls.size() == mSpareCalls.capacity()) {
        call.reset();
        return;
    }
    // Clearing the result lets go of its records now instead of when the call is next used.
    call->mData = fnd::Value();
    mSpareCalls.push_back(std::move(call));
}

// Removes the matching calls in one pass and moves the kept ones down in order. With calls A, B, C
// and only B dropped, C moves to index 1 and the list shrinks to 2.
template <class Drop>
void WEXLA_DataManager::dropCalls(Drop drop)
{
    size_t kept = 0;
    for (size_t i = 0; i < mCalls.size(); ++i) {
        if (drop(std::as_const(*mCalls[i]))) {
            // Either branch of releaseCall leaves this slot empty, so the slot can be overwritten
            // or cut off below.
            releaseCall(std::move(mCalls[i]));
            continue;
        }
        // The test avoids moving a pointer onto itself while nothing has been dropped yet.
        if (kept != i)
            mCalls[kept] = std::move(mCalls[i]);
        ++kept;
    }
    mCalls.resize(kept);
}

// All functions in the list get the same batch number, since the counter only advances after the
// loop. The shared notification is therefore posted once, when the last of them completes.
void WEXLA_DataManager::startBatch(std::initializer_list<const char*> functions, const char* notification)
{
    for (const char* function : functions)
        mCalls.push_back(takeCall(function, notification));
    ++mBatchIncrementer;
}

void WEXLA_DataManager::logJoined(std::initializer_list<std::string_view> pieces)
{
    // The pieces are joined only when logging is on, and into a kept string whose room is reused.
    if (!mSwitchboard.isLogging())
        return;
    mLogLine.clear();
    for (const std::string_view piece : pieces)
        mLogLine.append(piece);
    mSwitchboard.printLog(mLogLine);
}

void WEXLA_DataManager::handleDataLayerCallCompleted(std::string_view resultName, const fnd::Value& result)
{
    completeCalls(resultName, result, nullptr);
}

void WEXLA_DataManager::handleDataLayerCallCompleted(std::string_view resultName, fnd::Value&& result)
{
    completeCalls(resultName, result, &result);
}

// Gives the result to every waiting call of the function, across batches, then checks those
// batches. The movable pointer is null or refers to the same object as result, so the move must
// come after the last copy.
void WEXLA_DataManager::completeCalls(std::string_view resultName, const fnd::Value& result,
                                      fnd::Value* movable)
{
    const char* const function = callbackNameOf(resultName);
    if (!function)
        return;
    // This completion's batches go on top of the stack and leave it when it is done.
    const size_t first = maCompletedBatches.size();
    // Two batches waiting for the same function both need the result: the earlier calls get copies
    // and the last match takes the original.
    const std::shared_ptr<WEXLA_DataCall>* last = nullptr;
    for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls)
        if (call->mFunctionName == function)
            last = &call;
    for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls) {
        if (call->mFunctionName != function)
            continue;
        call->mIsComplete = true;
        if (movable && &call == last)
            call->mData = std::move(*movable);
        else
            call->mData = result;
        maCompletedBatches.push_back(call->mBatchId);
        logJoined({"Handle: Call: ", call->mFunctionName, " ::: Complete: 1"});
    }
    const size_t end = maCompletedBatches.size();
    // Posting can lead to another completion, which pushes onto the same vector and may reallocate
    // it. Indexes stay valid where iterators would not, and the nested run trims the vector back
    // to its own start.
    for (size_t i = first; i < end; ++i)
        dispatchEventIfBatchComplete(maCompletedBatches[i]);
    maCompletedBatches.resize(first);
}

void WEXLA_DataManager::dispatchEventIfBatchComplete(int batchId)
{
    // The batch's last call; held while the notification is posted, so that its name outlives
    // observers that cancel the batches or start new ones.
    std::shared_ptr<WEXLA_DataCall> last;
    // One incomplete call ends the check without a post. If a batch holds two functions, the first
    // result stops here and the second one posts. A batch number listed twice finds no calls the
    // second time once the batch has been removed.
    for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls) {
        if (call->mBatchId != batchId)
            continue;
        logJoined({"Dispatch: Call: ", call->mFunctionName, " ::: Complete: ", call->mIsComplete ? "1" : "0",
                   " ::: BatchId: ", DecimalText(batchId).view(),
                   " Notification: ", call->mNotificationName});
        if (!call->mIsComplete)
            return;
        last = call;
    }
    if (!last)
        return;
    // A finished batch's results move into its notification; a standing call keeps its own.
    const bool standing = isStanding(last->mNotificationName);
    logJoined({"Dispatching notification: ", last->mNotificationName, " ::: batch complete: 1"});
    postBatch(batchId, last->mNotificationName, standing);
    if (standing)
        return;
    // The extra reference has to go first, or releaseCall would see the call as still held and
    // discard it instead of keeping it as a spare.
    last.reset();
    // The batch's calls leave the list, the others keep their order.
    dropCalls([this, batchId](const WEXLA_DataCall& call) {
        if (call.mBatchId != batchId)
            return false;
        logJoined({"Removing: Call: ", call.mFunctionName, " ::: Complete: ", call.mIsComplete ? "1" : "0",
                   " ::: BatchId: ", DecimalText(batchId).view(), " Notification: ", call.mNotificationName});
        return true;
    });
}

// Posts the results keyed by function name. The caller decides between copying and moving them,
// because a standing call's data must remain in the call.
void WEXLA_DataManager::postBatch(int batchId, const std::string& notification, bool standing)
{
    const auto resultOf = [standing](WEXLA_DataCall& call) {
        return standing ? fnd::Value(call.mData) : fnd::Value(std::move(call.mData));
    };
    // The notification's object is the manager only when this is the shared instance; for another
    // instance it is null.
    std::shared_ptr<WEXLA_DataManager> self = sources().instance.get() == this ? sources().instance : nullptr;
    fnd::Value object = self ? fnd::Value(fnd::ObjectRef(self)) : fnd::Value();
    // An observer of a running post can cause this one. The kept notification is still being read
    // then, so a nested post builds its own dictionary.
    if (mbPosting) {
        fnd::Dictionary results;
        for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls)
            if (call->mBatchId == batchId)
                results.set(call->mFunctionName, resultOf(*call));
        fnd::NotificationCenter::defaultCenter().post(notification, std::move(object), std::move(results));
        return;
    }
    // The kept results are refilled in place when they hold the batch's function names in order.
    fnd::Dictionary& results = mPosting.userInfo;
    size_t index = 0;
    bool same = true;
    // Compares the batch's names with the kept keys by position. Repeating the same batch reuses
    // its entries; a different name, order or count clears them, so no key of an earlier batch is
    // posted.
    for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls) {
        if (call->mBatchId != batchId)
            continue;
        same = same && index < results.size() && results.entries()[index].first == call->mFunctionName;
        ++index;
    }
    if (!same || index != results.size())
        results.clear();
    for (const std::shared_ptr<WEXLA_DataCall>& call : mCalls) {
        if (call->mBatchId != batchId)
            continue;
        if (fnd::Value* slot = results.find(call->mFunctionName))
            *slot = resultOf(*call);
        else
            results.set(call->mFunctionName, resultOf(*call));
    }
    mPosting.name.assign(notification);
    mPosting.object = std::move(object);
    mbPosting = true;
    fnd::NotificationCenter::defaultCenter().post(mPosting);
    mbPosting = false;
    // The results' records and the manager itself are let go; the keys stay for the next post,
    // and the friend lists' room for the next friend list.
    mPosting.object = fnd::Value();
    // Only the values are emptied, so walking the entries stays valid. The friends result is set
    // aside before its slot is cleared, unless a spare is already kept.
    for (const fnd::Dictionary::Entry& entry : results.entries())
        if (fnd::Value* slot = results.find(entry.first)) {
            if (entry.first == "fetchMyFriends" && mSpareFriendLists.isNull())
                mSpareFriendLists = std::move(*slot);
            *slot = fnd::Value();
        }
}

// The two pointers refer into the returned value, so the caller may use them only while it still
// holds that value.
fnd::Value WEXLA_DataManager::takeFriendLists(fnd::Array*& has, fnd::Array*& dontHave)
{
    fnd::Value lists = std::move(mSpareFriendLists);
    mSpareFriendLists = fnd::Value();
    fnd::Dictionary* dictionary = lists.asDictionary();
    fnd::Value* kept[2] = {nullptr, nullptr};
    if (dictionary && dictionary->size() == 2 && dictionary->entries()[0].first == "resultHas" &&
        dictionary->entries()[1].first == "resultDontHave") {
        kept[0] = dictionary->find("resultHas");
        kept[1] = dictionary->find("resultDontHave");
    }
    // A kept value of another shape, such as the empty dictionary of a failed fetch, is replaced
    // by a fresh pair of arrays. The keys are set in the order that the test above expects.
    if (!kept[0] || !kept[0]->asArray() || !kept[1] || !kept[1]->asArray()) {
        fnd::Dictionary fresh;
        fresh.set("resultHas", fnd::Value(fnd::Array()));
        fresh.set("resultDontHave", fnd::Value(fnd::Array()));
        lists = fnd::Value(std::move(fresh));
        dictionary = lists.asDictionary();
        kept[0] = dictionary->find("resultHas");
        kept[1] = dictionary->find("resultDontHave");
    }
    has = kept[0]->asArray();
    dontHave = kept[1]->asArray();
    has->clear();
    dontHave->clear();
    return lists;
}

void WEXLA_DataManager::checkAndRemoveNotification(const std::optional<std::string>& resultName)
{
    if (!resultName)
        return;
    const std::optional<std::string> function = getCallbackNameFromNotificationName(*resultName);
    if (!function)
        return;
    // Removes only the first call of that function, whatever its batch, and posts nothing.
    for (auto it = mCalls.begin(); it != mCalls.end(); ++it) {
        if ((*it)->mFunctionName == *function) {
            log("Removing Call: " + (*it)->mFunctionName + " ::: Function: " + *function);
            mCalls.erase(it);
            return;
        }
    }
}

void WEXLA_DataManager::standingCall(const char* resultName, const char* functionName,
                                     const char* notification)
{
    // Registering again replaces the earlier call. Without this, each registration would add a
    // batch and one result would be posted several times.
    checkAndRemoveNotification(std::string(resultName));
    startBatch({functionName}, notification);
}

void WEXLA_DataManager::notifyDeroRurinDone()
{
    standingCall("DL_AUTO_LOGIN", "notifyDeroRurinDone", "DM_AUTO_LOGIN");
}

void WEXLA_DataManager::notifyAvatarsLoaded()
{
    standingCall("DL_LOAD_AVATARS", "notifyAvatarsLoaded", "DM_LOAD_AVATARS");
}

void WEXLA_DataManager::notifyServerError()
{
    standingCall("DL_SERVER_ERROR", "notifyServerError", "DM_SERVER_ERROR");
}

void WEXLA_DataManager::notifyCustomServerErrorMessage()
{
    standingCall("DL_CUSTOM_SERVER_ERROR_MSG", "notifyCustomServerErrorMessage",
                 "DM_CUSTOM_SERVER_ERROR_MSG");
}

void WEXLA_DataManager::cancelAllPendingNetworkRequests()
{
    // Works on a copy, so the loop holds even if cancelling a request takes its id out of the set.
    const RequestIds pending = mPendingRequests;
    for (int requestId : pending) {
        // A logout under way is left to finish. The test against -1 keeps an unset id from
        // matching anything.
        if (sLogoutFacebookNetworkRequestId() != -1 && requestId == sLogoutFacebookNetworkRequestId())
            continue;
        if (sLogoutNetworkRequestId() != -1 && requestId == sLogoutNetworkRequestId())
            continue;
        mSwitchboard.cancelNetworkRequest(requestId);
    }
    mPendingRequests.clear();
    // Ordinary calls go without a notification, while the standing ones stay to receive later
    // logins, avatars and server errors.
    dropCalls([](const WEXLA_DataCall& call) { return !isStanding(call.mNotificationName); });
}

void WEXLA_DataManager::resetUpdateDates()
{
    mNewsFeedLastUpdateDate.reset();
    mNewsFeedLastUpdateDatePending.reset();
}

void WEXLA_DataManager::setUser(const SocialUser& user)
{
    // Replaces the whole profile record, so details set on the former one do not carry over.
    mpMyProfile = WEXLA_MyProfile::initWithSocialUser(user);
    if (!mpMyProfile->isAvatarFetched()) {
        const int requestId = mSwitchboard.getAvatarsByUserIds({mpMyProfile->quorvexId.value_or("")});
        request(requestId, K_EVENT_USER_AVATARS_FAILED);
    }
}

void WEXLA_DataManager::setProfileData(std::shared_ptr<IdentityUserProfile> profile)
{
    // Without a profile record the data is dropped, so setUser has to come first.
    if (mpMyProfile)
        mpMyProfile->setProfile(std::move(profile));
}

void WEXLA_DataManager::setUserAvatar(std::shared_ptr<IdentityAvatar> avatar)
{
    if (mpMyProfile)
        mpMyProfile->avatar = std::move(avatar);
}

std::optional<WEXLA_ChallengeStory> WEXLA_DataManager::challengeStory(const fnd::Value& value)
{
    // A value that does not hold a news row gives no story; missing ids within a row become empty
    // strings.
    const std::shared_ptr<WEXLA_NewsFeed> row = value.asObjectOf<WEXLA_NewsFeed>();
    if (!row)
        return std::nullopt;
    return WEXLA_ChallengeStory{row->mHaldrimId.value_or(""), row->mChallengeable, row->mSellId.value_or(""),
                                row->mNewsFeedId.value_or("")};
}

fnd::Value WEXLA_DataManager::myProfile()
{
    return mpMyProfile ? fnd::Value(fnd::ObjectRef(mpMyProfile)) : fnd::Value();
}

std::shared_ptr<SocialUser> WEXLA_DataManager::getUserImmediate(const std::string& haldrimId)
{
    return mSwitchboard.getUserImmediate(haldrimId);
}

std::shared_ptr<SocialUser> WEXLA_DataManager::getUserImmediateByQuorvexId(const std::string& quorvexId)
{
    return mSwitchboard.getUserImmediateByQuorvexId(quorvexId);
}

} // namespace zelk
