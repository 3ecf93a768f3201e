/*
 * Builds and queues push traffic for the social layer: device token registration, pushes made from
 * a template, and challenges that pair a story post with an optional push. Work leaves either as
 * controller states and post data or as a chained story operation reached through the replaceable
 * postStory hook. The sending calls return a request id at once, and outcomes are reported as
 * events under such ids. Everything goes through the SocialFunctions reference taken at
 * construction, so that object has to outlive this one.
 */
#include "zelknetworks/PushNotifications.h"

#include "fnd/Conversions.h"
#include "fnd/Identifiers.h"
#include "fnd/Json.h"
#include "fnd/Url.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/ContentOperations.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

constexpr const char* K_CLIENT_API_VERSION = "1.0.2";

// The prefix joins the key before encoding, so a key "level" goes out as "custom_level", both
// parts escaped alike. Absent values give an empty array, not a missing field.
fnd::Array customArray(const std::optional<fnd::Dictionary>& values)
{
    fnd::Array out;
    if (values)
        for (const auto& [key, value] : *values)
            out.push_back(fnd::Dictionary{{"name", PushNotifications::pushEncode("custom_" + key)},
                                          {"value", PushNotifications::pushEncode(fnd::describe(value))}});
    return out;
}

} // namespace

PushNotifications::PushNotifications(SocialFunctions& functions) : mFunctions(functions)
{
    // The lambda captures the functions object itself, not the constructor's parameter, so it
    // stays usable after construction for as long as that object lives.
    postStory = [&functions](const StoryPost& post, int successEvent, int errorEvent) {
        CoreSdk& sdk = functions.sdk();
        sdk.checkController();
        Engine& engine = sdk.engine();
        // The id is taken before the operation exists because its events and the caller's return
        // value must carry the same one.
        const int requestId = engine.controller().getNextRequestId();
        auto operation = std::make_shared<CRPostStory>(
            functions, CRPostStory::Story{post.owner, post.category, post.templateLabel, post.overrideValues,
                                          post.actionLink, post.metadata, post.imageUrl});
        operation->initOriginalRequestId(requestId, successEvent, errorEvent);
        engine.chainedRequests().addChainedRequest(std::move(operation));
        return requestId;
    };
}

// The bytes 01 02 03 04 ab become "<01020304 ab>": a space comes before indexes 4, 8 and so on, so
// none leads or trails. An empty token gives "<>".
std::string PushNotifications::tokenText(const fnd::Bytes& token)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text = "<";
    for (size_t i = 0; i < token.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            text += ' ';
        text += kHex[token[i] >> 4];
        text += kHex[token[i] & 15];
    }
    return text + ">";
}

// Undoes the layout of tokenText, turning "<01020304 ab>" into "01020304ab".
std::string PushNotifications::removeSpaces(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '<' && c != '>')
            out += c;
    return out;
}

std::string PushNotifications::pushEncode(std::string_view text)
{
    // The escaping of every byte but the unreserved ones, with the apostrophe kept.
    std::string out;
    // Marks where the text not yet encoded starts. For "it's ok" the piece "it" is encoded, the
    // quote at 2 is copied raw, from becomes 3, and "s ok" is encoded after the loop, giving
    // "it's%20ok".
    size_t from = 0;
    for (size_t quote = text.find('\''); quote != std::string_view::npos; quote = text.find('\'', from)) {
        out += fnd::percentEncode(text.substr(from, quote - from)) + "'";
        from = quote + 1;
    }
    // When the text ends in a quote, from equals the length, and substr returns an empty piece
    // there instead of throwing.
    return out + fnd::percentEncode(text.substr(from));
}

int PushNotifications::registerDeviceTokenPrivate(const fnd::Bytes& token,
                                                  const std::optional<std::string>& revokeUid)
{
    SocialControl& control = mFunctions.control();
    // Repeated registrations with an unchanged token skip the cache write but still go on to queue
    // the request.
    if (control.getCachedDeviceToken() != std::optional<fnd::Bytes>(token))
        control.setCachedDeviceToken(token);
    CoreSdk& sdk = mFunctions.sdk();
    sdk.checkController();
    Engine& engine = sdk.engine();
    CoreController& controller = engine.controller();
    const int requestId = controller.getNextRequestId();
    if (revokeUid) {
        sdk.log().print("******** Revoking device token for uid (" + *revokeUid + ") ********");
        // Set before either path below adds its state, so the parameter is in place whichever one
        // is taken.
        engine.requestParams().set("revokeId", *revokeUid);
    }
    sdk.userInfo().m_DeviceToken = tokenText(token);
    // A user id request that is already queued is not doubled; the token state is then added
    // directly, as it is when the id is known.
    if (!engine.identity().uid && !controller.isUIDReqInQ()) {
        // The registration follows the user id.
        controller.setReturnState(K_STATE_STORE_PUSH_TOKEN);
        controller.addState(K_STATE_REQUIRE_UID, requestId);
    } else {
        controller.addState(K_STATE_STORE_PUSH_TOKEN, requestId);
    }
    return requestId;
}

// The payload is not read. The arrival alone is passed to the tracker hook, and without a hook
// nothing happens.
void PushNotifications::notifyRemoteNotification(const fnd::Value&)
{
    if (installTracker)
        installTracker("NotificationResume");
}

int PushNotifications::sendPushNotification(const std::string& targetUserId, const std::string& templateCode,
                                            const std::optional<fnd::Dictionary>& overrideValues,
                                            const std::optional<fnd::Dictionary>& customMessages)
{
    CoreSdk& sdk = mFunctions.sdk();
    sdk.checkController();
    Engine& engine = sdk.engine();
    if (targetUserId.empty()) {
        const int requestId = engine.controller().getNextRequestId();
        // With no target nothing is queued; the failure goes through the delayed send under the
        // same fresh id that is returned.
        engine.eventsSendDelayed(K_EVENT_PUSH_NOT_SENT, requestId, fnd::Value());
        return requestId;
    }
    const CoreUserInfo& info = sdk.userInfo();
    const std::string sellId = std::to_string(info.m_iAppSellId);
    // The placeholder for a missing id enters both the body and the digest below, so the two
    // agree.
    const std::string uid = info.m_VYUID.value_or("(null)");
    fnd::Dictionary body{{"clientApiVersion", K_CLIENT_API_VERSION},
                         {"hwId", std::to_string(info.m_iHWID)},
                         {"sellId", sellId},
                         {"productId", std::to_string(info.m_iAppProdId)},
                         {"uid", uid},
                         {"language", info.m_LangCode.value_or("(null)")},
                         {"templateCode", templateCode},
                         {"targetUserId", targetUserId}};
    SocialService& service = mFunctions.service();
    // The key is left out of the body altogether unless the service is started, logged in and
    // holding a token.
    if (service.isStarted() && service.isLoggedIn() && service.authToken())
        body.set("authToken", *service.authToken());
    // The digest joins the three ids in this order with no separator: sell id 12, uid 34 and
    // target 56 hash the text "123456". They must stay the same strings as the body's fields.
    body.set("verificationCode", fnd::md5Hex(sellId + uid + targetUserId));
    body.set("overrideValues", RequestBuilder::overrideArray(overrideValues));
    body.set("customMessages", customArray(customMessages));
    return sdk.requests().queueWithPostData(K_STATE_SEND_PUSH_NOTIFICATION,
                                            fnd::toJson(fnd::Value(std::move(body))).value_or("{}"));
}

int PushNotifications::startStoryPost(const StoryPost& post, int successEvent, int errorEvent)
{
    // An empty hook yields -1, so no event will follow under the returned number.
    return postStory ? postStory(post, successEvent, errorEvent) : -1;
}

int PushNotifications::sendChallenge(const std::string& targetUserId,
                                     const std::optional<std::string>& metadata,
                                     const std::optional<std::string>& pushTemplateCode,
                                     const std::optional<fnd::Dictionary>& pushOverrideValues,
                                     const std::optional<fnd::Dictionary>& pushCustomMessages)
{
    CoreSdk& sdk = mFunctions.sdk();
    sdk.checkController();
    SocialControl& control = mFunctions.control();
    const std::shared_ptr<SocialUser> user = mFunctions.service().getCurrentUser();
    const fnd::Value gameInfo = control.getGameInfoImmediate(control.getAppSellIdImmediate());

    StoryPost post;
    post.owner = targetUserId;
    post.category = K_CHALLENGE_CATEGORY;
    post.templateLabel = K_CHALLENGE_TEMPLATE;
    post.overrideValues.set("GAMENAME", sdk.getGameName().value_or(""));
    post.actionLink = K_CHALLENGE_ACTION_LINK;
    // The fetched check comes before the avatar is dereferenced; no user, no fetched avatar or no
    // address all end as an empty text.
    post.imageUrl = user && user->isAvatarFetched() ? user->avatar->imageUrl.value_or("") : "";
    if (gameInfo.isNull()) {
        post.metadata = "pelmar";
    } else {
        fnd::QueryBuilder query;
        query.add("targetUid", targetUserId);
        query.add("initiatorUid", user ? user->vymobileUserId.value_or("") : "");
        query.add("metadata", metadata.value_or(""));
        post.metadata = "pelmar/acceptChallenge/?" + query.string();
    }
    const int requestId = startStoryPost(post, K_EVENT_CHALLENGE_POSTED, K_EVENT_CHALLENGE_FAILED);
    // The push has its own id. Callers get back the story's id alone, and without a template code
    // no push is sent.
    if (pushTemplateCode) {
        const int pushId =
            sendPushNotification(targetUserId, *pushTemplateCode, pushOverrideValues, pushCustomMessages);
        // The push's reply is delivered straight to the owner of its id.
        sdk.engine().ignoreResponseInBackground(pushId, K_EVENT_PUSH_SENT, K_EVENT_PUSH_NOT_SENT);
    }
    return requestId;
}

} // namespace zelk
