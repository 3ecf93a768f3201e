#pragma once
// The memory of the social service's chained operations: blocks of a pool taken from the heap
// once, at the first operation the SDK starts, so that the operations the screens start again
// and again in play (the friend list, the invitations, the feeds, the users' records) reuse the
// blocks of those that finished instead of calling the heap. An operation is made, held and
// destroyed as before (shared by the request manager, destroyed when the last holder lets go);
// only where its memory comes from changes. When the pool is all in use a block comes from the
// heap as before.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelk {

void* allocateOperationBlock(size_t size);
void releaseOperationBlock(void* block) noexcept;

template <class T>
class OperationAllocator {
public:
    using value_type = T;

    OperationAllocator() = default;
    template <class U>
    OperationAllocator(const OperationAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count) { return static_cast<T*>(allocateOperationBlock(count * sizeof(T))); }
    void deallocate(T* block, size_t) noexcept { releaseOperationBlock(block); }

    template <class U>
    bool operator==(const OperationAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A list of ids an operation keeps, in the operations' memory as the operation itself.
using OperationIdList = std::vector<std::string, OperationAllocator<std::string>>;

// A new operation in the operations' memory.
template <class Operation, class... Args>
std::shared_ptr<Operation> makeOperation(Args&&... args)
{
    return std::allocate_shared<Operation>(OperationAllocator<Operation>(), std::forward<Args>(args)...);
}

} // namespace zelk
