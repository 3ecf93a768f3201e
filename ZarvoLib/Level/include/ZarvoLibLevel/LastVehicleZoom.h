#pragma once
// The zoom on the last vehicle escaping a Zeru Rezi level, as far as the camera reads it so far:
// whether it has been triggered, and its timing. A least form until level play is built; nothing
// triggers it yet.

#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class LastVehicleZoom {
public:
    // Seconds of the zoom's move in, hold and move out.
    static constexpr float KF_LAST_VEHICLE_ZOOM_IN_TIME = 1.5f;
    static constexpr float KF_LAST_VEHICLE_ZOOM_HOLD_TIME = 0.5f;
    static constexpr float KF_LAST_VEHICLE_ZOOM_OUT_TIME = 2.0f;

    bool getIsTriggered() const { return mbTriggered; }
    // The vehicle the zoom follows; null while it follows none.
    const ObjectId* getLastVehicleEscapingId() const
    {
        return mLastVehicleEscapingId.IsValid() ? &mLastVehicleEscapingId : nullptr;
    }

    // Stand-in state until level play exists (tests and tools).
    bool mbTriggered = false;
    ObjectId mLastVehicleEscapingId;
};

} // namespace ZarvoLib
