#pragma once
// A lock-free stack whose head is one 64-bit word: the top element's index in the low half and a
// version in the high half, read and replaced together. Popping or taking the whole stack
// advances the version, so an element that was popped and pushed again between a reader's load
// and its compare-and-swap makes the swap fail. Pushing keeps the version, which lets waiter
// lists use it to count how often their moment has come.

#include <atomic>
#include <cstdint>

#include "PoolLink.h"

namespace Vy {
namespace Jobs {
namespace Detail {

// Links through the PoolLink of pooled elements (indices from the block directory).
struct PoolLinks {
    std::atomic<uint32_t>& Next(uint32_t index) const { return LinkFromIndex(index)->muNext; }
};

// Links through an array of next indices; index i (from 1) uses mpNext[i - 1].
struct ArrayLinks {
    std::atomic<uint32_t>* mpNext = nullptr;
    std::atomic<uint32_t>& Next(uint32_t index) const { return mpNext[index - 1]; }
};

template <class Links>
class VersionedStack {
public:
    static constexpr uint32_t IndexOf(uint64_t head) { return uint32_t(head); }
    static constexpr uint32_t VersionOf(uint64_t head) { return uint32_t(head >> 32); }
    static constexpr uint64_t MakeHead(uint32_t index, uint32_t version)
    {
        return (uint64_t(version) << 32) | index;
    }

    Links& GetLinks() { return mLinks; }
    uint64_t LoadHead() const { return mHead.load(); }
    uint32_t GetVersion() const { return VersionOf(mHead.load()); }
    bool IsEmpty() const { return IndexOf(mHead.load()) == 0; }

    void Push(uint32_t index)
    {
        uint64_t head = mHead.load();
        do
            mLinks.Next(index).store(IndexOf(head), std::memory_order_relaxed);
        while (!mHead.compare_exchange_weak(head, MakeHead(index, VersionOf(head))));
    }

    // Pushes only while the version is still the expected one; false when it has moved on.
    bool PushIfVersion(uint32_t index, uint32_t version)
    {
        uint64_t head = mHead.load();
        while (VersionOf(head) == version) {
            mLinks.Next(index).store(IndexOf(head), std::memory_order_relaxed);
            if (mHead.compare_exchange_weak(head, MakeHead(index, version)))
                return true;
        }
        return false;
    }

    // The top element's index, or 0 when empty.
    uint32_t Pop()
    {
        uint64_t head = mHead.load();
        while (IndexOf(head) != 0) {
            const uint32_t next = mLinks.Next(IndexOf(head)).load(std::memory_order_relaxed);
            if (mHead.compare_exchange_weak(head, MakeHead(next, VersionOf(head) + 1)))
                return IndexOf(head);
        }
        return 0;
    }

    // Pushes a chain already linked from first to last in one swap.
    void PushChain(uint32_t first, uint32_t last)
    {
        uint64_t head = mHead.load();
        do
            mLinks.Next(last).store(IndexOf(head), std::memory_order_relaxed);
        while (!mHead.compare_exchange_weak(head, MakeHead(first, VersionOf(head))));
    }

    // Takes up to max elements from the top in one swap; returns the first (0 when empty) with
    // the chain ended after the last and *count set. The links walked are those of elements
    // still in the stack: a pop or take between the load and the swap advances the version and
    // makes the swap fail, so a chain read while others changed it is never taken.
    uint32_t PopChain(uint32_t max, uint32_t* count)
    {
        uint64_t head = mHead.load();
        while (IndexOf(head) != 0) {
            uint32_t last = IndexOf(head);
            uint32_t taken = 1;
            uint32_t next = mLinks.Next(last).load(std::memory_order_relaxed);
            while (next != 0 && taken < max) {
                last = next;
                ++taken;
                next = mLinks.Next(last).load(std::memory_order_relaxed);
            }
            if (mHead.compare_exchange_weak(head, MakeHead(next, VersionOf(head) + 1))) {
                mLinks.Next(last).store(0, std::memory_order_relaxed);
                *count = taken;
                return IndexOf(head);
            }
        }
        *count = 0;
        return 0;
    }

    // Empties the stack and advances the version, also when it was empty; returns the first
    // index of the taken chain (0 for none), which the caller then owns.
    uint32_t TakeAll()
    {
        uint64_t head = mHead.load();
        while (!mHead.compare_exchange_weak(head, MakeHead(0, VersionOf(head) + 1))) { }
        return IndexOf(head);
    }

    uint32_t NextOf(uint32_t index) const { return mLinks.Next(index).load(std::memory_order_relaxed); }

private:
    std::atomic<uint64_t> mHead{0};
    [[no_unique_address]] Links mLinks;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
