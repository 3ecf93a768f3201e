// The request builder's states that are one row of a table: the core states (identity, direction,
// push token, registration and logo texts, banners, tickers, messages, switches, geolocation, the
// telemetry post) and the social-content states (feeds, stories, owned games and game records,
// profiles and their privacy, the app-user check, message templates and push notifications). Each
// row gives the server role, the path, the client prefix's API version, the query fields in the
// order the services read them, the method and the body.

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

// What a query field's value is read from.
struct RowQuery {
    CoreSdk& sdk;
    RequestBuilder& builder;
    const fnd::Dictionary& params;
};

// A field's value as it goes into the URL; none leaves the field out.
using FieldValue = std::optional<std::string> (*)(const RowQuery& query);
// A field's value read where it is (or written into the scratch), always there.
using FieldText = std::string_view (*)(const RowQuery& query, std::string& scratch);

// "key=value" (without a key, the value alone); the value read, or read in place, or else the
// fixed text.
struct QueryField {
    const char* key = nullptr;
    FieldValue value = nullptr;
    const char* text = nullptr;
    FieldText inPlace = nullptr;
};

constexpr QueryField read(const char* key, FieldValue value)
{
    return QueryField{key, value, nullptr, nullptr};
}

constexpr QueryField fixed(const char* key, const char* text)
{
    return QueryField{key, nullptr, text, nullptr};
}

constexpr QueryField readInPlace(const char* key, FieldText value)
{
    return QueryField{key, nullptr, nullptr, value};
}

struct RequestRow {
    int state;
    // No role: the state has no URL.
    const char* role;
    const char* path;
    // The fields start with "hwId=<hardware id>&apiVer=<this>"; none: no such prefix.
    const char* apiVersion;
    // In order; the unused ones are left empty.
    QueryField fields[7];
    const char* method = "GET";
    // Writes the body of a post into the (empty) text; none: the request has no body.
    void (*body)(const RowQuery& query, std::string& out) = nullptr;
};

// A missing parameter is an empty text.
std::string param(const RowQuery& query, const char* key)
{
    const fnd::Value& value = query.params[key];
    return value.isNull() ? std::string() : fnd::stringValue(value);
}

std::optional<std::string> deviceId(const RowQuery& q)
{
    return stringURLEncode(q.sdk.deviceId());
}

// A user id as the controller rewrites it: "(null)" while there is none.
std::optional<std::string> userId(const RowQuery& q)
{
    const std::optional<std::string>& uid = q.sdk.engine().identity().uid;
    return uid ? stringURLEncode(*uid) : std::string("(null)");
}

std::optional<std::string> userIdOrEmpty(const RowQuery& q)
{
    const std::optional<std::string>& uid = q.sdk.engine().identity().uid;
    return uid ? stringURLEncode(*uid) : std::string();
}

std::optional<std::string> sellId(const RowQuery& q)
{
    return std::to_string(q.sdk.engine().identity().appSellId);
}

std::optional<std::string> productId(const RowQuery& q)
{
    return std::to_string(q.sdk.userInfo().m_iAppProdId);
}

std::optional<std::string> language(const RowQuery& q)
{
    return stringURLEncode(q.sdk.userInfo().m_LangCode.value_or("(null)"));
}

std::optional<std::string> updatePriority(const RowQuery& q)
{
    const std::string priority = param(q, "updatePriority");
    return stringURLEncode(priority.empty() ? std::string("true") : priority);
}

std::optional<std::string> paramUid(const RowQuery& q)
{
    return stringURLEncode(param(q, "uid"));
}

std::optional<std::string> paramUdidHash(const RowQuery& q)
{
    return stringURLEncode(param(q, "udidHash"));
}

// The caller's query tail, as it was given (empty when none was), read where it is.
std::string_view queryTail(const RowQuery& q, std::string& scratch)
{
    const fnd::Value& value = q.params["params"];
    if (value.isNull())
        return {};
    if (const std::string* text = value.asString())
        return *text;
    scratch = fnd::stringValue(value);
    return scratch;
}

// A news feed's query: the one queued, written into the builder's kept text, else the caller's
// query tail.
std::string_view feedQueryTail(const RowQuery& q, std::string& scratch)
{
    if (const std::string* query = q.builder.queuedFeedQuery())
        return *query;
    return queryTail(q, scratch);
}

std::optional<std::string> deviceModel(const RowQuery& q)
{
    return stringURLEncode(q.sdk.setup().device.model);
}

std::optional<std::string> bundleId(const RowQuery& q)
{
    return stringURLEncode(
        fnd::stringValue(q.sdk.setup().bundle->objectForInfoDictionaryKey("CFBundleIdentifier")));
}

std::optional<std::string> serverEnvironment(const RowQuery& q)
{
    return stringURLEncode(q.sdk.serverEnvironment());
}

// The token's text form without its blanks and angle brackets.
std::optional<std::string> pushToken(const RowQuery& q)
{
    std::string token;
    for (const char c : q.sdk.userInfo().m_DeviceToken.value_or(""))
        if (c != ' ' && c != '<' && c != '>')
            token += c;
    return stringURLEncode(token);
}

// The device moves away from this user when one is given.
std::optional<std::string> revokeId(const RowQuery& q)
{
    const std::string revoke = param(q, "revokeId");
    return revoke.empty() ? std::nullopt : std::optional<std::string>(stringURLEncode(revoke));
}

std::optional<std::string> bannerType(const RowQuery& q)
{
    return std::to_string(q.builder.miBannerType);
}

std::optional<std::string> messageType(const RowQuery& q)
{
    return std::to_string(q.builder.miMessageType);
}

std::optional<std::string> excludedMessageIds(const RowQuery& q)
{
    std::string excluded;
    for (const fnd::Value& id : q.sdk.userInfo().m_ExcludedMessageIds) {
        if (!excluded.empty())
            excluded += ',';
        excluded += stringURLEncode(fnd::describe(id));
    }
    return excluded;
}

std::optional<std::string> socialSignedIn(const RowQuery& q)
{
    return std::string(q.builder.socialLoggedIn && q.builder.socialLoggedIn() ? "true" : "false");
}

void eventsBody(const RowQuery& q, std::string& out)
{
    if (q.builder.eventsData)
        q.builder.eventsData(out);
}

// The social-content fields.

std::optional<std::string> paramQuorvexId(const RowQuery& q)
{
    return stringURLEncode(param(q, "quorvexId"));
}

// The caller's one value (an owner or a sell id), encoded.
std::optional<std::string> paramValue(const RowQuery& q)
{
    return stringURLEncode(param(q, "params"));
}

std::optional<std::string> ownQuorvexId(const RowQuery& q)
{
    const std::optional<std::string> self =
        q.builder.socialOwnQuorvexId ? q.builder.socialOwnQuorvexId() : std::nullopt;
    return stringURLEncode(self.value_or(""));
}

// The social auth token, percent-encoded.
std::optional<std::string> socialToken(const RowQuery& q)
{
    const std::optional<std::string> token =
        q.builder.socialAuthToken ? q.builder.socialAuthToken() : std::nullopt;
    return stringURLEncode(token.value_or(""));
}

// The caller's body, as it was given.
void paramsBody(const RowQuery& q, std::string& out)
{
    const fnd::Value& value = q.params["params"];
    if (const std::string* text = value.asString())
        out.assign(*text);
    else if (!value.isNull())
        out.assign(fnd::stringValue(value));
}

// The story's body as the request builder wrote it; without one, the caller's, as for the other
// posts.
void storyBody(const RowQuery& q, std::string& out)
{
    if (const std::string* body = q.builder.queuedStoryBody())
        out.assign(*body);
    else
        paramsBody(q, out);
}

// The social hub's JSON post data.
void hubBody(const RowQuery& q, std::string& out)
{
    out.assign(q.builder.socialId().postParamsData);
}

void emptyBody(const RowQuery&, std::string&) { }

const RequestRow kRequestRows[] = {
    {K_STATE_LOG_EVENT, "tracking", "/tracking/api/core/logEvent", nullptr, {}, "POST", eventsBody},
    {K_STATE_REQUIRE_UID, "user", "/user/api/iphone/getLatestUid", "1.0.0", {read("udid", deviceId)}},
    {K_STATE_GET_LATEST_UID, "user", "/user/api/iphone/getLatestUid", "1.0.0", {read("udid", deviceId)}},
    {K_STATE_GET_ANON_UID,
     "user",
     "/user/api/iphone/getAnonUid",
     "1.0.0",
     {read("udid", deviceId), read("updatePriority", updatePriority)}},
    {K_STATE_GET_ENCRYPTED_TOKEN,
     "user",
     "/user/api/iphone/getEncryptedToken",
     "1.0.0",
     {read("uid", paramUid), read("udid", paramUdidHash)}},
    {K_STATE_GET_DIRECTION_BY_BUNDLE,
     "director",
     "/director/api/iphone/getDirectionByBundle",
     nullptr,
     {fixed("apiVer", "1.1.3"), read("deviceString", deviceModel), read("bundleId", bundleId),
      fixed("sdkVer", K_SDK_VERSION), fixed("sdkCfg", "DL"), read("serverEnvironment", serverEnvironment),
      read("uid", userIdOrEmpty)}},
    {K_STATE_STORE_PUSH_TOKEN,
     "m2u",
     "/m2u/api/iphone/storePushToken",
     "1.0.1",
     {read("uid", userId), read("token", pushToken), read("language", language), read("sellId", sellId),
      read("productId", productId), read("revokeId", revokeId)}},
    {K_STATE_GET_SELL_ID_STATUS,
     "tracking",
     "/tracking/api/core/getSellIdStatus",
     "1.0.0",
     {read("sellId", sellId)}},
    {K_STATE_LOCAL_SELL_ID, nullptr, nullptr, nullptr, {}},
    {K_STATE_GET_REGISTRATION_MESSAGES,
     "m2u",
     "/m2u/api/core/getRegistrationMessages",
     "1.0.1",
     {read("sellId", sellId), read("language", language), readInPlace(nullptr, queryTail)}},
    {K_STATE_GET_DISABLED_MESSAGE,
     "m2u",
     "/m2u/api/core/getRegistrationMessages",
     "1.0.1",
     {read("sellId", sellId), read("language", language), readInPlace(nullptr, queryTail)}},
    {K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS,
     "m2u",
     "/m2u/api/core/getOptionalRegistrationFields",
     "1.0.1",
     {read("sellId", sellId), read("language", language), readInPlace(nullptr, queryTail)}},
    {K_STATE_GET_LOGO_MESSAGES,
     "m2u",
     "/m2u/api/core/getLogoMessages",
     "1.0.1",
     {read("sellId", sellId), read("language", language), readInPlace(nullptr, queryTail)}},
    {K_STATE_GET_BANNER,
     "m2u",
     "/m2u/api/core/getBanner",
     "1.0.1",
     {read("uid", userId), read("sellId", sellId), read("language", language), read("type", bannerType)}},
    {K_STATE_GET_TICKERS,
     "m2u",
     "/m2u/api/core/getTickers",
     "1.0.1",
     {read("uid", userId), read("sellId", sellId), read("language", language), fixed("type", "0"),
      fixed("maxTickers", "0")}},
    {K_STATE_GET_MESSAGE,
     "m2u",
     "/m2u/api/core/getMessage",
     "1.0.1",
     {read("uid", userId), read("sellId", sellId), read("language", language), read("type", messageType),
      read("excludeIds", excludedMessageIds), read("isWexlaMessage", socialSignedIn)}},
    // The product id follows an empty field ("&&productId="), as the service has always been sent it.
    {K_STATE_IS_FACEBOOK_ENABLED,
     "user",
     "/user/api/core/isFacebookEnabled",
     "1.0.0",
     {read("&productId", productId), read("sellId", sellId), read("uid", userId)}},
    {K_STATE_GET_PROFILE, "user", "/user/api/core/getProfile", "1.0.0", {read("uid", userId)}},
    {K_STATE_GET_BANNERS,
     "m2u",
     "/m2u/api/core/getBanners",
     "1.0.1",
     {read("uid", userId), read("sellId", sellId), read("language", language), fixed("type", "0")}},
    {K_STATE_GET_SWITCHES,
     "director",
     "/director/api/core/getSwitchesBasedOnSellId",
     "1.1.3",
     {read("sellId", sellId)}},
    {K_STATE_GET_GEOLOCATION, "cipgl", "/cipgl/api/core/getGeolocationFromRequest", "1.0.0", {}},

    // The social-content states.
    {K_STATE_GET_USER_FEEDS,
     "m2u",
     "/m2u/api/core/getUserFeedsForAllGames",
     "1.0.1",
     {read("productId", productId), read("sellId", sellId), readInPlace(nullptr, feedQueryTail)}},
    {K_STATE_GET_CHALLENGE_FEEDS,
     "m2u",
     "/m2u/api/core/getUserFeedsForAllGames",
     "1.0.1",
     {read("productId", productId), read("sellId", sellId), readInPlace(nullptr, feedQueryTail)}},
    {K_STATE_POST_STORY, "m2u", "/m2u/api/core/postStory", nullptr, {}, "POST", storyBody},
    {K_STATE_DELETE_STORY,
     "m2u",
     "/m2u/api/core/deleteStory",
     "1.0.1",
     {readInPlace(nullptr, queryTail)},
     "DELETE"},
    {K_STATE_CLEAR_FEEDS,
     "m2u",
     "/m2u/api/core/clearFeeds",
     "1.0.1",
     {read("productId", productId), read("sellId", sellId), read("owner", userId)},
     "POST",
     emptyBody},
    {K_STATE_IS_APP_USER, "drm", "/drm/api/core/isAppUser", nullptr, {}, "POST", hubBody},
    {K_STATE_GET_USER_PROFILE,
     "user",
     "/user/api/core/getUserProfile",
     "1.0.0",
     {read("quorvexId", paramQuorvexId), read("selfQuorvexId", ownQuorvexId),
      read("authToken", socialToken)}},
    {K_STATE_CHANGE_USER_PROFILE, "user", "/user/api/core/changeUserProfile", nullptr, {}, "POST", hubBody},
    {K_STATE_GET_OWNED_GAMES_ONE,
     "drm",
     "/drm/api/core/getOwnedGamesById",
     "1.0.0",
     {read("uid", paramValue)}},
    {K_STATE_GET_OWNED_GAMES_MANY, "drm", "/drm/api/core/getOwnedGamesById", nullptr, {}, "POST", paramsBody},
    {K_STATE_GET_GAME_INFO_ONE,
     "product",
     "/product/api/core/getGameInfo",
     "1.0.1",
     {read("sellId", paramValue), read("langCode", language)}},
    {K_STATE_GET_GAME_INFO_MANY, "product", "/product/api/core/getGameInfo", nullptr, {}, "POST", paramsBody},
    {K_STATE_SET_OWNED_GAME, "drm", "/drm/api/core/setOwnedGame", nullptr, {}, "POST", paramsBody},
    {K_STATE_GET_POST_STORY_PRIVACY,
     "user",
     "/user/api/core/getPostStoryPrivacySettings",
     "1.0.0",
     {read("uid", paramUid)}},
    {K_STATE_CHANGE_POST_STORY_PRIVACY,
     "user",
     "/user/api/core/changePostStoryPrivacySettings",
     "1.0.0",
     {},
     "POST",
     paramsBody},
    {K_STATE_SEND_PUSH_NOTIFICATION,
     "m2u",
     "/m2u/api/iphone/sendPushNotificationTemplateByUid",
     nullptr,
     {},
     "POST",
     hubBody},
    {K_STATE_GET_FRIEND_POST_TEMPLATE,
     "m2u",
     "/m2u/api/iphone/getMessageFromTemplate",
     nullptr,
     {},
     "POST",
     hubBody},
    {K_STATE_GET_MESSAGE_TEMPLATE,
     "m2u",
     "/m2u/api/iphone/getMessageFromTemplate",
     nullptr,
     {},
     "POST",
     hubBody},
};

const RequestRow* requestRow(int state)
{
    for (const RequestRow& row : kRequestRows)
        if (row.state == state)
            return &row;
    return nullptr;
}

// The row's URL written into the text: its server's base address, the path, then "?" and the
// fields joined by "&".
void writeRowUrl(const RequestRow& row, const RowQuery& query, std::string& url)
{
    url.clear();
    if (!row.role)
        return;
    const auto& servers = query.sdk.engine().servers().current;
    if (const auto found = servers.find(row.role); found != servers.end())
        url += found->second;
    url += row.path;
    char separator = '?';
    auto add = [&url, &separator](std::string_view key, std::string_view value) {
        url += separator;
        if (!key.empty()) {
            url += key;
            url += '=';
        }
        url += value;
        separator = '&';
    };
    if (row.apiVersion) {
        add("hwId", DecimalText(query.sdk.engine().identity().hwid).view());
        add("apiVer", row.apiVersion);
    }
    std::string scratch;
    for (const QueryField& field : row.fields) {
        if (field.inPlace) {
            add(field.key ? std::string_view(field.key) : std::string_view(), field.inPlace(query, scratch));
            continue;
        }
        const std::optional<std::string> value = field.value  ? field.value(query)
                                                 : field.text ? std::optional<std::string>(field.text)
                                                              : std::nullopt;
        if (value)
            add(field.key ? std::string_view(field.key) : std::string_view(), *value);
    }
}

} // namespace

bool RequestBuilder::buildRowRequest(int state, RequestRecord& record, std::string& body, bool& hasBody)
{
    const RequestRow* row = requestRow(state);
    if (!row)
        return false;
    const RowQuery query{mSdk, *this, mSdk.engine().requestParams()};
    writeRowUrl(*row, query, record.url);
    record.requestType.assign(row->method);
    if (row->body) {
        row->body(query, body);
        hasBody = true;
    }
    return true;
}

} // namespace zelk
