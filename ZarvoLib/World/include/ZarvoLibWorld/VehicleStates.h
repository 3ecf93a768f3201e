#pragma once
// The states of a vehicle's state machine and its ignition countdown. The vehicle takes these
// names as its own (Vehicle::EVehicleState, Vehicle::E_VEHICLE_STATE_BURNING,
// Vehicle::KF_TIME_TO_EXPLODE); the traffic and parked-vehicle managers and the player, which sit
// below the vehicles, read them here.

namespace ZarvoLib {

class VehicleStates {
public:
    enum EVehicleState : int {
        E_VEHICLE_STATE_DRIVING = 0,
        E_VEHICLE_STATE_CRASHED = 1,
        E_VEHICLE_STATE_BURNING = 2,
        E_VEHICLE_STATE_EXPLODED = 3,
        // No operation enters 4; the numbering keeps it.
        E_VEHICLE_STATE_UNUSED = 4,
        E_VEHICLE_STATE_VANISHING = 5,
        E_VEHICLE_STATE_VANISHED = 6,
        E_VEHICLE_STATE_FROZEN = 7,
        E_VEHICLE_STATE_SHATTERING = 8,
        E_VEHICLE_STATE_SHATTERED = 9,
        // No state (the state before freezing of a vehicle never frozen).
        E_VEHICLE_STATE_NONE = 10,
    };

    // The ignition countdown after fire damage, seconds.
    static constexpr float KF_TIME_TO_EXPLODE = 2.4f;
};

} // namespace ZarvoLib
