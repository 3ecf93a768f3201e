#include "ZarvoLibWorld/TrafficManager.h"

#include <algorithm>

#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

Model3D* TrafficManager::GetModel(const vystl::wstring& name)
{
    return ResourceManager::FindModelByFilename(name);
}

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

void TrafficManager::AddVehicleAboutToExplode(Vehicle* vehicle)
{
    if (std::find(maVehiclesAboutToExplode.begin(), maVehiclesAboutToExplode.end(), vehicle) ==
        maVehiclesAboutToExplode.end())
        maVehiclesAboutToExplode.push_back(vehicle);
}

void TrafficManager::RemoveVehicleFromAboutToExplodeList(const Vehicle* vehicle)
{
    const auto at = std::find(maVehiclesAboutToExplode.begin(), maVehiclesAboutToExplode.end(), vehicle);
    if (at != maVehiclesAboutToExplode.end())
        maVehiclesAboutToExplode.erase(at);
}

void TrafficManager::UpdateVehiclesAboutToExplode()
{
    mfTimeSinceLastExplosion += View::GetTimestep();
    for (size_t i = 0; i < maVehiclesAboutToExplode.size();) {
        Vehicle* vehicle = maVehiclesAboutToExplode[i];
        if (!vehicle->getIsPhysical()) {
            maVehiclesAboutToExplode.erase(maVehiclesAboutToExplode.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        if (vehicle->getReadyToExplode() && mfTimeSinceLastExplosion > KF_TIME_BETWEEN_EXPLOSIONS) {
            mfTimeSinceLastExplosion = 0.0f;
            maVehiclesAboutToExplode.erase(maVehiclesAboutToExplode.begin() + static_cast<ptrdiff_t>(i));
            vehicle->Explode();
            continue;
        }
        ++i;
    }
}

} // namespace ZarvoLib
