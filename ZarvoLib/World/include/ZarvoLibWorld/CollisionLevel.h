#pragma once
// One of a stage's collision levels: its list of ground polygons.

#include "VySTL/vector.h"
#include "ZarvoLibWorld/Polygon.h"

namespace ZarvoLib {

class CollisionLevel {
public:
    vystl::vector<Polygon> mPolygons;
};

} // namespace ZarvoLib
