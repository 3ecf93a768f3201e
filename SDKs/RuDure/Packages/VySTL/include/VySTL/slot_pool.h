#pragma once
// Fixed storage for objects that a running game makes and destroys again and again (vehicles that
// arrive and leave, sound instances): Count slots of Size bytes held in the pool object itself,
// handed out and taken back without a heap call. A class routes its operator new and operator
// delete through a pool of static storage duration, so construction and destruction stay exactly
// as they were: only where the bytes come from changes.
//
// A request larger than a slot, or made while every slot is taken, goes to the heap; deallocate
// tells its own slots from heap blocks by their address. Slots never handed out are taken in
// order, freed ones are reused last-freed first. Any thread may allocate and deallocate (a mutex
// guards the free list).
//
// The sanitizer builds always use the heap: a pooled object used after it is destroyed, or never
// destroyed, is then still reported.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace vystl {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSlotPoolUsesHeapOnly = true;
#else
inline constexpr bool kSlotPoolUsesHeapOnly = false;
#endif

template <std::size_t Size, std::size_t Count>
class slot_pool {
public:
    static constexpr std::size_t slot_size = Size;
    static constexpr std::size_t capacity = Count;

    constexpr slot_pool() noexcept = default;
    slot_pool(const slot_pool&) = delete;
    slot_pool& operator=(const slot_pool&) = delete;

    // Storage for an object of the size: a free slot, else the heap.
    void* allocate(std::size_t size)
    {
        if (!kSlotPoolUsesHeapOnly && size <= Size) {
            std::lock_guard<std::mutex> lock(mMutex);
            std::size_t index = Count;
            if (mFreeCount > 0)
                index = mFree[--mFreeCount];
            else if (mFresh < Count)
                index = mFresh++;
            if (index < Count) {
                ++mInUse;
                return mSlots[index].bytes;
            }
        }
        return heap_allocate(size);
    }

    // Hands a slot back, or frees a heap block; null does nothing.
    void deallocate(void* block) noexcept
    {
        if (block == nullptr)
            return;
        if (!owns(block)) {
            ::operator delete(block);
            return;
        }
        const auto index = static_cast<std::size_t>(static_cast<Slot*>(block) - mSlots);
        std::lock_guard<std::mutex> lock(mMutex);
        mFree[mFreeCount++] = index;
        --mInUse;
    }

    // Whether the block is one of this pool's slots.
    bool owns(const void* block) const noexcept
    {
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        const auto first = reinterpret_cast<std::uintptr_t>(mSlots);
        return address >= first && address < first + sizeof(mSlots);
    }

    // Slots handed out and not yet taken back.
    std::size_t in_use() const noexcept
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mInUse;
    }

private:
    // Out of line: inlined into a class's `new` expression, GCC 12 at -O1 pairs the fallback's
    // global operator new with the class's operator delete and reports a mismatch that is not one.
    [[gnu::noinline]] static void* heap_allocate(std::size_t size) { return ::operator new(size); }

    struct alignas(std::max_align_t) Slot {
        unsigned char bytes[Size];
    };

    Slot mSlots[Count]{};
    std::size_t mFree[Count]{};
    std::size_t mFreeCount = 0;
    std::size_t mFresh = 0;
    std::size_t mInUse = 0;
    mutable std::mutex mMutex;
};

} // namespace vystl
