#include "zelksocial/SocialOperation.h"

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// At most this many results' dictionaries wait for the next operation: more than the screens
// ever have running at once.
constexpr size_t K_SPARE_RESULTS = 64;

// The dictionaries finished operations left; main thread only, as the operations are.
std::vector<fnd::Value>& spareResults()
{
    // Never freed: an operation may finish up to the program's very end.
    static std::vector<fnd::Value>* const spSpares = [] {
        auto* spares = new std::vector<fnd::Value>();
        spares->reserve(K_SPARE_RESULTS);
        return spares;
    }();
    return *spSpares;
}

} // namespace

SocialOperation::SocialOperation(SocialFunctions& functions)
    : ChainedRequest(functions.sdk().engine()), mFunctions(functions)
{
}

SocialOperation::~SocialOperation()
{
    fnd::Dictionary* results = mCompletedResults.asDictionary();
    std::vector<fnd::Value>& spares = spareResults();
    if (!results || spares.size() >= K_SPARE_RESULTS)
        return;
    // The values (users, stories, lists) go now, as they went with the operation before.
    for (const fnd::Dictionary::Entry& entry : results->entries())
        *results->find(entry.first) = fnd::Value();
    spares.push_back(std::move(mCompletedResults));
}

fnd::Dictionary& SocialOperation::resultsRoom()
{
    if (!mCompletedResults.asDictionary()) {
        std::vector<fnd::Value>& spares = spareResults();
        if (spares.empty()) {
            mCompletedResults = fnd::Dictionary();
        } else {
            mCompletedResults = std::move(spares.back());
            spares.pop_back();
        }
    }
    return *mCompletedResults.asDictionary();
}

void SocialOperation::keepResults(const fnd::Value& data)
{
    if (&data == &mCompletedResults)
        return;
    if (const fnd::Dictionary* dictionary = data.asDictionary())
        resultsRoom() = *dictionary;
    else
        mCompletedResults = data;
}

void SocialOperation::setSuccessResult(const char* key, fnd::Array list)
{
    fnd::Dictionary& result = resultsRoom();
    result.clear();
    result.reserve(2);
    result.set(key, fnd::Value(std::move(list)));
    result.set("resultCode", "0");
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
