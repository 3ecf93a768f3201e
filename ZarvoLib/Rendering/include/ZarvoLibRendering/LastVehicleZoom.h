#pragma once
// The zoom on the last vehicle escaping a Zeru Rezi level: when the vehicle that would use the last
// escape is less than a second from leaving (and no ambulance is escaping), the camera zooms on it
// in slow motion for at most 4 s of game time; if that vehicle crashes the camera zooms back at
// once. The world screen owns one (WorldScreen::mLastVehicleZoom) and updates it every frame of play;
// the camera, below it, takes the zoom's times.

#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class LastVehicleZoom {
public:
    // Seconds of the zoom's move in, hold and move out.
    static constexpr float KF_LAST_VEHICLE_ZOOM_IN_TIME = 1.5f;
    static constexpr float KF_LAST_VEHICLE_ZOOM_HOLD_TIME = 0.5f;
    static constexpr float KF_LAST_VEHICLE_ZOOM_OUT_TIME = 2.0f;
    // The zoom's longest life (game seconds) and how close to escaping its vehicle must be.
    static constexpr float KF_ZOOM_TIME = 4.0f;
    static constexpr float KF_TRIGGER_TIME = 1.0f;

    void Update();
    bool getIsTriggered() const { return mbTriggered; }
    // The vehicle followed; null when none.
    const ObjectId* getLastVehicleEscapingId() const
    {
        return mLastVehicleEscapingId.IsValid() ? &mLastVehicleEscapingId : nullptr;
    }

    float mfTimer = -1.0f;
    bool mbTriggered = false;
    ObjectId mLastVehicleEscapingId;
};

} // namespace ZarvoLib
