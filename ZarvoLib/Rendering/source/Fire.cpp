/*
 * Runs three effects: a flame with a burning sound, smoke made of a few recycled puffs, and
 * wheel-spin smoke that keeps making new puffs while a wheel spins. Each is advanced by its Update
 * with the frame timestep and then drawn from the state that leaves. Most drawing goes through
 * DrawEffectSprite; a 3D flame instead adds a quad to the camera's sprite batches. Puffs are heap
 * objects owned by the list that holds them, so clearing a list means deleting its items first.
 */
#include "ZarvoLibRendering/Fire.h"
#include <algorithm>
#include <cmath>
#include "EffectSprite.h"
#include "XnaFramework/Matrix.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/WheelSpinSmoke.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// One set of frames shared by all fires. Until LoadLevel has filled it, Draw shows nothing.
TextureSet Fire::maFireSets;

namespace {

constexpr int KI_BURNING_SOUND = AudioDictionary::E_FIRE;
constexpr int KI_FIRE_SMOKE_IMAGE = 198;
constexpr int KI_DUST_IMAGE = 200;

} // namespace

Fire::~Fire()
{
    AudioMixer::DestroyInstance(mpAudio);
}

void Fire::LoadLevel()
{
    // The last number is inclusive, hence the -1. GetFrame wraps at the same count, so the two
    // must change together.
    maFireSets.Initialize(u"Effects/Fire/Fire_Alpha_", 2, 0, KI_NUM_FRAMES - 1);
}

void Fire::UnloadLevel()
{
    maFireSets.Destruct();
}

void Fire::Construct(Vector2 position, int frameOffset, float scale, float depth, float rotationDegrees,
                     AudioDictionary::EMixerType /*mixerType*/, const ObjectId* object,
                     MixerInstance::EProximityType proximity, bool in3D)
{
    // A fire can be constructed again while it burns, so the old sound goes before mpAudio is
    // filled anew.
    AudioMixer::DestroyInstance(mpAudio);
    mfDuration = KF_DURATION;
    mfElapsed = 0.0f;
    // Kept in radians, which both the sprite draw and the rotation matrix take.
    mfRotation = EffectRadians(rotationDegrees);
    mPosition = position;
    miFrameOffset = frameOffset;
    mfScale = scale;
    mfDepth = depth;
    mbIn3D = in3D;
    AudioMixer::CreateInstance(mpAudio, static_cast<AudioDictionary::EAudio>(KI_BURNING_SOUND), object,
                               proximity);
    if (mpAudio != nullptr)
        mpAudio->Play();
}

void Fire::Update()
{
    mfElapsed += FrameClock::GetTimestep();
    AudioMixer::UpdatePlayOnceThenDestroy(mpAudio);
}

void Fire::StopAndDestroyAudio()
{
    AudioMixer::DestroyInstance(mpAudio);
    // Rewinds the flame instead of ending it: GetFrame returns valid frames again until the
    // duration has passed once more.
    mfElapsed = 0.0f;
}

int Fire::GetFrame() const
{
    // The flame does not loop; past its duration there is no frame and Draw shows nothing.
    if (mfElapsed >= mfDuration)
        return -1;
    // The whole duration is one pass through the frames.
    const int step = static_cast<int>(mfElapsed * static_cast<float>(KI_NUM_FRAMES) / mfDuration);
    // The offset only shifts where the pass begins, so fires lit together can look different. With
    // 10 frames, offset 8 and step 5 would give frame 3.
    const int frame = (miFrameOffset + step) % KI_NUM_FRAMES;
    // The remainder of a negative number is negative in C++: offset -3 at step 0 gives -3, which
    // becomes the third frame from the end.
    return frame < 0 ? frame + KI_NUM_FRAMES : frame;
}

void Fire::Draw(Camera& /*camera*/, Vector3 position, float size, float alpha)
{
    const int frame = GetFrame();
    if (frame < 0 || maFireSets.mpFrames == nullptr || frame >= maFireSets.miCount)
        return;
    CGtTexture* texture = maFireSets.mpFrames[frame];
    if (texture == nullptr)
        return;
    const Color colour(1.0f, 1.0f, 1.0f, alpha);
    const float k = mfScale * size;
    if (!mbIn3D) {
        const Vector2 world(static_cast<float>(texture->getWidth()) * k / Ground::getGroundScale(),
                            static_cast<float>(texture->getHeight()) * k / Ground::getGroundScale());
        // The anchor lies nine tenths down the texture, so the flame stands on the point and turns
        // about its foot.
        DrawEffectSprite(texture, Vector3(position.X + mPosition.X, position.Y + mPosition.Y, 0.0f), world,
                         colour, mfRotation, Vector2(0.5f, 0.9f), mfDepth);
        return;
    }
    // The quad sits 5 units above the given position and one unit along the flame's own turned
    // direction: at 0 degrees that is (0, -1, 0), at 90 degrees (1, 0, 0).
    const Matrix turn = Matrix::CreateFromAxisAngle(Vector3::mUnitZ, mfRotation);
    const Vector3 centre = Vector3(position.X, position.Y, position.Z + 5.0f) +
                           Vector3::TransformNormal(Vector3(0.0f, -1.0f, 0.0f), turn);
    // The first layer of the fire group that is empty or already draws from this frame's sheet
    // takes the frame; with all five taken by other sheets the flame is left out of this pass.
    for (int layer = 0; layer < SpriteManager3d::KI_NUM_LAYERS; ++layer) {
        SpriteManager3d::Batch& batch =
            WorldScreenCamera::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_FIRE, layer);
        const bool empty = batch.miQuadCount == 0;
        // Compared by sheet index, not by pointer, because different frames may be cells of one
        // sheet and can then share a batch.
        const bool sameSheet =
            batch.mpTexture != nullptr && batch.mpTexture->getTextureIndex() == texture->getTextureIndex();
        if (!empty && !sameSheet)
            continue;
        batch.mpTexture = texture;
        // A square of 12 units at scale 1, whatever the pixel size of the frame.
        WorldScreenCamera::mSpriteManager3d.AddCameraSprite(
            SpriteManager3d::E_BATCH_FIRE, layer, centre, Vector2(12.0f * k, 12.0f * k), mfRotation, colour);
        // Stops at the first layer that fits; going on would add the same flame to further layers.
        return;
    }
}

// Age starts below zero by the delay, and a negative age means the puff is still waiting. The
// restart age is the same, so the wait is repeated in each cycle.
Smoke::SmokeItem::SmokeItem(float delay, Vector2 position, Vector2 offset, Vector2 velocity, float lifetime,
                            float size, bool wheelSpin, float depth)
    : mfAge(-delay), mfRestartAge(-delay), mfLifetime(lifetime), mfSize(size), mPosition(position),
      mOffset(offset), mVelocity(velocity), mbWheelSpin(wheelSpin), mfDepth(depth)
{
    const float l = lifetime;
    mAnimator.CreateTimeline(miAlphaTimeline);
    if (wheelSpin) {
        // With the 0.6 s lifetime Construct passes, alpha is 0.7 from 0.18 s to 0.3 s and reaches
        // 0 at 0.6 s.
        mAnimator.AddKey(miAlphaTimeline, 0.3f * l, 0.7f);
        mAnimator.AddKey(miAlphaTimeline, 0.5f * l, 0.7f);
        mAnimator.AddKey(miAlphaTimeline, l, 0.0f);
        mAnimator.CreateTimeline(miScaleTimeline);
        mAnimator.AddKey(miScaleTimeline, 0.0f, 0.0f);
        mAnimator.AddKey(miScaleTimeline, 0.3f * l, 0.7f);
        mAnimator.AddKey(miScaleTimeline, 0.5f * l, 0.8f);
        mAnimator.AddKey(miScaleTimeline, l, 1.0f);
    } else {
        // The animator counts from 0 but age counts from -delay, so the keys are shifted to match.
        // Delay 0.2 and lifetime 1.5 give full alpha from 0.5 s to 1.1 s and none at 1.7 s, when
        // age is 1.5.
        mAnimator.AddKey(miAlphaTimeline, delay, 0.0f);
        mAnimator.AddKey(miAlphaTimeline, 0.2f * l + delay, 1.0f);
        mAnimator.AddKey(miAlphaTimeline, 0.6f * l + delay, 1.0f);
        mAnimator.AddKey(miAlphaTimeline, l + delay, 0.0f);
    }
    mAnimator.PlayAll();
}

Smoke::~Smoke()
{
    Clear();
}

void Smoke::Clear()
{
    for (SmokeItem* item : maItems)
        delete item;
    maItems.clear();
}

void Smoke::Construct(Vector2 position, bool wheelSpin, float depth)
{
    mDrift = Vector2(2.0f, -3.0f);
    mfElapsed = 0.0f;
    // Drops the puffs of an earlier use before new ones are added.
    Clear();
    if (wheelSpin) {
        mpTexture = ImageDictionary::GetTexture(KI_DUST_IMAGE);
        Vector2 velocity;
        // Without a player's vehicle (a landing before one exists) the puff stays where it starts.
        Vector3 at;
        Vector3 v;
        // The puff takes on 30% of the player's ground velocity, so it trails behind the vehicle.
        if (RenderedWorld::getPlayerVehicle(at, v))
            velocity = Vector2(0.3f * v.X, 0.3f * v.Y);
        maItems.push_back(
            new SmokeItem(0.0f, position, Vector2(-0.1f, 0.0f), velocity, 0.6f, 120.0f, true, depth));
        return;
    }
    mpTexture = ImageDictionary::GetTexture(KI_FIRE_SMOKE_IMAGE);
    struct Puff {
        float mfDelay;
        Vector2 mOffset;
    };
    constexpr Puff KA_PUFFS[3] = {{0.0f, {1.0f, 0.2f}}, {0.2f, {-1.0f, -0.6f}}, {0.3f, {-0.6f, 0.6f}}};
    // Slower hardware goes without the third puff, the one with the 0.3 s delay.
    const int count = HostScreen::IsLowPerformanceHardware() ? 2 : 3;
    // Half the offset is added to the drift, so the puffs part slowly: the first moves at (2.5,
    // -2.9) metres a second.
    for (int i = 0; i < count; ++i)
        maItems.push_back(new SmokeItem(KA_PUFFS[i].mfDelay, position, KA_PUFFS[i].mOffset,
                                        mDrift + KA_PUFFS[i].mOffset * 0.5f, 1.5f, 16.0f, false, depth));
}

void Smoke::Update(Vector2 position, bool stopping)
{
    const float dt = FrameClock::GetTimestep();
    mfElapsed += dt;
    for (SmokeItem* item : maItems) {
        // Remembered so that the step in which the puff passes from waiting to alive can be
        // recognised below.
        const float before = item->mfAge;
        item->mfAge += dt;
        item->mAnimator.Update(dt);
        if (item->mfAge >= item->mfLifetime)
            item->mfAge = item->mfRestartAge;
        // While stopping, a finished alpha timeline is not replayed, although the age goes on
        // cycling.
        if (!stopping && item->mAnimator.IsFinished(item->miAlphaTimeline)) {
            // Rewound before it is played again, so the fade runs from its first key.
            item->mAnimator.Reset(item->miAlphaTimeline);
            item->mAnimator.Play(item->miAlphaTimeline);
        }
        // A puff is moved to the source as it comes alive and drifts freely afterwards, which
        // leaves a trail behind a moving source. The test includes 0 so that a puff without delay
        // is placed too.
        if (before <= 0.0f && item->mfAge > 0.0f)
            item->mPosition = position;
        item->mPosition += item->mVelocity * dt;
    }
}

void Smoke::Draw(Camera& /*camera*/)
{
    if (mpTexture == nullptr)
        return;
    for (SmokeItem* item : maItems) {
        // Leaves out puffs that are still waiting out their delay.
        if (item->mfAge >= item->mfLifetime || item->mfAge < 0.0f)
            continue;
        // Wheel-spin dust follows its scale keys, 120 pixels times 0.8 being 96 at half-life.
        // Other smoke grows evenly from its base size: 16 pixels becomes 48 halfway through.
        const float pixels = item->mbWheelSpin
                                 ? item->mfSize * item->mAnimator.GetFloat(item->miScaleTimeline)
                                 : item->mfSize + 64.0f * item->mfAge / item->mfLifetime;
        const float world = pixels / Ground::getGroundScale();
        const Vector2 at = item->mPosition + item->mOffset;
        DrawEffectSprite(mpTexture, Vector3(at.X, at.Y, 0.0f), Vector2(world, world),
                         Color(1.0f, 1.0f, 1.0f, item->mAnimator.GetFloat(item->miAlphaTimeline)), 0.0f,
                         Vector2(0.5f, 0.5f), item->mfDepth);
    }
}

// The delay is not used and no age is kept: the timelines hold the whole life of the puff, and the
// end of alpha is what gets it deleted.
WheelSpinSmoke::WheelSpinSmokeItem::WheelSpinSmokeItem(float /*delay*/, Vector3 position, Vector2 offset,
                                                       Vector2 velocity, float lifetime, float depth,
                                                       float startAngle, float turn)
    : mPosition(position), mOffset(offset), mVelocity(velocity), mfDepth(depth)
{
    BuildPuffTimelines(mAnimator, miAlphaTimeline, miScaleTimeline, miRotationTimeline, lifetime, startAngle,
                       turn);
}

WheelSpinSmoke::WheelSpinSmoke() : mpTexture(ImageDictionary::GetTexture(KI_FIRE_SMOKE_IMAGE)) { }

WheelSpinSmoke::WheelSpinSmoke(Vector3 position, float layerDepth, float interval)
    : mpTexture(ImageDictionary::GetTexture(KI_FIRE_SMOKE_IMAGE)), mfDepth(layerDepth), mfInterval(interval),
      mPosition(position)
{
}

WheelSpinSmoke::~WheelSpinSmoke()
{
    Clear();
}

WheelSpinSmoke::WheelSpinSmoke(WheelSpinSmoke&& other) noexcept
    : mDrift(other.mDrift), mpTexture(other.mpTexture), mfDepth(other.mfDepth), mfTimer(other.mfTimer),
      mfInterval(other.mfInterval), maItems(std::move(other.maItems)), mRandom(other.mRandom),
      mPosition(other.mPosition), mbEmitting(other.mbEmitting)
{
    // The puffs now belong to this object. The source must hold none, or its destructor would
    // delete them a second time.
    other.maItems.clear();
}

WheelSpinSmoke& WheelSpinSmoke::operator=(WheelSpinSmoke&& other) noexcept
{
    // Without this test, moving an object onto itself would delete its own puffs.
    if (this != &other) {
        // The list holds raw pointers, so the puffs already here have to be deleted before it is
        // overwritten.
        Clear();
        mDrift = other.mDrift;
        mpTexture = other.mpTexture;
        mfDepth = other.mfDepth;
        mfTimer = other.mfTimer;
        mfInterval = other.mfInterval;
        maItems = std::move(other.maItems);
        other.maItems.clear();
        mRandom = other.mRandom;
        mPosition = other.mPosition;
        mbEmitting = other.mbEmitting;
    }
    return *this;
}

void WheelSpinSmoke::Clear()
{
    for (WheelSpinSmokeItem* item : maItems)
        delete item;
    maItems.clear();
}

void WheelSpinSmoke::Update(Vector3 wheelPosition, bool spinning)
{
    const float dt = FrameClock::GetTimestep();
    mPosition = wheelPosition;
    mbEmitting = spinning;
    // Runs while the wheel is not spinning too, so after a long enough pause the first puff comes
    // at once.
    mfTimer += dt;
    if (mfTimer >= mfInterval && spinning) {
        // Back to zero without carrying the excess over, so one update makes one puff at most,
        // however long the step was.
        mfTimer = 0.0f;
        // Drawn in separate statements to fix their order; C++ leaves the order of evaluating
        // function arguments open.
        const float r1 = static_cast<float>(mRandom.NextDouble());
        const float r2 = static_cast<float>(mRandom.NextDouble());
        const float r3 = static_cast<float>(mRandom.NextDouble());
        const float r4 = static_cast<float>(mRandom.NextDouble());
        const float r5 = static_cast<float>(mRandom.NextDouble());
        const float r6 = static_cast<float>(mRandom.NextDouble());
        // The puff starts within 0.2 m of the wheel on each axis, and its velocity differs from
        // the drift by up to 0.5 on each. It begins at an angle from 0 to 360 degrees and turns 45
        // to 100 more: r5 of 0.5 and r6 of 0.2 turn it from 180 to 236.
        maItems.push_back(new WheelSpinSmokeItem(
            0.0f, wheelPosition, Vector2(0.4f * r1 - 0.2f, 0.4f * r2 - 0.2f),
            mDrift + Vector2(r3 - 0.5f, r4 - 0.5f), KF_LIFETIME, mfDepth, 360.0f * r5, 45.0f + 55.0f * r6));
    }
    // Puffs that have faded out are let go, so a long spin does not gather puffs without end.
    for (auto at = maItems.begin(); at != maItems.end();) {
        WheelSpinSmokeItem* item = *at;
        // A puff made in this call is advanced here as well, so it is already past its zero scale
        // and alpha when first drawn, unless the timestep is 0.
        item->mAnimator.Update(dt);
        item->mPosition += Vector3(item->mVelocity.X, item->mVelocity.Y, 0.0f) * dt;
        if (item->mAnimator.IsFinished(item->miAlphaTimeline)) {
            // Erasing removes only the pointer, so the puff is deleted first; erase then returns
            // the next position to look at.
            delete item;
            at = maItems.erase(at);
        } else {
            ++at;
        }
    }
}

void WheelSpinSmoke::Draw(Camera& /*camera*/)
{
    if (mpTexture == nullptr)
        return;
    for (WheelSpinSmokeItem* item : maItems) {
        // 64 pixels at scale 1, turned into metres. The last scale key is 1.5, so a puff ends at
        // 96 pixels.
        const float world =
            64.0f * item->mAnimator.GetFloat(item->miScaleTimeline) / Ground::getGroundScale();
        DrawEffectSprite(
            mpTexture,
            Vector3(item->mPosition.X + item->mOffset.X, item->mPosition.Y + item->mOffset.Y, 0.0f),
            Vector2(world, world), Color(0.8f, 0.8f, 0.8f, item->mAnimator.GetFloat(item->miAlphaTimeline)),
            EffectRadians(item->mAnimator.GetFloat(item->miRotationTimeline)), Vector2(0.5f, 0.5f),
            item->mfDepth);
    }
}

} // namespace ZarvoLib
