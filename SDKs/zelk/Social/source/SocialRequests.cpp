// The social module's requests: the builders that queue each module state with its parameters,
// and the description of each state's request that the core builds the HTTP request from.

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cstring>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/UrlCoding.h"
#include "zelksocial/SocialModule.h"

namespace zelk {

namespace {

// The server a state's request goes to. prepareRequest also chooses headers by it: friends and
// avatar requests carry the AuthToken header, user requests only in two states.
enum class Server { User, Friends, Avatar };

// The room of the kept parameters' texts: a query of one decimal id, and a token.
constexpr size_t K_KEPT_ID_ROOM = 32;
constexpr size_t K_KEPT_TOKEN_ROOM = 512;
// The room of the kept result's entries.
constexpr size_t K_KEPT_RESULT_ENTRIES = 8;

// What is fixed about a state's request and its outcome. prepareRequest reads the server, method
// and path when the request is built; networkDone gets the events through socialStateEvents when
// the reply is in.
struct StateRow {
    int state;
    // The success event, then the error event. networkDone sends the second for an error in the
    // result or a result code of -10000 or less; codes from -1 to -9999 without an error give the
    // network failure event instead.
    SocialStateEvents events;
    Server server;
    const char* method;
    // "%@" stands for the path ids of the parameters named below.
    const char* path;
};

// Each state needs one row here, as rowOf stops at the first match. A path with "%@" also needs
// its parameter names in pathKeys. K_SOCIAL_SET_USER_NAME has the same event for both outcomes, so
// its handler must read the result to tell them apart. The two e-mail opt-in changes share a path
// and differ in their query and events.
constexpr StateRow K_STATES[] = {
    {K_SOCIAL_AUTHENTICATE_USER,
     {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED},
     Server::User,
     "GET",
     "/user/api/iphone/authenticateUser"},
    {K_SOCIAL_SET_USER_NAME,
     {K_EVENT_USER_NAME_SET, K_EVENT_USER_NAME_SET},
     Server::User,
     "POST",
     "/user/api/core/setUserName"},
    {K_SOCIAL_GET_AUTH_TOKEN,
     {K_EVENT_AUTH_TOKEN, K_EVENT_AUTH_TOKEN_FAILED},
     Server::User,
     "GET",
     "/user/api/core/getAuthToken"},
    {K_SOCIAL_REGISTERED_USERS_BY_EMAIL,
     {K_EVENT_REGISTERED_USERS_BY_EMAIL, K_EVENT_REGISTERED_USERS_BY_EMAIL_FAILED},
     Server::User,
     "POST",
     "/user/api/core/getRegisteredUsersByEmail"},
    {K_SOCIAL_IS_USERNAME_AVAILABLE,
     {K_EVENT_USERNAME_AVAILABILITY, K_EVENT_USERNAME_AVAILABILITY_FAILED},
     Server::User,
     "GET",
     "/user/api/core/isUsernameAvailableWithProfanity"},
    {K_SOCIAL_GET_USER_INFO,
     {K_EVENT_USER_INFO, K_EVENT_USER_INFO_FAILED},
     Server::User,
     "POST",
     "/user/api/core/getUserInfo"},
    {K_SOCIAL_SEARCH_USER,
     {K_EVENT_USER_SEARCH, K_EVENT_USER_SEARCH_FAILED},
     Server::User,
     "GET",
     "/user/api/core/searchUserByEmailOrUsername"},
    {K_SOCIAL_FORGOT_PASSWORD,
     {K_EVENT_FORGOT_PASSWORD_SENT, K_EVENT_FORGOT_PASSWORD_FAILED},
     Server::User,
     "GET",
     "/user/api/core/forgotPassword"},
    {K_SOCIAL_GET_DOCUMENT,
     {K_EVENT_DOCUMENT, K_EVENT_DOCUMENT_FAILED},
     Server::User,
     "GET",
     "/user/api/core/getDocument"},
    {K_SOCIAL_REGISTER_USER,
     {K_EVENT_USER_REGISTERED, K_EVENT_USER_REGISTRATION_FAILED},
     Server::User,
     "POST",
     "/user/api/core/registerUser"},
    {K_SOCIAL_MAP_FACEBOOK_USER,
     {K_EVENT_FACEBOOK_USER_MAPPED, K_EVENT_FACEBOOK_USER_MAPPING_FAILED},
     Server::User,
     "POST",
     "/user/api/core/mapFacebookUser"},
    {K_SOCIAL_CHANGE_PASSWORD,
     {K_EVENT_PASSWORD_CHANGED, K_EVENT_PASSWORD_CHANGE_FAILED},
     Server::User,
     "PUT",
     "/user/api/core/changeUserPassword"},
    {K_SOCIAL_DELETE_FRIEND,
     {K_EVENT_FRIEND_DELETED, K_EVENT_FRIEND_DELETE_FAILED},
     Server::Friends,
     "GET",
     "/friends/deleteFriend"},
    {K_SOCIAL_INVITE_FRIEND,
     {K_EVENT_FRIEND_INVITED, K_EVENT_FRIEND_INVITE_FAILED},
     Server::Friends,
     "GET",
     "/friends/inviteFriend"},
    {K_SOCIAL_CONFIRM_INVITATION,
     {K_EVENT_INVITATION_CONFIRMED, K_EVENT_INVITATION_CONFIRM_FAILED},
     Server::Friends,
     "GET",
     "/friends/confirmInvitation"},
    {K_SOCIAL_REJECT_INVITATION,
     {K_EVENT_INVITATION_REJECTED, K_EVENT_INVITATION_REJECT_FAILED},
     Server::Friends,
     "GET",
     "/friends/rejectInvitation"},
    {K_SOCIAL_RETRIEVE_INVITATION,
     {K_EVENT_RECEIVED_INVITATIONS, K_EVENT_RECEIVED_INVITATIONS_FAILED},
     Server::Friends,
     "GET",
     "/friends/retrieveInvitation"},
    {K_SOCIAL_PENDING_FRIENDS,
     {K_EVENT_PENDING_FRIENDS, K_EVENT_PENDING_FRIENDS_FAILED},
     Server::Friends,
     "GET",
     "/friends/user/%@/pendingfriends"},
    {K_SOCIAL_BLOCK_USER,
     {K_EVENT_USER_BLOCKED, K_EVENT_USER_BLOCK_FAILED},
     Server::Friends,
     "GET",
     "/friends/blockUser"},
    {K_SOCIAL_UNBLOCK_USER,
     {K_EVENT_USER_UNBLOCKED, K_EVENT_USER_UNBLOCK_FAILED},
     Server::Friends,
     "GET",
     "/friends/unblockUser"},
    {K_SOCIAL_USERS_BY_FACEBOOK_IDS,
     {K_EVENT_USERS_BY_FACEBOOK_IDS, K_EVENT_USERS_BY_FACEBOOK_IDS_FAILED},
     Server::User,
     "POST",
     "/user/api/core/searchUserByFacebookIds"},
    {K_SOCIAL_GET_FACEBOOK_OPTIN,
     {K_EVENT_FACEBOOK_OPTIN, K_EVENT_FACEBOOK_OPTIN_FAILED},
     Server::User,
     "GET",
     "/user/api/core/getFacebookOptinStatus"},
    {K_SOCIAL_CHANGE_FACEBOOK_OPTIN,
     {K_EVENT_FACEBOOK_OPTIN_CHANGED, K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED},
     Server::User,
     "PUT",
     "/user/api/core/changeFacebookOptinStatus"},
    {K_SOCIAL_AVATAR_GALLERIES,
     {K_EVENT_AVATAR_GALLERIES, K_EVENT_AVATAR_GALLERIES_FAILED},
     Server::Avatar,
     "GET",
     "/avatar/galleries/frontend"},
    {K_SOCIAL_GALLERY_AVATARS,
     {K_EVENT_GALLERY_AVATARS, K_EVENT_GALLERY_AVATARS_FAILED},
     Server::Avatar,
     "GET",
     "/avatar/gallery/%@/avatars"},
    {K_SOCIAL_USER_AVATARS,
     {K_EVENT_USER_AVATARS, K_EVENT_USER_AVATARS_FAILED},
     Server::Avatar,
     "GET",
     "/avatar/user/%@/avatars"},
    {K_SOCIAL_SET_AVATAR,
     {K_EVENT_AVATAR_SET, K_EVENT_AVATAR_SET_FAILED},
     Server::Avatar,
     "POST",
     "/avatar/%@/user/%@"},
    {K_SOCIAL_GET_EMAIL_OPTIN,
     {K_EVENT_EMAIL_OPTIN, K_EVENT_EMAIL_OPTIN_FAILED},
     Server::User,
     "GET",
     "/user/api/core/getEmailOptinStatus"},
    {K_SOCIAL_CHANGE_EMAIL_DISCOVERABLE,
     {K_EVENT_EMAIL_DISCOVERABLE_CHANGED, K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED},
     Server::User,
     "PUT",
     "/user/api/core/changeEmailOptinStatus"},
    {K_SOCIAL_CHANGE_EMAIL_VISIBILITY,
     {K_EVENT_EMAIL_VISIBILITY_CHANGED, K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED},
     Server::User,
     "PUT",
     "/user/api/core/changeEmailOptinStatus"},
    {K_SOCIAL_SEARCH_USERS_BY_EMAILS,
     {K_EVENT_USERS_BY_EMAILS, K_EVENT_USERS_BY_EMAILS_FAILED},
     Server::User,
     "POST",
     "/user/api/core/searchUserByEmails"},
    {K_SOCIAL_REPORT_USER,
     {K_EVENT_USER_REPORTED, K_EVENT_USER_REPORT_FAILED},
     Server::User,
     "POST",
     "/user/api/core/reportUser"},
    {K_SOCIAL_FRIEND_VISIBILITY,
     {K_EVENT_FRIEND_VISIBILITY, K_EVENT_FRIEND_VISIBILITY_FAILED},
     Server::Friends,
     "GET",
     "/friends/user/%@/visibility/friend/%@"},
    {K_SOCIAL_OWN_VISIBILITY,
     {K_EVENT_OWN_VISIBILITY, K_EVENT_OWN_VISIBILITY_FAILED},
     Server::Friends,
     "GET",
     "/friends/user/%@/visibility"},
    {K_SOCIAL_SET_VISIBILITY,
     {K_EVENT_VISIBILITY_SET, K_EVENT_VISIBILITY_SET_FAILED},
     Server::Friends,
     "POST",
     "/friends/user/%@/visibility"},
    {K_SOCIAL_AVAILABLE_USERNAME,
     {K_EVENT_AVAILABLE_USERNAME, K_EVENT_AVAILABLE_USERNAME_FAILED},
     Server::User,
     "GET",
     "/user/api/core/getAvailableUsername"},
    {K_SOCIAL_FRIEND_ID_LIST,
     {K_EVENT_FRIEND_IDS, K_EVENT_FRIEND_IDS_FAILED},
     Server::Friends,
     "GET",
     "/friends/user/%@/globalgroup/friendIds"},
};

// Finds the state's row by a linear search. An unknown state gives null, which both callers check
// for.
const StateRow* rowOf(int state)
{
    for (const StateRow& row : K_STATES)
        if (row.state == state)
            return &row;
    return nullptr;
}

// The parameters of each path's "%@", in order.
// The parameter names of a state's path ids, in the order of the path's "%@" places.
struct SocialPathKeys {
    // Entries from count on are null and must not be read.
    std::array<const char*, 2> names{};
    size_t count = 0;
};

// Must be kept in step with the paths in K_STATES. The order matters: for K_SOCIAL_SET_AVATAR the
// first "%@" of "/avatar/%@/user/%@" takes avatarId and the second quorvexId.
SocialPathKeys pathKeys(int state)
{
    switch (state) {
    case K_SOCIAL_PENDING_FRIENDS:
    case K_SOCIAL_OWN_VISIBILITY:
    case K_SOCIAL_SET_VISIBILITY:
    case K_SOCIAL_FRIEND_ID_LIST:
        return {{"quorvexId"}, 1};
    case K_SOCIAL_FRIEND_VISIBILITY:
        return {{"quorvexId", "friendQuorvexId"}, 2};
    case K_SOCIAL_GALLERY_AVATARS:
        return {{"galleryId"}, 1};
    case K_SOCIAL_USER_AVATARS:
        // One place that holds several ids joined by ";", as getAvatarsByUserIds writes them;
        // prepareRequest allows that separator for this state alone.
        return {{"userIds"}, 1};
    case K_SOCIAL_SET_AVATAR:
        return {{"avatarId", "quorvexId"}, 2};
    default:
        // A count of 0, for a path without "%@" and for a state not known here.
        return {};
    }
}

// A value's text for a query or a body, the empty text for none ("(t)" values).
std::string text(const std::optional<std::string>& value)
{
    return value.value_or("");
}

// URL-encodes a value for a query. A missing value becomes the empty text, so its key stays in the
// query with nothing after "=".
std::string enc(const std::optional<std::string>& value)
{
    return stringURLEncode(text(value));
}

// E-mail addresses and search texts keep their "@".
std::string encKeepAt(const std::optional<std::string>& value)
{
    return stringURLEncode(text(value), "@");
}

std::string u64(uint64_t value)
{
    return std::to_string(value);
}

// Appends the value's decimal digits, as u64 writes them, with no text of its own.
void appendDecimal(std::string& out, uint64_t value)
{
    // The largest uint64_t, 18446744073709551615, has 20 digits, so to_chars always has room and
    // its error code needs no check. It writes no terminating zero, hence the length is taken from
    // written.ptr.
    char digits[20];
    const auto written = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, written.ptr);
}

std::string relationText(bool everyone)
{
    return everyone ? "EVERYONE" : "NO_ONE";
}

// Turns a missing value into an empty text, not a null or an absent key, so a POST body built with
// it keeps the same keys whatever the caller left out.
fnd::Value optionalValue(const std::optional<std::string>& value)
{
    return value ? fnd::Value(*value) : fnd::Value("");
}

// The value's text: a text where it is, any other value's written into the scratch.
const std::string& socialValueText(const fnd::Value& value, std::string& scratch)
{
    // The reference returned points into the value or into the scratch, so both must outlive its
    // use, and a scratch must not be shared by two results needed at the same time.
    if (const std::string* held = value.asString())
        return *held;
    scratch = fnd::stringValue(value);
    return scratch;
}

// Writes the kept text entry of a dictionary made with it, keeping the text's room.
std::string& socialKeptText(fnd::Dictionary& params, std::string_view key)
{
    // The key must be there and hold a text: neither find's result nor asString's is checked. The
    // constructor puts these entries in before it first calls this.
    return *params.find(key)->asString();
}

// The query shared by the friend and invitation requests: ids 12 and 34 give
// "quorvexId=12&friendId=34". Decimal digits need no URL encoding.
std::string ownAndFriend(uint64_t ownId, uint64_t friendId)
{
    return "quorvexId=" + u64(ownId) + "&friendId=" + u64(friendId);
}

} // namespace

// Gives networkDone the events of a state; a state without a row gets a default-made pair.
SocialStateEvents socialStateEvents(int moduleState)
{
    const StateRow* row = rowOf(moduleState);
    return row ? row->events : SocialStateEvents();
}

SocialModule::SocialModule(CoreSdk& sdk, const std::string& serverEnvironment,
                           const SocialServerAddresses& addresses)
    : mSdk(sdk), mFriendsServer(addresses.friends), mAvatarServer(addresses.avatar)
{
    // Cuts the name at "-custom": "stage-custom" is found at 5 and becomes "stage". Without that
    // suffix find gives npos, and substr keeps the whole name.
    const std::string environment = serverEnvironment.substr(0, serverEnvironment.find("-custom"));
    // These four environments use the integration addresses; any other name keeps the addresses
    // set in the initializer list. The user server is not chosen here, as prepareRequest asks the
    // SDK for it.
    if (environment == "test" || environment == "dev" || environment == "int" || environment == "stage") {
        mFriendsServer = addresses.friendsIntegration;
        mAvatarServer = addresses.avatarIntegration;
    }
    // The parameters of the requests asked at every refresh of the social screens, with room for
    // a decimal id's query and a token of up to K_KEPT_TOKEN_ROOM bytes.
    mFriendIdParams = fnd::Dictionary{{"params", ""}, {"quorvexId", ""}, {"authToken", ""}};
    // The entries are created here because getPendingReceivedInvites only rewrites them in place
    // through socialKeptText, which needs them to exist.
    mReceivedInvitesParams = fnd::Dictionary{{"params", ""}, {"authToken", ""}};
    // 32 bytes cover the longest id of 20 digits, and in the other dictionary the query
    // "quorvexId=" (10 characters) with that id, 30 in all.
    socialKeptText(mFriendIdParams, "quorvexId").reserve(K_KEPT_ID_ROOM);
    socialKeptText(mReceivedInvitesParams, "params").reserve(K_KEPT_ID_ROOM);
    // Only a starting room: a token longer than this still fits, as the text grows when it is
    // assigned.
    socialKeptText(mFriendIdParams, "authToken").reserve(K_KEPT_TOKEN_ROOM);
    socialKeptText(mReceivedInvitesParams, "authToken").reserve(K_KEPT_TOKEN_ROOM);
    // Room for a result's entries: an XML state's error code and list, or a user service reply's
    // fields up to the dictionaries' compared entries.
    mResult.asDictionary()->reserve(K_KEPT_RESULT_ENTRIES);
}

// Calls the handler directly, whether delayed is true or not; the flag is only handed on to it.
// Without a handler the event is dropped.
void SocialModule::sendEvent(int event, int requestId, const fnd::Value& data, bool delayed)
{
    if (mHandler)
        mHandler(event, requestId, data, delayed);
}

// A request that got no reply ends here with a null value as its data, so handlers of this event
// cannot count on a dictionary. networkDone sends the same event with a result dictionary.
void SocialModule::networkError(int requestId, int)
{
    sendEvent(K_EVENT_SOCIAL_NETWORK_FAILURE, requestId, fnd::Value(), false);
}

// Fills the request from the state's row and the queued parameters. request.described is set only
// at the end, so an unknown state or a refused id returns without setting it, though in the second
// case some fields are already written. The path and headers are appended, so the request must
// come in without any.
void SocialModule::prepareRequest(int moduleState, const fnd::Dictionary& params, ModuleRequest& request)
{
    const StateRow* row = rowOf(moduleState);
    if (!row)
        return;
    // True for POST only. The PUT states carry their values in the query, so they get neither a
    // body nor the POST version number below.
    const bool post = std::string_view(row->method) == "POST";
    request.requestType.assign(row->method);
    switch (row->server) {
    case Server::User:
        // Asked of the SDK for each request, while the other two addresses were fixed by the
        // constructor.
        request.server = mSdk.serverAddress("user");
        break;
    case Server::Friends:
        request.server.assign(mFriendsServer);
        break;
    case Server::Avatar:
        request.server.assign(mAvatarServer);
        break;
    }

    // Path ids must be decimal: the user avatars' ids are a ";" list of them.
    // The path is written into the kept one in one piece of room: its pattern's length and its
    // ids' are known first.
    const SocialPathKeys keys = pathKeys(moduleState);
    // One scratch for each id, since both may be needed at once. They stand outside the loop
    // because ids keeps pointers to them until the path is written.
    std::array<std::string, 2> idScratch;
    std::array<const std::string*, 2> ids{};
    // The pattern's length still counts each "%@", so the room is slightly more than needed. For
    // "/avatar/%@/user/%@" (18 characters) with ids "12" and "345", 23 are reserved and
    // "/avatar/12/user/345" uses 19.
    size_t pathLength = std::strlen(row->path);
    for (size_t i = 0; i < keys.count; ++i) {
        // An id may be queued as a number, as setUserAvatar does with avatarId; it is then written
        // into the scratch. A text is only pointed at, so params must not change while the path is
        // built.
        ids[i] = &socialValueText(params[keys.names[i]], idScratch[i]);
        pathLength += ids[i]->size();
    }
    std::string& path = request.apiCall;
    path.reserve(pathLength);
    // Counts the "%@" places met so far and so picks the id for the next one.
    size_t next = 0;
    for (const char* p = row->path; *p; ++p) {
        // Reading p[1] stays inside the text: after a '%' there is at least the terminating zero.
        if (p[0] == '%' && p[1] == '@') {
            static const std::string sNoId;
            // A place with no name in pathKeys gets the empty text, so ids is never read past its
            // count.
            const std::string& id = next < keys.count ? *ids[next] : sNoId;
            const char separator = moduleState == K_SOCIAL_USER_AVATARS ? ';' : '\0';
            // The id goes into the path without URL encoding, so this check is what keeps
            // characters such as '/' or '?' from changing the path.
            if (!isDecimalId(id, separator)) {
                mSdk.log().print("Social request refused: an id of its path is not decimal (module state " +
                                 std::to_string(moduleState) + ")");
                // Leaves described unset and the path written only up to this place. The log names
                // the state but not the id.
                return;
            }
            path += id;
            ++next;
            // Steps over the '@'; the loop's own step then passes the '%'.
            ++p;
        } else {
            path += *p;
        }
    }
    request.apiVersion.assign(post ? "1.0.2" : "1.0.0");

    // The headers in their order: the token, the body's type, the source, the locale.
    if (row->server != Server::User || moduleState == K_SOCIAL_MAP_FACEBOOK_USER ||
        moduleState == K_SOCIAL_REPORT_USER) {
        // Declared outside the call because the string_view given to addHeader may point into it.
        std::string tokenScratch;
        const fnd::Value* tokenValue = params.find("authToken");
        // The header is added even without a token, with an empty value.
        request.addHeader("AuthToken", tokenValue
                                           ? std::string_view(socialValueText(*tokenValue, tokenScratch))
                                           : std::string_view());
        // Taken right after addHeader, while the token is still the last header. The loop then
        // removes every "/authtoken/" from it, so "/authtoken/abc" is sent as "abc". It searches
        // from the start each time, so an occurrence formed by joining the two sides of a removed
        // one is found too.
        std::string& token = request.headers.back().second;
        for (size_t at; (at = token.find("/authtoken/")) != std::string::npos;)
            token.erase(at, std::string_view("/authtoken/").size());
    }
    // The two user states left out here are those that carry the AuthToken header instead, so no
    // state gets both headers.
    if (row->server == Server::User && post && moduleState != K_SOCIAL_MAP_FACEBOOK_USER &&
        moduleState != K_SOCIAL_REPORT_USER)
        request.addHeader("Content-Type", "application/json");
    // The inviting source travels as a header, not in the query. inviteFriend queues it only when
    // it is not empty, so without it the header is left out.
    if (moduleState == K_SOCIAL_INVITE_FRIEND) {
        if (const fnd::Value* source = params.find("source")) {
            std::string sourceScratch;
            request.addHeader("source", socialValueText(*source, sourceScratch));
        }
    }
    if (moduleState == K_SOCIAL_AVATAR_GALLERIES) {
        // A missing locale, one that is not a text and an empty one all leave the header out.
        const std::string* locale = params["locale"].asString();
        if (locale && !locale->empty())
            request.addHeader("locale", *locale);
    }
    // True for the friends and avatar states except K_SOCIAL_SET_AVATAR, and false for every user
    // state.
    request.hasInitParams = row->server != Server::User && moduleState != K_SOCIAL_SET_AVATAR;
    // Without a "params" entry the request's query is left as it came in. The builders have
    // already encoded its values, so it is copied unchanged.
    if (const fnd::Value* query = params.find("params"); query && !query->isNull()) {
        if (const std::string* held = query->asString())
            request.query.assign(*held);
        else
            request.query = fnd::stringValue(*query);
    }
    if (post) {
        // Static because the request keeps a pointer to it after this method has returned.
        static const fnd::Dictionary sNoPostFields;
        // Points at the caller's dictionary without copying it, so params must live as long as
        // request.post is used. Setting an avatar has its ids in the path and posts no fields. For
        // GET and PUT the pointer is not touched.
        request.post = moduleState == K_SOCIAL_SET_AVATAR ? &sNoPostFields : &params;
    }
    // Must stay last: it marks a request whose path was accepted and whose fields are all written.
    request.described = true;
}

// The one way from the builders to the engine. They return its result; the two that refuse an
// empty encrypted token return 0 without coming here.
int SocialModule::queue(int state, const fnd::Dictionary& params)
{
    return mSdk.engine().addModuleState(moduleId(), state, params, -1);
}

// Signs in with an encrypted token; the overload with three arguments uses an e-mail address and a
// password. Both queue the same state, so they answer with the same events.
int SocialModule::authenticateWexlaUser(const std::string& uid,
                                        const std::optional<std::string>& encryptedToken)
{
    if (!encryptedToken || encryptedToken->empty()) {
        // No request is queued, so the failure is reported with request id 0. The handler runs
        // before this method returns, with its delayed flag true.
        sendEvent(K_EVENT_AUTHENTICATION_FAILED, 0,
                  fnd::Value(fnd::Dictionary{{"resultCode", -1009}, {"authenticated", 0}}), true);
        return 0;
    }
    return queue(K_SOCIAL_AUTHENTICATE_USER,
                 {{"params", "uid=" + enc(uid) + "&encryptedToken=" + enc(encryptedToken) +
                                 "&udid=" + enc(mSdk.deviceId())}});
}

// Missing values are not refused here: a missing password is sent as "password=" with nothing
// after it.
int SocialModule::authenticateWexlaUser(const std::string& uid, const std::optional<std::string>& email,
                                        const std::optional<std::string>& password)
{
    return queue(K_SOCIAL_AUTHENTICATE_USER,
                 {{"params", "uid=" + enc(uid) + "&email=" + encKeepAt(email) + "&password=" + enc(password) +
                                 "&udid=" + enc(mSdk.deviceId())}});
}

// A POST state: the dictionary itself becomes the body, so its values are not URL-encoded and
// there is no "params" query.
int SocialModule::authenticateQuorvexOnlyUser(const std::string& uid, const std::optional<std::string>& email,
                                              const std::optional<std::string>& password,
                                              const std::optional<std::string>& userName)
{
    return queue(K_SOCIAL_SET_USER_NAME, {{"uid", uid},
                                          {"email", optionalValue(email)},
                                          {"password", optionalValue(password)},
                                          {"userName", optionalValue(userName)}});
}

int SocialModule::getAuthToken(const std::string& uid, const std::optional<std::string>& encryptedToken)
{
    if (!encryptedToken || encryptedToken->empty()) {
        // As in the token sign-in, no request is queued and the id is 0, but here the delayed flag
        // is false. A handler that calls getAuthToken again with an empty token would recurse.
        sendEvent(K_EVENT_AUTH_TOKEN_FAILED, 0, fnd::Value(fnd::Dictionary{{"resultCode", -1}}), false);
        return 0;
    }
    return queue(K_SOCIAL_GET_AUTH_TOKEN,
                 {{"params", "uid=" + enc(uid) + "&encryptedToken=" + enc(encryptedToken)}});
}

// All eleven keys are sent whatever the caller filled in: missing texts go as "", and the two
// opt-ins are passed as they stand.
int SocialModule::registerWexlaUser(const Registration& r)
{
    return queue(K_SOCIAL_REGISTER_USER, {{"uid", r.uid},
                                          {"email", optionalValue(r.email)},
                                          {"password", optionalValue(r.password)},
                                          {"dob", optionalValue(r.dob)},
                                          {"country", optionalValue(r.country)},
                                          {"language", optionalValue(r.language)},
                                          {"tosVersion", optionalValue(r.tosVersion)},
                                          {"status", optionalValue(r.status)},
                                          {"globalOptin", r.globalOptin},
                                          {"thirdPartyOptin", r.thirdPartyOptin},
                                          {"userName", optionalValue(r.userName)}});
}

// The second value is sent under the key "namespace", which is a C++ keyword and so cannot name
// the parameter.
int SocialModule::isUsernameAvailable(const std::optional<std::string>& userName,
                                      const std::optional<std::string>& space)
{
    return queue(K_SOCIAL_IS_USERNAME_AVAILABLE,
                 {{"params", "userName=" + enc(userName) + "&namespace=" + enc(space)}});
}

int SocialModule::getAvailableUsername(const std::string& quorvexUid)
{
    return queue(K_SOCIAL_AVAILABLE_USERNAME, {{"params", "quorvexUid=" + enc(quorvexUid)}});
}

// Looks users up by either kind of id or by both. An empty list's key is left out, and with two
// empty lists the request is still queued, with an empty dictionary.
int SocialModule::getUserInfo(const std::vector<std::string>& quorvexIds,
                              const std::vector<std::string>& uids)
{
    auto list = [](const std::vector<std::string>& ids) {
        fnd::Array out;
        for (const std::string& id : ids)
            out.push_back(fnd::Value(id));
        return out;
    };
    fnd::Dictionary params;
    if (!quorvexIds.empty())
        params.set("quorvexIds", list(quorvexIds));
    if (!uids.empty())
        params.set("uids", list(uids));
    return queue(K_SOCIAL_GET_USER_INFO, std::move(params));
}

// Pages start at 1: a page number of 0 or -3 is sent as 1. The search text keeps its "@", since it
// may be an e-mail address.
int SocialModule::searchUser(const std::optional<std::string>& searchText, int pageNumber)
{
    return queue(K_SOCIAL_SEARCH_USER, {{"params", "searchString=" + encKeepAt(searchText) + "&pageNumber=" +
                                                       std::to_string(std::max(pageNumber, 1))}});
}

int SocialModule::forgotPassword(const std::optional<std::string>& email)
{
    return queue(K_SOCIAL_FORGOT_PASSWORD, {{"params", "email=" + enc(email)}});
}

int SocialModule::getDocument(const std::string& docType, const std::string& language)
{
    return queue(K_SOCIAL_GET_DOCUMENT,
                 {{"params", "docType=" + enc(docType) + "&language=" + enc(language)}});
}

// A PUT whose values all go in the query, the token included, because prepareRequest adds no
// AuthToken header for this state.
int SocialModule::changePassword(const std::string& uid, const std::optional<std::string>& newPassword,
                                 const std::optional<std::string>& token)
{
    return queue(
        K_SOCIAL_CHANGE_PASSWORD,
        {{"params", "uid=" + enc(uid) + "&newPassword=" + enc(newPassword) + "&authToken=" + enc(token)}});
}

// Sends the addresses as given, while searchUsersByEmail changes them to lower case first.
int SocialModule::getRegisteredUsersByEmail(const fnd::Array& emails)
{
    return queue(K_SOCIAL_REGISTERED_USERS_BY_EMAIL, {{"emails", emails}});
}

int SocialModule::searchUsersByEmail(const std::vector<std::string>& emails)
{
    fnd::Array lower;
    // Each address is taken by value, so it can be changed in place and then moved while the
    // caller's list stays as it was.
    for (std::string email : emails) {
        // The character goes in as unsigned char because tolower is undefined for negative values
        // other than EOF, which bytes above 127 become where char is signed.
        std::transform(email.begin(), email.end(), email.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        lower.push_back(fnd::Value(std::move(email)));
    }
    return queue(K_SOCIAL_SEARCH_USERS_BY_EMAILS, {{"emails", std::move(lower)}});
}

int SocialModule::getRegisteredUsersByFacebookId(const fnd::Array& facebookIds)
{
    return queue(K_SOCIAL_USERS_BY_FACEBOOK_IDS, {{"facebookIds", facebookIds}});
}

// The token is queued under "authToken" because prepareRequest makes the AuthToken header from
// that entry, for this state as for reportUser.
int SocialModule::mapFacebookUser(const std::string& uid, const std::string& facebookId,
                                  const std::string& token)
{
    return queue(K_SOCIAL_MAP_FACEBOOK_USER,
                 {{"uid", uid}, {"facebookId", facebookId}, {"authToken", token}});
}

int SocialModule::reportUser(const std::string& quorvexId, const std::string& targetQuorvexId,
                             const std::optional<std::string>& country, const std::string& language,
                             const std::string& message, const std::string& token)
{
    fnd::Dictionary params{
        {"quorvexId", quorvexId}, {"targetQuorvexId", targetQuorvexId}, {"message", message}};
    // A missing country leaves the key out altogether, unlike the registration fields, which are
    // sent empty.
    if (country)
        params.set("country", *country);
    params.set("language", language);
    params.set("authToken", token);
    return queue(K_SOCIAL_REPORT_USER, std::move(params));
}

// This and the next three builders differ only in their state. The ids go in the query, and the
// token beside it becomes the AuthToken header.
int SocialModule::deleteFriend(uint64_t ownId, uint64_t friendId, const std::string& token)
{
    return queue(K_SOCIAL_DELETE_FRIEND, {{"params", ownAndFriend(ownId, friendId)}, {"authToken", token}});
}

int SocialModule::blockUser(uint64_t ownId, uint64_t friendId, const std::string& token)
{
    return queue(K_SOCIAL_BLOCK_USER, {{"params", ownAndFriend(ownId, friendId)}, {"authToken", token}});
}

int SocialModule::unblockUser(uint64_t ownId, uint64_t friendId, const std::string& token)
{
    return queue(K_SOCIAL_UNBLOCK_USER, {{"params", ownAndFriend(ownId, friendId)}, {"authToken", token}});
}

// The inviter goes under the key friendId, and the user who declines under quorvexId.
int SocialModule::declineInvite(uint64_t ownId, uint64_t inviterId, const std::string& token)
{
    return queue(K_SOCIAL_REJECT_INVITATION,
                 {{"params", ownAndFriend(ownId, inviterId)}, {"authToken", token}});
}

int SocialModule::acceptInvite(uint64_t ownId, uint64_t inviterId, const std::string& emailTemplate,
                               const std::string& token)
{
    std::string query = ownAndFriend(ownId, inviterId);
    // An empty template adds nothing, so the server gets no "emailtemplate" key at all.
    if (!emailTemplate.empty())
        query += "&emailtemplate=" + enc(emailTemplate);
    return queue(K_SOCIAL_CONFIRM_INVITATION, {{"params", query}, {"authToken", token}});
}

// The optional parts are sent only when present and not empty. The comment and template are
// encoded into the query, where a "&" in them would otherwise start a new key.
int SocialModule::inviteFriend(uint64_t ownId, uint64_t friendId, const std::optional<std::string>& comment,
                               const std::optional<std::string>& emailTemplate,
                               const std::optional<std::string>& source, const std::string& token)
{
    std::string query = ownAndFriend(ownId, friendId);
    if (comment && !comment->empty())
        query += "&comment=" + enc(comment);
    if (emailTemplate && !emailTemplate->empty())
        query += "&emailtemplate=" + enc(emailTemplate);
    fnd::Dictionary params{{"params", query}, {"authToken", token}};
    // Kept apart from the query, since prepareRequest turns this entry into the "source" header.
    if (source && !source->empty())
        params.set("source", *source);
    return queue(K_SOCIAL_INVITE_FRIEND, std::move(params));
}

int SocialModule::getPendingReceivedInvites(uint64_t ownId, const std::string& token)
{
    // Written into the kept parameters (this and the friend ids are asked at every refresh of the
    // social screens), their texts' room kept.
    std::string& query = socialKeptText(mReceivedInvitesParams, "params");
    // Replaces the query of the last call before the id is appended: own id 42 gives
    // "quorvexId=42". Both entries are rewritten before queueing, so nothing of an earlier user is
    // left in them.
    query.assign("quorvexId=");
    appendDecimal(query, ownId);
    socialKeptText(mReceivedInvitesParams, "authToken").assign(token);
    return queue(K_SOCIAL_RETRIEVE_INVITATION, mReceivedInvitesParams);
}

// The own id goes in the path here, not in the query as for received invitations. It is queued as
// decimal text, and the query is empty.
int SocialModule::getPendingSentInvites(uint64_t ownId, const std::string& token)
{
    return queue(K_SOCIAL_PENDING_FRIENDS, {{"params", ""}, {"quorvexId", u64(ownId)}, {"authToken", token}});
}

int SocialModule::getFriendIdListPrivate(uint64_t ownId, const std::string& token)
{
    std::string& id = socialKeptText(mFriendIdParams, "quorvexId");
    // Needed because appendDecimal only adds: without it, a call for id 42 followed by one for id
    // 7 would ask for 427.
    id.clear();
    appendDecimal(id, ownId);
    socialKeptText(mFriendIdParams, "authToken").assign(token);
    return queue(K_SOCIAL_FRIEND_ID_LIST, mFriendIdParams);
}

// The id comes as text and is checked only when the request is built: if it is not decimal, this
// call still queues the state and prepareRequest refuses it.
int SocialModule::getProfilePrivacy(const std::string& ownIdText, const std::string& token)
{
    return queue(K_SOCIAL_OWN_VISIBILITY, {{"quorvexId", ownIdText}, {"authToken", token}});
}

// Both ids go in the path, the own one first; each must be decimal.
int SocialModule::checkProfileVisibility(const std::string& ownIdText, const std::string& friendQuorvexId,
                                         const std::string& token)
{
    return queue(K_SOCIAL_FRIEND_VISIBILITY,
                 {{"quorvexId", ownIdText}, {"friendQuorvexId", friendQuorvexId}, {"authToken", token}});
}

// Relation 4 sends "Everyone", and any other value "NoOne". This spelling differs from the
// "EVERYONE" and "NO_ONE" that relationText writes for the opt-in requests.
int SocialModule::setProfilePrivacy(const std::string& ownIdText, int relation, const std::string& token)
{
    return queue(K_SOCIAL_SET_VISIBILITY, {{"quorvexId", ownIdText},
                                           {"BYPASS_POST_DATA", relation == 4 ? "Everyone" : "NoOne"},
                                           {"authToken", token}});
}

// Takes no token, and the request gets no AuthToken header. The id goes in the query under
// quorvexUid, as in the other opt-in requests.
int SocialModule::getEmailOptInStatus(uint64_t ownId)
{
    return queue(K_SOCIAL_GET_EMAIL_OPTIN, {{"params", "quorvexUid=" + u64(ownId)}});
}

int SocialModule::getDiscoverableByFacebookStatus(uint64_t ownId)
{
    return queue(K_SOCIAL_GET_FACEBOOK_OPTIN, {{"params", "quorvexUid=" + u64(ownId)}});
}

// Goes out as a PUT without a body, so the flag and the token are in the query: true gives
// "discoverable=EVERYONE", false "discoverable=NO_ONE".
int SocialModule::changeDiscoverableByEmail(uint64_t ownId, bool discoverable, const std::string& token)
{
    return queue(K_SOCIAL_CHANGE_EMAIL_DISCOVERABLE,
                 {{"params", "quorvexUid=" + u64(ownId) + "&discoverable=" + relationText(discoverable) +
                                 "&authToken=" + enc(token)}});
}

int SocialModule::changeDiscoverableByFacebookStatus(uint64_t ownId, bool discoverable,
                                                     const std::string& token)
{
    return queue(K_SOCIAL_CHANGE_FACEBOOK_OPTIN,
                 {{"params", "quorvexUid=" + u64(ownId) + "&discoverable=" + relationText(discoverable) +
                                 "&authToken=" + enc(token)}});
}

// Uses the same server path as changeDiscoverableByEmail; the key "visible" instead of
// "discoverable" tells the two apart. Relation 4 means "EVERYONE", any other value "NO_ONE".
int SocialModule::changeEmailVisibility(uint64_t ownId, int relation, const std::string& token)
{
    return queue(K_SOCIAL_CHANGE_EMAIL_VISIBILITY,
                 {{"params", "quorvexUid=" + u64(ownId) + "&visible=" + relationText(relation == 4) +
                                 "&authToken=" + enc(token)}});
}

// The locale is queued as its own entry because prepareRequest sends it as a header, and only when
// it is not empty.
int SocialModule::getFrontEndGalleries(const std::string& locale, const std::string& token)
{
    return queue(K_SOCIAL_AVATAR_GALLERIES, {{"params", ""}, {"authToken", token}, {"locale", locale}});
}

// Joins the ids with ";" to fill the path's single place: "12" and "34" give
// "/avatar/user/12;34/avatars". One id that is not decimal makes prepareRequest refuse the whole
// request.
int SocialModule::getAvatarsByUserIds(const std::vector<std::string>& quorvexIds, const std::string& token)
{
    std::string joined;
    for (const std::string& id : quorvexIds)
        joined += (joined.empty() ? "" : ";") + id;
    return queue(K_SOCIAL_USER_AVATARS,
                 {{"params", "size=0,1,2"}, {"userIds", joined}, {"authToken", token}});
}

int SocialModule::getAvatarsByGalleryId(int galleryId, const std::string& token,
                                        const std::optional<std::vector<int>>& sizes,
                                        const std::optional<std::string>& status)
{
    // Sizes not given mean 0, 1 and 2. A list given but empty is kept empty and leaves "size" out
    // of the query.
    const std::vector<int> list = sizes.value_or(std::vector<int>{0, 1, 2});
    std::string query;
    // The first size brings the key and the others a comma: sizes 0 and 2 give "size=0,2".
    for (int size : list)
        query += (query.empty() ? "size=" : ",") + std::to_string(size);
    // The "&" is added only after a size list, so the query never starts with it. A status given
    // but empty still adds the "status" key.
    if (status)
        query += (query.empty() ? "status=" : "&status=") + enc(status);
    return queue(K_SOCIAL_GALLERY_AVATARS,
                 {{"galleryId", std::to_string(galleryId)}, {"params", query}, {"authToken", token}});
}

// Both ids go in the path. No "params" entry is queued, so the query is not set, and the request
// posts an empty dictionary.
int SocialModule::setUserAvatar(const std::string& quorvexId, int avatarId, const std::string& token)
{
    return queue(K_SOCIAL_SET_AVATAR,
                 {{"avatarId", avatarId}, {"quorvexId", quorvexId}, {"authToken", token}});
}

} // namespace zelk
