#pragma once
// The step by which the camera's look-at follows its desired look-at while no zoom, shake or
// animation runs. The step is per update, not scaled by time: at least 0.5 m, growing with the
// square of the distance (200 x (distance / 90)^2, so 2.47 m from 10 m away), and never past the
// target, which is taken at once when the step would overshoot.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

struct CameraDrift {
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_MIN_STEP = 0.5f;
    static constexpr float KF_FULL_SPEED_DISTANCE = 90.0f;

    // The step from current toward desired (metres); also kept in mStep.
    Vector3 UpdateDrifting(const Vector3& current, const Vector3& desired);

    // Whether the last step was longer than 0.0001 m.
    bool mbDrifting = false;
    Vector3 mStep;
    float mfSpeed = 200.0f;
};

} // namespace ZarvoLib
