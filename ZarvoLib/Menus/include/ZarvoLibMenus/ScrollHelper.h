#pragma once
// Turns touch drags into a one-dimensional scroll position with momentum, rubber-band edges and
// optional snapping to fixed positions. It draws nothing: the owner calls Update once per frame and
// places its content at GetCurrentPosition. Positions are in design space (touch points arrive in
// screen pixels and go through the host's inverse global scale); velocities are design pixels per
// frame, so the decay and the thresholds apply per Update, except the snap glide, which runs on game
// time. Held by value; main thread only.

#include <cstddef>

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector4.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class ScrollHelper {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector4 = Microsoft::Xna::Framework::Vector4;

    // 0 scrolls along Y, any other value along X.
    enum EScrollDirection : int {
        E_SCROLL_VERTICAL = 0,
        E_SCROLL_HORIZONTAL = 1,
    };
    enum EState : int {
        E_STATE_TOUCHING = 0,
        E_STATE_MOVING_TO_TARGET = 1,
        E_STATE_MOVING = 2,
        E_STATE_WAITING = 3,
    };

    // While dragging, the position may pass a bound by this share of the overshoot size.
    static constexpr float KF_OVERSHOOT_FACTOR = 0.3f;
    // Share of the excess pulled back per frame.
    static constexpr float KF_PULL = 0.3f;
    static constexpr float KF_DECAY = 0.9f;
    static constexpr float KF_SNAP_SPEED = 20.0f;
    static constexpr float KF_STOP_SPEED = 0.01f;
    static constexpr float KF_SNAP_SECONDS = 0.3f;
    static constexpr float KF_SCROLLING_SPEED = 0.03f;

    ScrollHelper();

    // Room for count snap points, made at the owner's load so that a Construct with up to that
    // many copies them without a heap call.
    void ReserveSnapPoints(std::size_t count) { maSnapPoints.reserve(count); }
    // Reconfigures the helper: waiting at the start position, the whole screen as touch area, a
    // fresh snap timeline.
    void Construct(float overshootSize, float startPosition, float minPosition, float maxPosition,
                   EScrollDirection direction, const vystl::vector<float>& snapPoints);
    // Runs the state machine once.
    void Update();
    void Destruct() { mAnimator.ClearAllTimelines(); }

    float GetCurrentPosition() const { return mfCurrentPosition; }
    // State and velocity unchanged.
    void SetCurrentPosition(float position) { mfCurrentPosition = position; }
    void StopMovement();
    bool GetIsScrolling() const;
    bool GetIsScrollingLeft() const;
    bool GetIsScrollingRight() const;
    // The snap point nearest the current position by | |position| - |snap| | (first on ties); 0
    // without snap points.
    int GetTargetIndex() const;
    // Touch-down point 0 of this frame in design space when it lies inside the touch area, else 0.
    Vector2 GetScaledTouchDownPoint() const;
    // The held point in design space when a hold is active inside the touch area, else 0.
    Vector2 GetScaledHoldPoint() const;

    // The range the position settles in; a list that grows or shrinks moves its lower end.
    float getMinPosition() const { return mfMinPosition; }
    void setMinPosition(float position) { mfMinPosition = position; }
    float getMaxPosition() const { return mfMaxPosition; }
    int getState() const { return miState; }
    float getVelocity() const { return mfVelocity; }
    int getTargetSnapIndex() const { return miTargetSnapIndex; }
    // (left, top, right, bottom) in screen pixels; a point is inside when strictly between.
    void setTouchArea(Vector4 area) { mTouchArea = area; }
    Vector4 getTouchArea() const { return mTouchArea; }

private:
    float Axis(Vector2 point) const { return meDirection == E_SCROLL_VERTICAL ? point.Y : point.X; }
    bool IsInsideTouchArea(Vector2 point) const;
    // A touch-down inside the area starts (or re-anchors) a drag; true when it did.
    bool TryStartDrag();
    // Moves by the finger's step from the last touch point, with the soft edges of a drag.
    void DragTo(Vector2 point);
    static Vector2 ToDesign(Vector2 point);

    EScrollDirection meDirection = E_SCROLL_HORIZONTAL;
    int miState = E_STATE_WAITING;
    float mfOvershootSize = 0.0f;
    Vector2 mLastTouchPoint;
    float mfMinPosition = 0.0f;
    float mfMaxPosition = 0.0f;
    float mfVelocity = 0.0f;
    float mfCurrentPosition = 0.0f;
    int miTargetSnapIndex = 0;
    Vector4 mTouchArea;
    vystl::vector<float> maSnapPoints;
    Animator mAnimator;
    int miSnapTimeline = -1;
};

} // namespace ZarvoLib
