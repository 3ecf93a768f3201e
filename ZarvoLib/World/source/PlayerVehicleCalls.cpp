/*
 * Holds the vehicle calls that Player works through; SetHandler returns the handler it replaces,
 * so a caller can put it back, and null brings back the defaults, so Get has an object to return.
 */
#include "ZarvoLibWorld/PlayerVehicleCalls.h"

namespace ZarvoLib {

namespace {

// A game with no vehicles: the calls' defaults.
class NoPlayerVehicleCalls final : public IPlayerVehicleCalls { };

const NoPlayerVehicleCalls gNoPlayerVehicleCalls;
const IPlayerVehicleCalls* gpPlayerVehicleCalls = nullptr;

} // namespace

const IPlayerVehicleCalls* PlayerVehicleCalls::SetHandler(const IPlayerVehicleCalls* handler)
{
    const IPlayerVehicleCalls* replaced = gpPlayerVehicleCalls;
    gpPlayerVehicleCalls = handler;
    return replaced;
}

const IPlayerVehicleCalls& PlayerVehicleCalls::Get()
{
    return gpPlayerVehicleCalls != nullptr ? *gpPlayerVehicleCalls : gNoPlayerVehicleCalls;
}

} // namespace ZarvoLib
