#pragma once
// A stage's prop placements, in the order of its props file: each names its prop type by index
// into the stage's list of distinct prop type names and stands at a position in ground pixels
// (8 to the metre). The prop manager draws the i-th placement slightly in front of the ones
// before it, so the order matters.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class PropInstance {
public:
    PropInstance(int type, Microsoft::Xna::Framework::Vector2 position, bool hasCollision)
        : miType(type), mPosition(position), mbHasCollision(hasCollision)
    {
    }

    int miType;
    Microsoft::Xna::Framework::Vector2 mPosition;
    // False: scenery that is drawn but never collides.
    bool mbHasCollision;
};

class PropsDefinition {
public:
    // Removes every placement; the storage is kept.
    void Clear() { maProps.clear(); }

    vystl::vector<PropInstance> maProps;
};

} // namespace ZarvoLib
