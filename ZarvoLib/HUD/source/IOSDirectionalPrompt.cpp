/*
 * Runs a line of arrows from the player's vehicle toward the touch point. A nudge or a
 * smashbreaker starts it through StartAtTouch, which stores the touch in layout coordinates and
 * sets the travel to zero. Update then moves the target along with a held finger and either hides
 * the arrows or lets RunArrows advance them by one timestep. RunArrows clears mbActive itself once
 * the arrows have passed the touch.
 */
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"

#include <algorithm>
#include <cmath>

#include "LayoutPoint.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float KF_DEGREES_PER_RADIAN = 57.29577951308232f;

} // namespace

void IOSDirectionalPrompt::IOSDirectionalPromptArrow::Construct()
{
    CGt2dFrame::Construct();
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_WHITE_CHEVRON));
    mImage.setScaleFloat(KF_IMAGE_SCALE);
    setAlpha(0.0f);
    setInnerSize(mImage.getInnerSize());
    setOriginalSize(mImage.getInnerSize());
}

void IOSDirectionalPrompt::LoadContent()
{
    for (IOSDirectionalPromptArrow& arrow : maArrows) {
        // The arrows are detached here and not attached again; OnAddToTree does that.
        arrow.RemoveFromTree();
        arrow.Construct();
        arrow.setHandle(Vector2(0.5f, 0.5f));
    }
}

void IOSDirectionalPrompt::OnAddToTree()
{
    HUDComponent::OnAddToTree();
    for (IOSDirectionalPromptArrow& arrow : maArrows)
        AddChild(&arrow, 0);
}

void IOSDirectionalPrompt::OnRemoveFromTree()
{
    for (IOSDirectionalPromptArrow& arrow : maArrows)
        arrow.RemoveFromTree();
}

void IOSDirectionalPrompt::OnNudge()
{
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getInAir())
        return;
    // Besides the grey colour, this stops Update from restarting the prompt during a hold.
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
    // Without a touch nothing changes, so a prompt already running goes on with its old target.
    if (touch.GetNumTouchDownPoints() < 1)
        return;
    mbActive = true;
    mfTravel = 0.0f;
    mStartPoint = HUDLayout::LayoutPoint(touch.GetTouchDownPoint(0));
}

void IOSDirectionalPrompt::Update()
{
    HUDComponent::Update();
    const TouchInputState& touch = InputManager::mTouchInputState;
    if (touch.IsHolding()) {
        mStartPoint = HUDLayout::LayoutPoint(touch.GetHoldPoint());
        // mbSmashbreaker outlives the run, so a finished smashbreaker prompt starts again from the
        // vehicle while the finger holds and the afterflick has a direction.
        if (WorldScreenObjects::mPlayer.GetAfterflickDirection().Length() > 0.0f && mbSmashbreaker &&
            !mbActive) {
            mbActive = true;
            mfTravel = 0.0f;
        }
    }
    if (!mbActive) {
        HideArrows();
        return;
    }
    RunArrows();
}

void IOSDirectionalPrompt::HideArrows()
{
    for (IOSDirectionalPromptArrow& arrow : maArrows)
        arrow.setAlpha(0.0f);
}

void IOSDirectionalPrompt::RunArrows()
{
    Player& player = WorldScreenObjects::mPlayer;
    const Vector2 vehicle =
        player.getHasAVehicle()
            ? WorldScreenCamera::WorldToScreenPosition(player.getCurrentPlayerVehicle()->getPosition(), true)
            : mStartPoint;
    const Vector2 toTouch = mStartPoint - vehicle;
    const float distance = toTouch.Length();
    // A touch on the vehicle itself (or no vehicle) gives no direction to run in: the prompt ends
    // instead of dividing by a zero length.
    if (!(distance > 0.0f)) {
        mbActive = false;
        HideArrows();
        return;
    }
    const Vector2 unit = toTouch / distance;
    // The angle runs from 0 for (0, -1) through 90 for (1, 0). acos covers just 0 to 180, so a
    // negative X is mirrored: (-1, 0) gives 90, then 270. The clamp keeps a rounding error beyond
    // 1 from yielding NaN.
    float angle = std::acos(std::clamp(-unit.Y, -1.0f, 1.0f)) * KF_DEGREES_PER_RADIAN;
    if (unit.X < 0.0f)
        angle = 360.0f - angle;

    // A negative spacing means not measured yet; LoadContent must have given the arrows their size
    // before this.
    if (mfSpacing < 0.0f)
        mfSpacing = maArrows[0].getInnerSize().Y - KF_SPACING_OVERLAP;
    const float reach = std::min(std::max(distance, 0.0f), KF_FULL_SPEED_DISTANCE) / KF_FULL_SPEED_DISTANCE;
    const float speed = KF_SLOW_SPEED + (KF_FAST_SPEED - KF_SLOW_SPEED) * reach;
    mfTravel += speed * FrameClock::GetGameTimestep();

    // Rounds to the nearest count: 1.2 spacings of travel light one arrow, 1.5 light two.
    const int lit = mfSpacing > 0.0f
                        ? std::min(KI_MAX_LIT, static_cast<int>(std::floor(mfTravel / mfSpacing + 0.5f)))
                        : 0;
    const Color colour = mbSmashbreaker ? Color(255, 165, 0, 255) : Color(128, 128, 128, 255);
    const Vector2 lead = vehicle + unit * mfTravel;
    bool anyBeforeTouch = false;
    for (int i = 0; i < KI_NUM_ARROWS; ++i) {
        IOSDirectionalPromptArrow& arrow = maArrows[i];
        const Vector2 at = lead - unit * (static_cast<float>(i) * mfSpacing);
        arrow.setPosition(at);
        arrow.setRotation(360.0f - angle);
        arrow.setColour(colour);
        float alpha = 0.0f;
        // The lead arrow is opaque and the followers fade: with four lit, the alphas are 1, 0.375,
        // 0.25 and 0.125.
        if (i == 0)
            alpha = lit >= 1 ? 1.0f : 0.0f;
        else if (i < lit)
            alpha = 0.5f * (1.0f - static_cast<float>(i) / static_cast<float>(lit));
        if ((at - vehicle).Length() > distance)
            alpha = 0.0f;
        else
            anyBeforeTouch = true;
        arrow.setAlpha(alpha);
    }
    // Unlit arrows count too, so the prompt lasts until none of them lies within the touch
    // distance.
    mbActive = anyBeforeTouch;
}

} // namespace ZarvoLib
