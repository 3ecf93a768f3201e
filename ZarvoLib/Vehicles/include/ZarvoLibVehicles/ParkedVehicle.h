#pragma once
// A traffic vehicle that stands still at a place of the stage: it never drives, swerves or makes a
// sound of its own, but it can be crashed, shunted and exploded like any other. The parked-vehicle
// manager owns it; it leaves only once it has vanished or shattered.

#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class ParkedVehicle : public TrafficVehicle {
public:
    ParkedVehicle() = default;

    using TrafficVehicle::Construct;
    // The type, a flag that is not used, the position in pixels of the stage's ground and the
    // heading in degrees: set up as a parked traffic vehicle (kind 0x420) with no arrow and placed
    // there, still.
    virtual void Construct(VehicleType* type, bool unused, Vector2 position, float degrees);

    bool getAllowedPlayAudio() override { return false; }
    bool getIsUnloadable() override;
    TrafficVehicle* FindVehicle(b2Body* body) override;
    void UpdateSwerving(StepTime /*step*/) override { }
    void UpdateCrashing() override { }
    void UpdateDriving() override { }
    using TrafficVehicle::Update;
    void Update(Vector4 focalArea, StepTime step) override { TrafficVehicle::Update(focalArea, step); }
};

} // namespace ZarvoLib
