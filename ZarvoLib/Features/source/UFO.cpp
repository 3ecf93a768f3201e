/*
 * Plays a saucer's visit: it comes down, sends out a ray that follows a circle on the ground, and
 * flies off. Trigger starts a master timeline that sets the length of the visit, and Update keeps
 * the other timelines running and turns their named keys into flags. Hit tests, lights and drawing
 * depend on those flags. The model's transform is set when the saucer is drawn, and the beam reads
 * it back to find its upper end. Two lights shared through PointLights are used except on
 * low-performance hardware.
 */
#include "ZarvoLibFeatures/UFO.h"

#include <numbers>

#include "XnaFramework/Matrix.h"
#include "XnaGraphics/Color.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibWorld/CollisionTest.h"
#include "ZarvoLibRendering/PointLights.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr float KF_PI = std::numbers::pi_v<float>;
// The saucer's ground point, pixels of the junction's ground image.
constexpr float KF_GROUND_X = 633.0f;
constexpr float KF_GROUND_Y = 647.0f;
// The ray starts this far up the screen from the ground point (pixels).
constexpr float KF_RAY_START_OFFSET = -155.0f;
// The lights: range, attenuation, and how far under the saucer its light hangs (metres).
constexpr float KF_LIGHT_RANGE = 400.0f;
constexpr float KF_SAUCER_LIGHT_DROP = 20.0f;
// The beam: from this far up the saucer's axis, this wide on each side (metres).
constexpr float KF_BEAM_TOP = 45.0f;
constexpr float KF_BEAM_HALF_WIDTH = 10.0f;
// The saucer's tilt: before the ray is switched off, and the rate at which it rights itself.
constexpr float KF_TILT = 0.04f;
constexpr float KF_TILT_AFTER_RAY = 0.02f;
constexpr float KF_TILT_RATE = 0.01f;
// The shake as it leaves: amplitude (metres) for this long.
constexpr float KF_LEAVE_SHAKE_MAGNITUDE = 0.2f;
constexpr float KF_LEAVE_SHAKE_TIME = 1.0f;

Microsoft::Xna::Framework::Vector3 LightAttenuation()
{
    return {0.6f, 1.0f, 1.0f};
}

} // namespace

UFO::UFO(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
         AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment),
      mGroundPoint(KF_GROUND_X / Ground::getGroundScale(), KF_GROUND_Y / Ground::getGroundScale(), 0.0f),
      mPosition(80.0f, 80.0f, KF_CLEAR_HEIGHT)
{
}

void UFO::ResetMembers()
{
    mfTimeSinceTrigger = mfTimeSinceRay = 0.0f;
    mbRayOn = mbVisible = mbLanding = mbAfterRay = false;
    mPosition = Vector3(80.0f, 80.0f, KF_CLEAR_HEIGHT);
}

void UFO::Initialize()
{
    mbUseLights = !HostScreen::IsLowPerformanceHardware();
    ResetMembers();
    // Both values are 0 because only the length of this timeline matters: Update asks whether it
    // is still playing.
    mAnimator.CreateTimeline(miMasterTimeline);
    mAnimator.AddKey(miMasterTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miMasterTimeline, KF_DURATION, 0.0f);
    mAnimator.CreateTimeline(miRayTimeline);
    // The ray is on from 7 to 11 seconds. Update finds the moments by these key names.
    mAnimator.AddKey(miRayTimeline, 7.0f, 0.0f, "show_ray");
    mAnimator.AddKey(miRayTimeline, 11.0f, 360.0f, "hide_ray");
    mAnimator.CreateTimeline(miScaleTimeline);
    mAnimator.AddKey(miScaleTimeline, 13.2f, Vector2(1.0f, 1.0f), "start_leave");
    // Both keys share the same time, so the scale jumps to a quarter in X and double in Y without
    // a blend.
    mAnimator.AddKey(miScaleTimeline, 13.2f, Vector2(0.25f, 2.0f));
    mAnimator.CreateTimeline(miLandingTimeline);
    // The descent slows down as it nears the ground: 128 metres in the first 0.325 seconds, but
    // only 10 in the last 0.375.
    mAnimator.AddKey(miLandingTimeline, 4.0f, Vector3(80.0f, 80.0f, 220.0f), "start_landing");
    mAnimator.AddKey(miLandingTimeline, 4.325f, Vector3(80.0f, 80.0f, 92.0f));
    mAnimator.AddKey(miLandingTimeline, 4.75f, Vector3(80.0f, 80.0f, 52.0f));
    mAnimator.AddKey(miLandingTimeline, 5.125f, Vector3(80.0f, 80.0f, 32.0f));
    mAnimator.AddKey(miLandingTimeline, 5.5f, Vector3(80.0f, 80.0f, 22.0f), "stop_landing");
    mAnimator.CreateTimeline(miLeavingTimeline);
    // The start of leaving, the change of scale and the last spin key all lie at 13.2 seconds and
    // must be moved together.
    mAnimator.AddKey(miLeavingTimeline, 13.2f, Vector3(80.0f, 80.0f, 30.0f), "ufo_start_leaving");
    mAnimator.AddKey(miLeavingTimeline, KF_DURATION, Vector3(80.0f, 80.0f, 220.0f), "ufo_left");
    mAnimator.CreateTimeline(miSpinTimeline);
    mAnimator.AddKey(miSpinTimeline, 0.0f, 2.5f);
    mAnimator.AddKey(miSpinTimeline, 11.0f, 2.5f);
    mAnimator.AddKey(miSpinTimeline, 13.2f, 3.5f);
}

void UFO::LoadGlobal()
{
    mpModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_UFO);
}

void UFO::UnloadGlobal()
{
    // The model comes from the dictionary, so only the pointer is dropped and nothing is deleted.
    mpModel = nullptr;
}

void UFO::Clear()
{
    SuperFeature::Clear();
    ResetMembers();
    for (int timeline : {miMasterTimeline, miRayTimeline, miScaleTimeline, miLandingTimeline,
                         miLeavingTimeline, miSpinTimeline})
        mAnimator.Reset(timeline);
    // Update leaves the lights alone once the master timeline has stopped, so they are switched
    // off here.
    PointLights::mLight1.setShow(false);
    PointLights::mLight2.setShow(false);
    mCircle.Reset();
}

void UFO::Trigger()
{
    Clear();
    mbHasTriggered = true;
    mbIsPlaying = true;
    mfFeatureScoreTime = KF_DURATION;
    // Starts the master timeline only. Update starts the others while this one is playing.
    mAnimator.Play(miMasterTimeline);
}

void UFO::Update(StepTime step)
{
    SuperFeature::Update(step);
    const float dt = step.mfGameTimestep;
    // The animator advances before the key tests below, so that they see the keys passed in this
    // frame.
    mAnimator.Update(dt);
    mbIsPlaying = mAnimator.IsPlaying(miMasterTimeline);
    mCircle.Update(mbUseLights);
    if (!mbIsPlaying)
        return;
    // This runs in every frame of the visit, so it relies on Play not restarting a timeline that
    // is already running.
    for (int timeline :
         {miRayTimeline, miScaleTimeline, miLandingTimeline, miLeavingTimeline, miSpinTimeline})
        mAnimator.Play(timeline);

    if (mAnimator.HasJustReachedKey(miRayTimeline, "show_ray")) {
        mCircle.Play();
        mbRayOn = true;
    } else if (mAnimator.HasJustReachedKey(miRayTimeline, "hide_ray")) {
        mbRayOn = false;
        // From here on the time since the ray is counted, which DrawUFO3D uses to right the
        // saucer.
        mbAfterRay = true;
    }
    if (mAnimator.HasJustReachedKey(miLandingTimeline, "start_landing"))
        mbLanding = true;
    else if (mAnimator.HasJustReachedKey(miLandingTimeline, "stop_landing"))
        mbLanding = false;
    if (mAnimator.HasJustReachedKey(miScaleTimeline, "start_leave"))
        WorldScreenCamera::mCamera.StartShaking(KF_LEAVE_SHAKE_TIME, KF_LEAVE_SHAKE_MAGNITUDE);

    mfTimeSinceTrigger += dt;
    if (mbAfterRay)
        mfTimeSinceRay += dt;
    // The landing timeline also covers the hover: after its last key at 5.5 seconds the saucer
    // stays at height 22 until leaving begins.
    mPosition = mAnimator.HasReachedKey(miLeavingTimeline, "ufo_start_leaving")
                    ? mAnimator.GetVector3(miLeavingTimeline)
                    : mAnimator.GetVector3(miLandingTimeline);
    mbVisible = !mAnimator.HasReachedKey(miLeavingTimeline, "ufo_left");

    if (mbUseLights) {
        PointLightBase& ray = PointLights::mLight1;
        if (mbRayOn) {
            // The light sits one metre above the ray's current end on the circle and so travels
            // with it.
            ray.setPosition(mCircle.getCurrentFarVertex() + Vector3(0.0f, 0.0f, 1.0f));
            ray.setRange(KF_LIGHT_RANGE);
            ray.setAttenuation(LightAttenuation());
            ray.setShow(true);
            ray.setColor(Color::getOrangeRed());
        } else {
            ray.setShow(false);
        }
        PointLightBase& saucer = PointLights::mLight2;
        if (mbVisible) {
            // While the saucer hovers at height 22, its light hangs at height 2, just above the
            // ground.
            saucer.setPosition(mPosition - Vector3(0.0f, 0.0f, KF_SAUCER_LIGHT_DROP));
            saucer.setRange(KF_LIGHT_RANGE);
            saucer.setAttenuation(LightAttenuation());
            saucer.setShow(true);
            saucer.setColor(Color::getLimeGreen());
        } else {
            saucer.setShow(false);
        }
    }
}

bool UFO::HasHitPosition(Vector3 position) const
{
    if (!mbRayOn)
        return false;
    // The hit ray starts from a point offset from the ground point, not from the saucer's model,
    // and runs towards the circle's current far vertex. A position counts as hit when the ray
    // meets a sphere of the hit radius around it.
    const Vector3 start =
        mGroundPoint + WorldScreenCamera::PixelsToMetres(Vector2(0.0f, KF_RAY_START_OFFSET));
    const Vector3 direction = Vector3::Normalize(mCircle.getCurrentFarVertex() - start);
    return CollisionTest::RayIntersectsSphere(start, direction, position, KF_HIT_RADIUS);
}

void UFO::DrawObjectsInWorld(Camera& /*camera*/)
{
    if (!mbRayOn || WorldScreenCamera::IsDrawingShadow() || mpModel == nullptr)
        return;
    // Following the model's own up axis makes the beam's upper end tilt with the saucer. The
    // matrix is the one last built in DrawUFO3D.
    Vector3 top = mpModel->getPosition() + mpModel->getWorldMatrix().getUp() * KF_BEAM_TOP;
    top.X = -top.X;
    Vector3 bottom = mCircle.getCurrentFarVertex();
    bottom.Z = LayerDepths::KF_Z_UFO_SCORCH_MARKS;
    const Vector3 centre = (top + bottom) * 0.5f;
    const Vector3 axis = top - bottom;
    // The cross product with the vertical gives a level direction at right angles to the beam,
    // which is then scaled to the half width.
    const Vector3 side =
        Vector3::Normalize(Vector3::Cross(axis, Vector3(0.0f, 0.0f, 1.0f))) * KF_BEAM_HALF_WIDTH;
    WorldScreenCamera::mSpriteManager3d.AddSprite(SpriteManager3d::E_BATCH_DEATHRAY, centre, axis, side,
                                                  Color::getWhite());
}

void UFO::DrawOverObjectsInWorld(Camera& camera)
{
    if (mbIsPlaying)
        DrawUFO3D(camera);
}

void UFO::DrawUFO3D(Camera& camera)
{
    if (mpModel == nullptr)
        return;
    // The tilt is 7.2 degrees until the ray goes off. It then starts from 3.6 and loses 1.8
    // degrees per second, so the saucer is upright after 2 seconds and leans slightly the other
    // way after that.
    const float tilt =
        mbAfterRay ? KF_PI * (KF_TILT_AFTER_RAY - KF_TILT_RATE * mfTimeSinceRay) : KF_PI * KF_TILT;
    const Matrix tiltMatrix = Matrix::CreateRotationY(tilt);
    if (mAnimator.HasReachedKey(miScaleTimeline, "start_leave")) {
        const Vector2 scale = mAnimator.GetVector2(miScaleTimeline);
        mpModel->setScale(Vector3(scale.X, scale.Y, 1.0f));
        // The leaving saucer no longer spins. It keeps the tilt and takes the stretched scale.
        mpModel->SetRotationMatrix(tiltMatrix);
    } else {
        mpModel->setScale(Vector3(1.0f, 1.0f, 1.0f));
        // The angle is the whole time times the current speed, not a running sum, so a rising
        // speed also turns the time already passed. It grows from 27.5 at 11 seconds to 46.2 at
        // 13.2, about 8.5 radians per second.
        const float spin = mfTimeSinceTrigger * mAnimator.GetFloat(miSpinTimeline) + KF_PI;
        // An XNA matrix product applies the left factor first, so the direction of the tilt turns
        // with the spin.
        mpModel->SetRotationMatrix(tiltMatrix * Model3D::CreateRotationRadians(spin));
    }
    mpModel->SetPosition(mPosition);
    // The world matrix has to be rebuilt after scale, rotation and position are set and before the
    // model is drawn.
    mpModel->UpdateWorldMatrix();
    mpModel->Draw(camera);
}

} // namespace ZarvoLib
