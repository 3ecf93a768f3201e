#pragma once
// Making and unmaking engine objects through an ICoreAllocator, and a scoped hold on a futex.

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

} // namespace Text
} // namespace Vy
