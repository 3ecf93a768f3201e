#include "ZarvoLibTypes/VehicleTypes.h"

namespace ZarvoLib {

vystl::list<VehicleType> VehicleTypes::maTypes;

VehicleType* VehicleTypes::FindVehicle(const vystl::wstring& name)
{
    for (VehicleType& type : maTypes) {
        if (type.mName == name)
            return &type;
    }
    return maTypes.empty() ? nullptr : &maTypes.front();
}

VehicleType* VehicleTypes::AddVehicleType(const vystl::wstring& name)
{
    maTypes.emplace_back(name);
    return &maTypes.back();
}

} // namespace ZarvoLib
