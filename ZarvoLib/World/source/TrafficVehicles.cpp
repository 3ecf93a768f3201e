#include "ZarvoLibWorld/TrafficVehicles.h"

namespace ZarvoLib {

namespace {

// No vehicle classes: nothing is made, and the queries' defaults answer.
class NoTrafficVehicles final : public ITrafficVehicles { };

NoTrafficVehicles gNoTrafficVehicles;
ITrafficVehicles* gpTrafficVehicles = nullptr;

} // namespace

ITrafficVehicles* TrafficVehicles::SetHandler(ITrafficVehicles* handler)
{
    ITrafficVehicles* replaced = gpTrafficVehicles;
    gpTrafficVehicles = handler;
    return replaced;
}

ITrafficVehicles& TrafficVehicles::Get()
{
    return gpTrafficVehicles != nullptr ? *gpTrafficVehicles : gNoTrafficVehicles;
}

} // namespace ZarvoLib
