/*
 * Converts between world and screen positions, and passes play events on to the player, HUD,
 * ground, audio and feature managers. WorldToScreenPosition is the base of the size and rectangle
 * helpers, and ScreenToPickedWorldPosition runs the same camera transform backwards. Both
 * directions negate the world's x, so a change to one must be matched in the other. Pausing and
 * resuming share the simulation speed, which is set under a reason given by the caller.
 */
#include "ZarvoLibLevel/WorldScreen.h"

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Matrix;

bool WorldScreen::IsSmashbreakerPossible()
{
    // This flag wins over every condition below, even when the player has no vehicle.
    if (mbSmashbreakerPossible)
        return true;
    // The vehicle test has to stay ahead of the pointer use below, which has no null check of its
    // own.
    if (!mPlayer.getSmashbreakerAvailable() || mbZudavOverDetected || mbDriveInAgainPending ||
        !mPlayer.getHasAVehicle() || SuperFeatureManager::IsPlayingEndSequence())
        return false;
    BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
    return !vehicle->getIsFallingOut() && vehicle->getIsCrashing();
}

WorldScreen::Vector3 WorldScreen::ScreenToPickedWorldPosition(Vector2 screenPoint)
{
    const float width = static_cast<float>(View::getConsoleWidth());
    const float height = static_cast<float>(View::getConsoleHeight());
    // A screen without size would divide by zero below, so a fixed point is returned instead.
    if (width <= 0.0f || height <= 0.0f)
        return Vector3(0.0f, 0.0f, 1.0f);
    // Pixels become clip coordinates from -1 to 1, with y turned upwards: on a 1280 by 720 screen,
    // (320, 180) gives (-0.5, 0.5).
    const float x = 2.0f * screenPoint.X / width - 1.0f;
    const float y = 1.0f - 2.0f * screenPoint.Y / height;
    // The inverse of WorldToScreenPosition's transform, on the near and far planes; the world's
    // x axis is mirrored in the camera's space.
    const Matrix inverse = Matrix::Invert(mCamera.getViewProjectionMatrix());
    const Vector4 nearPoint = Vector4::Transform(Vector4(x, y, 0.0f, 1.0f), inverse);
    const Vector4 farPoint = Vector4::Transform(Vector4(x, y, 1.0f, 1.0f), inverse);
    // Dividing by W undoes the perspective, and negating X undoes the mirroring.
    const Vector3 a(-nearPoint.X / nearPoint.W, nearPoint.Y / nearPoint.W, nearPoint.Z / nearPoint.W);
    const Vector3 b(-farPoint.X / farPoint.W, farPoint.Y / farPoint.W, farPoint.Z / farPoint.W);
    const float dz = b.Z - a.Z;
    // Both points have the same height, so the line never crosses z = 0 and the division below
    // would fail.
    if (dz == 0.0f)
        return Vector3(a.X, a.Y, 1.0f);
    // The fraction along the line from a to b where z is 0: with a.Z = 10 and b.Z = -30, dz is -40
    // and t is 0.25. The result takes x and y from there but carries z = 1.
    const float t = -a.Z / dz;
    return Vector3(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, 1.0f);
}

void WorldScreen::OnPlayerSmashbreaker(bool report)
{
    mPlayer.AddSmashbreaker(report);
    ++Results::miSmashbreakersFired;
    // A vehicle that is on any layer but the ground one is brought back by the smashbreaker.
    if (mPlayer.getHasAVehicle() &&
        mPlayer.getCurrentPlayerVehicle()->getCollisionLayer() != Object::KI_LAYER_GROUND)
        mPlayer.getCurrentPlayerVehicle()->Unsink();
}

// Both pointers are read without a check, so the caller must pass valid ones.
void WorldScreen::OnBarrierImpact(Vector3* position, Vector2* direction, float layerDepth)
{
    AddImpactEffect(*position, 40.0f, true, layerDepth, *direction);
    mHUDOverlay.OnPlayerBarrierImpact();
}

void WorldScreen::OnObjectSink(Object* object, const vystl::wstring& name)
{
    if (object != nullptr && object->getCanBeSunk())
        object->Sink(name);
}

WorldScreen::Vector4 WorldScreen::getFocalArea()
{
    const Stage* stage = Progression::getCurrentStage();
    return stage != nullptr ? stage->mFocalArea : Vector4();
}

// The distance is taken at the time of the call, so the report keeps it however far the vehicle
// moves on.
void WorldScreen::AddTrafficReport(ETrafficReport kind, TrafficVehicle* vehicle)
{
    maTrafficReports.push_back({kind, *vehicle->getId(), vehicle->getDistanceMoved()});
}

WorldScreen::Vector3 WorldScreen::getQuakePosition()
{
    return FeatureManager::getQuakePosition();
}

WorldScreen::Vector2 WorldScreen::WorldToScreenPosition(Vector3 position, bool layoutSpace)
{
    const Vector4 v = Vector4::Transform(Vector4(-position.X, position.Y, position.Z, 1.0f),
                                         mCamera.getViewProjectionMatrix());
    float width = 0.0f;
    float height = 0.0f;
    HardwareInterface::GetScreenWidthAndHeight(width, height);
    // From clip space to pixels: X / W = -0.5 on a width of 1280 gives (-0.25 + 0.5) * 1280 = 320.
    // The y term is subtracted because screen y grows downwards.
    float x = (v.X / (2.0f * v.W) + 0.5f) * width;
    float y = (0.5f - v.Y / (2.0f * v.W)) * height;
    if (layoutSpace)
        HardwareInterface::ApplyInverseGlobalScaleToPoint(x, y);
    return Vector2(x, y);
}

void WorldScreen::GetScreenSizeAndPosition(Vector3 centre, Vector3 size, Vector2& position,
                                           Vector2& screenSize)
{
    position = WorldToScreenPosition(centre, true);
    // The size is the signed difference of two projected corners, so a component is negative when
    // the corners swap sides on screen.
    screenSize =
        WorldToScreenPosition(centre + size / 2.0f, true) - WorldToScreenPosition(centre - size / 2.0f, true);
}

// On entry size holds the world size and on return the screen size; centre is only read.
WorldScreen::Vector2 WorldScreen::WorldToScreenRect(Vector3* centre, Vector2* size)
{
    const Vector2 position = WorldToScreenPosition(*centre, true);
    // On 3D ground the extent comes from projecting two opposite corners at the centre's height;
    // otherwise the camera scale alone gives it.
    if (mGround.Is3D()) {
        const Vector3 half(size->X / 2.0f, size->Y / 2.0f, 0.0f);
        *size = WorldToScreenPosition(*centre + half, true) - WorldToScreenPosition(*centre - half, true);
    } else {
        *size = *size * mCamera.getCameraScale();
    }
    return position;
}

bool WorldScreen::getIsSnowing()
{
    return FeatureManager::getIsSnowing();
}

int WorldScreen::getRainingState()
{
    return FeatureManager::getRainingState();
}

bool WorldScreen::getIsGroundWet()
{
    return getIsRaining() || SuperFeatureManager::getIsGroundWet();
}

void WorldScreen::AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image)
{
    maScorchMarks.push_back({position, radius, image});
    mGround.AddScorchMark(position, radius, image);
}

void WorldScreen::PauseSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    SimSpeedManager::SetSimulationSpeed(reason, 0.0f);
    AudioMixer::PauseSimAudio();
}

void WorldScreen::ResumeSimulation(SimSpeedManager::ESimSpeedReason reason)
{
    // Pass the reason given to PauseSimulation, since the speed is set for that reason; the audio
    // call takes none.
    SimSpeedManager::SetSimulationSpeed(reason, 1.0f);
    AudioMixer::ResumeSimAudio();
}

HUDMessageID WorldScreen::RequestHUDMessage(HUDMessageData* request)
{
    return HUDOverlay::RequestHUDMessage(request);
}

} // namespace ZarvoLib
