#pragma once
// One int for a player vehicle and its colour, as the vehicle-select pictures count them and as
// high scores and level records store the vehicle. The vehicle type table packs here, below the
// view; View::PackColouredVehicleId and View::UnpackColouredVehicleId, which the profile and the
// screens call, answer the same.

namespace ZarvoLib {

class ColouredVehicleIds {
public:
    // One int for a vehicle type id and a colour index: type + colour x 7, -1 for none. Only
    // reversible for vehicle type ids 0 to 6 (only player vehicles are packed).
    static int PackColouredVehicleId(int vehicleType, int colour);
    // -1 gives type -1 and colour 0.
    static void UnpackColouredVehicleId(int id, int& vehicleType, int& colour);
};

} // namespace ZarvoLib
