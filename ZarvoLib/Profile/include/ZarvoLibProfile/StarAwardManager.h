#pragma once
// Progress towards the level's star awards, told by the game's events. Static; main thread only.
// In this form it keeps the last count it was told.

namespace ZarvoLib {

class StarAwardManager {
public:
    // The level's count of vehicles blown up by the last hurrah.
    static void OnVehicleBlownUpByLastHurrah(int count) { miVehiclesBlownUpByLastHurrah = count; }
    static void OnScoreUpdated(int total) { miScore = total; }
    static void OnFellDownHole() { ++miFellDownHole; }
    static inline int miScore = 0;
    static inline int miFellDownHole = 0;

    static inline int miVehiclesBlownUpByLastHurrah = 0;
};

} // namespace ZarvoLib
