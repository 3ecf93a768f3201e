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

constexpr int K_ERROR_NO_BRISEL_USER = -1001;
// The resource path's characters before the Brisel user id ("/users/").
constexpr size_t K_URI_PREFIX_LENGTH = 7;

// The text of the element's child of the name (the last one, when there are several); none when
// it has no such child.
std::optional<std::string> childText(const fnd::XmlNode& node, std::string_view name)
{
    std::optional<std::string> text;
    for (const fnd::XmlNode& child : node.childrenNamed(name))
        text = child.stringValue();
    return text;
}

std::string childOrEmpty(const fnd::XmlNode& node, std::string_view name)
{
    return childText(node, name).value_or(std::string());
}

fnd::Dictionary errorDictionary(const fnd::XmlNode& error)
{
    auto attr = [&error](const char* name) { return error.attr(name).value_or(std::string()); };
    return createStandardErrorDictionary(attr("type"), attr("field"), attr("code"), attr("reason"),
                                         attr("severity"));
}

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
    std::shared_ptr<SocialUser> ranked = SocialUser::withSocialUser(user);
    // The record keeps a 32-bit score: a larger one is held at the nearest limit, not wrapped.
    const int64_t score = fnd::longLongValue(fnd::Value(childOrEmpty(stat, "value")));
    ranked->score = static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    ranked->rank = fnd::intValue(fnd::Value(childOrEmpty(stat, "rank")));
    ranked->metaData = metadataOf(stat);
    return ranked;
}

} // namespace

SocialIdReplies::SocialIdReplies(CoreSdk& sdk) : mSdk(sdk)
{
    mSdk.replies().socialIdState = [this](const ResponseRecord& response) { handle(response); };
}

SocialIdReplies::~SocialIdReplies()
{
    mSdk.replies().socialIdState = nullptr;
}

std::optional<std::string> SocialIdReplies::secondsToExpiration(const std::string& text)
{
    if (text.size() <= 8)
        return std::nullopt;
    auto digits = [&text](size_t at, size_t count) {
        return fnd::intValue(fnd::Value(text.substr(at, count)));
    };
    const int64_t seconds =
        int64_t(digits(0, 1)) * 86400 + int64_t(digits(2, 1)) * 3600 + digits(4, 2) * 60 + digits(7, 2);
    return std::to_string(seconds);
}

void SocialIdReplies::handle(const ResponseRecord& response)
{
    Engine& engine = mSdk.engine();
    const int state = response.state;
    const int id = response.requestId;
    // The reply may carry a session key: only its state and length are logged.
    engine.debugLog().print("response: " + std::to_string(response.response.size()) +
                            " characters State: " + std::to_string(state));
    if (state == K_STATE_BR_LAST_WITH_OWN_EVENT) {
        messageTemplate(response);
        return;
    }
    const std::optional<fnd::XmlDoc> doc = fnd::XmlDoc::parse(response.response);
    auto nodes = [&doc](const char* path) { return doc ? doc->xpath(path) : std::vector<fnd::XmlNode>(); };
    CoreController& controller = engine.controller();
    SocialIdValues& values = mSdk.requests().socialId();

    const std::vector<fnd::XmlNode> errors = nodes("//error");
    if (!errors.empty()) {
        const fnd::Value error(errorDictionary(errors.front()));
        engine.switchboard().sendGameEvent(K_EVENT_SOCIAL_ID_ERROR, -1, error);
        switch (state) {
        case K_STATE_BR_GET_USER_INDIRECT:
            engine.eventsSendByCRManager(K_EVENT_BRISEL_USER_FAILED, id, error);
            break;
        case K_STATE_BR_POST_USER:
            engine.eventsSendByCRManager(K_EVENT_BRISEL_USER_CREATE_FAILED, id, error);
            break;
        case K_STATE_BR_FRIENDS_USERLIST:
            mHub.friendsArray.clear();
            engine.eventsSend(K_EVENT_BRISEL_FRIENDS_FAILED, id, error);
            break;
        case K_STATE_BR_GET_TOKEN:
            engine.eventsSendByCRManager(K_EVENT_BRISEL_TOKEN_FAILED, id, error);
            break;
        case K_STATE_BR_GET_FRIENDS_LEADERBOARD:
            engine.eventsSend(K_EVENT_FRIENDS_LEADERBOARD_FAILED, id, error);
            break;
        case K_STATE_BR_POST_STATS:
            engine.eventsSend(K_EVENT_STATS_POST_FAILED, id, error);
            break;
        case K_STATE_BR_GET_ACHIEVEMENTS:
        case K_STATE_BR_GET_ACHIEVEMENT_TYPES:
            engine.eventsSendByCRManager(K_EVENT_ACHIEVEMENTS_FAILED, id, error);
            break;
        case K_STATE_BR_POST_ACHIEVEMENT:
            engine.eventsSend(K_EVENT_ACHIEVEMENT_POST_FAILED, id, error);
            break;
        case K_STATE_BR_GET_IDS:
            engine.eventsSendByCRManager(K_EVENT_ID_PAIRS_FAILED, id, error);
            break;
        default:
            engine.eventsSendByCRManager(K_EVENT_SOCIAL_ID_LEADERBOARD_FAILED, id, error);
            break;
        }
        // The controller holds the response queue after a state-60 reply until it is read.
        if (state == K_STATE_BR_FRIENDS_USERLIST_IDS)
            controller.setResponseInPending(false);
        return;
    }

    switch (state) {
    case K_STATE_BR_GET_USER_INDIRECT: {
        std::optional<std::string> uri;
        for (const fnd::XmlNode& resources : nodes("//Resources")) {
            const std::vector<fnd::XmlNode> found = resources.childrenNamed("URI");
            if (!found.empty()) {
                uri = found.front().stringValue();
                break;
            }
        }
        if (uri) {
            const std::string briselId =
                uri->size() > K_URI_PREFIX_LENGTH ? uri->substr(K_URI_PREFIX_LENGTH) : "";
            engine.eventsSendByCRManager(K_EVENT_BRISEL_USER, id,
                                         fnd::Dictionary{{"briselUserId", briselId}});
        } else {
            engine.eventsSendByCRManager(
                K_EVENT_BRISEL_USER_FAILED, id,
                createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_BRISEL_USER), "", ""));
        }
        break;
    }
    case K_STATE_BR_POST_USER:
        engine.eventsSendByCRManager(K_EVENT_BRISEL_USER_CREATED, id, fnd::Value());
        break;
    case K_STATE_BR_FRIENDS_USERLIST: {
        for (const fnd::XmlNode& user : nodes("//User")) {
            const std::optional<std::string> briselId = childText(user, "briselUserId");
            const std::optional<std::string> appUserId = childText(user, "applicationUserId");
            if (!appUserId)
                continue;
            for (const auto& social : mHub.friendsArray)
                if (social->briselApplicationUserId == appUserId) {
                    social->briselUserId = briselId.value_or(std::string());
                    break;
                }
        }
        fnd::Array pairs;
        fnd::Array friends;
        for (const auto& social : mHub.friendsArray) {
            pairs.push_back(idPair(social->briselApplicationUserId, social->briselUserId));
            friends.push_back(fnd::Value(fnd::ObjectRef(social)));
        }
        if (links.updateIdMap)
            links.updateIdMap(pairs);
        engine.eventsSend(K_EVENT_BRISEL_FRIENDS, id, fnd::Dictionary{{"friendsList", friends}});
        break;
    }
    case K_STATE_BR_GET_TOKEN: {
        std::optional<std::string> sessionKey;
        std::string expiration;
        for (const fnd::XmlNode& token : nodes("//Token")) {
            sessionKey = childOrEmpty(token, "sessionKey");
            expiration = childOrEmpty(token, "expirationDate");
        }
        fnd::Dictionary data;
        if (sessionKey) {
            data.set("sessionKey", *sessionKey);
            if (const std::optional<std::string> seconds = secondsToExpiration(expiration))
                data.set("secondsToExpiration", *seconds);
        }
        engine.eventsSendByCRManager(K_EVENT_BRISEL_TOKEN, id, data);
        break;
    }
    case K_STATE_BR_GET_LEADERBOARD: {
        fnd::Dictionary leaderboard;
        std::string list;
        for (const fnd::XmlNode& stat : nodes("//Stat")) {
            const std::string userId = childOrEmpty(stat, "userId");
            list += userId + ",";
            leaderboard.set(userId, fnd::Dictionary{{"value", childOrEmpty(stat, "value")},
                                                    {"rank", childOrEmpty(stat, "rank")},
                                                    {"metadata", metadataOf(stat)}});
        }
        mHub.leaderboards[id] = std::move(leaderboard);
        if (!list.empty())
            list.pop_back();
        values.friendsList = list;
        controller.addState(K_STATE_BR_FRIENDS_USERLIST_IDS, id);
        break;
    }
    case K_STATE_BR_GET_FRIENDS_LEADERBOARD: {
        std::vector<std::shared_ptr<SocialUser>> ranked;
        for (const fnd::XmlNode& stat : nodes("//Stat")) {
            const std::optional<std::string> userId = childText(stat, "userId");
            if (!userId)
                continue;
            for (const auto& social : mHub.friendsArray)
                if (social->briselUserId && *social->briselUserId == *userId) {
                    ranked.push_back(rankedUser(*social, stat));
                    break;
                }
            if (values.currentUserBriselId && *values.currentUserBriselId == *userId && mHub.currentUser)
                ranked.push_back(rankedUser(*mHub.currentUser, stat));
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a->rank < b->rank; });
        fnd::Array list;
        for (const auto& social : ranked)
            list.push_back(fnd::Value(fnd::ObjectRef(social)));
        engine.eventsSend(K_EVENT_FRIENDS_LEADERBOARD, id, fnd::Dictionary{{"leaderkey", list}});
        break;
    }
    case K_STATE_BR_FRIENDS_USERLIST_IDS: {
        const fnd::Dictionary old = mHub.leaderboards[id];
        fnd::Dictionary leaderboard;
        fnd::Array pairs;
        std::vector<std::string> haldrimIds;
        for (const fnd::XmlNode& user : nodes("//User")) {
            if (childText(user, "application") != std::optional<std::string>("haldrim"))
                continue;
            const std::string appUserId = childOrEmpty(user, "applicationUserId");
            const std::string briselId = childOrEmpty(user, "briselUserId");
            haldrimIds.push_back(appUserId);
            pairs.push_back(idPair(appUserId, briselId));
            if (const fnd::Dictionary* entry = old[briselId].asDictionary()) {
                fnd::Dictionary copy = *entry;
                copy.set("applicationUserId", appUserId);
                copy.set("briselUserId", briselId);
                leaderboard.set(appUserId, copy);
            }
        }
        if (links.updateIdMap)
            links.updateIdMap(pairs);
        mHub.leaderboards[id] = std::move(leaderboard);
        values.requestId = id;
        if (links.startLeaderboardUsers)
            links.startLeaderboardUsers(id, haldrimIds);
        controller.setResponseInPending(false);
        break;
    }
    case K_STATE_BR_POST_STATS:
        engine.eventsSend(K_EVENT_STATS_POSTED, id, fnd::Value());
        break;
    case K_STATE_BR_POST_ACHIEVEMENT:
        engine.eventsSend(K_EVENT_ACHIEVEMENT_POSTED, id, fnd::Value());
        break;
    case K_STATE_BR_GET_ACHIEVEMENTS: {
        for (const fnd::XmlNode& achievement : nodes("//Achievement")) {
            const std::string typeId = childOrEmpty(achievement, "achievementTypeId");
            const int count = fnd::intValue(fnd::Value(childOrEmpty(achievement, "count")));
            for (const auto& type : mHub.achievementTypes)
                if (type->achievementId == typeId) {
                    type->count = count;
                    type->userHasAchievement = true;
                }
        }
        fnd::Array list;
        for (const auto& type : mHub.achievementTypes)
            list.push_back(fnd::Value(fnd::ObjectRef(type)));
        engine.eventsSendByCRManager(K_EVENT_ACHIEVEMENTS, id, fnd::Dictionary{{"achievementList", list}});
        break;
    }
    case K_STATE_BR_GET_ACHIEVEMENT_TYPES: {
        std::vector<std::shared_ptr<SocialAchievement>> types;
        for (const fnd::XmlNode& type : nodes("//AchievementType")) {
            fnd::Dictionary map;
            for (const fnd::XmlNode& child : type.children())
                map.set(child.name(), child.stringValue());
            types.push_back(SocialAchievement::fromDictionary(map));
        }
        mHub.achievementTypes = std::move(types);
        values.hasAchievementTypes = true;
        controller.addState(K_STATE_BR_GET_ACHIEVEMENTS, id);
        break;
    }
    case K_STATE_BR_GET_IDS: {
        fnd::Array pairs;
        for (const fnd::XmlNode& user : nodes("//User"))
            if (childText(user, "application") == std::optional<std::string>("haldrim"))
                pairs.push_back(
                    idPair(childOrEmpty(user, "applicationUserId"), childOrEmpty(user, "briselUserId")));
        engine.eventsSendByCRManager(K_EVENT_ID_PAIRS, id,
                                     fnd::Dictionary{{"idPairs", pairs}, {"resultCode", "0"}});
        break;
    }
    default:
        break;
    }
}

void SocialIdReplies::messageTemplate(const ResponseRecord& response)
{
    Engine& engine = mSdk.engine();
    const int id = response.requestId;
    const std::optional<fnd::Value> parsed = fnd::parseJson(response.response);
    const fnd::Dictionary* reply = parsed ? parsed->asDictionary() : nullptr;
    const fnd::Value code = reply ? (*reply)["resultCode"] : fnd::Value();
    if (code.isNull() || fnd::intValue(code) != 0) {
        engine.eventsSend(K_EVENT_WALL_POST_FAILED, id, code);
        return;
    }
    const std::string message = fnd::stringValue((*reply)["message"]);
    mSdk.requests().socialId().requestId = id;
    mHub.friendId.reset();
    if (const auto found = mHub.friendsIdsQ.find(id); found != mHub.friendsIdsQ.end()) {
        mHub.friendId = std::to_string(found->second);
        mHub.friendsIdsQ.erase(found);
        engine.debugLog().print("Posting message on friend(" + *mHub.friendId +
                                ")'s wall. Request Id: " + std::to_string(id));
    }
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
