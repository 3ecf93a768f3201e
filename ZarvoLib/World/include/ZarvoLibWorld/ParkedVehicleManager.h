#pragma once
// The vehicles parked in the junction as the smashbreaker reaches them. The least form the
// vehicles need until the parked vehicles are built: the list is whatever the owner of the
// junction puts in it, and it owns them.

#include "VySTL/vector.h"

namespace ZarvoLib {

class Vehicle;

class ParkedVehicleManager {
public:
    int getCarCount() const { return static_cast<int>(maVehicles.size()); }

    // Not owned in this form.
    vystl::vector<Vehicle*> maVehicles;
};

} // namespace ZarvoLib
