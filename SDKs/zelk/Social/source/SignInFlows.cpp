#include "SignInFlows.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/ReplyHandler.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

std::shared_ptr<SocialUser> userIn(const fnd::Value& data)
{
    const fnd::Dictionary* d = data.asDictionary();
    return d ? (*d)["userInfo"].asObjectOf<SocialUser>() : nullptr;
}

fnd::Value loginDisabledError()
{
    return fnd::Value(
        createStandardErrorDictionary("", "", "-1013", "Pelmar login disabled for this app.", ""));
}

} // namespace

// Encrypted-token sign-in.

CRAuthenticateEncryptedToken::CRAuthenticateEncryptedToken(SocialFunctions& functions,
                                                           std::string encryptedToken, std::string haldrimId)
    : SignInRequest(functions, K_SUCCESS), mEncryptedToken(std::move(encryptedToken)),
      mHaldrimId(std::move(haldrimId))
{
    functions.sdk().checkController();
    mPreviousHaldrimId = functions.sdk().userInfo().m_VYUID;
    miState = K_AUTHENTICATE;
    raiseLoggingIn();
}

void CRAuthenticateEncryptedToken::sendNextRequest()
{
    SocialService& service = mFunctions.service();
    switch (miState) {
    case K_AUTHENTICATE:
        startStep(service.authenticateWexlaUser(mHaldrimId, mEncryptedToken), miState + 1, K_ERROR);
        break;
    case K_GET_AUTH_TOKEN:
        startStep(service.getAuthToken(mHaldrimId, mEncryptedToken), miState + 1, K_ERROR);
        break;
    case K_AUTHENTICATE_SOCIAL:
        startStep(mFunctions.authenticateSocialPrivate(mHaldrimId, "haldrim", mAuthToken.value_or("")),
                  miState + 1, K_ERROR);
        break;
    default:
        break;
    }
}

bool CRAuthenticateEncryptedToken::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_AUTHENTICATE + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_GET_AUTH_TOKEN + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_AUTH_TOKEN, K_EVENT_AUTH_TOKEN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_AUTHENTICATE_SOCIAL + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_AUTHENTICATED, K_EVENT_BRISEL_AUTHENTICATION_FAILED,
                             K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE});
    default:
        return false;
    }
}

void CRAuthenticateEncryptedToken::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (isNetworkError(event)) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
        return;
    }
    switch (miState) {
    case K_AUTHENTICATE + 1:
        if (event == K_EVENT_AUTHENTICATED) {
            mpSocialUser = userIn(data);
            // A reply without a fresh token leaves the one that was just accepted.
            if (const std::optional<std::string> token = textIn(data, "encryptedToken"))
                mEncryptedToken = *token;
            miState = K_GET_AUTH_TOKEN;
        } else {
            fail(data, "AuthenticateEncryptedToken");
        }
        break;
    case K_GET_AUTH_TOKEN + 1:
        if (event == K_EVENT_AUTH_TOKEN) {
            mAuthToken = textIn(data, "authToken");
            if (const std::optional<std::string> uid = textIn(data, "uid"))
                mHaldrimId = *uid;
            if (!mpSocialUser)
                mpSocialUser = std::make_shared<SocialUser>();
            mpSocialUser->vymobileUserId = mHaldrimId;
            if (mFunctions.isSocialAuthenticationEnabled()) {
                mFunctions.hub().didLoginToSocialNetwork(mHaldrimId, mAuthToken.value_or(""), mpSocialUser);
                miState = K_AUTHENTICATE_SOCIAL;
            } else {
                miState = K_SUCCESS;
            }
        } else {
            fail(data, "GetAuthToken");
        }
        break;
    case K_AUTHENTICATE_SOCIAL + 1:
        if (event == K_EVENT_BRISEL_AUTHENTICATED) {
            miState = K_SUCCESS;
        } else {
            fail(data, "AuthenticateSocial");
        }
        break;
    default:
        break;
    }
}

void CRAuthenticateEncryptedToken::storeSignedInIdentity()
{
    SocialService& service = mFunctions.service();
    SocialCache* cache = mFunctions.cache();
    service.setAuthToken(mAuthToken);
    service.resetRenewAuthTokenTimer();

    service.setLoggedIn(true);
    if (cache) {
        cache->setLoginTime();
        cache->vyMobileID = mHaldrimId;
    }
    mFunctions.sdk().setUid(mHaldrimId);
    // The cache keeps the token in the credential store, never in its archive or a log.
    if (cache)
        cache->setEncryptedToken(mEncryptedToken);
    const std::string quorvexId = mpSocialUser ? mpSocialUser->quorvexId.value_or("") : std::string();
    service.setUserIds(uint64_t(fnd::longLongValue(fnd::Value(quorvexId))), mHaldrimId);

    mFunctions.control().setHasFriendCountBeenLogged(false);
    std::shared_ptr<SocialUser> user = mpSocialUser;
    if (cache) {
        if (mpSocialUser)
            cache->updateBasicUserInfoWithSocialUsers({fnd::Value(fnd::ObjectRef(mpSocialUser))});
        cache->save();
        const auto users =
            cache->getFullSocialUserWithQuorvexIds(std::nullopt, std::vector<std::string>{mHaldrimId});
        if (!users.empty() && users.front())
            user = users.front();
    }
    SocialHub& hub = mFunctions.hub();
    const std::optional<std::string> fbuid = hub.fbuid();
    if (hub.isConnected() && fbuid && (!user || user->facebookId != fbuid))
        service.mapFacebookUser(*fbuid);

    mFunctions.reRegisterDeviceToken(mPreviousHaldrimId, mHaldrimId);
    mFunctions.checkAndSetOwnedGame();
    fnd::Dictionary results;
    results.set("userInfo", user ? fnd::Value(fnd::ObjectRef(user)) : fnd::Value());
    results.set("resultCode", "0");
    mCompletedResults = fnd::Value(std::move(results));
}

void CRAuthenticateEncryptedToken::sendCompleteEvent()
{
    int event = originalErrorEvent();
    if (miState == K_SUCCESS) {
        storeSignedInIdentity();
        event = originalSuccessEvent();
    } else if (miState == K_NETWORK_ERROR) {
        event = K_EVENT_REQUEST_FAILED;
    }
    lowerLoggingIn();
    if (miState != K_CANCELLED)
        sendByCRManager(event);
    finishChainedRequest();
}

bool CRAuthenticateEncryptedToken::cancel()
{
    if (isCanceled())
        return true;
    cancelPending();
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

// E-mail sign-ins.

CRAccountSignIn::CRAccountSignIn(SocialFunctions& functions, std::string email, std::string password)
    : SignInRequest(functions, K_SUCCESS), mEmail(std::move(email)), mPassword(std::move(password))
{
    SocialControl& control = functions.control();
    if (control.isPelmarLoginDisabled()) {
        mCompletedResults = loginDisabledError();
        miState = K_REFUSED;
    } else {
        miState = K_AUTHENTICATE;
    }
    control.resetIsLoggingIn();
    raiseLoggingIn();
}

void CRAccountSignIn::sendNextRequest()
{
    switch (miState) {
    case K_AUTHENTICATE:
        startStep(authenticate(), miState + 1, K_ERROR);
        // The password has gone into the request; it is not kept.
        mPassword.clear();
        break;
    case K_AUTHENTICATE_TOKEN:
        startStep(mFunctions.authenticateEncryptedTokenPrivate(mHaldrimId.value_or(""),
                                                               mEncryptedToken.value_or("")),
                  miState + 1, K_ERROR);
        break;
    default:
        break;
    }
}

void CRAccountSignIn::authenticated(const fnd::Value& data)
{
    mEncryptedToken = textIn(data, "encryptedToken");
    const std::shared_ptr<SocialUser> user = userIn(data);
    mHaldrimId = user ? user->vymobileUserId : std::nullopt;
    miState = K_AUTHENTICATE_TOKEN;
}

void CRAccountSignIn::sendCompleteEvent()
{
    int event = originalErrorEvent();
    if (miState == K_SUCCESS) {
        event = originalSuccessEvent();
        mFunctions.logSignIn("Manual");
    } else if (miState == K_ERROR || miState == K_NETWORK_ERROR) {
        mFunctions.control().resetVyUIDOnError();
        if (miState == K_NETWORK_ERROR)
            event = K_EVENT_REQUEST_FAILED;
    }
    lowerLoggingIn();
    if (miState != K_CANCELLED) {
        sendByCRManager(event);
        if (event == originalSuccessEvent() && mFunctions.control().isLoggedIn())
            mFunctions.postSignIn();
    }
    finishChainedRequest();
}

CRAuthenticateManual::CRAuthenticateManual(SocialFunctions& functions, std::optional<std::string> haldrimId,
                                           std::string email, std::string password)
    : CRAccountSignIn(functions, std::move(email), std::move(password))
{
    mHaldrimId = std::move(haldrimId);
}

int CRAuthenticateManual::authenticate()
{
    return mFunctions.service().authenticateWexlaUser(mHaldrimId.value_or(""), mEmail, mPassword);
}

bool CRAuthenticateManual::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (miState != K_AUTHENTICATE + 1 && miState != K_AUTHENTICATE_TOKEN + 1)
        return false;
    return pendingReply(requestId, event,
                        {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED, K_EVENT_REQUEST_FAILED,
                         K_EVENT_SOCIAL_NETWORK_FAILURE});
}

void CRAuthenticateManual::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (isNetworkError(event)) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
    } else if (event != K_EVENT_AUTHENTICATED) {
        mCompletedResults = logErrorStageInResultDictionary(
            data, miState == K_AUTHENTICATE + 1 ? "AuthenticatePelmarUser" : "AuthenticateEncryptedToken");
        miState = K_ERROR;
    } else if (miState == K_AUTHENTICATE + 1) {
        authenticated(data);
    } else {
        keepResults(data);
        miState = K_SUCCESS;
    }
}

bool CRAuthenticateManual::cancel()
{
    if (isCanceled())
        return true;
    cancelPending();
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

CRAuthenticateQuorvexOnly::CRAuthenticateQuorvexOnly(SocialFunctions& functions, std::string email,
                                                     std::string password, std::string userName)
    : CRAccountSignIn(functions, std::move(email), std::move(password)), mUserName(std::move(userName))
{
}

int CRAuthenticateQuorvexOnly::authenticate()
{
    return mFunctions.authenticateQuorvexOnlyUserPrivate(mEmail, mPassword, mUserName);
}

bool CRAuthenticateQuorvexOnly::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (miState == K_AUTHENTICATE + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_ACCOUNT_SIGN_IN, K_EVENT_ACCOUNT_SIGN_IN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    if (miState == K_AUTHENTICATE_TOKEN + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    return false;
}

void CRAuthenticateQuorvexOnly::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (isNetworkError(event)) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
        return;
    }
    if (miState == K_AUTHENTICATE + 1) {
        // The module answers a failure of this state with the success event and an error
        // dictionary: a reply with an error code is a failure.
        if (event == K_EVENT_ACCOUNT_SIGN_IN && !textIn(data, "errorCode")) {
            authenticated(data);
        } else {
            keepResults(data);
            miState = K_ERROR;
        }
    } else if (miState == K_AUTHENTICATE_TOKEN + 1) {
        keepResults(data);
        miState = event == K_EVENT_AUTHENTICATED ? K_SUCCESS : K_ERROR;
    }
}

// Anonymous login.

CRAnonymousLogin::CRAnonymousLogin(SocialFunctions& functions) : SignInRequest(functions, K_SUCCESS)
{
    functions.sdk().checkController();
    mPreviousHaldrimId = functions.sdk().userInfo().m_VYUID;
    miState = K_GET_ANON_UID;
}

void CRAnonymousLogin::sendNextRequest()
{
    SocialControl& control = mFunctions.control();
    CoreSdk& sdk = mFunctions.sdk();
    if (miState == K_GET_ANON_UID) {
        const bool priority = !control.isPelmarLoginDisabled() && !control.isPelmarDeroRurinDisabled();
        startStep(sdk.getAnonVyMobileUId(priority), miState + 1, K_ERROR);
    } else if (miState == K_AUTHENTICATE_SOCIAL) {
        startStep(
            mFunctions.authenticateSocialPrivate(mHaldrimId.value_or(""), "haldrim_device", sdk.deviceId()),
            miState + 1, K_ERROR);
    }
}

bool CRAnonymousLogin::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (miState == K_GET_ANON_UID + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_ANON_UID, K_EVENT_ANON_UID_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    if (miState == K_AUTHENTICATE_SOCIAL + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_AUTHENTICATED, K_EVENT_BRISEL_AUTHENTICATION_FAILED,
                             K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE});
    return false;
}

void CRAnonymousLogin::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (isNetworkError(event)) {
        mHaldrimId.reset();
        miState = K_NETWORK_ERROR;
        return;
    }
    if (miState == K_GET_ANON_UID + 1) {
        if (event == K_EVENT_ANON_UID) {
            mHaldrimId = data.isNull() ? std::nullopt : std::optional<std::string>(fnd::stringValue(data));
            if (mFunctions.isSocialAuthenticationEnabled()) {
                mFunctions.registerAnonymousIdentity(mHaldrimId.value_or(""));
                miState = K_AUTHENTICATE_SOCIAL;
            } else {
                miState = K_SUCCESS;
            }
        } else {
            miState = K_ERROR;
        }
    } else if (miState == K_AUTHENTICATE_SOCIAL + 1) {
        if (event == K_EVENT_BRISEL_AUTHENTICATED) {
            miState = K_SUCCESS;
        } else {
            mFunctions.hub().didLogoutFromSocialNetwork();
            miState = K_ERROR;
        }
    }
}

void CRAnonymousLogin::sendCompleteEvent()
{
    int event = originalErrorEvent();
    if (miState == K_SUCCESS) {
        event = originalSuccessEvent();
        mFunctions.sdk().setUid(mHaldrimId);
        mFunctions.reRegisterDeviceToken(mPreviousHaldrimId, mHaldrimId);
        mFunctions.checkAndSetOwnedGame();
    } else {
        mFunctions.control().resetVyUIDOnError();
        if (miState == K_NETWORK_ERROR)
            event = K_EVENT_REQUEST_FAILED;
    }
    // The data is the id text itself, not a dictionary.
    mCompletedResults = mHaldrimId ? fnd::Value(*mHaldrimId) : fnd::Value();
    sendByCRManager(event);
    finishChainedRequest();
}

// Social id service sign-in.

CRAuthenticateBrisel::CRAuthenticateBrisel(SocialFunctions& functions, std::string haldrimId,
                                           std::string authMethod, std::string authParams)
    : SignInRequest(functions, K_SUCCESS), mHaldrimId(std::move(haldrimId)),
      mAuthMethod(std::move(authMethod)), mAuthParams(std::move(authParams))
{
    miState = K_GET_USER;
}

void CRAuthenticateBrisel::sendNextRequest()
{
    RequestBuilder& requests = mFunctions.sdk().requests();
    switch (miState) {
    case K_GET_USER:
        startStep(requests.briselGetUserIndirect("haldrim", mHaldrimId), miState + 1, K_ERROR);
        break;
    case K_POST_USER:
        startStep(requests.briselPostUser("haldrim", mHaldrimId, mAuthMethod, mAuthParams), miState + 1,
                  K_ERROR);
        break;
    case K_GET_TOKEN:
        startStep(requests.briselGetToken(mHaldrimId, mBriselUserId, mAuthMethod, mAuthParams), miState + 1,
                  K_ERROR);
        break;
    default:
        break;
    }
}

bool CRAuthenticateBrisel::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_GET_USER + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_USER, K_EVENT_BRISEL_USER_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_ID_FAILED});
    case K_POST_USER + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_USER_CREATED, K_EVENT_BRISEL_USER_CREATE_FAILED,
                             K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_ID_FAILED});
    case K_GET_TOKEN + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_TOKEN, K_EVENT_BRISEL_TOKEN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_ID_FAILED});
    default:
        return false;
    }
}

void CRAuthenticateBrisel::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event == K_EVENT_REQUEST_FAILED || event == K_EVENT_SOCIAL_ID_FAILED) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
        return;
    }
    switch (miState) {
    case K_GET_USER + 1:
        if (event == K_EVENT_BRISEL_USER) {
            mBriselUserId = textIn(data, "briselUserId");
            miState = K_GET_TOKEN;
        } else if (miGetUserRetryCount < 1) {
            // Not found: create the user, then look it up once more.
            miState = K_POST_USER;
        } else {
            fail(data, "BriselGetUser");
        }
        break;
    case K_POST_USER + 1:
        if (event == K_EVENT_BRISEL_USER_CREATED) {
            ++miGetUserRetryCount;
            miState = K_GET_USER;
        } else {
            fail(data, "BriselPostUser");
        }
        break;
    case K_GET_TOKEN + 1:
        if (event == K_EVENT_BRISEL_TOKEN) {
            mSessionKeySecondsToExpiration = textIn(data, "secondsToExpiration");
            mSessionKey = textIn(data, "sessionKey");
            miState = K_SUCCESS;
        } else {
            fail(data, "BriselGetToken");
        }
        break;
    default:
        break;
    }
}

void CRAuthenticateBrisel::sendCompleteEvent()
{
    SocialHub& hub = mFunctions.hub();
    int event = originalErrorEvent();
    if (miState == K_SUCCESS) {
        hub.setBrSessionKey(mSessionKey.value_or(""));
        hub.didReceiveGetUserIndirect(mBriselUserId.value_or(""), mHaldrimId);
        hub.resetRenewTokenTimer(fnd::intValue(fnd::Value(mSessionKeySecondsToExpiration.value_or(""))));
        event = originalSuccessEvent();
    } else {
        hub.didLogoutFromSocialNetwork();
        if (miState == K_NETWORK_ERROR)
            event = K_EVENT_REQUEST_FAILED;
    }
    sendByCRManager(event);
    finishChainedRequest();
}

} // namespace zelk
