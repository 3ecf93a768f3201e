/*
 * Three separate hit effects: showers of sparks, a flash with sound on a barrier, and an animated
 * water splash. ImpactManager3D owns its impacts, advances their sparks and deletes an impact when
 * its last spark has died, with the memory coming from a fixed pool. BarrierImpact needs Construct
 * for its timeline and sound and LoadLevel for its texture before StartImpact can show anything.
 * The splash frames are shared by all splashes and are loaded and released with the level.
 */
#include "ZarvoLibRendering/Impacts.h"
#include <algorithm>
#include <cmath>
#include "EffectSprite.h"
#include "VySTL/slot_pool.h"
#include "XnaFramework/Matrix.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

TextureSet Splash::mSplashTextureSet;

namespace {

// Room for every impact the manager keeps alive; impacts made apart from it (tests, tools) take
// what is left, then the heap.
vystl::slot_pool<sizeof(Impact3D), ImpactManager3D::KI_MAX_IMPACTS> gImpactPool;

} // namespace

// Rises from 3 sparks at speed 10 or below to 30 at speed 30 or above. At speed 20, k is 10 and
// 13.5 + 3 = 16.5 is cut to 16.
int Impact3D::SparkCount(float speed)
{
    const float k = speed < 10.0f ? 0.0f : std::min(speed, 30.0f) - 10.0f;
    return static_cast<int>(k / 20.0f * 27.0f + 3.0f);
}

// mpSparks points into this object's own array, so a plain copy would still point at the sparks of
// the source. The count is clamped to the size limit of that array.
Impact3D::Impact3D(Vector3 position, Vector2 velocity)
    : mpSparks(maSparks), mPosition(position.X, position.Y, 7.0f),
      miCount(std::clamp(SparkCount(velocity.Length()), 0, KI_MAX_SPARKS))
{
    // The impact velocity turned by a quarter, so the sparks fan out sideways from the line of
    // travel.
    const Vector3 side(velocity.Y, -velocity.X, 0.0f);
    System::Random& rng = GameRandom::Get();
    const float d = Vector3::Distance(WorldScreenCamera::mCamera.getWorldPosition(), mPosition);
    for (int i = 0; i < miCount; ++i) {
        float r[9];
        for (float& value : r)
            value = static_cast<float>(rng.NextDouble());
        // Three draws of up to 30 degrees either way add up to at most 90, with small angles far
        // more likely than large ones.
        const float spread = (60.0f * r[0] - 30.0f) + (60.0f * r[1] - 30.0f) + (60.0f * r[2] - 30.0f);
        Vector3 v = Vector3::TransformNormal(side, Matrix::CreateRotationZ(EffectRadians(spread)));
        v = v * (0.2f + 0.5f * r[3]);
        v.Z += 5.0f + 45.0f * r[4];
        const Vector3 push(0.3f * velocity.X, 0.3f * velocity.Y, 0.0f);
        // About half of the sparks are carried on along the impact and the others thrown back, by
        // 0.3 of its velocity.
        v = r[5] > 0.5f ? v + push : v - push;
        Effects::Spark& spark = mpSparks[i];
        spark.mPosition = position;
        spark.mVelocity = v;
        // Width grows with the distance to the camera, so sparks look about equally thick on
        // screen from near or far. At 200 metres it lies between 0.5 and 1.
        spark.mfWidth = 0.0025f * (1.0f + r[8]) * d;
        // The heading plus 90 degrees. The extra full turn within the 450 keeps the sum positive,
        // so fmod gives an angle from 0 up to one turn: a heading of -180 becomes 270.
        spark.mfAngle = std::fmod(std::atan2(v.Y, v.X) + EffectRadians(450.0f), 6.2831854820251465f);
        spark.mfLife = 0.5f + 0.7f * r[6];
        spark.mfRemainingLife = spark.mfLife;
    }
}

void* Impact3D::operator new(std::size_t size)
{
    return gImpactPool.allocate(size);
}

void Impact3D::operator delete(void* block) noexcept
{
    gImpactPool.deallocate(block);
}

bool Impact3D::IsAlive() const
{
    for (int i = 0; i < miCount; ++i) {
        if (mpSparks[i].mfRemainingLife > 0.0f)
            return true;
    }
    return false;
}

ImpactManager3D::~ImpactManager3D()
{
    Clear();
}

void ImpactManager3D::AddNewImpact(Vector3 position, Vector2 velocity)
{
    // The oldest impacts make way before the new one is built, so its pool slot is already free
    // when operator new asks for it.
    while (static_cast<int>(maImpacts.size()) >= KI_MAX_IMPACTS) {
        delete maImpacts.front();
        maImpacts.erase(maImpacts.begin());
    }
    maImpacts.push_back(new Impact3D(position, velocity));
}

void ImpactManager3D::Update()
{
    for (auto at = maImpacts.begin(); at != maImpacts.end();) {
        Impact3D* impact = *at;
        for (int i = 0; i < impact->miCount; ++i)
            impact->mpSparks[i].Update();
        if (impact->IsAlive()) {
            ++at;
        } else {
            delete impact;
            // erase returns the next element, so the iterator moves on only in the other branch.
            at = maImpacts.erase(at);
        }
    }
}

void ImpactManager3D::Clear()
{
    for (Impact3D* impact : maImpacts)
        delete impact;
    maImpacts.clear();
    // Cleared as a level loads: the list's room for every impact alive is made here, so adding
    // one during play makes no heap call.
    maImpacts.reserve(KI_MAX_IMPACTS);
}

BarrierImpact::~BarrierImpact()
{
    AudioMixer::DestroyInstance(mpSound);
}

void BarrierImpact::Release()
{
    AudioMixer::DestroyInstance(mpSound);
}

void BarrierImpact::Construct()
{
    mAnimator.CreateOrClearTimeline(miFlashTimeline);
    mAnimator.AddKey(miFlashTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miFlashTimeline, 0.25f, 1.0f);
    mAnimator.AddKey(miFlashTimeline, 0.5f, 0.0f);
    mAnimator.Play(miFlashTimeline);
    AudioMixer::CreateInstance(mpSound, AudioDictionary::E_BARRIER_IMPACT);
}

void BarrierImpact::LoadLevel()
{
    mpTexture = ImageDictionary::GetTexture(221);
}

void BarrierImpact::StartImpact(const Vector3* position, const Vector2* direction)
{
    mfAngle = 0.0f;
    mPosition = *position;
    // Exact comparison: only these axis directions turn the image, and any other, (0, -1)
    // included, keeps angle 0.
    if (direction->X == 1.0f && direction->Y == 0.0f)
        mfAngle = 90.0f;
    else if (direction->X == -1.0f && direction->Y == 0.0f)
        mfAngle = 270.0f;
    else if (direction->X == 0.0f && direction->Y == 1.0f)
        mfAngle = 180.0f;
    // A new hit during a running flash starts it again from nothing.
    mAnimator.Reset(miFlashTimeline);
    mAnimator.Play(miFlashTimeline);
    if (mpSound != nullptr)
        mpSound->Play();
}

void BarrierImpact::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
}

float BarrierImpact::GetFlash()
{
    // Before Construct there is no timeline to read, and a flash of 0 makes the sprite zero in
    // size.
    return mAnimator.Exists(miFlashTimeline) ? mAnimator.GetFloat(miFlashTimeline) : 0.0f;
}

void BarrierImpact::Draw()
{
    if (mpTexture == nullptr)
        return;
    const float v = GetFlash();
    const float w = static_cast<float>(mpTexture->getWidth());
    const float h = static_cast<float>(mpTexture->getHeight());
    const float g = Ground::getGroundScale();
    // The flash value drives the size, while the alpha stays at 80. At full flash, 100 pixels and
    // a ground scale of 10 give 50 metres, and half that at 0.5. The image hangs from the middle
    // of its top edge.
    DrawEffectSprite(mpTexture, mPosition, Vector2(w * 5.0f * v / g, h * 5.0f * v / g),
                     Color(255, 255, 255, 80), EffectRadians(mfAngle), Vector2(0.5f, 0.0f), 0.0f);
}

void Splash::LoadLevel()
{
    mSplashTextureSet.Initialize(u"Effects/Water_Splash/SPLASH_", 2, 1, KI_NUM_FRAMES);
}

void Splash::UnloadLevel()
{
    mSplashTextureSet.Destruct();
}

void Splash::Update()
{
    mfTime += FrameClock::GetGameTimestep();
}

int Splash::GetFrame() const
{
    // -1 means nothing to show. The second test also keeps a zero duration out of the division
    // below.
    if (mfTime >= mfDuration || mfDuration <= 0.0f)
        return -1;
    // With 16 frames over 1 s, a time of 0.5 s gives frame 8. The clamp catches rounding just
    // before the end.
    return std::clamp(static_cast<int>(mfTime * static_cast<float>(KI_NUM_FRAMES) / mfDuration), 0,
                      KI_NUM_FRAMES - 1);
}

void Splash::Draw(Camera& /*camera*/, float x, float y, float /*unused*/)
{
    const int frame = GetFrame();
    // Guards against frames that aren't loaded, or a set with fewer of them than KI_NUM_FRAMES.
    if (frame < 0 || mSplashTextureSet.mpFrames == nullptr || frame >= mSplashTextureSet.miCount)
        return;
    DrawEffectSprite(mSplashTextureSet.mpFrames[frame], Vector3(x, y, 0.0f), Vector2(16.0f, 16.0f),
                     Color(255, 255, 255, 224), 0.0f, Vector2(0.5f, 0.5f), 0.0f);
}

} // namespace ZarvoLib
