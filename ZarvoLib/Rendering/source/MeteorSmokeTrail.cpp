/*
 * Leaves a trail of drifting, fading smoke puffs behind a moving point. Construct sets the look
 * and the pace, then Update takes the point's position to throw, move and delete puffs, and Draw
 * shows those still alive. The trail owns its puffs through raw pointers and frees each one when
 * its alpha timeline ends or on Clear. Depth, size and lifetime are fixed when a puff is made,
 * while grey and texture belong to the trail and apply to live puffs at once.
 */
#include "ZarvoLibRendering/MeteorSmokeTrail.h"
#include "EffectSprite.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

MeteorSmokeTrail::MeteorSmokeItem::MeteorSmokeItem(float unused, Vector3 position, Vector2 offset,
                                                   Vector2 velocity, float lifetime, float depth,
                                                   float rotation, float spin, float size)
    : mfUnused(unused), mPosition(position + Vector3(offset.X, offset.Y, 0.0f)), mOffset(offset),
      mVelocity(velocity), mfDepth(depth), mfSize(size)
{
    BuildPuffTimelines(mAnimator, miAlphaTimeline, miScaleTimeline, miRotationTimeline, lifetime, rotation,
                       spin);
}

void MeteorSmokeTrail::MeteorSmokeItem::Draw(CGtTexture* texture, float grey)
{
    const float w = mfSize * mAnimator.GetFloat(miScaleTimeline) / Ground::getGroundScale();
    DrawEffectSprite(texture, mPosition, Vector2(w, w),
                     Color(grey, grey, grey, mAnimator.GetFloat(miAlphaTimeline)),
                     EffectRadians(mAnimator.GetFloat(miRotationTimeline)), Vector2(0.5f, 0.5f), mfDepth);
}

MeteorSmokeTrail::MeteorSmokeTrail() : mpTexture(ImageDictionary::GetTexture(198)) { }

MeteorSmokeTrail::~MeteorSmokeTrail()
{
    Clear();
}

void MeteorSmokeTrail::Construct(float depth, float timeBetweenParticles, float size)
{
    Construct(depth, timeBetweenParticles, size, 0.2f, 1.5f);
}

void MeteorSmokeTrail::Construct(float depth, float timeBetweenParticles, float size, float grey,
                                 float lifetime)
{
    mDriftVelocity = Vector2(2.0f, -3.0f);
    mpTexture = ImageDictionary::GetTexture(198);
    mfDepth = depth;
    mfTimer = 0.0f;
    mfTimeBetweenParticles = timeBetweenParticles;
    mfSize = size;
    mfGrey = grey;
    mfLifetime = lifetime;
}

void MeteorSmokeTrail::Update(Vector3 position, bool emitting)
{
    const float dt = FrameClock::GetTimestep();
    mfTimer += dt;
    // At most one puff is thrown per call, and the timer restarts from 0: an interval of 0.05 with
    // steps of 0.02 gives a puff every 0.06. The timer also runs while not emitting, so a puff can
    // come at once when emission resumes.
    if (emitting && mfTimer >= mfTimeBetweenParticles) {
        mfTimer = 0.0f;
        float u[6];
        // The draws are taken in a fixed order: two for the offset, two for the drift, one each
        // for the starting turn and the spin.
        for (float& value : u)
            value = static_cast<float>(mRandom.NextDouble());
        maItems.push_back(
            new MeteorSmokeItem(0.0f, position, Vector2(2.0f * u[0] - 1.0f, 2.0f * u[1] - 1.0f),
                                Vector2(mDriftVelocity.X + u[2] - 0.5f, mDriftVelocity.Y + u[3] - 0.5f),
                                mfLifetime, mfDepth, 360.0f * u[4], 45.0f + 55.0f * u[5], mfSize));
    }
    for (auto at = maItems.begin(); at != maItems.end();) {
        MeteorSmokeItem* item = *at;
        item->mAnimator.Update(dt);
        // Z climbs at a fixed 1 unit a second; only X and Y vary from puff to puff.
        item->mPosition += Vector3(item->mVelocity.X, item->mVelocity.Y, 1.0f) * dt;
        if (item->mAnimator.IsFinished(item->miAlphaTimeline)) {
            delete item;
            at = maItems.erase(at);
        } else {
            ++at;
        }
    }
}

void MeteorSmokeTrail::Draw()
{
    for (MeteorSmokeItem* item : maItems)
        item->Draw(mpTexture, mfGrey);
}

void MeteorSmokeTrail::Clear()
{
    for (MeteorSmokeItem* item : maItems)
        delete item;
    maItems.clear();
}

} // namespace ZarvoLib
