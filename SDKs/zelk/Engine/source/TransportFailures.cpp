// The transport's failure dispatch and cancellation: what the owner of a request hears when its
// transfer fails or is cancelled.

#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Engine.h"

namespace zelk {
namespace {

bool IsSocialIdState(int state)
{
    return state >= K_STATE_BR_FIRST && state <= K_STATE_BR_GET_IDS;
}

} // namespace

void Engine::networkErrorCallback(int state, int requestId, int moduleId, int moduleState)
{
    switch (state) {
    case K_STATE_LOG_EVENT:
        if (mIdentity.forcePosting) {
            eventsSend(K_EVENT_REQUEST_FAILED, requestId, fnd::Value());
            mIdentity.forcePosting = false;
        }
        return;
    case K_STATE_REQUIRE_UID:
        userIdFailureRule(state, requestId);
        return;
    case K_STATE_GET_LATEST_UID:
        eventsSendByCRManager(K_EVENT_LATEST_UID_FAILED, requestId,
                              fnd::Value(fnd::Dictionary{{"resultCode", fnd::Value("-1")}}));
        return;
    case K_STATE_GET_DIRECTION_BY_BUNDLE:
        mIdentity.hwid = -1;
        userIdFailureRule(state, requestId);
        return;
    case K_STATE_STORE_PUSH_TOKEN:
    case K_STATE_GET_PROFILE:
        return;
    case K_STATE_BR_GENERIC:
        eventsSend(K_EVENT_GENERIC_SOCIAL_ID_FAILED, requestId,
                   fnd::Value(std::to_string(K_ERROR_SOCIAL_ID_GENERIC)));
        return;
    case K_STATE_MODULE_REQUEST:
        if (Module* module = moduleFor(moduleId))
            module->networkError(requestId, moduleState);
        return;
    default:
        break;
    }
    if ((state >= K_STATE_BR_FIRST && state <= K_STATE_BR_LAST_WITH_OWN_EVENT) || state == K_STATE_BR_GET_IDS)
        eventsSendByCRManager(K_EVENT_SOCIAL_ID_FAILED, requestId, fnd::Value());
    else
        eventsSendByCRManager(K_EVENT_REQUEST_FAILED, requestId, fnd::Value());
}

void Engine::userIdFailureRule(int state, int requestId)
{
    const int returnState = mpController->returnState();
    if (returnState == K_STATE_GET_BANNER || returnState == K_STATE_GET_TICKERS ||
        returnState == K_STATE_GET_BANNERS || (state == K_STATE_REQUIRE_UID && returnState == 0)) {
        eventsSend(K_EVENT_REQUEST_FAILED, requestId, fnd::Value());
    } else if (state == K_STATE_GET_DIRECTION_BY_BUNDLE) {
        mpController->removeRequestFromQ(requestId);
        eventsSend(K_EVENT_REQUEST_FAILED, requestId, fnd::Value());
    }
    if (mIdentity.waitingForLogin)
        eventsSendByCRManager(K_EVENT_SOCIAL_ID_FAILED, requestId, fnd::Value());
}

void Engine::cancelNetworkRequest(int requestId)
{
    CoreController& controller = *mpController;
    // A request still waiting in the queue is taken out: cancelled, it must never be sent.
    controller.removeRequestFromQ(requestId);
    const auto found = controller.networkObjs().find(requestId);
    if (found == controller.networkObjs().end()) {
        cancelNetworkChainedRequests(requestId);
    } else {
        // Out of the table before any event: a handler may start new requests.
        std::unique_ptr<CoreNetwork> network = controller.networkObjs().take(found);
        const bool running = network->isRunning();
        network->cancelRequest();
        const int state = network->networkState();
        const int ownId = network->requestId();
        controller.networkObjs().giveBack(std::move(network));
        // A cancelled request has no reply: a record already queued for it is dropped, so its
        // owner hears the cancellation only; a blocking request no longer holds the queue; the
        // watchdog stops watching it.
        std::erase_if(controller.responseQ(),
                      [requestId](const ResponseRecord& r) { return r.requestId == requestId; });
        if (state == K_STATE_LOG_EVENT || state == K_STATE_REQUIRE_UID ||
            state == K_STATE_GET_DIRECTION_BY_BUNDLE)
            controller.setRequestInPending(false);
        if (running && controller.watchedRequestId() == requestId)
            controller.setReceivedResponse(true);
        const fnd::Value cancelled(std::to_string(K_ERROR_CANCELLED));
        const fnd::Value cancelledDictionary(fnd::Dictionary{{"errorCode", cancelled}});
        if (IsSocialIdState(state)) {
            eventsSendByCRManager(K_EVENT_SOCIAL_ID_FAILED, ownId, cancelled);
        } else {
            switch (state) {
            case K_STATE_LOG_EVENT:
                eventsSend(K_EVENT_TELEMETRY_FAILED, requestId, cancelled);
                break;
            case K_STATE_GET_DIRECTION_BY_BUNDLE:
                if (mIdentity.waitingForLogin) {
                    mIdentity.waitingForLogin = false;
                    eventsSend(K_EVENT_FACEBOOK_LOGIN_FAILED, requestId,
                               fnd::Value(createStandardErrorDictionary(
                                   "Facebook Connection Error", "",
                                   std::to_string(K_ERROR_FACEBOOK_CONNECTION), "", "")));
                }
                break;
            case K_STATE_STORE_PUSH_TOKEN:
                eventsSend(K_EVENT_PUSH_TOKEN_FAILED, requestId, cancelled);
                break;
            case K_STATE_CLEAR_FEEDS:
                eventsSend(K_EVENT_CLEAR_FEEDS_FAILED, requestId, cancelledDictionary);
                break;
            case K_STATE_GET_REGISTRATION_MESSAGES:
                eventsSend(K_EVENT_REGISTRATION_MESSAGES_FAILED, requestId, cancelledDictionary);
                break;
            case K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS:
                eventsSend(K_EVENT_OPTIONAL_FIELDS_FAILED, requestId, cancelledDictionary);
                break;
            case K_STATE_GET_BANNER:
                eventsSend(K_EVENT_BANNER_FAILED, ownId, cancelled);
                break;
            case K_STATE_GET_TICKERS:
                eventsSend(K_EVENT_TICKERS_FAILED, ownId, cancelled);
                break;
            case K_STATE_GET_MESSAGE:
                eventsSend(K_EVENT_MESSAGE_FAILED, requestId, cancelled);
                break;
            case K_STATE_GET_BANNERS:
                eventsSend(K_EVENT_BANNERS_FAILED, ownId, cancelled);
                break;
            default:
                break;
            }
        }
    }
    controller.networkObjs().erase(requestId);
    controller.networkRequests().erase(requestId);
}

void Engine::cancelAllRequests()
{
    CoreController& controller = *mpController;
    const int autoLogin = mIdentity.autoLoginRequestId;
    const std::vector<int> snapshot(controller.networkRequests().begin(), controller.networkRequests().end());
    for (int requestId : snapshot)
        if (requestId != autoLogin)
            cancelNetworkRequest(requestId);
    // The auto-login request runs on: its queued steps stay and its id stays reserved, so no new
    // request can take the id while its reply is still to come.
    controller.requestsQ().eraseIf([autoLogin](const RequestRecord& r) { return r.requestId != autoLogin; });
    const bool autoLoginReserved = autoLogin >= 0 && controller.networkRequests().count(autoLogin) != 0;
    controller.networkRequests().clear();
    controller.setRequestInPending(false);
    controller.setReturnState(0);
    if (autoLoginReserved)
        controller.networkRequests().insert(autoLogin);
    if (mIdentity.fbLoginRequestId >= 0)
        controller.networkRequests().insert(mIdentity.fbLoginRequestId);
}

} // namespace zelk
