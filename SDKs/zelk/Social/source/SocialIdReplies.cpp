/*
 * Turns replies to social id requests into engine events, hub state and follow-up requests. The
 * constructor hooks handle() into the SDK's reply slot; handle() parses the body as XML, finds the
 * table row for the reply's state and runs that row's step, or the common failure path when the
 * document holds an error element. One state has a JSON body instead and goes to
 * messageTemplate(), which publishes a wall message. Some steps depend on earlier ones: a
 * leaderboard reply stores its entries under the request id and queues the users' lookup, whose
 * reply rekeys them, and achievement types are stored before the user's achievements are asked
 * for. Steps share the hub's lists, the social id request values and the optional link callbacks.
 */
#include "zelksocial/SocialIdReplies.h"

#include <algorithm>
#include <limits>

#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "fnd/XmlDoc.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

// Sent as text in the error's code field when a lookup succeeds as a reply but names no user, so
// there is no error element to take a code from.
constexpr int K_ERROR_NO_BRISEL_USER = -1001;
// The resource path's characters before the Brisel user id ("/users/").
constexpr size_t K_URI_PREFIX_LENGTH = 7;

// The text of the element's child of the name (the last one, when there are several); none when
// it has no such child.
std::optional<std::string> childText(const fnd::XmlNode& node, std::string_view name)
{
    std::optional<std::string> text;
    // Each match overwrites the one before, which is how the last child wins. A child that is
    // present but empty still gives a text, so callers can tell it from a missing one.
    for (const fnd::XmlNode& child : node.childrenNamed(name))
        text = child.stringValue();
    return text;
}

// For callers that treat a missing child and an empty one alike; those that must skip an element
// without the child use childText() instead.
std::string childOrEmpty(const fnd::XmlNode& node, std::string_view name)
{
    return childText(node, name).value_or(std::string());
}

// Builds the data of both failure events from the error element's attributes. An attribute that is
// absent becomes empty text, so a partial error is still reported.
fnd::Dictionary errorDictionary(const fnd::XmlNode& error)
{
    auto attr = [&error](const char* name) { return error.attr(name).value_or(std::string()); };
    return createStandardErrorDictionary(attr("type"), attr("field"), attr("code"), attr("reason"),
                                         attr("severity"));
}

// An id that is none leaves its key out of the pair, while an empty text is kept as a value.
// Callers passing childOrEmpty() results therefore always get both keys.
fnd::Dictionary idPair(const std::optional<std::string>& haldrimId,
                       const std::optional<std::string>& briselId)
{
    fnd::Dictionary pair;
    if (haldrimId)
        pair.set("haldrimId", *haldrimId);
    if (briselId)
        pair.set("briselId", *briselId);
    return pair;
}

// A statistic's string value, decoded once; the empty text when absent.
std::string metadataOf(const fnd::XmlNode& stat)
{
    const std::optional<std::string> text = childText(stat, "stringValue");
    return text ? stringURLDecode(*text) : std::string();
}

// A copy of the user carrying the statistic's score, rank and metadata.
std::shared_ptr<SocialUser> rankedUser(const SocialUser& user, const fnd::XmlNode& stat)
{
    // Score, rank and metadata go onto the copy, so the hub's friend and current user records keep
    // their own values.
    std::shared_ptr<SocialUser> ranked = SocialUser::withSocialUser(user);
    // The record keeps a 32-bit score: a larger one is held at the nearest limit, not wrapped.
    const int64_t score = fnd::longLongValue(fnd::Value(childOrEmpty(stat, "value")));
    // The bounds are applied in 64 bits, before the cast: a score of 3000000000 becomes
    // 2147483647, where a bare cast would give -1294967296.
    ranked->score = static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    ranked->rank = fnd::intValue(fnd::Value(childOrEmpty(stat, "rank")));
    ranked->metaData = metadataOf(stat);
    return ranked;
}

} // namespace

// The handler captures this object's address, so the object must stay in place while registered.
// The SDK has a single slot for these replies: a second instance would replace the first one's
// handler.
SocialIdReplies::SocialIdReplies(CoreSdk& sdk) : mSdk(sdk)
{
    mSdk.replies().socialIdState = [this](const ResponseRecord& response) { handle(response); };
}

// Clears the slot so that no later reply calls into a destroyed object. The SDK must therefore
// outlive this one.
SocialIdReplies::~SocialIdReplies()
{
    mSdk.replies().socialIdState = nullptr;
}

// Reads fixed positions: days at 0, hours at 2, minutes at 4 and 5, seconds at 7 and 8. The
// characters between them are skipped unchecked. "0:1:30:15" gives 3600 + 1800 + 15, returned as
// "5415".
std::optional<std::string> SocialIdReplies::secondsToExpiration(const std::string& text)
{
    // The last digit read is at index 8, so nine characters are the least that fill every field.
    // Shorter text, the empty one included, gives none.
    if (text.size() <= 8)
        return std::nullopt;
    auto digits = [&text](size_t at, size_t count) {
        return fnd::intValue(fnd::Value(text.substr(at, count)));
    };
    const int64_t seconds =
        int64_t(digits(0, 1)) * 86400 + int64_t(digits(2, 1)) * 3600 + digits(4, 2) * 60 + digits(7, 2);
    return std::to_string(seconds);
}

// A reply as its steps read it: the document's nodes and what the steps update.
struct SocialIdReplies::Reply {
    // The members refer to objects owned by handle() or the SDK, the parsed document being a local
    // of handle(). A Reply is therefore good only during that call, and a step must not keep it.
    Engine& engine;
    const int id;
    const std::optional<fnd::XmlDoc>& doc;
    CoreController& controller;
    SocialIdValues& values;

    std::vector<fnd::XmlNode> nodes(const char* path) const
    {
        // A body that did not parse looks like a document without matches, so steps need no check
        // of their own.
        return doc ? doc->xpath(path) : std::vector<fnd::XmlNode>();
    }
};

// A step runs only when the reply has no error element; failure() takes the others, using the same
// row for the event to send.
struct SocialIdReplies::Steps {
    using Step = void (*)(SocialIdReplies& replies, const Reply& reply);
    // Whom a failure event goes to: the requester's owner, or through the chained request manager.
    enum class Sender { K_OWNER, K_CHAINED };

    // Pairs what a state does on success with how its failure is reported, so a new state needs
    // one step and one table row.
    struct Row {
        int state;
        Step step;
        int failureEvent;
        Sender failureSender;
    };

    // Used for failures only, where the route depends on the row. The steps call the engine
    // directly, as each has a fixed route.
    static void send(const Reply& reply, Sender sender, int event, const fnd::Value& data)
    {
        if (sender == Sender::K_OWNER)
            reply.engine.eventsSend(event, reply.id, data);
        else
            reply.engine.eventsSendByCRManager(event, reply.id, data);
    }

    // The user's Brisel id from the first resource's URI; without one, the user is not found.
    static void userIndirect(SocialIdReplies&, const Reply& reply)
    {
        std::optional<std::string> uri;
        for (const fnd::XmlNode& resources : reply.nodes("//Resources")) {
            const std::vector<fnd::XmlNode> found = resources.childrenNamed("URI");
            // A resource without a URI is passed over, and the search ends at the first one that
            // has it.
            if (!found.empty()) {
                uri = found.front().stringValue();
                break;
            }
        }
        if (!uri) {
            reply.engine.eventsSendByCRManager(
                K_EVENT_BRISEL_USER_FAILED, reply.id,
                createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_BRISEL_USER), "", ""));
            return;
        }
        // "/users/42" gives "42". A URI of seven characters or fewer gives an empty id, and the
        // success event is still sent with it; the size test also keeps substr() from throwing on
        // a shorter text.
        const std::string briselId =
            uri->size() > K_URI_PREFIX_LENGTH ? uri->substr(K_URI_PREFIX_LENGTH) : "";
        reply.engine.eventsSendByCRManager(K_EVENT_BRISEL_USER, reply.id,
                                           fnd::Dictionary{{"briselUserId", briselId}});
    }

    static void userCreated(SocialIdReplies&, const Reply& reply)
    {
        reply.engine.eventsSendByCRManager(K_EVENT_BRISEL_USER_CREATED, reply.id, fnd::Value());
    }

    // The friends' Brisel ids by their application user ids; the id map and the game get them all.
    static void friendsUserlist(SocialIdReplies& replies, const Reply& reply)
    {
        std::vector<std::shared_ptr<SocialUser>>& friends = replies.mHub.friendsArray;
        for (const fnd::XmlNode& user : reply.nodes("//User")) {
            const std::optional<std::string> briselId = childText(user, "briselUserId");
            const std::optional<std::string> appUserId = childText(user, "applicationUserId");
            // Without this id the user can't be matched. Skipping also matters for the comparison
            // below: two absent optionals compare equal, so a friend with no application id would
            // otherwise match.
            if (!appUserId)
                continue;
            for (const auto& social : friends)
                if (social->briselApplicationUserId == appUserId) {
                    // A matched user without a Brisel id leaves the friend with an empty text
                    // rather than none, so its pair below still carries the briselId key.
                    social->briselUserId = briselId.value_or(std::string());
                    break;
                }
        }
        fnd::Array pairs;
        fnd::Array list;
        // Goes over the whole friends list, not just those in the reply. A friend the reply
        // doesn't mention keeps the Brisel id it had, if it had one.
        for (const auto& social : friends) {
            pairs.push_back(idPair(social->briselApplicationUserId, social->briselUserId));
            list.push_back(fnd::Value(fnd::ObjectRef(social)));
        }
        if (replies.links.updateIdMap)
            replies.links.updateIdMap(pairs);
        reply.engine.eventsSend(K_EVENT_BRISEL_FRIENDS, reply.id, fnd::Dictionary{{"friendsList", list}});
    }

    // The last token's session key and, when its expiration reads, the seconds to it.
    static void token(SocialIdReplies&, const Reply& reply)
    {
        // Stays none when the reply has no token. The token event is then sent with an empty
        // dictionary, so a listener must check for the key.
        std::optional<std::string> sessionKey;
        std::string expiration;
        for (const fnd::XmlNode& token : reply.nodes("//Token")) {
            sessionKey = childOrEmpty(token, "sessionKey");
            expiration = childOrEmpty(token, "expirationDate");
        }
        fnd::Dictionary data;
        if (sessionKey) {
            data.set("sessionKey", *sessionKey);
            // An expiration of eight characters or fewer leaves only this key out; the session key
            // is still delivered.
            if (const std::optional<std::string> seconds = secondsToExpiration(expiration))
                data.set("secondsToExpiration", *seconds);
        }
        reply.engine.eventsSendByCRManager(K_EVENT_BRISEL_TOKEN, reply.id, data);
    }

    // The top statistics by Brisel user id; their users are asked for next (state 60).
    static void leaderboard(SocialIdReplies& replies, const Reply& reply)
    {
        fnd::Dictionary leaderboard;
        std::string list;
        for (const fnd::XmlNode& stat : reply.nodes("//Stat")) {
            const std::string userId = childOrEmpty(stat, "userId");
            // Ids "a" and "b" build "a,b,", and the last comma is dropped after the loop. That
            // drop needs its guard, as pop_back() on an empty string is undefined.
            list += userId + ",";
            leaderboard.set(userId, fnd::Dictionary{{"value", childOrEmpty(stat, "value")},
                                                    {"rank", childOrEmpty(stat, "rank")},
                                                    {"metadata", metadataOf(stat)}});
        }
        // Kept under the request id because the users' lookup is queued with the same id and
        // leaderboardUsers() finds the entries by it.
        replies.mHub.leaderboards[reply.id] = std::move(leaderboard);
        if (!list.empty())
            list.pop_back();
        // Set before the next state is added, so the ids are in place whenever that request is
        // made.
        reply.values.friendsList = list;
        reply.controller.addState(K_STATE_BR_FRIENDS_USERLIST_IDS, reply.id);
    }

    // The friends' and the user's own statistics as ranked users, in rank order.
    static void friendsLeaderboard(SocialIdReplies& replies, const Reply& reply)
    {
        const SocialIdHub& hub = replies.mHub;
        const std::optional<std::string>& ownId = reply.values.currentUserBriselId;
        std::vector<std::shared_ptr<SocialUser>> ranked;
        for (const fnd::XmlNode& stat : reply.nodes("//Stat")) {
            const std::optional<std::string> userId = childText(stat, "userId");
            // Only statistics that belong to a friend or to the current user get into the list;
            // one without a user id can be neither.
            if (!userId)
                continue;
            for (const auto& social : hub.friendsArray)
                if (social->briselUserId && *social->briselUserId == *userId) {
                    ranked.push_back(rankedUser(*social, stat));
                    break;
                }
            // Needs both the stored own id and a current user record. The user's own statistic is
            // checked apart from the friends, who may not include them.
            if (ownId && *ownId == *userId && hub.currentUser)
                ranked.push_back(rankedUser(*hub.currentUser, stat));
        }
        // Lower ranks come first, and users of equal rank stay in the reply's order because the
        // sort is stable.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a->rank < b->rank; });
        fnd::Array list;
        for (const auto& social : ranked)
            list.push_back(fnd::Value(fnd::ObjectRef(social)));
        reply.engine.eventsSend(K_EVENT_FRIENDS_LEADERBOARD, reply.id, fnd::Dictionary{{"leaderkey", list}});
    }

    // The leaderboard's users: its entries keyed again by Haldrim id, the id map updated, the
    // users' request started and the response queue released.
    static void leaderboardUsers(SocialIdReplies& replies, const Reply& reply)
    {
        // Taken as a copy, since the stored board is replaced under the same request id further
        // down.
        const fnd::Dictionary old = replies.mHub.leaderboards[reply.id];
        fnd::Dictionary leaderboard;
        fnd::Array pairs;
        std::vector<std::string> haldrimIds;
        for (const fnd::XmlNode& user : reply.nodes("//User")) {
            // A user with no application child compares unequal too, and is skipped.
            if (childText(user, "application") != std::optional<std::string>("haldrim"))
                continue;
            const std::string appUserId = childOrEmpty(user, "applicationUserId");
            const std::string briselId = childOrEmpty(user, "briselUserId");
            haldrimIds.push_back(appUserId);
            pairs.push_back(idPair(appUserId, briselId));
            // An entry under "b7" whose user has application id "h3" moves to the key "h3", with
            // both ids added to it. A user without an entry still goes into the pairs and the id
            // list, while an entry whose user isn't in the reply is dropped.
            if (const fnd::Dictionary* entry = old[briselId].asDictionary()) {
                fnd::Dictionary copy = *entry;
                copy.set("applicationUserId", appUserId);
                copy.set("briselUserId", briselId);
                leaderboard.set(appUserId, copy);
            }
        }
        if (replies.links.updateIdMap)
            replies.links.updateIdMap(pairs);
        replies.mHub.leaderboards[reply.id] = std::move(leaderboard);
        reply.values.requestId = reply.id;
        if (replies.links.startLeaderboardUsers)
            replies.links.startLeaderboardUsers(reply.id, haldrimIds);
        // Comes last, when the rekeyed board and request id are stored. failure() does the same
        // for this state, so the queue is released on both outcomes.
        reply.controller.setResponseInPending(false);
    }

    static void statsPosted(SocialIdReplies&, const Reply& reply)
    {
        reply.engine.eventsSend(K_EVENT_STATS_POSTED, reply.id, fnd::Value());
    }

    static void achievementPosted(SocialIdReplies&, const Reply& reply)
    {
        reply.engine.eventsSend(K_EVENT_ACHIEVEMENT_POSTED, reply.id, fnd::Value());
    }

    // The user's counts marked on the achievement types; the game gets every type.
    static void achievements(SocialIdReplies& replies, const Reply& reply)
    {
        const std::vector<std::shared_ptr<SocialAchievement>>& types = replies.mHub.achievementTypes;
        for (const fnd::XmlNode& achievement : reply.nodes("//Achievement")) {
            const std::string typeId = childOrEmpty(achievement, "achievementTypeId");
            // Read once per achievement and given to every type with that id: the loop doesn't
            // stop at a first match. Types the reply doesn't name are left unchanged but are still
            // sent.
            const int count = fnd::intValue(fnd::Value(childOrEmpty(achievement, "count")));
            for (const auto& type : types)
                if (type->achievementId == typeId) {
                    type->count = count;
                    type->userHasAchievement = true;
                }
        }
        fnd::Array list;
        for (const auto& type : types)
            list.push_back(fnd::Value(fnd::ObjectRef(type)));
        reply.engine.eventsSendByCRManager(K_EVENT_ACHIEVEMENTS, reply.id,
                                           fnd::Dictionary{{"achievementList", list}});
    }

    // The achievement types, each from its children's texts; the user's achievements come next.
    static void achievementTypes(SocialIdReplies& replies, const Reply& reply)
    {
        // Built aside and then moved in, so the new list replaces the old one whole. The type
        // objects are shared, and achievements() later marks the counts on these same objects.
        std::vector<std::shared_ptr<SocialAchievement>> types;
        for (const fnd::XmlNode& type : reply.nodes("//AchievementType")) {
            fnd::Dictionary map;
            for (const fnd::XmlNode& child : type.children())
                map.set(child.name(), child.stringValue());
            types.push_back(SocialAchievement::fromDictionary(map));
        }
        replies.mHub.achievementTypes = std::move(types);
        // Both the list and this flag are set before the user's achievements are requested,
        // because that reply is matched against the stored types.
        reply.values.hasAchievementTypes = true;
        reply.controller.addState(K_STATE_BR_GET_ACHIEVEMENTS, reply.id);
    }

    // The Haldrim users' id pairs.
    static void idPairs(SocialIdReplies&, const Reply& reply)
    {
        fnd::Array pairs;
        // Users of other applications are left out. The event goes out even with no pairs, and its
        // resultCode is the text "0", not a number.
        for (const fnd::XmlNode& user : reply.nodes("//User"))
            if (childText(user, "application") == std::optional<std::string>("haldrim"))
                pairs.push_back(
                    idPair(childOrEmpty(user, "applicationUserId"), childOrEmpty(user, "briselUserId")));
        reply.engine.eventsSendByCRManager(K_EVENT_ID_PAIRS, reply.id,
                                           fnd::Dictionary{{"idPairs", pairs}, {"resultCode", "0"}});
    }

    // An error reply: the game hears of it first, then the requester hears the state's failure.
    static void failure(SocialIdReplies& replies, const Reply& reply, const Row* row,
                        const fnd::XmlNode& error)
    {
        const fnd::Value data(errorDictionary(error));
        reply.engine.switchboard().sendGameEvent(K_EVENT_SOCIAL_ID_ERROR, -1, data);
        // Emptied before the failure event is sent, so a listener already sees no friends, and
        // later friends' leaderboards match none until the list is filled again.
        if (row && row->state == K_STATE_BR_FRIENDS_USERLIST)
            replies.mHub.friendsArray.clear();
        // A state without a row is reported as a leaderboard failure through the chained request
        // manager.
        send(reply, row ? row->failureSender : Sender::K_CHAINED,
             row ? row->failureEvent : int(K_EVENT_SOCIAL_ID_LEADERBOARD_FAILED), data);
        // The controller holds the response queue after a state-60 reply until it is read.
        if (row && row->state == K_STATE_BR_FRIENDS_USERLIST_IDS)
            reply.controller.setResponseInPending(false);
    }

    static const Row kRows[];

    // The row of the state; none for a state these replies only answer when it fails.
    static const Row* rowOf(int state);
};

// States that belong to one task share a failure event: both leaderboard lookups report the same
// one, as do achievements and their types, so the requester needn't know which request failed.
const SocialIdReplies::Steps::Row SocialIdReplies::Steps::kRows[] = {
    {K_STATE_BR_GET_USER_INDIRECT, userIndirect, K_EVENT_BRISEL_USER_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_POST_USER, userCreated, K_EVENT_BRISEL_USER_CREATE_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_FRIENDS_USERLIST, friendsUserlist, K_EVENT_BRISEL_FRIENDS_FAILED, Sender::K_OWNER},
    {K_STATE_BR_GET_TOKEN, token, K_EVENT_BRISEL_TOKEN_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_GET_LEADERBOARD, leaderboard, K_EVENT_SOCIAL_ID_LEADERBOARD_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_GET_FRIENDS_LEADERBOARD, friendsLeaderboard, K_EVENT_FRIENDS_LEADERBOARD_FAILED,
     Sender::K_OWNER},
    {K_STATE_BR_FRIENDS_USERLIST_IDS, leaderboardUsers, K_EVENT_SOCIAL_ID_LEADERBOARD_FAILED,
     Sender::K_CHAINED},
    {K_STATE_BR_POST_STATS, statsPosted, K_EVENT_STATS_POST_FAILED, Sender::K_OWNER},
    {K_STATE_BR_GET_ACHIEVEMENTS, achievements, K_EVENT_ACHIEVEMENTS_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_POST_ACHIEVEMENT, achievementPosted, K_EVENT_ACHIEVEMENT_POST_FAILED, Sender::K_OWNER},
    {K_STATE_BR_GET_ACHIEVEMENT_TYPES, achievementTypes, K_EVENT_ACHIEVEMENTS_FAILED, Sender::K_CHAINED},
    {K_STATE_BR_GET_IDS, idPairs, K_EVENT_ID_PAIRS_FAILED, Sender::K_CHAINED},
};

// Returns a pointer into the static table, valid for the whole run. The first row with the state
// wins, so a state should be listed once.
const SocialIdReplies::Steps::Row* SocialIdReplies::Steps::rowOf(int state)
{
    for (const Row& row : kRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

void SocialIdReplies::handle(const ResponseRecord& response)
{
    Engine& engine = mSdk.engine();
    // The reply may carry a session key: only its state and length are logged.
    engine.debugLog().print("response: " + std::to_string(response.response.size()) +
                            " characters State: " + std::to_string(response.state));
    // Tested before any parsing, because this state's body is JSON and has no row in the table.
    if (response.state == K_STATE_BR_LAST_WITH_OWN_EVENT) {
        messageTemplate(response);
        return;
    }
    // A body that doesn't parse yields no nodes, hence no error, and its step runs as on an empty
    // document: a user lookup reports that there is no user, while a stats post reports success.
    // This local must outlive the Reply that refers to it.
    const std::optional<fnd::XmlDoc> doc = fnd::XmlDoc::parse(response.response);
    const Reply reply{engine, response.requestId, doc, engine.controller(), mSdk.requests().socialId()};
    const Steps::Row* row = Steps::rowOf(response.state);
    // One error element anywhere is enough to skip the step, and only the first is reported. A
    // reply with neither an error nor a row is dropped after the log line.
    if (const std::vector<fnd::XmlNode> errors = reply.nodes("//error"); !errors.empty())
        Steps::failure(*this, reply, row, errors.front());
    else if (row)
        row->step(*this, reply);
}

// Publishes the message from the reply: on a friend's wall when the request was queued for one,
// otherwise on the user's own.
void SocialIdReplies::messageTemplate(const ResponseRecord& response)
{
    Engine& engine = mSdk.engine();
    const int id = response.requestId;
    const std::optional<fnd::Value> parsed = fnd::parseJson(response.response);
    // Points into the parsed value, which has to stay alive while the fields are read. Bad JSON or
    // a body that isn't an object leaves it null, and so the code null.
    const fnd::Dictionary* reply = parsed ? parsed->asDictionary() : nullptr;
    const fnd::Value code = reply ? (*reply)["resultCode"] : fnd::Value();
    // Success needs a resultCode that is present and reads as 0. Every other case ends here with
    // the code as the event's data, null when there was none, so the message below is read only
    // from a real object.
    if (code.isNull() || fnd::intValue(code) != 0) {
        engine.eventsSend(K_EVENT_WALL_POST_FAILED, id, code);
        return;
    }
    const std::string message = fnd::stringValue((*reply)["message"]);
    mSdk.requests().socialId().requestId = id;
    // Reset first, so a friend left from an earlier message can't receive this one.
    mHub.friendId.reset();
    // With 345 queued under request 12, the reply to 12 sets the friend id to "345". The entry is
    // then erased, so it serves one reply only.
    if (const auto found = mHub.friendsIdsQ.find(id); found != mHub.friendsIdsQ.end()) {
        mHub.friendId = std::to_string(found->second);
        mHub.friendsIdsQ.erase(found);
        engine.debugLog().print("Posting message on friend(" + *mHub.friendId +
                                ")'s wall. Request Id: " + std::to_string(id));
    }
    // A friend's wall always goes through publishFeed. The user's own wall takes the direct way
    // when the permission is held, and publishFeed with no friend otherwise. An unset permission
    // callback counts as not held, and an unset publishing callback means nothing is posted.
    if (mHub.friendId) {
        if (links.publishFeed)
            links.publishFeed(message, mHub.friendId);
    } else if (links.hasPublishPermission && links.hasPublishPermission()) {
        if (links.publishFeedDirectly)
            links.publishFeedDirectly(message);
    } else if (links.publishFeed) {
        links.publishFeed(message, std::nullopt);
    }
}

} // namespace zelk
