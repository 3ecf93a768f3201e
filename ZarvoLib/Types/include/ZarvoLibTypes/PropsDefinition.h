#pragma once
// A stage's prop placements, in the order of its props file: each names its prop type by index
// into the stage's list of names and stands at a position in pixels of the ground image.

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
    bool mbHasCollision;
};

class PropsDefinition {
public:
    // Removes every placement; the storage is kept.
    void Clear() { maProps.clear(); }

    vystl::vector<PropInstance> maProps;
};

} // namespace ZarvoLib
