#include "zelkcore/RequestBuilder.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Json.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

// Room for a story's body: its fixed names, ids, texts and a few override values.
constexpr size_t K_STORY_BODY_ROOM = 4096;
// Room for a news feed's query (its fixed parts, categories and some 40 owners' escaped ids) and
// for a caller's category list.
constexpr size_t K_FEED_QUERY_ROOM = 2048;
constexpr size_t K_FEED_CATEGORIES_ROOM = 256;
// Room for a module's description: its server, path and query, and its own headers (a module
// sends at most four) with a token's value.
constexpr size_t K_MODULE_TEXT_ROOM = 512;
constexpr size_t K_MODULE_HEADERS = 4;
constexpr size_t K_MODULE_HEADER_NAME_ROOM = 32;
constexpr size_t K_MODULE_HEADER_VALUE_ROOM = 256;

} // namespace

RequestBuilder::RequestBuilder(CoreSdk& sdk) : mSdk(sdk)
{
    mStoryBody.reserve(K_STORY_BODY_ROOM);
    mBody.reserve(K_STORY_BODY_ROOM);
    mFeedQuery.reserve(K_FEED_QUERY_ROOM);
    mFeedCategories.reserve(K_FEED_CATEGORIES_ROOM);
    // A module's description: the texts and headers of a request with a token.
    mModuleRequest.server.reserve(K_MODULE_TEXT_ROOM);
    mModuleRequest.apiCall.reserve(K_MODULE_TEXT_ROOM);
    mModuleRequest.query.reserve(K_MODULE_TEXT_ROOM);
    fnd::reserveHeaders(mModuleRequest.headers, mModuleRequest.spareHeaders, K_MODULE_HEADERS,
                        K_MODULE_HEADER_NAME_ROOM, K_MODULE_HEADER_VALUE_ROOM);
}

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
    if (!build(state, requestId, returnState, record))
        return std::nullopt;
    return record;
}

bool RequestBuilder::build(int state, int requestId, int returnState, RequestRecord& record)
{
    record.requestId = requestId;
    std::string& body = mBody;
    body.clear();
    bool hasBody = false;
    if (!buildStateRequest(state, record, body, hasBody))
        return false;

    const EngineIdentity& identity = mSdk.engine().identity();
    if (identity.appSellId > 0)
        record.addHeader("VY-SELL-ID", DecimalText(identity.appSellId).view());
    if (identity.uid && !identity.uid->empty())
        record.addHeader("VYM-USER-ID", *identity.uid);
    // The common content type replaces any a state set (the pairs go back to the record's spares).
    fnd::HttpHeaders& headers = record.requestHeaders;
    for (size_t i = 0; i < headers.size();) {
        if (headers[i].first == "Content-Type") {
            record.spareHeaders.push_back(std::move(headers[i]));
            headers.erase(headers.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    record.addHeader("Content-Type", "application/json");
    record.addHeader("Accept-Encoding", "gzip");
    if (record.requestType == "POST" && hasBody)
        record.postData.assign(body.begin(), body.end());
    record.currState = state;
    record.returnState = returnState;
    record.requestId = requestId;
    // While no hardware id is known the controller builds the director's request just ahead of
    // the state whose parameters the caller has set. The director's request reads none of them, so
    // it leaves them, and a story's written body, to that state; any other build uses them up.
    if (state != K_STATE_GET_DIRECTION_BY_BUNDLE) {
        mSdk.engine().requestParams().clear();
        mbStoryBodyQueued = false;
        mbFeedQueryQueued = false;
    }
    return true;
}

bool RequestBuilder::buildStateRequest(int state, RequestRecord& record, std::string& body, bool& hasBody)
{
    if (buildRowRequest(state, record, body, hasBody))
        return true;
    if (state == K_STATE_MODULE_REQUEST) {
        hasBody = buildModuleRequest(record, body);
        return true;
    }
    if (isSocialIdState(state))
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
    // The module reads the queued parameters where they are, not a copy, and writes its
    // description into the kept one.
    static const fnd::Dictionary sNoModuleParams;
    const fnd::Dictionary* moduleParams = engine.moduleParams();
    ModuleRequest& description = mModuleRequest;
    description.reset();
    module->prepareRequest(record.moduleState, moduleParams ? *moduleParams : sNoModuleParams, description);
    if (!description.described) {
        engine.debugLog().print("Module request refused: module state " + std::to_string(record.moduleState));
        return false;
    }
    record.requestType = description.requestType;
    std::string serverScratch;
    const std::string* server = &description.server;
    if (server->empty()) {
        serverScratch = mSdk.serverAddress("director");
        server = &serverScratch;
    }
    const std::string_view apiVersion = description.apiVersion.empty()
                                            ? std::string_view("(null)")
                                            : std::string_view(description.apiVersion);
    // No first query part of the module's own: the core's client prefix with the product and
    // sell ids, whose placeholders the controller rewrites while the request waits.
    std::string initParamsScratch;
    const std::string* initParams = &description.initParams;
    if (!description.hasInitParams) {
        initParamsScratch = "hwId=" + std::to_string(engine.identity().hwid) + "&apiVer=";
        initParamsScratch.append(apiVersion);
        initParamsScratch += "&productId=" + std::to_string(mSdk.userInfo().m_iAppProdId) +
                             "&sellId=" + std::to_string(engine.identity().appSellId);
        initParams = &initParamsScratch;
    }
    const std::string& query = description.query;
    const bool hasQuery = !query.empty();
    const std::string& apiCall = description.apiCall;
    // The URL is made in one piece of room.
    record.url.clear();
    record.url.reserve(server->size() + apiCall.size() + 1 + initParams->size() + 1 +
                       (hasQuery ? query.size() : 0));
    record.url.append(*server).append(apiCall);
    if (!initParams->empty())
        record.url.append("?").append(*initParams);
    if (hasQuery)
        record.url.append(initParams->empty() ? "?" : "&").append(query);
    for (const auto& [name, value] : description.headers)
        record.addHeader(name, value);
    const fnd::Dictionary* post = description.post;
    if (!post)
        return false;
    if (const fnd::Value* bypass = post->find("BYPASS_POST_DATA")) {
        body = fnd::stringValue(*bypass);
        return true;
    }
    fnd::Dictionary sent = *post;
    sent.set("hwId", engine.identity().hwid);
    sent.set("clientApiVersion", std::string(apiVersion));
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
