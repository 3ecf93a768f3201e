#pragma once
// The vehicles' answers to what the world asks of a vehicle; the vehicle gives them
// (VehicleCalls::SetHandler) when the program starts.

#include "ZarvoLibWorld/IVehicleCalls.h"

namespace ZarvoLib {

const IVehicleCalls& VehicleWorldCalls();

} // namespace ZarvoLib
