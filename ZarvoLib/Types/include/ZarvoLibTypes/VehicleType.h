#pragma once
// One vehicle type of the type table: its unique name, the key of every lookup.

#include "VySTL/string.h"

namespace ZarvoLib {

class VehicleType {
public:
    VehicleType() = default;
    explicit VehicleType(vystl::wstring name) : mName(std::move(name)) { }

    // For example "car_generic"; compared exactly.
    vystl::wstring mName;
};

} // namespace ZarvoLib
