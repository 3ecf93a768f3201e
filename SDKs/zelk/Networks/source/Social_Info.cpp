/*
 * Holds the state of the social id session and of the Facebook and Google agents, and turns their
 * reports into engine events. A login stores the user, the id reply then completes the connection,
 * and a timer renews the session key until logout clears it all. Friend lists feed a two-step
 * leaderboard request whose answer is merged with user records, sorted by rank and sent. Most
 * reports are answered under one shared request id, so the order in which it is set and used
 * matters. Several values are also mirrored into the request inputs and the reply hub, and the
 * copies have to change together.
 */
#include "zelknetworks/Social_Info.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "fnd/Conversions.h"
#include "fnd/KeyedArchiver.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "FriendDiscovery.h"
#include "UnavailableContactsFeed.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// Lets the log tell whether a token is held without printing its text.
std::string presence(bool held)
{
    return held ? "present" : "none";
}

} // namespace

Social_Info::Social_Info(CoreSdk& sdk, SocialService& service, SocialIdReplies& idReplies,
                         SocialInfoSetup setup)
    : mSdk(sdk), mService(service), mIdReplies(idReplies), mSetup(std::move(setup))
{
    // Comes first because the request inputs and the engine are used further down in this
    // constructor.
    mSdk.checkController();
    // Without a file manager both stores stay null, and initSocial hands those null pointers on to
    // the agent.
    if (const fnd::FileManager* files = mSdk.setup().files) {
        mpCredentials = std::make_unique<fnd::CredentialStore>(*files);
        mpDefaults = std::make_unique<fnd::UserDefaults>(*files);
    }
    // The platform texts the social id service's requests carry.
    SocialIdValues& values = mSdk.requests().socialId();
    values.gameVersion =
        mSdk.setup().bundle
            ? fnd::stringValue(mSdk.setup().bundle->objectForInfoDictionaryKey("CFBundleVersion"))
            : std::string();
    std::string platform = mSdk.setup().device.model;
    // A model "iPhone 4" becomes "iphone_4". The cast to unsigned char is needed because tolower
    // is undefined for negative char values.
    for (char& c : platform)
        c = c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    values.platform = platform;
    values.appName = K_APP_NAME;
    print("Social Platform: " + platform);
    const CoreUserInfo& info = mSdk.userInfo();
    // The Facebook agent starts here when both the game code and the app id are filled in;
    // otherwise the Facebook calls do nothing until initSocial runs.
    if (info.m_BriselGameCode && !info.m_BriselGameCode->empty() && info.m_FacebookAppId &&
        !info.m_FacebookAppId->empty())
        initSocial(*info.m_FacebookAppId);
}

Social_Info::~Social_Info()
{
    // The timer's callback captures this object, so it must not outlive it.
    stopRenewTokenTimer();
}

void Social_Info::print(const std::string& line) const
{
    mSdk.log().print(line);
}

fnd::Date Social_Info::now() const
{
    // A clock given in the setup replaces the system one, which lets the freshness checks run on a
    // chosen time.
    return mSetup.now ? mSetup.now() : fnd::Date::now();
}

void Social_Info::send(int event, int requestId, const fnd::Value& data)
{
    mSdk.engine().eventsSend(event, requestId, data);
}

fnd::Dictionary Social_Info::facebookError(int code)
{
    // The code travels as text, so 5 becomes "5". Contact failures use this dictionary too and are
    // told apart by their code.
    return createStandardErrorDictionary("Facebook Connection Error", "", std::to_string(code), "", "");
}

// The social id service session.

void Social_Info::didLoginToSocialNetwork(const std::string& appUserId, const std::string& accessToken,
                                          const std::shared_ptr<SocialUser>& user)
{
    print("Social received didLoginToSocialNetwork AppUserId:(" + appUserId + "), Access Token:(" +
          presence(!accessToken.empty()) + ")");
    // The user may be null here; the token and the application id are stored all the same.
    mpSocialCurrentUser = user;
    mSocialNetworkAuthToken = accessToken;
    mApplicationUserId = appUserId;
    if (mpSocialCurrentUser)
        mpSocialCurrentUser->briselApplicationUserId = appUserId;
    // The reply hub shares this user object, so ids filled in later are seen from both sides.
    mIdReplies.hub().currentUser = mpSocialCurrentUser;
}

void Social_Info::setBrSessionKey(const std::string& sessionKey)
{
    mSdk.requests().socialId().brSessionKey = sessionKey;
}

void Social_Info::didReceiveGetUserIndirect(const std::string& briselUserId, const std::string& haldrimId)
{
    // A reply that comes in after logout finds no user and is dropped, leaving the connection
    // flags as they were.
    if (!mpSocialCurrentUser)
        return;
    mpSocialCurrentUser->briselUserId = briselUserId;
    mpSocialCurrentUser->vymobileUserId = haldrimId;
    mSdk.requests().socialId().currentUserBriselId = briselUserId;
    if (auto* cache = dynamic_cast<SocialCache*>(mService.cache()))
        cache->updateHaldrimIdBriselIdMap(haldrimId, briselUserId);
    mbIsLoggingOut = false;
    // Ends the renewal begun by getToken, so Facebook login failures and cancellations are
    // reported again.
    mbRenewToken = false;
    mbSocialNetworkIsConnected = true;
}

void Social_Info::resetRenewTokenTimer(int seconds)
{
    // The earlier timer is stopped first, so one renewal at most is pending.
    stopRenewTokenTimer();
    // A minute before the key expires, when it lives longer than that.
    const double after = seconds > 60 ? seconds - 60 : seconds;
    mpRenewTokenTimer = mSdk.engine().runLoop().scheduleTimer(after, false, [this] { getToken(); });
}

void Social_Info::stopRenewTokenTimer()
{
    if (mpRenewTokenTimer)
        mpRenewTokenTimer->invalidate();
    mpRenewTokenTimer.reset();
}

void Social_Info::getToken()
{
    stopRenewTokenTimer();
    // While this flag is set, userLogInFailed and userLogInCancelled send no event, so a renewal
    // in the background does not show up as a failed login. It is set even when there are no
    // functions to renew with.
    mbRenewToken = true;
    if (!mpFunctions)
        return;
    const std::string haldrimId = mpSocialCurrentUser ? mpSocialCurrentUser->vymobileUserId.value_or("") : "";
    const std::string briselId = mpSocialCurrentUser ? mpSocialCurrentUser->briselUserId.value_or("") : "";
    // The login state picks the kind of renewal, and ids or tokens that are not held go along as
    // empty texts.
    mpFunctions->renewBriselToken(haldrimId, briselId, mService.isLoggedIn() ? "haldrim" : "haldrim_device",
                                  mSocialNetworkAuthToken.value_or(""));
}

bool Social_Info::isBriselAuthenticated() const
{
    const std::optional<std::string>& key = mSdk.requests().socialId().brSessionKey;
    // An empty key counts as none, which is the state logout leaves behind.
    return key && !key->empty();
}

bool Social_Info::isSocialNetworkConnected() const
{
    // Three things have to hold at once: the id reply has arrived, a user is held and a session
    // key is set. A login alone is therefore not yet a connection.
    return mbSocialNetworkIsConnected && mpSocialCurrentUser && isBriselAuthenticated();
}

std::optional<std::string> Social_Info::getSocialCurrentUserBriselId() const
{
    return mpSocialCurrentUser ? mpSocialCurrentUser->briselUserId : std::nullopt;
}

void Social_Info::didLogoutFromSocialNetwork()
{
    // The message is chosen first, because the steps below clear what isSocialNetworkConnected
    // looks at.
    print(isSocialNetworkConnected() ? "didLogoutFromSocialNetwork, was LOGGED IN. Logging out."
                                     : "didLogoutFromSocialNetwork, NOT logged in to begin with.");
    mpSocialCurrentUser.reset();
    // The hub holds its own pointer to the user, so resetting the member alone would leave the old
    // user visible to the replies.
    mIdReplies.hub().currentUser.reset();
    mIdReplies.hub().achievementTypes.clear();
    SocialIdValues& values = mSdk.requests().socialId();
    values.brSessionKey = std::string();
    values.currentUserBriselId.reset();
    values.hasAchievementTypes = false;
    // A timer left running would ask for a new key for a session that has ended.
    stopRenewTokenTimer();
    mApplicationUserId.clear();
    mSocialNetworkAuthToken.reset();
    mFbFriends.reset();
    mbSocialNetworkIsConnected = false;
}

// Facebook.

bool Social_Info::isConnected() const
{
    return mpFacebookAgent && mpFacebookAgent->isConnected();
}

std::optional<std::string> Social_Info::fbuid() const
{
    // The uid is stored as a plain string, and empty stands for nobody being logged in to
    // Facebook.
    if (mFbuid.empty())
        return std::nullopt;
    return mFbuid;
}

void Social_Info::initSocial(const std::string& facebookAppId)
{
    FacebookAgentSetup setup;
    setup.loop = &mSdk.engine().runLoop();
    setup.makeClient = mSetup.makeClient;
    // The agent gets plain pointers to stores owned by this object, so they have to live as long
    // as the agent does.
    setup.credentials = mpCredentials.get();
    setup.defaults = mpDefaults.get();
    setup.log = &mSdk.log();
    setup.now = mSetup.now;
    mpFacebookAgent = std::make_unique<FacebookAgent>(std::move(setup), facebookAppId, mPermissions);
    // The delegate is set before resuming, so a report made during fbResume already reaches this
    // object.
    mpFacebookAgent->setDelegate(this);
    mpFacebookAgent->fbResume();
}

// Permissions given before there is an agent are kept and passed to it by initSocial; with an
// agent present they go straight to it.
void Social_Info::setExtPermissions(const fnd::Array& permissions)
{
    std::vector<std::string> names;
    for (const fnd::Value& name : permissions)
        names.push_back(fnd::stringValue(name));
    if (mpFacebookAgent)
        mpFacebookAgent->setPermissions(names);
    else
        mPermissions = std::move(names);
}

// The engine's identity holds a second copy of this id, so set it through here to keep both equal.
void Social_Info::setFbLoginRequestId(int requestId)
{
    miFbLoginRequestId = requestId;
    mSdk.engine().identity().fbLoginRequestId = requestId;
}

void Social_Info::fbLogin()
{
    if (mpFacebookAgent)
        mpFacebookAgent->fbLogin();
}

void Social_Info::fbLogout()
{
    if (mpFacebookAgent)
        mpFacebookAgent->fbLogout(false);
}

bool Social_Info::isFbFriendListFresh() const
{
    // A list never fetched is not fresh. With a cache time of 300, an age of 299 seconds passes
    // and 300 does not.
    return mFbFriendsLastUpdatedTime && now().secondsSince(*mFbFriendsLastUpdatedTime) < mSdk.cacheTime();
}

void Social_Info::getFacebookFriends()
{
    if (mpFacebookAgent)
        mpFacebookAgent->getFriends();
}

void Social_Info::savePrevFBUid(const std::string& facebookId)
{
    print("savePrevFBUid");
    const std::optional<fnd::Bytes> archive = fnd::KeyedArchiver::archivedData(fnd::Value(facebookId));
    // An archive that fails or comes out empty is not saved, so the id stored earlier stays in
    // place.
    if (archive && !archive->empty())
        mSdk.preferences().save(*archive, K_PREVIOUS_FACEBOOK_ID_KEY, false);
}

std::optional<std::string> Social_Info::loadPrevFBUid()
{
    print("loadPrevFBUid");
    const std::optional<fnd::Bytes> data = mSdk.preferences().load(K_PREVIOUS_FACEBOOK_ID_KEY, false);
    // No stored data is the normal case before a first login and is not logged, unlike data that
    // cannot be read.
    if (!data || data->empty())
        return std::nullopt;
    const std::optional<fnd::Value> root =
        fnd::KeyedUnarchiver::unarchive(*data, fnd::ClassRegistry::shared());
    // The pointer leads into root, so the text is returned as a copy while root is still alive.
    const std::string* text = root ? root->asString() : nullptr;
    if (!text) {
        print("Exception unarchiving 'prevfbuid'!");
        return std::nullopt;
    }
    return *text;
}

// Web contacts.

void Social_Info::createGoogleAgent()
{
    if (!mpContacts) {
        // The shared service is made on first use and set up once.
        mpContacts = mSetup.contacts ? std::move(mSetup.contacts)
                                     : std::make_unique<UnavailableContactsFeed>(mSdk.engine().runLoop());
        ContactsFeedSettings settings;
        settings.cacheDatedData = true;
        settings.followNextLinks = true;
        settings.skipUnknownElements = true;
        mpContacts->setSettings(settings);
    }
    // The agent works on a reference to the feed, so mpContacts must stay in place while the agent
    // exists.
    mpGoogleAgent = std::make_unique<GoogleAgent>(*mpContacts, &mSdk.log());
    mpGoogleAgent->setDelegate(this);
}

void Social_Info::getGoogleContacts(const std::string& user, const std::string& accessToken)
{
    if (!mpGoogleAgent)
        createGoogleAgent();
    mpGoogleAgent->getContacts(user, accessToken);
}

// Core request inputs.

void Social_Info::setPostParamsData(const std::optional<std::string>& text)
{
    // An absent text keeps the earlier one, while a text that is present but empty replaces it.
    if (text)
        mSdk.requests().socialId().postParamsData = *text;
}

void Social_Info::setPostParams(const std::optional<fnd::Dictionary>& form)
{
    // An empty form is treated like an absent one and keeps the earlier form. The count logged
    // below is that of the form now held, not of the argument.
    if (form && !form->empty())
        mSdk.requests().socialId().postParams = *form;
    print("Params: " + std::to_string(mSdk.requests().socialId().postParams.size()) + " fields");
}

// The friends' statistics.

void Social_Info::didReceiveFriendsList(const std::vector<std::shared_ptr<SocialUser>>& friends,
                                        const std::string& network, int requestId)
{
    mFriendsLastUpdatedTime = now();
    print("Get " + network + " Friends Finished: No Of Friends: " + std::to_string(friends.size()));
    mIdReplies.hub().friendsArray = friends;
    std::string list;
    for (const auto& social : friends)
        if (!social->briselUserId || social->briselUserId->empty()) {
            // Friends without a briselUserId are listed by their application id. With one friend
            // already resolved and two others known as "b1" and "c1", the list is "b1,c1".
            if (!list.empty())
                list += ',';
            list += social->briselApplicationUserId.value_or("");
        }
    SocialIdValues& values = mSdk.requests().socialId();
    values.friendsList = list;
    // Must be set before makeFriendsStatsRequest, which uses it as the id when no leaderboard
    // request is waiting.
    miRequestId = requestId;
    // Unresolved friends need a lookup first; when everyone is resolved or there are no friends,
    // the statistics are requested right away.
    if (!list.empty())
        mSdk.engine().controller().addState(K_STATE_BR_FRIENDS_USERLIST, requestId);
    else
        makeFriendsStatsRequest();
}

void Social_Info::makeFriendsStatsRequest()
{
    SocialIdValues& values = mSdk.requests().socialId();
    // The current user comes first so that they are ranked among their friends: user 12 with
    // friends 7 and 0 gives "12,7". The numeric test leaves out ids that are missing, zero or not
    // a number.
    std::string list = getSocialCurrentUserBriselId().value_or("");
    for (const auto& social : mIdReplies.hub().friendsArray)
        if (fnd::longLongValue(fnd::Value(social->briselUserId.value_or(""))) > 0)
            list += "," + *social->briselUserId;
    values.friendsList = list;
    CoreController& controller = mSdk.engine().controller();
    // With no request waiting, a single one goes out under the shared id, with the stat type and
    // period already in the inputs.
    if (mFriendsLBQ.empty()) {
        controller.addState(K_STATE_BR_GET_FRIENDS_LEADERBOARD, miRequestId);
    } else {
        for (const auto& [id, request] : mFriendsLBQ) {
            miRequestId = id;
            values.currentStatType = fnd::stringValue(request["statType"]);
            values.currentPeriod = fnd::stringValue(request["period"]);
            controller.addState(K_STATE_BR_GET_FRIENDS_LEADERBOARD, id);
        }
        // Cleared after the loop, so the next friends list does not send the same requests again.
        mFriendsLBQ.clear();
    }
    mbGettingLeaderboard = false;
}

void Social_Info::queueFriendsLeaderboard(int requestId, const std::string& statType,
                                          const std::string& period)
{
    // Queuing the same id twice keeps the later stat type and period.
    mFriendsLBQ[requestId] = fnd::Dictionary{{"statType", statType}, {"period", period}};
}

std::vector<int> Social_Info::getRequestIdsFromFriendsLeaderboardQueue() const
{
    std::vector<int> ids;
    for (const auto& entry : mFriendsLBQ)
        ids.push_back(entry.first);
    return ids;
}

void Social_Info::didReceiveUserInfo(const fnd::Array& users, const std::string& network)
{
    print("Get Users Info from " + network + " Finished: No Of Users: " + std::to_string(users.size()));
    std::map<int, fnd::Dictionary>& leaderboards = mIdReplies.hub().leaderboards;
    // Indexing makes an empty entry when the id has none; every user is then skipped, an empty
    // list is sent, and the entry is erased at the end.
    const fnd::Dictionary leaderboard = leaderboards[miRequestId];
    std::vector<std::shared_ptr<SocialUser>> ranked;
    for (const fnd::Value& item : users) {
        const std::shared_ptr<SocialUser> user = item.asObjectOf<SocialUser>();
        // Users are matched to their leaderboard row by application id, so items without one, or
        // of another type, cannot be placed and are left out.
        if (!user || !user->briselApplicationUserId)
            continue;
        const fnd::Dictionary* entry = leaderboard[*user->briselApplicationUserId].asDictionary();
        if (!entry)
            continue;
        user->briselUserId = fnd::stringValue((*entry)["briselUserId"]);
        // The record keeps a 32-bit score: a larger one is held at the nearest limit, not wrapped.
        if (const fnd::Value* value = entry->find("value"))
            user->score = static_cast<int32_t>(std::clamp<int64_t>(fnd::longLongValue(*value),
                                                                   std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max()));
        if (const fnd::Value* rank = entry->find("rank"))
            user->rank = fnd::intValue(*rank);
        if (const fnd::Value* metadata = entry->find("metadata"))
            user->metaData = fnd::stringValue(*metadata);
        ranked.push_back(user);
    }
    // Equal ranks keep their arrival order: ranks 2, 1, 2 become 1, then the first 2, then the
    // second.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a->rank < b->rank; });
    fnd::Array list;
    for (const auto& user : ranked)
        list.push_back(fnd::Value(fnd::ObjectRef(user)));
    print("No Of Users in Global Leaderboard: " + std::to_string(list.size()));
    send(K_EVENT_FRIENDS_LEADERBOARD, miRequestId, fnd::Dictionary{{"leaderkey", std::move(list)}});
    // The row data is finished with once the event is sent; keeping it would let entries pile up,
    // one for each request.
    leaderboards.erase(miRequestId);
    mSdk.engine().controller().setResponseInPending(false);
}

// The agents' reports.

void Social_Info::userLoggedIn(const fnd::Dictionary& user, const std::string& accessToken)
{
    const std::string uid = fnd::stringValue(user["uid"]);
    print("Facebook User Logged In :: Access Token:" + presence(!accessToken.empty()) + ", FB Id:" + uid);
    mpUser = FacebookUser::fromFacebookDictionary(user);
    mFbuid = uid;
    // Just the fact that a token was given is kept here, not the token.
    mbFacebookAccessToken = !accessToken.empty();
    mpUser->facebookId = uid;
    const std::optional<std::string> previous = loadPrevFBUid();
    // The stored id is rewritten when it differs or is missing, so logging in again as the same
    // person causes no write.
    if (!previous || *previous != uid)
        savePrevFBUid(uid);
    // The Facebook id is linked to the service account if one is logged in, and this happens
    // before listeners hear of the login.
    if (mService.isLoggedIn())
        mService.mapFacebookUser(uid);
    send(K_EVENT_FACEBOOK_LOGGED_IN, miFbLoginRequestId,
         fnd::Dictionary{{"userInfo", user}, {"facebookUser", fnd::ObjectRef(mpUser)}});
}

void Social_Info::userLogInFailed()
{
    // During a key renewal the failure stays silent, since no one asked for this login.
    if (!mbRenewToken)
        send(K_EVENT_FACEBOOK_LOGIN_FAILED, miFbLoginRequestId, facebookError(K_ERROR_FACEBOOK_CONNECTION));
}

void Social_Info::userLogInCancelled()
{
    if (!mbRenewToken)
        send(K_EVENT_FACEBOOK_LOGIN_CANCELLED, miFbLoginRequestId, fnd::Value());
}

void Social_Info::userLoggedOut()
{
    // Sent under the shared request id, not the login's. The steps below clear the Facebook state
    // alone; the social id session is left running.
    mSdk.engine().eventsSendDelayed(K_EVENT_FACEBOOK_LOGGED_OUT, miRequestId, fnd::Value());
    mFbFriends.reset();
    mFbuid.clear();
    mbFacebookAccessToken = false;
    mpUser.reset();
}

void Social_Info::getFriendsFinished(const fnd::Array& friends)
{
    // Stamped on arrival whichever path follows, so isFbFriendListFresh does not wait for the
    // chained operation.
    mFbFriendsLastUpdatedTime = now();
    print("Get FB Friends Finished: No Of Friends: " + std::to_string(friends.size()));
    std::vector<std::shared_ptr<FacebookUser>> users;
    // Items that are not dictionaries are dropped, so the list may be shorter than the count in
    // the log.
    for (const fnd::Value& item : friends)
        if (const fnd::Dictionary* map = item.asDictionary())
            users.push_back(FacebookUser::fromFacebookDictionary(*map));
    // With the service running, the users go to a chained operation that reports under the shared
    // id, and this method neither fills mFbFriends nor sends an event. Without it the plain list
    // is kept and sent at once.
    if (mService.isStarted() && mpFunctions) {
        auto operation = std::make_shared<CRGetFacebookFriends>(*mpFunctions, *this, std::move(users));
        operation->initOriginalRequestId(miRequestId, K_EVENT_FACEBOOK_FRIENDS,
                                         K_EVENT_FACEBOOK_FRIENDS_FAILED);
        mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
        return;
    }
    fnd::Array list;
    for (const auto& user : users)
        list.push_back(fnd::Value(fnd::ObjectRef(user)));
    mFbFriends = list;
    send(K_EVENT_FACEBOOK_FRIENDS, miRequestId, fnd::Dictionary{{"friendsList", list}});
}

void Social_Info::getFriendsFailed()
{
    send(K_EVENT_FACEBOOK_FRIENDS_FAILED, miRequestId, facebookError(K_ERROR_FACEBOOK_CONNECTION));
}

void Social_Info::getUsersInfoFinished(const fnd::Array& users)
{
    // The result is logged and goes no further; leaderboard users come in through
    // didReceiveUserInfo instead.
    print("Get Users Info Finished: No Of Users: " + std::to_string(users.size()));
}

void Social_Info::postStreamFBFinished(bool posted)
{
    send(posted ? K_EVENT_FACEBOOK_POSTED : K_EVENT_FACEBOOK_POST_FAILED, miRequestId, fnd::Value());
}

void Social_Info::postStreamFBCancelled()
{
    send(K_EVENT_FACEBOOK_POST_CANCELLED, miRequestId, fnd::Value());
}

void Social_Info::askPermissionFinished(bool completed, int which)
{
    // The event data names the permission as text, so 2 arrives as "2".
    send(completed ? K_EVENT_FACEBOOK_PERMISSION : K_EVENT_FACEBOOK_PERMISSION_FAILED, miRequestId,
         fnd::Value(std::to_string(which)));
}

void Social_Info::askPermissionCancelled(int which)
{
    send(K_EVENT_FACEBOOK_PERMISSION_CANCELLED, miRequestId, fnd::Value(std::to_string(which)));
}

void Social_Info::getLikeFinished(bool likes)
{
    // Listeners get "1" or "0" as text, not a boolean.
    send(K_EVENT_FACEBOOK_LIKE, miRequestId, fnd::Value(likes ? "1" : "0"));
}

void Social_Info::getLikeFailed()
{
    send(K_EVENT_FACEBOOK_LIKE_FAILED, miRequestId, facebookError(K_ERROR_FACEBOOK_CONNECTION));
}

void Social_Info::fbTokenExpired()
{
    print("Social Info: FB Access Token Expired");
    // Expiry answers no request, so it goes out under -1, as the dialog events below do.
    send(K_EVENT_FACEBOOK_TOKEN_EXPIRED, -1, fnd::Value());
}

void Social_Info::dialogWillAppear()
{
    print("Social Info: dialog will appear");
    send(K_EVENT_FACEBOOK_DIALOG_APPEARS, -1, fnd::Value());
}

void Social_Info::dialogWillDisappear()
{
    print("Social Info: dialog will disappear");
    send(K_EVENT_FACEBOOK_DIALOG_DISAPPEARS, -1, fnd::Value());
}

void Social_Info::fbDialogFailed()
{
    print("Social Info: dialog failed");
    send(K_EVENT_FACEBOOK_DIALOG_FAILED, -1, fnd::Value());
}

void Social_Info::fbDialogCancelled()
{
    print("Social Info: dialog cancelled");
    send(K_EVENT_FACEBOOK_DIALOG_CANCELLED, -1, fnd::Value());
}

void Social_Info::contactsFetched(const std::vector<std::shared_ptr<GoogleUser>>& contacts)
{
    // The same choice as for Facebook friends: a chained operation when the service runs,
    // otherwise the contacts are sent as they came. Unlike there, no copy is kept here.
    if (mService.isStarted() && mpFunctions) {
        auto operation = std::make_shared<CRGetGoogleContacts>(*mpFunctions, contacts);
        operation->initOriginalRequestId(miRequestId, K_EVENT_CONTACTS, K_EVENT_CONTACTS_FAILED);
        mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
        return;
    }
    fnd::Array list;
    for (const auto& contact : contacts)
        list.push_back(fnd::Value(fnd::ObjectRef(contact)));
    send(K_EVENT_CONTACTS, miRequestId, fnd::Dictionary{{"contactsList", std::move(list)}});
}

void Social_Info::contactsFetchedError()
{
    send(K_EVENT_CONTACTS_FAILED, miRequestId, facebookError(K_ERROR_CONTACTS));
}

} // namespace zelk
