#pragma once
// What the traffic asks of the features that bring special vehicles into the junction (the
// ambulance, the pizza van, the bank van) and of the meteors: each feature's vehicle type, the
// feature told when its van got away, and the meteors now in the world. No feature runs yet: the
// stand-in state below has no types and no meteors until a test or tool sets it.

#include "VySTL/vector.h"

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

class MeteorManager {
public:
    // The meteors of the world (not owned); the traffic steers around those with a body.
    static vystl::vector<Object*>& GetMeteors() { return maMeteors; }
    static inline vystl::vector<Object*> maMeteors;
};

} // namespace ZarvoLib
