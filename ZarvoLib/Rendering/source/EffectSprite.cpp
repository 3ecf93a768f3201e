/*
 * Turns effect positions and sizes into sprite and triangle draws, and builds the keyframes for a
 * smoke puff. World-space sprites are first converted to screen pixels, either through the scenery
 * or through the camera, while DrawScreenSprite takes pixels as they come. Particle quads skip the
 * sprite path and go straight to the graphics device.
 */
#include "EffectSprite.h"
#include "XnaDevice/GraphicsDevice.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

void DrawEffectSprite(CGtTexture* texture, Vector3 point, Vector2 worldSize, Color colour, float rotation,
                      Vector2 origin, float depth)
{
    if (texture == nullptr)
        return;
    // A local copy, because the conversion takes it by pointer and the same variable is then the
    // size drawn with.
    Vector2 size = worldSize;
    Vector2 screen = WorldScreenScenery::WorldToScreenRect(&point, &size);
    HostGraphics::DrawSprite(texture, &screen, nullptr, &colour, rotation, &origin, &size,
                             HostGraphics::SpriteEffects::None, depth, true);
}

void DrawScreenSprite(CGtTexture* texture, Vector2 position, Color colour, float rotation, Vector2 origin,
                      Vector2 size, float depth)
{
    if (texture == nullptr)
        return;
    HostGraphics::DrawSprite(texture, &position, nullptr, &colour, rotation, &origin, &size,
                             HostGraphics::SpriteEffects::None, depth, true);
}

void DrawGroundSprite(CGtTexture* texture, Vector3 centre, Vector3 size, Color colour, float rotation,
                      Vector2 origin, float depth)
{
    // Both are filled in by the camera call. A null texture needs no test here, as
    // DrawScreenSprite makes it.
    Vector2 position;
    Vector2 screenSize;
    WorldScreenCamera::GetScreenSizeAndPosition(centre, size, position, screenSize);
    DrawScreenSprite(texture, position, colour, rotation, origin, screenSize, depth);
}

void DrawParticleQuads(const vystl::vector<Particle>& particles)
{
    namespace Gfx = Microsoft::Xna::Framework::Graphics;
    Gfx::GraphicsDevice* device = HostGraphics::getDevice();
    if (device == nullptr)
        return;
    // Four vertices and two triangles make one quad.
    for (const Particle& particle : particles)
        device->DrawUserIndexedPrimitives(Gfx::PrimitiveType::TriangleList, particle.mQuad.maVertices, 0, 4,
                                          particle.mQuad.maIndices, 0, 2);
}

void BuildPuffTimelines(Animator& animator, int& alphaTimeline, int& scaleTimeline, int& rotationTimeline,
                        float lifetime, float startAngle, float turn)
{
    // Key times are shares of the lifetime: at 2 s, alpha is full at 0.2 s, starts to fall at 1 s
    // and is 0 at 2 s.
    const float l = lifetime;
    animator.CreateTimeline(alphaTimeline);
    animator.AddKey(alphaTimeline, 0.0f, 0.0f);
    animator.AddKey(alphaTimeline, 0.1f * l, 1.0f);
    animator.AddKey(alphaTimeline, 0.5f * l, 1.0f);
    animator.AddKey(alphaTimeline, l, 0.0f);
    animator.CreateTimeline(scaleTimeline);
    animator.AddKey(scaleTimeline, 0.0f, 0.0f);
    animator.AddKey(scaleTimeline, 0.2f * l, 0.7f);
    animator.AddKey(scaleTimeline, 0.5f * l, 1.0f);
    animator.AddKey(scaleTimeline, l, 1.5f);
    animator.CreateTimeline(rotationTimeline);
    animator.AddKey(rotationTimeline, 0.0f, startAngle);
    animator.AddKey(rotationTimeline, l, startAngle + turn);
    // All three timelines end at the lifetime, so a caller can watch alpha alone to learn that the
    // puff is over, as WheelSpinSmoke does.
    animator.PlayAll();
}

} // namespace ZarvoLib
