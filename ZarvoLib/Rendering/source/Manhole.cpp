/*
 * Runs an erupting manhole: the cover rattles, rides up on a water column, bobs there and drops
 * back once the world calls the eruption off. StartAnimatingManhole sets a delay, and Update moves
 * through the rise, the spraying and the retreat by watching named keys on one shared animator.
 * mbIsAnimating spans the whole eruption, mbIsSpraying just the full column, and mbIsActive runs
 * from the full column to the end of the retreat. DrawCover, not Update, works out mPosition while
 * the cover moves, so droplets thrown in Update start from where the cover was last drawn.
 */
#include "ZarvoLibRendering/Manhole.h"

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibRendering/SpriteManager3d.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The tower stands this far (world units, along -Y) from the hole.
constexpr float KF_TOWER_OFFSET = 3.0f;
// Droplets: ten a throw, drawn at 5% of their picture, above the cover's water.
constexpr int KI_DROPLETS = 10;
constexpr float KF_DROPLET_SCALE = 0.05f;
// The fountain's droplets live 0.3 s and fly up to 6 units, starting 0.1 to 2 s after the column
// is full; a burst's live 0.6 s, fly up to 10 units and start within 0.1 s.
constexpr float KF_FOUNTAIN_LIFE = 0.3f;
constexpr float KF_FOUNTAIN_REACH = 6.0f;
constexpr float KF_FOUNTAIN_DELAY = 0.1f;
constexpr float KF_FOUNTAIN_DELAY_SPREAD = 1.9f;
constexpr float KF_BURST_LIFE = 0.6f;
constexpr float KF_BURST_REACH = 10.0f;
constexpr float KF_BURST_DELAY_SPREAD = 0.1f;
// The two rings of waves: each spreads for 1 s, the second starting half a second after the first;
// the rings are drawn one and a half times their picture.
constexpr float KF_WAVE_DURATION = 1.0f;
constexpr float KF_WAVE_1_DELAY = 0.01f;
constexpr float KF_WAVE_2_DELAY = 0.5f;
constexpr float KF_WAVE_SCALE = 1.5f;
// The cover's bob and the tower's pulse last 1 s plus twice a per-manhole share of 0.1 to 0.5 s.
constexpr float KF_BOB_HEIGHT = 2.0f;
constexpr float KF_STRETCH = 1.1f;

const Vector3 K_UP(0.0f, 0.0f, 1.0f);

// The unit vector of an angle on the ground, 0 pointing along -Y, turning toward -X.
Vector3 FromAngleRadians(float radians)
{
    return Vector3(-std::sin(radians), -std::cos(radians), 0.0f);
}

// Turns a picture size in pixels into world units; a missing texture gives 0 and so a quad of no
// size.
float Pixels(const CGtTexture* texture, bool height)
{
    if (texture == nullptr)
        return 0.0f;
    return static_cast<float>(height ? texture->getHeight() : texture->getWidth()) / Ground::getGroundScale();
}

// A square quad of the width turned by the angle about the unit Z.
void AddTurnedQuad(SpriteManager3d::EBatch batch, Vector3 centre, float width, float degrees, Color colour)
{
    // At 0 degrees and width 4, right is (0, -4, 0) and its cross product with up gives (4, 0, 0):
    // two equal sides at right angles, both flat on the ground.
    const Vector3 right = FromAngleRadians(MathHelper::ToRadians(degrees)) * width;
    WorldScreenCamera::mSpriteManager3d.AddSprite(batch, centre, right, Vector3::Cross(K_UP, right), colour);
}

void AddUprightQuad(SpriteManager3d::EBatch batch, Vector3 centre, float width, float height)
{
    WorldScreenCamera::mSpriteManager3d.AddSprite(batch, centre, Vector3(width, 0.0f, 0.0f),
                                                  Vector3(0.0f, height, 0.0f), Color(255, 255, 255, 255));
}

} // namespace

// The start timeline only times the delay; its "started" key sets off scale and alpha, which share
// one duration so that they can loop together. With a duration of 1 s the ring is opaque until
// 0.75 s and has faded out at 1 s, just as it reaches full size.
Manhole::ManholeWave::ManholeWave(float duration, Vector3 position, float delay, float depth)
    : mPosition(position), mpTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_WAVE)),
      mfDepth(depth)
{
    mAnimator.CreateTimeline(miStartTimeline);
    mAnimator.AddKey(miStartTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miStartTimeline, delay, 1.0f, "started");
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miScaleTimeline, duration, 1.0f);
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, duration * 0.75f, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, duration, 0.0f);
    mAnimator.Play(miStartTimeline);
}

void Manhole::ManholeWave::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    if (mAnimator.HasJustReachedKey(miStartTimeline, "started")) {
        mAnimator.Play(miScaleTimeline);
        mAnimator.Play(miAlphaTimeline);
    }
    // The ring repeats, each time at a new angle, until its Manhole drops it. The start timeline
    // is not replayed, so the delay counts once and the two rings keep their offset.
    if (mAnimator.IsFinished(miScaleTimeline)) {
        for (int timeline : {miScaleTimeline, miAlphaTimeline}) {
            mAnimator.Reset(timeline);
            mAnimator.Play(timeline);
        }
        mfRotation = static_cast<float>(mRandom.Next(360));
    }
}

void Manhole::ManholeWave::Draw()
{
    const float width = Pixels(mpTexture, false) * KF_WAVE_SCALE * GetScale();
    const int alpha = static_cast<int>(mAnimator.GetFloat(miAlphaTimeline));
    AddTurnedQuad(SpriteManager3d::E_BATCH_MANHOLE_WAVE, mPosition + Vector3(0.0f, 0.0f, mfDepth), width,
                  mfRotation, Color(255, 255, 255, alpha));
}

// The seed fixes this manhole's random sequence: the bob length is drawn first, in
// SetupAnimations, and the rattle, spray angles and droplets then draw from the same generator.
Manhole::Manhole(Vector3 position, int seed, AudioDictionary::EAudio lidSound, bool playsFeatureAudio)
    : mpCoverTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_COVER)),
      mpHoleTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE)),
      mpTowerTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_SPRAY)),
      mpCoverSprayTexture(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_MANHOLE_COVER_SPRAY)),
      mRandom(seed), mPosition(position), mStartPosition(position), mbPlaysFeatureAudio(playsFeatureAudio),
      meLidAudio(lidSound)
{
    SetupAnimations();
}

Manhole::~Manhole()
{
    AudioMixer::DestroyInstance(mpBlastAudio);
    AudioMixer::DestroyInstance(mpLoopAudio);
    AudioMixer::DestroyInstance(mpLidAudio);
}

void Manhole::SetupAnimations()
{
    mAnimator.CreateTimeline(miSprayInTimeline);
    mAnimator.AddKey(miSprayInTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSprayInTimeline, 0.35f, 0.0f);
    mAnimator.AddKey(miSprayInTimeline, 0.7f, 1.0f);

    // Up is -Y, so the rise ends at -KF_RISE_HEIGHT. The value rests at 0 until "start_rise", the
    // key DrawCover reads to end the rattle.
    mAnimator.CreateTimeline(miRiseTimeline);
    mAnimator.AddKey(miRiseTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miRiseTimeline, KF_RISE_START, 0.0f, "start_rise");
    mAnimator.AddKey(miRiseTimeline, KF_RISE_END, -KF_RISE_HEIGHT);

    // Growing over the same span as the rise keeps the column in step with the cover;
    // "finished_start" is the key on which Update begins the spraying.
    mAnimator.CreateTimeline(miTowerInTimeline);
    mAnimator.AddKey(miTowerInTimeline, KF_RISE_START, Vector2(0.0f, 0.0f));
    mAnimator.AddKey(miTowerInTimeline, KF_RISE_END, Vector2(1.0f, 1.0f), "finished_start");

    mAnimator.CreateTimeline(miSprayOutTimeline);
    mAnimator.AddKey(miSprayOutTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miSprayOutTimeline, KF_OUT_SHRINK_START, 0.0f);

    // Back over the hole at 0.5 s, one unit back up at once, settled by 1 s.
    mAnimator.CreateTimeline(miCoverDropTimeline);
    mAnimator.AddKey(miCoverDropTimeline, KF_OUT_SHRINK_START, 0.0f);
    mAnimator.AddKey(miCoverDropTimeline, KF_OUT_END, KF_RISE_HEIGHT);
    mAnimator.AddKey(miCoverDropTimeline, KF_OUT_END, KF_RISE_HEIGHT - 1.0f, "cover_dropped");
    mAnimator.AddKey(miCoverDropTimeline, 0.6f, 6.75f);
    mAnimator.AddKey(miCoverDropTimeline, KF_OUT_SETTLED, KF_RISE_HEIGHT);

    mAnimator.CreateTimeline(miTowerOutTimeline);
    mAnimator.AddKey(miTowerOutTimeline, KF_OUT_SHRINK_START, Vector2(1.0f, 1.0f));
    mAnimator.AddKey(miTowerOutTimeline, KF_OUT_END, Vector2(0.0f, 0.0f), "finished_out");
    mAnimator.AddKey(miTowerOutTimeline, KF_OUT_SETTLED, Vector2(0.0f, 0.0f), "finished_out");

    // b lies between 0.1 and 0.5: a draw of 0.3 gives 0.25, so the peak comes at 0.75 s and the
    // cycle ends at 1.25 s. Draws of 0.8 and above give 0.5. The stretch uses the same times as
    // the bob, which lets Update restart both when the bob ends.
    const float b = 0.5f * std::min(static_cast<float>(mRandom.NextDouble()) + 0.2f, 1.0f);
    mAnimator.CreateTimeline(miBobTimeline);
    mAnimator.AddKey(miBobTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miBobTimeline, b + 0.5f, KF_BOB_HEIGHT);
    mAnimator.AddKey(miBobTimeline, b + 1.0f, 0.0f);

    mAnimator.CreateTimeline(miStretchTimeline);
    mAnimator.AddKey(miStretchTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miStretchTimeline, b + 0.5f, KF_STRETCH);
    mAnimator.AddKey(miStretchTimeline, b + 1.0f, 1.0f);

    mAnimator.CreateTimeline(miStartTimeline);
}

void Manhole::Restart(int timeline)
{
    mAnimator.Reset(timeline);
    mAnimator.Play(timeline);
}

// Arms an eruption instead of beginning it; Update begins it once the delay has run. The keyed
// values are both 0, since just the time of "started" matters. An eruption already under way
// carries on until then and is replaced.
void Manhole::StartAnimatingManhole(float delay)
{
    // Clearing the keys rewinds the delay too, so a new start always waits its own delay.
    mAnimator.ClearKeyframesSafe(miStartTimeline);
    mAnimator.AddKey(miStartTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miStartTimeline, delay, 0.0f, "started");
    mAnimator.Play(miStartTimeline);
    mbWaitingToStart = true;
}

// Rewinds the timelines other than the start delay and drops the rings and droplets. Rewinding the
// cover drop matters to DrawCover, which takes a time above 0 on it to mean a cover that is
// falling or has fallen. The flags, the sounds and mPosition are left to Update.
void Manhole::Reset()
{
    for (int timeline : {miSprayInTimeline, miRiseTimeline, miTowerInTimeline, miSprayOutTimeline,
                         miCoverDropTimeline, miTowerOutTimeline, miBobTimeline, miStretchTimeline})
        mAnimator.Reset(timeline);
    maWaves.clear();
    maSprayParticles.clear();
    maCollisionParticles.clear();
}

// Update calls this before its mbIsAnimating test, so the lid sound still starts when the same
// step also ends the eruption.
void Manhole::UpdateAudio()
{
    AudioMixer::UpdatePlayOnceThenDestroy(mpBlastAudio);
    AudioMixer::UpdatePlayOnceThenDestroy(mpLidAudio);
    if (mAnimator.HasJustReachedKey(miCoverDropTimeline, "cover_dropped"))
        AudioMixer::CreateAndPlay(mpLidAudio, meLidAudio);
}

void Manhole::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    UpdateAudio();
    // "started" is taken as reached rather than just reached while the start waits, so a start
    // with no delay fires on the next update too.
    if (mbWaitingToStart && mAnimator.HasReachedKey(miStartTimeline, "started")) {
        Reset();
        mbIsAnimating = true;
        mbWaitingToStart = false;
        // An eruption started afresh forgets the one it replaces.
        mbIsSpraying = mbIsActive = false;
        AudioMixer::DestroyInstance(mpLoopAudio);
        mPosition = mStartPosition;
        mAnimator.Play(miSprayInTimeline);
        mAnimator.Play(miRiseTimeline);
        mAnimator.Play(miTowerInTimeline);
        if (mbPlaysFeatureAudio)
            AudioMixer::CreateAndPlay(mpBlastAudio, AudioDictionary::E_MANHOLE_BLAST);
    }
    if (!mbIsAnimating)
        return;
    for (const auto& wave : maWaves)
        wave->Update();
    // Fountain droplets that have run their life are thrown again from where the cover is now.
    for (const auto& droplet : maSprayParticles) {
        droplet->Update();
        if (droplet->HasJustFinished())
            droplet->Relaunch(mPosition);
    }
    // Burst droplets run once and are not relaunched; finished ones stay in the list until the
    // next burst or Reset.
    for (const auto& droplet : maCollisionParticles)
        droplet->Update();
    if (mAnimator.HasJustReachedKey(miTowerInTimeline, "finished_start")) {
        CreateParticles();
        CreateWaves();
        mbIsSpraying = mbIsActive = true;
        Restart(miBobTimeline);
        Restart(miStretchTimeline);
        if (mbPlaysFeatureAudio) {
            AudioMixer::CreateInstance(mpLoopAudio, AudioDictionary::E_MANHOLE_LOOP);
            mpLoopAudio->setIsLooped(true);
            mpLoopAudio->Play();
        }
    }
    if (mbIsSpraying && mAnimator.IsFinished(miBobTimeline)) {
        Restart(miBobTimeline);
        Restart(miStretchTimeline);
    }
    // The world's flag, not a timer, ends the spraying. Because mbIsSpraying is needed too, the
    // retreat cannot begin before the rise is complete, but it can begin in the very step that
    // completes it if the flag is already off.
    if (mbIsSpraying && !RenderedWorld::getIsManholeActive()) {
        mbIsSpraying = false;
        AudioMixer::DestroyInstance(mpLoopAudio);
        // The cover leaves from its risen height without the bob. With the rise finished at
        // -KF_RISE_HEIGHT, the drop of +KF_RISE_HEIGHT then ends at mStartPosition.Y; keeping a
        // bob of 1.5 would leave it 1.5 too low.
        mPosition.Y = mStartPosition.Y + mAnimator.GetFloat(miRiseTimeline);
        mOutPosition = mPosition;
        mAnimator.Reset(miBobTimeline);
        mAnimator.Reset(miStretchTimeline);
        mAnimator.Play(miSprayOutTimeline);
        mAnimator.Play(miCoverDropTimeline);
        mAnimator.Play(miTowerOutTimeline);
    }
    if (mAnimator.HasJustReachedKey(miTowerOutTimeline, "finished_out"))
        mbIsAnimating = mbIsActive = false;
}

void Manhole::CreateWaves()
{
    maWaves.push_back(std::make_unique<ManholeWave>(KF_WAVE_DURATION, mStartPosition, KF_WAVE_1_DELAY,
                                                    LayerDepths::KF_MANHOLE_WAVE_1));
    maWaves.push_back(std::make_unique<ManholeWave>(KF_WAVE_DURATION, mStartPosition, KF_WAVE_2_DELAY,
                                                    LayerDepths::KF_MANHOLE_WAVE_2));
}

void Manhole::CreateParticles()
{
    ThrowDroplets(maSprayParticles, mPosition, KF_FOUNTAIN_LIFE, KF_FOUNTAIN_REACH, KF_FOUNTAIN_DELAY,
                  KF_FOUNTAIN_DELAY_SPREAD);
}

// The grow timeline is asked first, then the shrink one; with neither playing, as while the cover
// hovers, the scale is 1.
float Manhole::GetSprayScale()
{
    if (mAnimator.IsPlaying(miSprayInTimeline))
        return mAnimator.GetFloat(miSprayInTimeline);
    if (mAnimator.IsPlaying(miSprayOutTimeline))
        return mAnimator.GetFloat(miSprayOutTimeline);
    return 1.0f;
}

// Works like GetSprayScale. Both keyed components are equal, so X alone gives the even scale of
// the column.
float Manhole::GetTowerScale()
{
    if (mAnimator.IsPlaying(miTowerInTimeline))
        return mAnimator.GetVector2(miTowerInTimeline).X;
    if (mAnimator.IsPlaying(miTowerOutTimeline))
        return mAnimator.GetVector2(miTowerOutTimeline).X;
    return 1.0f;
}

void Manhole::Draw()
{
    DrawHole();
    DrawSpray();
    DrawCover();
    DrawTower();
    if (!mbIsAnimating)
        return;
    for (const auto& wave : maWaves)
        wave->Draw();
    for (const auto& droplet : maSprayParticles)
        droplet->Draw();
    for (const auto& droplet : maCollisionParticles)
        droplet->Draw();
}

void Manhole::DrawHole()
{
    AddUprightQuad(SpriteManager3d::E_BATCH_MANHOLE,
                   mStartPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_HOLE),
                   Pixels(mpHoleTexture, false), Pixels(mpHoleTexture, true));
}

void Manhole::DrawSpray()
{
    if (!mbIsAnimating)
        return;
    const float scale = GetSprayScale();
    // A new turn every frame while the game runs; still while it is paused.
    const float degrees = FrameClock::getIsPaused() ? 0.0f : static_cast<float>(mRandom.Next(360));
    const float width = Pixels(mpCoverSprayTexture, false) * scale;
    if (mbIsActive)
        AddTurnedQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY_OVER,
                      mPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_SPRAY), width, degrees,
                      Color(255, 255, 255, 255));
    else
        AddTurnedQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER_SPRAY,
                      mPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_SPRAY_INACTIVE), width,
                      degrees, Color(255, 255, 255, 255));
}

// Places the cover as well as drawing it. The rise takes precedence, then a drop that has started,
// then hovering; if none applies, mPosition keeps its last value.
void Manhole::DrawCover()
{
    if (mAnimator.IsPlaying(miRiseTimeline)) {
        mPosition.Y = mStartPosition.Y + mAnimator.GetFloat(miRiseTimeline);
        if (!mAnimator.HasReachedKey(miRiseTimeline, "start_rise")) {
            // The cover rattles over the hole before the water lifts it.
            const auto u = static_cast<float>(mRandom.NextDouble());
            // A draw from 0 to 1 maps to -KF_SHAKE to +KF_SHAKE, with 0.5 leaving the cover in
            // place. Offsets are measured from mStartPosition every time, so the shakes do not add
            // up.
            mPosition.X = mStartPosition.X + (2.0f * KF_SHAKE * u - KF_SHAKE);
            const auto v = static_cast<float>(mRandom.NextDouble());
            mPosition.Y += 2.0f * KF_SHAKE * v - KF_SHAKE;
        }
    } else if (mAnimator.GetTime(miCoverDropTimeline) > 0.0f) {
        // Falling back, and held at the drop's last value once it has run, so the cover comes to
        // rest exactly over the hole whatever the step.
        mPosition.Y = mOutPosition.Y + mAnimator.GetFloat(miCoverDropTimeline);
    } else if (mbIsSpraying) {
        // The bob adds 0 to 2 units of +Y to the risen height, so the cover dips towards the hole
        // and comes back.
        mPosition.Y =
            mStartPosition.Y + mAnimator.GetFloat(miRiseTimeline) + mAnimator.GetFloat(miBobTimeline);
    }
    const float width = Pixels(mpCoverTexture, false);
    const float height = Pixels(mpCoverTexture, true);
    if (mbIsActive)
        AddUprightQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER_OVER,
                       mPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_ACTIVE), width, height);
    else
        AddUprightQuad(SpriteManager3d::E_BATCH_MANHOLE_COVER,
                       mPosition + Vector3(0.0f, 0.0f, LayerDepths::KF_MANHOLE_COVER_INACTIVE), width,
                       height);
}

void Manhole::DrawTower()
{
    if (!mbIsAnimating)
        return;
    // The pulse changes the height alone, by up to 1.1 times, and is left out once the spraying
    // stops.
    const float stretch = mbIsSpraying ? mAnimator.GetFloat(miStretchTimeline) : 1.0f;
    const float scale = GetTowerScale();
    AddUprightQuad(SpriteManager3d::E_BATCH_MANHOLE_SPRAY,
                   mStartPosition + Vector3(0.0f, -KF_TOWER_OFFSET, LayerDepths::KF_MANHOLE_TOWER),
                   Pixels(mpTowerTexture, false) * scale, Pixels(mpTowerTexture, true) * scale * stretch);
}

// Throws a burst unless one is still running: a single unfinished droplet is enough to refuse it,
// though the counter goes up either way. With up to 0.1 s of delay and 0.6 s of life, the list is
// free again after about 0.7 s at most, counted while mbIsAnimating is set, as Update steps the
// droplets only then.
void Manhole::TriggerCollisionEffect(Vector3 position)
{
    ++miCollisionEffects;
    for (const auto& droplet : maCollisionParticles)
        if (!droplet->IsFinished())
            return;
    maCollisionParticles.clear();
    ThrowDroplets(maCollisionParticles, position, KF_BURST_LIFE, KF_BURST_REACH, 0.0f, KF_BURST_DELAY_SPREAD);
}

// Appends to the list, so callers start from an empty one. The reach applies to each axis: u1 =
// 0.75 gives 0.5, which at a reach of 6 is 3 units in X. The random delays spread the droplets
// out, and as a relaunch skips the delay, the fountain keeps that spread.
void Manhole::ThrowDroplets(vystl::vector<std::unique_ptr<SprayParticle>>& list, Vector3 from, float life,
                            float reach, float delayBase, float delaySpread)
{
    for (int i = 0; i < KI_DROPLETS; ++i) {
        // Named values fix the order of the draws; inside the argument list that order would be
        // unspecified, and one seed could give different droplets.
        const auto u1 = static_cast<float>(mRandom.NextDouble());
        const auto u2 = static_cast<float>(mRandom.NextDouble());
        const auto degrees = static_cast<float>(mRandom.Next(360));
        const auto u3 = static_cast<float>(mRandom.NextDouble());
        list.push_back(std::make_unique<SprayParticle>(
            degrees, from, Vector2(2.0f * u1 - 1.0f, 2.0f * u2 - 1.0f), life, reach,
            LayerDepths::KF_MANHOLE_SPRAY_PARTICLES, delayBase + delaySpread * u3, KF_DROPLET_SCALE,
            ImageDictionary::E_IMAGE_BLOB));
    }
}

} // namespace ZarvoLib
