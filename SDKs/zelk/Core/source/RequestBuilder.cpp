#include "zelkcore/RequestBuilder.h"

#include <algorithm>
#include <iterator>

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Json.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

constexpr int K_EVENT_ACHIEVEMENT_POST_FAILED = 87;
constexpr int K_ERROR_NO_BRISEL_ID = -1006;

std::string encode(const std::string& text)
{
    return stringURLEncode(text);
}

// The states built from the social id service.
constexpr int K_SOCIAL_ID_STATES[] = {
    K_STATE_BR_GET_USER_INDIRECT,
    K_STATE_BR_POST_USER,
    K_STATE_BR_FRIENDS_USERLIST,
    K_STATE_BR_GET_TOKEN,
    K_STATE_BR_GET_LEADERBOARD,
    K_STATE_BR_GET_FRIENDS_LEADERBOARD,
    K_STATE_BR_FRIENDS_USERLIST_IDS,
    K_STATE_BR_POST_STATS,
    K_STATE_BR_GET_ACHIEVEMENTS,
    K_STATE_BR_POST_ACHIEVEMENT,
    K_STATE_BR_GET_ACHIEVEMENT_TYPES,
    K_STATE_BR_GENERIC,
    K_STATE_BR_GET_IDS,
    K_STATE_BR_IP_LOCATION,
};

} // namespace

std::string RequestBuilder::rebuildList(const std::optional<std::string>& list)
{
    std::string out;
    if (!list)
        return out;
    size_t from = 0;
    while (from <= list->size()) {
        size_t comma = list->find(',', from);
        if (comma == std::string::npos)
            comma = list->size();
        const std::string item = list->substr(from, comma - from);
        if (!out.empty())
            out += ',';
        out += item;
        from = comma + 1;
    }
    return out;
}

std::optional<RequestRecord> RequestBuilder::build(int state, int requestId, int returnState)
{
    RequestRecord record;
    record.requestId = requestId;
    std::string body;
    bool hasBody = false;
    if (!buildStateRequest(state, record, body, hasBody))
        return std::nullopt;

    const EngineIdentity& identity = mSdk.engine().identity();
    if (identity.appSellId > 0)
        record.requestHeaders.emplace_back("VY-SELL-ID", std::to_string(identity.appSellId));
    if (identity.uid && !identity.uid->empty())
        record.requestHeaders.emplace_back("VYM-USER-ID", *identity.uid);
    // The common content type replaces any a state set.
    std::erase_if(record.requestHeaders, [](const auto& header) { return header.first == "Content-Type"; });
    record.requestHeaders.emplace_back("Content-Type", "application/json");
    record.requestHeaders.emplace_back("Accept-Encoding", "gzip");
    if (record.requestType == "POST" && hasBody)
        record.postData.assign(body.begin(), body.end());
    record.currState = state;
    record.returnState = returnState;
    record.requestId = requestId;
    mSdk.engine().requestParams().clear();
    return record;
}

bool RequestBuilder::buildStateRequest(int state, RequestRecord& record, std::string& body, bool& hasBody)
{
    if (buildRowRequest(state, record, body, hasBody))
        return true;
    if (state == K_STATE_MODULE_REQUEST) {
        hasBody = buildModuleRequest(record, body);
        return true;
    }
    if (std::find(std::begin(K_SOCIAL_ID_STATES), std::end(K_SOCIAL_ID_STATES), state) !=
        std::end(K_SOCIAL_ID_STATES))
        return buildSocialIdRequest(state, record, body, hasBody);
    mSdk.engine().debugLog().print("State Not Found: " + std::to_string(state));
    return false;
}

bool RequestBuilder::buildModuleRequest(RequestRecord& record, std::string& body)
{
    Engine& engine = mSdk.engine();
    const fnd::Dictionary& params = engine.requestParams();
    record.moduleId = fnd::intValue(params["moduleId"]);
    record.moduleState = fnd::intValue(params["moduleState"]);
    Module* module = engine.moduleFor(record.moduleId);
    // Without a module the request keeps its empty URL: its transfer fails and the failure goes
    // back to the module id.
    if (!module)
        return false;
    const fnd::Dictionary* moduleParams = params["paramDict"].asDictionary();
    const fnd::Dictionary description =
        module->prepareRequest(record.moduleState, moduleParams ? *moduleParams : fnd::Dictionary());
    auto text = [&description](const char* key) -> std::optional<std::string> {
        const fnd::Value& value = description[key];
        return value.isNull() ? std::nullopt : std::optional<std::string>(fnd::stringValue(value));
    };
    if (!text("apiCall")) {
        engine.debugLog().print("Module request refused: module state " + std::to_string(record.moduleState));
        return false;
    }
    record.requestType = text("requestType").value_or("GET");
    std::string server = text("server").value_or("");
    if (server.empty())
        server = mSdk.serverAddress("director");
    const std::string apiVersion = text("apiVersion").value_or("(null)");
    // No first query part of the module's own: the core's client prefix with the product and
    // sell ids, whose placeholders the controller rewrites while the request waits.
    const std::string initParams =
        text("initParams")
            .value_or("hwId=" + std::to_string(engine.identity().hwid) + "&apiVer=" + apiVersion +
                      "&productId=" + std::to_string(mSdk.userInfo().m_iAppProdId) +
                      "&sellId=" + std::to_string(engine.identity().appSellId));
    record.url = server + *text("apiCall");
    if (!initParams.empty())
        record.url += "?" + initParams;
    if (const std::optional<std::string> query = text("params"); query && !query->empty())
        record.url += (initParams.empty() ? "?" : "&") + *query;
    if (const fnd::Dictionary* headers = description["requestHeaders"].asDictionary())
        for (const auto& [name, value] : *headers)
            record.requestHeaders.emplace_back(name, fnd::stringValue(value));
    const fnd::Dictionary* post = description["postdict"].asDictionary();
    if (!post)
        return false;
    if (const fnd::Value* bypass = post->find("BYPASS_POST_DATA")) {
        body = fnd::stringValue(*bypass);
        return true;
    }
    fnd::Dictionary sent = *post;
    sent.set("hwId", engine.identity().hwid);
    sent.set("clientApiVersion", apiVersion);
    body = fnd::toJson(fnd::Value(std::move(sent))).value_or("");
    return true;
}

std::string RequestBuilder::formBody(const fnd::Dictionary& fields)
{
    std::string body;
    for (const auto& [key, value] : fields)
        body += stringURLEncode(key) + "=" +
                stringURLEncode(value.isNull() ? std::string() : fnd::stringValue(value)) + "&";
    return body;
}

bool RequestBuilder::buildSocialIdRequest(int state, RequestRecord& record, std::string& body, bool& hasBody)
{
    Engine& engine = mSdk.engine();
    const fnd::Dictionary& params = engine.requestParams();
    const SocialIdValues& hub = mSocialId;
    const std::string server = mSdk.serverAddress("brisel");
    const std::string game = mSdk.userInfo().m_BriselGameCode.value_or("");
    auto param = [&params](const char* key) {
        const fnd::Value& value = params[key];
        return value.isNull() ? std::string() : fnd::stringValue(value);
    };
    auto header = [&record](const std::string& name, const std::string& value) {
        std::erase_if(record.requestHeaders, [&name](const auto& h) { return h.first == name; });
        record.requestHeaders.emplace_back(name, value);
    };
    // Ids placed in a path must be decimal; a request with any other keeps an empty URL, so its
    // transfer fails and its owner hears the state's failure.
    auto pathId = [&](const std::string& id, bool list) {
        if (isDecimalId(id, list ? ',' : '\0'))
            return true;
        engine.debugLog().print("Social id request refused: an id of its path is not decimal (state " +
                                std::to_string(state) + ")");
        record.url.clear();
        return false;
    };
    auto sessionHeaders = [&] {
        if (hub.brSessionKey)
            header("br_session_key", *hub.brSessionKey);
    };
    const std::optional<std::string>& ownId = hub.currentUserBriselId;

    if (state == K_STATE_BR_POST_ACHIEVEMENT && (!ownId || ownId->empty())) {
        engine.debugLog().print("*** Error, attempting to POST ACHIEVEMENT with briselUserId==nil ***");
        engine.eventsSendDelayed(
            K_EVENT_ACHIEVEMENT_POST_FAILED, record.requestId,
            fnd::Value(createStandardErrorDictionary("", "", std::to_string(K_ERROR_NO_BRISEL_ID), "", "")));
        return false;
    }
    header("br_client_version", hub.platform + "_" + game + "_" + hub.gameVersion);
    switch (state) {
    case K_STATE_BR_GET_USER_INDIRECT:
        record.url = server + "/br/users?application=" + encode(param("application")) +
                     "&applicationUserId=" + encode(param("applicationUserId"));
        break;
    case K_STATE_BR_POST_USER:
        record.url = server + "/br/users";
        record.requestType = "POST";
        header("br_auth_method", param("authMethod"));
        header("br_auth_params", param("authParams"));
        body = formBody({{"game", game},
                         {"application", param("application")},
                         {"applicationUserId", param("applicationUserId")}});
        hasBody = true;
        break;
    case K_STATE_BR_FRIENDS_USERLIST:
    case K_STATE_BR_FRIENDS_USERLIST_IDS:
        record.url = server + "/br/userlist";
        record.requestType = "POST";
        body = formBody(
            {{"game", game},
             {"application", hub.appName},
             {state == K_STATE_BR_FRIENDS_USERLIST ? "applicationUserIds" : "userIds", hub.friendsList}});
        hasBody = true;
        break;
    case K_STATE_BR_GET_TOKEN:
        if (pathId(param("briselUserId"), false))
            record.url = server + "/br/users/" + param("briselUserId") + "/token?game=" + encode(game) +
                         "&sellId=" + std::to_string(engine.identity().appSellId);
        header("br_auth_method", param("authMethod"));
        header("br_auth_params", param("authParams"));
        header("iphone_udid", mSdk.deviceId());
        header("haldrim_uid", param("haldrimUserId"));
        break;
    case K_STATE_BR_GET_LEADERBOARD:
        record.url = server + "/br/stats?game=" + encode(game) +
                     "&statTypeCode=" + encode(hub.currentStatType) + "&count=25&rank=true" +
                     hub.currentPeriod;
        break;
    case K_STATE_BR_GET_FRIENDS_LEADERBOARD:
        if (pathId(hub.friendsList, true))
            record.url = server + "/br/userlist/" + hub.friendsList + "/stats?game=" + encode(game) +
                         "&rank=true&statTypeCode=" + encode(hub.currentStatType) + "&realTime=true" +
                         hub.currentPeriod;
        break;
    case K_STATE_BR_POST_STATS:
    case K_STATE_BR_POST_ACHIEVEMENT:
        // What state 61 does without a signed-in Brisel id is left open: it is refused here.
        if (pathId(ownId.value_or(""), false)) {
            record.url = server + "/br/users/" + *ownId +
                         (state == K_STATE_BR_POST_STATS
                              ? "/stats?game=" + encode(game) + "&statTypeCode=" + encode(hub.currentStatType)
                              : "/achievement?game=" + encode(game) +
                                    "&achievementTypeCode=" + encode(hub.achievementTypeCode));
            sessionHeaders();
            header("br_uid", *ownId);
        }
        record.requestType = "POST";
        body = formBody(hub.postParams);
        hasBody = true;
        break;
    case K_STATE_BR_GET_ACHIEVEMENTS:
        if (pathId(hub.achievementsUserId, false))
            record.url = server + "/br/users/" + hub.achievementsUserId + "/achievement?game=" + encode(game);
        break;
    case K_STATE_BR_GET_ACHIEVEMENT_TYPES:
        record.url = server + "/br/achievementtypes?game=" + encode(game);
        break;
    case K_STATE_BR_GENERIC: {
        record.url = server + "/br" + param("uri");
        const int method = fnd::intValue(params["method"]);
        record.requestType = method == 1 ? "POST" : method == 2 ? "PUT" : "GET";
        sessionHeaders();
        if (ownId && !ownId->empty())
            header("br_uid", *ownId);
        if (const fnd::Dictionary* extra = params["headers"].asDictionary())
            for (const auto& [name, value] : *extra)
                header(name, fnd::stringValue(value));
        if (method == 1) {
            body = param("bodyString");
            hasBody = true;
        }
        break;
    }
    case K_STATE_BR_GET_IDS:
        record.url = server + "/br/userlist";
        record.requestType = "POST";
        body = formBody(
            {{"game", game}, {"application", hub.appName}, {"applicationUserIds", param("haldrimIds")}});
        hasBody = true;
        break;
    case K_STATE_BR_IP_LOCATION:
        record.url = server + "/br/iplocation";
        break;
    default:
        return false;
    }
    return true;
}

int RequestBuilder::briselGetUserIndirect(const std::string& application,
                                          const std::string& applicationUserId)
{
    mSdk.checkController();
    fnd::Dictionary& params = mSdk.engine().requestParams();
    params.set("application", application);
    params.set("applicationUserId", applicationUserId);
    return queue(K_STATE_BR_GET_USER_INDIRECT);
}

int RequestBuilder::briselPostUser(const std::string& application, const std::string& applicationUserId,
                                   const std::string& authMethod, const std::string& authParams)
{
    mSdk.checkController();
    fnd::Dictionary& params = mSdk.engine().requestParams();
    params.set("application", application);
    params.set("applicationUserId", applicationUserId);
    params.set("authMethod", authMethod);
    params.set("authParams", authParams);
    return queue(K_STATE_BR_POST_USER);
}

int RequestBuilder::briselGetToken(const std::optional<std::string>& haldrimUserId,
                                   const std::optional<std::string>& briselUserId,
                                   const std::optional<std::string>& authMethod,
                                   const std::optional<std::string>& authParams)
{
    mSdk.checkController();
    fnd::Dictionary& params = mSdk.engine().requestParams();
    params.set("haldrimUserId", haldrimUserId.value_or(""));
    params.set("briselUserId", briselUserId.value_or(""));
    params.set("authMethod", authMethod.value_or(""));
    params.set("authParams", authParams.value_or(""));
    return queue(K_STATE_BR_GET_TOKEN);
}

int RequestBuilder::getBriselIds(const std::vector<std::string>& haldrimIds)
{
    std::string joined;
    for (const std::string& id : haldrimIds)
        joined += (joined.empty() ? "" : ",") + id;
    mSdk.engine().requestParams().set("haldrimIds", joined);
    return queue(K_STATE_BR_GET_IDS, false);
}

int RequestBuilder::getFriendAchievementsByBriselId(const std::string& briselUserId)
{
    mSdk.checkController();
    const int requestId = mSdk.engine().controller().getNextRequestId();
    mSocialId.requestId = requestId;
    mSocialId.achievementsUserId = briselUserId;
    mSdk.engine().controller().addState(mSocialId.hasAchievementTypes ? K_STATE_BR_GET_ACHIEVEMENTS
                                                                      : K_STATE_BR_GET_ACHIEVEMENT_TYPES,
                                        requestId);
    return requestId;
}

int RequestBuilder::queue(int state, bool checkController)
{
    if (checkController)
        mSdk.checkController();
    CoreController& controller = mSdk.engine().controller();
    const int requestId = controller.getNextRequestId();
    controller.addState(state, requestId);
    return requestId;
}

int RequestBuilder::getLatestUId()
{
    return queue(K_STATE_GET_LATEST_UID);
}

int RequestBuilder::getEncryptedToken(const std::string& uid)
{
    mSdk.checkController();
    fnd::Dictionary& params = mSdk.engine().requestParams();
    params.set("udidHash", fnd::md5Hex(uid + mSdk.deviceId()));
    params.set("uid", uid);
    return queue(K_STATE_GET_ENCRYPTED_TOKEN);
}

int RequestBuilder::getRegistrationMessages(const std::optional<std::string>& types)
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("params", "type=" + stringURLEncode(rebuildList(types), ","));
    return queue(K_STATE_GET_REGISTRATION_MESSAGES);
}

int RequestBuilder::getOptionalRegistrationFields(const std::optional<std::string>& screenTypes)
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("params",
                                      "screenType=" + stringURLEncode(rebuildList(screenTypes), ","));
    return queue(K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS);
}

int RequestBuilder::getLogoMessages(const std::string& messageType)
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("params", "messageType=" + stringURLEncode(messageType));
    return queue(K_STATE_GET_LOGO_MESSAGES);
}

int RequestBuilder::getDisabledMessage()
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("params", "type=13");
    return queue(K_STATE_GET_DISABLED_MESSAGE);
}

int RequestBuilder::getDefensiveSwitches()
{
    return queue(K_STATE_GET_SWITCHES, false);
}

int RequestBuilder::getIPLocation()
{
    return queue(K_STATE_GET_GEOLOCATION);
}

} // namespace zelk
