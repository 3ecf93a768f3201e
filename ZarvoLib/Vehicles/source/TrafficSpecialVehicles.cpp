#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace ZarvoLib {

void TrafficSpecial::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                               float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_NONE);
    SetEvasiveSwerve();
    setDoesTwinkle(true);
}

void TrafficAmbulance::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                 float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_NONE);
    SetEvasiveSwerve();
}

void TrafficBankVan::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                               float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_NONE);
    SetEvasiveSwerve();
    mbHealthDrain = true;
}

void TrafficPizzaVan::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_NONE);
    SetEvasiveSwerve();
    mbHealthDrain = true;
}

void TrafficLimo::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                            float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_LIMO);
    setDoesTwinkle(true);
    SetEvasiveSwerve();
}

void TrafficGasTanker::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                 float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_GAS_TANKER);
    setQuickExplode(true);
}

void TrafficMissileTruck::Construct(TrafficSpline* spline, int splineIndex, VehicleType* type,
                                    float startDistance, float speedMPH, bool report, ArrowId arrow)
{
    TrafficVehicleSplined::Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow,
                                     E_TYPE_NONE);
    mbHealthDrain = true;
}

} // namespace ZarvoLib
