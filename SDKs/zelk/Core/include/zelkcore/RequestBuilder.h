#pragma once
// Builds the request of a core state: its URL on the base address of its server role, the method,
// the headers and the body, from the shared request parameters, the user information and the
// server addresses. The engine calls build() for every state it queues (EngineHooks); a state
// without a request here answers nothing and leaves the parameters as they are.
//
// Every value taken from outside (ids, codes, texts the caller passes) is percent-encoded before
// it goes into a URL. A missing user id is written "(null)" and a missing hardware id or sell id
// "0", unencoded, so that the controller can put the real ones in while the request waits.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fnd/Date.h"
#include "fnd/Value.h"

#include "zelkengine/ModuleRequest.h"
#include "zelkengine/Records.h"

namespace zelk {

class CoreSdk;

// The states this builder knows besides those the engine names.
enum CoreRequestState : int {
    K_STATE_GET_ENCRYPTED_TOKEN = 6,
    K_STATE_GET_SELL_ID_STATUS = 10,
    K_STATE_GET_LOGO_MESSAGES = 20,
    K_STATE_IS_FACEBOOK_ENABLED = 25,
    K_STATE_GET_DISABLED_MESSAGE = 51,
    K_STATE_GET_SWITCHES = 52,
    K_STATE_GET_GEOLOCATION = 74,
};

// The social-content states.
enum ContentRequestState : int {
    K_STATE_GET_USER_FEEDS = 14,
    K_STATE_POST_STORY = 15,
    K_STATE_DELETE_STORY = 16,
    K_STATE_IS_APP_USER = 40,
    K_STATE_GET_USER_PROFILE = 41,
    K_STATE_CHANGE_USER_PROFILE = 42,
    K_STATE_GET_CHALLENGE_FEEDS = 43,
    K_STATE_GET_OWNED_GAMES_ONE = 44,
    K_STATE_GET_OWNED_GAMES_MANY = 45,
    K_STATE_GET_GAME_INFO_ONE = 46,
    K_STATE_GET_GAME_INFO_MANY = 47,
    K_STATE_SET_OWNED_GAME = 48,
    K_STATE_GET_POST_STORY_PRIVACY = 49,
    K_STATE_CHANGE_POST_STORY_PRIVACY = 50,
    K_STATE_GET_FRIEND_POST_TEMPLATE = 68,
    K_STATE_SEND_PUSH_NOTIFICATION = 75,
    K_STATE_GET_MESSAGE_TEMPLATE = 76,
};
// The error event of a story post without an owner, and its code.
constexpr int K_EVENT_POST_STORY_FAILED = 46;
constexpr const char* K_ERROR_NO_STORY_OWNER = "-2000";
// The social id service's states besides those the engine names.
enum SocialIdState : int {
    K_STATE_BR_GET_USER_INDIRECT = 54,
    K_STATE_BR_POST_USER = 55,
    K_STATE_BR_FRIENDS_USERLIST = 56,
    K_STATE_BR_GET_TOKEN = 57,
    K_STATE_BR_GET_LEADERBOARD = 58,
    K_STATE_BR_GET_FRIENDS_LEADERBOARD = 59,
    K_STATE_BR_POST_STATS = 61,
    K_STATE_BR_GET_ACHIEVEMENTS = 65,
    K_STATE_BR_POST_ACHIEVEMENT = 66,
    K_STATE_BR_GET_ACHIEVEMENT_TYPES = 67,
    K_STATE_BR_IP_LOCATION = 73,
};

// What the social id service's states read of the social-network hub, which writes them here.
struct SocialIdValues {
    std::string platform;
    std::string gameVersion;
    std::string appName;
    // Comma-separated user ids of the friends.
    std::string friendsList;
    std::string currentStatType;
    // A query tail ("&period=...") made by the hub, appended to the leaderboard queries as it is.
    std::string currentPeriod;
    std::string achievementsUserId;
    std::string achievementTypeCode;
    bool hasAchievementTypes = false;
    std::optional<std::string> brSessionKey;
    // The signed-in user's Brisel id.
    std::optional<std::string> currentUserBriselId;
    // The form of the statistics and achievement posts (states 61 and 66).
    fnd::Dictionary postParams;
    // The request id of the running friend-achievements request.
    int requestId = -1;
    // The JSON body of the hub's content posts (states 40, 42, 68, 75, 76).
    std::string postParamsData;
    // The friend whose wall receives a message template (state 68), and each such request's
    // friend by request id.
    std::string friendId;
    std::map<int, std::string> friendsIdsQ;
};

class RequestBuilder {
public:
    explicit RequestBuilder(CoreSdk& sdk);

    // The request of the state, or none (logged "State Not Found: <state>").
    std::optional<RequestRecord> build(int state, int requestId, int returnState);
    // The same written into the record (reset to a new request's values, its texts' room kept, as
    // the controller's queue hands it out); answers whether the state has a request. The body is
    // written through text the builder keeps, so a request built into a kept record makes no heap
    // call for its URL, headers or body once they have room.
    bool build(int state, int requestId, int returnState, RequestRecord& record);

    // Writes the telemetry post's body (state 1) into the text; none sends an empty one.
    std::function<void(std::string& body)> eventsData;
    // Whether the social module has a signed-in user (state 24).
    std::function<bool()> socialLoggedIn;
    // Set by the promotion operations before they queue states 22 and 24.
    int miBannerType = 0;
    int miMessageType = 0;

    // The queuing operations of the identity, configuration and registration-text states: each
    // takes a fresh id, fills the request parameters, queues the state and answers the id.
    int getLatestUId();
    int getEncryptedToken(const std::string& uid);
    int getRegistrationMessages(const std::optional<std::string>& types);
    int getOptionalRegistrationFields(const std::optional<std::string>& screenTypes);
    int getLogoMessages(const std::string& messageType);
    int getDisabledMessage();
    int getDefensiveSwitches();
    int getIPLocation();

    // The social id service's queuing operations (states 54, 55, 57, 70, and 65 or 67).
    int briselGetUserIndirect(const std::string& application, const std::string& applicationUserId);
    int briselPostUser(const std::string& application, const std::string& applicationUserId,
                       const std::string& authMethod, const std::string& authParams);
    int briselGetToken(const std::optional<std::string>& haldrimUserId,
                       const std::optional<std::string>& briselUserId,
                       const std::optional<std::string>& authMethod,
                       const std::optional<std::string>& authParams);
    int getBriselIds(const std::vector<std::string>& haldrimIds);
    int getFriendAchievementsByBriselId(const std::string& briselUserId);
    SocialIdValues& socialId() { return mSocialId; }
    // The body of the story being queued; none once the builder has built a request after the
    // story was queued (as the parameters are cleared then).
    const std::string* queuedStoryBody() const { return mbStoryBodyQueued ? &mStoryBody : nullptr; }
    // The query of the news feed being queued, likewise.
    const std::string* queuedFeedQuery() const { return mbFeedQueryQueued ? &mFeedQuery : nullptr; }

    // What the content states read of the social module: its auth token and the signed-in user's
    // Quorvex id (none while unknown), and of the social cache: whether the friend list changed
    // since the last news-feed reply (unset counts as changed).
    std::function<std::optional<std::string>()> socialAuthToken;
    std::function<std::optional<std::string>()> socialOwnQuorvexId;
    std::function<bool()> friendListUpdatedSinceFeeds;

    // The social-content queuing operations: each fills the request parameters (or the hub's post
    // data), queues its state and answers the request id. Every id and text from the caller is
    // percent-encoded where it enters a URL.
    int getUserFeedsPrivate(const std::optional<std::string>& haldrimIds,
                            std::optional<std::string_view> categories, bool includeGlobal, int pageNum,
                            int pageSize, const std::optional<fnd::Date>& lastUpdateTime);
    int postStoryPrivate(const std::optional<std::string>& owner, const std::optional<std::string>& category,
                         const std::optional<std::string>& templateLabel,
                         const std::optional<fnd::Dictionary>& overrideValues,
                         const std::optional<std::string>& actionLink,
                         const std::optional<std::string>& metadata,
                         const std::optional<std::string>& imageUrl);
    int deleteStoryPrivate(const std::string& newsFeedId);
    int isAppUserPrivate(const fnd::Array& haldrimIds);
    int getUserProfilePrivate(const std::string& quorvexId);
    int getGamesOwnedPrivate(const fnd::Array& haldrimIds);
    int getGameInfoPrivate(const fnd::Array& sellIds);
    int setOwnedGamePrivate();
    int getPostStoryPrivacySettings();
    int changePostStoryPrivacySettings(const fnd::Dictionary& categories);
    // The signed-in user's profile change (state 42): the content body, the user id and the social
    // auth token, with the changed fields ("firstName", "gender", ...) as given.
    int changeUserProfilePrivate(const fnd::Dictionary& fields);
    int publishStreamPostFriend(const std::optional<std::string>& friendId,
                                const std::optional<std::string>& typeCode,
                                const std::optional<fnd::Dictionary>& overrideValues);
    int getMessageTemplate(const std::optional<std::string>& typeCode,
                           const std::optional<fnd::Dictionary>& overrideValues);
    // Queues a state whose body is the hub's post data, set to the JSON text first.
    int queueWithPostData(int state, const std::string& json);
    // Writes the feed query of the owners and categories into the text given, in place of what
    // it held (first steps of getUserFeedsPrivate).
    void feedQuery(const std::optional<std::string>& haldrimIds, std::optional<std::string_view> categories,
                   bool includeGlobal, int pageNum, int pageSize,
                   const std::optional<fnd::Date>& lastUpdateTime, std::string& query);
    // The override values as the bodies carry them: [{"name", "value"}] in the dictionary's order.
    static fnd::Array overrideArray(const std::optional<fnd::Dictionary>& values);

    // A form body: "key=value&" for each entry in order, every key and value percent-encoded (a
    // value holding "&" or "=" stays one value).
    static std::string formBody(const fnd::Dictionary& fields);

    // The comma-separated list with the empty items before the first non-empty one left out.
    static std::string rebuildList(const std::optional<std::string>& list);

private:
    int queue(int state, bool checkController = true);
    // The state's URL, method, own headers and body, by the builder of its kind. Answers whether
    // the state has a request.
    bool buildStateRequest(int state, RequestRecord& record, std::string& body, bool& hasBody);
    // The states that are a row of the request table: the core states (identity, direction, texts,
    // banners, messages, telemetry) and the social-content states. Answers whether the state is one.
    bool buildRowRequest(int state, RequestRecord& record, std::string& body, bool& hasBody);
    // State 72: the request a module describes. Answers whether it has a body.
    bool buildModuleRequest(RequestRecord& record, std::string& body);
    // The start of every content body: "clientApiVersion" and "hwId" as text.
    fnd::Dictionary contentBody() const;
    // States 54 to 73 of the social id service (SocialIdRequests.cpp). Answers whether the state
    // has a request.
    static bool isSocialIdState(int state);
    bool buildSocialIdRequest(int state, RequestRecord& record, std::string& body, bool& hasBody);

    SocialIdValues mSocialId;
    // The body of the request being built, kept from request to request.
    std::string mBody;
    // The description a module writes of its request, kept from request to request.
    ModuleRequest mModuleRequest;
    // The story's JSON body, written straight into text kept from the start (room for a story of
    // the usual size), so that a story posted in play builds no dictionary of its parameters.
    std::string mStoryBody;
    bool mbStoryBodyQueued = false;
    // The news feed's query, written into text kept from the start, and the challenge check's
    // category list.
    std::string mFeedQuery;
    std::string mFeedCategories;
    bool mbFeedQueryQueued = false;

    CoreSdk& mSdk;
};

} // namespace zelk
