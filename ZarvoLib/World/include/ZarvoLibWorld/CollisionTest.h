#pragma once
// Geometric tests for traffic look-ahead, steering and the finale features.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"

namespace ZarvoLib {

class CollisionTest {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    // An oriented rectangle in the plane. Corners counter-clockwise for positive sizes; each axis
    // is scaled by the inverse square of its side, so a point projects onto axis k between
    // origin k and origin k + 1 exactly when it lies between the box's two sides across it.
    class OBB2D {
    public:
        // Centre (x, y); the side of length sizeB runs along the unit direction (dirX, dirY), the
        // side of length sizeA along (-dirY, dirX).
        void Set(float x, float y, float sizeA, float sizeB, float dirX, float dirY);
        // The separating-axis test for two rectangles (both boxes' axes).
        bool Overlaps(const OBB2D* other) const;
        // Whether neither of this box's axes separates the other box from it.
        bool overlaps1Way(const OBB2D* other) const;

        Vector2 maCorners[4];
        Vector2 maAxes[2];
        float mafOrigins[2] = {};
    };

    // A box as OBB2D::Set takes it: centre (x, y), the side of length sizeB along the unit
    // direction (dirX, dirY) and the side of length sizeA across it.
    struct BoxPlacement {
        float x, y, sizeA, sizeB, dirX, dirY;
    };
    // Whether the two boxes lie apart along one of their sides' directions by more than the
    // rounding of the corners OBB2D::Set works out (a thousandth of a metre plus a ten-thousandth
    // of the coordinates' size): then the two boxes set from them never overlap. Answers without
    // setting the boxes or dividing, so a caller asks it first; false where it cannot tell (boxes
    // close, touching or overlapping, or NaN in a placement).
    static bool AreApart(const BoxPlacement& a, const BoxPlacement& b);

    // Whether the segments p1-p2 and p3-p4 cross (end points count); on true the crossing point
    // goes to out. Parallel and collinear segments never cross and leave out alone.
    static bool LineSegmentIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, Vector2* out);
    static bool RayIntersectsSphere(Vector3 position, Vector3 direction, Vector3 centre, float radius);
    // The ray from a towards b and the ray from b towards a both hit the sphere: a sphere beyond
    // either end of the segment is missed.
    static bool LineSegmentIntersectsSphere(Vector3 a, Vector3 b, Vector3 centre, float radius);
    static bool LineSegmentIntersectsCircle(Vector2 a, Vector2 b, Vector2 centre, float radius);
};

} // namespace ZarvoLib
