#pragma once
// Lets pad one change the camera's distance and elevation while the world screen's debug-input
// switch is set: the right stick's vertical value lowers the elevation by y |y| each step, the
// triggers change the distance by 2 l |l| - 2 r |r|; the distance stays at 5 m or more and the
// elevation within 1 to 89 degrees.

namespace ZarvoLib {

struct CameraPosition;

struct CameraDebugControl {
    static constexpr float KF_MIN_DISTANCE = 5.0f;
    static constexpr float KF_MIN_ELEVATION = 1.0f;
    static constexpr float KF_MAX_ELEVATION = 89.0f;

    // Points the control at the position and applies one step of the pad to it.
    void UpdateDEBUGZoom(CameraPosition* position);

    // The position last controlled; null before the first debug step.
    CameraPosition* mpPosition = nullptr;
};

} // namespace ZarvoLib
