#pragma once
// What the player's side of the world (the player, its touch steering and the smashbreaker's
// blast) asks of the player's vehicles, which the vehicles above the world implement: a new car of
// a type, the world object each vehicle is, and the player-vehicle operations and readings the
// player drives them by. Every call keeps the vehicle's own name (BasePlayerVehicle::UpdateLeaving,
// Vehicle::getIsCrashing, ...) and takes the vehicle first. The vehicles give their calls
// (PlayerVehicleCalls::SetHandler) from the file that defines the player vehicle's base, so every
// program that holds a player's vehicle holds them. Without them these defaults answer, as a game
// with no vehicles: no car is made, and since no vehicle can exist, the per-vehicle calls are
// never reached; they do nothing and answer no object, no smashbreaker, false.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class BasePlayerVehicle;
class Camera;
class Object;
class Smashbreaker;
class VehicleType;

class IPlayerVehicleCalls {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    IPlayerVehicleCalls() = default;
    IPlayerVehicleCalls(const IPlayerVehicleCalls&) = delete;
    IPlayerVehicleCalls& operator=(const IPlayerVehicleCalls&) = delete;

    // A new player's car of the type at the position, constructed and loaded (not yet reset);
    // the caller owns it. Null without the vehicles.
    virtual BasePlayerVehicle* CreatePlayerVehicle(VehicleType* /*type*/, Vector3 /*position*/) const
    {
        return nullptr;
    }
    // The world object the vehicle is: its position, body, life cycle and the object's own
    // operations are the object's.
    virtual Object* AsObject(BasePlayerVehicle* /*vehicle*/) const { return nullptr; }

    virtual void setStartPosition(BasePlayerVehicle* /*vehicle*/, Vector3 /*position*/) const { }
    virtual void setUnderPlayerControl(BasePlayerVehicle* /*vehicle*/, bool /*control*/) const { }
    virtual Smashbreaker* getSmashbreaker(BasePlayerVehicle* /*vehicle*/) const { return nullptr; }
    // Vehicle::getIsCrashing: the vehicle no longer drives.
    virtual bool getIsCrashing(BasePlayerVehicle* /*vehicle*/) const { return false; }
    // Vehicle::SetState(E_VEHICLE_STATE_EXPLODED), for a car the player leaves behind.
    virtual void SetStateExploded(BasePlayerVehicle* /*vehicle*/) const { }
    // Vehicle::getCurrentState() == E_VEHICLE_STATE_VANISHED: the car is gone from play.
    virtual bool getIsVanished(BasePlayerVehicle* /*vehicle*/) const { return false; }

    virtual void UpdateLeaving(BasePlayerVehicle* /*vehicle*/, StepTime /*step*/) const { }
    virtual void UpdatePaused(BasePlayerVehicle* /*vehicle*/) const { }
    virtual void TriggerPlayerVehicleNudge(BasePlayerVehicle* /*vehicle*/) const { }
    virtual void TriggerPlayerVehicleSmashbreaker(BasePlayerVehicle* /*vehicle*/, float /*radius*/,
                                                  float /*force*/, bool /*detonated*/, bool /*report*/) const
    {
    }
    virtual void OnSmashbreakerImpact(BasePlayerVehicle* /*vehicle*/, Vector3 /*push*/, float /*intensity*/,
                                      bool /*fromPlayer*/) const
    {
    }
    virtual bool getImpactingWithBarrier(BasePlayerVehicle* /*vehicle*/) const { return false; }
    virtual bool getIsAfterflickActive(BasePlayerVehicle* /*vehicle*/) const { return false; }
    virtual bool getIsSmashbreakerAfterflickActive(BasePlayerVehicle* /*vehicle*/) const { return false; }
    virtual bool getIsLeaving(BasePlayerVehicle* /*vehicle*/) const { return false; }

    virtual void Draw(BasePlayerVehicle* /*vehicle*/, Camera& /*camera*/) const { }
    virtual void AddBlobbyShadow(BasePlayerVehicle* /*vehicle*/) const { }
    virtual void DrawSmashbreaker(BasePlayerVehicle* /*vehicle*/, Camera& /*camera*/) const { }

protected:
    ~IPlayerVehicleCalls() = default;
};

} // namespace ZarvoLib
