#pragma once
// A record's byte array: capacity bytes of storage of which count are in use. Owned storage comes
// from the blob's memory group and goes back there; after an in-place move the data points into
// the record's buffer table and is not owned.

#include <cstdint>

#include "CorvaSDK/Allocator.h"

namespace Corva {

class TdfBlob {
public:
    static constexpr uint8_t FLAG_OWNED = 1;

    explicit TdfBlob(MemoryGroupId group = MEM_GROUP_DEFAULT) : mGroup(group) { }
    TdfBlob(const TdfBlob&) = delete;
    TdfBlob& operator=(const TdfBlob&) = delete;
    ~TdfBlob() { releaseData(); }

    // New storage of capacity bytes (keep: the first count bytes carried over). 0 gives false and
    // changes nothing; the current capacity gives true and changes nothing; a failed allocation
    // gives false. The count is not changed.
    bool resize(uint32_t capacity, bool keep);
    // Sets the bytes in use (at most the capacity).
    void setCount(uint32_t count) { miCount = count <= miCapacity ? count : miCapacity; }
    // Copies count bytes into storage of exactly that size (0: releases and empties the blob).
    void setData(const uint8_t* data, uint32_t count);
    // Returns owned storage and empties the blob (no data, capacity and count 0).
    void releaseData();
    // Points at storage someone else owns.
    void setExternal(uint8_t* data, uint32_t count);

    uint8_t* getData() { return mpData; }
    const uint8_t* getData() const { return mpData; }
    uint32_t getCount() const { return miCount; }
    uint32_t getCapacity() const { return miCapacity; }
    bool isOwned() const { return (mFlags & FLAG_OWNED) != 0; }
    MemoryGroupId getMemoryGroupId() const { return mGroup; }

private:
    uint32_t miCapacity = 0;
    uint8_t* mpData = nullptr;
    uint32_t miCount = 0;
    uint8_t mFlags = FLAG_OWNED;
    MemoryGroupId mGroup;
};

} // namespace Corva
