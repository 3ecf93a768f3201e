// Cuts arbitrary outlines into convex pieces and makes a physics shape of every piece the shape
// filter lets through, as the ground and the props do with the stage's outlines. The first byte
// picks how the rest is read: even, as pairs of 16-bit integers in ground pixels (many repeated
// and collinear points); odd, as pairs of raw 32-bit floats in metres (any value, NaN included).
// Every input must finish without fault: no pieces for outlines over 64 points, every piece a
// triangle, and Box2D never handed a piece it cannot make a polygon of.

#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <cstring>

#include "Check.h"
#include "FuzzTarget.h"
#include "ZarvoLibGeometry/PolygonHelper.h"
#include "ZarvoLibWorld/PhysicsShapes.h"

namespace {

using Box2D::XNA::Common::PolygonHelper;
using FuzzSupport::Check;
using Vector2 = PolygonHelper::Vector2;

vystl::vector<Vector2> ReadOutline(const uint8_t* data, size_t size)
{
    vystl::vector<Vector2> points;
    if (size == 0)
        return points;
    const bool raw = (data[0] & 1) != 0;
    const size_t stride = raw ? 8 : 4;
    for (size_t at = 1; at + stride <= size; at += stride) {
        if (raw) {
            float x, y;
            std::memcpy(&x, data + at, 4);
            std::memcpy(&y, data + at + 4, 4);
            points.emplace_back(x, y);
        } else {
            const auto x = static_cast<int16_t>(data[at] | data[at + 1] << 8);
            const auto y = static_cast<int16_t>(data[at + 2] | data[at + 3] << 8);
            points.emplace_back(static_cast<float>(x) / 8.0f, static_cast<float>(y) / 8.0f);
        }
    }
    return points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const vystl::vector<Vector2> outline = ReadOutline(data, size);
    const auto pieces = PolygonHelper::SplitIntoConvexPolys(outline);
    if (outline.size() > 64)
        Check(pieces.empty(), "an outline over 64 points gave pieces");
    for (const auto& piece : pieces) {
        Check(piece.size() == 3, "a piece is not a triangle");
        b2PolygonShape shape;
        if (ZarvoLib::PhysicsShapes::SetConvexPiece(shape, piece))
            Check(shape.m_count == 3, "an accepted triangle did not become a triangle");
    }
    return 0;
}
