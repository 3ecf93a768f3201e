#pragma once
// The path one traffic vehicle follows through the junction: a polyline of points with the
// distance along it and the heading of the segment leaving each point, queried by distance
// travelled. Positions are linear between points. Headings are atan2(dx, -dy): 0 towards -y,
// pi/2 towards +x. The stage builds splines in pixels and scales them to metres.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"

namespace ZarvoLib {

class SplineInfo;

struct SplinePoint {
    Microsoft::Xna::Framework::Vector3 mPosition;
    // Two further vectors carried with the point for the spline's users (z 0).
    Microsoft::Xna::Framework::Vector3 mA;
    Microsoft::Xna::Framework::Vector3 mB;
    // Length of the polyline from the first point to this one.
    float mfDistance = 0.0f;
    // Heading in radians of the segment leaving this point (the last point: the one reaching it).
    float mfRotation = 0.0f;
};

class TrafficSpline {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // Appends the point (x, y, 0) with the further vectors (ax, ay, 0) and (bx, by, 0), then
    // recomputes the distances and headings.
    void AddPoint(float x, float y, float ax, float ay, float bx, float by);
    void CalculateDistancesAndRotations();
    // The last point's distance; 0 for a spline without points.
    float getTotalLength() const;

    // The queries below need at least one point. Before the start: the first point; beyond the
    // end: the last.
    Vector3 PositionAlongSpline(float distance) const;
    // Constant along each segment.
    float GetRotationAlongSplineRadians(float distance) const;
    // rect is (left, top, right, bottom); left and top inclusive, right and bottom exclusive.
    bool IsPositionAlongSplineInRectangle(float distance, Vector4 rect) const;

    // The first distance at or after distance (sampled at about a hundredth of the spline) where
    // being inside rect equals inside: out and true; otherwise out = total length and false. A
    // spline without length finds nothing.
    bool GetNextIntersectionPoint(float distance, const Vector4* rect, bool inside, float& out) const;
    bool GetNextInPlayAreaPoint(float distance, const Vector4* rect, float& out) const;
    // The same against the world screen's play area; the flag has no effect.
    bool GetNextInPlayAreaPoint(float distance, bool unused, float& out) const;
    bool GetNextOutOfPlayAreaPoint(float distance, bool unused, float& out) const;
    // Backwards from distance to 0 (sampled the same way) where being inside rect equals inside:
    // out and true, or out = 0 and false.
    bool GetPreviousIntersectionPoint(float distance, const Vector4* rect, bool inside, float& out) const;
    // The same against the play area; the flag has no effect.
    bool GetPreviousIntersectionPoint(float distance, bool inside, bool unused, float& out) const;
    bool GetPreviousInPlayAreaPoint(float distance, bool unused, float& out) const;

    // A copy with every vector's z set to 0.
    TrafficSpline Clone() const;
    // A copy with the points in reverse order (each keeps its own further vectors), distances
    // and headings computed again.
    TrafficSpline GetReverseOfSpline() const;
    // The same copies written over out (another spline), whose storage is reused.
    void CloneInto(TrafficSpline& out) const;
    void ReverseInto(TrafficSpline& out) const;
    // Positions, further vectors and distances times s; headings unchanged.
    void Scale(float s);

    vystl::wstring mName;
    vystl::vector<SplinePoint> mPoints;
    // Carried for the spline's users; 30 after construction.
    float mfValue = 30.0f;
    // Indices of the stage's lanes where the spline starts and ends, -1 for none.
    int miStartLane = -1;
    int miEndLane = -1;
    // The stage's description of the path the spline was built from; not owned.
    const SplineInfo* mpSplineInfo = nullptr;

    // PositionAlongSpline at distances that mostly rise from one call to the next: the segment is
    // found by walking on from the last one's rather than by bisection, the same segment while the
    // points' distances rise along the spline (as the bisection needs them to). Its spline's
    // points must stay as they are while it is used.
    class RisingWalk {
    public:
        explicit RisingWalk(const TrafficSpline& spline) : mSpline(spline) { }
        Vector3 PositionAt(float distance);

    private:
        const TrafficSpline& mSpline;
        // The first point at or beyond the last distance (at least 1).
        size_t miEnd = 1;
        float mfLast = 0.0f;
    };

private:
    // The distance of point i + 1 and the heading of both ends of the segment from point i.
    void CalculateSegment(size_t i);
    // The position at the distance in the segment that ends at point end (at least 1).
    Vector3 PositionInSegment(size_t end, float distance) const;
    // left and top inclusive, right and bottom exclusive.
    static bool IsInRectangle(Vector3 p, const Vector4& rect);
    bool IsSearchable() const;
    bool IsInside(float distance, const Vector4& rect) const
    {
        return IsPositionAlongSplineInRectangle(distance, rect);
    }
};

} // namespace ZarvoLib
