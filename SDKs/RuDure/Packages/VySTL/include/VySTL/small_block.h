#pragma once
// Storage for the small containers that objects made during play carry (an animation's keys and
// timelines): blocks of up to 2 KB come from fixed pools of 128, 512 and 2048 bytes (slot_pool.h),
// so making and destroying such an object makes no heap call. A larger block, or one asked for
// while its pool is full, comes from the heap. Any thread may use it.

#include <cstddef>
#include <vector>

namespace vystl {

// A block of at least size bytes (aligned for any type).
void* small_block_allocate(std::size_t size);
// Hands back a block from small_block_allocate; null does nothing.
void small_block_deallocate(void* block) noexcept;
// Blocks of the pools in use (heap blocks are not counted).
std::size_t small_blocks_in_use();

template <class T>
class small_block_allocator {
public:
    using value_type = T;

    small_block_allocator() noexcept = default;
    template <class U>
    small_block_allocator(const small_block_allocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(small_block_allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { small_block_deallocate(block); }

    template <class U>
    bool operator==(const small_block_allocator<U>&) const noexcept
    {
        return true;
    }
};

// A base whose classes are made in small-block storage: objects that come and go during play
// (score pop-ups, glows, voice-over requests) derive from it. new and delete construct and
// destroy them as ever.
struct small_block_object {
    static void* operator new(std::size_t size) { return small_block_allocate(size); }
    static void operator delete(void* block) noexcept { small_block_deallocate(block); }
};

// A vector whose storage comes from the small-block pools.
template <class T>
using small_block_vector = std::vector<T, small_block_allocator<T>>;

} // namespace vystl
