/*
 * Runs three chained requests as small state machines. A sending state starts a call and moves to
 * the number after it, where isWaitingForResponseFromRequestId() picks out the replies that belong
 * to that call. handleResponseFromRequestId() then clears the pending id and chooses the next
 * state, and sendCompleteEvent() stores or reports the outcome and finishes the request. The
 * renewals write to the social service and the hub, while the id lookup reads and fills the social
 * cache and may be complete as soon as it is constructed.
 */
#include "TokenRenewal.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialHub.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

// Auth-token renewal.

CRRenewAuthToken::CRRenewAuthToken(SocialFunctions& functions, std::string haldrimId,
                                   std::string encryptedToken)
    : SignInRequest(functions, K_SUCCESS), mHaldrimId(std::move(haldrimId)),
      mEncryptedToken(std::move(encryptedToken))
{
    miState = K_GET_AUTH_TOKEN;
}

void CRRenewAuthToken::sendNextRequest()
{
    // States 1 and 3 send, 2 and 4 wait. A renewal that works runs 1, 2, 5; one that fails twice
    // runs 1, 2, 1, 2, 3, 4 and then 6 or 7.
    if (miState == K_GET_AUTH_TOKEN) {
        startStep(mFunctions.service().getAuthToken(mHaldrimId, mEncryptedToken), miState + 1, K_ERROR);
    } else if (miState == K_SIGN_OUT) {
        mFunctions.logSignInFailure("No Data Connection");
        startStep(mFunctions.logOut(false), miState + 1, K_ERROR);
    }
}

bool CRRenewAuthToken::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    if (miState == K_GET_AUTH_TOKEN + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_AUTH_TOKEN, K_EVENT_AUTH_TOKEN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    if (miState == K_SIGN_OUT + 1)
        return pendingReply(requestId, event,
                            {K_EVENT_ANONYMOUS_LOGIN, K_EVENT_ANONYMOUS_LOGIN_FAILED, K_EVENT_REQUEST_FAILED,
                             K_EVENT_SOCIAL_NETWORK_FAILURE});
    return false;
}

void CRRenewAuthToken::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (miState == K_GET_AUTH_TOKEN + 1) {
        if (event == K_EVENT_AUTH_TOKEN) {
            mAuthToken = textIn(data, "authToken");
            miState = K_SUCCESS;
        } else {
            // Two attempts in all, then the user is signed out.
            ++miRetryAttemptNumber;
            // The first failure makes the counter 1 and goes back to K_GET_AUTH_TOKEN; the second
            // makes it 2 and goes to K_SIGN_OUT. Network failures count the same as refusals here.
            miState = miRetryAttemptNumber > 1 ? K_SIGN_OUT : K_GET_AUTH_TOKEN;
        }
    } else if (miState == K_SIGN_OUT + 1) {
        // Even a successful anonymous login ends in K_ERROR, because the renewal itself has
        // failed; the event just decides which failure is reported.
        miState = isNetworkError(event) ? K_NETWORK_ERROR : K_ERROR;
    }
}

void CRRenewAuthToken::sendCompleteEvent()
{
    SocialService& service = mFunctions.service();
    DebugLog& log = mFunctions.sdk().log();
    if (miState == K_SUCCESS) {
        service.setAuthToken(mAuthToken);
        service.resetRenewAuthTokenTimer();
        SocialHub& hub = mFunctions.hub();
        // The hub is told of a login just when the token differs from the one it holds, so a
        // renewal that brings the same token leaves its session alone.
        if (mFunctions.isSocialAuthenticationEnabled() && mAuthToken != hub.getBriselSocialAuthParams())
            hub.didLoginToSocialNetwork(mHaldrimId, mAuthToken.value_or(""), service.getCurrentUser());
        log.print("*** AuthToken Renewal SUCCESS.");
    } else if (miState == K_NETWORK_ERROR) {
        mCompletedResults = fnd::Value();
        sendByCRManager(K_EVENT_REQUEST_FAILED);
    } else {
        log.print("*** AuthToken Renewal ERROR!");
        mCompletedResults = fnd::Value(createStandardErrorDictionary("", "", "", "", ""));
        sendByCRManager(originalErrorEvent());
    }
    finishChainedRequest();
}

// Social id service token renewal.

CRRenewBriselToken::CRRenewBriselToken(SocialFunctions& functions, std::string haldrimId,
                                       std::string briselUserId, std::string authMethod,
                                       std::string authParams)
    : SignInRequest(functions, K_SUCCESS), mHaldrimId(std::move(haldrimId)),
      mBriselUserId(std::move(briselUserId)), mAuthMethod(std::move(authMethod)),
      mAuthParams(std::move(authParams))
{
    miState = K_GET_TOKEN;
}

void CRRenewBriselToken::sendNextRequest()
{
    startStep(mFunctions.sdk().requests().briselGetToken(mHaldrimId, mBriselUserId, mAuthMethod, mAuthParams),
              K_GET_TOKEN + 1, K_ERROR);
}

bool CRRenewBriselToken::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_GET_TOKEN + 1 && pendingReply(requestId, event,
                                                      {K_EVENT_BRISEL_TOKEN, K_EVENT_BRISEL_TOKEN_FAILED,
                                                       K_EVENT_SOCIAL_ID_FAILED, K_EVENT_REQUEST_FAILED});
}

void CRRenewBriselToken::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    // Both kinds of failure are final, with no second attempt. They stay apart because the state
    // chooses the log line and the event in sendCompleteEvent(), and a network failure carries
    // null data.
    if (event == K_EVENT_REQUEST_FAILED) {
        mCompletedResults = fnd::Value();
        miState = K_NETWORK_ERROR;
    } else if (event == K_EVENT_BRISEL_TOKEN) {
        mSessionKey = textIn(data, "sessionKey");
        mSessionKeySecondsToExpiration = textIn(data, "secondsToExpiration");
        miState = K_SUCCESS;
    } else {
        keepResults(data);
        miState = K_ERROR;
    }
}

void CRRenewBriselToken::sendCompleteEvent()
{
    SocialHub& hub = mFunctions.hub();
    DebugLog& log = mFunctions.sdk().log();
    if (miState == K_SUCCESS) {
        hub.setBrSessionKey(mSessionKey.value_or(""));
        hub.resetRenewTokenTimer(fnd::intValue(fnd::Value(mSessionKeySecondsToExpiration.value_or(""))));
        log.print("*** BriselToken Renewal SUCCESS.");
    } else {
        log.print(miState == K_ERROR ? "*** BriselToken Renewal ERROR!"
                                     : "*** BriselToken Renewal ERROR! Server error!");
        // The hub is told before the event goes out, so whoever receives the event acts after the
        // logout.
        hub.didLogoutFromSocialNetwork();
        sendByCRManager(miState == K_ERROR ? originalErrorEvent() : int(K_EVENT_REQUEST_FAILED));
    }
    finishChainedRequest();
}

// Social id lookup.

CRGetBriselIds::CRGetBriselIds(SocialFunctions& functions, std::vector<std::string> haldrimIds)
    : SignInRequest(functions, K_SUCCESS), mHaldrimIds(std::move(haldrimIds))
{
    // Ids the cache already maps are left out of the call: for A, B and C with B cached, A and C
    // are requested. If nothing is left, which includes an empty list, the results are built here
    // and no call is made. An uncached id given twice is requested twice.
    SocialCache* cache = functions.cache();
    for (const std::string& id : mHaldrimIds)
        if (!cache || !cache->getHaldrimIdBriselIdMapping(id))
            mHaldrimIdsToRequest.push_back(id);
    if (mHaldrimIdsToRequest.empty()) {
        buildResults();
        miState = K_SUCCESS;
    } else {
        miState = K_GET_IDS;
    }
}

void CRGetBriselIds::buildResults()
{
    fnd::Array pairs;
    SocialCache* cache = mFunctions.cache();
    // Walks the ids as they were asked, so repeats stay in the result. Mappings are read from the
    // cache, not from the reply.
    for (const std::string& id : mHaldrimIds) {
        const std::optional<std::string> mapped =
            cache ? cache->getHaldrimIdBriselIdMapping(id) : std::nullopt;
        if (mapped)
            pairs.push_back(fnd::Value(fnd::Dictionary{{"haldrimId", id}, {"briselId", *mapped}}));
    }
    mCompletedResults = fnd::Value(fnd::Dictionary{{"idPairs", std::move(pairs)}, {"resultCode", "0"}});
}

void CRGetBriselIds::sendNextRequest()
{
    startStep(mFunctions.sdk().requests().getBriselIds(mHaldrimIdsToRequest), K_GET_IDS + 1, K_ERROR);
}

bool CRGetBriselIds::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == K_GET_IDS + 1 &&
           pendingReply(requestId, event, {K_EVENT_ID_PAIRS, K_EVENT_ID_PAIRS_FAILED});
}

void CRGetBriselIds::handleResponseFromRequestId(int, int event, const fnd::Value& data)
{
    miPendingRequestId = -1;
    if (event == K_EVENT_ID_PAIRS) {
        const fnd::Dictionary* d = data.asDictionary();
        const fnd::Array* pairs = d ? (*d)["idPairs"].asArray() : nullptr;
        // Has to run before buildResults(), which sees the new pairs through the cache alone. A
        // reply without an "idPairs" list still succeeds with what was cached.
        if (SocialCache* cache = mFunctions.cache(); cache && pairs)
            cache->updateHaldrimIdBriselIdMapWithArray(*pairs);
        buildResults();
        miState = K_SUCCESS;
    } else {
        keepResults(data);
        miState = K_ERROR;
    }
}

void CRGetBriselIds::sendCompleteEvent()
{
    const int event = miState == K_SUCCESS ? originalSuccessEvent() : originalErrorEvent();
    ChainedRequestManager& manager = mEngine.chainedRequests();
    // A chained request waiting for this id and event gets the results directly from the manager;
    // otherwise the engine sends the event. The outcome goes one way or the other, not both.
    if (manager.isChainedRequestWaitingforResponseFromRequestId(getOriginalRequestId(), event))
        manager.handleResponseFromRequestId(getOriginalRequestId(), event, mCompletedResults);
    else
        mEngine.eventsSend(event, getOriginalRequestId(), mCompletedResults);
    finishChainedRequest();
}

} // namespace zelk
