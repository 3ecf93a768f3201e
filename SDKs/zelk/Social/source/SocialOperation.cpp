#include "zelksocial/SocialOperation.h"

#include <iterator>
#include <span>
#include <string_view>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelksocial/SocialFunctions.h"
#include "zelksocial/SocialModule.h"
#include "zelksocial/SocialService.h"

namespace zelk {

namespace {

// At most this many results' dictionaries wait for the next operation: more than the screens
// ever have running at once.
constexpr size_t K_SOCIAL_OPERATION_SPARES = 64;

// The dictionaries finished operations left; main thread only, as the operations are. Made at
// the first operation with the room of one user results' dictionary, so that the first users
// answered (in the social screens' first refresh) find their list's room made.
std::vector<fnd::Value>& socialOperationSpares()
{
    // Never freed: an operation may finish up to the program's very end.
    static std::vector<fnd::Value>* const spSpares = [] {
        auto* spares = new std::vector<fnd::Value>();
        spares->reserve(K_SOCIAL_OPERATION_SPARES);
        fnd::Array users;
        users.reserve(SocialOperation::K_USER_RESULTS_ROOM);
        fnd::Dictionary userResults;
        userResults.reserve(2);
        userResults.set("userInfo", fnd::Value(std::move(users)));
        userResults.set("resultCode", fnd::Value());
        spares->push_back(fnd::Value(std::move(userResults)));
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
    std::vector<fnd::Value>& spares = socialOperationSpares();
    if (!results)
        return;
    // When all are waiting, the one left longest makes way.
    if (spares.size() >= K_SOCIAL_OPERATION_SPARES)
        spares.erase(spares.begin());
    // The values (users, stories, lists) go now, as they went with the operation before; a
    // list keeps its room for the next list of its key.
    for (const fnd::Dictionary::Entry& entry : results->entries()) {
        fnd::Value& value = *results->find(entry.first);
        if (fnd::Array* list = value.asArray())
            list->clear();
        else
            value = fnd::Value();
    }
    spares.push_back(std::move(mCompletedResults));
}

namespace {

// Whether the dictionary's keys are the given ones, in order.
bool socialOperationHasKeys(const fnd::Dictionary& dictionary, std::span<const std::string_view> keys)
{
    if (dictionary.size() != keys.size())
        return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (dictionary.entries()[i].first != keys[i])
            return false;
    return true;
}

} // namespace

fnd::Dictionary& SocialOperation::resultsRoom(std::span<const std::string_view> keys)
{
    if (!mCompletedResults.asDictionary()) {
        std::vector<fnd::Value>& spares = socialOperationSpares();
        // The last one left with the same keys (its keys and lists fit the results), else a new one.
        auto chosen = spares.rbegin();
        while (chosen != spares.rend() && !socialOperationHasKeys(*chosen->asDictionary(), keys))
            ++chosen;
        if (chosen == spares.rend()) {
            mCompletedResults = fnd::Dictionary();
        } else {
            mCompletedResults = std::move(*chosen);
            spares.erase(chosen.base() - 1);
        }
    }
    return *mCompletedResults.asDictionary();
}

void SocialOperation::keepResults(const fnd::Value& data)
{
    if (&data == &mCompletedResults)
        return;
    if (const fnd::Dictionary* dictionary = data.asDictionary()) {
        std::string_view keys[8];
        size_t count = 0;
        for (const fnd::Dictionary::Entry& entry : *dictionary) {
            if (count == std::size(keys))
                break;
            keys[count++] = entry.first;
        }
        resultsRoom(std::span<const std::string_view>(keys, count)) = *dictionary;
    } else {
        mCompletedResults = data;
    }
}

fnd::Array& SocialOperation::successListRoom(const char* key)
{
    const std::string_view keys[] = {key, "resultCode"};
    fnd::Dictionary& result = resultsRoom(keys);
    fnd::Value* list = socialOperationHasKeys(result, keys) ? result.find(key) : nullptr;
    if (!list || !list->asArray()) {
        result.clear();
        result.reserve(2);
        result.set(key, fnd::Array());
        result.set("resultCode", "0");
        return *result.find(key)->asArray();
    }
    *result.find("resultCode") = fnd::Value("0");
    list->asArray()->clear();
    return *list->asArray();
}

void SocialOperation::setSuccessResult(const char* key, fnd::Array list)
{
    successListRoom(key) = std::move(list);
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
