#pragma once
// The identity of a planned traffic vehicle and of its HUD arrow: a number from the arrow
// manager's counter and whether it is a special vehicle's (which keeps its arrow across waves).
// Two ids name the same vehicle when their numbers are equal; the flag takes no part.

#include <cstdint>

namespace ZarvoLib {

class ArrowId {
public:
    // The empty id: number 0, not special.
    ArrowId() = default;
    ArrowId(int32_t number, bool special) : miNumber(number), mbSpecialVehicle(special) { }

    ArrowId Clone() const { return *this; }
    int32_t getDEBUGValue() const { return miNumber; }
    bool getIsSpecialVehicle() const { return mbSpecialVehicle; }
    // This number minus the other's: 0 for the same vehicle.
    int CompareTo(const ArrowId& other) const
    {
        return static_cast<int>(static_cast<int64_t>(miNumber) - other.miNumber);
    }

private:
    int32_t miNumber = 0;
    bool mbSpecialVehicle = false;
};

} // namespace ZarvoLib
