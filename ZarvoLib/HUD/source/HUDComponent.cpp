#include "ZarvoLibHUD/HUDComponent.h"

#include <algorithm>

#include "PerformanceMonitors.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

namespace {

// How far the player-under box reaches past the collision box on every side, pixels.
constexpr float KF_UNDER_MARGIN = 50.0f;
// Seconds of simulation time for a whole fade, either way.
constexpr float KF_FADE_DURATION = 1.0f;

// The clock's value as an alpha between floor and 1.
float FadeAlpha(float clock, float floor)
{
    return std::max(floor, std::min(clock / KF_FADE_DURATION, 1.0f));
}

} // namespace

void HUDComponent::OnAddToTree()
{
    MeasureSizes();
    Arrange();
}

void HUDComponent::Construct(CGt2dFrame* parent)
{
    if (IsInTree())
        RemoveFromTree();
    CGt2dFrame::Construct();
    if (mMonitorPage == -1)
        mMonitorPage = HUDMonitors::AddPage("HUD Components");
    mbIsPaused = false;
    mbIsShown = false;
    mpPermanentParentFrame = parent;
    mName.clear();
    mfFadeTime = KF_FADE_DURATION;
    mfAlpha = 1.0f;
    mbFadingIn = false;
    mbFadingOut = false;
}

void HUDComponent::LoadStage()
{
    mfFadeTime = KF_FADE_DURATION;
    mfAlpha = 1.0f;
    mbFadingOut = false;
    mbFadingIn = false;
}

void HUDComponent::Show()
{
    if (!IsInTree() && mpPermanentParentFrame != nullptr)
        mpPermanentParentFrame->AddChild(this, getDepthFromParent());
    mbIsShown = true;
}

void HUDComponent::Hide()
{
    RemoveFromTree();
    mbIsShown = false;
}

bool HUDComponent::PlayerUnderComponent()
{
    if (LastHurrah::getInLastHurrah() || !WorldScreenObjects::mPlayer.getHasAVehicle())
        return false;
    const Vector2 point = WorldScreenCamera::WorldToScreenPosition(
        WorldScreenObjects::mPlayer.getCurrentPlayerVehicle()->getPosition(), getApplyGlobalScale());
    const Vector4 box = getCollisionBox();
    const Vector2 position = getPosition();
    const float left = box.X + position.X - KF_UNDER_MARGIN;
    const float top = box.Y + position.Y - KF_UNDER_MARGIN;
    const float right = box.Z + position.X + KF_UNDER_MARGIN;
    const float bottom = box.W + position.Y + KF_UNDER_MARGIN;
    return left < point.X && point.X < right && top < point.Y && point.Y < bottom;
}

void HUDComponent::Update()
{
    if (!mbIsShown)
        return;
    const float floor = getFadedAlpha();
    const bool under = PlayerUnderComponent();
    if (under && mfAlpha > floor) {
        mbFadingIn = false;
        mbFadingOut = true;
    } else if (!under && mfAlpha < 1.0f) {
        mbFadingOut = false;
        mbFadingIn = true;
    }
    // The alpha follows the clock but never goes below the component's own faded alpha, so a
    // component that fades less keeps what it asked for.
    const float dt = FrameClock::GetTimestep();
    if (mbFadingIn) {
        mfFadeTime += dt;
        mfAlpha = FadeAlpha(mfFadeTime, floor);
        if (mfFadeTime > KF_FADE_DURATION)
            mbFadingIn = false;
    } else if (mbFadingOut) {
        mfFadeTime -= dt;
        mfAlpha = FadeAlpha(mfFadeTime, floor);
        if (mfFadeTime < 0.0f)
            mbFadingOut = false;
    }
    setAlpha(mfAlpha);
}

} // namespace ZarvoLib
