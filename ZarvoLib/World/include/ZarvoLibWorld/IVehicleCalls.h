#pragma once
// What the world (the traffic and parked-vehicle managers, a smashbreaker's blast) asks of a
// vehicle, whose class sits in the vehicles' area above the world: the world object each vehicle
// is, the vehicle each vehicle-owned object is, and the vehicle's operations and readings under
// its own names (Vehicle::Ignite, Vehicle::getCurrentState, ...), the vehicle passed first. The
// vehicles give their calls (VehicleCalls::SetHandler) from the file that defines the vehicle, so
// every program that holds any vehicle holds them. Without them these defaults answer, as a game
// with no vehicles: since no vehicle can exist, the per-vehicle calls are never reached; they do
// nothing and answer no object, no vehicle, no type, no state, zero and false. Main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/VehicleStates.h"

namespace ZarvoLib {

class Camera;
class Object;
class ObjectId;
class Skid;
class Vehicle;
class VehicleType;

class IVehicleCalls {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using EVehicleState = VehicleStates::EVehicleState;

    IVehicleCalls() = default;
    IVehicleCalls(const IVehicleCalls&) = delete;
    IVehicleCalls& operator=(const IVehicleCalls&) = delete;

    // The world object the vehicle is: its id, position, body, fades, life cycle and the object's
    // own operations (virtual or not) are the object's; deleting it goes through the object's
    // virtual destructor.
    virtual Object* AsObject(Vehicle* /*vehicle*/) const { return nullptr; }
    // The vehicle an object is, for an object whose kind has Object::E_TYPE_VEHICLE.
    virtual Vehicle* AsVehicle(Object* /*object*/) const { return nullptr; }

    virtual VehicleType* getVehicleType(Vehicle* /*vehicle*/) const { return nullptr; }
    virtual EVehicleState getCurrentState(Vehicle* /*vehicle*/) const
    {
        return VehicleStates::E_VEHICLE_STATE_NONE;
    }
    virtual bool getIsCrashing(Vehicle* /*vehicle*/) const { return false; }
    virtual bool getIsShatteredState(Vehicle* /*vehicle*/) const { return false; }
    virtual bool getIsAllowedEscape(Vehicle* /*vehicle*/) const { return false; }
    virtual bool getIsUnloadable(Vehicle* /*vehicle*/) const { return false; }
    virtual int getHealth(Vehicle* /*vehicle*/) const { return 0; }
    virtual bool getReadyToExplode(Vehicle* /*vehicle*/) const { return false; }
    virtual bool IsGoldCar(Vehicle* /*vehicle*/) const { return false; }
    virtual bool IsGasTanker(Vehicle* /*vehicle*/) const { return false; }
    virtual bool IsDumpster(Vehicle* /*vehicle*/) const { return false; }

    virtual void setQuickExplode(Vehicle* /*vehicle*/, bool /*quick*/) const { }
    virtual void setTreatLikeProp(Vehicle* /*vehicle*/, bool /*treat*/) const { }
    virtual void Ignite(Vehicle* /*vehicle*/, float /*seconds*/) const { }
    virtual void Explode(Vehicle* /*vehicle*/) const { }
    virtual void PrepareForEndSequence(Vehicle* /*vehicle*/) const { }
    virtual void RemoveSkidReference(Vehicle* /*vehicle*/, Skid* /*skid*/) const { }
    virtual void UpdateSmashbreakerForces(Vehicle* /*vehicle*/, Vector3 /*centre*/, float /*inner*/,
                                          float /*outer*/, float /*force*/, int /*level*/, bool /*byPlayer*/,
                                          VehicleType* /*sourceType*/, bool /*doesDamage*/,
                                          const ObjectId* /*source*/) const
    {
    }

    virtual void Draw(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void AddBlobbyShadow(Vehicle* /*vehicle*/) const { }
    virtual void DrawSmashbreaker(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void DrawIndicators(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void DrawLights(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void DrawHealth(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void DrawPuntDistance(Vehicle* /*vehicle*/, Camera& /*camera*/) const { }

protected:
    ~IVehicleCalls() = default;
};

} // namespace ZarvoLib
