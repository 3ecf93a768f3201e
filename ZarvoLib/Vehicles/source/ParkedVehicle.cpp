/*
 * Sets up a standing traffic vehicle at a given spot and angle, tells when it can be unloaded, and
 * finds one by its physics body through the parked vehicle manager.
 */
#include "ZarvoLibVehicles/ParkedVehicle.h"

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"

namespace ZarvoLib {

void ParkedVehicle::Construct(VehicleType* type, bool /*unused*/, Vector2 position, float degrees)
{
    Vehicle::Construct(type, false, static_cast<EType>(E_TYPE_TRAFFIC_VEHICLE | E_TYPE_PARKED_VEHICLE));
    TrafficVehicle::Initialise(type, false, ArrowId(-1, false));
    setPosition(Vector3(position.X, position.Y, 0.0f) / Ground::getGroundScale());
    // The angle can be set only once there is a body; 90 degrees goes in as about 1.57 radians.
    if (mpBody != nullptr)
        setRotation(Microsoft::Xna::Framework::MathHelper::ToRadians(degrees));
}

bool ParkedVehicle::getIsUnloadable()
{
    return meState == E_VEHICLE_STATE_VANISHED || meState == E_VEHICLE_STATE_SHATTERED;
}

TrafficVehicle* ParkedVehicle::FindVehicle(b2Body* body)
{
    return WorldScreenObjects::mParkedVehicleManager.Find(body);
}

} // namespace ZarvoLib
