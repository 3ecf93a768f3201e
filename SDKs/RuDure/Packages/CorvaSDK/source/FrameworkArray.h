#pragma once
// Arrays of the framework group, built in place and destroyed in reverse order.

#include <cstdint>
#include <new>

#include "CorvaSDK/Allocator.h"

namespace Corva {

template <class T>
T* newArray(uint32_t count)
{
    if (count == 0)
        return nullptr;
    void* memory = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(T) * count);
    if (memory == nullptr)
        return nullptr;
    T* items = static_cast<T*>(memory);
    for (uint32_t i = 0; i < count; ++i)
        new (items + i) T();
    return items;
}
template <class T>
void deleteArray(T* items, uint32_t count)
{
    if (items == nullptr)
        return;
    for (uint32_t i = count; i-- > 0;)
        items[i].~T();
    Allocator::free(MEM_GROUP_FRAMEWORK, items);
}

} // namespace Corva
