#include "zelksocial/SocialOperation.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

SocialOperation::SocialOperation(SocialFunctions& functions)
    : ChainedRequest(functions.sdk().engine()), mFunctions(functions)
{
}

bool SocialOperation::pendingReply(int requestId, int event, std::initializer_list<int> events) const
{
    if (requestId != miPendingRequestId)
        return false;
    for (int e : events)
        if (e == event)
            return true;
    return false;
}

void SocialOperation::startStep(int requestId, int waitingStep, int errorStep)
{
    if (requestId < 0) {
        miPendingRequestId = -1;
        mCompletedResults = refusal();
        miState = errorStep;
        return;
    }
    miPendingRequestId = requestId;
    miState = waitingStep;
}

void SocialOperation::cancelPending()
{
    if (miPendingRequestId >= 0 && miPendingRequestId != getOriginalRequestId())
        mEngine.cancelNetworkRequest(miPendingRequestId);
    miPendingRequestId = -1;
}

fnd::Value SocialOperation::refusal()
{
    return fnd::Value(createStandardErrorDictionary("", "", std::to_string(K_ERROR_REFUSED), "", ""));
}

std::optional<std::string> SocialOperation::textIn(const fnd::Value& data, const char* key)
{
    const fnd::Dictionary* d = data.asDictionary();
    if (!d)
        return std::nullopt;
    const fnd::Value& value = (*d)[key];
    if (value.isNull())
        return std::nullopt;
    return fnd::stringValue(value);
}

bool SocialOperation::isNetworkError(int event)
{
    return event == K_EVENT_REQUEST_FAILED || event == K_EVENT_SOCIAL_NETWORK_FAILURE;
}

bool SocialOperation::endOnNetworkError(int event, int networkErrorStep)
{
    static const fnd::Value none;
    if (!isNetworkError(event))
        return false;
    mCompletedResults = none;
    miState = networkErrorStep;
    return true;
}

void SocialOperation::endWithFormattedError(const fnd::Value& data, int errorStep)
{
    mCompletedResults = autoFormatWexlaErrorResults(data);
    miState = errorStep;
}

const fnd::Value& SocialOperation::valueIn(const fnd::Value& data, const char* key)
{
    static const fnd::Value none;
    const fnd::Dictionary* d = data.asDictionary();
    return d ? (*d)[key] : none;
}

void SocialOperation::sendByCRManager(int event)
{
    mEngine.eventsSendByCRManager(event, getOriginalRequestId(), mCompletedResults);
}

fnd::Value successResult(const char* key, fnd::Array list)
{
    fnd::Dictionary result;
    result.reserve(2);
    result.set(key, fnd::Value(std::move(list)));
    result.set("resultCode", "0");
    return fnd::Value(std::move(result));
}

} // namespace zelk
