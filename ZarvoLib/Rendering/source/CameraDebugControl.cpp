/*
 * Changes a camera position's distance and elevation from the first pad; the caller must rebuild
 * offset and matrix for the change to show.
 */
#include "ZarvoLibRendering/CameraDebugControl.h"

#include <algorithm>
#include <cmath>

#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibRendering/CameraPosition.h"

namespace ZarvoLib {

void CameraDebugControl::UpdateDEBUGZoom(CameraPosition* position)
{
    mpPosition = position;
    if (mpPosition == nullptr)
        return;
    const auto& pad = InputManager::GetPadState(Microsoft::Xna::Framework::PlayerIndex::One);
    const float y = pad.getThumbSticks().getRight().Y;
    const float right = pad.getTriggers().getRight();
    const float left = pad.getTriggers().getLeft();
    // Multiplying by the absolute value squares the stick but keeps its sign: -0.5 gives -0.25,
    // which raises the elevation by 0.25.
    mpPosition->mfElevation -= y * std::fabs(y);
    mpPosition->mfDistance += -2.0f * right * std::fabs(right) + 2.0f * left * std::fabs(left);
    mpPosition->mfDistance = std::max(mpPosition->mfDistance, KF_MIN_DISTANCE);
    mpPosition->mfElevation = std::clamp(mpPosition->mfElevation, KF_MIN_ELEVATION, KF_MAX_ELEVATION);
}

} // namespace ZarvoLib
