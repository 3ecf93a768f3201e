#include "ZarvoLibWorld/VehicleCalls.h"

namespace ZarvoLib {

namespace {

// A game with no vehicles: the calls' defaults.
class NoVehicleCalls final : public IVehicleCalls { };

const NoVehicleCalls gNoVehicleCalls;
const IVehicleCalls* gpVehicleCalls = nullptr;

} // namespace

const IVehicleCalls* VehicleCalls::SetHandler(const IVehicleCalls* handler)
{
    const IVehicleCalls* replaced = gpVehicleCalls;
    gpVehicleCalls = handler;
    return replaced;
}

const IVehicleCalls& VehicleCalls::Get()
{
    return gpVehicleCalls != nullptr ? *gpVehicleCalls : gNoVehicleCalls;
}

} // namespace ZarvoLib
