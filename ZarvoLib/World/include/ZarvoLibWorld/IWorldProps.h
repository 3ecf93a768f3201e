#pragma once
// What the world's objects ask of the props of the stage being played, which the prop manager
// above the world keeps: each member calls the prop manager's member of the same name
// (PropManager::UpdateSmashbreaker). The prop manager gives the world screen's
// (WorldProps::SetHandler) when the program starts; without it there are no props, so a blast
// pushes none. Main thread only.

#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class ObjectId;

class IWorldProps {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    IWorldProps() = default;
    IWorldProps(const IWorldProps&) = delete;
    IWorldProps& operator=(const IWorldProps&) = delete;

    // One frame of a running blast from the source (its id and centre, the inner and outer radius
    // of its ring in metres, its force, whether the player fired it).
    virtual void UpdateSmashbreaker(const ObjectId* /*source*/, Vector3 /*centre*/, float /*inner*/,
                                    float /*outer*/, float /*force*/, bool /*byPlayer*/) const
    {
    }

protected:
    ~IWorldProps() = default;
};

} // namespace ZarvoLib
