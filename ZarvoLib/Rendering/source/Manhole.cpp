#include "ZarvoLibRendering/Manhole.h"

#include <algorithm>

#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The tower stands this far (world units, along -Y) from the hole.
constexpr float KF_TOWER_OFFSET = 3.0f;
// Droplets: ten a throw, drawn at 5% of their picture, above the cover's water.
constexpr int KI_DROPLETS = 10;
constexpr float KF_DROPLET_SCALE = 0.05f;
constexpr float KF_DROPLET_HEIGHT = 0.022f;
// The fountain's droplets live 0.3 s and fly up to 6 m, starting 0.1 to 2 s after the column is
// full; a burst's live 0.6 s, fly up to 10 m and start within 0.1 s.
constexpr float KF_FOUNTAIN_LIFE = 0.3f;
constexpr float KF_FOUNTAIN_REACH = 6.0f;
constexpr float KF_FOUNTAIN_DELAY = 0.1f;
constexpr float KF_FOUNTAIN_DELAY_SPREAD = 1.9f;
constexpr float KF_BURST_LIFE = 0.6f;
constexpr float KF_BURST_REACH = 10.0f;
constexpr float KF_BURST_DELAY_SPREAD = 0.1f;

// Linear between two keys, held outside them.
float Ramp(float t, float t0, float v0, float t1, float v1)
{
    if (t <= t0)
        return v0;
    if (t >= t1)
        return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

void PlayInto(MixerInstance*& instance, AudioDictionary::EAudio id, bool looped = false)
{
    AudioMixer::CreateInstance(instance, id);
    if (instance == nullptr)
        return;
    if (looped)
        instance->setIsLooped(true);
    instance->Play();
}

void AddQuad(SpriteManager3d::EBatch batch, const CGtTexture* texture, Vector3 centre, float scaleX,
             float scaleY)
{
    if (texture == nullptr)
        return;
    const float width = static_cast<float>(texture->getWidth()) * scaleX / Ground::getGroundScale();
    const float height = static_cast<float>(texture->getHeight()) * scaleY / Ground::getGroundScale();
    WorldScreen::mSpriteManager3d.AddSprite(batch, centre, Vector3(width, 0.0f, 0.0f),
                                            Vector3(0.0f, height, 0.0f), Color(255, 255, 255, 255));
}

} // namespace

Manhole::Manhole(Vector3 position, int seed, AudioDictionary::EAudio lidSound, bool playsFeatureAudio)
    : mStartPosition(position), miSeed(seed), meLidAudio(lidSound), mbPlaysFeatureAudio(playsFeatureAudio),
      mpHoleTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE)),
      mpCoverTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_COVER)),
      mpTowerTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_SPRAY)), mRandom(seed)
{
}

Manhole::~Manhole()
{
    AudioMixer::DestroyInstance(mpBlastAudio);
    AudioMixer::DestroyInstance(mpLoopAudio);
    AudioMixer::DestroyInstance(mpLidAudio);
}

void Manhole::StartAnimatingManhole(float delay)
{
    mfStartDelay = delay;
    mbWaitingToStart = true;
}

void Manhole::Update()
{
    const float step = View::GetTimestep();
    AudioMixer::UpdatePlayOnceThenDestroy(mpBlastAudio);
    AudioMixer::UpdatePlayOnceThenDestroy(mpLidAudio);
    if (mfTimeSinceOut >= 0.0f) {
        const float before = mfTimeSinceOut;
        mfTimeSinceOut += step;
        if (before < KF_OUT_END && mfTimeSinceOut >= KF_OUT_END) {
            // The cover drops back onto the hole.
            PlayInto(mpLidAudio, meLidAudio);
            mbIsAnimating = mbIsActive = false;
        }
        if (mfTimeSinceOut >= KF_OUT_SETTLED)
            mfTimeSinceOut = -1.0f;
    }
    if (mbIsAnimating && mfTimeSinceStart >= 0.0f)
        mfTimeSinceStart += step;
    if (mbWaitingToStart) {
        mfStartDelay -= step;
        if (mfStartDelay <= 0.0f) {
            // "started": from the start again, whatever ran before.
            mbWaitingToStart = false;
            mbIsAnimating = true;
            maSprayParticles.clear();
            maCollisionParticles.clear();
            mbIsSpraying = mbIsActive = false;
            mfTimeSinceStart = 0.0f;
            mfTimeSinceOut = -1.0f;
            AudioMixer::DestroyInstance(mpLoopAudio);
            if (mbPlaysFeatureAudio)
                PlayInto(mpBlastAudio, AudioDictionary::E_MANHOLE_BLAST);
        }
    }
    if (!mbIsAnimating)
        return;
    // Fountain droplets that have run their life are thrown again from where the cover is now.
    for (auto& droplet : maSprayParticles) {
        droplet->Update();
        if (droplet->HasJustFinished())
            droplet->Relaunch(getCoverPosition());
    }
    for (auto& droplet : maCollisionParticles)
        droplet->Update();
    if (!mbIsSpraying && mfTimeSinceOut < 0.0f && mfTimeSinceStart >= KF_RISE_END) {
        // The column is full.
        ThrowDroplets(maSprayParticles, getCoverPosition(), KF_FOUNTAIN_LIFE, KF_FOUNTAIN_REACH,
                      KF_FOUNTAIN_DELAY, KF_FOUNTAIN_DELAY_SPREAD);
        mbIsSpraying = mbIsActive = true;
        if (mbPlaysFeatureAudio)
            PlayInto(mpLoopAudio, AudioDictionary::E_MANHOLE_LOOP, true);
    }
    if (mbIsSpraying && !FeatureManager::mManholeManager.getIsActive()) {
        mbIsSpraying = false;
        AudioMixer::DestroyInstance(mpLoopAudio);
        mfTimeSinceStart = -1.0f;
        mfTimeSinceOut = 0.0f;
    }
}

Vector3 Manhole::getCoverPosition() const
{
    Vector3 position = mStartPosition;
    if (mfTimeSinceOut >= 0.0f) {
        // Back over the hole at 0.5 s, one unit back up at once, settled by 1.0 s.
        const float t = mfTimeSinceOut;
        float offset = -KF_RISE_HEIGHT + Ramp(t, KF_OUT_SHRINK_START, 0.0f, KF_OUT_END, KF_RISE_HEIGHT);
        if (t >= KF_OUT_END)
            offset = -KF_RISE_HEIGHT + (t < 0.6f ? Ramp(t, KF_OUT_END, 6.0f, 0.6f, 6.75f)
                                                 : Ramp(t, 0.6f, 6.75f, KF_OUT_SETTLED, KF_RISE_HEIGHT));
        position.Y += offset;
    } else if (mbIsAnimating && mfTimeSinceStart >= 0.0f) {
        position.Y -= Ramp(mfTimeSinceStart, KF_RISE_START, 0.0f, KF_RISE_END, KF_RISE_HEIGHT);
    }
    return position;
}

float Manhole::GetTowerScale() const
{
    if (!mbIsAnimating)
        return 0.0f;
    if (mfTimeSinceOut >= 0.0f)
        return Ramp(mfTimeSinceOut, KF_OUT_SHRINK_START, 1.0f, KF_OUT_END, 0.0f);
    return Ramp(mfTimeSinceStart, KF_RISE_START, 0.0f, KF_RISE_END, 1.0f);
}

void Manhole::Draw()
{
    AddQuad(SpriteManager3d::E_BATCH_MANHOLE, mpHoleTexture,
            mStartPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_HOLE), 1.0f, 1.0f);
    const Vector3 cover = getCoverPosition();
    if (mbIsActive)
        AddQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER_OVER, mpCoverTexture,
                cover + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_ACTIVE), 1.0f, 1.0f);
    else
        AddQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER, mpCoverTexture,
                cover + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_INACTIVE), 1.0f, 1.0f);
    if (mbIsAnimating) {
        const float scale = GetTowerScale();
        AddQuad(SpriteManager3d::E_BATCH_MANHOLE_SPRAY, mpTowerTexture,
                mStartPosition + Vector3(0.0f, -KF_TOWER_OFFSET, LayerDepths::KF_MANHOLE_TOWER), scale,
                scale);
        for (auto& droplet : maSprayParticles)
            droplet->Draw();
        for (auto& droplet : maCollisionParticles)
            droplet->Draw();
    }
}

void Manhole::TriggerCollisionEffect(Vector3 position)
{
    ++miCollisionEffects;
    for (const auto& droplet : maCollisionParticles)
        if (!droplet->IsFinished())
            return;
    maCollisionParticles.clear();
    ThrowDroplets(maCollisionParticles, position, KF_BURST_LIFE, KF_BURST_REACH, 0.0f, KF_BURST_DELAY_SPREAD);
}

void Manhole::ThrowDroplets(vystl::vector<std::unique_ptr<SprayParticle>>& list, Vector3 from, float life,
                            float reach, float delayBase, float delaySpread)
{
    for (int i = 0; i < KI_DROPLETS; ++i) {
        const auto u1 = static_cast<float>(mRandom.NextDouble());
        const auto u2 = static_cast<float>(mRandom.NextDouble());
        const auto degrees = static_cast<float>(mRandom.Next(360));
        const auto u3 = static_cast<float>(mRandom.NextDouble());
        list.push_back(std::make_unique<SprayParticle>(
            degrees, from, Microsoft::Xna::Framework::Vector2(2.0f * u1 - 1.0f, 2.0f * u2 - 1.0f), life,
            reach, KF_DROPLET_HEIGHT, delayBase + delaySpread * u3, KF_DROPLET_SCALE,
            ImageDictionary::E_IMAGE_BLOB));
    }
}

} // namespace ZarvoLib
