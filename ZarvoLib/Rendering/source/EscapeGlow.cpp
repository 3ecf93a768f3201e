/*
 * Runs a glow through two states, told apart by whether its alpha timeline is playing. While it is
 * not, Update takes alpha and scale from the shared pulse; while it is, from the timelines. Draw
 * makes the switch, when the world no longer has the vehicle in traffic, so a glow that is not
 * drawn does not begin its fade.
 */
#include "EscapeGlow.h"

#include "EffectSprite.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/IEscapeGlowWorld.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

namespace {

constexpr const char* K_FINISHED = "finished";

} // namespace

EscapeGlow::EscapeGlow(const ObjectId& id, bool green)
    : mId(id), mpTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_GLOW_CROSS)),
      mfRotation(green ? 0.0f : 45.0f), mColour(green ? Color::getGreen() : Color::getRed())
{
    // The timelines are only laid out here; Draw plays them once the vehicle has left.
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.7f);
    mAnimator.AddKey(miAlphaTimeline, 0.5f, 0.7f);
    mAnimator.AddKey(miAlphaTimeline, 1.0f, 0.0f, K_FINISHED);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.49f);
    mAnimator.AddKey(miScaleTimeline, 0.5f, 0.7f);
    mAnimator.AddKey(miScaleTimeline, 1.0f, 1.26f);
}

void EscapeGlow::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    if (mAnimator.IsPlaying(miAlphaTimeline)) {
        mfAlpha = mAnimator.GetFloat(miAlphaTimeline);
        mfScale = mAnimator.GetFloat(miScaleTimeline);
    } else {
        // Every glow on the screen pulses in step with the shared game clock.
        mfScale = Pulse::PulseTime(2.0f, 0.49f, 0.7f);
        mfAlpha = Pulse::PulseTime(2.0f, 0.2f, 0.7f);
    }
}

bool EscapeGlow::getIsFinished(const IEscapeGlowWorld& world) const
{
    // A crash ends the glow at once, without the fade.
    return mAnimator.HasReachedKey(miAlphaTimeline, K_FINISHED) || world.IsCrashing(mId);
}

void EscapeGlow::Draw(const IEscapeGlowWorld& world)
{
    // Leaving here also skips the traffic test, so while glows are hidden the position is not
    // followed and no fade starts.
    if (world.AreGlowsHidden())
        return;
    if (world.IsInTraffic(mId)) {
        mWorldPosition = world.CarPosition(mId);
    } else if (!mAnimator.IsPlaying(miAlphaTimeline)) {
        // The vehicle has left: the glow finishes where it was last seen.
        mAnimator.Play(miScaleTimeline);
        mAnimator.Play(miAlphaTimeline);
    }
    // Without a texture the sizes are zero, and confining then keeps just the centre point on the
    // screen.
    const Vector2 pixels = mpTexture != nullptr ? mpTexture->getSize() : Vector2::mZero;
    const float groundScale = Ground::getGroundScale();
    const Vector3 worldSize(pixels.X * mfScale / groundScale, pixels.Y * mfScale / groundScale, 0.0f);
    Vector2 screenSize;
    WorldScreenCamera::GetScreenSizeAndPosition(mWorldPosition, worldSize, mScreenPosition, screenSize);
    // The box uses a fixed share, not mfScale, so a glow held at an edge does not shift as it
    // pulses.
    const Vector2 box = WorldScreenCamera::MetresToPixels(Vector3(
        pixels.X * KF_CONFINED_SHARE / groundScale, pixels.Y * KF_CONFINED_SHARE / groundScale, 0.0f));
    // The confined position is kept because getScreenPosition hands it out.
    mScreenPosition = ConfineToScreen(mScreenPosition, box, world.GetBottomOffset());
    // The pulse figures 0.49 and 0.7 give about 56 and 80 pixels; the fade ends at 1.26, about 144
    // pixels.
    const float size = KF_DRAWN_SIZE * mfScale;
    const Color colour(int{mColour.R}, int{mColour.G}, int{mColour.B}, static_cast<int>(mfAlpha * 255.0f));
    DrawScreenSprite(mpTexture, mScreenPosition, colour, EffectRadians(mfRotation), Vector2(0.5f, 0.5f),
                     Vector2(size, size), LayerDepths::KF_OBJECT_FRONTMOST_LAYER_DEPTH);
}

EscapeGlow::Vector2 EscapeGlow::ConfineToScreen(Vector2 centre, Vector2 box, float bottomOffset)
{
    const float halfWidth = box.X / 2.0f;
    const float halfHeight = box.Y / 2.0f;
    const float bottom = static_cast<float>(HostScreen::getConsoleHeight()) + bottomOffset;
    const float right = static_cast<float>(HostScreen::getConsoleWidth());
    // The far edge is tested before the near one on each axis, so the near one has the last word.
    // On an 800 pixel width, a box 100 wide centred at 790 moves to 750; one 1000 wide ends at
    // 500, its left edge at 0.
    if (centre.Y + halfHeight > bottom)
        centre.Y = bottom - halfHeight;
    if (centre.Y - halfHeight < 0.0f)
        centre.Y = halfHeight;
    if (centre.X + halfWidth > right)
        centre.X = right - halfWidth;
    if (centre.X - halfWidth < 0.0f)
        centre.X = halfWidth;
    return centre;
}

} // namespace ZarvoLib
