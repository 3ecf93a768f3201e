#pragma once
// What the traffic manager makes of and asks of its vehicles, whose classes sit in the vehicles'
// area above the world: the vehicles give their own answers (TrafficVehicles::SetHandler) when the
// program starts. Each member calls the vehicle class's own constructor or member of the same
// name. The parked-vehicle manager makes its parked vehicles here too. Without a handler no traffic
// or parked vehicle is made, so there is none to ask about; the queries'
// defaults answer as for no vehicle. Main thread only.

#include "VySTL/string.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class ParkedVehicle;
class TrafficSpline;
class TrafficVehicle;
class Vehicle;
class VehicleType;

class ITrafficVehicles {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    virtual ~ITrafficVehicles() = default;

    // New vehicles, each constructed (its class's Construct) before it is handed back; null
    // without a handler. Splined traffic on the spline (not owned) from the start distance (m)
    // at the speed (mph), a TrafficSpecial when special.
    virtual TrafficVehicle* NewTrafficVehicleSplined(bool /*special*/, TrafficSpline* /*spline*/,
                                                     int /*splineIndex*/, VehicleType* /*type*/,
                                                     float /*startDistance*/, float /*speedMPH*/,
                                                     bool /*report*/, ArrowId /*arrow*/)
    {
        return nullptr;
    }
    // The called special vehicle of the kind's class ("good_cops", "ambulance", "taxi", "bank",
    // "gas", "bulldozer", "limo", "pizza", "ice_cream", "missile"; exact names); plain splined
    // traffic for any other kind.
    virtual TrafficVehicle* NewSpecialVehicle(const vystl::wstring& /*kind*/, TrafficSpline* /*spline*/,
                                              int /*splineIndex*/, VehicleType* /*type*/,
                                              float /*startDistance*/, float /*speedMPH*/, bool /*report*/,
                                              ArrowId /*arrow*/)
    {
        return nullptr;
    }
    // The bad cops' car at the position (m), heading the angle (radians).
    virtual TrafficVehicle* NewTrafficVehicleBadCop(Vector3 /*position*/, float /*heading*/,
                                                    VehicleType* /*type*/, ArrowId /*arrow*/)
    {
        return nullptr;
    }

    // A parked vehicle of the type at the position (pixels of the stage's ground), heading the
    // angle (degrees); the bool is not used.
    virtual ParkedVehicle* NewParkedVehicle(VehicleType* /*type*/, bool /*unused*/, Vector2 /*position*/,
                                            float /*degrees*/)
    {
        return nullptr;
    }

    // The traffic vehicle as the vehicle it is (the vehicle's own calls are VehicleCalls').
    virtual Vehicle* GetVehicle(TrafficVehicle* /*vehicle*/) { return nullptr; }
    // The parked vehicle as the traffic vehicle it is.
    virtual TrafficVehicle* GetTrafficVehicle(ParkedVehicle* /*vehicle*/) { return nullptr; }
    virtual const ObjectId* getId(const TrafficVehicle* /*vehicle*/) { return nullptr; }
    virtual const ObjectId* getId(const Vehicle* /*vehicle*/) { return nullptr; }
    virtual Vector3 getPosition(TrafficVehicle* /*vehicle*/) { return {}; }
    virtual Object::EType getType(const TrafficVehicle* /*vehicle*/) { return Object::EType(); }
    virtual bool getIsCrashing(const TrafficVehicle* /*vehicle*/) { return false; }
    virtual VehicleType* getVehicleType(const TrafficVehicle* /*vehicle*/) { return nullptr; }
    virtual float TimeUntilEscaped(TrafficVehicle* /*vehicle*/) { return 0.0f; }
    // The per-step update with the focal area (left, top, right, bottom).
    virtual void Update(TrafficVehicle* /*vehicle*/, Vector4 /*focalArea*/, StepTime /*step*/) { }
    virtual void StopSnowSkids(TrafficVehicle* /*vehicle*/) { }

    // Of splined traffic (a vehicle whose type has E_TYPE_SPLINED_TRAFFIC).
    virtual float GetVehiclesDistanceAlongLane(TrafficVehicle* /*splined*/, int /*lane*/, bool /*startLane*/,
                                               float& /*entry*/)
    {
        return 0.0f;
    }
    virtual TrafficSpline* getTrafficSpline(const TrafficVehicle* /*splined*/) { return nullptr; }
    virtual float getSplineDistance(const TrafficVehicle* /*splined*/) { return 0.0f; }
};

} // namespace ZarvoLib
