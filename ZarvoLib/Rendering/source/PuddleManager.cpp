/*
 * Keeps a bounded list of puddles and feeds each one to the sprite batches as a flat quad on every
 * update. AddPuddle creates a puddle whose random turn is fixed in its constructor and whose alpha
 * and scale then run on its own animator. The manager's Update ages and draws each puddle, and
 * drops it once it reports that it is finished.
 */
#include "ZarvoLibRendering/PuddleManager.h"

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Graphics::Color;

namespace {

PuddleManager::Vector3 FromAngleDegrees(float degrees)
{
    const float radians = Microsoft::Xna::Framework::MathHelper::ToRadians(degrees);
    return PuddleManager::Vector3(-std::sin(radians), -std::cos(radians), 0.0f);
}

} // namespace

PuddleManager::Puddle::Puddle(Vector3 position)
    : mpTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MELTED_ICE_PUDDLE)), mPosition(position),
      miAngle(GameRandom::Get().Next(0, 360))
{
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 2.8f, 0.5f);
    mAnimator.AddKey(miAlphaTimeline, 4.0f, 0.0f);
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, 0.6f, 1.0f);
    mAnimator.PlayAll();
    // Both axes come from the one angle, 90 degrees apart, so the quad keeps square corners: angle
    // 0 gives right (0, -1, 0) and down (1, 0, 0).
    mRight = FromAngleDegrees(static_cast<float>(miAngle));
    mDown = FromAngleDegrees(static_cast<float>(miAngle) - 90.0f);
}

void PuddleManager::Puddle::Update(float step, SpriteManager3d& sprites)
{
    mAnimator.Update(step);
    const Color colour(Color::getWhite(), GetAlpha());
    const float scale = GetScale() / Ground::getGroundScale();
    // Without a texture both sides are 0, so the quad added has no area.
    const float width = mpTexture != nullptr ? static_cast<float>(mpTexture->getWidth()) * scale : 0.0f;
    const float height = mpTexture != nullptr ? static_cast<float>(mpTexture->getHeight()) * scale : 0.0f;
    sprites.GetBatch(SpriteManager3d::E_BATCH_PUDDLE, 0)
        .AddQuad(mPosition + Vector3(0.0f, 0.0f, KF_Z_PUDDLE), mRight * width, mDown * height, colour);
}

void PuddleManager::AddPuddle(Vector3 position)
{
    // The list runs from oldest to newest, so a full list loses its oldest puddle.
    if (static_cast<int>(maPuddles.size()) >= KI_MAX_PUDDLES)
        maPuddles.erase(maPuddles.begin());
    maPuddles.push_back(std::make_unique<Puddle>(position));
}

void PuddleManager::Update(float step, SpriteManager3d& sprites)
{
    for (size_t i = 0; i < maPuddles.size();) {
        maPuddles[i]->Update(step, sprites);
        // An erase moves the next puddle into slot i, so i only advances when nothing was removed.
        if (maPuddles[i]->IsFinished()) {
            maPuddles.erase(maPuddles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

} // namespace ZarvoLib
