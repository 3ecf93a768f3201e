/*
 * Runs HTTP GET, POST, form POST and content-length requests on pooled handlers that share one
 * HTTP manager. A request takes an entry in the operation table and then a handler, which is
 * updated by each ProcessBeforeSimulation until it finishes and is released. PostResult gathers
 * results in mResults, and the next update moves them to the frame's queue. Requests that find no
 * entry, handler or manager are answered with a refusal. Prepare has to succeed before requests
 * can run, and Release has to come before Destruct.
 */
#include "CSNetwork/GreltSDKHttpService.h"

#include <chrono>
#include <thread>

#include "HgxNetwork/NetworkServiceCollection.h"
#include "Platform/LogText.h"
#include "Platform/TimeBase.h"

namespace HgxNetwork {

void GreltSDKHttpService::RegisterServices(NetworkServiceCollection* collection)
{
    for (int32_t type :
         {E_REQUEST_HTTP_GET, E_REQUEST_HTTP_POST, E_REQUEST_HTTP_POST_FORM, E_REQUEST_HTTP_CONTENT_LENGTH})
        collection->RegisterServiceProvider(type, this);
}

// Leaves the free list empty and the manager null, so a request that arrives before Prepare is
// refused.
void GreltSDKHttpService::Construct()
{
    mResults.Clear();
    mUpdates.Clear();
    miFreeOperationCount = 0;
    muOperationMask = 0;
    miActiveCount = 0;
    miWaitingRefusalCount = 0;
    mpHttpManager = nullptr;
}

bool GreltSDKHttpService::Prepare()
{
    // The free list is a stack filled in descending order, so the first request pops entry 0, the
    // next one entry 1.
    for (int32_t i = 0; i < KI_MAX_OPERATIONS; ++i)
        maFreeOperations[i] = KI_MAX_OPERATIONS - 1 - i;
    miFreeOperationCount = KI_MAX_OPERATIONS;
    muOperationMask = 0;
    mBufferedGetPool.Reset();
    mPostPool.Reset();
    mContentLengthPool.Reset();
    miActiveCount = 0;
    miWaitingRefusalCount = 0;
    // A manager that already exists is kept, so calling Prepare again does not create a second
    // one.
    if (mpHttpManager == nullptr)
        mpHttpManager = HttpManagerCreate(KI_CLIENT_BUFFER_BYTES, KI_CLIENTS);
    return mpHttpManager != nullptr;
}

void GreltSDKHttpService::FreeOperationEntries(int operationId)
{
    // The mask bit tells whether an entry is in use, so old records left in maOperations are not
    // matched. If entry 3 holds operation 7, freeing 7 pushes 3 on the free list and clears bit 3.
    for (int32_t i = 0; i < KI_MAX_OPERATIONS; ++i) {
        if ((muOperationMask >> i & 1) != 0 && maOperations[i].miOperationId == operationId) {
            maFreeOperations[miFreeOperationCount++] = i;
            muOperationMask &= ~(uint64_t{1} << i);
        }
    }
}

// The table entry is freed only once the result is in the queue. On false the operation still owns
// its entry, so the same result can be posted again later.
bool GreltSDKHttpService::PostResult(const ServerServiceResultWithValue& result)
{
    if (!mResults.Post(&result, static_cast<int32_t>(sizeof(result)), 0))
        return false;
    FreeOperationEntries(result.mResult.miOperationId);
    return true;
}

void GreltSDKHttpService::Refuse(int operationId)
{
    const ServerServiceResult refusal{operationId, E_SERVER_ERROR_NO_ROOM, -1};
    // Posts directly only when no older refusal is waiting; otherwise this one would overtake
    // those already in line.
    if (miWaitingRefusalCount == 0 && mResults.Post(&refusal, static_cast<int32_t>(sizeof(refusal)), 0))
        return;
    if (miWaitingRefusalCount < KI_WAITING_REFUSALS) {
        maWaitingRefusals[miWaitingRefusalCount++] = operationId;
        return;
    }
    // Only a flood of refused requests for many updates in a row gets here.
    Platform::LogOnce("http service: the refusals waiting for room are full, a refusal is not reported");
}

void GreltSDKHttpService::PostWaitingRefusals()
{
    int posted = 0;
    for (; posted < miWaitingRefusalCount; ++posted) {
        const ServerServiceResult refusal{maWaitingRefusals[posted], E_SERVER_ERROR_NO_ROOM, -1};
        if (!mResults.Post(&refusal, static_cast<int32_t>(sizeof(refusal)), 0))
            break;
    }
    // Closes the gap left by the posted ones and keeps the order: with 5 waiting and 2 posted,
    // places 2 to 4 move to 0 to 2 and the count becomes 3.
    for (int i = posted; i < miWaitingRefusalCount; ++i)
        maWaitingRefusals[i - posted] = maWaitingRefusals[i];
    miWaitingRefusalCount -= posted;
}

void GreltSDKHttpService::ProcessServerServiceRequest(const ServerServiceRequest* request)
{
    const int operationId = request->miOperationId;
    if (miFreeOperationCount == 0 || mpHttpManager == nullptr) {
        Refuse(operationId);
        return;
    }
    const int32_t entry = maFreeOperations[--miFreeOperationCount];
    muOperationMask |= uint64_t{1} << entry;
    maOperations[entry] = {request->miType, operationId};

    GreltSDKHttpRequest* handler = AllocateRequestHandler(request);
    if (handler == nullptr) {
        // The entry was taken before the handler was asked for, so it has to be given back here or
        // the table would lose a place with each such refusal.
        FreeOperationEntries(operationId);
        Refuse(operationId);
        return;
    }
    // A failed start may have left a result that the queue could not take. That handler must stay
    // active so that ProcessBeforeSimulation can post it later.
    if (!handler->Start(request) && !handler->IsResultWaiting())
        DeallocateRequestHandler(handler);
}

GreltSDKHttpRequest* GreltSDKHttpService::AllocateRequestHandler(const ServerServiceRequest* request)
{
    // Checked before a pool is touched, so no handler is allocated that mapActive has no place
    // for.
    if (miActiveCount >= KI_MAX_ACTIVE)
        return nullptr;
    GreltSDKHttpRequest* handler = nullptr;
    switch (request->miType) {
    case E_REQUEST_HTTP_CONTENT_LENGTH:
        handler = mContentLengthPool.Allocate();
        break;
    case E_REQUEST_HTTP_POST:
    case E_REQUEST_HTTP_POST_FORM:
        handler = mPostPool.Allocate();
        break;
    case E_REQUEST_HTTP_GET:
        handler = mBufferedGetPool.Allocate();
        break;
    default:
        break;
    }
    if (handler == nullptr)
        return nullptr;
    handler->Construct(this, mpHttpManager);
    mapActive[miActiveCount++] = handler;
    return handler;
}

void GreltSDKHttpService::DeallocateRequestHandler(GreltSDKHttpRequest* handler)
{
    for (int i = 0; i < miActiveCount; ++i) {
        if (mapActive[i] == handler) {
            // The last handler fills the gap, so the order of mapActive is not kept and a loop
            // that releases handler i must look at i again.
            mapActive[i] = mapActive[--miActiveCount];
            break;
        }
    }
    switch (handler->GetServerServiceRequest()) {
    case E_REQUEST_HTTP_CONTENT_LENGTH:
        mContentLengthPool.Free(static_cast<GreltSDKHttpGetContentLengthRequest*>(handler));
        break;
    case E_REQUEST_HTTP_POST:
        mPostPool.Free(static_cast<GreltSDKHttpPostRequest*>(handler));
        break;
    default:
        mBufferedGetPool.Free(static_cast<GreltSDKHttpBufferedGetRequest*>(handler));
        break;
    }
}

void GreltSDKHttpService::ProcessBeforeSimulation(ServerServiceUpdatesQueue* updates,
                                                  ServerServiceResultsQueue* results)
{
    // What the frame's queues cannot take stays here for the next update.
    if (updates->Append(mUpdates))
        mUpdates.Clear();
    // Runs before the handlers do, so a result they post during this update reaches the frame's
    // queue in the next one at the earliest.
    if (results->Append(mResults))
        mResults.Clear();
    // Placed after the append, which may just have emptied mResults, and before the handlers can
    // use up the room.
    PostWaitingRefusals();
    if (Platform::TimeBase::HasOverride())
        SettleTransfers();
    for (int i = 0; i < miActiveCount;) {
        GreltSDKHttpRequest* handler = mapActive[i];
        // The operation itself is over here; only the posting of its result is tried again.
        if (handler->IsResultWaiting()) {
            handler->PostWaitingResult();
        } else {
            handler->Update();
        }
        if (handler->IsFinished()) {
            // The last handler moves into this place: look at it next.
            DeallocateRequestHandler(handler);
            continue;
        }
        ++i;
    }
}

// Keeps updating the active handlers, blocking the caller, until none is running or the waiting
// time is used up. Finished handlers stay listed; ProcessBeforeSimulation releases them
// afterwards.
void GreltSDKHttpService::SettleTransfers()
{
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        bool running = false;
        for (int i = 0; i < miActiveCount; ++i) {
            GreltSDKHttpRequest* handler = mapActive[i];
            if (handler->IsFinished() || handler->IsResultWaiting())
                continue;
            handler->Update();
            // The state is read again because the update may just have ended the operation.
            running = running || !(handler->IsFinished() || handler->IsResultWaiting());
        }
        if (!running) {
            muSettleWaitedUs = 0;
            return;
        }
        // The waited time carries over between calls until nothing is running. Once it reaches the
        // timeout, later calls make one pass and return without sleeping.
        if (muSettleWaitedUs >= uint64_t{GreltSDKHttpRequest::KI_TIMEOUT_MS} * 1000)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Measures the real pause, since a sleep of 1 ms may last longer: one of 1.3 ms adds 1300.
        const auto now = std::chrono::steady_clock::now();
        muSettleWaitedUs +=
            static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
        last = now;
    }
}

void GreltSDKHttpService::AbortHttpRequests()
{
    // Every running operation ends with error 1. One whose result finds the queue full stays
    // active, waiting, and posts it in a later update; the others are released now.
    for (int i = 0; i < miActiveCount;) {
        GreltSDKHttpRequest* handler = mapActive[i];
        if (!handler->IsFinished() && !handler->IsResultWaiting())
            handler->Abort();
        if (handler->IsFinished()) {
            DeallocateRequestHandler(handler);
            continue;
        }
        ++i;
    }
}

void GreltSDKHttpService::HandleDisconnect()
{
    // The handlers were given the current manager, so they are aborted before it is destroyed. If
    // creating the new one fails, later requests are refused.
    AbortHttpRequests();
    if (mpHttpManager != nullptr)
        HttpManagerDestroy(mpHttpManager);
    mpHttpManager = HttpManagerCreate(KI_CLIENT_BUFFER_BYTES, KI_CLIENTS);
}

bool GreltSDKHttpService::Release()
{
    AbortHttpRequests();
    // Nobody reads results once the service is released.
    miActiveCount = 0;
    if (mpHttpManager != nullptr)
        HttpManagerDestroy(mpHttpManager);
    // Null makes later requests end in a refusal and lets the next Prepare create a manager.
    mpHttpManager = nullptr;
    return true;
}

void GreltSDKHttpService::Destruct()
{
    miActiveCount = 0;
    mBufferedGetPool.Reset();
    mPostPool.Reset();
    mContentLengthPool.Reset();
    mResults.Clear();
    mUpdates.Clear();
    muOperationMask = 0;
    miWaitingRefusalCount = 0;
}

} // namespace HgxNetwork
