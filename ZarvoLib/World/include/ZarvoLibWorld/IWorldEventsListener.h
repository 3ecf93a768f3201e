#pragma once
// What the world's objects and the features tell the game above them as play goes on: a building
// whose health is to be shown or hidden, and the distances, escapes, special vehicles and money
// bags the scoring record counts. The HUD and the scoring record implement the events they need (the others do
// nothing) and add themselves to WorldEvents, which the simulation tells.

namespace ZarvoLib {

class ObjectId;

class IWorldEventsListener {
public:
    // A building with a physics body was set up in the stage, or has its health shown no more
    // (destroyed, or its stage unloaded).
    virtual void OnBuildingHealthShown(const ObjectId* /*building*/) { }
    virtual void OnBuildingHealthHidden(const ObjectId* /*building*/) { }
    // A special vehicle a feature called is on the road with its health shown, or has its health
    // shown no more (it exploded or crashed).
    virtual void OnSpecialVehicleHealthShown(const ObjectId* /*vehicle*/) { }
    virtual void OnSpecialVehicleHealthHidden(const ObjectId* /*vehicle*/) { }
    // The player's vehicle moved this far (m) in a step of driving, or of its afterflick.
    virtual void OnDistanceDriven(float /*metres*/) { }
    virtual void OnAfterflickDistanceMoved(float /*metres*/) { }
    // A traffic vehicle escaped the junction and counts as an escape.
    virtual void OnTrafficEscaped() { }
    virtual void OnSportsCarCrashed() { }
    virtual void OnSportsCarExploded() { }
    virtual void OnGoldCarCrashed() { }
    virtual void OnGoldCarExploded() { }
    virtual void OnAmbulanceCrashed() { }
    virtual void OnAmbulanceEscaped() { }
    virtual void OnMoneyBagCollected() { }
    // The player's vehicle starts crashing (a zudav), each time it does.
    virtual void OnPlayerStartedCrashing() { }

protected:
    ~IWorldEventsListener() = default;
};

} // namespace ZarvoLib
