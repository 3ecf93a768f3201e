#pragma once
// The vehicle type table. Rows are added in table order and never move or go away once added
// (a VehicleType* stays valid for the process).

#include "VySTL/list.h"
#include "VySTL/string.h"
#include "ZarvoLibTypes/VehicleType.h"

namespace ZarvoLib {

class VehicleTypes {
public:
    // The first row whose name equals name exactly (case counts); the first row when none does;
    // null while the table is empty.
    static VehicleType* FindVehicle(const vystl::wstring& name);
    // Appends a row; returns it.
    static VehicleType* AddVehicleType(const vystl::wstring& name);
    // Empties the table (tests that build their own rows).
    static void Clear() { maTypes.clear(); }

    // A list, so rows keep their addresses as the table grows.
    static vystl::list<VehicleType> maTypes;
};

} // namespace ZarvoLib
