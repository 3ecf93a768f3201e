/*
 * Passes calls made through the IVehicleCalls interface on to the vehicle they name, so that a
 * caller needs only a Vehicle pointer and the interface. Calls holds no state of its own: the
 * vehicle comes in as the first argument, and arguments and results go through unchanged. One
 * constant instance serves all callers and is handed out by VehicleWorldCalls. The two conversions
 * between Object and Vehicle are also made here, where the full class is known to the compiler.
 */
#include "VehicleWorldCalls.h"

#include "ZarvoLibVehicles/Vehicle.h"

namespace ZarvoLib {

namespace {

// Each call is the vehicle's member of the same name.
class Calls final : public IVehicleCalls {
public:
    // An implicit conversion to the base class; a null vehicle gives a null object.
    Object* AsObject(Vehicle* vehicle) const override { return vehicle; }
    // The static_cast makes no check at run time: the caller must already know that the object is
    // a vehicle, or using the result is undefined. Null stays null.
    Vehicle* AsVehicle(Object* object) const override { return static_cast<Vehicle*>(object); }

    // From here on the calls go straight through the pointer, so unlike the two conversions above
    // they need a vehicle that is not null.
    VehicleType* getVehicleType(Vehicle* vehicle) const override { return vehicle->getVehicleType(); }
    EVehicleState getCurrentState(Vehicle* vehicle) const override { return vehicle->getCurrentState(); }
    bool getIsCrashing(Vehicle* vehicle) const override { return vehicle->getIsCrashing(); }
    bool getIsShatteredState(Vehicle* vehicle) const override { return vehicle->getIsShatteredState(); }
    bool getIsAllowedEscape(Vehicle* vehicle) const override { return vehicle->getIsAllowedEscape(); }
    bool getIsUnloadable(Vehicle* vehicle) const override { return vehicle->getIsUnloadable(); }
    int getHealth(Vehicle* vehicle) const override { return vehicle->getHealth(); }
    bool getReadyToExplode(Vehicle* vehicle) const override { return vehicle->getReadyToExplode(); }
    bool IsGoldCar(Vehicle* vehicle) const override { return vehicle->IsGoldCar(); }
    bool IsGasTanker(Vehicle* vehicle) const override { return vehicle->IsGasTanker(); }
    bool IsDumpster(Vehicle* vehicle) const override { return vehicle->IsDumpster(); }

    void setQuickExplode(Vehicle* vehicle, bool quick) const override { vehicle->setQuickExplode(quick); }
    void setTreatLikeProp(Vehicle* vehicle, bool treat) const override { vehicle->setTreatLikeProp(treat); }
    void Ignite(Vehicle* vehicle, float seconds) const override { vehicle->Ignite(seconds); }
    void Explode(Vehicle* vehicle) const override { vehicle->Explode(); }
    void PrepareForEndSequence(Vehicle* vehicle) const override { vehicle->PrepareForEndSequence(); }
    void RemoveSkidReference(Vehicle* vehicle, Skid* skid) const override
    {
        vehicle->RemoveSkidReference(skid);
    }
    void UpdateSmashbreakerForces(Vehicle* vehicle, Vector3 centre, float inner, float outer, float force,
                                  int level, bool byPlayer, VehicleType* sourceType, bool doesDamage,
                                  const ObjectId* source) const override
    {
        vehicle->UpdateSmashbreakerForces(centre, inner, outer, force, level, byPlayer, sourceType,
                                          doesDamage, source);
    }

    void Draw(Vehicle* vehicle, Camera& camera) const override { vehicle->Draw(camera); }
    void AddBlobbyShadow(Vehicle* vehicle) const override { vehicle->AddBlobbyShadow(); }
    void DrawSmashbreaker(Vehicle* vehicle, Camera& camera) const override
    {
        vehicle->DrawSmashbreaker(camera);
    }
    void DrawIndicators(Vehicle* vehicle, Camera& camera) const override { vehicle->DrawIndicators(camera); }
    void DrawLights(Vehicle* vehicle, Camera& camera) const override { vehicle->DrawLights(camera); }
    void DrawHealth(Vehicle* vehicle, Camera& camera) const override { vehicle->DrawHealth(camera); }
    void DrawPuntDistance(Vehicle* vehicle, Camera& camera) const override
    {
        vehicle->DrawPuntDistance(camera);
    }
};

} // namespace

const IVehicleCalls& VehicleWorldCalls()
{
    // Built on the first call, so code that runs while other statics are still being set up can
    // ask for it as well. The reference stays valid until the program's statics are destroyed, and
    // callers don't own it.
    static const Calls sCalls;
    return sCalls;
}

} // namespace ZarvoLib
