#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkcore/ReplyHandler.h"
#include "zelkengine/ChainedRequestManager.h"
#include "SignInFlows.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

SignInRequest::SignInRequest(SocialFunctions& functions, int successStep)
    : SocialOperation(functions), mAlive(functions.aliveToken()), miSuccessStep(successStep)
{
}

SignInRequest::~SignInRequest()
{
    // Dropped before completing (the manager destroyed on going into the background): the share
    // is given back without an event. Functions gone first leave nothing to give back to.
    if (!functionsAlive())
        return;
    while (miLoggingInCount > 0)
        lowerLoggingIn();
}

void SignInRequest::raiseLoggingIn()
{
    mFunctions.control().setIsLoggingIn(true);
    ++miLoggingInCount;
}

void SignInRequest::lowerLoggingIn()
{
    mFunctions.control().setIsLoggingIn(false);
    --miLoggingInCount;
}

void SignInRequest::fail(const fnd::Value& data, const char* stage)
{
    mCompletedResults = logErrorStageInResultDictionary(data, stage);
    miState = miSuccessStep + 1;
}

namespace {

constexpr const char* K_AUTO = "Automatic";

bool flagIn(const fnd::Value& data, const char* key)
{
    const fnd::Dictionary* d = data.asDictionary();
    return d && fnd::boolValue((*d)[key]);
}

} // namespace

CRDeroRurin::CRDeroRurin(SocialFunctions& functions) : SignInRequest(functions, K_SUCCESS)
{
    CoreSdk& sdk = functions.sdk();
    sdk.checkController();
    mPreviousHaldrimId = sdk.userInfo().m_VYUID;
    SocialControl& control = functions.control();
    if (control.isPelmarLoginDisabled()) {
        logProgress("DeroRurin::Pelmar Login Disabled. Force anonymous login.");
        mbUpdateAnonymousUidPriority = false;
        miState = K_GET_ANON_UID;
        functions.logoutClearState();
    } else if (control.isPelmarDeroRurinDisabled()) {
        mbUpdateAnonymousUidPriority = false;
        byPassServerDeroRurin();
    } else {
        miState = K_GET_LATEST_UID;
    }
    raiseLoggingIn();
}

CRDeroRurin::~CRDeroRurin()
{
    // Dropped before completing: the auto-login id is cleared too (the base gives back the share).
    if (functionsAlive() && miLoggingInCount > 0)
        mFunctions.setDeroRurinRequestId(-1);
}

void CRDeroRurin::initOriginalRequestId(int requestId, int successEvent, int errorEvent)
{
    ChainedRequest::initOriginalRequestId(requestId, successEvent, errorEvent);
    mFunctions.setDeroRurinRequestId(requestId);
}

void CRDeroRurin::logProgress(const std::string& message)
{
    mFunctions.sdk().log().print(message);
    mProgressLog.push_back(message);
}

std::optional<std::string> CRDeroRurin::cachedToken() const
{
    const SocialCache* cache = mFunctions.cache();
    return cache ? cache->encryptedToken() : std::nullopt;
}

bool CRDeroRurin::hasCachedToken() const
{
    const std::optional<std::string> token = cachedToken();
    return token && !token->empty();
}

std::optional<std::string> CRDeroRurin::cachedId() const
{
    const SocialCache* cache = mFunctions.cache();
    return cache ? cache->vyMobileID : std::nullopt;
}

void CRDeroRurin::byPassServerDeroRurin()
{
    const std::string reason =
        mFunctions.control().isPelmarDeroRurinDisabled() ? "Pelmar DeroRurin Disabled" : "Bypass true";
    if (hasCachedToken()) {
        logProgress("DeroRurin::" + reason + ". Authenticate with cached token, and cached uid (" +
                    cachedId().value_or("(null)") + ")");
        mHaldrimId = cachedId();
        miState = K_AUTHENTICATE_CACHED_TOKEN;
    } else {
        logProgress("DeroRurin::" + reason + ". No cached token. Get anonymous id.");
        miState = K_GET_ANON_UID;
        mFunctions.logoutClearState();
    }
}

void CRDeroRurin::recordError(const fnd::Value& result, int event, const char* stage)
{
    mCompletedResults = logErrorStageInResultDictionary(result, stage);
    mbLastRequestServerError = isNetworkError(event);
}

void CRDeroRurin::endWithServerError()
{
    mFunctions.logSignInFailure("Server Error");
    mFunctions.logoutClearState();
}

void CRDeroRurin::sendNextRequest()
{
    CoreSdk& sdk = mFunctions.sdk();
    const std::string id = mHaldrimId.value_or("");
    switch (miState) {
    case K_GET_LATEST_UID:
        startStep(sdk.requests().getLatestUId(), miState + 1, K_ERROR);
        break;
    case K_GET_ENCRYPTED_TOKEN:
        startStep(sdk.requests().getEncryptedToken(id), miState + 1, K_ERROR);
        break;
    case K_AUTHENTICATE_SERVER_TOKEN:
        startStep(mFunctions.authenticateEncryptedTokenPrivate(id, mEncryptedTokenFromServer.value_or("")),
                  miState + 1, K_ERROR);
        break;
    case K_AUTHENTICATE_CACHED_TOKEN:
        startStep(mFunctions.authenticateEncryptedTokenPrivate(id, cachedToken().value_or("")), miState + 1,
                  K_ERROR);
        break;
    case K_AUTHENTICATE_SOCIAL:
        startStep(mFunctions.authenticateSocialPrivate(id, "haldrim_device", sdk.deviceId()), miState + 1,
                  K_ERROR);
        break;
    case K_GET_ANON_UID_AFTER_FAILURE:
        startStep(sdk.getAnonVyMobileUId(true), miState + 1, K_ERROR);
        break;
    case K_GET_ANON_UID:
        startStep(sdk.getAnonVyMobileUId(mbUpdateAnonymousUidPriority), miState + 1, K_ERROR);
        break;
    default:
        break;
    }
}

bool CRDeroRurin::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    switch (miState) {
    case K_GET_LATEST_UID + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_LATEST_UID, K_EVENT_LATEST_UID_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_GET_ENCRYPTED_TOKEN + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_ENCRYPTED_TOKEN, K_EVENT_ENCRYPTED_TOKEN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_AUTHENTICATE_SERVER_TOKEN + 1:
    case K_AUTHENTICATE_CACHED_TOKEN + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_AUTHENTICATED, K_EVENT_AUTHENTICATION_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_AUTHENTICATE_SOCIAL + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_BRISEL_AUTHENTICATED, K_EVENT_BRISEL_AUTHENTICATION_FAILED,
                             K_EVENT_REQUEST_FAILED, K_EVENT_SOCIAL_NETWORK_FAILURE});
    case K_GET_ANON_UID_AFTER_FAILURE + 1:
    case K_GET_ANON_UID + 1:
        return pendingReply(requestId, event,
                            {K_EVENT_ANON_UID, K_EVENT_ANON_UID_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    default:
        return false;
    }
}

void CRDeroRurin::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    using Reader = void (CRDeroRurin::*)(int event, const fnd::Value& data);
    struct Row {
        int waitingStep;
        Reader read;
    };
    static const Row rows[] = {
        {K_GET_LATEST_UID + 1, &CRDeroRurin::latestUidRead},
        {K_GET_ENCRYPTED_TOKEN + 1, &CRDeroRurin::encryptedTokenRead},
        {K_AUTHENTICATE_SERVER_TOKEN + 1, &CRDeroRurin::serverTokenAuthenticated},
        {K_AUTHENTICATE_CACHED_TOKEN + 1, &CRDeroRurin::cachedTokenAuthenticated},
        {K_AUTHENTICATE_SOCIAL + 1, &CRDeroRurin::socialAuthenticated},
        {K_GET_ANON_UID_AFTER_FAILURE + 1, &CRDeroRurin::anonUidRead},
        {K_GET_ANON_UID + 1, &CRDeroRurin::anonUidRead},
    };
    for (const Row& row : rows)
        if (row.waitingStep == miState) {
            (this->*row.read)(event, data);
            return;
        }
}

void CRDeroRurin::latestUidRead(int event, const fnd::Value& data)
{
    SocialControl& control = mFunctions.control();
    if (event != K_EVENT_LATEST_UID) {
        logProgress("DeroRurin::Error getting latest uid.");
        recordError(data, event, "GetLatestUid");
        miState = K_ERROR;
        endWithServerError();
    } else if (flagIn(data, "byPass") || control.isPelmarDeroRurinDisabled()) {
        if (control.isPelmarDeroRurinDisabled())
            mbUpdateAnonymousUidPriority = false;
        byPassServerDeroRurin();
    } else {
        latestUidKnown(data);
    }
}

void CRDeroRurin::latestUidKnown(const fnd::Value& data)
{
    mHaldrimId = textIn(data, "uid");
    const std::optional<std::string> cached = cachedId();
    if (flagIn(data, "isAnon")) {
        mFunctions.logoutClearState();
        if (mFunctions.isSocialAuthenticationEnabled()) {
            logProgress("DeroRurin::Got LatestUID. Anonymous, skip to AuthenticateSocial");
            mFunctions.registerAnonymousIdentity(mHaldrimId.value_or(""));
            miState = K_AUTHENTICATE_SOCIAL;
        } else {
            logProgress("DeroRurin::Got LatestUID. Anonymous. SocialAuthentication not enabled. Done.");
            keepResults(data);
            miState = K_SUCCESS;
        }
    } else if (cached && cached == mHaldrimId && hasCachedToken()) {
        logProgress("DeroRurin::Got LatestUID.  UID matches cached. Attempting authentication with "
                    "cached token.");
        miState = K_AUTHENTICATE_CACHED_TOKEN;
    } else {
        logProgress("DeroRurin::Got LatestUID.  UID doesn't match cached or no cached token. Requesting "
                    "encrypted token.");
        miState = K_GET_ENCRYPTED_TOKEN;
    }
}

void CRDeroRurin::encryptedTokenRead(int event, const fnd::Value& data)
{
    mEncryptedTokenFromServer = textIn(data, "encryptedToken");
    if (event == K_EVENT_ENCRYPTED_TOKEN && mEncryptedTokenFromServer &&
        !mEncryptedTokenFromServer->empty()) {
        logProgress("DeroRurin::Got non-empty encrypted token. Authenticating.");
        miState = K_AUTHENTICATE_SERVER_TOKEN;
    } else if (!hasCachedToken()) {
        logProgress("DeroRurin::Failed getting encrypted token. No cached token.");
        mCompletedResults = logErrorStageInResultDictionary(data, "GetEncryptedToken");
        miState = K_GET_ANON_UID_AFTER_FAILURE;
        endWithServerError();
    } else {
        logProgress("DeroRurin::Failed getting encrypted token. Authenticate with cached token, and cached "
                    "uid (" +
                    cachedId().value_or("(null)") + ")");
        mHaldrimId = cachedId();
        miState = K_AUTHENTICATE_CACHED_TOKEN;
    }
}

void CRDeroRurin::serverTokenAuthenticated(int event, const fnd::Value& data)
{
    if (event == K_EVENT_AUTHENTICATED) {
        logProgress("DeroRurin::AUTHENTICATED with server encrypted token.");
        keepResults(data);
        miState = K_SUCCESS;
    } else if (!hasCachedToken()) {
        logProgress("DeroRurin::Failed server token authentication. No cached token. Error.");
        mCompletedResults = logErrorStageInResultDictionary(data, "AuthenticateEncryptedToken");
        miState = K_GET_ANON_UID_AFTER_FAILURE;
        endWithServerError();
    } else {
        logProgress("DeroRurin::Failed server token authentication. Authenticate with cached token.");
        miState = K_AUTHENTICATE_CACHED_TOKEN;
    }
}

void CRDeroRurin::cachedTokenAuthenticated(int event, const fnd::Value& data)
{
    keepResults(data);
    if (event == K_EVENT_AUTHENTICATED) {
        logProgress("DeroRurin::AUTHENTICATED with cached token.");
        miState = K_SUCCESS;
    } else {
        logProgress("DeroRurin::Failed authentication with cached token. Error.");
        miState = K_GET_ANON_UID_AFTER_FAILURE;
        mCompletedResults = logErrorStageInResultDictionary(mCompletedResults, "AuthenticateEncryptedToken");
        endWithServerError();
    }
}

void CRDeroRurin::socialAuthenticated(int event, const fnd::Value& data)
{
    if (event == K_EVENT_BRISEL_AUTHENTICATED) {
        logProgress("DeroRurin::Authenticated social with anonymous UID.");
        keepResults(data);
        miState = K_SUCCESS;
    } else {
        logProgress("DeroRurin::Error authenticating social with anonymous UID.");
        recordError(data, event, "AuthenticateSocial");
        miState = K_ERROR;
    }
}

// An anonymous id is stored either way; after a failed sign-in the flow still ends in its error.
void CRDeroRurin::anonUidRead(int event, const fnd::Value& data)
{
    if (event != K_EVENT_ANON_UID) {
        logProgress("DeroRurin::Error getting an anonymous UID.");
        recordError(mCompletedResults, event, "GetAnonVyMobileUId");
        miState = K_ERROR;
        return;
    }
    logProgress("DeroRurin::Got an anonymous UID.");
    mHaldrimId = data.isNull() ? std::nullopt : std::optional<std::string>(fnd::stringValue(data));
    mFunctions.sdk().setUid(mHaldrimId);
    mFunctions.reRegisterDeviceToken(mPreviousHaldrimId, mHaldrimId);
    mFunctions.checkAndSetOwnedGame();
    if (miState == K_GET_ANON_UID + 1) {
        keepResults(data);
        miState = K_SUCCESS;
    } else {
        // The sign-in failed; the results keep the earlier error.
        miState = K_ERROR;
    }
}

std::string CRDeroRurin::previousIdText() const
{
    return mPreviousHaldrimId.value_or("(null)");
}

void CRDeroRurin::sendCompleteEvent()
{
    CoreSdk& sdk = mFunctions.sdk();
    SocialControl& control = mFunctions.control();
    const std::string uid = sdk.userInfo().m_VYUID.value_or("(null)");
    int event = originalErrorEvent();
    if (miState == K_SUCCESS) {
        if (!mPreviousHaldrimId || *mPreviousHaldrimId == "0" || mPreviousHaldrimId == mHaldrimId) {
            logProgress("DeroRurin::Sending DeroRurin success event. uid(" + uid + ")");
            event = originalSuccessEvent();
        } else {
            logProgress("DeroRurin::Sending DeroRurin success-IDENTITY CHANGED event. prevUid(" +
                        previousIdText() + ") currentUid(" + mHaldrimId.value_or("(null)") + ")");
            event = K_EVENT_AUTO_LOGIN_IDENTITY_CHANGED;
        }
        if (control.isLoggedIn())
            mFunctions.logSignIn(K_AUTO);
    } else if (miState == K_CANCELLED) {
        logProgress("DeroRurin::DeroRurin CANCELED. Forcing logout.");
    } else {
        logProgress("DeroRurin::Sending DeroRurin error event. uid(" + uid + ")");
    }
    lowerLoggingIn();
    mFunctions.setDeroRurinRequestId(-1);

    fnd::Value results = mCompletedResults;
    if (results.isNull())
        results = fnd::Value(fnd::Dictionary());
    if (fnd::Dictionary* d = results.asDictionary()) {
        fnd::Array log;
        for (const std::string& line : mProgressLog)
            log.push_back(fnd::Value(line));
        d->set("log", fnd::Value(std::move(log)));
    }

    Engine& engine = mFunctions.sdk().engine();
    const int own = getOriginalRequestId();
    if (miState == K_CANCELLED) {
        mFunctions.logOut(true);
        mFunctions.service().stopRenewAuthTokenTimer();
        engine.switchboard().dispatchEventToAll(K_EVENT_AUTO_LOGIN_CANCELLED, own, results);
        finishChainedRequest();
        return;
    }
    if (mbLastRequestServerError)
        event = K_EVENT_REQUEST_FAILED;
    ChainedRequestManager& manager = engine.chainedRequests();
    if (manager.isChainedRequestWaitingforResponseFromRequestId(own, event))
        manager.handleResponseFromRequestId(own, event, results);
    else
        engine.switchboard().dispatchEventToAll(event, own, results);
    if (miState == K_SUCCESS && control.isLoggedIn()) {
        mFunctions.postSignIn();
    } else if (miState == K_ERROR) {
        if (control.isLoggedIn()) {
            mFunctions.logSignInFailure("No Data Connection");
            mFunctions.logOut(true);
        } else {
            mFunctions.service().stopRenewAuthTokenTimer();
        }
    }
    finishChainedRequest();
}

bool CRDeroRurin::cancel()
{
    if (isCanceled())
        return true;
    logProgress("DeroRurin::DeroRurin CANCEL received.");
    cancelPending();
    miState = K_CANCELLED;
    ChainedRequest::cancel();
    return true;
}

} // namespace zelk
