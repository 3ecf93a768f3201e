#include "ZarvoLibLevel/Stage.h"

namespace ZarvoLib {

const Polygon* Stage::FindPolygon(const vystl::wstring& name) const
{
    for (const Polygon& polygon : mCollisionLevels[KI_GROUND_COLLISION_LEVEL].mPolygons) {
        if (polygon.mName == name)
            return &polygon;
    }
    return nullptr;
}

} // namespace ZarvoLib
