#pragma once
// Where the traffic manager makes and asks its vehicles: the handler the vehicles give when the
// program starts, or, without one, vehicles that are never made (ITrafficVehicles' defaults).
// Static; main thread only.

#include "ZarvoLibWorld/ITrafficVehicles.h"
#include "ZarvoLibWorld/HandlerSlot.h"

namespace ZarvoLib {

class TrafficVehicles {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static ITrafficVehicles* SetHandler(ITrafficVehicles* handler);
    static ITrafficVehicles& Get() { return sHandler.Get(); }

private:
    static HandlerSlot<ITrafficVehicles> sHandler;
};

} // namespace ZarvoLib
