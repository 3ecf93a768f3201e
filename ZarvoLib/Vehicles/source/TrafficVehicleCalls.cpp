/*
 * Creates the traffic manager's vehicles and answers its questions about them through one
 * interface object. Each creation call picks a class, makes it with its default constructor, sets
 * it up through Construct and hands back the raw pointer. Named kinds are looked up in a table,
 * with plain splined traffic as the fallback. The questions are passed straight to the vehicle,
 * those about lanes and splines after a cast to the splined class. The interface object keeps no
 * state of its own.
 */
#include "TrafficVehicleCalls.h"

#include "ZarvoLibVehicles/ParkedVehicle.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"

namespace ZarvoLib {

namespace {

// The class of each called special vehicle's kind name (exact comparison).
template <class T>
TrafficVehicleSplined* Make()
{
    // The vehicle isn't usable yet: NewSpecialVehicle still has to call Construct on it.
    return new T();
}

struct SpecialClass {
    const char16_t* mpKind;
    TrafficVehicleSplined* (*mpMake)();
};

// A new special class needs a row here, or its kind silently becomes plain splined traffic.
constexpr SpecialClass KA_SPECIAL_CLASSES[] = {
    {u"good_cops", &Make<TrafficGoodCop>},
    {u"ambulance", &Make<TrafficAmbulance>},
    {u"taxi", &Make<TrafficTaxi>},
    {u"bank", &Make<TrafficBankVan>},
    {u"gas", &Make<TrafficGasTanker>},
    {u"bulldozer", &Make<TrafficBulldozer>},
    {u"limo", &Make<TrafficLimo>},
    {u"pizza", &Make<TrafficPizzaVan>},
    {u"ice_cream", &Make<TrafficIceCreamVan>},
    {u"missile", &Make<TrafficMissileTruck>},
};

// Plain splined traffic for any other kind.
TrafficVehicleSplined* NewOfKind(const vystl::wstring& kind)
{
    for (const SpecialClass& row : KA_SPECIAL_CLASSES) {
        // Compares the text, not the pointers, and case counts: "taxi" matches its row, "Taxi"
        // falls through to the plain class.
        if (kind == row.mpKind)
            return row.mpMake();
    }
    return new TrafficVehicleSplined();
}

// The traffic manager asks these only of splined traffic (E_TYPE_SPLINED_TRAFFIC).
TrafficVehicleSplined* Splined(TrafficVehicle* vehicle)
{
    // The cast isn't checked at run time. Calling a splined method on a vehicle of another class
    // is undefined behaviour, so the caller must test the type first.
    return static_cast<TrafficVehicleSplined*>(vehicle);
}

const TrafficVehicleSplined* Splined(const TrafficVehicle* vehicle)
{
    return static_cast<const TrafficVehicleSplined*>(vehicle);
}

class Calls final : public ITrafficVehicles {
public:
    TrafficVehicle* NewTrafficVehicleSplined(bool special, TrafficSpline* spline, int splineIndex,
                                             VehicleType* type, float startDistance, float speedMPH,
                                             bool report, ArrowId arrow) override
    {
        // The flag chooses only between these two classes; the named kinds come through
        // NewSpecialVehicle.
        TrafficVehicleSplined* vehicle = special ? new TrafficSpecial() : new TrafficVehicleSplined();
        vehicle->Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
        return vehicle;
    }
    TrafficVehicle* NewSpecialVehicle(const vystl::wstring& kind, TrafficSpline* spline, int splineIndex,
                                      VehicleType* type, float startDistance, float speedMPH, bool report,
                                      ArrowId arrow) override
    {
        TrafficVehicleSplined* vehicle = NewOfKind(kind);
        vehicle->Construct(spline, splineIndex, type, startDistance, speedMPH, report, arrow);
        return vehicle;
    }
    // Placed by position and heading, so it takes no spline, start distance or speed.
    TrafficVehicle* NewTrafficVehicleBadCop(Vector3 position, float heading, VehicleType* type,
                                            ArrowId arrow) override
    {
        auto* vehicle = new TrafficVehicleBadCop();
        vehicle->Construct(position, heading, type, arrow);
        return vehicle;
    }

    ParkedVehicle* NewParkedVehicle(VehicleType* type, bool unused, Vector2 position, float degrees) override
    {
        auto* vehicle = new ParkedVehicle();
        vehicle->Construct(type, unused, position, degrees);
        return vehicle;
    }

    // This conversion and the next need the full class definitions, which are included here; a
    // caller with only forward declarations couldn't make them.
    Vehicle* GetVehicle(TrafficVehicle* vehicle) override { return vehicle; }
    TrafficVehicle* GetTrafficVehicle(ParkedVehicle* vehicle) override { return vehicle; }
    const ObjectId* getId(const TrafficVehicle* vehicle) override { return vehicle->getId(); }
    const ObjectId* getId(const Vehicle* vehicle) override { return vehicle->getId(); }
    Vector3 getPosition(TrafficVehicle* vehicle) override { return vehicle->getPosition(); }
    Object::EType getType(const TrafficVehicle* vehicle) override { return vehicle->getType(); }
    bool getIsCrashing(const TrafficVehicle* vehicle) override { return vehicle->getIsCrashing(); }
    VehicleType* getVehicleType(const TrafficVehicle* vehicle) override { return vehicle->getVehicleType(); }
    float TimeUntilEscaped(TrafficVehicle* vehicle) override { return vehicle->TimeUntilEscaped(); }
    void Update(TrafficVehicle* vehicle, Vector4 focalArea, StepTime step) override
    {
        vehicle->Update(focalArea, step);
    }
    void StopSnowSkids(TrafficVehicle* vehicle) override { vehicle->StopSnowSkids(); }

    float GetVehiclesDistanceAlongLane(TrafficVehicle* splined, int lane, bool startLane,
                                       float& entry) override
    {
        return Splined(splined)->GetVehiclesDistanceAlongLane(lane, startLane, entry);
    }
    TrafficSpline* getTrafficSpline(const TrafficVehicle* splined) override
    {
        return Splined(splined)->getTrafficSpline();
    }
    float getSplineDistance(const TrafficVehicle* splined) override
    {
        return Splined(splined)->getSplineDistance();
    }
};

} // namespace

ITrafficVehicles& TrafficVehicleCalls()
{
    // Built on the first call. The traffic vehicle's file asks for it while the program's globals
    // are still being initialised, and a global object here might not exist by then, as the order
    // between source files isn't fixed.
    static Calls sCalls;
    return sCalls;
}

} // namespace ZarvoLib
