// The wave-traffic queries the HUD's arrows read: when a wave's vehicle comes on screen, whether it
// is on screen, whether it crashed or escaped.
#include "ZarvoLibWorld/WorldScreenObjects.h"

#include <cfloat>

#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/StageData.h"

namespace ZarvoLib {

Microsoft::Xna::Framework::Vector4 WorldScreenObjects::getFocalArea()
{
    const StageData* stage = PlayedStages::getCurrentStage();
    return stage != nullptr ? stage->mFocalArea : Microsoft::Xna::Framework::Vector4();
}

// Straight distance over speed, whatever the heading: 20 units at speed 10 give 2. FLT_MAX stands
// for no known time, when the arrow has no vehicle, the camera gives no distance or the vehicle
// hardly moves.
float WorldScreenObjects::TimeToWaveTrafficVehicleOnScreen(int wave, ArrowId arrow)
{
    const ObjectId* id = mTrafficManager.GetObjectIdFromArrowId(wave, arrow);
    float distance = 0.0f;
    // The null test comes first, so the position is asked for only with a real id.
    if (id == nullptr ||
        !WorldScreenCamera::mCamera.GetDistanceTo2dRectOnGround(mTrafficManager.CarPosition(id), distance))
        return FLT_MAX;
    const float speed = mTrafficManager.CarVelocity(id).Length();
    // The small limit keeps a standing vehicle from causing a division by zero.
    return speed <= 0.0001f ? FLT_MAX : distance / speed;
}

bool WorldScreenObjects::IsWaveTrafficVehicleOnScreen(int wave, ArrowId arrow)
{
    const ObjectId* id = mTrafficManager.GetObjectIdFromArrowId(wave, arrow);
    // An arrow with no vehicle counts as off screen.
    return id != nullptr && WorldScreenCamera::mCamera.IsPointOnscreen(mTrafficManager.CarPosition(id));
}

bool WorldScreenObjects::IsTrafficVehicleCrashedOrEscaped(int wave, ArrowId arrow)
{
    return mTrafficManager.IsTrafficVehicleCrashedOrEscaped(wave, arrow);
}

} // namespace ZarvoLib
