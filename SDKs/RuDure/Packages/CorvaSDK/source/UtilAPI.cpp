// The filter's deadline job is what the caller holds: the request's own job only carries the
// server's answer to it, so a late answer finds no deadline job and is dropped.
#include "CorvaSDK/UtilAPI.h"

#include <new>

#include "CorvaSDK/ComponentManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/JobScheduler.h"
#include "CorvaSDK/RpcJob.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/NetHelpers.h"
#include "GreltSDK/Socket.h"

namespace Corva {
namespace Util {

namespace {

// The answer to an empty list: nothing to filter, no request.
class EmptyListJob final : public Job {
public:
    // The callback gets error 0 with a null response, so a caller cannot take error 0 alone as
    // proof that there is a list to read.
    explicit EmptyListJob(const FilterUserTextCb& callback) : mCallback(callback) { }
    void execute() override { mCallback(0, getId(), nullptr); }

private:
    FilterUserTextCb mCallback;
};

// The filterForProfanity request: its answer (or its own time-out, or a cancel) goes to the API
// with the id of the deadline job it belongs to.
class FilterRpcJob final : public RpcJobBaseTemplate<FilterUserTextResponse, void> {
public:
    FilterRpcJob(ComponentManager* manager, UtilAPI* api, JobId deadlineId)
        : RpcJobBaseTemplate(UtilComponent::COMPONENT_ID, UtilComponent::CMD_FILTER_FOR_PROFANITY, nullptr,
                             manager),
          mpApi(api), mDeadlineId(deadlineId)
    {
    }

protected:
    void doCallback(const Tdf* response, const Tdf*, int32_t error) override
    {
        mpApi->onFilterReply(static_cast<const FilterUserTextResponse*>(response), error, getId(),
                             mDeadlineId);
    }

private:
    UtilAPI* mpApi;
    // An id rather than a pointer: the deadline job may have run or been cancelled before the
    // reply comes, and a lookup by id then finds nothing where a pointer would dangle.
    JobId mDeadlineId;
};

} // namespace

// The common route to the caller's callback for the deadline, the server's reply and a cancel.
// Whichever comes first uses up the callback, and later calls return at the empty test.
void FilterUserTextJobBase::answer(int32_t error, const FilterUserTextResponse* response)
{
    if (mCallback.isEmpty())
        return;
    // Cleared first: a nested cancel from inside the callback cannot answer twice.
    const FilterUserTextCb callback = mCallback;
    mCallback = FilterUserTextCb();
    mbInCallback = true;
    callback(error, getId(), response);
    mbInCallback = false;
}

FilterUserTextJob::FilterUserTextJob(UtilAPI* /*api*/, const FilterUserTextCb& callback, bool clientOnly)
    : FilterUserTextJobBase(callback), mbClientOnly(clientOnly),
      mResponse(static_cast<MemoryGroupId>(MEM_GROUP_DEFAULT | MEM_GROUP_TEMP_BIT))
{
}

// What running means depends on the mode. A client-only job was scheduled with no delay and
// succeeds with the copied texts, still marked unprocessed; a job waiting for the server gets here
// only when its deadline passes without an answer.
void FilterUserTextJob::execute()
{
    if (mbClientOnly)
        answer(0, &mResponse);
    else
        answer(SDK_ERR_RPC_TIMEOUT, nullptr);
}

void FilterUserTextJob::cancel(int32_t error)
{
    answer(error, nullptr);
}

void UtilAPI::createAPI(CorvaHub* hub, Vy::Allocator::ICoreAllocator* allocator)
{
    if (hub == nullptr || hub->getAPI(API_ID) != nullptr)
        return;
    // This has to come before the allocation from the same group below. A group that already has
    // an allocator keeps it, even if the caller passes another one.
    if (!Allocator::isSet(MEMORY_GROUP))
        Allocator::setAllocator(MEMORY_GROUP, allocator != nullptr ? allocator : Allocator::getAllocator());
    UtilComponent::createComponent(hub);
    void* memory = Allocator::alloc(MEMORY_GROUP, sizeof(UtilAPI));
    if (memory == nullptr)
        return;
    hub->createAPI(API_ID, new (memory) UtilAPI(hub));
}

UtilAPI* UtilAPI::getAPI(CorvaHub* hub)
{
    return hub != nullptr ? static_cast<UtilAPI*>(hub->getAPI(API_ID)) : nullptr;
}

UtilAPI::UtilAPI(CorvaHub* hub) : API(hub), mpComponent(nullptr)
{
    setId(API_ID);
    UtilComponent::createComponent(hub);
    // The API works with the component of user 0 only; without a manager for that user the pointer
    // stays null.
    if (ComponentManager* manager = hub->getComponentManager(0))
        mpComponent = static_cast<UtilComponent*>(manager->getComponentById(UtilComponent::COMPONENT_ID));
}

UtilAPI::~UtilAPI()
{
    // Deadline jobs are scheduled with this API as their associated object, so removing by that
    // key leaves none of them waiting after it is gone.
    getHub()->getScheduler().removeByAssociatedObject(this);
}

// An empty list and a client-only filter are answered by a job with no delay; otherwise a deadline
// job is scheduled and a request sent beside it. The id returned is then the deadline job's, not
// the request's. A default JobId means that no job could be allocated, and the callback will not
// be called.
JobId UtilAPI::filterUserText(const UserStringList& texts, const FilterUserTextCb& callback,
                              ProfanityFilterType type)
{
    JobScheduler& scheduler = getHub()->getScheduler();
    if (texts.mTextList.empty()) {
        const JobId id = scheduler.reserveJobId();
        Job* job = newJob<EmptyListJob>(MEM_GROUP_FRAMEWORK, callback);
        if (job == nullptr)
            return JobId();
        return scheduler.scheduleJob(job, callback.getObject(), 0, id);
    }
    const bool clientOnly = type == PROFANITY_FILTER_CLIENT_ONLY;
    auto* job = newJob<FilterUserTextJob>(MEM_GROUP_FRAMEWORK, this, callback, clientOnly);
    if (job == nullptr)
        return JobId();
    // The list filled here serves twice: as the answer of a client-only filter and as the body of
    // the request to the server.
    FilterUserTextResponse& response = job->getResponse();
    for (size_t i = 0; i < texts.mTextList.size(); ++i) {
        FilteredUserText* entry = response.mFilteredTextList.pull_back();
        if (entry == nullptr)
            continue;
        entry->mResult = FILTER_RESULT_UNPROCESSED;
        entry->mText.set(texts.mTextList[i]->mText.c_str());
    }
    if (clientOnly)
        return scheduler.scheduleJob(job, this, 0);
    // Scheduled before the request is built, because the request job must carry this id to find
    // its way back.
    const JobId deadlineId = scheduler.scheduleJob(job, this, FILTER_DEADLINE_MS);
    ComponentManager* manager = getHub()->getComponentManager(0);
    auto* request = newJob<FilterRpcJob>(MEM_GROUP_FRAMEWORK_TEMP, manager, this, deadlineId);
    if (manager == nullptr || request == nullptr) {
        // A request that was built but not handed to the manager still belongs to this method,
        // which has to delete it.
        if (request != nullptr)
            deleteJob(request);
        // Nothing was sent: the caller hears at the deadline as for an unanswered request.
        return deadlineId;
    }
    manager->sendRequest(UtilComponent::COMPONENT_ID, UtilComponent::CMD_FILTER_FOR_PROFANITY, &response,
                         request, JobId(), UtilComponent::REQUEST_TIMEOUT_MS, this);
    return deadlineId;
}

void UtilAPI::onFilterReply(const FilterUserTextResponse* response, int32_t error, JobId, JobId deadlineId)
{
    JobScheduler& scheduler = getHub()->getScheduler();
    // The cast gives null both for a job that is gone and for a job of another type.
    auto* deadline = dynamic_cast<FilterUserTextJob*>(scheduler.getJob(deadlineId));
    if (deadline == nullptr)
        return; // the deadline already answered: the late answer is dropped
    deadline->answer(error, error == 0 ? response : nullptr);
    // Removal comes after answer(), which runs on this very job. If the job were left in place, it
    // would run at its deadline, find the callback empty and do nothing.
    scheduler.removeJob(deadlineId);
}

void UtilAPI::onCorvaStateChange(CorvaStateProvider* provider, uint32_t userIndex, int32_t oldState,
                                 int32_t newState, int32_t error)
{
    API::onCorvaStateChange(provider, userIndex, oldState, newState, error);
    // Both states are tested so that only the loss of an established connection cancels the
    // waiting filters; falling back from STATE_SERVER_CONNECTING itself cancels nothing.
    if (oldState > STATE_SERVER_CONNECTING && newState < STATE_SERVER_CONNECTED)
        getHub()->getScheduler().cancelByAssociatedObject(this, SDK_ERR_SERVER_DISCONNECT);
}

bool getLocalGreltAddr(GreltAddrT* address, uint32_t)
{
    const uint32_t local = static_cast<uint32_t>(NetConnStatus(SOCKET_INFO_ADDRESS, 0, nullptr, 0));
    GreltAddrFromHostAddr(address, &local);
    return true;
}

} // namespace Util
} // namespace Corva
