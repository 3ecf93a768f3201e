#pragma once
// The gameplay features' states that world objects read.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/Ground.h"

namespace ZarvoLib {

class FeatureManager {
public:
    // An earthquake is in progress (the quake hole acts only then). No feature runs yet: false.
    static bool getIsQuaking() { return false; }
    // Where the sinkhole quake opens, in metres: (646, 640) pixels of the ground.
    static Microsoft::Xna::Framework::Vector3 getQuakePosition()
    {
        return {646.0f / Ground::getGroundScale(), 640.0f / Ground::getGroundScale(), 0.0f};
    }
};

} // namespace ZarvoLib
