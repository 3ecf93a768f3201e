#pragma once
// The sports car: a feature that calls one "car_sports" into the junction at once, without a zoom
// (and, outside the timed mode, without a message). Whenever a car of that type crashes or
// explodes, called or not, the level's counters grow; a zudav the player caused (by the player's
// vehicle or smashbreaker) queues a voice-over line. Main thread only.

#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"

namespace ZarvoLib {

class Object;
class Vehicle;
class VehicleType;

class SportsCarManager : public SpecialVehicleFeature {
public:
    static constexpr float KF_SPAWN_DELAY = 0.0f;
    static constexpr float KF_SPEED_MPH = 50.0f;

    SportsCarManager() = default;
    ~SportsCarManager() override = default;

    // The sports car's vehicle type ("car_sports"); null while the types have none.
    static VehicleType* GetSportsCarType();

    // The called car is on its way or on the road and not crashing.
    bool getIsActive() const override;
    void Trigger() override;
    bool getCanZoom() const override { return false; }
    void ShowHUDMessage() override;

    // Every crashing vehicle and what it hit (may be null).
    void OnVehicleCrashed(const Vehicle* vehicle, const Object* other);
    // Every exploding vehicle's type.
    void OnVehicleExploded(const VehicleType* type);
};

} // namespace ZarvoLib
