#pragma once
// The world screen's player, traffic, parked vehicles and physics world, for the process. The
// world screen takes them as its own (WorldScreen::mPlayer, WorldScreen::mTrafficManager, ...);
// the world objects, the vehicles, the features and the HUD, which sit below it, reach them here.
// Static; main thread only.

#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/TrafficManager.h"

class b2World;

namespace ZarvoLib {

class WorldScreenObjects {
public:
    static int getNumEscaped() { return mTrafficManager.getNumEscaped(); }
    static int getNumTotalTraffic() { return mTrafficManager.getNumTotal(); }

    static inline Player mPlayer;
    static inline TrafficManager mTrafficManager;
    static inline ParkedVehicleManager mParkedVehicleManager;
    // The physics world; owned by the world screen, replaced at every stage load, restart and
    // try-again.
    static inline b2World* mPhysicsWorld = nullptr;
};

} // namespace ZarvoLib
