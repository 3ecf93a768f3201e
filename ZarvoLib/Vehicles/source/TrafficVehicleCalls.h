#pragma once
// The vehicles' answers to what the traffic manager makes of and asks of its vehicles; the
// traffic vehicle gives them (TrafficVehicles::SetHandler) when the program starts.

#include "ZarvoLibWorld/ITrafficVehicles.h"

namespace ZarvoLib {

ITrafficVehicles& TrafficVehicleCalls();

} // namespace ZarvoLib
