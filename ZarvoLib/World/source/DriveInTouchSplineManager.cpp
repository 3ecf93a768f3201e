/*
 * Turns a held finger into a point on the ground for the player's vehicle to drive to, and draws
 * the path there. Update stores the held point as the target when IsValidPoint accepts it and
 * marks it reached once the vehicle is close. From that target and flag,
 * GetDirectionAngleRelativeToPlayer gives the steering angle and Draw builds and shows a strip
 * with an arrow head. Negative target coordinates mean that there is no target.
 */
#include "ZarvoLibWorld/DriveInTouchSplineManager.h"

#include <algorithm>
#include <cmath>

#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Plane.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/IPauseButtonQuery.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"

namespace ZarvoLib {

namespace Graphics = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;

namespace {

// The path starts this far ahead of the vehicle and stops this far short of the target (m).
constexpr float KF_PATH_START = 4.0f;
// This is also the length of the arrow head, which fills the gap between the end of the strip and
// the target.
constexpr float KF_PATH_END = 5.36f;
// The target is reached once the path is shorter than this (m).
constexpr float KF_REACHED_LENGTH = 1.0f;
// Past this y the vehicle has left the junction's drive-in (m).
constexpr float KF_NO_STEER_Y = 225.0f;
constexpr float KF_PATH_HALF_WIDTH = 1.0f;
constexpr float KF_ARROW_HALF_WIDTH = 2.4f;
constexpr float KF_PATH_HEIGHT = 1.0f;

// Degrees from the -y axis to the direction, positive toward +x.
float AngleFromUp(Microsoft::Xna::Framework::Vector2 direction)
{
    // Rounding can push a unit vector's part just past 1, where acos gives no number, hence the
    // clamp. Up the screen, (0, -1), gives 0, (1, 0) gives 90 and (-1, 0) gives -90.
    const float angle = MathHelper::ToDegrees(std::acos(std::clamp(-direction.Y, -1.0f, 1.0f)));
    return direction.X < 0.0f ? -angle : angle;
}

// The vehicle's heading in 2D: the "down" row of its rotation about z.
Microsoft::Xna::Framework::Vector2 Heading(const Object* vehicle)
{
    const Microsoft::Xna::Framework::Vector3 at = vehicle->getAt();
    return Microsoft::Xna::Framework::Vector2(at.X, at.Y);
}

Microsoft::Xna::Framework::Vector2 DriveInFlat(Microsoft::Xna::Framework::Vector3 v)
{
    return Microsoft::Xna::Framework::Vector2(v.X, v.Y);
}

// The world object the player's current vehicle is; the player must have one.
Object* CurrentVehicle(const Player& player)
{
    return PlayerVehicleCalls::Get().AsObject(player.getCurrentPlayerVehicle());
}

} // namespace

DriveInTouchSplineManager::Vector3 DriveInTouchSplineManager::GetWorldHoldPoint()
{
    return ScreenToGround(InputManager::mTouchInputState.GetHoldPoint());
}

DriveInTouchSplineManager::Vector3 DriveInTouchSplineManager::ScreenToGround(Vector2 hold)
{
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    // Scales the touch from screen size to console size: with a console 1280 wide on a screen 1920
    // wide, x = 960 becomes 640. When the host reports no size the point is used as it is, which
    // also avoids dividing by zero.
    if (width > 0.0f && height > 0.0f) {
        hold.X *= static_cast<float>(HostScreen::getConsoleWidth()) / width;
        hold.Y *= static_cast<float>(HostScreen::getConsoleHeight()) / height;
    }
    Vector3 point = WorldScreenCamera::ScreenToPickedWorldPosition(hold);
    // Negative coordinates stand for no target, so a pick past the zero edges is moved onto them.
    point.X = std::max(point.X, 0.0f);
    point.Y = std::max(point.Y, 0.0f);
    return point;
}

// Accepts a point that is far enough from the vehicle and inside a cone around its heading. The
// cone turns with the vehicle, so a point refused now may be accepted later in a turn.
bool DriveInTouchSplineManager::IsValidPoint(Vector3 point) const
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!player.getHasAVehicle())
        return false;
    Object* vehicle = CurrentVehicle(player);
    const Vector2 offset = DriveInFlat(point) - DriveInFlat(vehicle->getPosition());
    const float distance = offset.Length();
    // Besides refusing points too close to steer by, this keeps the division below away from a
    // zero length.
    if (distance < KF_MIN_TARGET_DISTANCE)
        return false;
    const Vector2 d = offset / distance;
    const Vector2 h = Heading(vehicle);
    float angle = MathHelper::ToDegrees(std::acos(std::clamp(d.X * h.X + d.Y * h.Y, -1.0f, 1.0f)));
    if (d.X < 0.0f)
        angle = -angle;
    return angle >= -KF_MAX_TARGET_ANGLE && angle <= KF_MAX_TARGET_ANGLE;
}

void DriveInTouchSplineManager::Update(StepTime step)
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!player.getIsCurrentVehicleDriving())
        return;
    if (mfInputDelay > 0.0f)
        mfInputDelay -= step.mfSimTimestep;
    const bool holding = InputManager::mTouchInputState.IsHolding() && !IsPauseButtonHolding();

    if (miState == E_STATE_HOLDING) {
        // Cleared on each held step and worked out again at the end of this update, so moving the
        // finger further away sets the vehicle going again.
        mbTargetReached = false;
        if (holding) {
            const Vector3 point = GetWorldHoldPoint();
            // A finger dragged to an invalid point drops the target but stays in the holding
            // state, so the target returns as soon as the point is valid again.
            mTarget = IsValidPoint(point) ? point : K_NO_TARGET;
        } else {
            // The target is kept on release, so the vehicle goes on towards the last valid point.
            miState = E_STATE_IDLE;
        }
    } else if (holding) {
        const Vector3 point = GetWorldHoldPoint();
        if (IsValidPoint(point)) {
            mTarget = point;
            mbTargetReached = false;
            miState = E_STATE_HOLDING;
        } else {
            // A new touch on an invalid point cancels the target left by an earlier hold.
            mTarget = K_NO_TARGET;
        }
    }

    if (!mbTargetReached && mTarget.X >= 0.0f && mTarget.Y >= 0.0f) {
        const Vector3 p = CurrentVehicle(player)->getPosition();
        Vector3 u = mTarget - p;
        const float length = u.Length();
        if (length > 0.0f)
            u = u / length;
        const Vector3 a = p + u * KF_PATH_START;
        const Vector3 b = mTarget - u * KF_PATH_END;
        // The path starts 4 m from the vehicle and ends 5.36 m before the target, so its length is
        // the distance less 9.36 m. At 12 m it is 2.64 m long and the drive goes on; at 10 m it is
        // 0.64 m and the target counts as reached.
        if ((a - b).Length() < KF_REACHED_LENGTH)
            mbTargetReached = true;
    }
}

// Both angles are measured from the -y axis, so a target at 30 degrees with the vehicle heading 10
// degrees gives 20, a turn toward +x. Zero also stands for nothing to steer to: no vehicle, one
// that is leaving or past the junction, no target, or a target already reached.
float DriveInTouchSplineManager::GetDirectionAngleRelativeToPlayer() const
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!player.getHasAVehicle())
        return 0.0f;
    Object* vehicle = CurrentVehicle(player);
    const Vector3 position = vehicle->getPosition();
    if (PlayerVehicleCalls::Get().getIsLeaving(player.getCurrentPlayerVehicle()) ||
        position.Y > KF_NO_STEER_Y || (mTarget.X < 0.0f && mTarget.Y < 0.0f) || mbTargetReached)
        return 0.0f;
    Vector2 t = DriveInFlat(mTarget) - DriveInFlat(position);
    const float length = t.Length();
    if (length <= 0.0f)
        return 0.0f;
    t = t / length;
    return AngleFromUp(t) - AngleFromUp(Heading(vehicle));
}

// Works out the corners of the strip and of the arrow head; both arrays are written only when the
// answer is true.
bool DriveInTouchSplineManager::BuildPath(Vector3 strip[4], Vector3 arrow[3]) const
{
    Player& player = WorldScreenObjects::mPlayer;
    if (!player.getIsCurrentVehicleDriving() || SuperFeatureState::IsPlayingEndSequence() ||
        mbTargetReached || mTarget.X <= 0.0f || mTarget.Y <= 0.0f)
        return false;
    const Vector3 p = CurrentVehicle(player)->getPosition();
    const Vector3 toTarget = mTarget - p;
    const float length = toTarget.Length();
    // With the vehicle exactly on the target there is no direction, so a fixed one avoids dividing
    // by zero.
    const Vector3 u = length > 0.0f ? toTarget / length : Vector3(1.0f, 0.0f, 0.0f);
    Vector3 a = p + u * KF_PATH_START;
    Vector3 b = mTarget - u * KF_PATH_END;
    // The path's direction turned by a quarter in the plane: a way of (0, -10) gives (10, 0), then
    // (1, 0) once normalised.
    Vector3 side(-toTarget.Y, toTarget.X, toTarget.Z);
    const float sideLength = side.Length();
    side = sideLength > 0.001f ? side / sideLength : Vector3(1.0f, 0.0f, 0.0f);
    // The path lies flat at one height, whatever the heights of the vehicle and the target.
    a.Z = b.Z = KF_PATH_HEIGHT;
    side.Z = 0.0f;
    // Corners go in triangle strip order, the pair at the target end and then the pair at the
    // vehicle, so that 0-1-2 and 1-2-3 fill the rectangle.
    strip[0] = b - side * KF_PATH_HALF_WIDTH;
    strip[1] = b + side * KF_PATH_HALF_WIDTH;
    strip[2] = a - side * KF_PATH_HALF_WIDTH;
    strip[3] = a + side * KF_PATH_HALF_WIDTH;
    arrow[0] = b - side * KF_ARROW_HALF_WIDTH;
    arrow[1] = Vector3(mTarget.X, mTarget.Y, KF_PATH_HEIGHT);
    arrow[2] = b + side * KF_ARROW_HALF_WIDTH;
    return true;
}

// Vertices 0 to 3 hold the strip and 4 to 6 the arrow head; Draw passes these offsets to the
// device, so the layout must change in both places.
void DriveInTouchSplineManager::BuildVertices(const Vector3 strip[4], const Vector3 arrow[3])
{
    // The strip's texture runs across its width and from the target end back to the car; the
    // arrow's from one side of its base over the tip to the other.
    static constexpr Vector2 K_STRIP_UV[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    static constexpr Vector2 K_ARROW_UV[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    const Microsoft::Xna::Framework::Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        maVertices[i] = {strip[i], white, K_STRIP_UV[i]};
    for (int i = 0; i < 3; ++i)
        maVertices[4 + i] = {arrow[i], white, K_ARROW_UV[i]};
}

void DriveInTouchSplineManager::Draw(Graphics::GraphicsDevice* device, Graphics::BasicEffect* effect,
                                     Graphics::VertexDeclaration* declaration)
{
    Vector3 strip[4];
    Vector3 arrow[3];
    if (!BuildPath(strip, arrow))
        return;
    BuildVertices(strip, arrow);
    // The vertices are already built here, so they are up to date even when there is nothing to
    // draw with.
    if (device == nullptr || effect == nullptr)
        return;
    Graphics::RenderState& state = device->getRenderState();
    state.setAlphaBlendEnable(true);
    device->setVertexDeclaration(declaration);
    // x mirrored, as every 3D draw of the world mirrors it.
    effect->setWorld(Matrix::CreateReflection(Microsoft::Xna::Framework::Plane(Vector3::getUnitX(), 0.0f)));
    effect->setView(WorldScreenCamera::mCamera.getViewMatrix());
    effect->setProjection(WorldScreenCamera::mCamera.getProjectionMatrix());
    effect->setAlpha(1.0f);
    effect->Begin();
    if (Graphics::EffectTechnique* technique = effect->getCurrentTechnique()) {
        for (Graphics::EffectPass* pass : technique->getPasses()) {
            pass->Begin();
            // The blend factors are saved and put back for each pass, because later draws share
            // this render state.
            const Graphics::Blend::EBlend source = state.getSourceBlend();
            const Graphics::Blend::EBlend destination = state.getDestinationBlend();
            state.setSourceBlend(Graphics::Blend::SourceAlpha);
            state.setDestinationBlend(Graphics::Blend::InverseSourceAlpha);
            // Over the ground and the cars: the path is a guide, never hidden.
            state.setDepthBufferEnable(false);
            device->DrawUserPrimitives(Graphics::PrimitiveType::TriangleStrip, maVertices, 0, 2);
            device->DrawUserPrimitives(Graphics::PrimitiveType::TriangleStrip, maVertices, 4, 1);
            // Depth testing is switched back on and, after the passes, alpha blending off,
            // whatever they were before; a caller that needs other settings has to set them again.
            state.setDepthBufferEnable(true);
            state.setSourceBlend(source);
            state.setDestinationBlend(destination);
            pass->End();
        }
    }
    effect->End();
    state.setAlphaBlendEnable(false);
}

} // namespace ZarvoLib
