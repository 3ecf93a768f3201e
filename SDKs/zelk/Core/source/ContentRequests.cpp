// The social-content operations of the request builder: news and challenge feeds, stories, owned
// games and game records, profiles and their privacy, the app-user check and message templates.
// Their requests are rows of the request table (RequestRows.cpp).

#include <algorithm>
#include <cstring>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/RequestBuilder.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/DebugLog.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {

namespace {

constexpr const char* K_CLIENT_API_VERSION = "1.0.2";
constexpr const char* K_FEED_CATEGORIES[] = {"pelmar_promotion", "pelmar_score", "pelmar_achievement",
                                             "pelmar_news",      "pelmar_info",  "pelmar_gameplay"};
constexpr const char* K_CHALLENGE_CATEGORY = "pelmar_challenge";

// The items of a comma-separated list, each once in order of first appearance (and, for owners,
// without "0"), each percent-encoded, joined by commas and appended to out. The list is read in
// place: an item is a repeat when an earlier one is the same.
void appendUniqueList(std::string& out, std::optional<std::string_view> list, bool dropZero)
{
    if (!list)
        return;
    const std::string_view text(*list);
    bool first = true;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view item = text.substr(from, comma - from);
        bool repeat = dropZero && item == "0";
        for (size_t at = 0; !repeat && at < from;) {
            const size_t end = std::min(text.find(',', at), text.size());
            repeat = text.substr(at, end - at) == item;
            at = end + 1;
        }
        from = comma + 1;
        if (repeat)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendURLEncoded(out, item);
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The message-template object before its override values.
fnd::Dictionary templateObject(fnd::Dictionary object, int sellId, const std::optional<std::string>& typeCode,
                               const std::optional<std::string>& language)
{
    object.set("sellId", std::to_string(sellId));
    object.set("templateTypeCode", typeCode.value_or(""));
    object.set("language", language.value_or(""));
    return object;
}

std::string jsonText(const fnd::Dictionary& object)
{
    return fnd::toJson(fnd::Value(object)).value_or("{}");
}

} // namespace

fnd::Array RequestBuilder::overrideArray(const std::optional<fnd::Dictionary>& values)
{
    fnd::Array out;
    if (values)
        for (const auto& [key, value] : *values)
            out.push_back(fnd::Dictionary{{"name", key}, {"value", value}});
    return out;
}

fnd::Dictionary RequestBuilder::contentBody() const
{
    return {{"clientApiVersion", K_CLIENT_API_VERSION},
            {"hwId", std::to_string(mSdk.engine().identity().hwid)}};
}

// Queuing operations.

void RequestBuilder::feedQuery(const std::optional<std::string>& haldrimIds,
                               std::optional<std::string_view> categories, bool includeGlobal, int pageNum,
                               int pageSize, const std::optional<fnd::Date>& lastUpdateTime,
                               std::string& query)
{
    // The query is written in one string with room for its fixed parts, categories and ids.
    size_t categoryLength = 0;
    if (categories) {
        categoryLength = 3 * categories->size();
    } else {
        for (const char* category : K_FEED_CATEGORIES)
            categoryLength += std::strlen(category) + 1;
    }
    query.clear();
    query.reserve(160 + categoryLength + (haldrimIds ? 3 * haldrimIds->size() : 0));
    query += "owners=";
    appendUniqueList(query, haldrimIds, true);
    query.append("&categories=");
    if (categories) {
        appendUniqueList(query, categories, false);
    } else {
        bool first = true;
        for (const char* category : K_FEED_CATEGORIES) {
            if (!first)
                query += ',';
            first = false;
            query += category;
        }
    }
    query.append("&includeGlobal=").append(includeGlobal ? "true" : "false");
    query += "&locale=";
    const std::optional<std::string>& language = mSdk.userInfo().m_LangCode;
    appendURLEncoded(query, language ? std::string_view(*language) : std::string_view("(null)"));
    query.append("&page=").append(DecimalText(pageNum).view());
    query.append("&pageSize=").append(DecimalText(pageSize).view());
    if (!friendListUpdatedSinceFeeds || friendListUpdatedSinceFeeds()) {
        mSdk.log().print("Friend list updated since last newsfeed update. Omit lastUpdatedTime parameter in "
                         "getUserFeeds request.");
    } else if (lastUpdateTime) {
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%.0f", lastUpdateTime->secondsSince1970);
        query.append("&lastUpdatedTime=").append(seconds);
    }
}

int RequestBuilder::getUserFeedsPrivate(const std::optional<std::string>& haldrimIds,
                                        std::optional<std::string_view> categories, bool includeGlobal,
                                        int pageNum, int pageSize,
                                        const std::optional<fnd::Date>& lastUpdateTime)
{
    mSdk.checkController();
    // The query goes to the feed state's build in the kept text, not as a parameter.
    feedQuery(haldrimIds, categories, includeGlobal, pageNum, pageSize, lastUpdateTime, mFeedQuery);
    mbFeedQueryQueued = true;
    bool challenge = false;
    if (categories) {
        mFeedCategories.clear();
        appendUniqueList(mFeedCategories, categories, false);
        challenge = equalsIgnoringCase(mFeedCategories, K_CHALLENGE_CATEGORY);
    }
    return queue(challenge ? K_STATE_GET_CHALLENGE_FEEDS : K_STATE_GET_USER_FEEDS, false);
}

int RequestBuilder::postStoryPrivate(const std::optional<std::string>& owner,
                                     const std::optional<std::string>& category,
                                     const std::optional<std::string>& templateLabel,
                                     const std::optional<fnd::Dictionary>& overrideValues,
                                     const std::optional<std::string>& actionLink,
                                     const std::optional<std::string>& metadata,
                                     const std::optional<std::string>& imageUrl)
{
    mSdk.checkController();
    Engine& engine = mSdk.engine();
    if (!owner) {
        const int requestId = engine.controller().getNextRequestId();
        engine.eventsSendDelayed(K_EVENT_POST_STORY_FAILED, requestId,
                                 fnd::Value(fnd::Dictionary{{"errorCode", K_ERROR_NO_STORY_OWNER}}));
        return requestId;
    }
    // The body as the JSON writer writes the story's dictionary (names in this order, compact, its
    // escapes), written straight into the kept text; any text that is not UTF-8 refuses the whole
    // body, which is then "{}".
    const EngineIdentity& identity = engine.identity();
    char hwId[16], productId[16], sellId[16];
    std::snprintf(hwId, sizeof hwId, "%d", identity.hwid);
    std::snprintf(productId, sizeof productId, "%d", mSdk.userInfo().m_iAppProdId);
    std::snprintf(sellId, sizeof sellId, "%d", identity.appSellId);
    const auto text = [](const std::optional<std::string>& value) {
        return value ? std::string_view(*value) : std::string_view();
    };
    mStoryBody.clear();
    fnd::JsonTextWriter body(mStoryBody);
    body.beginObject();
    body.member("clientApiVersion", K_CLIENT_API_VERSION);
    body.member("hwId", hwId);
    body.member("productId", productId);
    body.member("sellId", sellId);
    if (identity.uid)
        body.member("actor", *identity.uid);
    body.member("owner", *owner);
    body.member("category", text(category));
    body.member("storyTemplateLabel", text(templateLabel));
    body.name("actionLinks");
    body.beginArray();
    body.beginObject();
    body.member("action", "goto");
    body.member("link", text(actionLink));
    body.endObject();
    body.endArray();
    body.member("authToken", text(socialAuthToken ? socialAuthToken() : std::nullopt));
    body.member("metadata", text(metadata));
    body.member("imageUrl", text(imageUrl));
    body.name("overrideValues");
    body.beginArray();
    if (overrideValues)
        for (const auto& [key, value] : *overrideValues) {
            body.beginObject();
            body.member("name", key);
            body.name("value");
            body.value(value);
            body.endObject();
        }
    body.endArray();
    body.endObject();
    if (!body.valid())
        mStoryBody = "{}";
    mbStoryBodyQueued = true;
    return queue(K_STATE_POST_STORY, false);
}

int RequestBuilder::deleteStoryPrivate(const std::string& newsFeedId)
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("params", "newsFeedId=" + stringURLEncode(newsFeedId));
    return queue(K_STATE_DELETE_STORY, false);
}

int RequestBuilder::queueWithPostData(int state, const std::string& json)
{
    mSdk.checkController();
    mSocialId.postParamsData = json;
    return queue(state, false);
}

int RequestBuilder::isAppUserPrivate(const fnd::Array& haldrimIds)
{
    mSdk.checkController();
    fnd::Dictionary object = contentBody();
    object.set("productId", std::to_string(mSdk.userInfo().m_iAppProdId));
    object.set("uids", haldrimIds);
    return queueWithPostData(K_STATE_IS_APP_USER, jsonText(object));
}

int RequestBuilder::getUserProfilePrivate(const std::string& quorvexId)
{
    mSdk.checkController();
    mSdk.engine().requestParams().set("quorvexId", quorvexId);
    return queue(K_STATE_GET_USER_PROFILE, false);
}

int RequestBuilder::changeUserProfilePrivate(const fnd::Dictionary& fields)
{
    mSdk.checkController();
    fnd::Dictionary object = contentBody();
    object.set("uid", mSdk.userInfo().m_VYUID.value_or(""));
    const std::optional<std::string> token = socialAuthToken ? socialAuthToken() : std::nullopt;
    object.set("authToken", token.value_or(""));
    for (const auto& [key, value] : fields)
        object.set(key, value);
    return queueWithPostData(K_STATE_CHANGE_USER_PROFILE, jsonText(object));
}

int RequestBuilder::getGamesOwnedPrivate(const fnd::Array& haldrimIds)
{
    mSdk.checkController();
    mSdk.log().print(fnd::format("GetGamesOwnedPrivate = %@", {fnd::Value(haldrimIds)}));
    fnd::Dictionary& params = mSdk.engine().requestParams();
    if (haldrimIds.size() == 1) {
        params.set("params", fnd::stringValue(haldrimIds[0]));
        return queue(K_STATE_GET_OWNED_GAMES_ONE, false);
    }
    fnd::Dictionary object = contentBody();
    object.set("uids", haldrimIds);
    params.set("params", jsonText(object));
    return queue(K_STATE_GET_OWNED_GAMES_MANY, false);
}

int RequestBuilder::getGameInfoPrivate(const fnd::Array& sellIds)
{
    mSdk.checkController();
    mSdk.log().print(fnd::format("GetGameInfoPrivate = %@", {fnd::Value(sellIds)}));
    fnd::Dictionary& params = mSdk.engine().requestParams();
    if (sellIds.size() == 1) {
        params.set("params", fnd::stringValue(sellIds[0]));
        return queue(K_STATE_GET_GAME_INFO_ONE, false);
    }
    fnd::Array ids;
    for (const fnd::Value& id : sellIds)
        ids.push_back(std::to_string(fnd::intValue(id)));
    fnd::Dictionary object = contentBody();
    object.set("sellIds", std::move(ids));
    object.set("langCode", mSdk.userInfo().m_LangCode.value_or(""));
    params.set("params", jsonText(object));
    return queue(K_STATE_GET_GAME_INFO_MANY, false);
}

int RequestBuilder::setOwnedGamePrivate()
{
    mSdk.checkController();
    const CoreUserInfo& info = mSdk.userInfo();
    fnd::Dictionary object = contentBody();
    object.set("uid", mSdk.engine().identity().uid.value_or(""));
    object.set("sellId", std::to_string(mSdk.engine().identity().appSellId));
    object.set("buildId", info.m_AppVersion ? fnd::Value(*info.m_AppVersion) : fnd::Value());
    mSdk.engine().requestParams().set("params", jsonText(object));
    return queue(K_STATE_SET_OWNED_GAME, false);
}

int RequestBuilder::getPostStoryPrivacySettings()
{
    mSdk.checkController();
    const std::optional<std::string>& uid = mSdk.engine().identity().uid;
    if (uid)
        mSdk.engine().requestParams().set("uid", *uid);
    return queue(K_STATE_GET_POST_STORY_PRIVACY, false);
}

int RequestBuilder::changePostStoryPrivacySettings(const fnd::Dictionary& categories)
{
    mSdk.checkController();
    fnd::Dictionary object;
    if (const std::optional<std::string>& uid = mSdk.engine().identity().uid) {
        fnd::Array privacy;
        for (const auto& [label, enabled] : categories)
            privacy.push_back(
                fnd::Dictionary{{"categoryLabel", label}, {"status", fnd::boolValue(enabled) ? "1" : "0"}});
        object.set("userId", *uid);
        object.set("feedsPrivacyData", std::move(privacy));
    }
    mSdk.engine().requestParams().set("params", jsonText(object));
    return queue(K_STATE_CHANGE_POST_STORY_PRIVACY, false);
}

int RequestBuilder::getMessageTemplate(const std::optional<std::string>& typeCode,
                                       const std::optional<fnd::Dictionary>& overrideValues)
{
    mSdk.checkController();
    fnd::Dictionary object = templateObject(contentBody(), mSdk.engine().identity().appSellId, typeCode,
                                            mSdk.userInfo().m_LangCode);
    object.set("overrideValues", overrideArray(overrideValues));
    return queueWithPostData(K_STATE_GET_MESSAGE_TEMPLATE, jsonText(object));
}

int RequestBuilder::publishStreamPostFriend(const std::optional<std::string>& friendId,
                                            const std::optional<std::string>& typeCode,
                                            const std::optional<fnd::Dictionary>& overrideValues)
{
    mSdk.checkController();
    CoreController& controller = mSdk.engine().controller();
    const int requestId = controller.getNextRequestId();
    mSocialId.requestId = requestId;
    mSocialId.friendId = friendId.value_or("");
    mSocialId.friendsIdsQ[requestId] = mSocialId.friendId;
    mSdk.log().print("Requesting for message post on friend(" + mSocialId.friendId +
                     ")'s wall. Request Id: " + std::to_string(requestId));
    fnd::Dictionary object = templateObject(contentBody(), mSdk.engine().identity().appSellId, typeCode,
                                            mSdk.userInfo().m_LangCode);
    if (fnd::Array values = overrideArray(overrideValues); !values.empty())
        object.set("overrideValues", std::move(values));
    mSocialId.postParamsData = jsonText(object);
    controller.addState(K_STATE_GET_FRIEND_POST_TEMPLATE, requestId);
    return requestId;
}

} // namespace zelk
