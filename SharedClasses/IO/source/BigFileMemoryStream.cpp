/*
 * Holds a private copy of one archive entry in memory and reads from it by position. Construct
 * supplies the heap and has to come before Create, which fills the copy; Close frees the copy and
 * forgets the heap, so another Create needs Construct again. Once the copy is made, the archive's
 * file is no longer used.
 */
#include "ZarvoIO/BigFileMemoryStream.h"

#include <cstring>

namespace ZarvoIO {

using Vy::IO::off_type;
using Vy::IO::size_type;

// Overwrites the data pointer without freeing it, so call it only on a stream that holds no data.
void BigFileMemoryStream::Construct(HgxMemory::HeapMalloc* heap)
{
    mpHeap = heap;
    muSize = 0;
    miPosition = 0;
    mpData = nullptr;
}

bool BigFileMemoryStream::Create(FILE* file, uint32_t offset, uint32_t length)
{
    // Positions are signed 32-bit, so an entry may not pass 2 GiB.
    if (!mpHeap || !file || length > uint32_t(INT32_MAX))
        return false;
    uint8_t* data = nullptr;
    if (length > 0) {
        data = static_cast<uint8_t*>(mpHeap->Malloc(length, 4));
        if (!data)
            return false;
        if (std::fseek(file, long(offset), SEEK_SET) != 0 || std::fread(data, 1, length, file) != length) {
            mpHeap->Free(data);
            return false;
        }
    }
    // The old copy goes only after the new one has been read completely, so a failed Create leaves
    // the stream's former contents in place.
    if (mpData)
        mpHeap->Free(mpData);
    mpData = data;
    muSize = length;
    return true;
}

bool BigFileMemoryStream::Close()
{
    if (mpHeap) {
        if (mpData)
            mpHeap->Free(mpData);
        mpHeap = nullptr;
    }
    mpData = nullptr;
    muSize = 0;
    miPosition = 0;
    return true;
}

off_type BigFileMemoryStream::GetPosition(Vy::IO::EPositionType positionType) const
{
    switch (positionType) {
    case Vy::IO::E_POSITION_TYPE_BEGIN:
        return miPosition;
    case Vy::IO::E_POSITION_TYPE_END:
        return off_type(int64_t(miPosition) - int64_t(muSize));
    default:
        return 0;
    }
}

bool BigFileMemoryStream::SetPosition(off_type position, Vy::IO::EPositionType positionType)
{
    // Computed in 64 bits so that adding two 32-bit values can't overflow before the range check.
    // A target equal to the size is valid and means the end; a refused one leaves the position
    // unchanged.
    int64_t target;
    switch (positionType) {
    case Vy::IO::E_POSITION_TYPE_BEGIN:
        target = position;
        break;
    case Vy::IO::E_POSITION_TYPE_CURRENT:
        target = int64_t(miPosition) + position;
        break;
    case Vy::IO::E_POSITION_TYPE_END:
        target = int64_t(muSize) + position;
        break;
    default:
        return false;
    }
    if (target < 0 || target > int64_t(muSize))
        return false;
    miPosition = int32_t(target);
    return true;
}

size_type BigFileMemoryStream::GetAvailable() const
{
    // Create does not touch miPosition, so after a shorter entry it may lie beyond the size. The
    // comparison then gives 0 instead of letting the unsigned subtraction wrap.
    return miPosition >= 0 && uint32_t(miPosition) < muSize ? muSize - uint32_t(miPosition) : 0;
}

size_type BigFileMemoryStream::Read(void* data, size_type size)
{
    const size_type available = GetAvailable();
    const size_type count = size < available ? size : available;
    if (count > 0) {
        std::memcpy(data, mpData + miPosition, count);
        miPosition += int32_t(count);
    }
    return count;
}

} // namespace ZarvoIO
