// The social service's event handler: every result of the module passes one step chosen by its
// event (users built from their maps, invitations, the cache kept in step with the friend list),
// which names the event and result the game receives or holds the result back; what is delivered
// has its error results formatted once.

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// An id text that is non-empty with a non-zero 64-bit value.
bool isUsableId(const fnd::Value& value)
{
    // A null value is turned down before any conversion is tried.
    if (value.isNull())
        return false;
    // Both tests are needed: the text "0" is not empty, yet its number is zero and the id is
    // refused, while "42" passes both.
    const std::string text = fnd::stringValue(value);
    return !text.empty() && fnd::longLongValue(fnd::Value(text)) != 0;
}

bool isNonEmptyText(const fnd::Value& value)
{
    // Only a value that already is text counts. Unlike isUsableId(), nothing is converted here, so
    // a number under the key is refused.
    const std::string* text = value.asString();
    return text && !text->empty();
}

// The data's dictionary with the list under the key replaced.
fnd::Value withList(const fnd::Dictionary& data, const char* key, fnd::Array list)
{
    // The change is made on a copy because the incoming data is const and shared with the caller.
    // Every other key, such as a result code, reaches the game untouched.
    fnd::Dictionary copy = data;
    copy.set(key, std::move(list));
    return fnd::Value(std::move(copy));
}

// None when the data is not a dictionary or the key holds no list. A list that is found therefore
// proves that data.asDictionary() is not null, and the steps below rely on this when they
// dereference it without another check.
const fnd::Array* listUnder(const fnd::Value& data, const char* key)
{
    const fnd::Dictionary* d = data.asDictionary();
    return d ? (*d)[key].asArray() : nullptr;
}

} // namespace

// What a step makes of a result: the event and the result the game receives.
struct SocialService::Delivery {
    // This may differ from the event that came in: a renewed token with a non-zero result code
    // leaves as a renewal failure.
    int event;
    fnd::Value result;
};

// One static function for each kind of result, all with the same signature so that kRows can hold
// them as plain function pointers. As a nested type it may use the service's private members. An
// empty Outcome means that the step has handed the result on or dropped it, and that handleEvent()
// must deliver nothing.
struct SocialService::EventSteps {
    using Outcome = std::optional<Delivery>;
    using Step = Outcome (*)(SocialService& service, int event, int requestId, const fnd::Value& data);

    struct Row {
        int event;
        Step step;
        // A success whose users are marked as friends or not waits for a stale friend list; this
        // is its failure event. 0: it does not wait.
        int waitsWithError = 0;
    };

    // Also what handleEvent() runs for an event that has no row.
    static Outcome asItIs(SocialService&, int event, int, const fnd::Value& data)
    {
        return Delivery{event, data};
    }

    // The incoming event is replaced, so the game sees a network failure as an ordinary failed
    // request with the same data.
    static Outcome networkFailure(SocialService&, int, int, const fnd::Value& data)
    {
        return Delivery{K_EVENT_REQUEST_FAILED, data};
    }

    static Outcome authTokenRenewed(SocialService&, int event, int, const fnd::Value& data)
    {
        // The reply can report a failure under the success event, so the code inside decides. With
        // resultCode 5 the game gets the failure event, with 0 it gets the event that came in;
        // data that is no dictionary keeps its event as well. The data itself is passed on in each
        // case.
        const fnd::Dictionary* d = data.asDictionary();
        return Delivery{d && fnd::intValue((*d)["resultCode"]) != 0 ? int(K_EVENT_AUTH_TOKEN_RENEWAL_FAILED)
                                                                    : event,
                        data};
    }

    // The signed-in user's record beside the map it came from.
    static Outcome signedIn(SocialService& service, int event, int, const fnd::Value& data)
    {
        // Data that is no dictionary, or has no "user" map, is still delivered, only without
        // "userInfo".
        fnd::Value result = data;
        if (const fnd::Dictionary* d = data.asDictionary()) {
            fnd::Dictionary copy = *d;
            // Passing true for the friend flag makes the builder read the Facebook and hardware
            // ids, which it may hold back for other users. It also marks the player's own record
            // as a friend.
            if (const fnd::Dictionary* user = (*d)["user"].asDictionary())
                copy.set("userInfo",
                         fnd::ObjectRef(SocialUser::fromWexlaDictionary(*user, true, std::string("email"))));
            result = fnd::Value(std::move(copy));
        }
        // Setting the user name runs this step too, so it also renews the login time.
        if (service.mpCache)
            service.mpCache->setLoginTime();
        return Delivery{event, result};
    }

    static Outcome registered(SocialService&, int event, int, const fnd::Value& data)
    {
        const fnd::Dictionary* d = data.asDictionary();
        // Both lookups fall through to null, so one test covers data that is no dictionary and
        // data without a user. A failed registration without a user map thus goes out unchanged.
        const fnd::Dictionary* user = d ? (*d)["user"].asDictionary() : nullptr;
        if (!user)
            return Delivery{event, data};
        fnd::Dictionary copy = *d;
        // Added beside "user", which stays in the result as it came.
        copy.set("userInfo", fnd::ObjectRef(SocialUser::fromWexlaDictionary(*user, true, std::nullopt)));
        return Delivery{event, fnd::Value(std::move(copy))};
    }

    static Outcome usersOfUserInfo(SocialService& service, int event, int, const fnd::Value& data)
    {
        // Serves the user info and search results, successes and failures alike; data without the
        // list comes back unchanged.
        return Delivery{event, service.withUsersOf(data, "userInfo")};
    }

    // Users with an id and an address; a missing user name is the Wexla one, a missing display
    // name the user name.
    static Outcome registeredUsers(SocialService& service, int event, int, const fnd::Value& data)
    {
        // An absent or empty list is passed on as it is, so an error result keeps all its details
        // for deliver() to format.
        const fnd::Array* list = listUnder(data, "registeredUsersData");
        if (!list || list->empty())
            return Delivery{event, data};
        fnd::Array users;
        for (const fnd::Value& item : *list) {
            const fnd::Dictionary* map = item.asDictionary();
            // Entries that fail a test are left out, so the delivered list can be shorter than the
            // one received and positions in the two do not match.
            if (!map || !isUsableId((*map)["quorvexId"]) || !isNonEmptyText((*map)["email"]))
                continue;
            // The friend mark is read from the cached friend list at this moment, which is why a
            // success waits in park() while that list is stale.
            auto user = SocialUser::fromWexlaDictionary(*map, service.isFriendId((*map)["quorvexId"]),
                                                        std::string("email"));
            // The order matters: the display name falls back on a user name that may just have
            // been filled in. With neither name in the map but a "wexlaUsername" of "sam", both
            // become "sam".
            if (!user->username)
                user->username = textOf((*map)["wexlaUsername"]);
            if (!user->displayname)
                user->displayname = user->username;
            users.push_back(fnd::Value(fnd::ObjectRef(user)));
        }
        // The dereference holds because a list was found under the key.
        return Delivery{event, withList(*data.asDictionary(), "registeredUsersData", std::move(users))};
    }

    // The bulk search's matches with an id and an address, as the registered users.
    static Outcome usersByEmails(SocialService& service, int event, int, const fnd::Value& data)
    {
        // The bulk search uses other key names than the registered users do, so the user is filled
        // by hand here and not through fromWexlaDictionary().
        const fnd::Array* list = listUnder(data, "bulkEmailSearchResults");
        if (!list || list->empty())
            return Delivery{event, data};
        fnd::Array users;
        for (const fnd::Value& item : *list) {
            const fnd::Dictionary* map = item.asDictionary();
            if (!map || !isUsableId((*map)["userId"]) || !isNonEmptyText((*map)["emailAddress"]))
                continue;
            auto user = std::make_shared<SocialUser>();
            user->quorvexId = fnd::stringValue((*map)["userId"]);
            user->email = textOf((*map)["emailAddress"]);
            user->displayname = textOf((*map)["displayName"]);
            // Without a cache isFriendId() is false, so the users found are then all marked as not
            // friends.
            user->is_friend = service.isFriendId((*map)["userId"]) ? K_FLAG_YES : K_FLAG_NO;
            users.push_back(fnd::Value(fnd::ObjectRef(user)));
        }
        // The users go under "registeredUsersData", so the game reads both kinds of search in one
        // way. The raw matches stay in the result under their own key.
        return Delivery{event, withList(*data.asDictionary(), "registeredUsersData", std::move(users))};
    }

    // A success goes on to complete the invitees' users, under the one success event.
    static Outcome sentInvites(SocialService& service, int event, int requestId, const fnd::Value& data)
    {
        // The entries of the list are plain ids here, not maps as in receivedInvites(), so each
        // invitee starts as a user with nothing but an id.
        fnd::Array invites;
        if (const fnd::Array* ids = listUnder(data, "invitations"))
            for (const fnd::Value& id : *ids) {
                auto invite = std::make_shared<IdentitySentInvite>();
                invite->user = std::make_shared<SocialUser>();
                invite->user->quorvexId = fnd::stringValue(id);
                invites.push_back(fnd::Value(fnd::ObjectRef(invite)));
            }
        // The link returning true means it has taken over the request and will complete the users,
        // so nothing is delivered now. If it is unset or returns false, or the event is the
        // failure, the game gets the raw data at once.
        if (event == K_EVENT_PENDING_FRIENDS && service.mLinks.inviteUserInfo &&
            service.mLinks.inviteUserInfo(requestId, K_EVENT_PENDING_FRIENDS, K_EVENT_PENDING_FRIENDS,
                                          invites))
            return std::nullopt;
        return Delivery{event, data};
    }

    // The inviters go into the cache; a success goes on to complete their users.
    static Outcome receivedInvites(SocialService& service, int event, int requestId, const fnd::Value& data)
    {
        // The two lists are filled in step: the ids are for the cache, the invites for the link
        // that completes their users.
        fnd::Array invites;
        std::vector<std::string> ids;
        if (const fnd::Array* list = listUnder(data, "invitations"))
            for (const fnd::Value& item : *list) {
                const fnd::Dictionary* invitation = item.asDictionary();
                if (!invitation)
                    continue;
                auto invite = std::make_shared<IdentityReceivedInvite>();
                invite->user = std::make_shared<SocialUser>();
                invite->user->quorvexId = fnd::stringValue((*invitation)["userId"]);
                // The dereference is valid because the id was assigned on the line before.
                ids.push_back(*invite->user->quorvexId);
                invites.push_back(fnd::Value(fnd::ObjectRef(invite)));
            }
        // This happens before the link is asked, so the cache knows the inviters even when the
        // result is then held back. It depends on the ids and not on the event, and with no ids
        // the cache is not touched.
        if (!ids.empty() && service.mpCache)
            service.mpCache->updateInvites(ids);
        // Unlike the sent invitations, a failed completion has its own event here, passed as the
        // third argument.
        if (event == K_EVENT_RECEIVED_INVITATIONS && service.mLinks.inviteUserInfo &&
            service.mLinks.inviteUserInfo(requestId, K_EVENT_RECEIVED_INVITATIONS,
                                          K_EVENT_RECEIVED_INVITATIONS_FAILED, invites))
            return std::nullopt;
        return Delivery{event, data};
    }

    static Outcome invitationConfirmed(SocialService& service, int event, int, const fnd::Value& data)
    {
        if (service.mpCache) {
            // The inviter has been answered and is no longer pending. The player now has a new
            // friend, so the cached friend ids are out of date and are dropped as well.
            service.mpCache->removeCurrentInviter();
            service.mpCache->clearCachedAllFriendsIds();
        }
        return Delivery{event, data};
    }

    static Outcome invitationRejected(SocialService& service, int event, int, const fnd::Value& data)
    {
        // A rejection leaves the friend list as it was, so the cached ids are kept.
        if (service.mpCache)
            service.mpCache->removeCurrentInviter();
        return Delivery{event, data};
    }

    // A confirmation or a rejection that failed keeps the inviter for another try.
    static Outcome invitationAnswerFailed(SocialService& service, int event, int, const fnd::Value& data)
    {
        if (service.mpCache)
            service.mpCache->cancelCurrentInviter();
        return Delivery{event, data};
    }

    static Outcome userBlocked(SocialService& service, int event, int, const fnd::Value& data)
    {
        // Blocking can take a user out of the friends, so the cached ids can no longer be relied
        // on.
        if (service.mpCache)
            service.mpCache->clearCachedAllFriendsIds();
        return Delivery{event, data};
    }

    // The personas with an id go on to the Facebook lookup that asked, success or not.
    static Outcome facebookUsers(SocialService& service, int event, int requestId, const fnd::Value& data)
    {
        // On a failure or an empty reply this stays empty and is still passed to the link, so the
        // lookup that is waiting learns that its request has ended.
        std::vector<std::shared_ptr<SocialUser>> users;
        if (const fnd::Array* list = listUnder(data, "bulkPersonas"))
            for (const fnd::Value& item : *list) {
                const fnd::Dictionary* map = item.asDictionary();
                // A persona without a usable id cannot be tied to a user, so it is skipped.
                if (!map || !isUsableId((*map)["userId"]))
                    continue;
                auto user = std::make_shared<SocialUser>();
                user->facebookId = textOf((*map)["facebookId"]);
                user->quorvexId = fnd::stringValue((*map)["userId"]);
                users.push_back(user);
            }
        // The request id lets the link find the lookup that asked. When it returns false the
        // request was not one of its own and the game gets the raw result.
        if (service.mLinks.usersByFacebookId && service.mLinks.usersByFacebookId(requestId, users))
            return std::nullopt;
        return Delivery{event, data};
    }

    // Mapping a Facebook id answers nobody.
    static Outcome dropped(SocialService&, int, int, const fnd::Value&) { return std::nullopt; }

    // The friend list goes to the cache and its waiting requests, never to the game.
    static Outcome friendIdsFailed(SocialService& service, int event, int requestId, const fnd::Value& data)
    {
        // The cache is emptied first, so that code run by the error link or by a waiting request
        // does not read ids from before the failure.
        if (service.mpCache)
            service.mpCache->clearCachedAllFriendsIds();
        if (service.mLinks.friendListUpdateError)
            service.mLinks.friendListUpdateError();
        service.answerChained(requestId, event, data);
        return std::nullopt;
    }

    static Outcome friendIds(SocialService& service, int event, int requestId, const fnd::Value& data)
    {
        // The same ids in two forms: strings for the cache, values for the chained requests.
        // Entries that are not maps are skipped in both.
        std::vector<std::string> ids;
        fnd::Array idValues;
        if (const fnd::Array* users = listUnder(data, "users"))
            for (const fnd::Value& user : *users)
                if (const fnd::Dictionary* entry = user.asDictionary()) {
                    ids.push_back(fnd::stringValue((*entry)["userId"]));
                    idValues.push_back(fnd::Value(ids.back()));
                }
        // The count is logged only while the link says that it has not been, and the link is told
        // right afterwards, so later refreshes of the list do not log it again.
        if (service.mLinks.hasFriendCountBeenLogged && !service.mLinks.hasFriendCountBeenLogged()) {
            service.logFriendCount(ids.size());
            if (service.mLinks.setHasFriendCountBeenLogged)
                service.mLinks.setHasFriendCountBeenLogged();
        }
        // This must come before friendListUpdated(): work set off there may ask isFriendId(),
        // which reads the cache and would otherwise mark users by the old list.
        if (service.mpCache)
            service.mpCache->setCachedAllFriendsIds(ids);
        if (service.mLinks.friendListUpdated)
            service.mLinks.friendListUpdated();
        // A waiting request receives the bare list of ids on success, but the data as it came on
        // failure.
        service.answerChained(requestId, event, fnd::Value(idValues));
        return std::nullopt;
    }

    static const Row kRows[];

    // The row of the event; none passes the result on as it is.
    static const Row* rowOf(int event);
};

// Four successes carry a failure event in the third column and may wait for the friend list. Their
// failures share the same step but have 0 there, so they go through at once. To add an event, add
// a row; the order of the rows matters only if an event is listed twice, as the first match wins.
const SocialService::EventSteps::Row SocialService::EventSteps::kRows[] = {
    {K_EVENT_SOCIAL_NETWORK_FAILURE, networkFailure},
    {K_EVENT_AUTH_TOKEN_RENEWED, authTokenRenewed},
    {K_EVENT_AUTHENTICATED, signedIn},
    {K_EVENT_USER_NAME_SET, signedIn},
    {K_EVENT_USER_INFO, usersOfUserInfo, K_EVENT_USER_INFO_FAILED},
    {K_EVENT_USER_INFO_FAILED, usersOfUserInfo},
    {K_EVENT_USER_SEARCH, usersOfUserInfo, K_EVENT_USER_SEARCH_FAILED},
    {K_EVENT_USER_SEARCH_FAILED, usersOfUserInfo},
    {K_EVENT_REGISTERED_USERS_BY_EMAIL, registeredUsers, K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED},
    {K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED, registeredUsers},
    {K_EVENT_USERS_BY_EMAILS, usersByEmails, K_EVENT_USERS_BY_EMAILS_FAILED},
    {K_EVENT_USERS_BY_EMAILS_FAILED, usersByEmails},
    {K_EVENT_PENDING_FRIENDS, sentInvites},
    {K_EVENT_PENDING_FRIENDS_FAILED, sentInvites},
    {K_EVENT_RECEIVED_INVITATIONS, receivedInvites},
    {K_EVENT_RECEIVED_INVITATIONS_FAILED, receivedInvites},
    {K_EVENT_INVITATION_CONFIRMED, invitationConfirmed},
    {K_EVENT_INVITATION_CONFIRM_FAILED, invitationAnswerFailed},
    {K_EVENT_INVITATION_REJECT_FAILED, invitationAnswerFailed},
    {K_EVENT_INVITATION_REJECTED, invitationRejected},
    {K_EVENT_USER_BLOCKED, userBlocked},
    {K_EVENT_USERS_BY_FACEBOOK_IDS, facebookUsers},
    {K_EVENT_USERS_BY_FACEBOOK_IDS_FAILED, facebookUsers},
    {K_EVENT_USER_REGISTERED, registered},
    {K_EVENT_FACEBOOK_USER_MAPPED, dropped},
    {K_EVENT_FACEBOOK_USER_MAPPING_FAILED, dropped},
    {K_EVENT_FRIEND_IDS_FAILED, friendIdsFailed},
    {K_EVENT_FRIEND_IDS, friendIds},
};

const SocialService::EventSteps::Row* SocialService::EventSteps::rowOf(int event)
{
    // The array's bound is known here because its definition stands above, so the loop follows any
    // row added there.
    for (const Row& row : kRows)
        if (row.event == event)
            return &row;
    return nullptr;
}

// Entry point for the results of the module. The event picks a row, a row that waits may be
// parked, and otherwise the step runs and its delivery, if there is one, goes to the game.
void SocialService::handleEvent(int event, int requestId, const fnd::Value& data, bool delayed)
{
    // Results that arrive while the service is not started are dropped without touching the cache
    // or the links.
    if (!mbStarted)
        return;
    const EventSteps::Row* row = EventSteps::rowOf(event);
    // Parking comes before the step because the step marks friends from the cache. The data is
    // kept in its raw form, since no step has run on it.
    if (row && row->waitsWithError && park(event, row->waitsWithError, requestId, data))
        return;
    const std::optional<Delivery> delivery =
        row ? row->step(*this, event, requestId, data) : EventSteps::asItIs(*this, event, requestId, data);
    if (delivery)
        deliver(*delivery, requestId, delayed);
}

void SocialService::deliver(const Delivery& delivery, int requestId, bool delayed)
{
    // The test below reads the dictionary inside this copy. Once the copy is assigned anew that
    // pointer must not be used, and it is not.
    fnd::Value result = delivery.result;
    if (const fnd::Dictionary* r = result.asDictionary())
        if (fnd::intValue((*r)["resultCode"]) != 0 ||
            fnd::intValue(fnd::Value(fnd::stringValue((*r)["error"]))) != 0)
            result = autoFormatWexlaErrorResults(result);
    // The caller chooses the way out: the delayed send, or the one that goes through the chained
    // request manager.
    if (delayed)
        mSdk.engine().eventsSendDelayed(delivery.event, requestId, result);
    else
        mSdk.engine().eventsSendByCRManager(delivery.event, requestId, result);
}

bool SocialService::isFriendId(const fnd::Value& quorvexId) const
{
    // With no cache nobody counts as a friend. The id is compared as text, the form in which
    // friendIds() stores it.
    return mpCache && mpCache->isIdInFriendsList(fnd::stringValue(quorvexId));
}

void SocialService::answerChained(int requestId, int event, const fnd::Value& data)
{
    Engine& engine = mSdk.engine();
    // The manager is asked for only once the engine says that it has chained requests, and it gets
    // the answer only if it waits for this very request and event. Otherwise the call does
    // nothing.
    if (engine.hasChainedRequests() &&
        engine.chainedRequests().isChainedRequestWaitingforResponseFromRequestId(requestId, event))
        engine.chainedRequests().handleResponseFromRequestId(requestId, event, data);
}

fnd::Value SocialService::withUsersOf(const fnd::Value& data, const char* key)
{
    const fnd::Dictionary* d = data.asDictionary();
    const fnd::Array* list = d ? (*d)[key].asArray() : nullptr;
    if (!list)
        return data;
    // Entries that are not maps are dropped, but no id or address is demanded as in
    // registeredUsers(). Passing no allowed field lets the builder read both the email and the
    // Facebook id, even for users who are not friends.
    fnd::Array users;
    for (const fnd::Value& item : *list)
        if (const fnd::Dictionary* map = item.asDictionary())
            users.push_back(fnd::Value(fnd::ObjectRef(
                SocialUser::fromWexlaDictionary(*map, isFriendId((*map)["quorvexId"]), std::nullopt))));
    return withList(*d, key, std::move(users));
}

// Holds a success back until a fresh friend list arrives. True means that the result was taken and
// the caller must stop; false means that it must be handled now, with whatever the cache holds.
bool SocialService::park(int successEvent, int errorEvent, int requestId, const fnd::Value& data)
{
    // Waiting makes sense only if a new list can be fetched and kept, which takes a signed-in
    // player, a cache and a link that stores the result.
    if (!isLoggedIn() || !mpCache || !mpCache->isFriendListStale() || !mLinks.parkDependent)
        return false;
    if (!mLinks.parkDependent(successEvent, errorEvent, requestId, data))
        return false;
    // The list is requested only after the result has been stored, so that an answer, however
    // quick, finds it waiting.
    getFriendIdListPrivate();
    return true;
}

} // namespace zelk
