#pragma once
// A damped two-dimensional spring with position limits per axis (a vehicle's body roll). Forces
// gather between updates and act once; each update integrates velocity then position.

#include "XnaFramework/Vector2.h"

namespace ZarvoLib {

class Spring2d {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // Every field 0: a spring that must be given its parameters before it is updated.
    Spring2d() = default;
    // mass divides the force; stiffness pulls back towards rest per unit of displacement;
    // damping drags per unit of velocity; minimum and maximum bound the position per axis.
    Spring2d(float mass, float stiffness, float damping, Vector2 minimum, Vector2 maximum);

    void AddForce(Vector2 force) { mForce += force; }
    // dt: seconds.
    void Update(float dt);
    Vector2 GetPosition() const { return mPosition; }
    Vector2 GetVelocity() const { return mVelocity; }
    // Force, acceleration, velocity and position back to 0; the parameters stay.
    void Reset();

private:
    void UpdateAxis(float dt, float& force, float& acceleration, float& velocity, float& position) const;

    Vector2 mForce;
    Vector2 mAcceleration;
    Vector2 mVelocity;
    Vector2 mPosition;
    float mfMass = 0.0f;
    float mfStiffness = 0.0f;
    float mfDamping = 0.0f;
    Vector2 mMinimum;
    Vector2 mMaximum;
};

} // namespace ZarvoLib
