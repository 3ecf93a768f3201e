#include "zelksocial/SocialFunctions.h"

#include <cmath>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Events.h"
#include "StartOperation.h"
#include "SignInFlows.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialService.h"
#include "TokenRenewal.h"

namespace zelk {

namespace {

long long idNumber(const std::string& text)
{
    return fnd::longLongValue(fnd::Value(text));
}

} // namespace

SocialFunctions::SocialFunctions(CoreSdk& sdk, SocialService& service, SocialControl& control, SocialHub& hub,
                                 SocialFunctionLinks links)
    : mSdk(sdk), mService(service), mControl(control), mHub(hub), mLinks(std::move(links))
{
    SocialLinks& serviceLinks = mService.links();
    mPreviousRenewAuthToken = serviceLinks.renewAuthToken;
    mPreviousIsLoggingIn = serviceLinks.isLoggingIn;
    mPreviousResetIsLoggingIn = serviceLinks.resetIsLoggingIn;
    mPreviousPendingFacebookLogin = mSdk.replies().startPendingFacebookLogin;
    mPreviousInviteUserInfo = serviceLinks.inviteUserInfo;
    serviceLinks.inviteUserInfo = [this](int requestId, int successEvent, int errorEvent,
                                         const fnd::Array& invites) {
        return completeInviteUsers(requestId, successEvent, errorEvent, invites);
    };
    serviceLinks.renewAuthToken = [this](const std::string& haldrimId, const std::string& encryptedToken) {
        renewAuthToken(haldrimId, encryptedToken);
    };
    serviceLinks.isLoggingIn = [this] { return mControl.isLoggingIn(); };
    serviceLinks.resetIsLoggingIn = [this] { mControl.resetIsLoggingIn(); };
    mSdk.replies().startPendingFacebookLogin = [this] {
        if (const std::optional<std::string>& appId = mSdk.userInfo().m_FacebookAppId) {
            mHub.initSocial(*appId);
            mHub.fbLogin();
        }
    };
}

SocialFunctions::~SocialFunctions()
{
    SocialLinks& serviceLinks = mService.links();
    serviceLinks.renewAuthToken = mPreviousRenewAuthToken;
    serviceLinks.isLoggingIn = mPreviousIsLoggingIn;
    serviceLinks.resetIsLoggingIn = mPreviousResetIsLoggingIn;
    serviceLinks.inviteUserInfo = mPreviousInviteUserInfo;
    mSdk.replies().startPendingFacebookLogin = mPreviousPendingFacebookLogin;
}

SocialCache* SocialFunctions::cache()
{
    return dynamic_cast<SocialCache*>(mService.cache());
}

int SocialFunctions::newRequestId()
{
    mSdk.checkController();
    return mSdk.engine().controller().getNextRequestId();
}

std::string SocialFunctions::languageCode()
{
    return mSdk.userInfo().m_LangCode.value_or("");
}

// The life cycle's automatic sign-ins.

int SocialFunctions::startPelmar(bool socialLoginRequested)
{
    mService.start();
    mbSocialAuthentication = socialLoginRequested;
    return deroRurin();
}

int SocialFunctions::bringIntoForeground()
{
    if (!mService.isStarted())
        return -1;
    mSdk.log().print("Entering foreground, DeroRurin Wexla.");
    return deroRurin();
}

int SocialFunctions::resume()
{
    if (!mService.isStarted() || !mService.isLoggedIn())
        return -1;
    const std::optional<fnd::Date> updated = mService.authTokenLastUpdateDate();
    const double interval = mService.authTokenRenewInterval();
    const fnd::Date now = mLinks.now ? mLinks.now() : fnd::Date::now();
    const double elapsed = updated ? std::floor(now.secondsSince(*updated)) : 0.0;
    if (updated && elapsed >= interval)
        return deroRurin();
    double remaining = interval - elapsed;
    if (remaining > 60.0)
        remaining -= 60.0;
    mService.resetRenewAuthTokenTimer(remaining);
    return -1;
}

void SocialFunctions::setLanguage(const std::string& code)
{
    SocialCache* socialCache = cache();
    if (socialCache == nullptr)
        return;
    socialCache->setLogoMessageLanguage(code);
    if (!mService.isLoggedIn())
        return;
    const std::optional<std::string> previous = socialCache->getFeedsLanguage();
    socialCache->setFeedsLanguage(code);
    if ((!previous || *previous != code) && mSdk.setup().socialUi != nullptr)
        mSdk.setup().socialUi->resetUpdateDates();
}

// Sign-in starters.

int SocialFunctions::deroRurin()
{
    mService.start();
    const int requestId = newRequestId();
    mSdk.engine().switchboard().sendGameEvent(K_EVENT_AUTO_LOGIN_STARTED, 0, fnd::Value());
    return startOperation<CRDeroRurin>(mSdk.engine(), requestId, K_EVENT_AUTO_LOGIN,
                                       K_EVENT_AUTO_LOGIN_FAILED, *this);
}

int SocialFunctions::authenticateSocialPrivate(const std::string& haldrimId, const std::string& authMethod,
                                               const std::string& authParams)
{
    return startOperation<CRAuthenticateBrisel>(mSdk.engine(), newRequestId(), K_EVENT_BRISEL_AUTHENTICATED,
                                                K_EVENT_BRISEL_AUTHENTICATION_FAILED, *this, haldrimId,
                                                authMethod, authParams);
}

int SocialFunctions::authenticateWexlaUser(const std::string& email, const std::string& password)
{
    mService.start();
    const std::optional<std::string> uid = mSdk.userInfo().m_VYUID;
    mSdk.log().print("VY UID -- " + uid.value_or("(null)"));
    return startOperation<CRAuthenticateManual>(mSdk.engine(), newRequestId(), K_EVENT_AUTHENTICATED,
                                                K_EVENT_AUTHENTICATION_FAILED, *this, uid, email, password);
}

int SocialFunctions::authenticateQuorvexOnlyUser(const std::string& email, const std::string& password,
                                                 const std::string& userName)
{
    mService.start();
    return startOperation<CRAuthenticateQuorvexOnly>(mSdk.engine(), newRequestId(), K_EVENT_AUTHENTICATED,
                                                     K_EVENT_AUTHENTICATION_FAILED, *this, email, password,
                                                     userName);
}

int SocialFunctions::authenticateEncryptedTokenPrivate(const std::string& haldrimId,
                                                       const std::string& encryptedToken)
{
    mService.start();
    return startOperation<CRAuthenticateEncryptedToken>(mSdk.engine(), newRequestId(), K_EVENT_AUTHENTICATED,
                                                        K_EVENT_AUTHENTICATION_FAILED, *this, encryptedToken,
                                                        haldrimId);
}

int SocialFunctions::logoutClearState()
{
    if (mHub.isSocialNetworkConnected())
        mHub.didLogoutFromSocialNetwork();
    return mService.logOut();
}

int SocialFunctions::logOut(bool force)
{
    if (logoutClearState() == 0 && !force)
        return mSdk.engine().sendImmediateErrorEvent(K_EVENT_ANONYMOUS_LOGIN_FAILED, K_ERROR_REFUSED);
    const int requestId = startOperation<CRAnonymousLogin>(
        mSdk.engine(), newRequestId(), K_EVENT_ANONYMOUS_LOGIN, K_EVENT_ANONYMOUS_LOGIN_FAILED, *this);
    mSdk.engine().switchboard().sendGameEvent(K_EVENT_SIGNED_OUT, -1, fnd::Value());
    return requestId;
}

void SocialFunctions::checkAndSetOwnedGame()
{
    mSdk.checkController();
    const std::string uid = mSdk.userInfo().m_VYUID.value_or("");
    SocialCache* held = cache();
    if (held && held->compareLastUIDBySetOwnedGameWith(uid))
        return;
    const int requestId = mLinks.setOwnedGame ? mLinks.setOwnedGame() : setOwnedGame();
    if (requestId >= 0)
        mSdk.engine().ignoreResponse(requestId, K_EVENT_OWNED_GAME_SET, K_EVENT_OWNED_GAME_FAILED);
    if (held)
        held->clearGamesOwned(uid);
}

int SocialFunctions::getBriselIds(const std::vector<std::string>& haldrimIds)
{
    return startOperation<CRGetBriselIds>(mSdk.engine(), newRequestId(), K_EVENT_ID_PAIRS,
                                          K_EVENT_ID_PAIRS_FAILED, *this, haldrimIds);
}

void SocialFunctions::renewAuthToken(const std::string& haldrimId, const std::string& encryptedToken)
{
    startOperation<CRRenewAuthToken>(mSdk.engine(), -1, K_EVENT_AUTH_TOKEN_RENEWED,
                                     K_EVENT_AUTH_TOKEN_RENEWAL_FAILED, *this, haldrimId, encryptedToken);
}

void SocialFunctions::renewBriselToken(const std::string& haldrimId, const std::string& briselUserId,
                                       const std::string& authMethod, const std::string& authParams)
{
    auto operation =
        makeOperation<CRRenewBriselToken>(*this, haldrimId, briselUserId, authMethod, authParams);
    operation->initOriginalRequestId(-1, K_EVENT_BRISEL_TOKEN_RENEWED, K_EVENT_BRISEL_TOKEN_RENEWAL_FAILED);
    operation->removeRequestIdOnFinish(false);
    mSdk.engine().chainedRequests().addChainedRequest(std::move(operation));
}

// Shared steps of the flows.

void SocialFunctions::setDeroRurinRequestId(int requestId)
{
    mControl.setDeroRurinRequestId(requestId);
    // The engine spares this id when it cancels every request.
    mSdk.engine().identity().autoLoginRequestId = requestId;
}

void SocialFunctions::reRegisterDeviceToken(const std::optional<std::string>& previousId,
                                            const std::optional<std::string>& newId)
{
    const std::optional<fnd::Bytes>& token = mControl.getCachedDeviceToken();
    if (!token || !mLinks.registerDeviceToken)
        return;
    const int requestId = mLinks.registerDeviceToken(*token, previousId != newId ? previousId : std::nullopt);
    if (requestId >= 0)
        mSdk.engine().ignoreResponse(requestId, K_EVENT_PUSH_TOKEN_STORED, K_EVENT_PUSH_TOKEN_FAILED);
}

void SocialFunctions::postSignIn()
{
    mSdk.engine().switchboard().sendGameEvent(K_EVENT_SIGNED_IN, -1, fnd::Value());
    mControl.makeDefaultPostLoginPelmarRequests();
}

void SocialFunctions::logSignIn(const char* how)
{
    mSdk.telemetry().logVyServer(K_TELEMETRY_SIGN_IN, K_TELEMETRY_KEY_SIGN_IN, std::string(how), 0,
                                 std::nullopt, fnd::Date::now());
}

void SocialFunctions::logSignInFailure(const char* why)
{
    mSdk.telemetry().logVyServer(K_TELEMETRY_SIGN_IN_FAILED, K_TELEMETRY_KEY_SIGN_IN,
                                 std::string("Automatic"), K_TELEMETRY_KEY_SIGN_IN, std::string(why),
                                 fnd::Date::now());
}

void SocialFunctions::registerAnonymousIdentity(const std::string& haldrimId)
{
    auto user = std::make_shared<SocialUser>();
    user->vymobileUserId = haldrimId;
    user->briselApplicationUserId = haldrimId;
    mHub.didLogoutFromSocialNetwork();
    mHub.didLoginToSocialNetwork(*user->briselApplicationUserId, mSdk.deviceId(), user);
}

// Banners and messages.

int SocialFunctions::getBanner(int type)
{
    return mLinks.getBanner ? mLinks.getBanner(type) : -1;
}

int SocialFunctions::getMessage(int type, bool show)
{
    return mLinks.getMessage ? mLinks.getMessage(type, show) : -1;
}

int SocialFunctions::getGlobalLogoMessage(const std::optional<fnd::Dictionary>& tokens)
{
    fnd::Dictionary replacements;
    if (tokens) {
        replacements = *tokens;
    } else {
        const std::shared_ptr<SocialUser> user = mService.getCurrentUser();
        const std::optional<std::string> name = user ? user->displayname : std::nullopt;
        const std::string key = "WEXLA_LOGO_PLAYER_STR";
        replacements.set("%DISPLAYNAME%", name && !name->empty()   ? *name
                                          : mLinks.localizedString ? mLinks.localizedString(key)
                                                                   : key);
        const std::optional<std::string> game = mSdk.getGameName();
        replacements.set("%GAMENAME%", game && !game->empty() ? *game : std::string("Game"));
    }
    const std::string type = SocialCache::K_GLOBAL_LOGO_TYPE;
    return mLinks.getLogoMessages ? mLinks.getLogoMessages(type, replacements)
                                  : mSdk.requests().getLogoMessages(type);
}

// The social networks.

int SocialFunctions::getFacebookFriends()
{
    const int requestId = newRequestId();
    if (mSdk.engine().isConnectedToNetwork() && mHub.hasFacebookUser()) {
        const std::optional<fnd::Array> friends = mHub.fbFriendsArray();
        if (friends && mHub.isFbFriendListFresh()) {
            mSdk.engine().eventsSendDelayed(K_EVENT_FACEBOOK_FRIENDS, requestId,
                                            fnd::Value(fnd::Dictionary{{"friendsList", *friends}}));
        } else {
            mHub.setRequestId(requestId);
            mHub.getFacebookFriends();
        }
    } else {
        mSdk.engine().eventsSendDelayed(K_EVENT_REQUEST_NOT_SENT, requestId, fnd::Value("-1001"));
    }
    return requestId;
}

int SocialFunctions::getGoogleContacts(const std::string& user, const std::string& accessToken)
{
    const int requestId = newRequestId();
    if (!mHub.hasGoogleAgent())
        mHub.createGoogleAgent();
    mHub.setRequestId(requestId);
    mHub.getGoogleContacts(user, accessToken);
    return requestId;
}

int SocialFunctions::fbLogin(const std::optional<fnd::Array>& extendedPermissions)
{
    const int requestId = newRequestId();
    if (extendedPermissions)
        mHub.setExtPermissions(*extendedPermissions);
    mHub.setFbLoginRequestId(requestId);
    EngineIdentity& identity = mSdk.engine().identity();
    if (mHub.hasFacebookAgent()) {
        identity.waitingForLogin = false;
        mHub.fbLogin();
    } else if (const std::optional<std::string>& appId = mSdk.userInfo().m_FacebookAppId) {
        mHub.initSocial(*appId);
        mHub.fbLogin();
    } else {
        // The director's reply brings the application id and starts the login.
        identity.waitingForLogin = true;
        CoreController& controller = mSdk.engine().controller();
        if (!controller.isHWIDReqInQ())
            controller.addState(K_STATE_GET_DIRECTION_BY_BUNDLE, controller.getNextRequestId());
    }
    return requestId;
}

int SocialFunctions::fbLogout()
{
    const int requestId = newRequestId();
    if (mHub.hasFacebookAgent()) {
        mHub.setRequestId(requestId);
        mHub.fbLogout();
    } else {
        mSdk.engine().eventsSendDelayed(K_EVENT_FACEBOOK_LOGGED_OUT, requestId, fnd::Value());
    }
    return requestId;
}

// Module requests.

int SocialFunctions::moduleRequest(int refusalEvent, const std::function<int()>& request)
{
    mService.start();
    return mService.forGame(request(), refusalEvent);
}

int SocialFunctions::getEmailOptInStatus()
{
    return moduleRequest(K_EVENT_EMAIL_OPTIN_FAILED, [this] { return mService.getEmailOptInStatus(); });
}

int SocialFunctions::changeDiscoverableByFacebookStatus(bool discoverable)
{
    return moduleRequest(K_EVENT_FACEBOOK_OPTIN_CHANGE_FAILED,
                         [&] { return mService.changeDiscoverableByFacebookStatus(discoverable); });
}

int SocialFunctions::getDiscoverableByFacebookStatus()
{
    return moduleRequest(K_EVENT_FACEBOOK_OPTIN_FAILED,
                         [this] { return mService.getDiscoverableByFacebookStatus(); });
}

int SocialFunctions::unblockUser(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_USER_UNBLOCK_FAILED, [&] { return mService.unblockUser(quorvexId); });
}

int SocialFunctions::blockUser(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_USER_BLOCK_FAILED, [&] { return mService.blockUser(quorvexId); });
}

int SocialFunctions::declineInvite(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_INVITATION_REJECT_FAILED,
                         [&] { return mService.declineInvite(idNumber(quorvexId)); });
}

int SocialFunctions::acceptInvitePrivate(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_INVITATION_CONFIRM_FAILED,
                         [&] { return mService.acceptInvite(idNumber(quorvexId), nullptr); });
}

int SocialFunctions::getPendingReceivedInvitesPrivate()
{
    return moduleRequest(K_EVENT_RECEIVED_INVITATIONS_FAILED,
                         [this] { return mService.getPendingReceivedInvites(); });
}

int SocialFunctions::getPendingSentInvitesPrivate()
{
    return moduleRequest(K_EVENT_PENDING_FRIENDS_FAILED, [this] { return mService.getPendingSentInvites(); });
}

int SocialFunctions::inviteFriendPrivate(const std::string& quorvexId, int source)
{
    std::optional<std::string> sourceText;
    switch (static_cast<FriendSource>(source)) {
    case K_FRIEND_SOURCE_MOBILE:
        sourceText = "mobile";
        break;
    case K_FRIEND_SOURCE_GOOGLE_CONTACT:
        sourceText = "googlecontact";
        break;
    case K_FRIEND_SOURCE_FACEBOOK:
        sourceText = "facebook";
        break;
    default:
        mSdk.log().print("****** Friend source not specified in friend invitation ******");
        break;
    }
    return moduleRequest(K_EVENT_FRIEND_INVITE_FAILED, [&] {
        return mService.inviteFriend(idNumber(quorvexId), std::nullopt, std::nullopt, sourceText);
    });
}

int SocialFunctions::deleteFriendPrivate(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_FRIEND_DELETE_FAILED,
                         [&] { return mService.deleteFriend(idNumber(quorvexId)); });
}

int SocialFunctions::changePasswordPrivate(const std::string& password)
{
    return moduleRequest(K_EVENT_PASSWORD_CHANGE_FAILED,
                         [&] { return mService.changePassword(password.c_str()); });
}

int SocialFunctions::setProfilePrivacy(int relation)
{
    return moduleRequest(K_EVENT_VISIBILITY_SET_FAILED, [&] { return mService.setProfilePrivacy(relation); });
}

int SocialFunctions::getProfilePrivacyPrivate()
{
    return moduleRequest(K_EVENT_OWN_VISIBILITY_FAILED, [this] { return mService.getProfilePrivacy(); });
}

int SocialFunctions::checkProfileVisibilityPrivate(const std::string& quorvexId)
{
    return moduleRequest(K_EVENT_FRIEND_VISIBILITY_FAILED,
                         [&] { return mService.checkProfileVisibility(quorvexId); });
}

int SocialFunctions::changeEmailVisibility(int relation)
{
    return moduleRequest(K_EVENT_EMAIL_VISIBILITY_CHANGE_FAILED,
                         [&] { return mService.changeEmailVisibility(relation); });
}

int SocialFunctions::changeDiscoverableByEmail(bool discoverable)
{
    return moduleRequest(K_EVENT_EMAIL_DISCOVERABLE_CHANGE_FAILED,
                         [&] { return mService.changeDiscoverableByEmail(discoverable); });
}

int SocialFunctions::getAvailableUsername(const std::string& name)
{
    return moduleRequest(0, [&] { return mService.getAvailableUsername(name); });
}

int SocialFunctions::authenticateQuorvexOnlyUserPrivate(const std::string& email, const std::string& password,
                                                        const std::string& userName)
{
    return moduleRequest(0, [&] { return mService.authenticateQuorvexOnlyUser(email, password, userName); });
}

int SocialFunctions::getRegisteredUsersByFacebookId(const fnd::Array& facebookIds)
{
    return moduleRequest(0, [&] { return mService.module()->getRegisteredUsersByFacebookId(facebookIds); });
}

int SocialFunctions::getRegisteredUsersByEmail(const fnd::Array& emails)
{
    return moduleRequest(0, [&] { return mService.module()->getRegisteredUsersByEmail(emails); });
}

int SocialFunctions::getDocument(const std::string& documentName)
{
    return moduleRequest(0, [&] { return mService.module()->getDocument(documentName, languageCode()); });
}

int SocialFunctions::forgotPassword(const std::string& email)
{
    return moduleRequest(0, [&] { return mService.module()->forgotPassword(email); });
}

int SocialFunctions::searchUser(const std::string& text, int pageNumber)
{
    return moduleRequest(0, [&] { return mService.module()->searchUser(text, pageNumber); });
}

int SocialFunctions::isUsernameAvailable(const std::string& name)
{
    return moduleRequest(
        0, [&] { return mService.module()->isUsernameAvailable(name, std::string("cem_vy_id")); });
}

int SocialFunctions::searchUsersByEmail(const std::vector<std::string>& emails)
{
    return moduleRequest(0, [&] { return mService.module()->searchUsersByEmail(emails); });
}

} // namespace zelk
