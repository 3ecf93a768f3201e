/*
 * Keeps the listeners packed in the first miListeners slots, in the order they were added and each
 * at most once.
 */
#include "ZarvoLibWorld/WorldEvents.h"

#include <algorithm>
#include <cassert>

namespace ZarvoLib {

void WorldEvents::AddListener(IWorldEventsListener* listener)
{
    IWorldEventsListener** end = mapListeners + miListeners;
    if (std::find(mapListeners, end, listener) != end)
        return;
    assert(miListeners < KI_MAX_LISTENERS && "more world-event listeners than there is room for");
    mapListeners[miListeners++] = listener;
}

void WorldEvents::RemoveListener(IWorldEventsListener* listener)
{
    IWorldEventsListener** end = mapListeners + miListeners;
    IWorldEventsListener** found = std::find(mapListeners, end, listener);
    if (found == end)
        return;
    // Closes the gap in order: from A, B, C, removing B leaves A, C and a null third slot.
    std::copy(found + 1, end, found);
    mapListeners[--miListeners] = nullptr;
}

} // namespace ZarvoLib
