#pragma once
// The moving part of the world camera: where it stands and where it wants to be, its zooms,
// shake, drift and animations, and its locking state. The world screen moves the desired look-at
// and updates the camera once per update step; while a zoom runs the zoom drives distance,
// elevation and look-at, otherwise the drift follows the desired look-at. While an animation
// plays (the stage intro) the clamps and the drift stand aside and the camera shows the
// animation's view.

#include "VySTL/string.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/CameraAnimationManager.h"
#include "ZarvoLibRendering/CameraDrift.h"
#include "ZarvoLibRendering/CameraPosition.h"
#include "ZarvoLibRendering/CameraShake.h"
#include "ZarvoLibRendering/ZoomManager.h"

namespace ZarvoLib {

class CameraInstance {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    enum ELockingState : int {
        E_UNLOCKED = 0,
        E_LOCKED = 2,
    };

    // Stops the zoom and the shake (its offset cleared) and puts the camera at the starting angles
    // over (0, 0, 0), unlocked, with the desired position the same.
    void Reset();
    // One update step (see the source for the order of its parts).
    void Update();

    // Unless shaking: the desired look-at becomes p clamped to the play area (with the camera's
    // distance and locking state), the desired world matrix moving with it.
    void TranslateDesiredCameraToLookAt(Vector3 p);
    // The camera moves to p at once (clamped, unless an animation plays, the super feature was
    // reached or the debug-input switch is set), and the desired position becomes the same.
    void SnapCameraToLookAt(Vector3 p);
    // The play-area clamp with the camera's distance; p unchanged in the physics editor.
    Vector3 ClampTo2dBoundaries(Vector3 p, bool locked) const;
    // The play-area clamp for the given distance with the camera's own locking state.
    Vector3 GetClampedPosition(Vector3 p, float distance) const;

    // Plays the named animation from where the camera stands ("intro" is the one there is).
    void PlayAnimation(const vystl::wstring& name);
    bool getIsPlayingAnimation() const { return mAnimationManager.IsPlaying(); }

    // Zoom starts. Each stops a running shake, then starts only over a running zoom of the same
    // or a higher type number, and only while the camera is locked or a super feature plays its
    // end sequence (StartZoom of E_ZOOM_DRIVE_IN_AGAIN starts in any case). A move starts from
    // where the camera stands.
    // A single move to look-at p, distance and elevation over time seconds.
    void StartZoom(float distance, Vector3 p, float elevation, float time, ZoomManager::ZoomType type);
    // In to p at the standard distance and elevation, hold, and back out (1.5, 0.5, 2 s).
    void StartLastVehicleZoom(Vector3 p);
    // The same for the good cops (1, 2, 1 s).
    void StartGoodCopsZoom(Vector3 p);
    // The player's blast: out around p, then back to the standard view.
    void StartSmashbreakerZoom(Vector3 p);
    // Out over the screen centre while a feature starts (2 s), held for holdTime + 1 s, back in
    // 2 s.
    void StartBaseFeatureZoom(float holdTime);
    // Out over the screen centre to frame the special vehicle id with the player's vehicle; the
    // id is kept even when the zoom does not start.
    void StartBaseSpecialVehicleZoom(const ObjectId* id, float firstTime, float holdTime, float returnTime);
    void StartSpecialVehicleZoom(const ObjectId* id);
    // The arcade zoom onto the traffic vehicle of ZoomManager::mZoomTrafficId that is about to
    // escape: a 2 s move to the standard distance and elevation, a 4.5 s hold framing it with the
    // player's vehicle, a 2 s return.
    void StartLastEscapeZoom();
    bool getIsZooming() const { return mZoomManager.getIsZooming(); }
    ZoomManager::ZoomType getGetCurrentZoomType() const { return mZoomManager.meZoomType; }

    bool getIsShaking() const { return mShake.mbShaking; }
    void StopShaking() { mShake.Stop(); }

    ELockingState getLockingState() const { return meLockingState; }
    void setLockingState(ELockingState state) { meLockingState = state; }
    bool getIsLocked() const { return meLockingState == E_LOCKED; }

    ZoomManager mZoomManager;
    CameraShake mShake;
    CameraAnimationManager mAnimationManager;
    CameraDrift mDrift;
    CameraPosition mPosition;
    // Where the drift goes.
    CameraPosition mDesiredPosition;
    // The last look-at target the world screen gave; a zoom's return move aims at it.
    Vector3 mDesiredLookAt;
    ELockingState meLockingState = E_UNLOCKED;

protected:
    // Whether the clamps apply now: no animation, the super feature not reached, no debug input.
    bool getMayClamp() const;
    // The start of every zoom but the special-vehicle id: stops the shake and tells whether a
    // zoom of the type may start; when it may, the move starts from the camera's position.
    bool BeginZoom(ZoomManager::ZoomType type, bool evenUnlocked = false);
    // The three-phase zooms' common rest.
    void StartThreePhaseZoom(ZoomManager::ZoomType type, const ZoomManager::ZoomPosition& destination,
                             const ZoomManager::ZoomPosition& returnDestination, float firstTime,
                             float holdTime, float returnTime);
};

} // namespace ZarvoLib
