#pragma once
// The finale super features' states that world objects read. No finale runs yet: every query
// answers that none plays and nothing is hit.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

namespace ESuperFeature {
enum ESuperFeature : int {
    E_UFO = 0,
    E_TORNADO = 1,
    E_PLANE = 2,
    E_METEOR = 3,
    E_TIDAL_WAVE = 4,
    E_MONSTER = 5,
};
} // namespace ESuperFeature

class SuperFeatureManager {
public:
    static bool getIsPlayingTornado() { return false; }
    static bool getIsPlayingUFO() { return false; }
    static bool getIsPlayingPlane() { return false; }
    static bool getIsPlayingMeteor() { return false; }
    static bool getIsPlayingTidalWave() { return false; }
    static bool getIsPlayingMonster() { return false; }
    // Whether a playing super feature of that kind hits the point (metres).
    static bool HasHitPosition(const Microsoft::Xna::Framework::Vector3& /*position*/,
                               ESuperFeature::ESuperFeature /*feature*/)
    {
        return false;
    }
};

} // namespace ZarvoLib
