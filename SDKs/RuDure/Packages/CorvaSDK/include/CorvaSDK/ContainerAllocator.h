#pragma once
// The allocator of the record layer's standard containers (the element-pointer and pair vectors
// of collections, the object id's text): storage from a memory group's allocator, with the
// group's flag. A group without memory is reported as the standard containers expect, by
// std::bad_alloc.

#include <cstddef>
#include <new>

#include "CorvaSDK/Allocator.h"

namespace Corva {

template <class T>
class corva_vystl_allocator {
public:
    using value_type = T;

    explicit corva_vystl_allocator(MemoryGroupId group = MEM_GROUP_DEFAULT) noexcept : mGroup(group) { }
    template <class U>
    corva_vystl_allocator(const corva_vystl_allocator<U>& other) noexcept : mGroup(other.getGroup())
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 16, "record containers hold types of at most 16-byte alignment");
        void* block = Allocator::alloc(mGroup, count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { Allocator::free(mGroup, block); }

    MemoryGroupId getGroup() const noexcept { return mGroup; }

    template <class U>
    bool operator==(const corva_vystl_allocator<U>& other) const noexcept
    {
        return mGroup == other.getGroup();
    }

private:
    MemoryGroupId mGroup;
};

} // namespace Corva
