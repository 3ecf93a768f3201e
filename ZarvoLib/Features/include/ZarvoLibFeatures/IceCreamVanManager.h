#pragma once
// The ice-cream van feature's freezing field: while the van freezes traffic, vehicles within
// 60 m of it freeze. This form holds the van's position and the freezing time as a test or tool
// sets them.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class IceCreamVanManager {
public:
    static constexpr float KF_FREEZING_RADIUS = 60.0f;

    bool getIsFreezingTraffic() const { return mfFreezingTrafficTime > 0.0f; }
    // Strictly within 60 m of the van.
    bool InsideFreezingRadius(Microsoft::Xna::Framework::Vector3 position) const
    {
        return (mVanPosition - position).Length() < KF_FREEZING_RADIUS;
    }

    float mfFreezingTrafficTime = 0.0f;
    Microsoft::Xna::Framework::Vector3 mVanPosition;
};

} // namespace ZarvoLib
