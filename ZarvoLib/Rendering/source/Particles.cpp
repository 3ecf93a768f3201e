/*
 * Moves three kinds of particle: tumbling quads carried across the screen, sparks that fall and
 * bounce, and spray droplets that fly out, shrink and fade. Particles::Update spawns quads above
 * the screen, steps each one, and sends those that have left back along their path, or erases them
 * once spawning is off. The quads share one random generator for their own draws and one velocity
 * direction. Sparks queue their sprite while updating, whereas droplets queue theirs in Draw from
 * timelines that Update advances.
 */
#include "ZarvoLibRendering/Particles.h"
#include <algorithm>
#include <cmath>
#include "XnaFramework/Matrix.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostScreen.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;

System::Random Particle::mRandom;
Vector3 Particle::mVelocityDirection;

const Vector4 Effects::Spark::gWhiteColor{1.0f, 1.0f, 0.9f, 1.0f};
const Vector4 Effects::Spark::gYellowColor{1.0f, 1.0f, 0.0f, 1.0f};
const Vector4 Effects::Spark::gOrangeColor{1.0f, 165.0f / 255.0f, 0.0f, 1.0f};

namespace {

float Draw01(System::Random& random)
{
    return static_cast<float>(random.NextDouble());
}

float Uniform(System::Random& random, float low, float high)
{
    return low + (high - low) * Draw01(random);
}

} // namespace

ColouredQuad::ColouredQuad(Vector3 position, Vector3 normal, Color colour, Vector3 up, float width,
                           float height)
    : mfWidth(width), mfHeight(height), mPosition(position), mNormal(normal), mUp(up),
      mSide(Vector3::Cross(normal, up)), mC0(0.0f, 0.0f), mC1(1.0f, 0.0f), mC2(0.0f, 1.0f), mC3(1.0f, 1.0f),
      mColour(colour)
{
    UpdateVerts();
}

// Rebuilds the corners from the centre and axes, so it must follow a change of position, axes or
// size. With side +X, up +Y, width 2 and height 4 about the origin, corner 0 is (1, 2, 0) and
// corner 3 is (-1, -2, 0).
void ColouredQuad::UpdateVerts()
{
    const Vector3 h = mUp * (mfHeight / 2.0f);
    const Vector3 s = mSide * (mfWidth / 2.0f);
    maCorners[0] = mPosition + h + s;
    maCorners[1] = mPosition + h - s;
    maCorners[2] = mPosition - h + s;
    maCorners[3] = mPosition - h - s;
    FillVertices();
}

// Copies the colour and texture coordinates into the vertices, so a change to either shows only
// after this runs. The vertices are corners 2, 0, 3, 1 in that order, and the two triangles share
// the diagonal from corner 0 to corner 3.
void ColouredQuad::FillVertices()
{
    const Vector4 colour = mColour.ToVector4();
    const Vector3 corners[4] = {maCorners[2], maCorners[0], maCorners[3], maCorners[1]};
    const Vector2 uvs[4] = {mC2, mC0, mC3, mC1};
    for (int i = 0; i < 4; ++i) {
        maVertices[i].Position = corners[i];
        maVertices[i].Color = colour;
        maVertices[i].TextureCoordinate = uvs[i];
    }
    constexpr uint16_t KA_INDICES[6] = {0, 1, 2, 2, 1, 3};
    std::copy(std::begin(KA_INDICES), std::end(KA_INDICES), maIndices);
}

Particle::Particle(float width, float height, float spinMin, float spinMax, bool coloured,
                   CGtTexture* texture)
    : mfSpinMin(spinMin), mfSpinMax(spinMax)
{
    const float r1 = Draw01(mRandom);
    const float r2 = Draw01(mRandom);
    mVelocityOffset = Vector3(0.1f * r1 - 0.05f, 0.6f * r2 - 0.3f, 0.0f);
    const float sx = Uniform(mRandom, spinMin, spinMax);
    const float sy = Uniform(mRandom, spinMin, spinMax);
    const float sz = Uniform(mRandom, spinMin, spinMax);
    mSpin = Vector3(sx, sy, sz);
    SetupColours(coloured);
    // SetupColours must have set miColourCount by now. The upper bound is exclusive, so 5 pairs
    // give 0 to 4.
    miChosenPair = mRandom.Next(0, miColourCount);
    mQuad = ColouredQuad(Vector3::mZero, -Vector3::mUnitZ, maColours[miChosenPair][0], Vector3::mUnitY, width,
                         height);
    if (texture != nullptr) {
        const Vector2 low = texture->GetLowUVs();
        const Vector2 high = texture->GetHighUVs();
        mQuad.mC0 = Vector2(low.X, low.Y);
        mQuad.mC1 = Vector2(high.X, low.Y);
        mQuad.mC2 = Vector2(low.X, high.Y);
        mQuad.mC3 = Vector2(high.X, high.Y);
        // The quad was built with coordinates spanning 0 to 1, so its vertices are refilled with
        // the texture's own area.
        mQuad.FillVertices();
    }
}

void Particle::SetupColours(bool coloured)
{
    if (!coloured) {
        miColourCount = 1;
        maColours[0][0] = Color::getWhite();
        maColours[0][1] = Color::getWhite();
        return;
    }
    miColourCount = 5;
    const Color pairs[5][2] = {{Color::getOrangeRed(), Color::getDarkRed()},
                               {Color::getLightBlue(), Color::getDarkBlue()},
                               {Color::getLightGreen(), Color::getDarkGreen()},
                               {Color::getLightYellow(), Color::getYellow()},
                               {Color::getLightPink(), Color::getDeepPink()}};
    for (int i = 0; i < 5; ++i) {
        maColours[i][0] = pairs[i][0];
        maColours[i][1] = pairs[i][1];
    }
}

// Shades by tilt: the angle between the normal and mReference is folded into 0 to 90 degrees, so
// both faces look alike, and sets the blend of the chosen pair. An angle of 120 becomes 60 and
// gives a blend of 0.67. The clamp is needed because rounding can push the dot product past 1,
// where acos returns NaN.
void Particle::CheckColours()
{
    const float dot = std::clamp(Vector3::Dot(mQuad.mNormal, mReference), -1.0f, 1.0f);
    float a = std::fabs(std::acos(dot) * 57.29577951308232f);
    if (a > 90.0f)
        a = 180.0f - a;
    mQuad.mColour = Color::Lerp(maColours[miChosenPair][0], maColours[miChosenPair][1], a / 90.0f);
}

void Particle::Update(float speed, Camera& camera)
{
    const float dt = FrameClock::GetGameTimestep();
    mQuad.mPosition += (mVelocityOffset + mVelocityDirection) * (speed * dt);
    mQuad.UpdateVerts();
    // Adding the spin leaves the axes neither unit length nor square to each other, so up and side
    // are rebuilt with cross products, in the same sense as ColouredQuad's constructor: side is
    // normal x up.
    const Vector3 d = mQuad.mNormal * mSpin.X + mQuad.mUp * mSpin.Y + mQuad.mSide * mSpin.Z;
    mQuad.mNormal = Vector3::Normalize(mQuad.mNormal + d);
    const Vector3 side = mQuad.mSide + d;
    mQuad.mUp = Vector3::Normalize(Vector3::Cross(side, mQuad.mNormal));
    mQuad.mSide = Vector3::Normalize(Vector3::Cross(mQuad.mNormal, mQuad.mUp));
    CheckColours();
    const Matrix view = camera.getViewMatrix();
    const Vector3 forward(-view.M31, -view.M32, -view.M33);
    // A quad whose normal no longer points along forward is flipped. Normal and side turn
    // together, which keeps side equal to normal x up with up unchanged, and a new spin is drawn
    // so that the tumble varies.
    if (Vector3::Dot(mQuad.mNormal, forward) <= 0.0f) {
        mQuad.mNormal = -mQuad.mNormal;
        mQuad.mSide = -mQuad.mSide;
        const float sx = Uniform(mRandom, mfSpinMin, mfSpinMax);
        const float sy = Uniform(mRandom, mfSpinMin, mfSpinMax);
        const float sz = Uniform(mRandom, mfSpinMin, mfSpinMax);
        mSpin = Vector3(sx, sy, sz);
    }
    mQuad.UpdateVerts();
}

// Tests just the edges the shared direction leads to, so with Y above 0 a quad spawned above the
// screen is not removed before it has entered. A component of 0 is treated as negative.
bool Particle::IsKillable() const
{
    const Vector2 screen = WorldScreenCamera::WorldToScreenPosition(mQuad.mPosition, true);
    const Vector3& d = mVelocityDirection;
    const float w = static_cast<float>(HostScreen::getConsoleWidth());
    const float h = static_cast<float>(HostScreen::getConsoleHeight());
    return (d.X > 0.0f && screen.X >= w) || (d.X <= 0.0f && screen.X < 0.0f) ||
           (d.Y > 0.0f && screen.Y >= h) || (d.Y <= 0.0f && screen.Y < 0.0f);
}

// Moves the quad back along its own path instead of making a new one, so it keeps its size,
// colours and spin. With a direction of (0, 2, 0), no offset and W at 100, the factor is 50 and
// the quad goes back 100 in Y.
void Particle::Reset()
{
    // A direction with no y movement never leaves through the top or bottom; it is not moved.
    if (mVelocityDirection.Y != 0.0f)
        mQuad.mPosition -= (mVelocityOffset + mVelocityDirection) *
                           (WorldScreenCamera::K_PLAY_RECTANGLE.W / mVelocityDirection.Y);
    mQuad.UpdateVerts();
}

void Particles::Spawn(float width, float height)
{
    const int start = static_cast<int>(maParticles.size());
    if (miMaxCount - start < 1)
        return;
    const float consoleWidth = static_cast<float>(HostScreen::getConsoleWidth());
    const float consoleHeight = static_cast<float>(HostScreen::getConsoleHeight());
    // A slanted flow needs a wider start: direction (1, 2) on a screen 1280 wide gives 640, so X
    // runs from -320 to 1600. Y lies between the top edge and one screen height above it.
    const float ratio = mDirection.Y != 0.0f ? mDirection.X * consoleWidth / mDirection.Y : 0.0f;
    const float sw = mfSizeScale * width;
    const float sh = mfSizeScale * height;
    // The list grows along with spawned, so one call fills about half the free places: 10 free get
    // 5 now and 3 on the next call.
    for (int spawned = 0; spawned < miMaxCount - static_cast<int>(maParticles.size()); ++spawned) {
        const float w = sw * (0.6f + 0.8f * Draw01(mRandom));
        const float h = sh * (0.6f + 0.8f * Draw01(mRandom));
        Particle particle(w, h, mfSpinMin, mfSpinMax, mbColoured, mpTexture);
        const float rx = Draw01(mRandom);
        const float ry = Draw01(mRandom);
        // The ground point under the screen point, seen through the camera the particles are
        // drawn with: the 2D effects' flat mapping would put them far off the perspective screen.
        Vector3 at = WorldScreenCamera::ScreenToPickedWorldPosition(
            Vector2(-0.5f * ratio + (consoleWidth + ratio) * rx, -(consoleHeight * ry)));
        at.Z = -std::max(w, h);
        particle.mQuad.mPosition = at;
        particle.mQuad.UpdateVerts();
        maParticles.push_back(particle);
    }
}

void Particles::Update(Camera& camera, bool spawning)
{
    if (maParticles.empty() && !spawning)
        return;
    if (spawning)
        Spawn(mfParticleWidth, mfParticleHeight);
    for (auto at = maParticles.begin(); at != maParticles.end();) {
        at->Update(mfSpeed, camera);
        if (!at->IsKillable()) {
            ++at;
        } else if (spawning) {
            at->Reset();
            ++at;
        } else {
            at = maParticles.erase(at);
        }
    }
}

// White holds until KF_COLOR_PROGRESS_1, then blends to yellow and on to orange. Opacity runs
// separately: full for two thirds of the life, then falling in a straight line, so p = 0.8 gives
// 0.6.
Color Effects::Spark::ColourAt(float p)
{
    Vector4 from = gWhiteColor;
    Vector4 to = gWhiteColor;
    float t = 0.0f;
    if (p >= KF_COLOR_PROGRESS_2) {
        from = gYellowColor;
        to = gOrangeColor;
        t = (p - KF_COLOR_PROGRESS_2) / (KF_COLOR_PROGRESS_3 - KF_COLOR_PROGRESS_2);
    } else if (p >= KF_COLOR_PROGRESS_1) {
        to = gYellowColor;
        t = (p - KF_COLOR_PROGRESS_1) / (KF_COLOR_PROGRESS_2 - KF_COLOR_PROGRESS_1);
    }
    Vector4 c(from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t, from.Z + (to.Z - from.Z) * t,
              from.W + (to.W - from.W) * t);
    c.W *= std::clamp(3.0f * (1.0f - p), 0.0f, 1.0f);
    auto byte = [](float v) { return static_cast<int>(std::clamp(v * 255.0f, 0.0f, 255.0f)); };
    return Color(byte(c.X), byte(c.Y), byte(c.Z), byte(c.W));
}

void Effects::Spark::Update()
{
    if (mfRemainingLife <= 0.0f)
        return;
    const float dt = FrameClock::GetTimestep();
    mForce = mVelocity * -0.1f;
    // Drag works against the velocity and weakens with mass, so mfMass must not be 0; the pull
    // along -Z is the same for any mass.
    mAcceleration = mForce * (1.0f / mfMass) + Vector3(0.0f, 0.0f, -100.0f);
    mVelocity += mAcceleration * dt;
    mPosition += mVelocity * dt;
    mfRemainingLife = std::max(0.0f, mfRemainingLife - dt);
    // The spark bounces off Z = 0 with its full vertical speed, and fabs makes sure it leaves
    // upward.
    if (mPosition.Z < 0.0f) {
        mPosition.Z = 0.0001f;
        mVelocity.Z = std::fabs(mVelocity.Z);
    }
    const float p = mfLife > 0.0f ? (mfLife - mfRemainingLife) / mfLife : 1.0f;
    mColour = ColourAt(p);
    // Stretches the spark with its ground speed: up to 6 the factor is 0.7, at 21 it is 2.35, and
    // from 36 on it stays at 4.
    const float k = (std::sqrt(mVelocity.X * mVelocity.X + mVelocity.Y * mVelocity.Y) - 6.0f) / 30.0f;
    const float factor = k < 0.0f ? 0.7f : 0.7f + 3.3f * std::min(k, 1.0f);
    WorldScreenCamera::mSpriteManager3d.AddCameraSprite(SpriteManager3d::E_BATCH_SPARK, 0, mPosition,
                                                        Vector2(mfWidth, mfWidth * factor), mfAngle, mColour);
}

// The flight timelines wait for the delay's "started" key, which Update watches. With a life of
// 0.6 and a travelScale of 10, a droplet is opaque from 0.06 s to 0.45 s and has gone 6.6 of its
// 10 units at 0.3 s, so it slows down while it shrinks away.
SprayParticle::SprayParticle(float turnDegrees, Vector3 position, Vector2 travel, float life,
                             float travelScale, float height, float delay, float scale, int image)
    : mPosition(position), mStartPosition(position), mTravel(travel),
      mfTurnAngle(turnDegrees * 0.017453292519943295f), mpTexture(ImageDictionary::GetTexture(image)),
      mfHeight(height), mfScale(scale)
{
    mAnimator.CreateTimeline(miDelayTimeline);
    mAnimator.AddKey(miDelayTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miDelayTimeline, delay, 0.0f, "started");
    mAnimator.CreateTimeline(miAlphaTimeline);
    mAnimator.AddKey(miAlphaTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.1f * life, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, 0.75f * life, 255.0f);
    mAnimator.AddKey(miAlphaTimeline, life, 0.0f);
    mAnimator.CreateTimeline(miTravelTimeline);
    mAnimator.AddKey(miTravelTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miTravelTimeline, 0.5f * life, 0.66f * travelScale);
    mAnimator.AddKey(miTravelTimeline, life, travelScale);
    mAnimator.CreateTimeline(miTurnTimeline);
    mAnimator.AddKey(miTurnTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miTurnTimeline, life, mfTurnAngle, "end");
    mAnimator.CreateTimeline(miShrinkTimeline);
    mAnimator.AddKey(miShrinkTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miShrinkTimeline, 0.5f * life, 1.0f);
    mAnimator.AddKey(miShrinkTimeline, life, 0.0f);
    mAnimator.Play(miDelayTimeline);
}

void SprayParticle::Update()
{
    mAnimator.Update(FrameClock::GetTimestep());
    if (mAnimator.HasJustReachedKey(miDelayTimeline, "started")) {
        mAnimator.Play(miAlphaTimeline);
        mAnimator.Play(miTravelTimeline);
        mAnimator.Play(miTurnTimeline);
        mAnimator.Play(miShrinkTimeline);
    }
}

bool SprayParticle::HasJustFinished() const
{
    return mAnimator.HasJustReachedKey(miTurnTimeline, "end");
}

// Leaves the delay timeline alone, so the droplet sets off again at once.
void SprayParticle::Relaunch(Vector3 position)
{
    mStartPosition = mPosition = position;
    for (int timeline : {miAlphaTimeline, miTravelTimeline, miTurnTimeline, miShrinkTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
}

bool SprayParticle::IsFinished() const
{
    return mAnimator.IsFinished(miShrinkTimeline);
}

float SprayParticle::GetAlpha()
{
    return mAnimator.GetFloat(miAlphaTimeline);
}

// The position is worked out afresh from mStartPosition and the travel, so drawing twice moves
// nothing. mfHeight is added for the drawn quad alone and stays out of mPosition.
void SprayParticle::Draw()
{
    const float travel = mAnimator.GetFloat(miTravelTimeline);
    mPosition = mStartPosition + Vector3(mTravel.X, mTravel.Y, 0.0f) * travel;
    const Vector3 centre = mPosition + Vector3(0.0f, 0.0f, mfHeight);
    const Color colour(255, 255, 255, static_cast<int>(GetAlpha()));
    // The direction the angle faces on the screen (as View::Vector3FromAngleRadians gives it).
    const Vector3 direction(-std::sin(mfTurnAngle), -std::cos(mfTurnAngle), 0.0f);
    const float width = mpTexture != nullptr ? static_cast<float>(mpTexture->getWidth()) : 0.0f;
    const float size = width * mfScale * mAnimator.GetFloat(miShrinkTimeline) / Ground::getGroundScale();
    const Vector3 right = direction * size;
    const Vector3 down = Vector3::Cross(Vector3::mUnitZ, right);
    WorldScreenCamera::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_SPRAY, 0)
        .AddQuad(centre, right, down, colour);
}

} // namespace ZarvoLib
