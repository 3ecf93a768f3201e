// The base object's reactions to the finale super features (the tornado's swirl, pull and lift,
// the landing UFO's push, the hits of the plane, tidal wave and monster), its twinkles, its
// attached effects' per-step updates, its explosion and its drawing.
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"

namespace ZarvoLib {

namespace {

// The landing UFO pushes objects within 30 m out with up to 120000.
constexpr float KF_UFO_RADIUS = 30.0f;
// The push falls off linearly with distance: full at the UFO's centre, 60000 at 15 m, nothing from
// 30 m outwards.
constexpr float KF_UFO_FORCE = 120000.0f;
// The tornado: a swirl of up to 23000 within 50 m; a pull of up to 140000 towards the ring of
// the object's layer (1.2 x its radius), linear within 10 m of the ring and fading out over the
// next 50 m; a lift within 100 m towards the layer's height.
constexpr float KF_TORNADO_SWIRL_RADIUS = 50.0f;
// The strength at the tornado's centre, falling linearly to zero at the swirl radius: 11500 at 25
// m.
constexpr float KF_TORNADO_SWIRL_FORCE = 23000.0f;
constexpr float KF_TORNADO_RING_SCALE = 1.2f;
constexpr float KF_TORNADO_RING_BAND = 10.0f;
constexpr float KF_TORNADO_PULL_FADE = 50.0f;
constexpr float KF_TORNADO_PULL_FORCE = 140000.0f;
constexpr float KF_TORNADO_LIFT_RADIUS = 100.0f;
constexpr float KF_TORNADO_LIFT = 600.0f;
// Shorter directions than this are left unnormalised.
constexpr float KF_SMALLEST_DIRECTION = 0.0001f;
// Falling out darkens the object over its 2 s and fades it out over the last half second;
// burning blackens it at first and lets the tint return over 3 s.
constexpr float KF_FALL_DARKEN_RATE = 0.5f;
constexpr float KF_FALL_FADE_START = 0.75f;
constexpr float KF_BURN_RECOVERY = 3.0f;

using Microsoft::Xna::Framework::Vector2;

// Drops the height, as the forces here act in Box2D's plane of X and Y.
Vector2 WorldEventFlat(const Microsoft::Xna::Framework::Vector3& v)
{
    return {v.X, v.Y};
}

} // namespace

// Shared by the plane, tidal wave, monster and UFO. An object already marked as hit is passed
// over, so a feature that stays over it doesn't hit it again. The player's vehicle is exempt even
// where the feature reaches it.
void Object::UpdateSuperFeatureHit(bool playing, int feature)
{
    if (!playing || mpBody == nullptr || mbHitBySuperFeature)
        return;
    // The result is dropped: the call is made for mPosition, which the next line reads.
    getPosition();
    if (FeatureQuery::Get().HasHitPosition(mPosition, static_cast<ESuperFeature::ESuperFeature>(feature)) &&
        !getIsPlayerVehicle())
        HitBySuperFeature();
}

void Object::UpdatePlane()
{
    UpdateSuperFeatureHit(FeatureQuery::Get().getIsPlayingPlane(), ESuperFeature::E_PLANE);
}

void Object::UpdateTidalWave()
{
    UpdateSuperFeatureHit(FeatureQuery::Get().getIsPlayingTidalWave(), ESuperFeature::E_TIDAL_WAVE);
}

void Object::UpdateMonster()
{
    UpdateSuperFeatureHit(FeatureQuery::Get().getIsPlayingMonster(), ESuperFeature::E_MONSTER);
}

// Works in two independent stages: while the UFO lands, nearby objects are pushed outwards, and
// while it plays, the shared hit test runs. Objects that can't explode at the moment skip both.
void Object::UpdateUFO()
{
    if (mpBody == nullptr || !getIsCurrentlyExplodable())
        return;
    if (FeatureQuery::Get().getIsUFOLanding()) {
        const Vector3 position = getPosition();
        Vector2 direction = WorldEventFlat(position) - WorldEventFlat(FeatureQuery::Get().getUFOPosition());
        const float d = direction.Length();
        // An object almost exactly under the UFO keeps its tiny difference vector, which avoids a
        // division by zero and leaves it practically no push.
        if (d > KF_SMALLEST_DIRECTION)
            direction /= d;
        const float magnitude = d < KF_UFO_RADIUS ? KF_UFO_FORCE * (KF_UFO_RADIUS - d) / KF_UFO_RADIUS : 0.0f;
        if (mpBody->GetType() == b2_dynamicBody) {
            const Vector2 force = direction * magnitude;
            // The force acts at the body's local point (1, 1) rather than at its centre, so it can
            // turn the object as well as move it. The last argument wakes a sleeping body.
            mpBody->ApplyForce(b2Vec2(force.X, force.Y), mpBody->GetWorldPoint(b2Vec2(1.0f, 1.0f)), true);
        }
    }
    UpdateSuperFeatureHit(FeatureQuery::Get().getIsPlayingUFO(), ESuperFeature::E_UFO);
}

// Adds up three effects from the flat distance d to the tornado: a sideways swirl, a pull towards
// the ring of the object's layer and a lift. The layer's position and radius are looked up by the
// object's id, so objects can be drawn to different rings.
void Object::UpdateTornadoForces(StepTime step)
{
    if (!FeatureQuery::Get().getIsPlayingTornado() || mpBody == nullptr)
        return;
    const Vector3 tornado = FeatureQuery::Get().GetTornadoPosition(0.0f);
    const Vector3 layer = FeatureQuery::Get().GetTornadoLayerPosition(&mId);
    const Vector3 position = getPosition();

    Vector2 u = WorldEventFlat(position) - WorldEventFlat(tornado);
    const float d = u.Length();
    if (d > KF_SMALLEST_DIRECTION)
        u /= d;

    // The swirl turns a quarter turn from the outward direction; at the tornado's centre there is
    // no direction to turn, and no swirl.
    Vector2 swirl(-u.Y, u.X);
    const float swirlLength = swirl.Length();
    swirl = swirlLength > 0.0f ? swirl / swirlLength : Vector2::mZero;
    swirl *=
        d < KF_TORNADO_SWIRL_RADIUS ? KF_TORNADO_SWIRL_FORCE * (1.0f - d / KF_TORNADO_SWIRL_RADIUS) : 0.0f;

    // Signed distance from the ring: positive outside, negative inside. With a layer radius of 10
    // the ring lies at 12 m, so an object at 47 m has r = 35.
    const float r = d - KF_TORNADO_RING_SCALE * FeatureQuery::Get().GetTornadoLayerRadius(&mId);
    float v = 0.0f;
    if (r > KF_TORNADO_RING_BAND) {
        // k is 1 at the edge of the band and 0 a further 50 m out, so the force joins the band's
        // full strength without a jump. For r = 35, k is 0.5 and v is 70000.
        const float k = 1.0f - (r - KF_TORNADO_RING_BAND) / KF_TORNADO_PULL_FADE;
        v = k < 0.0f ? 0.0f : (k > 1.0f ? KF_TORNADO_PULL_FORCE : KF_TORNADO_PULL_FORCE * k);
    } else if (r < -KF_TORNADO_RING_BAND) {
        // The mirror of the case above: inside the ring v turns negative, which makes the pull
        // point outwards, back to the ring.
        const float k = 1.0f - (-KF_TORNADO_RING_BAND - r) / KF_TORNADO_PULL_FADE;
        v = k < 0.0f ? 0.0f : (k > 1.0f ? -KF_TORNADO_PULL_FORCE : -KF_TORNADO_PULL_FORCE * k);
    } else {
        // Within the band the force shrinks to zero on the ring itself, like a spring: r = 5 gives
        // 70000 and r = -5 gives -70000. A constant force would flip direction at the ring.
        v = KF_TORNADO_PULL_FORCE * r / KF_TORNADO_RING_BAND;
    }
    const Vector2 pull = u * -v;

    // Lifts only objects below their layer's height. The vertical velocity is set, not added to,
    // so it doesn't build up from step to step: halfway out, at 50 m, it is 300 times the step's
    // length.
    if (layer.Z > mPosition.Z && d < KF_TORNADO_LIFT_RADIUS)
        mfVerticalVelocity = (1.0f - d / KF_TORNADO_LIFT_RADIUS) * KF_TORNADO_LIFT * step.mfSimTimestep;

    if (mpBody->GetType() == b2_dynamicBody) {
        const Vector2 first = swirl + pull;
        mpBody->ApplyForce(b2Vec2(first.X, first.Y), mpBody->GetPosition(), true);
        // The pull is applied a second time, one unit along the body's own X axis, so it counts
        // double in total and its off-centre half can spin the object.
        mpBody->ApplyForce(b2Vec2(pull.X, pull.Y), mpBody->GetWorldPoint(b2Vec2(1.0f, 0.0f)), true);
    }
}

// The object owns its twinkles. Asking for the current state changes nothing, so running twinkles
// aren't restarted.
void Object::setDoesTwinkle(bool twinkle)
{
    if (twinkle == mbDoesTwinkle)
        return;
    mbDoesTwinkle = twinkle;
    // Twinkles can still exist here with the flag off, since UpdateTwinkles clears the flag alone.
    // Deleting before creating keeps those from leaking.
    delete mpTwinkles;
    mpTwinkles = twinkle ? new Twinkles() : nullptr;
}

void Object::UpdateTwinkles()
{
    if (!mbDoesTwinkle || mpTwinkles == nullptr)
        return;
    // The twinkles are updated this once more and then stay until deleted.
    if (!getIsCurrentlyUndamaged() && !getIsPlayerVehicle())
        mbDoesTwinkle = false;
    const Vector3 position = getPosition();
    const Matrix matrix =
        mpBody != nullptr ? Matrix(mpBody->GetTransform()) : Matrix::CreateTranslation(position);
    // Forward is the negated second row of the matrix and right is the first. Without a body the
    // matrix holds no rotation, so forward is (0, -1, 0) and right is (1, 0, 0).
    const Vector3 forward(-matrix.M21, -matrix.M22, -matrix.M23);
    const Vector3 right(matrix.M11, matrix.M12, matrix.M13);
    mpTwinkles->Update(position, getDimensions3D(), forward, right, -1.0f);
}

void Object::UpdateEffects(StepTime step)
{
    const float dt = step.mfSimTimestep;
    // An explosion replaces fire and smoke.
    if (mpExplosion != nullptr) {
        mpExplosion->Update();
        DeleteFires();
        delete mpSmoke;
        mpSmoke = nullptr;
    }
    if (mpFires != nullptr) {
        for (auto at = mpFires->begin(); at != mpFires->end();) {
            (*at)->Update();
            if ((*at)->getIsFinished()) {
                delete *at;
                // Erasing returns the element after the removed one, so the iterator advances only
                // when a fire is kept.
                at = mpFires->erase(at);
            } else {
                ++at;
            }
        }
    }
    const Vector3 position = getPosition();
    if (mpSmoke != nullptr)
        mpSmoke->Update(WorldEventFlat(position), false);
    if (mpLandingSmoke != nullptr) {
        mpLandingSmoke->Update(WorldEventFlat(position), true);
        mfLandingSmokeAge += dt;
        if (mfLandingSmokeAge > mfLandingSmokeLifetime) {
            delete mpLandingSmoke;
            mpLandingSmoke = nullptr;
            // The age is cleared with the smoke, so that a later landing smoke gets its full
            // lifetime.
            mfLandingSmokeAge = 0.0f;
        }
    }
    if (mpDebris != nullptr)
        mpDebris->Update();
    if (mpSplash != nullptr)
        mpSplash->Update();
}

// Replaces any explosion still running. Fire and smoke stay until the next UpdateEffects, which
// removes them once it finds the explosion.
void Object::StartExplosion(float scorchRadius, Explosion::AudioParams* audio, Explosion::EStyle style)
{
    delete mpExplosion;
    mpExplosion = new Explosion();
    const Vector3 position = getPosition();
    mpExplosion->Construct(mfLayerDepth + LayerDepths::KF_EXPLOSION_LAYER_DEPTH_OFFSET, style, position,
                           audio);
    PlayEvents::Get().AddScorchMark(position, scorchRadius, ImageDictionary::E_IMAGE_SCORCHMARK);
    // The camera shake follows the object's own explosion style, not the style passed in for the
    // visual.
    const int ownStyle = getExplosionStyle();
    if (ownStyle == 1 || ownStyle == 2)
        WorldScreenCamera::mCamera.StartShakingWaveHeavy();
    else
        WorldScreenCamera::mCamera.StartShakingWaveLight();
}

// Applies falling, burning and fading to the tint in turn, so their effects multiply. A negative
// falling time means the object isn't falling out.
Object::Color Object::GetDrawColour(Color tint) const
{
    int r = tint.R;
    int g = tint.G;
    int b = tint.B;
    int a = tint.A;
    if (mfFallingOutTime >= 0.0f) {
        const float k = std::clamp(mfFallingOutTime * KF_FALL_DARKEN_RATE, 0.0f, 1.0f);
        r = static_cast<int>(static_cast<float>(r) * (1.0f - k));
        g = static_cast<int>(static_cast<float>(g) * (1.0f - k));
        b = static_cast<int>(static_cast<float>(b) * (1.0f - k));
        // Fading starts at 1.5 s. At 1.75 s k is 0.875, which leaves an eighth of the colour and
        // half of the alpha.
        if (mfFallingOutTime * KF_FALL_DARKEN_RATE > KF_FALL_FADE_START)
            a = static_cast<int>(static_cast<float>(a) *
                                 (1.0f - std::clamp((k - KF_FALL_FADE_START) * 4.0f, 0.0f, 1.0f)));
    }
    if (mfBurningTime > 0.0f) {
        // The factor is 0 at a burning time of 3 and rises to 1 as the time nears 0: at 1.5 a red
        // of 200 becomes 100.
        const float k = 1.0f - mfBurningTime / KF_BURN_RECOVERY;
        r = static_cast<int>(static_cast<float>(r) * k);
        g = static_cast<int>(static_cast<float>(g) * k);
        b = static_cast<int>(static_cast<float>(b) * k);
    }
    const float alpha =
        static_cast<float>(static_cast<int>(static_cast<float>(a) * GetFadeAmount())) * mfAlphaMultiplier;
    return Color(r, g, b, static_cast<int>(alpha));
}

// Draws the model first and its attached effects after it. An object faded to zero alpha skips
// only the model, so its explosion, fires, smoke, debris and splash still show.
void Object::Draw(Camera& camera, Color tint)
{
    const Color colour = GetDrawColour(tint);
    const Vector3 position = getPosition();
    if (mpModel != nullptr && mpModel->getIsLoaded() && colour.A > 0) {
        mpModel->SetPosition(position);
        Matrix rotation = getModelRotation();
        // With XNA's row vectors the left factor applies first, so the roll turns the model about
        // an axis in its own space before the model's rotation is applied.
        if (mfRollAngle != 0.0f)
            rotation = Matrix::CreateFromAxisAngle(
                           mRollAxis, Microsoft::Xna::Framework::MathHelper::ToRadians(mfRollAngle)) *
                       rotation;
        mpModel->SetRotationMatrix(rotation);
        mpModel->SetScaleFloat(mfModelScale);
        mpModel->UpdateWorldMatrix();
        mpModel->setFlashAmount(getFlashAmount());
        mpModel->setAlpha(static_cast<float>(colour.A) / 255.0f);
        mpModel->setColour(colour);
        mpModel->Draw(camera);
    }
    // Only the model casts a shadow; the effects are left out of the shadow pass.
    if (WorldScreenCamera::IsDrawingShadow())
        return;
    if (mpExplosion != nullptr)
        mpExplosion->Draw(camera, position);
    if (mpFires != nullptr) {
        for (Fire* fire : *mpFires)
            fire->Draw(camera, position + Vector3(0.0f, -1.0f, 0.0f), 1.0f, 1.0f);
    }
    if (mpSmoke != nullptr)
        mpSmoke->Draw(camera);
    if (mpDebris != nullptr)
        mpDebris->Draw();
    if (mpSplash != nullptr)
        mpSplash->Draw(camera, position.X, position.Y, position.Z);
}

} // namespace ZarvoLib
