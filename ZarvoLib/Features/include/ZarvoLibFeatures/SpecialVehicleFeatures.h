#pragma once
// What the traffic asks of the features that bring special vehicles into the junction (the
// ambulance, the pizza van, the bank van) and of the meteors: each feature's vehicle type, the
// feature told when its van got away, and (MeteorManager) the meteors now in the world. The
// special-vehicle features do not run yet: the stand-in state below has no types until a test or
// tool sets it.

#include "VySTL/vector.h"
#include "ZarvoLibFeatures/MeteorManager.h"

namespace ZarvoLib {

class Object;
class VehicleType;

// The base of the features that call one special vehicle.
class SpecialVehicleFeature {
public:
    virtual ~SpecialVehicleFeature() = default;
    // The feature's vehicle left the junction without crashing (counted in this form).
    virtual void Escaped() { ++miEscaped; }

    int miEscaped = 0;
};

class AmbulanceManager : public SpecialVehicleFeature {
public:
    // The ambulance feature's vehicle type; null while the feature has none.
    static VehicleType* GetAmbulanceType() { return mpAmbulanceType; }
    static inline VehicleType* mpAmbulanceType = nullptr;
};

class PizzaVanManager : public SpecialVehicleFeature {
public:
    static VehicleType* GetPizzaVanType() { return mpPizzaVanType; }
    static inline VehicleType* mpPizzaVanType = nullptr;
};

class BankVanManager : public SpecialVehicleFeature {
public:
    static VehicleType* GetBankVanType() { return mpBankVanType; }
    static inline VehicleType* mpBankVanType = nullptr;
};

} // namespace ZarvoLib
