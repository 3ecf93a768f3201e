// Stream pools: lending streams, sharing one per holder, taking a stream from a lower-priority
// holder, and the release.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include "PlayerFixture.h"
#include "QxMalloc/ICoreAllocator.h"

using namespace AudioTest;

namespace {

// Drives the fixture's pool of eight streams directly, with plain structs in place of players.
// Acquire sets the mix clock and asks for a stream with the holder as user pointer, and the pool
// calls Lost with that same pointer when it takes the stream away. The pool knows holders by this
// pointer, so a Holder must stay at its address while it has a stream.
class StreamPoolTest : public PlayerFixture {
protected:
    struct Holder {
        StreamPool* mpPool = nullptr;
        StreamSlot* mpSlot = nullptr;
        int miLost = 0;
        // Optional log shared by several holders, showing whose callback ran and in what order.
        std::vector<int>* mpOrder = nullptr;
        int miName = 0;
    };
    static void Lost(void* user)
    {
        Holder* holder = static_cast<Holder*>(user);
        ++holder->miLost;
        if (holder->mpOrder)
            holder->mpOrder->push_back(holder->miName);
        // The stream goes back to the pool before the pointer is cleared, and the cleared pointer
        // keeps the test from giving it back a second time.
        holder->mpPool->GiveBack(holder->mpSlot);
        holder->mpSlot = nullptr;
    }
    StreamSlot* Acquire(Holder* holder, float priority, double time)
    {
        // Set before the request, because Lost reaches the pool through it.
        holder->mpPool = mpPool;
        // The slot records this clock as its acquisition time, which later decides between holders
        // of equal priority.
        mpSystem->mMixTime = time;
        holder->mpSlot = mpPool->AcquireStream(priority, &Lost, holder);
        return holder->mpSlot;
    }
};

// The same user pointer gets the same slot with a use count of two, so seven streams stay free,
// not six. The first give-back must leave a queued request alone; only the last one cancels it.
TEST_F(StreamPoolTest, AHolderSharesOneStreamAmongItsRequests)
{
    Holder holder;
    StreamSlot* first = Acquire(&holder, 100.0f, 0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mpPool->AcquireStream(100.0f, &Lost, &holder), first);
    EXPECT_EQ(first->mUseCount, 2);
    EXPECT_EQ(mpPool->mNumFreeSlots, 7);
    const std::string path = WriteFile("DATA.BIN", std::vector<uint8_t>(50000, 7));
    const int request = first->mpStream->QueueFile(path.c_str(), int64_t(0));
    ASSERT_NE(request, 0);
    mpPool->GiveBack(first);
    EXPECT_TRUE(first->mbInUse); // the other request still uses the stream
    EXPECT_NE(first->mpStream->GetRequestState(request), qm::core::filesys::Stream::kRequestNone);
    EXPECT_NE(first->mpStream->GetRequestState(request), qm::core::filesys::Stream::kRequestCancelled);
    mpPool->GiveBack(first);
    const int state = first->mpStream->GetRequestState(request);
    // Either state will do: the request may be marked cancelled or already be gone from the
    // stream.
    EXPECT_TRUE(state == qm::core::filesys::Stream::kRequestNone ||
                state == qm::core::filesys::Stream::kRequestCancelled);
    EXPECT_FALSE(first->mbInUse);
    EXPECT_EQ(mpPool->mNumFreeSlots, 8);
    EXPECT_EQ(first->mpStream->Gettable(), 0u); // killed: nothing buffered is kept
}

TEST_F(StreamPoolTest, AFullPoolGivesTheLowestPriorityHolderUpToAHigherRequest)
{
    std::vector<int> order;
    Holder holders[8];
    // Holders 3 and 5 have priority 50, from times 2.0 and 1.0; the rest have 80 from 0.5. The
    // earliest acquisitions thus belong to the higher priority, which shows that priority is
    // compared first and time only among equals.
    for (int i = 0; i < 8; ++i) {
        holders[i].mpOrder = &order;
        holders[i].miName = i;
        const float priority = i == 3 ? 50.0f : i == 5 ? 50.0f : 80.0f;
        ASSERT_NE(Acquire(&holders[i], priority, i == 3 ? 2.0 : i == 5 ? 1.0 : 0.5), nullptr);
    }
    Holder late;
    // 40 and 50 are not above the lowest holder.
    EXPECT_EQ(Acquire(&late, 40.0f, 3.0), nullptr);
    EXPECT_EQ(Acquire(&late, 50.0f, 3.0), nullptr);
    EXPECT_TRUE(order.empty());
    // 90 takes the 50 acquired earliest (holder 5), whose lost callback runs first.
    StreamSlot* taken = Acquire(&late, 90.0f, 3.0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(order, std::vector<int>{5});
    EXPECT_EQ(holders[5].mpSlot, nullptr);
    EXPECT_EQ(taken->mpUser, &late);
    EXPECT_EQ(taken->mPriority, 90.0f);
    EXPECT_EQ(taken->mAcquisitionTime, 3.0);
    EXPECT_EQ(taken->mUseCount, 1);
    // Holder 5 is skipped, as Lost has already given back its stream and cleared its pointer.
    for (Holder& holder : holders)
        if (holder.mpSlot)
            mpPool->GiveBack(holder.mpSlot);
    mpPool->GiveBack(taken);
}

// Even a request at 1000 gets nothing from holders at 100, so being higher is not enough here,
// unlike with the holders at 50 above.
TEST_F(StreamPoolTest, HoldersAtTheVoicesStartingPriorityKeepTheirStreams)
{
    Holder holders[8];
    for (Holder& holder : holders)
        ASSERT_NE(Acquire(&holder, 100.0f, 0.0), nullptr);
    Holder late;
    EXPECT_EQ(Acquire(&late, 1000.0f, 1.0), nullptr);
    for (Holder& holder : holders)
        EXPECT_EQ(holder.miLost, 0);
    for (Holder& holder : holders)
        mpPool->GiveBack(holder.mpSlot);
}

TEST_F(StreamPoolTest, AReleasedPoolLendsNothingDropsItsHoldersAndFreesOnceIdle)
{
    Holder holder;
    ASSERT_NE(Acquire(&holder, 100.0f, 0.0), nullptr);
    mpSystem->Lock();
    EXPECT_TRUE(mpPool->Release());
    Holder late;
    EXPECT_EQ(mpPool->AcquireStream(100.0f, &Lost, &late), nullptr); // slots are free, but no
    EXPECT_TRUE(mpPool->Release()); // a second release does nothing more
    mpSystem->Unlock();
    // Read after the release but before any mix, so the check at the end shows that the work done
    // in the mixes leaves the count where it was.
    const int pending = mpSystem->mPendingReleaseCount;
    mEngine.Mix(1);
    EXPECT_EQ(holder.miLost, 1);
    // The streams are idle: the timer frees the pool in the same frame or the next.
    mEngine.Mix(2);
    EXPECT_EQ(StreamPool::Find(K_MUSI), nullptr);
    EXPECT_EQ(mpSystem->mPendingReleaseCount, pending);
    // The pool has been freed, so the fixture must not use this pointer again.
    mpPool = nullptr;
}

TEST_F(StreamPoolTest, PoolsAreFoundByIdAndCreationChecksItsArguments)
{
    EXPECT_EQ(StreamPool::Find(K_MUSI), mpPool);
    EXPECT_EQ(StreamPool::Find(FourCC("Nope")), nullptr);
    mpSystem->Lock();
    // Each call differs from 2, 0x20000, 2 in a single argument, so each null has one cause.
    EXPECT_EQ(StreamPool::CreateInstance(1, 0, 0x20000, 2, mpSystem, nullptr, 0), nullptr);
    EXPECT_EQ(StreamPool::CreateInstance(1, 2, 100, 2, mpSystem, nullptr, 0), nullptr);
    EXPECT_EQ(StreamPool::CreateInstance(1, 2, 0x20000, 254, mpSystem, nullptr, 0), nullptr);
    mpSystem->Unlock();
    EXPECT_EQ(mpPool->mNumSlots, 8);
    EXPECT_EQ(mpPool->mMaxChunkBytes, 0x10000u);
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(mpPool->mpSlots[i].mpStream, nullptr);
}

// Memory straight from the system, its pages not yet touched, so that what the pool writes as it
// is made shows in the pages' residence.
class FreshPagesAllocator : public Vy::Allocator::ICoreAllocator {
public:
    // The further arguments can be ignored, because mmap returns page-aligned memory.
    void* Alloc(size_t size, const char*, unsigned) override { return Map(size); }
    void* Alloc(size_t size, const char*, unsigned, unsigned, unsigned) override { return Map(size); }
    void Free(void* block, size_t) override
    {
        if (block == mpBlock)
            munmap(mpBlock, muSize);
    }
    // Only the latest mapping is remembered, so this allocator suits an owner that makes a single
    // allocation.
    void* mpBlock = nullptr;
    size_t muSize = 0;

private:
    void* Map(size_t size)
    {
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, which is not null, while callers of an allocator
        // test for null.
        if (block == MAP_FAILED)
            return nullptr;
        mpBlock = block;
        muSize = size;
        return block;
    }
};

TEST_F(StreamPoolTest, EveryPageOfANewPoolsBuffersIsInMemory)
{
    FreshPagesAllocator memory;
    mpSystem->Lock();
    StreamPool* pool = StreamPool::CreateInstance(FourCC("Frsh"), 4, 0x20000, 2, mpSystem, &memory, 0);
    mpSystem->Unlock();
    ASSERT_NE(pool, nullptr);
    // The pool object sits at the start of the mapping, so the range checked below covers it and
    // everything allocated with it.
    ASSERT_EQ(static_cast<void*>(pool), memory.mpBlock);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounded up, since mincore writes one byte for each page touched: 10000 bytes in 4096-byte
    // pages need 3.
    const size_t pages = (memory.muSize + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(memory.mpBlock, memory.muSize, resident.data()), 0);
    size_t missing = 0;
    // Only the lowest bit of each byte tells residence; the others must be masked off.
    for (unsigned char flags : resident)
        missing += (flags & 1) ? 0 : 1;
    EXPECT_EQ(missing, 0u) << "of " << pages << " pages";
    mpSystem->Lock();
    ASSERT_TRUE(pool->Release());
    mpSystem->Unlock();
    // The release has to finish while the local allocator still exists, as the pool's block goes
    // back through it.
    mEngine.Mix(2);
    EXPECT_EQ(StreamPool::Find(FourCC("Frsh")), nullptr);
}

} // namespace
