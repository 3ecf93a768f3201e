/*
 * Runs friend and invitation work as small state machines built on SocialOperation: a state that
 * is ready to send issues one server call, a waiting state accepts that call's reply, and the
 * reply handler picks the next state or an end state. Once the state reaches K_SUCCESS or beyond,
 * sendCompleteEvent reports the outcome and closes the chained request. The operations share
 * SocialCache: the list requests can start from it and refill or clear it, while accepting or
 * deleting drops the lists that have become outdated. Replies carry their users under "userInfo",
 * which the helpers at the top unpack, sort and wrap again.
 */
#include "FriendRequests.h"

#include <algorithm>

#include "PushEvents.h"
#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/IdentityRecords.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"
#include "zelksocial/SocialUser.h"

namespace zelk {

namespace {

// The users of a user-information reply's "userInfo", in order.
std::vector<std::shared_ptr<SocialUser>> usersIn(const fnd::Value& data)
{
    // Malformed data gives an empty list instead of an error: a reply that is no dictionary, has
    // no "userInfo" array, or holds items of another class adds nothing. Callers therefore test
    // for empty before using front(), and the pointers they get are non-null.
    std::vector<std::shared_ptr<SocialUser>> users;
    const fnd::Dictionary* d = data.asDictionary();
    if (const fnd::Array* list = d ? (*d)["userInfo"].asArray() : nullptr)
        for (const fnd::Value& item : *list)
            if (std::shared_ptr<SocialUser> user = item.asObjectOf<SocialUser>())
                users.push_back(std::move(user));
    return users;
}

fnd::Array toArray(const std::vector<std::shared_ptr<SocialUser>>& users)
{
    fnd::Array out;
    for (const auto& user : users)
        out.push_back(fnd::Value(fnd::ObjectRef(user)));
    return out;
}

fnd::Value userValue(const std::shared_ptr<SocialUser>& user)
{
    // A user that is not known becomes a null value, so the receiver of a game event sees null and
    // not an object reference around an empty pointer.
    return user ? fnd::Value(fnd::ObjectRef(user)) : fnd::Value();
}

} // namespace

void sortUsersByDisplayname(std::vector<std::shared_ptr<SocialUser>>& users)
{
    // The comparison dereferences both pointers, so the list must hold no null; lists from usersIn
    // meet this. The strict "less than zero" is what the sort requires, and the stable sort leaves
    // users with equal names in their reply order.
    std::stable_sort(users.begin(), users.end(),
                     [](const auto& a, const auto& b) { return a->compareDisplayname(*b) < 0; });
}

// Accepting an invitation.

CRAcceptInvite::CRAcceptInvite(SocialFunctions& functions, std::string friendQuorvexId, PushTemplate push)
    : SocialOperation(functions), mFriendQuorvexId(std::move(friendQuorvexId)), mPush(std::move(push))
{
    // Sending states are odd and the matching waiting state is the next even number, written as
    // K_ACCEPT + 1 and so on. With both a push label and the story enabled the path is 1, 2, 3, 4,
    // 5, 6, 7; with neither it is 1, 2, 7. A new step needs two free numbers below K_SUCCESS,
    // because isComplete tests for K_SUCCESS or higher.
    miState = K_ACCEPT;
}

bool CRAcceptInvite::isWaitingToSendNextRequest() const
{
    return miState == K_ACCEPT || miState == K_USER_INFO || miState == K_OWN_AVATAR;
}

void CRAcceptInvite::sendNextRequest()
{
    switch (miState) {
    case K_ACCEPT:
        // Of the three sends this one names K_ERROR as its failure state, because without the
        // acceptance nothing has been achieved.
        startStep(mFunctions.acceptInvitePrivate(mFriendQuorvexId), miState + 1, K_ERROR);
        break;
    case K_USER_INFO:
        // The acceptance stands whatever happens from here on.
        startStep(mFunctions.getUserInfo({mFriendQuorvexId}, std::nullopt), miState + 1, K_SUCCESS);
        break;
    case K_OWN_AVATAR:
        // The own user record is looked up by the current user's id; a missing id is passed as
        // empty text.
        startStep(
            mFunctions.getAvatarsByUserIds({mFunctions.control().getCurrentUser()->quorvexId.value_or("")}),
            miState + 1, K_SUCCESS);
        break;
    default:
        break;
    }
}

bool CRAcceptInvite::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_ACCEPT + 1:
        // The success, the failure and the general request failure are listed for the current step
        // alone, so the event of another step is not taken as this step's reply.
        return pendingReply(
            requestId, event,
            {K_EVENT_INVITATION_CONFIRMED, K_EVENT_INVITATION_CONFIRM_FAILED, K_EVENT_REQUEST_FAILED});
    case K_USER_INFO + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED, K_EVENT_REQUEST_FAILED});
    case K_OWN_AVATAR + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_USER_AVATARS, K_EVENT_USER_AVATARS_FAILED, K_EVENT_REQUEST_FAILED});
    default:
        return false;
    }
}

void CRAcceptInvite::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    // The reply uses up the pending id, so it is reset before the state moves on to a step that
    // will have an id of its own.
    miPendingRequestId = -1;
    // The setting is read afresh on each reply, so the choice after the user lookup can differ
    // from the one made after the acceptance.
    const bool storyEnabled = SocialControl::isAcceptFriendNewsFeedPostEnabled();
    switch (miState) {
    case K_ACCEPT + 1:
        // The reply to the acceptance is what the operation keeps as its result, for success and
        // refusal alike. The later steps do not call keepResults, so a failed lookup cannot
        // replace it.
        keepResults(data);
        if (event != K_EVENT_INVITATION_CONFIRMED) {
            miState = K_ERROR;
            break;
        }
        // The accepted invitation is still in the cached received list, so that list is dropped;
        // CRGetInvites asks the server when it finds no cached array.
        if (SocialCache* cache = mFunctions.cache())
            cache->clearReceivedInvites();
        // The condition groups as (label or story) before the question mark. The user record is
        // needed just for the push and the story, so with neither wanted the operation ends here.
        miState = mPush.label || storyEnabled ? K_USER_INFO : K_SUCCESS;
        break;
    case K_USER_INFO + 1:
        if (event != K_EVENT_USER_INFO) {
            miState = K_SUCCESS;
            break;
        }
        // One id was asked for, so the first record is taken as the inviter. With no user in the
        // reply mFriendHaldrimId stays unset.
        if (const auto users = usersIn(data); !users.empty())
            mFriendHaldrimId = users.front()->vymobileUserId;
        if (mPush.label) {
            const int pushId = mFunctions.sendPushNotification(mFriendHaldrimId.value_or(""), mPush);
            // A negative id means there is no push whose outcome could arrive, so nothing is
            // registered to be ignored. An id of 0 counts as a sent request.
            if (pushId >= 0)
                mEngine.ignoreResponseInBackground(pushId, K_EVENT_PUSH_SENT, K_EVENT_PUSH_FAILED);
        }
        // The story shows the own avatar, which is why its lookup comes before posting and is left
        // out when stories are off.
        miState = storyEnabled ? K_OWN_AVATAR : K_SUCCESS;
        break;
    case K_OWN_AVATAR + 1:
        // If the avatars cannot be had, the story is skipped and the operation still succeeds.
        if (event == K_EVENT_USER_AVATARS)
            postAcceptanceStory();
        miState = K_SUCCESS;
        break;
    default:
        break;
    }
}

void CRAcceptInvite::postAcceptanceStory()
{
    SocialControl& control = mFunctions.control();
    const std::shared_ptr<SocialUser> own = control.getCurrentUser();
    // Uses the id found in the user lookup step, so this must run after it. The inviter may be
    // unknown here, in which case USERNAME2 is set to null.
    const std::shared_ptr<SocialUser> inviter = control.getUserImmediate(mFriendHaldrimId);
    fnd::Dictionary names;
    // USERNAME is the user who accepted and USERNAME2 the one who sent the invitation; swapping
    // them would turn the story's meaning round.
    names.set("USERNAME", own->displayname ? fnd::Value(*own->displayname) : fnd::Value());
    names.set("USERNAME2",
              inviter && inviter->displayname ? fnd::Value(*inviter->displayname) : fnd::Value());
    // The image is optional: without an avatar record, or with one that has no URL, the story is
    // posted without it.
    const std::optional<std::string> image = own->avatar ? own->avatar->imageUrl : std::nullopt;
    const int storyId = mFunctions.postStory(
        own->vymobileUserId, std::string("pelmar_info"), std::string("pelmar_news_friendaccept"), names,
        std::string("vypelmar://friends/myfriends"), std::nullopt, image);
    if (storyId >= 0)
        mEngine.ignoreResponse(storyId, K_EVENT_STORY_POSTED, K_EVENT_POST_STORY_FAILED);
}

void CRAcceptInvite::sendCompleteEvent()
{
    // The waiting caller is told first, then the game gets its own event with the inviter's
    // record, or null if that user is not known. A failure sends no game event.
    // finishChainedRequest comes last on both paths.
    if (miState == K_SUCCESS) {
        sendByCRManager(K_EVENT_INVITATION_CONFIRMED);
        mEngine.switchboard().sendGameEvent(
            K_GAME_EVENT_ACCEPTED, -1,
            userValue(mFunctions.control().getUserImmediateByQuorvexId(mFriendQuorvexId)));
    } else {
        sendByCRManager(K_EVENT_INVITATION_CONFIRM_FAILED);
    }
    finishChainedRequest();
}

// Inviting a friend.

CRInviteFriend::CRInviteFriend(SocialFunctions& functions, std::string friendQuorvexId, int friendSource,
                               PushTemplate push)
    : SocialOperation(functions), mFriendQuorvexId(std::move(friendQuorvexId)), miFriendSource(friendSource),
      mPush(std::move(push))
{
    // The plain path is 1, 2, 5, 6, 7. When the first invitation is refused as blocked and the
    // unblock works, it is 1, 2, 3, 4, 1, 2, 5, 6, 7.
    miState = K_INVITE;
}

bool CRInviteFriend::isWaitingToSendNextRequest() const
{
    return miState == K_INVITE || miState == K_UNBLOCK || miState == K_USER_INFO;
}

void CRInviteFriend::sendNextRequest()
{
    switch (miState) {
    case K_INVITE:
        // This line serves the first invitation and the repeat after an unblock, with the same
        // friend and source.
        startStep(mFunctions.inviteFriendPrivate(mFriendQuorvexId, miFriendSource), miState + 1, K_ERROR);
        break;
    case K_UNBLOCK:
        startStep(mFunctions.unblockUser(mFriendQuorvexId), miState + 1, K_ERROR);
        break;
    case K_USER_INFO:
        // The failure state is K_SUCCESS because the invitation has already been made; the lookup
        // merely supplies the address for the push.
        startStep(mFunctions.getUserInfo({mFriendQuorvexId}, std::nullopt), miState + 1, K_SUCCESS);
        break;
    default:
        break;
    }
}

bool CRInviteFriend::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_INVITE + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_FRIEND_INVITED, K_EVENT_FRIEND_INVITE_FAILED, K_EVENT_REQUEST_FAILED});
    case K_UNBLOCK + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_USER_UNBLOCKED, K_EVENT_USER_UNBLOCK_FAILED, K_EVENT_REQUEST_FAILED});
    case K_USER_INFO + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED, K_EVENT_REQUEST_FAILED});
    default:
        return false;
    }
}

void CRInviteFriend::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    switch (miState) {
    case K_INVITE + 1: {
        const fnd::Dictionary* d = data.asDictionary();
        // Counts as blocked if the event is not the success event and the reply is a dictionary
        // with error code 22011. A network failure without that code falls through to K_ERROR.
        const bool blocked =
            event != K_EVENT_FRIEND_INVITED && d && fnd::intValue((*d)["errorCode"]) == K_ERROR_BLOCKED;
        // One unblock and one new invitation; a second refusal ends the operation with it.
        if (blocked && !mbRetried) {
            miState = K_UNBLOCK;
            break;
        }
        // Reached for a success, another error or a second blocked refusal. The first blocked
        // refusal leaves above without being kept, so a retry that works does not carry the old
        // error.
        keepResults(data);
        miState = event == K_EVENT_FRIEND_INVITED ? K_USER_INFO : K_ERROR;
        break;
    }
    case K_UNBLOCK + 1:
        if (event == K_EVENT_USER_UNBLOCKED) {
            // Set before going back to K_INVITE. Without it, a server that goes on answering 22011
            // would send the operation round the unblock and invite steps without end.
            mbRetried = true;
            miState = K_INVITE;
            break;
        }
        // When the unblock fails, its reply becomes the kept result, in place of the refusal that
        // led to it.
        keepResults(data);
        miState = K_ERROR;
        break;
    case K_USER_INFO + 1:
        if (event == K_EVENT_USER_INFO && mPush.label) {
            const auto users = usersIn(data);
            const std::optional<std::string> haldrimId =
                users.empty() ? std::nullopt : users.front()->vymobileUserId;
            // The push needs a non-empty id. Without one it is left out, and the invitation still
            // counts as successful.
            if (haldrimId && !haldrimId->empty()) {
                const int pushId = mFunctions.sendPushNotification(*haldrimId, mPush);
                if (pushId >= 0)
                    mEngine.ignoreResponseInBackground(pushId, K_EVENT_PUSH_SENT, K_EVENT_PUSH_FAILED);
            }
        }
        miState = K_SUCCESS;
        break;
    default:
        break;
    }
}

void CRInviteFriend::sendCompleteEvent()
{
    // As for accepting, the game event follows the caller's event and is sent on success alone,
    // with a null user if the friend's record is not known.
    if (miState == K_SUCCESS) {
        sendByCRManager(K_EVENT_FRIEND_INVITED);
        mEngine.switchboard().sendGameEvent(
            K_GAME_EVENT_INVITED, -1,
            userValue(mFunctions.control().getUserImmediateByQuorvexId(mFriendQuorvexId)));
    } else {
        sendByCRManager(K_EVENT_FRIEND_INVITE_FAILED);
    }
    finishChainedRequest();
}

// Removing a friend.

CRDeleteFriend::CRDeleteFriend(SocialFunctions& functions, std::string friendQuorvexId)
    : SocialOperation(functions), mFriendQuorvexId(std::move(friendQuorvexId))
{
    miState = K_DELETE;
}

void CRDeleteFriend::sendNextRequest()
{
    // A single call, so the states run 1, 2 and then 3 for success or 4 for failure.
    startStep(mFunctions.deleteFriendPrivate(mFriendQuorvexId), miState + 1, K_ERROR);
}

bool CRDeleteFriend::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_DELETE + 1 &&
           pendingReply(requestId, event,
                        {K_EVENT_FRIEND_DELETED, K_EVENT_FRIEND_DELETE_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRDeleteFriend::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    keepResults(data);
    // A failed removal returns before the cache is touched, so the cached friend ids stay in use.
    if (event != K_EVENT_FRIEND_DELETED) {
        miState = K_ERROR;
        return;
    }
    // Read before the friend list is dropped.
    mpRemovedFriend = mFunctions.control().getUserImmediateByQuorvexId(mFriendQuorvexId);
    // The cached ids still contain the removed friend. Dropping them keeps a later CRGetFriendList
    // from starting with that id.
    if (SocialCache* cache = mFunctions.cache())
        cache->clearCachedAllFriendsIds();
    miState = K_SUCCESS;
}

void CRDeleteFriend::sendCompleteEvent()
{
    if (miState == K_SUCCESS) {
        sendByCRManager(K_EVENT_FRIEND_DELETED);
        mEngine.switchboard().sendGameEvent(K_GAME_EVENT_DELETED, -1, userValue(mpRemovedFriend));
    } else {
        sendByCRManager(K_EVENT_FRIEND_DELETE_FAILED);
    }
    finishChainedRequest();
}

// The friend list.

CRGetFriendList::CRGetFriendList(SocialFunctions& functions, bool forceRefresh) : SocialOperation(functions)
{
    // An empty list is asked again however fresh: friends made since on the other side (an
    // invitation accepted there) clear nothing here, and "no friends" is the answer that misleads.
    SocialCache* cache = mFunctions.cache();
    if (cache && !forceRefresh && !cache->isFriendListStale() && cache->getFriendIdList() &&
        !cache->getFriendIdList()->empty()) {
        // Starting from cached ids skips the first call: the states run 2, 3, 4 instead of 0, 1,
        // 2, 3, 4. The user records are requested in both cases.
        mFriendIds = *cache->getFriendIdList();
        miState = K_USER_INFO;
    } else {
        miState = K_FRIEND_IDS;
    }
}

void CRGetFriendList::sendNextRequest()
{
    if (miState == K_FRIEND_IDS) {
        // The states here are plain numbers starting at 0, each with a named waiting state, and
        // the request id is stored directly without startStep.
        miPendingRequestId = mFunctions.service().getFriendIdListPrivate();
        miState = K_WAIT_FRIEND_IDS;
    } else if (miState == K_USER_INFO) {
        miPendingRequestId = mFunctions.getUserInfo(mFriendIds, std::nullopt);
        miState = K_WAIT_USER_INFO;
    }
}

std::span<const int> CRGetFriendList::getSubRequestIds() const
{
    if (miState == K_WAIT_FRIEND_IDS || miState == K_WAIT_USER_INFO)
        return {&miPendingRequestId, 1};
    return {};
}

bool CRGetFriendList::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_WAIT_FRIEND_IDS:
        return pendingReply(requestId, event,
                            {K_EVENT_FRIEND_IDS, K_EVENT_FRIEND_IDS_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_WAIT_USER_INFO:
        return pendingReply(requestId, event,
                            {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    default:
        return false;
    }
}

void CRGetFriendList::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    // Network errors are sorted out first, as they end in a state of their own that
    // sendCompleteEvent reports as K_EVENT_REQUEST_FAILED and not as a failed friend list.
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == K_EVENT_FRIEND_IDS) {
        // The server's list replaces the ids held so far. A reply that is no array leaves the list
        // empty, and the user step follows all the same.
        mFriendIds.clear();
        if (const fnd::Array* ids = data.asArray())
            for (const fnd::Value& id : *ids)
                mFriendIds.push_back(fnd::stringValue(id));
        if (SocialCache* cache = mFunctions.cache()) {
            // The friend ids have just been renewed, so both invitation lists are dropped too;
            // otherwise an invitation that has since become a friendship could still be served
            // from the cache.
            cache->clearSentInvites();
            cache->clearReceivedInvites();
        }
        miState = K_USER_INFO;
    } else if (event == K_EVENT_USER_INFO) {
        std::vector<std::shared_ptr<SocialUser>> friends = usersIn(data);
        // Sorted before being wrapped, because the result array holds generic values that the
        // comparison cannot take.
        sortUsersByDisplayname(friends);
        setSuccessResult("friendsList", toArray(friends));
        miState = K_SUCCESS;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRGetFriendList::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? K_EVENT_BRISEL_FRIENDS
                    : miState == K_ERROR ? K_EVENT_BRISEL_FRIENDS_FAILED
                                         : int(K_EVENT_REQUEST_FAILED));
    finishChainedRequest();
}

// The pending invitations.

CRGetInvites::CRGetInvites(SocialFunctions& functions, bool sent)
    : SocialOperation(functions), mbSent(sent),
      miSuccess(sent ? K_EVENT_PENDING_FRIENDS : K_EVENT_RECEIVED_INVITATIONS),
      miError(sent ? K_EVENT_PENDING_FRIENDS_FAILED : K_EVENT_RECEIVED_INVITATIONS_FAILED)
{
    // The direction chosen by "sent" settles the cache list, the server call and the pair of
    // completion events, and these must stay in step with one another.
    SocialCache* cache = mFunctions.cache();
    const fnd::Value cached = !cache ? fnd::Value()
                              : sent ? cache->getSentInvites()
                                     : cache->getReceivedInvites();
    // A cached array completes the operation here, with no request sent. An empty array counts as
    // an answer, unlike the empty friend list in CRGetFriendList.
    if (const fnd::Array* invites = cached.asArray()) {
        setSuccessResult("invitations", *invites);
        miState = K_SUCCESS;
    } else {
        miState = K_REQUEST;
    }
}

void CRGetInvites::sendNextRequest()
{
    miPendingRequestId =
        mbSent ? mFunctions.getPendingSentInvitesPrivate() : mFunctions.getPendingReceivedInvitesPrivate();
    miState = K_WAIT;
}

bool CRGetInvites::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    // The two network failures are accepted without looking at the state; the list's own success
    // and failure events count just while waiting in K_WAIT.
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE}))
        return true;
    return miState == K_WAIT && pendingReply(requestId, event, {miSuccess, miError});
}

void CRGetInvites::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (endOnNetworkError(event, K_NETWORK_ERROR))
        return;
    if (event == miSuccess) {
        keepResults(data);
        const fnd::Dictionary* d = data.asDictionary();
        // The cache receives the "invitations" entry alone, while the caller keeps the whole
        // reply. Without a cache, or with a reply that is no dictionary, the request still
        // succeeds and nothing is stored.
        if (SocialCache* cache = mFunctions.cache(); cache && d) {
            if (mbSent)
                cache->updateSentInvites((*d)["invitations"]);
            else
                cache->updateReceivedInvites((*d)["invitations"]);
        }
        miState = K_SUCCESS;
    } else {
        endWithFormattedError(data, K_ERROR);
    }
}

void CRGetInvites::sendCompleteEvent()
{
    sendByCRManager(miState == K_SUCCESS ? miSuccess : miState == K_ERROR ? miError : K_EVENT_REQUEST_FAILED);
    finishChainedRequest();
}

// The users of an invitation list.

CRInviteGetUserInfo::CRInviteGetUserInfo(SocialFunctions& functions, const fnd::Array& invites)
    : SocialOperation(functions)
{
    for (const fnd::Value& item : invites)
        if (std::shared_ptr<IdentityInvite> invite = item.asObjectOf<IdentityInvite>()) {
            // The two vectors run in parallel: index i is the same invitation in both. An
            // invitation without a user or id gets empty text to keep the positions aligned, and
            // items of another class are left out of both.
            mInviteQuorvexIds.push_back(invite->user ? invite->user->quorvexId.value_or("") : std::string());
            mInvites.push_back(std::move(invite));
        }
    miState = K_USER_INFO;
}

void CRInviteGetUserInfo::sendNextRequest()
{
    miPendingRequestId = mFunctions.getUserInfo(mInviteQuorvexIds, std::nullopt);
    miState = K_WAIT;
}

bool CRInviteGetUserInfo::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (pendingReply(requestId, event, {K_EVENT_REQUEST_FAILED}))
        return true;
    return miState == K_WAIT && pendingReply(requestId, event, {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED});
}

void CRInviteGetUserInfo::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event == K_EVENT_REQUEST_FAILED) {
        // Earlier results are wiped, so the network failure is reported without data.
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
        return;
    }
    if (event != K_EVENT_USER_INFO) {
        endWithFormattedError(data, K_ERROR);
        return;
    }
    // Pairs users with invitations by id, one to one. With invitation ids A, B, A and a reply of
    // two A records, the first record goes to index 0 and is marked, the second skips it and goes
    // to index 2; B keeps the user it came with.
    std::vector<bool> matched(mInvites.size(), false);
    for (const std::shared_ptr<SocialUser>& user : usersIn(data))
        for (size_t i = 0; i < mInvites.size(); ++i)
            if (!matched[i] && mInviteQuorvexIds[i] == user->quorvexId.value_or("")) {
                mInvites[i]->user = user;
                matched[i] = true;
                break;
            }
    // Must follow the matching, since sorting mInvites breaks its alignment with
    // mInviteQuorvexIds. Invitations without a user go to the end, and two of them compare as
    // equal, which keeps the ordering valid and avoids a null dereference.
    std::stable_sort(mInvites.begin(), mInvites.end(), [](const auto& a, const auto& b) {
        if (!a->user || !b->user)
            return a->user != nullptr && b->user == nullptr;
        return a->user->compareDisplayname(*b->user) < 0;
    });
    fnd::Array invites;
    for (const auto& invite : mInvites)
        invites.push_back(fnd::Value(fnd::ObjectRef(invite)));
    setSuccessResult("invitations", std::move(invites));
    miState = K_SUCCESS;
}

void CRInviteGetUserInfo::sendCompleteEvent()
{
    // A failure of the user step is a network error for the list request that waits on this id.
    sendByCRManager(miState == K_SUCCESS ? originalSuccessEvent() : K_EVENT_REQUEST_FAILED);
    finishChainedRequest();
}

} // namespace zelk
