#pragma once
// The listeners of the world's events (IWorldEventsListener) and the calls that tell them all, in
// the order they were added. The game above the simulation adds its listeners when the program
// starts; a listener outlives its use (the HUD's and the scoring record's last the program). Room
// for a few listeners, so adding one never allocates. Static; main thread only.

#include "ZarvoLibWorld/IWorldEventsListener.h"

namespace ZarvoLib {

class WorldEvents {
public:
    static constexpr int KI_MAX_LISTENERS = 12;

    // Adds a listener not yet added; asserts that there is room.
    static void AddListener(IWorldEventsListener* listener);
    // Removes a listener (nothing when it was not added).
    static void RemoveListener(IWorldEventsListener* listener);

    // Tells every listener: calls the event on each, as in Tell(&IWorldEventsListener::OnX, ...).
    // The arguments reach each listener as given, not copied on the way (a text told in play, a
    // hole's name, would be a heap call).
    template <typename... Params, typename... Args>
    static void Tell(void (IWorldEventsListener::*event)(Params...), Args&&... args)
    {
        for (int i = 0; i < miListeners; ++i)
            (mapListeners[i]->*event)(args...);
    }

private:
    static inline IWorldEventsListener* mapListeners[KI_MAX_LISTENERS] = {};
    static inline int miListeners = 0;
};

} // namespace ZarvoLib
