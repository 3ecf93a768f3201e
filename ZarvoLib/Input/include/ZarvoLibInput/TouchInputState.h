#pragma once
// The touches of the current update as the game sees them, in screen pixels: the taps, the
// touches that began, where a finger is held and where the last touch ended. While the input
// manager hides real input, no touches are reported. The lists are given room for
// KI_RESERVED_POINTS as the object is made, and each update's copies go into that room, so that
// touches in play make no heap call (more in one update grow them).

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class TouchInputState {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // More touches than a hand has fingers.
    static constexpr int KI_RESERVED_POINTS = 16;

    TouchInputState()
    {
        mTouchPoints.reserve(KI_RESERVED_POINTS);
        mTouchDownPoints.reserve(KI_RESERVED_POINTS);
    }

    // Replace the list with a copy of points (nothing is appended, despite the names).
    void AddTouchPoints(const vystl::vector<Vector2>& points) { mTouchPoints = points; }
    // Also counts the touches that began, for GetTouchesBegun.
    void AddTouchDownPoints(const vystl::vector<Vector2>& points)
    {
        mTouchDownPoints = points;
        muTouchesBegun += static_cast<unsigned>(points.size());
    }
    void AddHoldPoint(const Vector2& point) { mHoldPoint = point; }
    void AddTouchesEndedPoint(const Vector2& point) { mTouchesEndedPoint = point; }
    void SetRotation(float rotation) { mfRotation = rotation; }

    // 0 while real input is hidden.
    int GetNumTouchPoints() const;
    int GetNumTouchDownPoints() const;
    // index below the list's length.
    Vector2 GetTouchPoint(int index) const { return mTouchPoints[static_cast<size_t>(index)]; }
    Vector2 GetTouchDownPoint(int index) const { return mTouchDownPoints[static_cast<size_t>(index)]; }
    Vector2 GetHoldPoint() const { return mHoldPoint; }
    Vector2 GetTouchesEndedPoint() const { return mTouchesEndedPoint; }
    float GetRotation() const { return mfRotation; }
    // A finger is held at a point with both coordinates above 0, and real input is shown.
    bool IsHolding() const;
    // How many touches have begun so far (whether real input is shown or not). A screen that keeps
    // the count as it appears knows a tap for one that began before it: no touch has begun since.
    unsigned GetTouchesBegun() const { return muTouchesBegun; }
    // Whether a touch has begun since the count was the one given.
    bool HasTouchBegunSince(unsigned touchesBegun) const { return muTouchesBegun != touchesBegun; }

private:
    vystl::vector<Vector2> mTouchPoints;
    vystl::vector<Vector2> mTouchDownPoints;
    Vector2 mHoldPoint{-1.0f, -1.0f};
    Vector2 mTouchesEndedPoint{-1.0f, -1.0f};
    float mfRotation = 0.0f;
    unsigned muTouchesBegun = 0;
};

} // namespace ZarvoLib
