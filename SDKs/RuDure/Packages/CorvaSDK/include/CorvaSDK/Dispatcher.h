#pragma once
// A list of listeners told one after another. Room for N listeners lives inside the object;
// beyond that the list moves to framework-group memory. A listener may add or remove itself or
// others while the list is being told: removal leaves a hole (skipped, reused by a later
// addition) and additions wait until the outermost delivery ends, so nobody added during a
// delivery is told in it.

#include <cstdint>
#include <cstring>
#include <new>

#include "CorvaSDK/Allocator.h"

namespace Corva {

// Pointers with N inline slots, growing into framework-group memory.
template <class T, unsigned N>
class InlinePointerArray {
public:
    InlinePointerArray() = default;
    InlinePointerArray(const InlinePointerArray& other) { *this = other; }
    InlinePointerArray& operator=(const InlinePointerArray& other)
    {
        if (this == &other)
            return *this;
        clear();
        for (uint32_t i = 0; i < other.miSize; ++i)
            pushBack(other.mpData[i]);
        return *this;
    }
    ~InlinePointerArray()
    {
        if (mpData != maInline)
            Allocator::free(MEM_GROUP_FRAMEWORK, mpData);
    }

    uint32_t size() const { return miSize; }
    T*& operator[](uint32_t index) { return mpData[index]; }
    T* operator[](uint32_t index) const { return mpData[index]; }
    // False when memory ran out (the array is unchanged).
    bool pushBack(T* value)
    {
        if (miSize == miCapacity && !grow())
            return false;
        mpData[miSize++] = value;
        return true;
    }
    void erase(uint32_t index)
    {
        for (uint32_t i = index + 1; i < miSize; ++i)
            mpData[i - 1] = mpData[i];
        --miSize;
    }
    void clear() { miSize = 0; }

private:
    bool grow()
    {
        const uint32_t capacity = miCapacity * 2;
        auto* data = static_cast<T**>(Allocator::alloc(MEM_GROUP_FRAMEWORK, capacity * sizeof(T*)));
        if (data == nullptr)
            return false;
        std::memcpy(data, mpData, miSize * sizeof(T*));
        if (mpData != maInline)
            Allocator::free(MEM_GROUP_FRAMEWORK, mpData);
        mpData = data;
        miCapacity = capacity;
        return true;
    }

    T* maInline[N] = {};
    T** mpData = maInline;
    uint32_t miSize = 0;
    uint32_t miCapacity = N;
};

template <class T, unsigned N = 8>
class Dispatcher {
public:
    Dispatcher() = default;
    Dispatcher(const Dispatcher& other) : mEntries(other.mEntries) { }
    Dispatcher& operator=(const Dispatcher& other)
    {
        mEntries = other.mEntries;
        return *this;
    }
    virtual ~Dispatcher() = default;

    void addDispatchee(T* entry)
    {
        for (uint32_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i] == entry)
                return;
        }
        if (miDepth >= 1) {
            mPending.pushBack(entry);
            return;
        }
        for (uint32_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i] == nullptr) {
                mEntries[i] = entry;
                return;
            }
        }
        mEntries.pushBack(entry);
    }

    void removeDispatchee(T* entry)
    {
        for (uint32_t i = 0; i < mEntries.size(); ++i) {
            if (mEntries[i] == entry) {
                mEntries[i] = nullptr;
                return;
            }
        }
        for (uint32_t i = 0; i < mPending.size(); ++i) {
            if (mPending[i] == entry) {
                mPending.erase(i);
                return;
            }
        }
    }

    // Calls (entry->*method)(arguments...) on every entry present when the delivery began.
    template <class Method, class... Args>
    void dispatch(Method method, Args... arguments)
    {
        ++miDepth;
        // Additions go to the pending list, so the size read here is the delivery's end.
        const uint32_t count = mEntries.size();
        for (uint32_t i = 0; i < count; ++i) {
            if (T* entry = mEntries[i])
                (entry->*method)(arguments...);
        }
        if (--miDepth < 1 && mPending.size() != 0) {
            for (uint32_t i = 0; i < mPending.size(); ++i)
                addDispatchee(mPending[i]);
            mPending.clear();
        }
    }

    // Entries including holes (for tests and diagnostics).
    uint32_t slotCount() const { return mEntries.size(); }
    T* slot(uint32_t index) const { return mEntries[index]; }

private:
    InlinePointerArray<T, N> mEntries;
    int32_t miDepth = 0;
    InlinePointerArray<T, N> mPending;
};

} // namespace Corva
