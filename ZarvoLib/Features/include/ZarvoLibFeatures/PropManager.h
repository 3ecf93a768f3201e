#pragma once
// The junction's props as the world's blasts reach them. The props come with their own work;
// until then a blast finds none.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibWorld/ObjectId.h"

namespace ZarvoLib {

class PropManager {
public:
    // A running blast from the source (its id and centre, the inner and outer radius of its ring
    // in metres, its force, whether the player fired it) pushes the props in its ring.
    void UpdateSmashbreaker(const ObjectId* /*source*/, Microsoft::Xna::Framework::Vector3 /*centre*/,
                            float /*inner*/, float /*outer*/, float /*force*/, bool /*byPlayer*/)
    {
        ++miBlastUpdates;
    }

    int miBlastUpdates = 0;
};

} // namespace ZarvoLib
