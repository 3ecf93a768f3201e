#pragma once
// The world screen's player, traffic, parked vehicles and physics world, for the process. The
// world screen takes them as its own (WorldScreen::mPlayer, WorldScreen::mTrafficManager, ...);
// the world objects, the vehicles, the features and the HUD, which sit below it, reach them here.
// Static; main thread only.

#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibWorld/ParkedVehicleManager.h"
#include "ZarvoLibWorld/Player.h"
#include "ZarvoLibWorld/TrafficManager.h"

class b2World;

namespace ZarvoLib {

class WorldScreenObjects {
public:
    // The play area in metres (minimum x, minimum y, maximum x, maximum y).
    static constexpr Microsoft::Xna::Framework::Vector4 K_PLAY_RECTANGLE{-10.0f, 30.0f, 175.0f, 130.0f};

    // Strictly inside the play area less the margins (metres).
    static bool IsPointInPlayArea(Microsoft::Xna::Framework::Vector3 point, float marginX, float marginY)
    {
        const Microsoft::Xna::Framework::Vector4 r = K_PLAY_RECTANGLE;
        return r.X + marginX < point.X && point.X < r.Z - marginX && r.Y + marginY < point.Y &&
               point.Y < r.W - marginY;
    }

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
