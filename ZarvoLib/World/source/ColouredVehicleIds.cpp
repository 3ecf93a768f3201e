/*
 * Packs a vehicle type from 0 to 6 and a colour index into one number and back: type 3 in colour 2
 * is 3 + 2 * 7 = 17, while -1 stays -1.
 */
#include "ZarvoLibWorld/ColouredVehicleIds.h"

namespace ZarvoLib {

int ColouredVehicleIds::PackColouredVehicleId(int vehicleType, int colour)
{
    return vehicleType == -1 ? -1 : vehicleType + colour * 7;
}

void ColouredVehicleIds::UnpackColouredVehicleId(int id, int& vehicleType, int& colour)
{
    if (id == -1) {
        vehicleType = -1;
        colour = 0;
        return;
    }
    colour = id / 7;
    vehicleType = id - colour * 7;
}

} // namespace ZarvoLib
