#include "NormalJobQueue.h"

#include <new>

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
namespace Detail {
namespace {

// The local queues, then their first rings.
constexpr size_t LocalBlockSize()
{
    return sizeof(LocalJobQueue) * NormalJobQueue::kLocalQueueCount +
           (sizeof(LocalJobQueue::Ring) +
            sizeof(std::atomic<uint32_t>) * NormalJobQueue::kLocalQueueEntries) *
               NormalJobQueue::kLocalQueueCount;
}

} // namespace

bool NormalJobQueue::Init(Allocator::ICoreAllocator* allocator)
{
    void* block = allocator->Alloc(LocalBlockSize(), "Vy::Jobs::NormalJobQueue::LocalQueues", 0,
                                   alignof(LocalJobQueue));
    if (!block)
        return false;
    mpAllocator = allocator;
    mpLocal = static_cast<LocalJobQueue*>(block);
    unsigned char* rings = static_cast<unsigned char*>(block) + sizeof(LocalJobQueue) * kLocalQueueCount;
    const size_t ringBytes = LocalJobQueue::Ring::BytesFor(kLocalQueueEntries);
    for (uint32_t i = 0; i < kLocalQueueCount; ++i) {
        new (&mpLocal[i]) LocalJobQueue();
        mpLocal[i].Init(LocalJobQueue::Ring::Make(rings + i * ringBytes, kLocalQueueEntries, false));
    }
    muLocalOwnerId = NewThreadSlotOwnerId();
    return true;
}

void NormalJobQueue::Release()
{
    if (!mpLocal)
        return;
    for (uint32_t i = 0; i < kLocalQueueCount; ++i) {
        mpLocal[i].Release(mpAllocator);
        mpLocal[i].~LocalJobQueue();
    }
    mpAllocator->Free(mpLocal, LocalBlockSize());
    mpLocal = nullptr;
}

JobInstance* NormalJobQueue::Pop()
{
    LocalJobQueue* own = FindLocalQueue();
    uint32_t index = own ? own->Take() : 0;
    if (!index)
        index = mShared.Pop();
    if (!index && mpLocal)
        index = Steal(own);
    return index ? static_cast<JobInstance*>(ElementFromIndex(index)) : nullptr;
}

uint32_t NormalJobQueue::Steal(const LocalJobQueue* own)
{
    // From the queue after the thread's own, so that thieves spread over their victims.
    const uint32_t first = own ? uint32_t(own - mpLocal) + 1 : 0;
    for (;;) {
        bool contended = false;
        for (uint32_t i = 0; i < kLocalQueueCount; ++i) {
            LocalJobQueue& victim = mpLocal[(first + i) % kLocalQueueCount];
            if (&victim == own)
                continue;
            if (const uint32_t index = victim.Steal(&contended))
                return index;
        }
        // A queue whose job went to another thread may hold more: look again until every queue
        // was seen empty.
        if (!contended)
            return 0;
    }
}

bool NormalJobQueue::LooksEmpty() const
{
    if (!mShared.IsEmpty())
        return false;
    if (mpLocal)
        for (uint32_t i = 0; i < kLocalQueueCount; ++i)
            if (!mpLocal[i].LooksEmpty())
                return false;
    return true;
}

void NormalJobQueue::AddWaiterImpl(SyncWaiter* waiter)
{
    // The waiter goes on the list before the queues are read, and a push onto a watched local
    // queue publishes the job before it reads the list: one of the two sees the other. Only a
    // push that read the flag still clear as the first waiter came can be missed by both; that
    // waiter's thread then finds the job when its sleep times out.
    mbWatched.store(true);
    mWaiters.Add(waiter);
    if (!LooksEmpty())
        mWaiters.Run(this);
}

} // namespace Detail
} // namespace Jobs
} // namespace Vy
