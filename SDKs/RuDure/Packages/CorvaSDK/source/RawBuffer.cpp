#include "CorvaSDK/RawBuffer.h"

#include <cstring>

#include "CorvaSDK/Allocator.h"

namespace Corva {

RawBuffer::~RawBuffer()
{
    if (mbGrowable)
        Allocator::free(MEM_GROUP_FRAMEWORK, mpHead);
}

void RawBuffer::setBuffer(uint8_t* storage, uint32_t size)
{
    mpHead = mpData = mpTail = mpMark = storage;
    mpEnd = storage ? storage + size : nullptr;
}

uint8_t* RawBuffer::expand(uint32_t bytes)
{
    if (!mbGrowable)
        return nullptr;
    if (tailroom() >= bytes)
        return mpTail;
    uint64_t newCapacity = capacity();
    if (mpHead == nullptr) {
        newCapacity = bytes;
    } else {
        uint64_t room = tailroom();
        while (room < bytes) {
            room += newCapacity;
            newCapacity *= 2;
        }
    }
    if (newCapacity > 0xFFFFFFFEull)
        return nullptr;
    auto* storage = static_cast<uint8_t*>(Allocator::alloc(MEM_GROUP_FRAMEWORK, newCapacity + 1));
    if (storage == nullptr)
        return nullptr;
    const size_t used = static_cast<size_t>(mpTail - mpHead);
    if (used > 0)
        std::memcpy(storage, mpHead, used);
    storage[newCapacity] = 0;
    const auto move = [&](uint8_t* position) { return storage + (position - mpHead); };
    uint8_t* data = move(mpData);
    uint8_t* tail = move(mpTail);
    uint8_t* mark = move(mpMark);
    Allocator::free(MEM_GROUP_FRAMEWORK, mpHead);
    mpHead = storage;
    mpData = data;
    mpTail = tail;
    mpMark = mark;
    mpEnd = storage + newCapacity;
    return mpTail;
}

uint8_t* RawBuffer::put(uint32_t count)
{
    uint8_t* start = mpTail;
    mpTail += count <= tailroom() ? count : tailroom();
    return start;
}

uint8_t* RawBuffer::pull(uint32_t count)
{
    uint8_t* start = mpData;
    mpData += count <= datasize() ? count : datasize();
    return start;
}

} // namespace Corva
