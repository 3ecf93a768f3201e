/*
 * Throws a burst of debris sprites. Initialise picks a row from the type table, creates the
 * particles and gives each a heading, tint, spin and size; after that Update ages them and Draw
 * shows them. A particle's place is its start plus its offset times a growing spread, so the
 * offset acts as a direction and the animator sets how far it has gone. Debris owns the particles
 * through raw pointers and deletes each when its fade ends or when the burst is destroyed.
 */
#include "ZarvoLibRendering/Debris.h"
#include "EffectSprite.h"
#include "XnaFramework/Matrix.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

// Types 0 and 1 share their images and differ only in scale range.
const DebrisTypeRow DebrisTypeList::maTypes[4] = {
    {0, {225, 226, 227}, 0.16f, 0.33f},
    {1, {225, 226, 227}, 0.33f, 0.75f},
    {2, {228, 229, 230}, 0.5f, 0.75f},
    {3, {231, 232, 233}, 0.5f, 1.0f},
};

const DebrisColourList::Row DebrisColourList::maColours[5] = {
    {0, 255, 255, 255, 255}, {1, 255, 70, 133, 54},  {2, 255, 163, 89, 30},
    {3, 255, 167, 129, 11},  {4, 255, 101, 117, 79},
};

const DebrisTypeRow* DebrisTypeList::Find(int type)
{
    for (const DebrisTypeRow& row : maTypes) {
        if (row.meType == type)
            return &row;
    }
    return nullptr;
}

Color DebrisColourList::GetColour(int type)
{
    for (const Row& row : maColours) {
        if (row.meType == type)
            return Color(static_cast<int>(row.R), static_cast<int>(row.G), static_cast<int>(row.B),
                         static_cast<int>(row.A));
    }
    // A colour with no row falls back to white.
    return Color::getWhite();
}

Debris::DebrisParticle::DebrisParticle(int image, Color colour, float rotationDegrees, Vector3 position,
                                       Vector2 offset, Vector2 velocity, float life, float spreadStart,
                                       float spreadGrowth, float depth, float scale)
    : mPosition(position), mStartPosition(position), mOffset(offset), mVelocity(velocity),
      mfRotation(EffectRadians(rotationDegrees)), mpTexture(ImageDictionary::GetTexture(image)),
      mColour(colour), mfDepth(depth), mfScale(scale)
{
    const float l = life;
    const float alpha = static_cast<float>(colour.A);
    // Fades in over the first tenth of the life and out over the last quarter: with a life of 2
    // the keys for full alpha sit at 0.2 and 1.5. Full means the tint's own alpha, so a tint of 64
    // peaks at 64.
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.1f * l, alpha);
    mAnimator.AddKey(miAlphaTimeline, 0.75f * l, alpha);
    mAnimator.AddKey(miAlphaTimeline, l, 0.0f);
    mAnimator.CreateTimeline(miSpreadTimeline);
    mAnimator.AddKey(miSpreadTimeline, 0.0f, spreadStart);
    // About two thirds of the growth come in the first half, then it slows: start 10 and growth 30
    // give 29.8 at half life and 40 at the end.
    mAnimator.AddKey(miSpreadTimeline, 0.5f * l, spreadStart + 0.66f * spreadGrowth);
    mAnimator.AddKey(miSpreadTimeline, l, spreadStart + spreadGrowth);
    mAnimator.CreateTimeline(miSpinTimeline);
    mAnimator.AddKey(miSpinTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSpinTimeline, l, mfRotation);
    mAnimator.PlayAll();
}

Debris::Debris(ParticleSysType type, Vector3 position, Vector2 direction, float spreadStart,
               float spreadGrowth, float depth, int colour, int debrisType)
{
    Initialise(type, position, direction, spreadStart, spreadGrowth, depth, colour, debrisType);
}

Debris::Debris(ParticleSysType type, Vector3 position, float spreadStart, float spreadGrowth, float depth,
               int colour, int debrisType)
{
    Initialise(type, position, Vector2::mZero, spreadStart, spreadGrowth, depth, colour, debrisType);
}

Debris::~Debris()
{
    for (DebrisParticle* particle : maParticles)
        delete particle;
}

void Debris::Initialise(ParticleSysType type, Vector3 position, Vector2 direction, float spreadStart,
                        float spreadGrowth, float depth, int colour, int debrisType)
{
    mPosition = position;
    mfDepth = depth;
    // A type with no row makes no burst: there are no images or scales to throw.
    mpType = DebrisTypeList::Find(debrisType);
    if (mpType == nullptr)
        return;
    const int count = mRandom.Next(8, 12);
    // Scaled to length 1, so the length the caller passes does not change how far pieces fly; a
    // near-zero direction is left as it is to avoid dividing by it.
    if (direction.Length() > 0.0001f)
        direction = direction * (1.0f / direction.Length());
    const bool anyWay = direction.X == 0.0f && direction.Y == 0.0f;
    const Vector2 a = Vector2::Transform(direction, Matrix::CreateRotationZ(EffectRadians(-30.0f)));
    const Vector2 b = Vector2::Transform(direction, Matrix::CreateRotationZ(EffectRadians(30.0f)));
    for (int i = 0; i < count; ++i) {
        const float r1 = static_cast<float>(mRandom.NextDouble());
        const float r2 = static_cast<float>(mRandom.NextDouble());
        // Picks a point on the straight line between the two edges, 30 degrees to each side: at r1
        // 0.5 its length is about 0.87, so middle pieces go a little less far than outer ones.
        // Without a direction each axis is drawn separately between -1 and 1.
        const Vector2 dir = anyWay ? Vector2(2.0f * r1 - 1.0f, 2.0f * r2 - 1.0f)
                                   : Vector2(a.X + (b.X - a.X) * r1, a.Y + (b.Y - a.Y) * r2);
        // Image and tint kept by a system type other than 0 and 1.
        int image = 198;
        Color tint(255, 255, 255, 64);
        Vector2 velocity;
        if (type == 0 || type == 1) {
            image = mpType->maImages[mRandom.Next(0, 3)];
            tint = DebrisColourList::GetColour(colour);
            // Added to the offset once per Update and then scaled by the spread: at a spread of 40
            // each step adds 1 to Y.
            if (type == 0)
                velocity = Vector2(0.0f, 0.025f);
        }
        const float rotation = static_cast<float>(mRandom.Next(90, 270));
        // For debris type 0 a draw of 0.5 gives 0.16 + 0.17 * 0.5 = 0.245.
        const float scale = mpType->mfScaleLow + (mpType->mfScaleHigh - mpType->mfScaleLow) *
                                                     static_cast<float>(mRandom.NextDouble());
        maParticles.push_back(new DebrisParticle(image, tint, rotation, position, dir, velocity, KF_LIFE,
                                                 spreadStart, spreadGrowth, depth, scale));
    }
}

void Debris::Update()
{
    const float dt = FrameClock::GetGameTimestep();
    for (auto at = maParticles.begin(); at != maParticles.end();) {
        DebrisParticle* p = *at;
        p->mAnimator.Update(dt);
        p->mOffset += p->mVelocity;
        const float spread = p->mAnimator.GetFloat(p->miSpreadTimeline);
        p->mPosition = p->mStartPosition + Vector3(p->mOffset.X, p->mOffset.Y, 0.0f) * spread;
        if (p->mAnimator.IsFinished(p->miAlphaTimeline)) {
            delete p;
            // Erasing hands back the next particle, so the iterator is advanced only in the other
            // branch.
            at = maParticles.erase(at);
        } else {
            ++at;
        }
    }
}

void Debris::Draw()
{
    for (DebrisParticle* p : maParticles) {
        // Without a texture there is no size to work out; the particle still ages in Update.
        if (p->mpTexture == nullptr)
            continue;
        // A texture 64 wide at scale 0.5 with a ground scale of 2 is drawn 16 wide.
        const Vector2 size(
            static_cast<float>(p->mpTexture->getWidth()) * p->mfScale / Ground::getGroundScale(),
            static_cast<float>(p->mpTexture->getHeight()) * p->mfScale / Ground::getGroundScale());
        Color colour = p->mColour;
        // The faded alpha replaces the tint's own; its keys lie between 0 and that alpha, within a
        // byte.
        colour.A = static_cast<unsigned char>(p->mAnimator.GetFloat(p->miAlphaTimeline));
        DrawEffectSprite(p->mpTexture, p->mPosition, size, colour, p->mAnimator.GetFloat(p->miSpinTimeline),
                         Vector2(0.5f, 0.5f), p->mfDepth);
    }
}

} // namespace ZarvoLib
