// The social id service's states of the request builder (users, tokens, friend lists,
// leaderboards, statistics and achievements, the generic request, the IP location): one step per
// state or pair of states, each writing the URL, the method, the headers and the form body on a
// request that already carries the client version header.

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

constexpr int K_EVENT_ACHIEVEMENT_POST_FAILED = 87;
constexpr int K_ERROR_NO_BRISEL_ID = -1006;

// One social id request being written, with what its steps read.
struct SocialIdRequest {
    int state;
    CoreSdk& sdk;
    Engine& engine;
    const fnd::Dictionary& params;
    const SocialIdValues& hub;
    const std::string server;
    const std::string game;
    RequestRecord& record;
    std::string& body;
    bool& hasBody;

    // A missing parameter is an empty text.
    std::string param(const char* key) const
    {
        const fnd::Value& value = params[key];
        return value.isNull() ? std::string() : fnd::stringValue(value);
    }
    // Sets the header, replacing one of the same name.
    void header(const std::string& name, const std::string& value)
    {
        std::erase_if(record.requestHeaders, [&name](const auto& h) { return h.first == name; });
        record.requestHeaders.emplace_back(name, value);
    }
    // Ids placed in a path must be decimal; a request with any other keeps an empty URL, so its
    // transfer fails and its owner hears the state's failure.
    bool pathId(const std::string& id, bool list)
    {
        if (isDecimalId(id, list ? ',' : '\0'))
            return true;
        engine.debugLog().print("Social id request refused: an id of its path is not decimal (state " +
                                std::to_string(state) + ")");
        record.url.clear();
        return false;
    }
    void sessionHeaders()
    {
        if (hub.brSessionKey)
            header("br_session_key", *hub.brSessionKey);
    }
    void authHeaders()
    {
        header("br_auth_method", param("authMethod"));
        header("br_auth_params", param("authParams"));
    }
    void post(std::string text)
    {
        record.requestType = "POST";
        body = std::move(text);
        hasBody = true;
    }
    const std::optional<std::string>& ownId() const { return hub.currentUserBriselId; }
};

std::string encode(const std::string& text)
{
    return stringURLEncode(text);
}

void userIndirect(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/users?application=" + encode(r.param("application")) +
                   "&applicationUserId=" + encode(r.param("applicationUserId"));
}

void postUser(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/users";
    r.authHeaders();
    r.post(RequestBuilder::formBody({{"game", r.game},
                                     {"application", r.param("application")},
                                     {"applicationUserId", r.param("applicationUserId")}}));
}

// The friends by their application ids, or by their user ids.
void friendsUserList(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/userlist";
    r.post(RequestBuilder::formBody(
        {{"game", r.game},
         {"application", r.hub.appName},
         {r.state == K_STATE_BR_FRIENDS_USERLIST ? "applicationUserIds" : "userIds", r.hub.friendsList}}));
}

void token(SocialIdRequest& r)
{
    if (r.pathId(r.param("briselUserId"), false))
        r.record.url = r.server + "/br/users/" + r.param("briselUserId") + "/token?game=" + encode(r.game) +
                       "&sellId=" + std::to_string(r.engine.identity().appSellId);
    r.authHeaders();
    r.header("iphone_udid", r.sdk.deviceId());
    r.header("haldrim_uid", r.param("haldrimUserId"));
}

void leaderboard(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/stats?game=" + encode(r.game) +
                   "&statTypeCode=" + encode(r.hub.currentStatType) + "&count=25&rank=true" +
                   r.hub.currentPeriod;
}

void friendsLeaderboard(SocialIdRequest& r)
{
    if (r.pathId(r.hub.friendsList, true))
        r.record.url = r.server + "/br/userlist/" + r.hub.friendsList + "/stats?game=" + encode(r.game) +
                       "&rank=true&statTypeCode=" + encode(r.hub.currentStatType) + "&realTime=true" +
                       r.hub.currentPeriod;
}

// The signed-in user's statistics or achievement. What state 61 does without a signed-in Brisel
// id is left open: it is refused here (the path id check).
void postOwn(SocialIdRequest& r)
{
    const std::string own = r.ownId().value_or("");
    if (r.pathId(own, false)) {
        r.record.url =
            r.server + "/br/users/" + own +
            (r.state == K_STATE_BR_POST_STATS
                 ? "/stats?game=" + encode(r.game) + "&statTypeCode=" + encode(r.hub.currentStatType)
                 : "/achievement?game=" + encode(r.game) +
                       "&achievementTypeCode=" + encode(r.hub.achievementTypeCode));
        r.sessionHeaders();
        r.header("br_uid", own);
    }
    r.post(RequestBuilder::formBody(r.hub.postParams));
}

void achievements(SocialIdRequest& r)
{
    if (r.pathId(r.hub.achievementsUserId, false))
        r.record.url =
            r.server + "/br/users/" + r.hub.achievementsUserId + "/achievement?game=" + encode(r.game);
}

void achievementTypes(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/achievementtypes?game=" + encode(r.game);
}

// The caller's path and method (1 POST with the caller's body, 2 PUT, else GET) and headers.
void generic(SocialIdRequest& r)
{
    r.record.url = r.server + "/br" + r.param("uri");
    const int method = fnd::intValue(r.params["method"]);
    r.record.requestType = method == 1 ? "POST" : method == 2 ? "PUT" : "GET";
    r.sessionHeaders();
    if (r.ownId() && !r.ownId()->empty())
        r.header("br_uid", *r.ownId());
    if (const fnd::Dictionary* extra = r.params["headers"].asDictionary())
        for (const auto& [name, value] : *extra)
            r.header(name, fnd::stringValue(value));
    if (method == 1)
        r.post(r.param("bodyString"));
}

void briselIds(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/userlist";
    r.post(RequestBuilder::formBody(
        {{"game", r.game}, {"application", r.hub.appName}, {"applicationUserIds", r.param("haldrimIds")}}));
}

void ipLocation(SocialIdRequest& r)
{
    r.record.url = r.server + "/br/iplocation";
}

struct SocialIdRow {
    int state;
    void (*step)(SocialIdRequest& request);
};

constexpr SocialIdRow kSocialIdRows[] = {
    {K_STATE_BR_GET_USER_INDIRECT, userIndirect},
    {K_STATE_BR_POST_USER, postUser},
    {K_STATE_BR_FRIENDS_USERLIST, friendsUserList},
    {K_STATE_BR_FRIENDS_USERLIST_IDS, friendsUserList},
    {K_STATE_BR_GET_TOKEN, token},
    {K_STATE_BR_GET_LEADERBOARD, leaderboard},
    {K_STATE_BR_GET_FRIENDS_LEADERBOARD, friendsLeaderboard},
    {K_STATE_BR_POST_STATS, postOwn},
    {K_STATE_BR_POST_ACHIEVEMENT, postOwn},
    {K_STATE_BR_GET_ACHIEVEMENTS, achievements},
    {K_STATE_BR_GET_ACHIEVEMENT_TYPES, achievementTypes},
    {K_STATE_BR_GENERIC, generic},
    {K_STATE_BR_GET_IDS, briselIds},
    {K_STATE_BR_IP_LOCATION, ipLocation},
};

const SocialIdRow* socialIdRow(int state)
{
    for (const SocialIdRow& row : kSocialIdRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

} // namespace

bool RequestBuilder::isSocialIdState(int state)
{
    return socialIdRow(state) != nullptr;
}

bool RequestBuilder::buildSocialIdRequest(int state, RequestRecord& record, std::string& body, bool& hasBody)
{
    const SocialIdRow* row = socialIdRow(state);
    if (!row)
        return false;
    Engine& engine = mSdk.engine();
    const std::optional<std::string>& ownId = mSocialId.currentUserBriselId;
    if (state == K_STATE_BR_POST_ACHIEVEMENT && (!ownId || ownId->empty())) {
        engine.debugLog().print("*** Error, attempting to POST ACHIEVEMENT with briselUserId==nil ***");
        engine.eventsSendDelayed(
            K_EVENT_ACHIEVEMENT_POST_FAILED, record.requestId,
            fnd::Value(createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_BRISEL_ID), "", "")));
        return false;
    }
    SocialIdRequest request{state,
                            mSdk,
                            engine,
                            engine.requestParams(),
                            mSocialId,
                            mSdk.serverAddress("brisel"),
                            mSdk.userInfo().m_BriselGameCode.value_or(""),
                            record,
                            body,
                            hasBody};
    request.header("br_client_version",
                   mSocialId.platform + "_" + request.game + "_" + mSocialId.gameVersion);
    row->step(request);
    return true;
}

} // namespace zelk
