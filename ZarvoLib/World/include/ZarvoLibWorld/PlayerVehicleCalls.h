#pragma once
// Where the player's side of the world makes and drives the player's vehicles: the vehicles'
// calls, or, without them, a game with no vehicles. Static; main thread only.

#include "ZarvoLibWorld/IPlayerVehicleCalls.h"

namespace ZarvoLib {

class PlayerVehicleCalls {
public:
    // The calls given from now on (null: none); returns the ones they replace.
    static const IPlayerVehicleCalls* SetHandler(const IPlayerVehicleCalls* handler);
    static const IPlayerVehicleCalls& Get();
};

} // namespace ZarvoLib
