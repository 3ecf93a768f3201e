#pragma once
// Turns the player's finger (or pad 0's left stick) into an angle dragged around a pivot point,
// the speed at release, and whether the release was a swipe: a touch that turned more than 40
// degrees around the pivot in one direction at more than 100 degrees per second on average. The
// released speed then decays by 0.88 a frame. Angles in degrees, growing clockwise on the screen
// (y down); points in the virtual screen. Main thread only.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class SwipeHelper {
public:
    static constexpr float KF_SWIPE_MIN_ANGLE = 40.0f;
    static constexpr float KF_SWIPE_MIN_SPEED = 100.0f;

    // Idle, everything zero, the pivot as given.
    void Clear(Microsoft::Xna::Framework::Vector2 pivot);
    // One frame of tracking; the time advances by the game timestep (dt is not used).
    void Update(float dt);
    bool getIsTracking() const { return miState == 1; }

    int miState = 0;
    Microsoft::Xna::Framework::Vector2 mStartPoint;
    Microsoft::Xna::Framework::Vector2 mLastPoint;
    Microsoft::Xna::Framework::Vector2 mPivot;
    float mfTime = 0.0f;
    float mfTotalAngle = 0.0f;
    float mfAngleDelta = 0.0f;
    float mfAngularSpeed = 0.0f;
    // The latest release was a swipe; only the owner clears it.
    bool mbSwiped = false;
};

} // namespace ZarvoLib
