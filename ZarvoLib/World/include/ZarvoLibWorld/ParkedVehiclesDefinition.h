#pragma once
// The vehicles parked on a stage before play, as its props file places them.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class ParkedVehicleInstance {
public:
    ParkedVehicleInstance(vystl::wstring name, Microsoft::Xna::Framework::Vector2 position, float rotation)
        : mName(std::move(name)), mPosition(position), mfRotation(rotation)
    {
    }

    // The vehicle type's name.
    vystl::wstring mName;
    // Pixels of the ground image.
    Microsoft::Xna::Framework::Vector2 mPosition;
    // As the props file gives it (degrees).
    float mfRotation;
};

class ParkedVehiclesDefinition {
public:
    // Nothing to prepare.
    void Prepare() { }
    void Clear() { maVehicles.clear(); }

    vystl::vector<ParkedVehicleInstance> maVehicles;
};

} // namespace ZarvoLib
