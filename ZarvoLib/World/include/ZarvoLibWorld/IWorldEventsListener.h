#pragma once
// What the world's objects and the features tell the game above them as play goes on: a building
// whose health is to be shown or hidden, the distances, escapes, special vehicles, money bags,
// features and last-hurrah explosions the scoring record counts, the moments the achievements and
// the star awards count, and the called vans' escapes their features hear. The HUD, the scoring record, the achievements, the
// star awards and the features implement the events they need (the others do nothing) and add
// themselves to WorldEvents, which the simulation, the HUD and the scoring record tell.

#include "VySTL/string.h"

namespace ZarvoLib {

class ObjectId;
class Vehicle;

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
    // The pizza van or the bank van a feature called got away (the traffic removed it uncrashed).
    virtual void OnPizzaVanEscaped() { }
    virtual void OnBankVanEscaped() { }
    virtual void OnMoneyBagCollected() { }
    // The player's vehicle's first zudav of the stage hit traffic (not a prop, a barrier or
    // nothing): the smashbreaker is unlocked.
    virtual void OnPlayerFirstZudavIntoTraffic() { }
    // The features' moments the scoring record counts: a feature of that bonus kind starts its
    // score again (it was reset), a scoring feature was triggered, a wheel of fortune started, and
    // an arcade threshold was reached whose feature is a good one.
    virtual void OnFeatureScoreReset(int /*bonusType*/) { }
    virtual void OnScoringFeatureTriggered() { }
    virtual void OnWheelOfFortuneTriggered() { }
    virtual void OnGoodFeatureTriggeredByWheel() { }
    // The player's vehicle starts the stage: its vehicle number, which the scoring record keeps.
    virtual void OnPlayerVehicleStarted(int /*vehicleID*/) { }

    // The moments the achievements count, named as the achievements' handlers.
    virtual void OnPlayerSmashbreakerTriggered() { }
    virtual void OnPlayerSmashbreakerImpact() { }
    virtual void OnBankTruckSpawned() { }
    virtual void OnGoldCarScore(int /*score*/) { }
    virtual void OnFogStart() { }
    virtual void OnFogEnd() { }
    // The player's vehicle sank into the named hole or pool.
    virtual void OnHoleTriggered(const vystl::wstring& /*name*/) { }
    virtual void OnSuperFeaturePowerBar(int /*percent*/) { }
    virtual void OnZudavOver() { }
    virtual void OnAftermath(int /*multiplier*/) { }
    // The player's score changed to this (the star awards count it too).
    virtual void OnScoreUpdated(int /*score*/) { }
    virtual void OnZudavBreakerFired(int /*count*/) { }
    // The level's longest prop chain so far.
    virtual void OnDemolitionChain(int /*length*/) { }
    virtual void OnExplosionCombo(int /*count*/) { }
    // A traffic vehicle allowed to escape escaped.
    virtual void OnVehicleEscaped(const Vehicle* /*vehicle*/) { }

    // The star awards' moments: the arcade meter filled up to the threshold of that number.
    virtual void OnArcadeMeterFilled(int /*thresholds*/) { }

    // A vehicle the last hurrah set off exploded. The scoring record counts it, then tells the
    // count (OnVehiclesBlownUpByLastHurrah), which the star awards hear: they hear the count only
    // once it includes this vehicle, whatever order the listeners were added in.
    virtual void OnVehicleBlownUpByLastHurrah() { }
    virtual void OnVehiclesBlownUpByLastHurrah(int /*count*/) { }

protected:
    ~IWorldEventsListener() = default;
};

} // namespace ZarvoLib
