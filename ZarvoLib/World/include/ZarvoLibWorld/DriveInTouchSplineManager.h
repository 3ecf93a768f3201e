#pragma once
// The drive-in touch path: before the player's vehicle has crashed, a held finger marks a point
// on the ground that the vehicle steers toward. It keeps that target, decides when a point may be
// one (6 m or more away, within 60 degrees of straight ahead) and when it has been reached, and
// holds the short input delay at the start of a stage. Main thread only.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/VertexTypes.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class DriveInTouchSplineManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum EState : int { E_STATE_IDLE = 0, E_STATE_HOLDING = 1 };

    // Input waits this long at a stage's start, a try-again and a drive-in-again (s).
    static constexpr float KF_INPUT_DELAY = 1.5f;
    // A target nearer than this is refused (m).
    static constexpr float KF_MIN_TARGET_DISTANCE = 6.0f;
    // A target further than this from straight ahead is refused (degrees).
    static constexpr float KF_MAX_TARGET_ANGLE = 60.0f;

    // Once per frame from the player's update, by the step's times.
    void Update(StepTime step);
    bool InputAllowed() const { return mfInputDelay <= 0.0f; }
    // Whether the point may become the target for the player's current vehicle.
    bool IsValidPoint(Vector3 point) const;
    // The held finger's point on the ground (negative coordinates clamped to 0).
    static Vector3 GetWorldHoldPoint();
    // A point in platform screen pixels on the ground: scaled to the console size, picked through
    // the camera, negative coordinates clamped to 0.
    static Vector3 ScreenToGround(Vector2 screenPoint);
    // Degrees from the vehicle's heading to the target, not wrapped; 0 with nothing to steer for.
    float GetDirectionAngleRelativeToPlayer() const;
    void OnDriveInAgain() { Restart(); }
    // Input delay 1.5 s, no target, not reached.
    void Restart()
    {
        mfInputDelay = KF_INPUT_DELAY;
        ClearTarget();
    }
    void ClearTarget()
    {
        mTarget = K_NO_TARGET;
        mbTargetReached = false;
    }
    // The path strip (four corners) and arrow head (three) toward the target, in world metres at
    // height 1; false when nothing is to be drawn.
    bool BuildPath(Vector3 strip[4], Vector3 arrow[3]) const;
    // The path and its arrow head in white over the world, through the view's plain effect and
    // the world camera, when BuildPath has one. Called by the world screen's effects on top.
    void Draw();

    static constexpr Vector3 K_NO_TARGET{-1.0f, -1.0f, 0.0f};

    int miState = E_STATE_IDLE;
    float mfInputDelay = 0.0f;
    Vector3 mTarget;
    bool mbTargetReached = false;
    // The strip (four) and the arrow head (three) of the last Draw.
    Microsoft::Xna::Framework::Graphics::VertexPositionColorTexture maVertices[7] = {};

private:
    void BuildVertices(const Vector3 strip[4], const Vector3 arrow[3]);
};

} // namespace ZarvoLib
