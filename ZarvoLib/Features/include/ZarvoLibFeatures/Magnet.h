#pragma once
// The magnet feature: while it is turned on, traffic is pulled towards the player's vehicle.
// This form holds its two flags as a test or tool sets them.

namespace ZarvoLib {

class Magnet {
public:
    // The feature runs (objects then run their magnet update).
    bool getIsActive() const { return mbActive; }
    // The magnet pulls.
    bool getIsMagnetTurnedOn() const { return mbTurnedOn; }

    bool mbActive = false;
    bool mbTurnedOn = false;
};

} // namespace ZarvoLib
