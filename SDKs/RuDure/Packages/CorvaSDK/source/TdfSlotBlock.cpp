/*
 * Hands out equal-sized record slots from one allocation, in order. Slots are not returned singly:
 * destroyInUse ends all records at once and makes the block reusable.
 */
#include "CorvaSDK/TdfSlotBlock.h"

#include "CorvaSDK/Tdf.h"

namespace Corva {

Tdf* TdfSlotBlock::at(uint32_t index) const
{
    return reinterpret_cast<Tdf*>(mpSlots + static_cast<size_t>(index) * miElementSize);
}

// Gives raw memory already counted as in use, so a record must be built there before destroyInUse
// runs.
void* TdfSlotBlock::take()
{
    if (mpSlots == nullptr || miInUse >= miCount)
        return nullptr;
    return at(miInUse++);
}

void TdfSlotBlock::destroyInUse()
{
    for (uint32_t i = 0; i < miInUse; ++i)
        at(i)->~Tdf();
    miInUse = 0;
}

void TdfSlotBlock::grow(uint32_t count)
{
    // Slot counts are 16-bit; a larger collection takes the rest of its records one by one.
    const uint32_t slots = count > 0xFFFF ? 0xFFFF : count;
    if (miCount >= slots)
        return;
    // Nothing is moved to the new block and no destructor runs, so the records in use must be
    // destroyed beforehand.
    Allocator::free(mGroup, mpSlots);
    mpSlots = static_cast<uint8_t*>(Allocator::alloc(mGroup, static_cast<size_t>(slots) * miElementSize));
    miCount = mpSlots ? static_cast<uint16_t>(slots) : 0;
    miInUse = 0;
}

void TdfSlotBlock::release()
{
    Allocator::free(mGroup, mpSlots);
    mpSlots = nullptr;
    miCount = 0;
    miInUse = 0;
}

bool TdfSlotBlock::contains(const Tdf* record) const
{
    const auto* byte = reinterpret_cast<const uint8_t*>(record);
    return mpSlots != nullptr && byte >= mpSlots &&
           byte < mpSlots + static_cast<size_t>(miCount) * miElementSize;
}

} // namespace Corva
