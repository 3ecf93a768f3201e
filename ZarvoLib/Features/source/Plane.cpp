/*
 * Plays a scripted plane landing from keyed timelines, with a camera shake, a dust burst and a
 * trench of ground tiles. Initialize creates the five timelines and must come before Trigger,
 * which rewinds them and starts three. Update advances the animator, takes mbIsPlaying from the
 * screen timeline, and starts the two dust timelines at that timeline's landing key. The draw
 * methods place the model from the position and heading timelines, while HasHitPosition uses the
 * screen timeline, so the two sets of keys have to be tuned together.
 */
#include "ZarvoLibFeatures/Plane.h"

#include <cmath>
#include <numbers>

#include "XnaFramework/MathHelper.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibWorld/CollisionTest.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// The camera's look-at, pixels of the junction's ground image.
constexpr float KF_LOOK_X = 633.0f;
constexpr float KF_LOOK_Y = 647.0f;
// The hit wedge at the nose (screen pixels): its point this far behind the nose, its two far
// ends this far behind and this far above and below, and the point's circle.
constexpr float KF_WEDGE_TIP = 260.0f;
constexpr float KF_WEDGE_BACK = 50.0f;
constexpr float KF_WEDGE_HALF_HEIGHT = 400.0f;
constexpr float KF_HIT_RADIUS = 20.0f;
// The landing's shake: amplitude (metres) for this long.
constexpr float KF_LANDING_SHAKE_MAGNITUDE = 7.0f;
constexpr float KF_LANDING_SHAKE_TIME = 1.0f;
// The dust burst's size over the texture's, before the ground scale.
constexpr float KF_IMPACT_SIZE = 20.0f;
// The trench runs along this line (metres).
constexpr float KF_TRENCH_Y = 80.0f;

} // namespace

// The look-at is given in image pixels and divided by the ground scale: at a scale of 10, for
// example, 633 and 647 become 63.3 and 64.7.
Plane::Plane(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
             AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment),
      mCameraLookAt(KF_LOOK_X / Ground::getGroundScale(), KF_LOOK_Y / Ground::getGroundScale(), 0.0f)
{
}

void Plane::Initialize()
{
    mbShowTrench = mbLanded = false;
    mAnimator.CreateTimeline(miScreenTimeline);
    // Two equal keys hold the point at x 1800 until 3.7 s; it then covers 520 pixels in 0.8 s to
    // reach the landing key.
    mAnimator.AddKey(miScreenTimeline, 3.0f, Vector2(1800.0f, 300.0f));
    mAnimator.AddKey(miScreenTimeline, 3.7f, Vector2(1800.0f, 300.0f));
    // Update searches for this exact name, so renaming the key here alone would lose the shake and
    // the dust.
    mAnimator.AddKey(miScreenTimeline, 4.5f, Vector2(1280.0f, 360.0f), "plane_landed");
    mAnimator.AddKey(miScreenTimeline, 6.0f, Vector2(800.0f, 360.0f));
    mAnimator.AddKey(miScreenTimeline, 9.0f, Vector2(200.0f, 360.0f));
    mAnimator.AddKey(miScreenTimeline, 12.0f, Vector2(-450.0f, 360.0f));
    // Repeating the last position keeps this timeline running until KF_DURATION, and with it
    // mbIsPlaying. Trigger uses the same constant for the score time.
    mAnimator.AddKey(miScreenTimeline, KF_DURATION, Vector2(-450.0f, 360.0f), "done");
    mAnimator.CreateTimeline(miPositionTimeline);
    mAnimator.AddKey(miPositionTimeline, 3.0f, Vector3(210.0f, 83.0f, 1.0f));
    mAnimator.AddKey(miPositionTimeline, 3.4f, Vector3(210.0f, 83.0f, 30.0f));
    // Update asks only the screen timeline for its landing key, so the effects come at 4.5 s and
    // not at this key's 3.8 s.
    mAnimator.AddKey(miPositionTimeline, 3.8f, Vector3(150.0f, 83.0f, 1.0f), "plane_landed");
    mAnimator.AddKey(miPositionTimeline, 5.8f, Vector3(80.0f, 83.0f, 1.0f));
    mAnimator.AddKey(miPositionTimeline, 9.0f, Vector3(0.0f, 83.0f, 1.0f));
    mAnimator.AddKey(miPositionTimeline, 12.0f, Vector3(-60.0f, 83.0f, 1.0f));
    mAnimator.AddKey(miPositionTimeline, KF_DURATION, Vector3(-60.0f, 83.0f, 1.0f), "done");
    // Degrees, turned into radians when drawing. The keys swing to either side of 90, which makes
    // the plane sway as it slides.
    mAnimator.CreateTimeline(miHeadingTimeline);
    mAnimator.AddKey(miHeadingTimeline, 3.0f, 90.0f);
    mAnimator.AddKey(miHeadingTimeline, 3.6f, 83.0f);
    mAnimator.AddKey(miHeadingTimeline, 5.8f, 97.0f);
    mAnimator.AddKey(miHeadingTimeline, 9.0f, 85.0f);
    mAnimator.AddKey(miHeadingTimeline, 12.0f, 96.0f);
    mAnimator.AddKey(miHeadingTimeline, KF_DURATION, 87.0f);
    // The dust timelines count from the landing, not from Trigger: started at 4.5 s, they reach
    // their last keys at about 5.5 s.
    mAnimator.CreateTimeline(miImpactAlphaTimeline);
    mAnimator.AddKey(miImpactAlphaTimeline, 0.0f, 0.7f);
    mAnimator.AddKey(miImpactAlphaTimeline, 0.4f, 0.7f);
    mAnimator.AddKey(miImpactAlphaTimeline, 1.0f, 0.0f);
    mAnimator.CreateTimeline(miImpactScaleTimeline);
    mAnimator.AddKey(miImpactScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miImpactScaleTimeline, 0.1f, 0.7f);
    mAnimator.AddKey(miImpactScaleTimeline, 0.4f, 0.8f);
    mAnimator.AddKey(miImpactScaleTimeline, 1.0f, 1.0f);
}

void Plane::LoadLevel()
{
    mpModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_PLANE);
    mpGroundModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_GROUND_PLANE);
    if (mpGroundModel != nullptr)
        mpGroundModel->mbAlphaBlendEnable = true;
    mImpactTexture = ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_TORNADO01);
}

void Plane::UnloadLevel()
{
    // The pointers are only dropped, not deleted. The draw methods test for null, so drawing after
    // this skips the missing parts.
    mpModel = mpGroundModel = nullptr;
    mImpactTexture = nullptr;
}

void Plane::Clear()
{
    SuperFeature::Clear();
    // Clearing mbLanded and rewinding the dust timelines as well keeps the last run's burst out of
    // the next one.
    mbShowTrench = mbLanded = false;
    for (int timeline : {miScreenTimeline, miPositionTimeline, miHeadingTimeline, miImpactAlphaTimeline,
                         miImpactScaleTimeline})
        mAnimator.Reset(timeline);
}

void Plane::Trigger()
{
    // Clear has to come first, since it rewinds the timelines that are started below. The two dust
    // timelines stay stopped until the landing.
    Clear();
    mbHasTriggered = true;
    mbIsPlaying = true;
    mfFeatureScoreTime = KF_DURATION;
    mAnimator.Play(miScreenTimeline);
    mAnimator.Play(miPositionTimeline);
    mAnimator.Play(miHeadingTimeline);
}

void Plane::Update(StepTime step)
{
    SuperFeature::Update(step);
    // The animator moves on before it is asked anything, so the playing state and the landing key
    // both belong to this step.
    mAnimator.Update(step.mfGameTimestep);
    mbIsPlaying = mAnimator.IsPlaying(miScreenTimeline);
    if (!mbIsPlaying)
        return;
    // Set from the first playing step, before the landing. The end of the run does not reset it
    // here, so the trench outlasts the plane until Clear or Initialize.
    mbShowTrench = true;
    if (mAnimator.HasJustReachedKey(miScreenTimeline, "plane_landed")) {
        mbLanded = true;
        WorldScreenCamera::mCamera.StartShaking(KF_LANDING_SHAKE_TIME, KF_LANDING_SHAKE_MAGNITUDE);
        mAnimator.Play(miImpactAlphaTimeline);
        mAnimator.Play(miImpactScaleTimeline);
    }
}

// The two arms of a sideways V are tested, not its inside. With the nose at (1000, 360) the tip is
// (740, 360) and the far ends are (950, -40) and (950, 760). A point at (755, 360) is about 13
// pixels from the arms and hits; one at (900, 360) is about 142 away and does not.
bool Plane::WedgeHits(Vector2 nose, Vector2 point)
{
    const Vector2 tip(nose.X - KF_WEDGE_TIP, nose.Y);
    const Vector2 upper(nose.X - KF_WEDGE_BACK, nose.Y - KF_WEDGE_HALF_HEIGHT);
    const Vector2 lower(nose.X - KF_WEDGE_BACK, nose.Y + KF_WEDGE_HALF_HEIGHT);
    return CollisionTest::LineSegmentIntersectsCircle(tip, upper, point, KF_HIT_RADIUS) ||
           CollisionTest::LineSegmentIntersectsCircle(tip, lower, point, KF_HIT_RADIUS);
}

bool Plane::HasHitPosition(Vector3 position) const
{
    if (!mbIsPlaying)
        return false;
    // Reading a timeline only samples it (the animator caches the sample).
    const Vector2 nose = const_cast<Animator&>(mAnimator).GetVector2(miScreenTimeline);
    // The world position is projected first because the nose and the wedge are in screen pixels.
    return WedgeHits(nose, WorldScreenCamera::WorldToScreenPosition(position, true));
}

void Plane::DrawOverObjectsInWorld(Camera& camera)
{
    if (!mbIsPlaying)
        return;
    // Drawn before the model test, so the dust appears even when there is no plane model.
    DrawImpact();
    if (mpModel == nullptr)
        return;
    mpModel->SetRotationMatrix(
        Model3D::CreateRotationRadians(MathHelper::ToRadians(mAnimator.GetFloat(miHeadingTimeline))));
    mpModel->SetPosition(mAnimator.GetVector3(miPositionTimeline));
    // The world matrix is rebuilt after both the rotation and the position are set, so that Draw
    // uses this frame's values.
    mpModel->UpdateWorldMatrix();
    mpModel->Draw(camera);
}

void Plane::DrawImpact()
{
    if (WorldScreenCamera::IsDrawingShadow() || !mbLanded || mImpactTexture == nullptr)
        return;
    const float k = mAnimator.GetFloat(miImpactScaleTimeline);
    const float g = Ground::getGroundScale();
    Vector2 position(KF_IMPACT_X, KF_IMPACT_Y);
    Color colour(Color::getWhite(), mAnimator.GetFloat(miImpactAlphaTimeline));
    Vector2 origin(0.5f, 0.5f);
    // With a texture 100 pixels wide, a timeline scale of 0.8 and a ground scale of 10, the width
    // is 100 * 20 * 0.8 / 10 = 160.
    Vector2 size(static_cast<float>(mImpactTexture->getWidth()) * KF_IMPACT_SIZE * k / g,
                 static_cast<float>(mImpactTexture->getHeight()) * KF_IMPACT_SIZE * k / g);
    HostGraphics::DrawSprite(mImpactTexture, &position, nullptr, &colour, 0.0f, &origin, &size,
                             Microsoft::Xna::Framework::Graphics::SpriteEffects::None,
                             LayerDepths::KF_PLANE_LAYER_DEPTH + LayerDepths::KF_PLANE_DUST_DEPTH_OFFSET,
                             true);
}

void Plane::DrawObjectsInWorld(Camera& camera)
{
    if (mbShowTrench && !WorldScreenCamera::IsDrawingShadow())
        DrawGroundSegments(camera);
}

float Plane::FirstTileX(float planeX)
{
    // Snaps to whole tile steps, so the tiles stay put while the plane moves instead of sliding
    // along with it. The truncation goes towards zero: with an origin of 0 and a step of 10, 42
    // would give 40 and -42 would give -40.
    return KF_TILE_ORIGIN + KF_TILE_STEP * std::trunc((planeX + KF_TILE_ORIGIN) / KF_TILE_STEP);
}

void Plane::DrawGroundSegments(Camera& camera)
{
    if (mpGroundModel == nullptr)
        return;
    // The model stores its x negated; before its first draw the plane stands at its timeline's x.
    const float x =
        mpModel != nullptr ? -mpModel->getPosition().X : mAnimator.GetVector3(miPositionTimeline).X;
    // Tiles run from the plane's snapped x up to the fixed end, so the trench lengthens as the
    // plane's x falls. A start at or beyond the end draws none.
    for (float t = FirstTileX(x); t < KF_TRENCH_END; t += KF_TILE_STEP) {
        // One model serves for all the tiles: it is moved and drawn again on each pass.
        mpGroundModel->SetRotationMatrix(Model3D::CreateRotationRadians(std::numbers::pi_v<float> / 2.0f));
        mpGroundModel->SetPosition(t, KF_TRENCH_Y, 0.0f);
        mpGroundModel->UpdateWorldMatrix();
        mpGroundModel->Draw(camera);
    }
}

} // namespace ZarvoLib
