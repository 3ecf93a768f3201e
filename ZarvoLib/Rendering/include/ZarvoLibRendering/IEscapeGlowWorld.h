#pragma once
// What the escape glows ask of the game above the drawing layer: whether a vehicle is still in the
// traffic and where, whether it is crashing, whether glows are hidden now (the level is over or
// the game paused) and how far below the screen's bottom edge a glow may hang. The world screen
// gives its own (EscapeGlowManager::SetWorld).

#include "XnaFramework/Vector3.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class IEscapeGlowWorld {
public:
    virtual bool IsInTraffic(const ObjectId& id) const = 0;
    // The traffic vehicle's position, metres.
    virtual Microsoft::Xna::Framework::Vector3 CarPosition(const ObjectId& id) const = 0;
    // The object exists, is a vehicle and is crashing.
    virtual bool IsCrashing(const ObjectId& id) const = 0;
    virtual bool AreGlowsHidden() const = 0;
    // Pixels below the console's bottom edge a glow's box may reach.
    virtual float GetBottomOffset() const = 0;

protected:
    ~IEscapeGlowWorld() = default;
};

} // namespace ZarvoLib
