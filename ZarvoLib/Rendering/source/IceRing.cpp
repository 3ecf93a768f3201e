/*
 * Draws a shockwave ring that swells and fades within half a second, with smoke clouds flying
 * outwards from its centre. Trigger sets the ring's timelines and builds a fresh set of clouds,
 * each with its own animator; Update advances them all by the same timestep, and Draw puts out the
 * ring and then the clouds. Sizes pass through WorldSize, which turns texture pixels into metres
 * on the ground.
 */
#include "ZarvoLibRendering/IceRing.h"

#include <cmath>

#include "EffectSprite.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

using Color = Microsoft::Xna::Framework::Graphics::Color;

// The clouds are spread evenly around the ring.
constexpr float KF_CLOUD_ANGLE_STEP = 14.4f;

// The texture's size in metres at the scale.
IceRing::Vector2 WorldSize(CGtTexture* texture, float scale)
{
    // Without a texture there are no dimensions to read, so the size is zero. Otherwise 256 pixels
    // at scale 2 and a ground scale of 8 give 256 * 2 / 8 = 64 metres.
    if (texture == nullptr)
        return IceRing::Vector2(0.0f, 0.0f);
    const float g = Ground::getGroundScale();
    return IceRing::Vector2(static_cast<float>(texture->getWidth()) * scale / g,
                            static_cast<float>(texture->getHeight()) * scale / g);
}

} // namespace

IceRing::IceCloud::IceCloud(float depth, Vector3 position, Vector2 direction, float duration, float endSize,
                            float endRotationDegrees)
    : mpTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_SMOKE)), mfDepth(depth),
      mPosition(position), mDirection(direction)
{
    const float d = duration;
    mAnimator.CreateTimeline(miDistanceTimeline);
    mAnimator.AddKey(miDistanceTimeline, 0.0f, 0.0f);
    // The cloud covers 18 of its 22 metres in the first 30 percent of its life and drifts the
    // rest. For a life of 2 s that is 18 metres by 0.6 s.
    mAnimator.AddKey(miDistanceTimeline, 0.3f * d, 18.0f);
    mAnimator.AddKey(miDistanceTimeline, d, 22.0f);
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.0f);
    // Held invisible for the first tenth, while the clouds are still bunched together at the
    // centre.
    mAnimator.AddKey(miAlphaTimeline, 0.1f * d, 0.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.3f * d, 1.0f);
    mAnimator.AddKey(miAlphaTimeline, d, 0.0f);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, d, endSize);
    mAnimator.CreateTimeline(miRotationTimeline);
    mAnimator.AddKey(miRotationTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miRotationTimeline, d, endRotationDegrees);
    mAnimator.PlayAll();
}

// The direction has length one, so the timeline's value is the distance in metres. The cloud moves
// level and keeps the height of its start position.
IceRing::Vector3 IceRing::IceCloud::getCentre()
{
    const float distance = mAnimator.GetFloat(miDistanceTimeline);
    return mPosition + Vector3(mDirection.X, mDirection.Y, 0.0f) * distance;
}

void IceRing::IceCloud::Draw()
{
    DrawEffectSprite(mpTexture, getCentre(), WorldSize(mpTexture, mAnimator.GetFloat(miScaleTimeline)),
                     Color(Color::getWhite(), getAlpha()),
                     EffectRadians(mAnimator.GetFloat(miRotationTimeline)), Vector2(0.5f, 0.5f), mfDepth);
}

void IceRing::Trigger(Vector3 position, float depth)
{
    mPosition = position;
    mfDepth = depth;
    // Cleared rather than created anew, so that triggering the same ring again doesn't pile up
    // keys. The resets further down send both timelines back to their start.
    mAnimator.CreateOrClearTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.15f, 0.7f);
    mAnimator.AddKey(miAlphaTimeline, 0.25f, 0.7f);
    mAnimator.AddKey(miAlphaTimeline, 0.5f, 0.0f);
    mAnimator.CreateOrClearTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.15f, 1.4f);
    mAnimator.AddKey(miScaleTimeline, 0.25f, 1.6f);
    mAnimator.AddKey(miScaleTimeline, 0.5f, 2.0f);
    mAnimator.Reset(miAlphaTimeline);
    mAnimator.Reset(miScaleTimeline);
    mAnimator.PlayAll();
    mpTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_ICE_SHOCKWAVE);

    // Clouds left from an earlier trigger are thrown away, so a second trigger restarts the effect
    // instead of doubling it.
    maClouds.clear();
    for (int i = 0; i < KI_NUM_CLOUDS; ++i) {
        // Steps of 14.4 degrees close the circle after 25 clouds. Angle 0 gives the direction (0,
        // -1) and 90 degrees gives (1, 0).
        const float angle = EffectRadians(static_cast<float>(i) * KF_CLOUD_ANGLE_STEP);
        const float u = static_cast<float>(mRandom.NextDouble());
        const float v = static_cast<float>(mRandom.NextDouble());
        // The end size lies between 3 and 5 and the turn between -360 and 360 degrees, so clouds
        // spin either way. With u = 0.5 and v = 0.25 a cloud ends at size 4, turned by -180
        // degrees.
        maClouds.push_back(std::make_unique<IceCloud>(
            mfDepth + KF_ICE_CLOUD_DEPTH_OFFSET, mPosition, Vector2(std::sin(angle), -std::cos(angle)),
            KF_CLOUD_DURATION, 3.0f + 2.0f * u, 720.0f * v - 360.0f));
    }
}

void IceRing::Update()
{
    const float dt = FrameClock::GetTimestep();
    mAnimator.Update(dt);
    for (const auto& cloud : maClouds)
        cloud->Update(dt);
}

void IceRing::Draw()
{
    DrawRing();
    for (const auto& cloud : maClouds)
        cloud->Draw();
}

void IceRing::DrawRing()
{
    // This test covers the ring alone; the clouds are drawn whatever it says.
    if (!getIsTriggered())
        return;
    DrawEffectSprite(mpTexture, mPosition, WorldSize(mpTexture, getScale()),
                     Color(Color::getWhite(), getAlpha()), 0.0f, Vector2(0.5f, 0.5f), mfDepth);
}

} // namespace ZarvoLib
