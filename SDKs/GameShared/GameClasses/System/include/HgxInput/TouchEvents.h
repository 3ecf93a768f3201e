#pragma once
// The touch events gathered between two updates of the touch device, in screen pixels: the
// touches that ended as taps, the touches that began, where the finger is held ((-1, -1) when
// none is down), where the last touch ended, and the rotation. The platform game object keeps one
// and the application shell fills it; the touch device reads and clears the two lists. The lists
// are given room for KI_RESERVED_POINTS as the object is made (more in one update grow them).

#include "HgxInput/ITouchEventSource.h"

namespace HgxInput {

class TouchEvents final : public ITouchEventSource {
public:
    TouchEvents()
    {
        mTapPoints.reserve(KI_RESERVED_POINTS);
        mTapDownPoints.reserve(KI_RESERVED_POINTS);
    }

    void AddTapPoint(const Vector2& point) { mTapPoints.push_back(point); }
    void AddTapDownPoint(const Vector2& point) { mTapDownPoints.push_back(point); }
    void SetHoldPoint(const Vector2& point) { mHoldPoint = point; }
    void SetTouchesEndedPoint(const Vector2& point) { mTouchesEndedPoint = point; }
    void SetRotation(float rotation) { mfRotation = rotation; }

    const vystl::vector<Vector2>& GetTapPoints() const override { return mTapPoints; }
    const vystl::vector<Vector2>& GetTapDownPoints() const override { return mTapDownPoints; }
    Vector2 GetHoldPoint() const override { return mHoldPoint; }
    Vector2 GetTouchesEndedPoint() const override { return mTouchesEndedPoint; }
    float GetRotation() const override { return mfRotation; }
    // Empty the lists, keeping their storage.
    void ClearTapPoints() override { mTapPoints.clear(); }
    void ClearTapDownPoints() override { mTapDownPoints.clear(); }

private:
    vystl::vector<Vector2> mTapPoints;
    vystl::vector<Vector2> mTapDownPoints;
    Vector2 mHoldPoint{-1.0f, -1.0f};
    Vector2 mTouchesEndedPoint;
    float mfRotation = 0.0f;
};

} // namespace HgxInput
