#include "ZarvoLibWorld/VehicleCalls.h"

namespace ZarvoLib {

namespace {

// A game with no vehicles: the calls' defaults.
class NoVehicleCalls final : public IVehicleCalls { };

const NoVehicleCalls gNoVehicleCalls;

} // namespace

HandlerSlot<const IVehicleCalls> VehicleCalls::sHandler{gNoVehicleCalls};

const IVehicleCalls* VehicleCalls::SetHandler(const IVehicleCalls* handler)
{
    return sHandler.Set(handler);
}

} // namespace ZarvoLib
