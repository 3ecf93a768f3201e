#include "ZarvoLibWorld/TrafficVehicles.h"

namespace ZarvoLib {

namespace {

// No vehicle classes: nothing is made, and the queries' defaults answer.
class NoTrafficVehicles final : public ITrafficVehicles { };

NoTrafficVehicles gNoTrafficVehicles;

} // namespace

HandlerSlot<ITrafficVehicles> TrafficVehicles::sHandler{gNoTrafficVehicles};

ITrafficVehicles* TrafficVehicles::SetHandler(ITrafficVehicles* handler)
{
    return sHandler.Set(handler);
}

} // namespace ZarvoLib
