#include "zelknetworks/FacebookAgent.h"

#include <cstdio>

#include "fnd/Conversions.h"
#include "zelkengine/UrlCoding.h"
#include "UnavailableSocialNetwork.h"

namespace zelk {

namespace {

constexpr const char* K_USER_FIELDS = "uid,name,sex,pic_square,first_name,last_name,is_app_user";

// The record a single-record reply stands for: an array's first element.
fnd::Dictionary firstRecord(const fnd::Value& result)
{
    const fnd::Value* record = &result;
    if (const fnd::Array* list = result.asArray()) {
        if (list->empty())
            return {};
        record = &list->front();
    }
    const fnd::Dictionary* d = record->asDictionary();
    return d ? *d : fnd::Dictionary();
}

fnd::Array listOf(const fnd::Value& result)
{
    if (const fnd::Array* list = result.asArray())
        return *list;
    if (result.isNull())
        return {};
    return {result};
}

} // namespace

FacebookAgent::FacebookAgent(FacebookAgentSetup setup, std::string applicationId,
                             const std::optional<std::vector<std::string>>& permissions)
    : mSetup(std::move(setup)), mApplicationId(std::move(applicationId))
{
    mPermissions = permissions ? *permissions
                               : std::vector<std::string>{"read_stream", "offline_access", "publish_stream"};
    if (mSetup.makeClient)
        mpClient = mSetup.makeClient(mApplicationId);
    if (!mpClient)
        mpClient = std::make_unique<UnavailableSocialNetwork>(*mSetup.loop);
    mpClient->setDelegate(this);
    mButton.setTouchDown([this] { fbButtonClicked(); });
}

FacebookAgent::~FacebookAgent()
{
    mpClient->setDelegate(nullptr);
    stopExpiryTimer();
}

void FacebookAgent::print(const std::string& line) const
{
    if (mSetup.log)
        mSetup.log->print(line);
}

fnd::Date FacebookAgent::now() const
{
    return mSetup.now ? mSetup.now() : fnd::Date::now();
}

// The token itself never reaches the log: only whether the session holds one.
std::string FacebookAgent::tokenPresence() const
{
    return mpClient->accessToken().empty() ? "none" : "present";
}

std::string FacebookAgent::expiryText() const
{
    const std::optional<fnd::Date> date = mpClient->expirationDate();
    if (!date)
        return "(null)";
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", date->secondsSince1970);
    return text;
}

// The session.

void FacebookAgent::fbResume()
{
    std::optional<std::string> token =
        mSetup.credentials ? mSetup.credentials->secret(K_TOKEN_CREDENTIAL) : std::nullopt;
    std::optional<fnd::Date> expiry;
    if (mSetup.defaults)
        if (const fnd::Date* date = mSetup.defaults->objectForKey(K_EXPIRATION_KEY).asDate())
            expiry = *date;
    mpClient->setAccessToken(token.value_or(""));
    mpClient->setExpirationDate(expiry);
    print("Resume: Access Token: " + tokenPresence());
    print("Resume: Exp Date: " + expiryText());
    if (!token || token->empty() || !expiry || !mpClient->isSessionValid())
        return;
    if (mpDelegate)
        mpDelegate->userLoggingIn();
    completedLogin();
}

void FacebookAgent::fbLogin()
{
    if (!mpClient->isSessionValid())
        mpClient->authorize(mPermissions);
}

void FacebookAgent::fbLogout(bool ignoreCallback)
{
    mbIgnoreCallback = ignoreCallback;
    mpClient->logout();
}

void FacebookAgent::fbButtonClicked()
{
    if (mButton.isLoggedIn())
        fbLogout(false);
    else
        fbLogin();
}

SocialLoginButton& FacebookAgent::getLoginButton(int type)
{
    mButton.setType(type);
    mButton.updateImage();
    return mButton;
}

bool FacebookAgent::isConnected() const
{
    return mpClient->isSessionValid();
}

std::string FacebookAgent::getFBAccessToken() const
{
    return mpClient->accessToken();
}

bool FacebookAgent::handleOpenURL(const std::string& url)
{
    return mpClient->handleOpenURL(url);
}

void FacebookAgent::storeSession()
{
    const std::string token = mpClient->accessToken();
    if (mSetup.credentials) {
        if (token.empty())
            mSetup.credentials->removeSecret(K_TOKEN_CREDENTIAL);
        else
            mSetup.credentials->setSecret(K_TOKEN_CREDENTIAL, token);
    }
    if (mSetup.defaults) {
        const std::optional<fnd::Date> expiry = mpClient->expirationDate();
        mSetup.defaults->setObject(K_EXPIRATION_KEY, expiry ? fnd::Value(*expiry) : fnd::Value());
    }
}

void FacebookAgent::stopExpiryTimer()
{
    if (mpExpiryTimer)
        mpExpiryTimer->invalidate();
    mpExpiryTimer.reset();
}

// The button's look, the log (the token's presence only) and the stored session follow the
// session.
void FacebookAgent::showSession(bool loggedIn, const char* what)
{
    mButton.setLoggedIn(loggedIn);
    mButton.updateImage();
    print(std::string(what) + ": Access Token: " + tokenPresence());
    print(std::string(what) + ": Exp Date: " + expiryText());
    storeSession();
}

void FacebookAgent::scheduleExpiryTimer()
{
    stopExpiryTimer();
    const std::optional<fnd::Date> expiry = mpClient->expirationDate();
    if (!expiry)
        return;
    mpExpiryTimer = mSetup.loop->scheduleTimer(expiry->secondsSince(now()), false, [this] {
        mpExpiryTimer.reset();
        if (mpDelegate)
            mpDelegate->fbTokenExpired();
    });
}

void FacebookAgent::completedLogin()
{
    showSession(true, "Login");
    scheduleExpiryTimer();
    if (miRequestState == K_ASK_PUBLISH)
        userHasPermissionStep(K_PERMISSION_PUBLISH, true);
    else if (miRequestState == K_ASK_OFFLINE)
        userHasPermissionStep(K_PERMISSION_OFFLINE, true);
    else
        userHasPermissionStep(K_PERMISSION_OFFLINE, false);
}

// Queries and posts.

bool FacebookAgent::refuseWhileBusy(const char* operation)
{
    if (miRequestState == K_IDLE)
        return false;
    print(std::string("Facebook Agent: ") + operation + " refused: request state " +
          std::to_string(miRequestState) + " is outstanding");
    return true;
}

void FacebookAgent::query(int state, const std::string& text)
{
    miRequestState = state;
    mpClient->requestWithMethodName("fql.query", fnd::Dictionary{{"query", text}}, "POST");
}

bool FacebookAgent::getPermission(int which) const
{
    return which == K_PERMISSION_OFFLINE ? mbHasOfflinePermission : mbHasPublishPermission;
}

void FacebookAgent::askPermission(int which)
{
    const int asked = which == K_PERMISSION_OFFLINE ? K_PERMISSION_OFFLINE : K_PERMISSION_PUBLISH;
    if (refuseWhileBusy("askPermission")) {
        if (mpDelegate)
            mpDelegate->askPermissionFinished(false, asked);
        return;
    }
    miRequestState = asked == K_PERMISSION_OFFLINE ? K_ASK_OFFLINE : K_ASK_PUBLISH;
    mpClient->authorize({asked == K_PERMISSION_OFFLINE ? "offline_access" : "publish_stream"});
}

void FacebookAgent::userHasPermissionStep(int which, bool requested)
{
    mbPermissionRequested = requested;
    if (which == K_PERMISSION_OFFLINE)
        query(K_CHECK_OFFLINE, "SELECT offline_access from permissions WHERE uid=me()");
    else
        query(K_CHECK_PUBLISH, "SELECT publish_stream from permissions WHERE uid=me()");
}

bool FacebookAgent::userHasPermission(int which, bool requested)
{
    if (refuseWhileBusy("userHasPermission")) {
        if (requested && mpDelegate)
            mpDelegate->askPermissionFinished(false, which == K_PERMISSION_OFFLINE ? 1 : 0);
        return false;
    }
    userHasPermissionStep(which, requested);
    return true;
}

void FacebookAgent::getMyInfoStep()
{
    query(K_OWN_RECORD, std::string("SELECT ") + K_USER_FIELDS + " from user WHERE uid = me()");
}

bool FacebookAgent::getMyInfo()
{
    if (refuseWhileBusy("getMyInfo"))
        return false;
    getMyInfoStep();
    return true;
}

bool FacebookAgent::getFriends()
{
    if (refuseWhileBusy("getFriends")) {
        if (mpDelegate)
            mpDelegate->getFriendsFailed();
        return false;
    }
    query(K_FRIENDS,
          "SELECT uid, name, sex, pic_square, first_name, last_name, is_app_user from user WHERE uid "
          "IN (SELECT uid2 FROM friend WHERE uid1= me()) order by first_name");
    return true;
}

bool FacebookAgent::getUsersInfo(const std::string& ids)
{
    // Only decimal ids may be pasted into the query text.
    const bool valid = isDecimalId(ids, ',');
    if (!valid)
        print("Facebook Agent: getUsersInfo refused: the ids are not a list of decimal ids");
    if (!valid || refuseWhileBusy("getUsersInfo")) {
        if (mpDelegate)
            mpDelegate->getUsersInfoFailed();
        return false;
    }
    query(K_USERS, std::string("SELECT ") + K_USER_FIELDS + " from user WHERE uid IN (" + ids +
                       ") order by first_name");
    return true;
}

bool FacebookAgent::getLikeResult(const std::string& pageId)
{
    const bool valid = isDecimalId(pageId);
    if (!valid)
        print("Facebook Agent: getLikeResult refused: the page id is not decimal");
    if (!valid || refuseWhileBusy("getLikeResult")) {
        if (mpDelegate)
            mpDelegate->getLikeFailed();
        return false;
    }
    mLikeId = pageId;
    query(K_LIKE, "SELECT page_id from page_fan WHERE uid = me() and page_id = " + pageId);
    return true;
}

namespace {

fnd::Dictionary publishParams(const std::string& attachment, const std::optional<std::string>& actionLinks)
{
    fnd::Dictionary params{{"user_message_prompt", "Share on Facebook"}, {"attachment", attachment}};
    if (actionLinks && !actionLinks->empty())
        params.set("action_links", *actionLinks);
    return params;
}

} // namespace

bool FacebookAgent::publishFeedDirectly(const std::string& attachment,
                                        const std::optional<std::string>& actionLinks)
{
    if (refuseWhileBusy("publishFeedDirectly")) {
        if (mpDelegate)
            mpDelegate->postStreamFBFinished(false);
        return false;
    }
    miRequestState = K_PUBLISH;
    mpClient->requestWithMethodName("stream.publish", publishParams(attachment, actionLinks), "POST");
    return true;
}

bool FacebookAgent::publishFeed(const std::string& attachment, const std::optional<std::string>& actionLinks,
                                const std::optional<std::string>& userId)
{
    if (refuseWhileBusy("publishFeed")) {
        if (mpDelegate)
            mpDelegate->postStreamFBFinished(false);
        return false;
    }
    fnd::Dictionary params = publishParams(attachment, actionLinks);
    if (userId && !userId->empty())
        params.set("target_id", *userId);
    miRequestState = K_PUBLISH;
    mpClient->dialog("stream.publish", params);
    return true;
}

bool FacebookAgent::uploadPhoto(const fnd::Bytes& picture)
{
    if (refuseWhileBusy("uploadPhoto"))
        return false;
    mpClient->requestWithMethodName("photos.upload", fnd::Dictionary{{"picture", picture}}, "POST");
    return true;
}

// The client's reports.

void FacebookAgent::clientDidLogin()
{
    completedLogin();
}

void FacebookAgent::clientDidNotLogin(bool cancelled)
{
    const int state = miRequestState;
    miRequestState = K_IDLE;
    if (!mpDelegate)
        return;
    if (state == K_ASK_OFFLINE)
        mpDelegate->askPermissionFinished(false, K_PERMISSION_OFFLINE);
    else if (state == K_ASK_PUBLISH)
        mpDelegate->askPermissionFinished(false, K_PERMISSION_PUBLISH);
    else if (cancelled)
        mpDelegate->userLogInCancelled();
    else
        mpDelegate->userLogInFailed();
}

void FacebookAgent::clientDidLogout()
{
    showSession(false, "Logout");
    stopExpiryTimer();
    if (!mbIgnoreCallback && mpDelegate)
        mpDelegate->userLoggedOut();
}

void FacebookAgent::requestDidLoad(const fnd::Value& result)
{
    switch (miRequestState) {
    case K_OWN_RECORD:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->userLoggedIn(firstRecord(result), mpClient->accessToken());
        break;
    case K_FRIENDS:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->getFriendsFinished(listOf(result));
        break;
    case K_USERS:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->getUsersInfoFinished(listOf(result));
        break;
    case K_PUBLISH:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->postStreamFBFinished(true);
        break;
    case K_CHECK_PUBLISH:
        permissionCheckEnded(K_PERMISSION_PUBLISH, true,
                             fnd::boolValue(firstRecord(result)["publish_stream"]));
        break;
    case K_CHECK_OFFLINE:
        permissionCheckEnded(K_PERMISSION_OFFLINE, true,
                             fnd::boolValue(firstRecord(result)["offline_access"]));
        break;
    case K_LIKE: {
        miRequestState = K_IDLE;
        const fnd::Array* list = result.asArray();
        bool likes = false;
        if (list && !list->empty())
            if (const fnd::Dictionary* first = list->front().asDictionary())
                likes = fnd::stringValue((*first)["page_id"]) == mLikeId;
        if (mpDelegate)
            mpDelegate->getLikeFinished(likes);
        break;
    }
    default:
        break;
    }
}

// A permission check answered (or failed): an explicit request ends with its report; within a
// login the offline check leads to the publish check, and that to the own record, whatever
// their outcome.
void FacebookAgent::permissionCheckEnded(int which, bool answered, bool granted)
{
    (which == K_PERMISSION_OFFLINE ? mbHasOfflinePermission : mbHasPublishPermission) = granted;
    if (mbPermissionRequested) {
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->askPermissionFinished(answered, which);
    } else if (which == K_PERMISSION_OFFLINE) {
        userHasPermissionStep(K_PERMISSION_PUBLISH, false);
    } else {
        getMyInfoStep();
    }
}

void FacebookAgent::requestDidFail(const std::string& error)
{
    print("Facebook Agent: didFailWithError: " + error);
    switch (miRequestState) {
    case K_OWN_RECORD:
        miRequestState = K_IDLE;
        fbLogout(true);
        if (mpDelegate)
            mpDelegate->userLogInFailed();
        break;
    case K_FRIENDS:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->getFriendsFailed();
        break;
    case K_USERS:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->getUsersInfoFailed();
        break;
    case K_PUBLISH:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->postStreamFBFinished(false);
        break;
    case K_CHECK_PUBLISH:
        permissionCheckEnded(K_PERMISSION_PUBLISH, false, false);
        break;
    case K_CHECK_OFFLINE:
        permissionCheckEnded(K_PERMISSION_OFFLINE, false, false);
        break;
    case K_LIKE:
        miRequestState = K_IDLE;
        if (mpDelegate)
            mpDelegate->getLikeFailed();
        break;
    default:
        break;
    }
}

void FacebookAgent::requestWasCancelled()
{
    miRequestState = K_IDLE;
}

void FacebookAgent::dialogWillAppear()
{
    if (mpDelegate)
        mpDelegate->dialogWillAppear();
}

void FacebookAgent::dialogWillDisappear()
{
    if (mpDelegate)
        mpDelegate->dialogWillDisappear();
}

void FacebookAgent::dialogDidComplete(const std::string&)
{
    const int state = miRequestState;
    miRequestState = K_IDLE;
    switch (state) {
    case K_ASK_PUBLISH:
        // The check it starts keeps the agent busy until its reply ends the request.
        userHasPermissionStep(K_PERMISSION_PUBLISH, true);
        break;
    case K_ASK_OFFLINE:
        userHasPermissionStep(K_PERMISSION_OFFLINE, true);
        break;
    case K_PUBLISH:
        if (mpDelegate)
            mpDelegate->postStreamFBFinished(true);
        break;
    default:
        break;
    }
}

// A dialog that did not complete ends its request: the agent is idle, and a permission it asked
// for is not held.
int FacebookAgent::endDialog()
{
    const int state = miRequestState;
    miRequestState = K_IDLE;
    if (state == K_ASK_PUBLISH)
        mbHasPublishPermission = false;
    if (state == K_ASK_OFFLINE)
        mbHasOfflinePermission = false;
    return state;
}

void FacebookAgent::dialogDidNotComplete(const std::string&)
{
    const int state = endDialog();
    if (!mpDelegate)
        return;
    if (state == K_ASK_PUBLISH || state == K_ASK_OFFLINE)
        mpDelegate->askPermissionCancelled(state == K_ASK_OFFLINE ? K_PERMISSION_OFFLINE
                                                                  : K_PERMISSION_PUBLISH);
    else if (state == K_PUBLISH)
        mpDelegate->postStreamFBCancelled();
    else
        mpDelegate->fbDialogCancelled();
}

void FacebookAgent::dialogDidFail(const std::string& error)
{
    print("Facebook Agent: dialog failed: " + error);
    const int state = endDialog();
    if (!mpDelegate)
        return;
    if (state == K_ASK_PUBLISH || state == K_ASK_OFFLINE)
        mpDelegate->askPermissionFinished(false, state == K_ASK_OFFLINE ? K_PERMISSION_OFFLINE
                                                                        : K_PERMISSION_PUBLISH);
    else if (state == K_PUBLISH)
        mpDelegate->postStreamFBFinished(false);
    else
        mpDelegate->fbDialogFailed();
}

} // namespace zelk
