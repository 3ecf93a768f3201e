#pragma once
// The touches of one update on the host side, in screen pixels. The lists are given room for
// KI_RESERVED_POINTS as the object is made, so that touches in play make no heap call (more in
// one update grow them).

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

namespace ZarvoHarness {

class TouchInput {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // More touches than a hand has fingers.
    static constexpr int KI_RESERVED_POINTS = 16;

    TouchInput()
    {
        mTouchPoints.reserve(KI_RESERVED_POINTS);
        mTouchDownPoints.reserve(KI_RESERVED_POINTS);
    }

    void AddTouchPoint(const Vector2& point) { mTouchPoints.push_back(point); }
    void AddTouchDownPoint(const Vector2& point) { mTouchDownPoints.push_back(point); }
    void AddHoldPoint(const Vector2& point) { mHoldPoint = point; }
    void AddTouchesEndedPoint(const Vector2& point) { mTouchesEndedPoint = point; }
    void SetRotation(float rotation) { mfRotation = rotation; }
    // Empties both lists (keeping their storage); the points and the rotation stay.
    void Clear()
    {
        mTouchPoints.clear();
        mTouchDownPoints.clear();
    }

    const vystl::vector<Vector2>& GetTouchPoints() const { return mTouchPoints; }
    const vystl::vector<Vector2>& GetTouchDownPoints() const { return mTouchDownPoints; }
    Vector2 GetHoldPoint() const { return mHoldPoint; }
    Vector2 GetTouchesEndedPoint() const { return mTouchesEndedPoint; }
    float GetRotation() const { return mfRotation; }

private:
    vystl::vector<Vector2> mTouchPoints;
    vystl::vector<Vector2> mTouchDownPoints;
    Vector2 mHoldPoint;
    Vector2 mTouchesEndedPoint;
    float mfRotation = 0.0f;
};

} // namespace ZarvoHarness
