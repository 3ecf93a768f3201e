#pragma once
// A ring queue of a fixed capacity over owned pointers: items are pushed at the back while there is
// room and popped from the head. The queue deletes what it still holds when cleared or destroyed;
// a popped item belongs to the caller. Main thread only.

#include "VySTL/vector.h"

namespace ZarvoLib {

template <typename T>
class SimpleQueue {
public:
    explicit SimpleQueue(int capacity) : maItems(static_cast<size_t>(capacity), nullptr), miCapacity(capacity)
    {
    }
    ~SimpleQueue() { Clear(); }
    SimpleQueue(const SimpleQueue&) = delete;
    SimpleQueue& operator=(const SimpleQueue&) = delete;

    int getCount() const { return miCount; }
    int getCapacity() const { return miCapacity; }
    bool IsEmpty() const { return miCount == 0; }
    // The item i places behind the head (0 is the head); null outside the queue.
    T* Peek(int i = 0) const
    {
        return i >= 0 && i < miCount ? maItems[static_cast<size_t>((miHead + i) % miCapacity)] : nullptr;
    }
    // Takes the item over; false (the item not taken) when the queue is full.
    bool Push(T* item)
    {
        if (miCount >= miCapacity)
            return false;
        maItems[static_cast<size_t>((miHead + miCount) % miCapacity)] = item;
        ++miCount;
        return true;
    }
    // The head item, handed to the caller; null when empty.
    T* Pop()
    {
        if (miCount == 0)
            return nullptr;
        T*& slot = maItems[static_cast<size_t>(miHead)];
        T* item = slot;
        slot = nullptr;
        miHead = (miHead + 1) % miCapacity;
        --miCount;
        return item;
    }
    // Deletes every held item from the head on; empty.
    void Clear()
    {
        for (int i = 0; i < miCount; ++i)
            delete maItems[static_cast<size_t>((miHead + i) % miCapacity)];
        for (T*& slot : maItems)
            slot = nullptr;
        miCount = 0;
        miHead = 0;
    }

private:
    vystl::vector<T*> maItems;
    int miCapacity;
    int miCount = 0;
    int miHead = 0;
};

} // namespace ZarvoLib
