/*
 * Moves a point on two independent damped springs that pull it towards the origin, inside a
 * rectangle. Force gathers between steps; Update spends it on each axis and only then applies the
 * limits.
 */
#include "ZarvoLibPulse/Spring2d.h"

#include <cmath>

namespace ZarvoLib {

namespace {

// Accelerations below this are noise and become exactly 0, so a spring comes to rest.
constexpr float K_SMALLEST_ACCELERATION = 1e-10f;

} // namespace

Spring2d::Spring2d(float mass, float stiffness, float damping, Vector2 minimum, Vector2 maximum)
    : mfMass(mass), mfStiffness(stiffness), mfDamping(damping), mMinimum(minimum), mMaximum(maximum)
{
}

void Spring2d::UpdateAxis(float dt, float& force, float& acceleration, float& velocity, float& position) const
{
    // Pull and damping both use the position and velocity from before this step.
    force += -(mfStiffness * position) - mfDamping * velocity;
    acceleration = force / mfMass;
    if (std::fabs(acceleration) < K_SMALLEST_ACCELERATION)
        acceleration = 0.0f;
    // Velocity goes first because the position must move by the new velocity; swapping the two
    // lines changes every result.
    velocity += dt * acceleration;
    position += dt * velocity;
    // Without this a single push would act again on every later step.
    force = 0.0f;
}

void Spring2d::Update(float dt)
{
    UpdateAxis(dt, mForce.X, mAcceleration.X, mVelocity.X, mPosition.X);
    UpdateAxis(dt, mForce.Y, mAcceleration.Y, mVelocity.Y, mPosition.Y);
    // The limits stop the spring in that axis only.
    if (mPosition.X < mMinimum.X) {
        mPosition.X = mMinimum.X;
        mAcceleration.X = mVelocity.X = 0.0f;
    }
    if (mPosition.Y < mMinimum.Y) {
        mPosition.Y = mMinimum.Y;
        mAcceleration.Y = mVelocity.Y = 0.0f;
    }
    if (mPosition.X > mMaximum.X) {
        mPosition.X = mMaximum.X;
        mAcceleration.X = mVelocity.X = 0.0f;
    }
    if (mPosition.Y > mMaximum.Y) {
        mPosition.Y = mMaximum.Y;
        mAcceleration.Y = mVelocity.Y = 0.0f;
    }
}

void Spring2d::Reset()
{
    // Mass, stiffness, damping and limits stay as constructed.
    mForce = mAcceleration = mVelocity = mPosition = Vector2();
}

} // namespace ZarvoLib
