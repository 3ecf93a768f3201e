#pragma once
// Where the traffic manager makes and asks its vehicles: the handler the vehicles give when the
// program starts, or, without one, vehicles that are never made (ITrafficVehicles' defaults).
// Static; main thread only.

#include "ZarvoLibWorld/ITrafficVehicles.h"

namespace ZarvoLib {

class TrafficVehicles {
public:
    // The handler that answers from now on (null: none); returns the one it replaces.
    static ITrafficVehicles* SetHandler(ITrafficVehicles* handler);
    static ITrafficVehicles& Get();
};

} // namespace ZarvoLib
