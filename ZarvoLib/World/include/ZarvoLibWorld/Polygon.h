#pragma once
// A named polygon of the stage's ground (sink areas, water, walls, the quake hole) or a force
// field, in ground pixels (8 per metre): callers turn world points into pixels before testing.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class Polygon {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    void Add(float x, float y) { mPoints.emplace_back(x, y); }

    // Winding-angle test: concave outlines and either winding order work; a point exactly on an
    // edge has no settled answer. A polygon without points contains nothing.
    bool PointInPolygon(const Vector2* point) const;
    // The centre of the points' bounding box; (0, 0) for a polygon without points.
    Vector2 GetBoundingBoxCentre() const;

    vystl::vector<Vector2> mPoints;
    vystl::wstring mName;
};

} // namespace ZarvoLib
