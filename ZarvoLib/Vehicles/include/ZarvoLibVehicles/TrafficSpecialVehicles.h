#pragma once
// The special vehicles the features call into the junction by kind name (see
// TrafficManager::SpawnSpecialVehicle): each sets its tuning fields when constructed and otherwise
// drives as splined traffic.

#include "ZarvoLibVehicles/TrafficVehicleSplined.h"

namespace ZarvoLib {

// "ambulance": evasive.
class TrafficAmbulance : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

// "bank": evasive, and it burns down once it stops driving.
class TrafficBankVan : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

// "pizza": evasive and burning.
class TrafficPizzaVan : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

// "limo": of kind limo, twinkling and evasive.
class TrafficLimo : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

// "gas": of kind gas tanker; it explodes quickly, with the gas explosion.
class TrafficGasTanker : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

// "missile": burning.
class TrafficMissileTruck : public TrafficSpecialVehicle {
public:
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
};

} // namespace ZarvoLib
