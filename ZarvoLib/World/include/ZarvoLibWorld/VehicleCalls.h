#pragma once
// Where the world asks its vehicles: the vehicles' calls, or, without them, a game with no
// vehicles. Static; main thread only.

#include "ZarvoLibWorld/IVehicleCalls.h"
#include "ZarvoLibWorld/HandlerSlot.h"

namespace ZarvoLib {

class VehicleCalls {
public:
    // The calls given from now on (null: none); returns the ones they replace.
    static const IVehicleCalls* SetHandler(const IVehicleCalls* handler);
    static const IVehicleCalls& Get() { return sHandler.Get(); }

private:
    static HandlerSlot<const IVehicleCalls> sHandler;
};

} // namespace ZarvoLib
