#pragma once
// A traffic vehicle's model without a body or physics, carried across the screen by the tidal
// wave: after its start delay (simulation time) it slides along a screen direction by a fixed
// number of pixels per drawn frame while it turns over its rotation time, then keeps its final
// angle. It takes part in nothing else (no collisions, score or sound). Its owner creates it with
// `new`, updates it once per update and draws it once per drawn frame, and deletes it. Main thread
// only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class Model3D;

class DummyVehicle {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // The vehicle floats this high (metres) over the ground point under its screen position.
    static constexpr float KF_HEIGHT = 10.0f;

    // The model is not owned (it may be null: the vehicle then moves without drawing). Angles in
    // degrees, times in seconds.
    DummyVehicle(Model3D* model, Vector2 direction, Vector2 position, float speed, float startDelay,
                 float startRotation, float rotationChange, float rotationTime);

    // Advances the timelines by the simulation timestep; the start begins the turn.
    void Update();
    // Once started: one step along the direction, then the model drawn at its turned angle.
    void Draw();

    // Its start delay has passed: it moves and is drawn.
    bool getIsStarted() const { return mAnimator.IsFinished(miStartTimeline); }
    // The current turn angle, degrees.
    float GetRotationDegrees() { return mAnimator.GetFloat(miRotationTimeline); }

    Model3D* mpModel;
    Vector2 mDirection;
    Vector2 mPosition;
    float mfSpeed;
    Animator mAnimator;
    int miStartTimeline = -1;
    int miRotationTimeline = -1;
};

} // namespace ZarvoLib
