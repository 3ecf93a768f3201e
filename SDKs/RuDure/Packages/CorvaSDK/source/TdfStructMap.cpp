#include "CorvaSDK/TdfStructMap.h"

namespace Corva {

TdfStructMapBase::TdfStructMapBase(MemoryGroupId group, const char*, bool, uint32_t elementSize)
    : mSlots(group, elementSize), mGroup(group)
{
}

// The derived map has released its records already; the slot block returns itself.
TdfStructMapBase::~TdfStructMapBase() = default;

void TdfStructMapBase::reserve(uint32_t count)
{
    clear(true);
    mSlots.grow(count);
}

void TdfStructMapBase::release()
{
    clear(true);
    mSlots.release();
}

Tdf* TdfTdfMapBase::allocate_element()
{
    void* place = mSlots.take();
    return place ? new_element(place) : new_element();
}

void TdfTdfMapBase::delete_value(TdfTdfMapBase&, Tdf*& value, void*)
{
    destroyTdf(value);
    value = nullptr;
}

void TdfTdfMapBase::delete_value_checked(TdfTdfMapBase& map, Tdf*& value, void*)
{
    if (value != nullptr && !map.isInSlot(value)) {
        destroyTdf(value);
        value = nullptr;
    }
}

} // namespace Corva
