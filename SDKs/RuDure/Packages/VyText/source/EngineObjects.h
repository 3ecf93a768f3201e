#pragma once
// Making and unmaking engine objects through an ICoreAllocator, and scoped holds on a futex.

#include <new>
#include <utility>

#include "QxMalloc/ICoreAllocator.h"
#include "VyThread/Futex.h"

namespace Vy {
namespace Text {

// Constructs a T in a block of the allocator; null when the allocator is null or refuses.
template <class T, class... Args>
T* CoreNew(Vy::Allocator::ICoreAllocator* allocator, const char* name, Args&&... args)
{
    if (allocator == nullptr) {
        return nullptr;
    }
    void* block = allocator->Alloc(sizeof(T), name, 0);
    return block != nullptr ? new (block) T(std::forward<Args>(args)...) : nullptr;
}

// Runs the object's (virtual) destructor and gives its block back to the allocator.
template <class T>
void CoreDelete(Vy::Allocator::ICoreAllocator* allocator, T* object)
{
    object->~T();
    allocator->Free(object, 0);
}

class FutexLock {
public:
    explicit FutexLock(Vy::Thread::Futex& futex) : mFutex(futex) { mFutex.Lock(); }
    ~FutexLock() { mFutex.Unlock(); }
    FutexLock(const FutexLock&) = delete;
    FutexLock& operator=(const FutexLock&) = delete;

private:
    Vy::Thread::Futex& mFutex;
};

// Holds a futex for its own lifetime unless the calling thread holds it already, as it does when
// one of the cache's locked operations calls another: the futex then stays held by this thread
// throughout either way, so no other thread can tell the difference, and the nested call takes
// no atomic operation. The owner test is sound without ordering: only the owner stores its own
// id, and it clears it before letting go.
class NestedFutexLock {
public:
    explicit NestedFutexLock(Vy::Thread::Futex& futex)
        : mpFutex(futex.GetOwnerId() == Vy::Thread::GetThreadId() ? nullptr : &futex)
    {
        if (mpFutex != nullptr) {
            mpFutex->Lock();
        }
    }
    ~NestedFutexLock()
    {
        if (mpFutex != nullptr) {
            mpFutex->Unlock();
        }
    }
    NestedFutexLock(const NestedFutexLock&) = delete;
    NestedFutexLock& operator=(const NestedFutexLock&) = delete;

private:
    Vy::Thread::Futex* mpFutex;
};

} // namespace Text
} // namespace Vy
