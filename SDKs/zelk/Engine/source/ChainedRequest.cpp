#include "zelkengine/ChainedRequest.h"

#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Engine.h"

namespace zelk {

ChainedRequest::~ChainedRequest() = default;

void ChainedRequest::initOriginalRequestId(int requestId, int successEvent, int errorEvent)
{
    miOriginalRequestId = requestId;
    miOriginalSuccessEvent = successEvent;
    miOriginalErrorEvent = errorEvent;
}

void ChainedRequest::finishChainedRequest()
{
    if (mbRemoveRequestIdOnFinish && miOriginalRequestId >= 0)
        mEngine.controller().removeRequestFromController(miOriginalRequestId);
}

bool ChainedRequest::cancel()
{
    mbCanceled = true;
    return false;
}

fnd::Value ChainedRequest::logErrorStageInResultDictionary(const fnd::Value& result, const std::string& stage)
{
    if (!result.isNull() && !result.asDictionary())
        return result;
    fnd::Dictionary dictionary = result.isNull() ? fnd::Dictionary() : *result.asDictionary();
    // The new stage first, then the earlier ones; built by appending, so no value is assigned over.
    fnd::Array stages;
    stages.push_back(fnd::Value(stage));
    if (const fnd::Value* existing = dictionary.find("errorStages"); existing && existing->asArray())
        stages.insert(stages.end(), existing->asArray()->begin(), existing->asArray()->end());
    dictionary.set("errorStages", fnd::Value(std::move(stages)));
    return fnd::Value(std::move(dictionary));
}

int CRDelayedCompleteEvent::eventToSend() const
{
    return originalSuccessEvent() < 0 ? originalErrorEvent() : originalSuccessEvent();
}

void CRDelayedCompleteEvent::sendCompleteEvent()
{
    const int event = eventToSend();
    ChainedRequestManager& manager = mEngine.chainedRequests();
    if (manager.isChainedRequestWaitingforResponseFromRequestId(getOriginalRequestId(), event))
        manager.handleResponseFromRequestId(getOriginalRequestId(), event, mResults);
    else
        mEngine.eventsSend(event, getOriginalRequestId(), mResults);
    finishChainedRequest();
}

void CRDelayedGameEvent::sendCompleteEvent()
{
    mEngine.switchboard().sendGameEvent(eventToSend(), getOriginalRequestId(), mResults);
    finishChainedRequest();
}

CRIgnoreResponse::CRIgnoreResponse(Engine& engine, int pendingRequestId)
    : ChainedRequest(engine), miPendingRequestId(pendingRequestId)
{
}

bool CRIgnoreResponse::isWaitingForResponseFromRequestId(int requestId, int event) const
{
    return miState == 1 && requestId == miPendingRequestId &&
           (event == originalSuccessEvent() || event == originalErrorEvent());
}

void CRIgnoreResponse::handleResponseFromRequestId(int, int, const fnd::Value&)
{
    miState = 2;
}

} // namespace zelk
