#pragma once
// Tables of plain entries sorted by a key, their storage in the framework memory group: the
// lower-bound search and the insertion and removal at a position that the component table and
// the hub's provider map share.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "CorvaSDK/Allocator.h"

namespace Corva {

template <class Entry>
struct SortedTable {
    static_assert(std::is_trivially_copyable_v<Entry>);

    Entry* mpEntries = nullptr;
    uint32_t miCount = 0;
    uint32_t miCapacity = 0;

    SortedTable() = default;
    SortedTable(const SortedTable&) = delete;
    SortedTable& operator=(const SortedTable&) = delete;
    ~SortedTable() { Allocator::free(MEM_GROUP_FRAMEWORK, mpEntries); }

    // The first entry whose key is not below key (keyOf gives an entry's key).
    template <class Key, class KeyOf>
    uint32_t lowerBound(Key key, KeyOf keyOf) const
    {
        uint32_t low = 0;
        uint32_t high = miCount;
        while (low < high) {
            const uint32_t middle = low + (high - low) / 2;
            if (keyOf(mpEntries[middle]) < key)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    // False when memory ran out (the table is unchanged).
    bool insertAt(uint32_t position, const Entry& entry)
    {
        if (miCount == miCapacity) {
            const uint32_t capacity = miCapacity ? miCapacity * 2 : 4;
            auto* entries =
                static_cast<Entry*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, capacity * sizeof(Entry)));
            if (entries == nullptr)
                return false;
            if (miCount != 0)
                std::memcpy(entries, mpEntries, miCount * sizeof(Entry));
            Allocator::free(MEM_GROUP_FRAMEWORK, mpEntries);
            mpEntries = entries;
            miCapacity = capacity;
        }
        std::memmove(mpEntries + position + 1, mpEntries + position, (miCount - position) * sizeof(Entry));
        mpEntries[position] = entry;
        ++miCount;
        return true;
    }
    void eraseAt(uint32_t position)
    {
        std::memmove(mpEntries + position, mpEntries + position + 1,
                     (miCount - position - 1) * sizeof(Entry));
        --miCount;
    }
};

} // namespace Corva
