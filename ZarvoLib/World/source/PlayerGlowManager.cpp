/*
 * Draws two orange rings that spread out on the ground around a position, the second starting one
 * second after the first. Trigger arms both, and Update then has to be called each frame to
 * advance and draw them. The flash amount depends on the same active flag.
 */
#include "ZarvoLibWorld/PlayerGlowManager.h"

#include "XnaGraphics/Color.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibPulse/Pulse.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector3;

namespace {

// One ring grows to full size in 0.7 s and holds until 1.2 s; the cycle runs at 0.7 speed.
constexpr float KF_RING_SPEED = 0.7f;
constexpr float KF_RING_HEIGHT = 0.016f;
constexpr float KF_SECOND_RING_DELAY = 1.0f;

} // namespace

PlayerGlow::PlayerGlow()
    : mTimeline(vystl::vector<KeyTimeline::Key>{
          {0.0f, 0.0f, nullptr}, {0.7f, 1.0f, nullptr}, {1.2f, 1.0f, nullptr}})
{
}

// Advances one ring and adds its sprite for this frame; a ring still waiting for its delay draws
// nothing.
void PlayerGlow::Update(Vector3 position, float radius, StepTime step)
{
    const float dt = step.mfGameTimestep;
    mTimeline.Advance(dt * KF_RING_SPEED);
    if (mTimeline.getIsFinished()) {
        mTimeline.Reset();
        mTimeline.Play();
    }
    // A delay below zero means that the ring has started. Fixing it at -1 makes this restart
    // happen once, not every frame.
    if (mfDelay >= 0.0f) {
        mfDelay -= dt;
        if (mfDelay < 0.0f) {
            mfDelay = -1.0f;
            mTimeline.Reset();
            mTimeline.Play();
        }
    }
    if (mfDelay >= 0.0f)
        return;
    const float v = mTimeline.GetValue();
    mfSize = v * radius;
    // Opacity stays at 0.8 up to half size, then falls in a line: 0.4 at 0.75 and 0 at full size,
    // so nothing shows during the hold.
    const float alpha = v <= 0.5f ? 0.8f : 0.8f - 1.6f * (v - 0.5f);
    const Microsoft::Xna::Framework::Graphics::Color colour(1.0f, 165.0f / 255.0f, 0.0f, alpha);
    WorldScreenCamera::mSpriteManager3d.AddSprite(
        SpriteManager3d::E_BATCH_SMASHBREAKER_GLOW, position + Vector3(0.0f, 0.0f, KF_RING_HEIGHT),
        Vector3(2.0f * mfSize, 0.0f, 0.0f), Vector3(0.0f, 2.0f * mfSize, 0.0f), colour);
}

void PlayerGlowManager::Trigger()
{
    // A second call while active must not restart the rings.
    if (mbActive)
        return;
    maGlows[0].mfDelay = 0.0f;
    maGlows[0].mfSize = 1.0f;
    maGlows[1].mfSize = 1.0f;
    maGlows[1].mfDelay = KF_SECOND_RING_DELAY;
    mbActive = true;
}

void PlayerGlowManager::Update(Vector3 position, float radius, StepTime step)
{
    if (!mbActive)
        return;
    for (PlayerGlow& glow : maGlows)
        glow.Update(position, radius, step);
}

float PlayerGlowManager::GetFlashAmount() const
{
    if (!mbActive || SuperFeatureState::IsPlayingEndSequence())
        return 0.0f;
    return Pulse::PulseTime(1.7f, 0.0f, 1.0f);
}

} // namespace ZarvoLib
