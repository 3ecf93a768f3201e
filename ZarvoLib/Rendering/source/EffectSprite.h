#pragma once
// The one way the 2D effects draw: a texture cell centred (or anchored) at a world point, its
// size given in metres, into the view's open sprite batch. Nothing for a null texture.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/Particles.h"
#include "ZarvoLibRendering/ScreenSprite.h"

namespace ZarvoLib {

void DrawEffectSprite(CGtTexture* texture, Microsoft::Xna::Framework::Vector3 point,
                      Microsoft::Xna::Framework::Vector2 worldSize,
                      Microsoft::Xna::Framework::Graphics::Color colour, float rotation,
                      Microsoft::Xna::Framework::Vector2 origin, float depth);

// Each particle's quad as its own indexed triangle-list draw, in list order, inside the pass the
// caller has begun.
void DrawParticleQuads(const vystl::vector<Particle>& particles);

// The life of one smoke puff over lifetime seconds, all played at once: alpha fades in over the
// first tenth, holds to half-life and fades out; scale grows 0, 0.7 (a fifth in), 1 (half-life),
// 1.5 (end); rotation turns from startAngle by turn.
void BuildPuffTimelines(Animator& animator, int& alphaTimeline, int& scaleTimeline, int& rotationTimeline,
                        float lifetime, float startAngle, float turn);

// Degrees to radians.
inline float EffectRadians(float degrees)
{
    return degrees * 0.017453292519943295f;
}

} // namespace ZarvoLib
