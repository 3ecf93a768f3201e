#pragma once
// The stage's ground polygons as the world reads them: 18 collision levels, the paths file's
// named polygons in level 1.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibWorld/CollisionLevel.h"
#include "ZarvoLibWorld/Polygon.h"

namespace ZarvoLib {

class Stage {
public:
    static constexpr int KI_NUM_COLLISION_LEVELS = 18;
    // The level that holds the paths file's named polygons.
    static constexpr int KI_GROUND_COLLISION_LEVEL = 1;

    Stage() : mCollisionLevels(KI_NUM_COLLISION_LEVELS) { }

    // The first polygon of collision level 1 whose name equals name exactly, or null.
    const Polygon* FindPolygon(const vystl::wstring& name) const;

    vystl::vector<CollisionLevel> mCollisionLevels;
};

} // namespace ZarvoLib
