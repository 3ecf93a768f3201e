/*
 * Works out the next step from the current point towards the desired one, slowing as it gets near.
 */
#include "ZarvoLibRendering/CameraDrift.h"

#include <algorithm>

namespace ZarvoLib {

CameraDrift::Vector3 CameraDrift::UpdateDrifting(const Vector3& current, const Vector3& desired)
{
    const Vector3 difference = desired - current;
    const float length = difference.Length();
    const float closeness = std::min(1.0f, std::max(0.0f, length / KF_FULL_SPEED_DISTANCE));
    // Squared for a soft arrival: at half of KF_FULL_SPEED_DISTANCE the speed is a quarter, before
    // the minimum applies.
    const float factor = closeness * closeness;
    mStep = length > 0.0001f ? Vector3::Normalize(difference) : difference;
    mStep = mStep * std::max(KF_MIN_STEP, mfSpeed * factor);
    // The minimum step could overshoot a close target, so the step then ends exactly on it.
    if (mStep.Length() > length)
        mStep = difference;
    mbDrifting = mStep.Length() > 0.0001f;
    return mStep;
}

} // namespace ZarvoLib
