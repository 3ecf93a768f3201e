#pragma once
// One player vehicle's unlock state in a player's saved record. Stream: "mName", then
// "meVehicleState"; a read fails on any byte left after it and then leaves the destination as it
// was (with the reason in reason, when not null).

#include <cstdint>
#include <string>

#include "VySTL/string.h"

namespace ZarvoLib {

class SerialisationHelper;

class PlayerVehicleData {
public:
    enum EVehicleState : std::int32_t {
        E_VEHICLE_STATE_LOCKED = 0,
        E_VEHICLE_STATE_UNLOCKED = 1, // not yet driven
        E_VEHICLE_STATE_DRIVEN = 2,
    };

    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerVehicleData& destination,
                                 std::string* reason = nullptr);

    // A player vehicle of the vehicle type table.
    vystl::wstring mName;
    EVehicleState meVehicleState = E_VEHICLE_STATE_LOCKED;
};

} // namespace ZarvoLib
