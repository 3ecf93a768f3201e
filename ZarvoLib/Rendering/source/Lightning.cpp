/*
 * Plays a single lightning strike from one timeline whose named keys serve as events. Update
 * reacts to the keys by taking the shared point light, letting go of it and ending the strike,
 * while Draw shows the bolt and its impact glow until then. The caller passes the same holder
 * count to every strike, as that count decides when the light goes out.
 */
#include "Lightning.h"

#include "EffectSprite.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/PointLights.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

constexpr const char* K_SHOW_LIGHT = "show_light";
constexpr const char* K_STOP_LIGHT = "stop_light";
constexpr const char* K_STOP = "stop";

// The cell drawn standing at origin (a fraction of its size) on the world point, sizeShare of its
// pixel size as seen on the ground.
void DrawAtPoint(CGtTexture* texture, Lightning::Vector3 point, float sizeShare, Vector2 origin)
{
    if (texture == nullptr)
        return;
    const Vector2 pixels = texture->getSize();
    // With a ground scale of 8, a 128 pixel image at share 0.5 covers 8 metres; the camera then
    // turns that into screen size, so the strike shrinks with distance.
    const Lightning::Vector3 worldSize(pixels.X * sizeShare / Ground::getGroundScale(),
                                       pixels.Y * sizeShare / Ground::getGroundScale(), 0.0f);
    Vector2 position;
    Vector2 size;
    WorldScreenCamera::GetScreenSizeAndPosition(point, worldSize, position, size);
    DrawScreenSprite(texture, position, Color::getWhite(), 0.0f, origin, size, 0.0f);
}

} // namespace

Lightning::Lightning(Vector3 position) : mPosition(position)
{
    // The upper bound of Next is exclusive, so this adds 0, 1 or 2 and relies on the three bolt
    // images having consecutive numbers.
    const int bolt = ImageDictionary::E_IMAGE_LIGHTNINGBOLT01 + GameRandom::Get().Next(0, 3);
    mpBoltTexture = ImageDictionary::GetTexture(bolt);
    mpImpactTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_LIGHTNINGIMPACT);
    mAnimator.CreateTimeline(miTimeline);
    // The values are all zero because only the times and names of the keys matter.
    mAnimator.AddKey(miTimeline, 0.01f, 0.0f, K_SHOW_LIGHT);
    mAnimator.AddKey(miTimeline, 0.15f, 0.0f, K_STOP_LIGHT);
    mAnimator.AddKey(miTimeline, 0.2f, 0.0f, K_STOP);
}

void Lightning::Update(int& lightHolders)
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    mAnimator.Play(miTimeline);
    if (mAnimator.HasJustReachedKey(miTimeline, K_SHOW_LIGHT)) {
        PointLightBase& light = PointLights::mLight1;
        // There is one light for all strikes, so a later strike moves it to its own place.
        light.setPosition(Vector3(mPosition.X, mPosition.Y, KF_LIGHT_HEIGHT));
        light.setRange(KF_LIGHT_RANGE);
        light.setAttenuation(Vector3(0.6f, 1.0f, 1.0f));
        light.setColor(Color::getWhite());
        light.setShow(true);
        mbHoldsLight = true;
        ++lightHolders;
    } else if (mAnimator.HasJustReachedKey(miTimeline, K_STOP_LIGHT)) {
        ReleaseLight(lightHolders);
    } else if (mAnimator.HasJustReachedKey(miTimeline, K_STOP)) {
        mbIsVisible = false;
        mbIsFinished = true;
        // A step long enough to cross both light keys at once left the light held: a finished
        // strike lets go, or the light would stay on for good.
        ReleaseLight(lightHolders);
    }
}

void Lightning::ReleaseLight(int& lightHolders)
{
    // Makes a second call harmless: the end of the strike calls this again after the light was let
    // go, and must not count down twice.
    if (!mbHoldsLight)
        return;
    mbHoldsLight = false;
    // With two holders, the first release leaves 1 and the light on; the second reaches 0 and
    // switches it off.
    if (--lightHolders <= 0) {
        lightHolders = 0;
        PointLights::mLight1.setShow(false);
    }
}

void Lightning::Draw()
{
    if (!mbIsVisible)
        return;
    // The bolt stands with the middle of its lower edge on the point, and the glow is centred
    // there at half size.
    DrawAtPoint(mpBoltTexture, mPosition, 1.0f, Vector2(0.5f, 1.0f));
    DrawAtPoint(mpImpactTexture, mPosition, 0.5f, Vector2(0.5f, 0.5f));
}

} // namespace ZarvoLib
