/*
 * Drives two player markers: a no-entry image that pops up where the player's vehicle was on
 * screen, and a streak that follows a held finger. Play rewinds the barrier hit's three timelines
 * and fixes its screen point, and UpdateAnimation then applies them each frame until it reports
 * the end. The trail keeps its state between Update calls, comparing this frame's touch point with
 * the last one to get a direction and a speed.
 */
#include <algorithm>
#include <cmath>

#include "LayoutPoint.h"
#include "XnaHardware/HardwareInterface.h"
#include "HUDBarrierHit.h"
#include "HUDFlickTrail.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

constexpr float KF_PI = 3.14159265f;
constexpr float KF_MAX_SPEED = 3000.0f;

} // namespace

// ---- barrier hit ----

void HUDBarrierHit::LoadContent()
{
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_NO_ENTRY));
    mImage.setHandle(Vector2(0.5f, 0.5f));
    mImage.setScaleFloat(0.5f);
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miScaleTimeline);
    // Zero scale hides the image for the first 0.2 s; the key at 0.201 makes it jump to 0.8
    // instead of growing slowly, and 1.1 is an overshoot before it settles at 1.0.
    for (const auto& [time, value] :
         {std::pair{0.0f, 0.0f}, {0.2f, 0.0f}, {0.201f, 0.8f}, {0.35f, 1.1f}, {0.45f, 1.0f}})
        mAnimator.AddKey(miScaleTimeline, time, value);
    mAnimator.CreateTimeline(miAlphaTimeline);
    for (const auto& [time, value] : {std::pair{0.0f, 80.0f}, {0.8f, 80.0f}, {1.0f, 0.0f}})
        mAnimator.AddKey(miAlphaTimeline, time, value);
    mAnimator.CreateTimeline(miRiseTimeline);
    for (const auto& [time, value] : {std::pair{0.0f, 0.0f}, {0.2f, 0.0f}, {1.0f, -40.0f}})
        mAnimator.AddKey(miRiseTimeline, time, value);
}

void HUDBarrierHit::OnAddToTree()
{
    AddChild(&mImage, 1);
    HUDComponent::OnAddToTree();
}

// The vehicle's screen position is taken once, so the image does not follow the vehicle
// afterwards. Without a vehicle the previous point stays.
void HUDBarrierHit::Play()
{
    for (int timeline : {miScaleTimeline, miAlphaTimeline, miRiseTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
    Player& player = WorldScreenObjects::mPlayer;
    if (player.getHasAVehicle())
        mHitPoint =
            WorldScreenCamera::WorldToScreenPosition(player.getCurrentPlayerVehicle()->getPosition(), true);
}

bool HUDBarrierHit::UpdateAnimation(float elapsedSeconds)
{
    // A paused hit reports unfinished and its timelines do not advance.
    if (mbIsPaused)
        return false;
    mAnimator.Update(FrameClock::GetTimestep());
    mImage.setPosition(mHitPoint + Vector2(0.0f, mAnimator.GetFloat(miRiseTimeline)));
    // The clamp keeps the value within a byte, since converting an out-of-range float to unsigned
    // char is undefined.
    const float alpha = std::clamp(mAnimator.GetFloat(miAlphaTimeline), 0.0f, 255.0f);
    mImage.setColour(Color(255, 255, 255, static_cast<unsigned char>(alpha)));
    mImage.setScaleFloat(mAnimator.GetFloat(miScaleTimeline) * 0.5f);
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    // The rise ends at 1.0 s, the same moment the alpha reaches 0, so the image is already
    // invisible when this returns true.
    return mAnimator.IsFinished(miRiseTimeline);
}

// ---- flick trail ----

void HUDFlickTrail::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mFirstPoint = mPreviousPoint = mCurrentPoint = Vector2(0.0f, 0.0f);
    mfHoldTime = 0.0f;
    mbWasHolding = false;
}

bool HUDFlickTrail::getShowable() const
{
    Player& player = WorldScreenObjects::mPlayer;
    return player.getHasAVehicle() && player.getCurrentPlayerVehicle()->getIsCrashing();
}

void HUDFlickTrail::LoadContent()
{
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_FLCK_TRAIL));
    mImage.setHandle(Vector2(0.5f, 0.5f));
}

void HUDFlickTrail::OnAddToTree()
{
    AddChild(&mImage, 10);
    HUDComponent::OnAddToTree();
}

void HUDFlickTrail::Update()
{
    mImage.setVisible(false);
    const TouchInputState& touch = InputManager::mTouchInputState;
    const bool holding = touch.IsHolding();
    if (!holding) {
        mfHoldTime = 0.0f;
    } else {
        const Vector2 hold = HUDLayout::LayoutPoint(touch.GetHoldPoint());
        // A new hold starts both points at the finger, so no streak is drawn from where the last
        // hold ended.
        if (!mbWasHolding)
            mFirstPoint = mCurrentPoint = hold;
        mPreviousPoint = mCurrentPoint;
        mCurrentPoint = hold;
        // The hold time is still 0 in a hold's first frame, when there is no movement to measure
        // yet.
        if (mfHoldTime > 0.0f) {
            Vector2 d = mCurrentPoint - mPreviousPoint;
            const float length = d.Length();
            if (length > 0.0001f)
                d = d / length;
            // Degrees from straight up, with left negative: a move of (3, -4) normalises to (0.6,
            // -0.8), and acos(0.8) gives about 37.
            float angle = std::acos(std::clamp(-d.Y, -1.0f, 1.0f)) * 180.0f / KF_PI;
            if (d.X < 0.0f)
                angle = -angle;
            // The movement is divided by a fixed 0.03 s, not the real timestep: 45 pixels give
            // 1500, half the maximum, and a vertical scale of 1.05.
            const float speed = std::clamp(length / 0.03f, 0.0f, KF_MAX_SPEED);
            mImage.setRotation(-angle);
            mImage.ScaleWithHandle(Vector2(1.4f, 1.4f * 1.5f * speed / KF_MAX_SPEED), Vector2(0.5f, 0.0f));
            mImage.setPosition(mCurrentPoint - d * (0.5f * mImage.getInnerSize().Y));
            mImage.setVisible(true);
        }
        mfHoldTime += FrameClock::GetTimestep();
    }
    mbWasHolding = holding;
}

} // namespace ZarvoLib
