/*
 * Manages a byte buffer that is either owned, and freed through mGroup, or borrowed from
 * elsewhere, with FLAG_OWNED telling which. Each change of storage frees the old block only if it
 * was owned.
 */
#include "CorvaSDK/TdfBlob.h"

#include <cstring>

namespace Corva {

bool TdfBlob::resize(uint32_t capacity, bool keep)
{
    if (capacity == 0)
        return false;
    if (capacity == miCapacity)
        return true;
    auto* storage = static_cast<uint8_t*>(Allocator::alloc(mGroup, capacity));
    if (storage == nullptr)
        return false;
    // The new block already exists here, so a failed allocation has left the blob unchanged.
    // miCount is not updated; that is the caller's part.
    if (keep && mpData != nullptr && miCount < capacity)
        std::memcpy(storage, mpData, miCount);
    if (isOwned())
        Allocator::free(mGroup, mpData);
    mpData = storage;
    miCapacity = capacity;
    mFlags |= FLAG_OWNED;
    return true;
}

void TdfBlob::setData(const uint8_t* data, uint32_t count)
{
    if (count == 0) {
        releaseData();
        return;
    }
    if (resize(count, false)) {
        std::memmove(mpData, data, count);
        miCount = count;
    }
}

void TdfBlob::releaseData()
{
    if (isOwned())
        Allocator::free(mGroup, mpData);
    mpData = nullptr;
    miCapacity = 0;
    miCount = 0;
    // An emptied blob counts as owned, though it holds no block.
    mFlags |= FLAG_OWNED;
}

void TdfBlob::setExternal(uint8_t* data, uint32_t count)
{
    if (isOwned())
        Allocator::free(mGroup, mpData);
    mpData = data;
    miCapacity = count;
    miCount = count;
    mFlags &= static_cast<uint8_t>(~FLAG_OWNED);
}

} // namespace Corva
