/*
 * Scatters glints over a flat rectangle and moves each to a new random spot when its animation
 * ends. The Twinkles constructor staggers the start times, and Update stores the current
 * rectangle, places twinkles that have no position yet, then advances each one and adds its sprite
 * to the glint batch. Place reads the stored rectangle, so it must be set first.
 */
#include "ZarvoLibRendering/Twinkles.h"

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// The three timelines share the same start and end. With start 0.5 and duration 1, the glint grows
// until 1.0 and is gone at 1.5, while the rotation value runs from 180 to 0.
Twinkles::Twinkle::Twinkle(float start, float duration)
{
    const float s = start;
    const float d = duration;
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, s, 0.0f);
    mAnimator.AddKey(miScaleTimeline, s + 0.5f * d, 1.0f);
    mAnimator.AddKey(miScaleTimeline, s + d, 0.0f);
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, s, 0.0f);
    mAnimator.AddKey(miAlphaTimeline, s + 0.5f * d, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, s + d, 0.0f, "done");
    mAnimator.CreateTimeline(miRotationTimeline);
    mAnimator.AddKey(miRotationTimeline, s, 180.0f);
    mAnimator.AddKey(miRotationTimeline, s + d, 0.0f);
    mAnimator.PlayAll();
}

// All three timelines restart together, or size, alpha and rotation would drift apart. The keys
// are not rebuilt, so each twinkle keeps its own start offset.
void Twinkles::Twinkle::Restart()
{
    for (int timeline : {miScaleTimeline, miAlphaTimeline, miRotationTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
}

void Twinkles::Twinkle::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    const float size = KF_SIZE * getScale();
    // The rotation's degrees are used as radians: many quick turns over one glint.
    WorldScreenCamera::mSpriteManager3d.AddCameraSprite(
        SpriteManager3d::E_BATCH_GLINT, mPosition + Vector3(0.0f, 0.0f, KF_LIFT), Vector2(size, size),
        mAnimator.GetFloat(miRotationTimeline),
        Color(Color::getWhite(), mAnimator.GetFloat(miAlphaTimeline)));
}

Twinkles::Twinkles(float duration, int count, float firstStart, float startStep)
    : mfNextStart(firstStart), mfDuration(duration), miCount(count)
{
    for (int i = 0; i < miCount; ++i) {
        maTwinkles.push_back(std::make_unique<Twinkle>(mfNextStart, mfDuration));
        mfNextStart += startStep;
    }
}

// The random shares are centred on the middle: with X 10 and u 0.75 the twinkle lies 2.5 along
// mRight. The result is stored, so a twinkle already placed does not follow the rectangle when it
// moves.
void Twinkles::Place(Twinkle& twinkle)
{
    System::Random& random = GameRandom::Get();
    const auto u = static_cast<float>(random.NextDouble());
    const auto v = static_cast<float>(random.NextDouble());
    twinkle.mPosition =
        mPosition + mRight * ((u - 0.5f) * mDimensions.X) + mForward * ((v - 0.5f) * mDimensions.Z);
    twinkle.mbPlaced = true;
}

void Twinkles::Update(const Vector3& position, const Vector3& dimensions, const Vector3& forward,
                      const Vector3& right, float height)
{
    // The given height replaces the position's own Z.
    mPosition = Vector3(position.X, position.Y, height);
    mDimensions = dimensions;
    mForward = forward;
    mRight = right;
    for (const auto& twinkle : maTwinkles) {
        if (!twinkle->mbPlaced)
            Place(*twinkle);
        twinkle->Update();
        // The move waits until the scale has come back to zero, so the jump is not seen.
        if (twinkle->IsFinished()) {
            Place(*twinkle);
            twinkle->Restart();
        }
    }
}

} // namespace ZarvoLib
