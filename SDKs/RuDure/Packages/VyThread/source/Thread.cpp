/*
 * Starts system threads and lets their owner wait for them through a reference-counted record.
 * Begin claims a record from a fixed pool, or from the heap when the pool is full, fills it and
 * hands it to the new thread. The Thread object and the running thread hold one reference each, so
 * either may go first and the last one frees the record. WaitForEnd joins only when it has no time
 * limit; with a deadline it polls the status.
 */
#include "VyThread/Thread.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sched.h>

#include "QxMalloc/ICoreAllocator.h"
#include "ThreadDynamicData.h"

namespace Vy {
namespace Thread {

// Serves records beyond the pool. It must stay the same while such a record lives, since FreeData
// chooses how to free by its value at that time.
Allocator::ICoreAllocator* gpAllocator = nullptr;

int Thread::sDefaultProcessor = -2;
uint64_t Thread::sDefaultProcessorMask = ~uint64_t(0);

namespace Detail {
ThreadDynamicData gThreadDynamicData[kThreadDynamicDataPoolSize];
std::atomic<int> gThreadDynamicDataAllocated[kThreadDynamicDataPoolSize];
} // namespace Detail

namespace {

using Detail::ThreadDynamicData;

RunnableFunctionUserWrapper sGlobalRunnableFunctionUserWrapper = nullptr;

constexpr ThreadTime kPollInterval(0, 1000000);

ThreadDynamicData* AllocateData()
{
    for (int i = 0; i < Detail::kThreadDynamicDataPoolSize; ++i) {
        int expected = 0;
        // The acquire pairs with the release in FreeData, so a new owner sees the former use of
        // the slot as finished.
        if (Detail::gThreadDynamicDataAllocated[i].compare_exchange_strong(expected, 1,
                                                                           std::memory_order_acquire))
            return &Detail::gThreadDynamicData[i];
    }
    void* block = gpAllocator ? gpAllocator->Alloc(sizeof(ThreadDynamicData), "Vy::Thread::ThreadDynamicData",
                                                   0, alignof(ThreadDynamicData))
                              : ::operator new(sizeof(ThreadDynamicData), std::nothrow);
    return static_cast<ThreadDynamicData*>(block);
}

void FreeData(ThreadDynamicData* data)
{
    if (data >= Detail::gThreadDynamicData &&
        data < Detail::gThreadDynamicData + Detail::kThreadDynamicDataPoolSize) {
        Detail::gThreadDynamicDataAllocated[data - Detail::gThreadDynamicData].store(
            0, std::memory_order_release);
        return;
    }
    data->~ThreadDynamicData();
    if (gpAllocator)
        gpAllocator->Free(data, sizeof(ThreadDynamicData));
    else
        ::operator delete(data);
}

// Drops one reference. The last one frees the record; a thread that nobody joined is detached
// then, so that its system resources go when it ends.
void ReleaseData(ThreadDynamicData* data, bool bFromRunningThread)
{
    if (data->miRefCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (bFromRunningThread)
        pthread_detach(pthread_self());
    else if (data->mThreadId != kThreadIdInvalid)
        pthread_detach(data->mThreadId);
    // Comes last: a freed pool slot can be claimed by another Begin at once.
    FreeData(data);
}

void* RunnableFunctionInternal(void* argument)
{
    ThreadDynamicData* data = static_cast<ThreadDynamicData*>(argument);
    data->miStatus.store(Thread::kStatusRunning, std::memory_order_release);
    data->miReturnValue = data->mpWrapper ? data->mpWrapper(data->mpFunction, data->mpContext)
                                          : data->mpFunction(data->mpContext);
    // Set while this thread still holds its reference; after ReleaseData the record may be gone,
    // so nothing below may touch it.
    data->miStatus.store(Thread::kStatusEnded, std::memory_order_release);
    ReleaseData(data, true);
    return nullptr;
}

} // namespace

RunnableFunctionUserWrapper Thread::GetGlobalRunnableFunctionUserWrapper()
{
    return sGlobalRunnableFunctionUserWrapper;
}

Thread::Thread() = default;

// Destroying the object does not stop the thread, which goes on with its own reference.
Thread::~Thread()
{
    if (ThreadDynamicData* data = mpData.exchange(nullptr))
        ReleaseData(data, false);
}

ThreadId Thread::Begin(RunnableFunction function, void* context, const ThreadParameters* parameters,
                       RunnableFunctionUserWrapper wrapper)
{
    if (ThreadDynamicData* old = mpData.exchange(nullptr))
        ReleaseData(old, false);

    ThreadDynamicData* data = AllocateData();
    if (!data)
        return kThreadIdInvalid;
    // Zeroes a reused slot too, which gives mName its terminator when strncpy copies the full 31
    // characters.
    new (data) ThreadDynamicData{};
    // Both references exist before pthread_create, as the thread may end and drop its own before
    // that call returns.
    data->miRefCount.store(2, std::memory_order_relaxed);
    data->mpFunction = function;
    data->mpContext = context;
    data->mpWrapper = wrapper;
    if (parameters && parameters->mpName)
        strncpy(data->mName, parameters->mpName, sizeof(data->mName) - 1);

    pthread_attr_t attributes;
    pthread_attr_t* pAttributes = nullptr;
    if (parameters && (parameters->mpStack || parameters->mnStackSize || parameters->miPriority)) {
        pthread_attr_init(&attributes);
        pAttributes = &attributes;
        if (parameters->mpStack)
            pthread_attr_setstack(&attributes, parameters->mpStack, parameters->mnStackSize);
        else if (parameters->mnStackSize)
            pthread_attr_setstacksize(&attributes, parameters->mnStackSize);
        if (parameters->miPriority) {
            // The priority is placed in the first-in-first-out range; the policy itself stays,
            // so without the rights to change it the system keeps its own priority.
            const int low = sched_get_priority_min(SCHED_FIFO);
            const int high = sched_get_priority_max(SCHED_FIFO);
            sched_param parameter{};
            // With a range of 1 to 99, miPriority 2 gives 50 + 2 = 52, and 60 gives 110, clamped
            // to 99.
            parameter.sched_priority = std::clamp((low + high) / 2 + parameters->miPriority, low, high);
            pthread_attr_setschedparam(&attributes, &parameter);
        }
    }

    ThreadId id = kThreadIdInvalid;
    const int result = pthread_create(&id, pAttributes, RunnableFunctionInternal, data);
    if (pAttributes)
        pthread_attr_destroy(pAttributes);
    if (result != 0) {
        data->mThreadId = kThreadIdInvalid;
        // No thread came to hold the second reference, so one release must be enough to free the
        // record.
        data->miRefCount.store(1, std::memory_order_relaxed);
        ReleaseData(data, false);
        return kThreadIdInvalid;
    }
    // Published only with its handle in it: a WaitForEnd polling on another thread for the
    // thread to be begun must not take a record without a handle for one that was joined.
    data->mThreadId = id;
    mpData.store(data, std::memory_order_release);
    return id;
}

// Answers kStatusNone when nothing was begun in time, kStatusRunning when the deadline passes
// first and kStatusEnded otherwise. The result is written only by the wait that joins and by calls
// after it.
Thread::Status Thread::WaitForEnd(const ThreadTime& deadline, intptr_t* pReturnValue)
{
    ThreadDynamicData* data = mpData.load(std::memory_order_acquire);
    while (!data) {
        if (deadline == kTimeoutImmediate || GetThreadTime() >= deadline)
            return kStatusNone;
        ThreadSleep(kPollInterval);
        data = mpData.load(std::memory_order_acquire);
    }

    if (data->mThreadId == kThreadIdInvalid) {
        // Joined before.
        if (pReturnValue)
            *pReturnValue = data->miReturnValue;
        return kStatusEnded;
    }

    if (deadline == kTimeoutNone) {
        pthread_join(data->mThreadId, nullptr);
        // Marks the record as joined, so that no later call joins or detaches the same handle.
        data->mThreadId = kThreadIdInvalid;
        data->miStatus.store(kStatusEnded, std::memory_order_relaxed);
        if (pReturnValue)
            *pReturnValue = data->miReturnValue;
        return kStatusEnded;
    }

    for (;;) {
        // The status is read before the clock, so an ended thread is reported even after the
        // deadline. No join happens here and pReturnValue stays untouched.
        if (data->miStatus.load(std::memory_order_acquire) == kStatusEnded)
            return kStatusEnded;
        // Begun and not ended: the thread exists even before it has marked itself running.
        if (deadline == kTimeoutImmediate || GetThreadTime() >= deadline)
            return kStatusRunning;
        ThreadSleep(kPollInterval);
    }
}

} // namespace Thread
} // namespace Vy
