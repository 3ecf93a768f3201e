#include "zelkcore/ReplyHandler.h"

#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "fnd/XmlDoc.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

const fnd::Dictionary K_EMPTY;

// {"key": k, "value": v} pairs gathered into one dictionary; a later pair of a key wins.
fnd::Dictionary collectPairs(const fnd::Value& list)
{
    fnd::Dictionary out;
    if (const fnd::Array* items = list.asArray())
        for (const fnd::Value& item : *items)
            if (const fnd::Dictionary* pair = item.asDictionary())
                if (const std::string* key = (*pair)["key"].asString())
                    out.set(*key, (*pair)["value"]);
    return out;
}

// A reply that carries "errorCode" as it is; else a standard error made of its "error",
// "resultCode" and "message"; null for a reply that is no dictionary.
fnd::Value formattedError(const fnd::Value& reply)
{
    const fnd::Dictionary* r = reply.asDictionary();
    if (!r)
        return fnd::Value();
    if (r->contains("errorCode"))
        return reply;
    auto text = [r](const char* key) {
        const fnd::Value& value = (*r)[key];
        return value.isNull() ? std::string() : fnd::stringValue(value);
    };
    return fnd::Value(
        createStandardErrorDictionary(text("error"), "", text("resultCode"), text("message"), ""));
}

std::optional<std::string> textOf(const fnd::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    return fnd::stringValue(value);
}

} // namespace

fnd::Dictionary
ReplyHandler::orderedUntilMissing(std::initializer_list<std::pair<const char*, fnd::Value>> pairs)
{
    fnd::Dictionary out;
    for (const auto& [key, value] : pairs) {
        if (value.isNull())
            break;
        out.set(key, value);
    }
    return out;
}

int ReplyHandler::resultCode(const fnd::Value& reply)
{
    const fnd::Dictionary* dictionary = reply.asDictionary();
    return dictionary ? fnd::intValue((*dictionary)["resultCode"]) : -1;
}

void ReplyHandler::split(int code, int ownEvent, int requestId, const fnd::Value& data, bool chain)
{
    const int event = code <= -10000 ? ownEvent : K_EVENT_REQUEST_FAILED;
    Engine& engine = mSdk.engine();
    if (chain)
        engine.eventsSendByCRManager(event, requestId, data);
    else
        engine.eventsSend(event, requestId, data);
}

// A core server's reply: the response, its dictionary (empty for no JSON dictionary) and its result
// code, also as text.
struct ReplyHandler::Reply {
    const ResponseRecord& response;
    const fnd::Value& reply;
    const fnd::Dictionary& r;
    const int code;
    const fnd::Value codeText;

    int id() const { return response.requestId; }
};

struct ReplyHandler::Steps {
    using Step = void (*)(ReplyHandler& handler, const Reply& reply);

    struct Row {
        int state;
        Step step;
    };

    // A telemetry post: only a forced post is told; a success frees the rows it carried.
    static void telemetryPosted(ReplyHandler& handler, const Reply& reply)
    {
        Engine& engine = handler.mSdk.engine();
        EngineIdentity& identity = engine.identity();
        if (reply.code >= 0) {
            if (identity.forcePosting)
                engine.eventsSend(K_EVENT_TELEMETRY_POSTED, reply.id(), fnd::Value());
            if (handler.deleteEvents)
                handler.deleteEvents(engine.controller().eventsToPost());
        } else if (identity.forcePosting) {
            engine.eventsSend(K_EVENT_TELEMETRY_FAILED, reply.id(), reply.codeText);
        }
        identity.forcePosting = false;
    }

    static void userId(ReplyHandler& handler, const Reply& reply)
    {
        handler.userId(reply.response, reply.r, reply.code);
    }

    static void encryptedToken(ReplyHandler& handler, const Reply& reply)
    {
        Engine& engine = handler.mSdk.engine();
        const fnd::Dictionary& r = reply.r;
        if (reply.code >= 0)
            engine.eventsSendByCRManager(K_EVENT_ENCRYPTED_TOKEN, reply.id(),
                                         orderedUntilMissing({{"encryptedToken", r["encryptedToken"]},
                                                              {"userId", r["userId"]},
                                                              {"resultCode", r["resultCode"]}}));
        else
            engine.eventsSendByCRManager(K_EVENT_ENCRYPTED_TOKEN_FAILED, reply.id(),
                                         formattedError(reply.reply));
    }

    static void director(ReplyHandler& handler, const Reply& reply)
    {
        handler.director(reply.response, reply.r, reply.code);
    }

    // Whether the application's telemetry is disabled, and which of its events.
    static void sellIdStatus(ReplyHandler& handler, const Reply& reply)
    {
        if (reply.code < 0)
            return;
        CoreUserInfo& info = handler.mSdk.userInfo();
        info.m_bAppLoggingDisabled = fnd::intValue(reply.r["appDisabled"]) != 0;
        info.m_DisabledEvents.clear();
        if (const fnd::Array* disabled = reply.r["eventsDisabled"].asArray())
            info.m_DisabledEvents = *disabled;
    }

    // A refused push token is forgotten.
    static void pushTokenStored(ReplyHandler& handler, const Reply& reply)
    {
        Engine& engine = handler.mSdk.engine();
        if (reply.code >= 0) {
            engine.eventsSendByCRManager(K_EVENT_PUSH_TOKEN_STORED, reply.id(), fnd::Value());
        } else {
            handler.mSdk.userInfo().m_DeviceToken = std::string();
            engine.eventsSendByCRManager(K_EVENT_PUSH_TOKEN_FAILED, reply.id(), reply.codeText);
        }
    }

    static void localSellId(ReplyHandler& handler, const Reply& reply)
    {
        Engine& engine = handler.mSdk.engine();
        if (reply.code >= 0)
            engine.eventsSend(K_EVENT_LOCAL_SELL_ID, reply.id(),
                              fnd::Value(std::to_string(handler.mSdk.userInfo().m_iAppSellId)));
        else
            engine.eventsSend(K_EVENT_LOCAL_SELL_ID_FAILED, reply.id(), reply.codeText);
    }

    static void facebookEnabled(ReplyHandler& handler, const Reply& reply)
    {
        if (reply.code >= 0)
            handler.mSdk.engine().eventsSend(K_EVENT_FACEBOOK_ENABLED, reply.id(),
                                             fnd::Value(fnd::boolValue(reply.r["enabled"]) ? "1" : "0"));
        else
            handler.split(reply.code, K_EVENT_FACEBOOK_ENABLED_FAILED, reply.id(), reply.codeText, false);
    }

    // A profile with a login source is a registered user's, under its display name.
    static void profile(ReplyHandler& handler, const Reply& reply)
    {
        if (reply.code < 0)
            return;
        const fnd::Array* sources = reply.r["authSrc"].asArray();
        if (sources && !sources->empty()) {
            CoreUserInfo& info = handler.mSdk.userInfo();
            info.m_bUserRegistered = true;
            info.m_UserName = textOf(reply.r["displayName"]);
        }
    }

    // The server switches by name; a later pair of a name wins, an unknown name is skipped.
    static void switches(ReplyHandler& handler, const Reply& reply)
    {
        if (reply.code < 0) {
            handler.split(reply.code, K_EVENT_SWITCHES_FAILED, reply.id(), fnd::Value(), true);
            return;
        }
        bool login = false, autoLogin = false, ui = false, logo = false;
        if (const fnd::Array* pairs = reply.r["switchPair"].asArray())
            for (const fnd::Value& item : *pairs) {
                const fnd::Dictionary* pair = item.asDictionary();
                if (!pair)
                    continue;
                const std::string name = fnd::stringValue((*pair)["switchName"]);
                const bool on = fnd::boolValue((*pair)["switchOn"]);
                if (name == "pelmarLoginDisabled")
                    login = on;
                else if (name == "pelmarDeroRurinDisabled")
                    autoLogin = on;
                else if (name == "pelmarUIDisabled")
                    ui = on;
                else if (name == "pelmarLogoDisabled")
                    logo = on;
            }
        if (handler.updateSwitches)
            handler.updateSwitches(login, autoLogin, ui, logo);
        handler.mSdk.engine().eventsSendByCRManager(K_EVENT_SWITCHES, reply.id(), fnd::Value());
    }

    static void ipLocation(ReplyHandler& handler, const Reply& reply) { handler.ipLocation(reply.response); }

    // The device's country: a code of two or more letters other than "UNKNOWN".
    static void geolocation(ReplyHandler& handler, const Reply& reply)
    {
        Engine& engine = handler.mSdk.engine();
        if (reply.code < 0) {
            engine.eventsSendByCRManager(K_EVENT_LOCATION_FAILED, reply.id(), formattedError(reply.reply));
            return;
        }
        const std::optional<std::string> country = textOf(reply.r["countryCode"]);
        if (!country || country->size() < 2 || *country == "UNKNOWN") {
            engine.eventsSendByCRManager(K_EVENT_LOCATION_FAILED, reply.id(), fnd::Value("-1011"));
            return;
        }
        handler.mSdk.userInfo().m_Country = country;
        engine.eventsSendByCRManager(K_EVENT_LOCATION, reply.id(), fnd::Value(*country));
    }

    static const Row kRows[];

    // The row of the state; none for a state read elsewhere.
    static const Row* rowOf(int state);
};

const ReplyHandler::Steps::Row ReplyHandler::Steps::kRows[] = {
    {K_STATE_LOG_EVENT, telemetryPosted},
    {K_STATE_REQUIRE_UID, userId},
    {K_STATE_GET_ANON_UID, userId},
    {K_STATE_GET_LATEST_UID, userId},
    {K_STATE_GET_ENCRYPTED_TOKEN, encryptedToken},
    {K_STATE_GET_DIRECTION_BY_BUNDLE, director},
    {K_STATE_GET_SELL_ID_STATUS, sellIdStatus},
    {K_STATE_STORE_PUSH_TOKEN, pushTokenStored},
    {K_STATE_LOCAL_SELL_ID, localSellId},
    {K_STATE_IS_FACEBOOK_ENABLED, facebookEnabled},
    {K_STATE_GET_PROFILE, profile},
    {K_STATE_GET_SWITCHES, switches},
    {K_STATE_BR_IP_LOCATION, ipLocation},
    {K_STATE_GET_GEOLOCATION, geolocation},
};

const ReplyHandler::Steps::Row* ReplyHandler::Steps::rowOf(int state)
{
    for (const Row& row : kRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

void ReplyHandler::logUserMessage(const fnd::Dictionary& reply, int requestId)
{
    const fnd::Value* message = reply.find("userMessage");
    if (!message)
        return;
    Engine& engine = mSdk.engine();
    int owner = requestId;
    if (engine.hasChainedRequests()) {
        const int parent = engine.chainedRequests().getParentRequestIdOfChildRequestId(requestId);
        if (parent >= 0)
            owner = parent;
    }
    engine.messages().logMessage(textOf(*message), owner);
}

namespace {

// The room of the kept reader: the director's reply, the largest of a session (9 dictionaries of
// up to 11 entries, 2 lists and 9 texts longer than a short text's room, none over 64 bytes),
// with room to spare.
constexpr fnd::JsonReader::Room K_REPLY_ROOM{24, 128, 8, 16, 16};
// The room of the kept text of a reply that is no JSON: the social service's XML answers of a
// session are up to about 500 bytes.
constexpr size_t K_RAW_REPLY_ROOM = 2048;

// A raw reply's dictionary with the reply's text and length in it.
void FillRawReply(fnd::Dictionary& raw, const std::string& text)
{
    if (std::string* data = raw.find("data")->asString())
        *data = text;
    *raw.find("dataSize") = fnd::Value(int64_t(text.size()));
}

} // namespace

ReplyHandler::ReplyHandler(CoreSdk& sdk)
    : mSdk(sdk), mRawReply{{"data", std::string()}, {"dataSize", int64_t(0)}}
{
    mReader.reserve(K_REPLY_ROOM);
    mRawReply.find("data")->asString()->reserve(K_RAW_REPLY_ROOM);
}

void ReplyHandler::handle(const ResponseRecord& response)
{
    if (mbHandling) {
        fnd::JsonReader reader;
        fnd::Dictionary raw{{"data", std::string()}, {"dataSize", int64_t(0)}};
        handleRead(response, reader, raw);
        return;
    }
    mbHandling = true;
    handleRead(response, mReader, mRawReply);
    mbHandling = false;
}

void ReplyHandler::handleRead(const ResponseRecord& response, fnd::JsonReader& reader, fnd::Dictionary& raw)
{
    Engine& engine = mSdk.engine();
    const int state = response.state;
    const int id = response.requestId;
    if (state == K_STATE_BR_GENERIC) {
        engine.eventsSend(K_EVENT_SOCIAL_GENERIC, id, fnd::Value(response.response));
        engine.controller().setRequestInPending(false);
        return;
    }
    // Only a dictionary is a reply of the core servers; anything else reads as no reply.
    const fnd::Value* parsed = reader.read(response.response);
    const fnd::Dictionary* dictionary = parsed ? parsed->asDictionary() : nullptr;
    // The parsed reply read where it is, not copied.
    static const fnd::Value kNoReply;
    const fnd::Value& reply = dictionary ? *parsed : kNoReply;
    // The reply's text may hold credentials: only its state and length are logged.
    engine.debugLog().printJoined({"Response Received: state ", DecimalText(state).view(), ", ",
                                   DecimalText(int64_t(response.response.size())).view(), " characters"});
    if (state == K_STATE_MODULE_REQUEST) {
        // The module reads its own replies and raises their events; a reply that is not JSON
        // reaches it as its text.
        if (Module* module = engine.moduleFor(response.moduleId)) {
            if (dictionary) {
                module->networkDone(id, response.moduleState, *dictionary);
            } else {
                FillRawReply(raw, response.response);
                module->networkDone(id, response.moduleState, raw);
            }
        }
        return;
    }
    if (state >= K_STATE_BR_FIRST && state <= K_STATE_BR_GET_IDS) {
        if (socialIdState)
            socialIdState(response);
        return;
    }
    const int code = resultCode(reply);
    logUserMessage(dictionary ? *dictionary : K_EMPTY, id);
    engine.debugLog().printJoined({"Result Code: ", DecimalText(code).view()});
    if (const Steps::Row* row = Steps::rowOf(state))
        row->step(*this, Reply{response, reply, dictionary ? *dictionary : K_EMPTY, code,
                               fnd::Value(std::to_string(code))});
    else if (otherState)
        otherState(response, reply, code);
}

void ReplyHandler::ipLocation(const ResponseRecord& response)
{
    Engine& engine = mSdk.engine();
    const int id = response.requestId;
    // An XML reply; its JSON result code plays no part. Text that is no XML reads as no country.
    std::optional<std::string> country;
    if (const std::optional<fnd::XmlDoc> doc = fnd::XmlDoc::parse(response.response)) {
        const std::vector<fnd::XmlNode> errors = doc->xpath("//error");
        if (!errors.empty()) {
            // The last error element's code decides, the empty text when it has none.
            const std::string codeText = errors.back().attr("code").value_or(std::string());
            split(fnd::intValue(fnd::Value(codeText)), K_EVENT_LOCATION_FAILED, id, fnd::Value(codeText),
                  true);
            return;
        }
        for (const fnd::XmlNode& location : doc->xpath("//IPLocation"))
            for (const fnd::XmlNode& child : location.childrenNamed("country"))
                country = child.stringValue();
    }
    if (!country || country->size() < 2 || *country == "UNKNOWN") {
        engine.eventsSendByCRManager(K_EVENT_LOCATION_FAILED, id, fnd::Value("-1011"));
        return;
    }
    mSdk.userInfo().m_Country = country;
    engine.eventsSendByCRManager(K_EVENT_LOCATION, id, fnd::Value(*country));
}

void ReplyHandler::userId(const ResponseRecord& response, const fnd::Dictionary& r, int code)
{
    Engine& engine = mSdk.engine();
    CoreController& controller = engine.controller();
    const int id = response.requestId;
    const int state = response.state;
    const fnd::Value codeText(std::to_string(code));
    if (code >= 0) {
        const bool hadUid = mSdk.userInfo().m_VYUID.has_value();
        mSdk.userInfo().assignSignedOutVYID(r["uid"]);
        mSdk.setUid(mSdk.userInfo().m_VYUID);
        if (!hadUid)
            controller.replaceVYUIdInPendingRequests();
        const fnd::Value uid(*mSdk.userInfo().m_VYUID);
        if (state == K_STATE_REQUIRE_UID) {
            const int waiting = controller.returnState();
            if (waiting != 0 && waiting != K_STATE_GET_DIRECTION_BY_BUNDLE) {
                controller.addState(waiting, id);
                controller.setReturnState(0);
            } else if (waiting == 0 && !hadUid) {
                engine.eventsSend(K_EVENT_NEW_UID, id, uid);
            }
        } else if (state == K_STATE_GET_ANON_UID) {
            engine.eventsSendByCRManager(K_EVENT_ANON_UID, id, uid);
        } else {
            engine.eventsSendByCRManager(K_EVENT_LATEST_UID, id,
                                         orderedUntilMissing({{"uid", uid},
                                                              {"byPass", r["byPass"]},
                                                              {"isAnon", r["isAnon"]},
                                                              {"resultCode", r["resultCode"]}}));
        }
        return;
    }
    if (state == K_STATE_REQUIRE_UID) {
        switch (controller.returnState()) {
        case K_STATE_GET_BANNER:
            engine.eventsSend(K_EVENT_BANNER_FAILED, id, codeText);
            break;
        case K_STATE_GET_TICKERS:
            engine.eventsSend(K_EVENT_TICKERS_FAILED, id, codeText);
            break;
        case K_STATE_GET_BANNERS:
            engine.eventsSend(K_EVENT_BANNERS_FAILED, id, codeText);
            break;
        case K_STATE_IDLE: // no other state waits for the uid
            if (code <= -10000)
                engine.eventsSend(K_EVENT_UID_FAILED, id, fnd::Value());
            else
                engine.eventsSend(K_EVENT_REQUEST_FAILED, id, codeText);
            break;
        default:
            break;
        }
    } else if (state == K_STATE_GET_ANON_UID) {
        engine.eventsSendByCRManager(K_EVENT_ANON_UID_FAILED, id, fnd::Value());
    } else {
        engine.eventsSendByCRManager(K_EVENT_LATEST_UID_FAILED, id,
                                     orderedUntilMissing({{"resultCode", r["resultCode"]}}));
    }
}

void ReplyHandler::director(const ResponseRecord& response, const fnd::Dictionary& r, int code)
{
    Engine& engine = mSdk.engine();
    CoreController& controller = engine.controller();
    EngineIdentity& identity = engine.identity();
    CoreUserInfo& info = mSdk.userInfo();
    const int id = response.requestId;
    const fnd::Value codeText(std::to_string(code));
    if (code < 0) {
        mSdk.setHardwareId(-1);
        if (code == K_RESULT_DEVICE_UNKNOWN) {
            engine.eventsSend(K_EVENT_DEVICE_UNKNOWN, id, codeText);
        } else if (identity.waitingForLogin) {
            identity.waitingForLogin = false;
            engine.eventsSend(
                K_EVENT_FACEBOOK_LOGIN_FAILED, id,
                fnd::Value(createStandardErrorDictionary("Facebook Connection Error", "", "-1003", "", "")));
        } else {
            engine.eventsSend(K_EVENT_REQUEST_FAILED, id, codeText);
        }
        return;
    }
    // The server switches, for nobody in particular.
    {
        const int switchesId = controller.getNextRequestId();
        engine.switchboard().setOwnerRequestId(K_OWNER_BACKGROUND, switchesId);
        controller.addState(K_STATE_GET_SWITCHES, switchesId);
    }
    mSdk.noteDirectorReply();
    mSdk.setHardwareId(fnd::intValue(r["hwId"]));
    info.m_iDMGId = fnd::intValue(r["DMGId"]);
    info.m_BundleId = textOf(r["bundleId"]);
    mSdk.setAppSellId(fnd::intValue(r["sellId"]));
    info.m_iAppProdId = fnd::intValue(r["productId"]);
    if (info.m_iAppProdId > 0 && info.m_iAppSellId > 0)
        checkURLSchemes(*mSdk.setup().bundle, info.m_iAppProdId, info.m_iAppSellId);

    const fnd::Dictionary servers = collectPairs(r["serverData"]);
    static const std::pair<const char*, const char*> kRoles[] = {
        {"haldrim.m2u", "m2u"},           {"haldrim.user", "user"}, {"haldrim.product", "product"},
        {"haldrim.tracking", "tracking"}, {"haldrim.drm", "drm"},   {"haldrim.cipgl", "cipgl"}};
    auto take = [&](const char* role, const std::string& address) {
        if (mSdk.isAllowedServerAddress(address))
            engine.servers().current[role] = address;
        else
            engine.debugLog().warn(std::string("Refused the director's address for ") + role);
    };
    for (const auto& [key, role] : kRoles)
        if (const fnd::Value* address = servers.find(key))
            take(role, fnd::stringValue(*address));
    if (const fnd::Value* brisel = servers.find("brisel.url")) {
        const fnd::Value& own = mSdk.setup().bundle->objectForInfoDictionaryKey("BriselServerURL");
        if (mSdk.customServerEnvironment() && !own.isNull())
            engine.servers().current["brisel"] = fnd::stringValue(own);
        else
            take("brisel", fnd::stringValue(*brisel));
    }
    controller.removeHWIDReqInQ();
    controller.replaceHWIdInPendingRequests();
    controller.replaceAppSellIdInPendingRequests();
    controller.updateServerURLsInPendingRequests();
    info.m_BriselGameCode = textOf(r["briselGameCode"]);
    info.m_FacebookAppId = textOf(r["facebookAppId"]);
    if (identity.waitingForLogin) {
        identity.waitingForLogin = false;
        if (startPendingFacebookLogin)
            startPendingFacebookLogin();
    }
    engine.debugLog().print("Director: hwId " + std::to_string(info.m_iHWID) + ", sellId " +
                            std::to_string(info.m_iAppSellId) + ", productId " +
                            std::to_string(info.m_iAppProdId));
    if (directorAccepted)
        directorAccepted();
    if (!info.m_VYUID && !controller.isUIDReqInQ()) {
        controller.setReturnState(K_STATE_GET_DIRECTION_BY_BUNDLE);
        controller.addState(K_STATE_REQUIRE_UID, id);
    }
    const int upgrade = fnd::intValue(r["appUpgrade"]);
    engine.eventsSend(upgrade == 1   ? K_EVENT_UPGRADE_OPTIONAL
                      : upgrade == 2 ? K_EVENT_UPGRADE_REQUIRED
                                     : K_EVENT_NO_UPGRADE,
                      id, fnd::Value());
    const fnd::Dictionary polls = collectPairs(r["pollIntervals"]);
    if (const fnd::Value* badge = polls.find("badgePollInterval"))
        miBadgePollInterval = fnd::intValue(*badge);
    engine.eventsSend(K_EVENT_DIRECTOR_DONE, id, codeText);
}

} // namespace zelk
