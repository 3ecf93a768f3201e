/*
 * Keeps a byte stream in one block of memory, held through a counted SharedPointer. SetData
 * installs a block, either the caller's own or a copy, and Reallocate swaps in one of another
 * capacity; both finish the new block before releasing the old one, so a failed allocation leaves
 * the contents as they were. Write, SetSize and SetPosition call Reallocate when they need room,
 * and only while mbResizable is set. muSize counts the valid bytes and muCapacity the allocated
 * ones, while muPosition may lie past muSize after a seek.
 */
#include "VyIO/MemoryStream.h"

#include <cstring>

#include "VyIO/Allocator.h"

namespace Vy {
namespace IO {
namespace {

const char K_DATA_NAME[] = "VyIO/VyStreamMemory/data";
const char K_POINTER_NAME[] = "VyIO/VyStreamMemory/ptr";

} // namespace

MemoryStream::MemoryStream(void* data, size_type size, bool usePointer, bool freePointer,
                           Vy::Allocator::ICoreAllocator* allocator, const char* name)
    : mpAllocator(allocator), mpName(name ? name : K_DATA_NAME)
{
    if (data || size)
        SetData(data, size, usePointer, freePointer, allocator);
}

MemoryStream::~MemoryStream()
{
    Close();
}

int MemoryStream::AddRef()
{
    return ++miRefCount;
}

// A count of 1 or less destroys the object, so the last Release may only be made on a stream
// created with new.
int MemoryStream::Release()
{
    if (miRefCount > 1)
        return --miRefCount;
    delete this;
    return 0;
}

Vy::Allocator::ICoreAllocator* MemoryStream::GetStreamAllocator() const
{
    return mpAllocator ? mpAllocator : GetAllocator();
}

bool MemoryStream::SetData(void* data, size_type size, bool usePointer, bool freePointer,
                           Vy::Allocator::ICoreAllocator* allocator)
{
    if (allocator)
        mpAllocator = allocator;

    SharedPointer* shared = nullptr;
    if (data || size) {
        Vy::Allocator::ICoreAllocator* streamAllocator = GetStreamAllocator();
        void* block = data;
        // The caller's block is used in place only when usePointer is set and data is not null.
        // Otherwise a block is taken here and filled with a copy or with zeros; size 0 still asks
        // for 1 byte.
        if (!usePointer || !data) {
            block = streamAllocator->Alloc(size ? size : 1, mpName, 0);
            if (!block)
                return false;
            if (data)
                std::memcpy(block, data, size);
            else
                std::memset(block, 0, size);
            freePointer = true; // a block taken here belongs to the stream
        }
        shared = SharedPointer::Create(streamAllocator, block, freePointer, K_POINTER_NAME);
        if (!shared) {
            // Only a block taken here is given back; on failure the caller's own block stays with
            // the caller.
            if (block != data)
                streamAllocator->Free(block, size);
            return false;
        }
    } else {
        size = 0;
    }

    // The old block goes last, so the copy above may read from it.
    if (mpSharedPointer)
        mpSharedPointer->Release();
    mpSharedPointer = shared;
    muSize = size;
    muCapacity = size;
    muPosition = 0;
    return true;
}

bool MemoryStream::Close()
{
    // Null data with size 0 builds no block, so this call only releases the old one and cannot
    // fail.
    return SetData(nullptr, 0, false);
}

// Changes the block and muCapacity only; muSize and muPosition are left to the callers.
bool MemoryStream::Reallocate(size_type capacity)
{
    if (capacity == 0) {
        if (mpSharedPointer)
            mpSharedPointer->Release();
        mpSharedPointer = nullptr;
        muCapacity = 0;
        return true;
    }
    Vy::Allocator::ICoreAllocator* allocator = GetStreamAllocator();
    auto* block = static_cast<uint8_t*>(allocator->Alloc(capacity, mpName, 0));
    if (!block)
        return false;
    // Going from 100 to 40 keeps 40 bytes; going from 40 to 100 keeps 40 and clears 60.
    const size_type kept = capacity < muCapacity ? capacity : muCapacity;
    if (kept)
        std::memcpy(block, GetData(), kept);
    // New room reads as zeros rather than whatever the heap held.
    std::memset(block + kept, 0, capacity - kept);
    SharedPointer* shared = SharedPointer::Create(allocator, block, true, K_POINTER_NAME);
    if (!shared) {
        allocator->Free(block, capacity);
        return false;
    }
    if (mpSharedPointer)
        mpSharedPointer->Release();
    mpSharedPointer = shared;
    muCapacity = capacity;
    return true;
}

bool MemoryStream::SetSize(size_type size)
{
    if (size == muSize)
        return true;
    if (!mbResizable)
        return false;
    if (size < muSize) {
        muSize = size;
        if (muPosition > size)
            muPosition = size;
        return true;
    }
    const size_type oldSize = muSize;
    if (!Reallocate(size))
        return false;
    // The old capacity may have reached past oldSize, and Reallocate copies those bytes too.
    // Whatever a former shrink left there must read as zeros.
    std::memset(static_cast<uint8_t*>(GetData()) + oldSize, 0, size - oldSize);
    muSize = size;
    return true;
}

off_type MemoryStream::GetPosition(EPositionType positionType) const
{
    switch (positionType) {
    case E_POSITION_TYPE_BEGIN:
        return off_type(muPosition);
    case E_POSITION_TYPE_END:
        // Counted back from the end: position 3 in a stream of 10 bytes gives -7.
        return off_type(muPosition) - off_type(muSize);
    default:
        return 0;
    }
}

bool MemoryStream::SetPosition(off_type position, EPositionType positionType)
{
    int64_t target;
    switch (positionType) {
    case E_POSITION_TYPE_BEGIN:
        target = position;
        break;
    case E_POSITION_TYPE_CURRENT:
        target = int64_t(muPosition) + position;
        break;
    case E_POSITION_TYPE_END:
        target = int64_t(muSize) + position;
        break;
    default:
        target = muPosition;
        break;
    }
    // A position before the start is refused; the position stays where it was.
    if (target < 0)
        return false;
    if (target <= int64_t(muSize)) {
        muPosition = size_type(target);
        return true;
    }
    // A fixed stream stops at its end and reports the failure.
    if (!mbResizable) {
        muPosition = muSize;
        return false;
    }
    if (target >= int64_t(K_SIZE_TYPE_DONE))
        return false;
    // muSize stays as it is. With size 4, a seek to 6 makes the capacity at least 7 and sets
    // position 6; a later Write then extends the size.
    if (target + 1 > int64_t(muCapacity) && !Reallocate(size_type(target + 1)))
        return false;
    muPosition = size_type(target);
    return true;
}

size_type MemoryStream::GetAvailable() const
{
    // After a seek past the end the unsigned difference would wrap, hence the test.
    return muSize > muPosition ? muSize - muPosition : 0;
}

size_type MemoryStream::Read(void* data, size_type size)
{
    const size_type available = GetAvailable();
    const size_type count = size < available ? size : available;
    if (count == 0)
        return 0;
    std::memcpy(data, static_cast<const uint8_t*>(GetData()) + muPosition, count);
    muPosition += count;
    return count;
}

bool MemoryStream::Write(const void* data, size_type size)
{
    if (size == 0)
        return true;
    const uint64_t end = uint64_t(muPosition) + size;
    if (end > muCapacity) {
        // A fixed stream takes the bytes that fit before muSize and still returns false.
        if (!mbResizable) {
            const size_type count = muSize > muPosition ? muSize - muPosition : 0;
            if (count)
                std::memcpy(static_cast<uint8_t*>(GetData()) + muPosition, data, count);
            muPosition += count;
            return false;
        }
        if (end > uint64_t(K_SIZE_TYPE_DONE))
            return false;
        const float grown = float(muCapacity) * mfGrowthFactor + float(miGrowthIncrement);
        // A growth result that is negative, too large or not a number becomes 0, and end replaces
        // it below. With capacity 100, factor 1.5 and increment 0, a write ending at 120 gets 150
        // bytes and one ending at 200 gets 200.
        uint64_t capacity = grown > 0.0f && grown < 4294967040.0f ? uint64_t(grown) : 0;
        if (capacity < end)
            capacity = end;
        if (capacity > uint64_t(K_SIZE_TYPE_DONE))
            capacity = end;
        if (!Reallocate(size_type(capacity)))
            return false;
    }
    std::memcpy(static_cast<uint8_t*>(GetData()) + muPosition, data, size);
    muPosition = size_type(end);
    if (muPosition > muSize)
        muSize = muPosition;
    return true;
}

} // namespace IO
} // namespace Vy
