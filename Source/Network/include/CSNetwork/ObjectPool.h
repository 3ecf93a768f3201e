#pragma once
// A fixed pool of Count objects: a free list of indices used as a stack and a 64-bit mask of the
// objects in use. Nothing is allocated; objects are constructed once, with the pool.

#include <cstdint>

namespace HgxContainers {

template <class T, int Count, class Index = int>
class ObjectPool {
    static_assert(Count > 0 && Count <= 64, "the mask holds 64 objects");

public:
    ObjectPool() { Reset(); }

    // Every object free; they are taken in the order 0, 1, 2, ...
    void Reset()
    {
        for (Index i = 0; i < Count; ++i)
            maFree[i] = Count - 1 - i;
        miFreeCount = Count;
        muMask = 0;
    }

    // A free object, or null when none is left.
    T* Allocate()
    {
        if (miFreeCount == 0)
            return nullptr;
        const Index index = maFree[--miFreeCount];
        muMask |= std::uint64_t{1} << index;
        return &maObjects[index];
    }

    // The index of an object in use (scanning the set bits in ascending order), -1 otherwise.
    Index GetIndexForObject(const T* object) const
    {
        for (Index i = 0; i < Count; ++i) {
            if ((muMask >> i & 1) != 0 && &maObjects[i] == object)
                return i;
        }
        return -1;
    }

    // Gives an object in use back; false for anything else.
    bool Free(const T* object)
    {
        const Index index = GetIndexForObject(object);
        if (index < 0)
            return false;
        maFree[miFreeCount++] = index;
        muMask &= ~(std::uint64_t{1} << index);
        return true;
    }

    Index GetFreeCount() const { return miFreeCount; }
    std::uint64_t GetMask() const { return muMask; }

private:
    T maObjects[Count];
    Index maFree[Count];
    Index miFreeCount = 0;
    std::uint64_t muMask = 0;
};

} // namespace HgxContainers
