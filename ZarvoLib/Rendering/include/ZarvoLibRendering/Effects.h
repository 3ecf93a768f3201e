#pragma once
// The visual effects a world object owns and deletes: explosion, fires, smoke (also the landing
// puff), splash, debris and twinkles. The twinkles keep what they are handed and draw nothing.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/Debris.h"
#include "ZarvoLibRendering/Explosion.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/Impacts.h"

namespace ZarvoLib {

// The glints on an untouched object (a feature's target): where and how they sparkle follows the
// object's box.
class Twinkles {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    void Update(const Vector3& position, const Vector3& dimensions, const Vector3& forward,
                const Vector3& right, float /*unused*/)
    {
        mPosition = position;
        mDimensions = dimensions;
        mForward = forward;
        mRight = right;
        ++miUpdates;
    }

    Vector3 mPosition;
    Vector3 mDimensions;
    Vector3 mForward;
    Vector3 mRight;
    int miUpdates = 0;
};

} // namespace ZarvoLib
