/*
 * Starts the on-screen directional prompt at the first touch point, either as a nudge or as a
 * smashbreaker. Both handlers record the kind in mbSmashbreaker and then share StartAtTouch; a
 * nudge is dropped while the player's vehicle is in the air.
 */
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;

void IOSDirectionalPrompt::OnNudge()
{
    Player& player = WorldScreen::mPlayer;
    if (player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getInAir())
        return;
    mbSmashbreaker = false;
    StartAtTouch();
}

void IOSDirectionalPrompt::OnSmashbreaker()
{
    mbSmashbreaker = true;
    StartAtTouch();
}

void IOSDirectionalPrompt::StartAtTouch()
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    // With no finger down, the active flag, travel and start point keep their earlier values.
    if (touch.GetNumTouchDownPoints() < 1)
        return;
    mbActive = true;
    mfTravel = 0.0f;
    Vector2 point = touch.GetTouchDownPoint(0);
    if (HardwareInterface::ApplyInverseGlobalScaleToPoint != nullptr)
        HardwareInterface::ApplyInverseGlobalScaleToPoint(point.X, point.Y);
    mStartPoint = point;
}

} // namespace ZarvoLib
