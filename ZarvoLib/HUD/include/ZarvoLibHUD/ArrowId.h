#pragma once
// The handle of one HUD arrow that announces an incoming vehicle: a number from the arrow
// manager's counter and whether it announces a special vehicle (which keeps its arrow across
// waves).

#include <cstdint>

namespace ZarvoLib {

class ArrowId {
public:
    ArrowId() = default;
    ArrowId(int32_t number, bool special) : miNumber(number), mbSpecialVehicle(special) { }

    int32_t getDEBUGValue() const { return miNumber; }
    bool getIsSpecialVehicle() const { return mbSpecialVehicle; }
    // 0 when both arrows have the same number (the special flag is not compared), else the sign
    // of the difference.
    int CompareTo(const ArrowId& other) const
    {
        return miNumber == other.miNumber ? 0 : (miNumber < other.miNumber ? -1 : 1);
    }

private:
    // -1: no arrow.
    int32_t miNumber = -1;
    bool mbSpecialVehicle = false;
};

} // namespace ZarvoLib
