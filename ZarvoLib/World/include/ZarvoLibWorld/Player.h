#pragma once
// The player's side of a running level, as far as the camera reads it so far: the player's
// vehicles and the one under control. A least form until the player is built: it holds the
// vehicles it is given and owns none of them. Main thread only.

#include "VySTL/vector.h"

namespace ZarvoLib {

class Object;

class Player {
public:
    bool getHasAVehicle() const { return !maVehicles.empty(); }
    // The vehicle at the current index; there must be one (getHasAVehicle).
    Object* getCurrentPlayerVehicle() const { return maVehicles[static_cast<size_t>(miCurrentVehicle)]; }
    // Appends a vehicle and puts it under control (not owned).
    void AddVehicleObject(Object* vehicle)
    {
        maVehicles.push_back(vehicle);
        miCurrentVehicle = static_cast<int>(maVehicles.size()) - 1;
    }
    // No vehicle.
    void Reset()
    {
        maVehicles.clear();
        miCurrentVehicle = -1;
    }

private:
    vystl::vector<Object*> maVehicles;
    int miCurrentVehicle = -1;
};

} // namespace ZarvoLib
