#include "ZarvoLibWorld/TrafficManager.h"

#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

Object* TrafficManager::FindVehicle(const ObjectId* id) const
{
    if (id == nullptr || !id->IsValid())
        return nullptr;
    for (Object* vehicle : maTrafficVehicles) {
        if (vehicle != nullptr && vehicle->getId()->CompareTo(*id) == 0)
            return vehicle;
    }
    return nullptr;
}

} // namespace ZarvoLib
