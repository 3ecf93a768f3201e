/*
 * Moves a slanted wave front leftwards over the screen, together with debris vehicles, a shark and
 * a boat. The front is kept in screen pixels: Update advances it, the hit and push tests project
 * world positions to the screen to compare with it, and DrawWave projects it back into the world
 * to place its rows of tiles. Initialize builds the wave's timelines, while Trigger has the
 * shark's written anew each time. The debris belong to this class, which must delete them; the
 * models are only borrowed from the dictionaries.
 */
#include "ZarvoLibFeatures/TidalWave.h"

#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/DummyVehicle.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ModelDictionary.h"
#include "ZarvoLibWorld/CollisionTest.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Matrix;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

// The middle of the junction (metres), where the camera looks.
constexpr float KF_TARGET = 80.0f;
// The wave leans 20 degrees; its strips run along 200 degrees and its rows step along 290.
constexpr float KF_WAVE_DEGREES = 20.0f;
// FromAngle turns 200 into about (0.34, 0.94) and 290 into (0.94, -0.34), two directions at right
// angles.
constexpr float KF_ALONG_DEGREES = 200.0f;
constexpr float KF_ACROSS_DEGREES = 290.0f;
constexpr float KF_TILE_SCALE = 4.0f;
constexpr int KI_TILES_PER_ROW = 5;
constexpr int KI_WATER_ROWS = 6;
// The strips' scroll rates (world units a second) of the bottom and middle rows.
constexpr float KF_BOTTOM_SCROLL = 4.0f;
// Negative, but DrawWave subtracts the middle row's offset, so this strip moves the same way along
// its length as the others.
constexpr float KF_MIDDLE_SCROLL = -7.0f;
// The rows' places against the front's ground point.
constexpr float KF_MIDDLE_ROW_STEPS = 3.8f;
constexpr float KF_BOTTOM_ROW_Y = -10.0f;
constexpr float KF_WATER_FADE_X = 45.0f;
constexpr float KF_ROW_Z = 1.0f;
// The debris: their screen rows, speed (pixels a drawn frame) and timing.
constexpr float KF_DEBRIS_START_X = 1300.0f;
constexpr float KF_DEBRIS_FIRST_Y = 50.0f;
constexpr float KF_DEBRIS_FIRST_Y_RANGE = 150.0f;
constexpr float KF_DEBRIS_GAP = 100.0f;
constexpr float KF_DEBRIS_GAP_RANGE = 50.0f;
constexpr float KF_DEBRIS_SPEED = 13.0f;
constexpr float KF_DEBRIS_DELAY = 4.0f;
constexpr float KF_DEBRIS_TURN_TIME = 2.0f;
// The shark's scale, the jaw's and the propeller's places on the body.
constexpr float KF_SHARK_SCALE = 1.5f;
constexpr float KF_JAW_RIGHT = 13.5f;
constexpr float KF_JAW_FORWARD = -0.25f;
constexpr float KF_PROPELLER_BACK = 14.0f;
constexpr float KF_SPLINE_POINTS_PER_SEGMENT = 1000.0f;
constexpr float KF_TANGENT_LENGTH = 150.0f;

// (-sin, -cos) of the angle in degrees: the screen's and the world's "angle" direction.
Vector2 FromAngle(float degrees)
{
    const float r = MathHelper::ToRadians(degrees);
    return Vector2(-std::sin(r), -std::cos(r));
}

Vector3 FromAngle3(float degrees)
{
    const Vector2 v = FromAngle(degrees);
    return Vector3(v.X, v.Y, 0.0f);
}

// One model serves many tiles, so its full state is set before each draw. The last tile's values
// stay on the model, and DrawWave reads the alpha back from it.
void DrawTile(Model3D* model, Vector3 position, const Matrix& rotation, float alpha, Camera& camera)
{
    if (model == nullptr)
        return;
    model->SetScaleFloat(KF_TILE_SCALE);
    model->SetRotationMatrix(rotation);
    model->SetPosition(position);
    model->setAlpha(alpha);
    model->UpdateWorldMatrix();
    model->Draw(camera);
}

} // namespace

// ---- The shark ---------------------------------------------------------------------------------

void TidalWaveShark::StartAnimating()
{
    // Create-or-clear lets each Trigger write the keys again without adding to the old ones. All
    // four timelines start together, so their times share one zero.
    mAnimator.CreateOrClearTimeline(miSharkTimeline);
    mAnimator.AddKey(miSharkTimeline, 6.0f, 0.0f, "start");
    mAnimator.CreateOrClearTimeline(miBoatTimeline);
    // The boat covers 120 metres in 3.9 seconds and ends at (80, 80), the middle point of the
    // shark's path.
    mAnimator.AddKey(miBoatTimeline, 4.0f, Vector3(200.0f, 80.0f, 17.5f));
    mAnimator.AddKey(miBoatTimeline, 7.9f, Vector3(80.0f, 80.0f, 17.5f), "hide_boat");
    mAnimator.CreateOrClearTimeline(miJawTimeline);
    mAnimator.AddKey(miJawTimeline, 6.9f, -60.0f);
    // The jaw shuts from -60 to 0 degrees and is open again 0.05 seconds later. Update plays the
    // sound on this key, and the boat vanishes 0.22 seconds after it.
    mAnimator.AddKey(miJawTimeline, 7.68f, 0.0f, "bite");
    mAnimator.AddKey(miJawTimeline, 7.73f, -60.0f);
    mAnimator.SetType(miJawTimeline, Timeline::E_SMOOTH);
    mAnimator.CreateOrClearTimeline(miRollTimeline);
    mAnimator.AddKey(miRollTimeline, 6.0f, 0.0f);
    mAnimator.AddKey(miRollTimeline, 8.0f, 40.0f);
    mAnimator.AddKey(miRollTimeline, 10.0f, 0.0f);
    mAnimator.SetType(miRollTimeline, Timeline::E_SPLINE);
    mfPropellerAngle = 0.0f;
    for (int timeline : {miSharkTimeline, miBoatTimeline, miJawTimeline, miRollTimeline})
        mAnimator.Play(timeline);
    const vystl::vector<Vector3> points = {Vector3(220.0f, 160.0f, 18.0f), Vector3(80.0f, 80.0f, 18.0f),
                                           Vector3(-60.0f, 120.0f, 18.0f)};
    const vystl::vector<Vector3> tangents = {Vector3(0.0f, -1.0f, 0.0f) * KF_TANGENT_LENGTH,
                                             Vector3(-1.0f, 0.0f, 0.0f) * KF_TANGENT_LENGTH,
                                             Vector3(-0.5f, 0.5f, 0.0f) * KF_TANGENT_LENGTH};
    mSpline.CreateSpline(points, tangents, KF_SPLINE_POINTS_PER_SEGMENT);
    mfSplineDistance = 0.0f;
}

// The animator has to advance before the keys are tested. The swim distance grows in each update
// from "start" on, while the sound belongs to the one update that passes "bite".
void TidalWaveShark::Update(float simTimestep)
{
    mAnimator.Update(simTimestep);
    mfPropellerAngle += KF_PROPELLER_SPEED * simTimestep;
    // Back to 0 rather than wrapped: the blades look the same either way.
    if (mfPropellerAngle > 360.0f)
        mfPropellerAngle = 0.0f;
    if (mAnimator.HasReachedKey(miSharkTimeline, "start"))
        mfSplineDistance += KF_SWIM_SPEED * simTimestep;
    if (mAnimator.HasJustReachedKey(miJawTimeline, "bite") && mpBiteSound != nullptr)
        mpBiteSound->Play();
}

// Hangs the jaw and propeller on the body, so the body's rotation and scale must be set first. If
// one of the three models is missing, none is drawn.
void TidalWaveShark::DrawShark()
{
    if (mpBodyModel == nullptr || mpJawModel == nullptr || mpPropellerModel == nullptr)
        return;
    Vector3 tangent;
    const Vector3 point = mSpline.GetPointOnSpline(mfSplineDistance, tangent);
    // A tangent along -x gives atan2(0, 1) = 0 and no turn; one along -y gives atan2(1, 0) = 90
    // degrees, and so a turn of -90.
    const Matrix heading = Matrix::CreateRotationZ(-std::atan2(-tangent.Y, -tangent.X));
    const Matrix roll = Matrix::CreateRotationX(MathHelper::ToRadians(mAnimator.GetFloat(miRollTimeline)));
    // Roll applies before heading, so the shark rolls about its own length; the other order would
    // roll it about the world's x axis.
    mpBodyModel->SetRotationMatrix(roll * heading);
    mpBodyModel->SetPosition(point);
    mpBodyModel->SetScaleFloat(KF_SHARK_SCALE);
    mpBodyModel->UpdateWorldMatrix();
    // The model's x runs mirrored: take the body's axes back into the world's.
    Vector3 right = mpBodyModel->getRotationMatrix().getRight();
    Vector3 forward = mpBodyModel->getRotationMatrix().getForward();
    // On a level path the flip turns right into the swim direction: at heading 0, (1, 0, 0)
    // becomes (-1, 0, 0). The jaw therefore goes 13.5 * 1.5 = 20.25 ahead of the point, and the
    // propeller 14 behind it.
    right.X = -right.X;
    forward.X = -forward.X;
    mpJawModel->SetRotationMatrix(
        Matrix::CreateRotationY(MathHelper::ToRadians(mAnimator.GetFloat(miJawTimeline))) * roll * heading);
    mpJawModel->SetPosition(point + right * (KF_JAW_RIGHT * KF_SHARK_SCALE) + forward * KF_JAW_FORWARD);
    mpJawModel->setScale(mpBodyModel->getScale());
    mpJawModel->UpdateWorldMatrix();
    // The roll is left out because it turns about the same x axis as the spin and would merely add
    // to its angle.
    mpPropellerModel->SetRotationMatrix(Matrix::CreateRotationX(MathHelper::ToRadians(mfPropellerAngle)) *
                                        heading);
    mpPropellerModel->SetPosition(point - right * KF_PROPELLER_BACK);
    mpPropellerModel->setScale(mpBodyModel->getScale());
    mpPropellerModel->UpdateWorldMatrix();
    for (Model3D* model : {mpBodyModel, mpJawModel, mpPropellerModel})
        model->Draw(WorldScreenCamera::mCamera);
}

void TidalWaveShark::DrawBoat()
{
    if (mpBoatModel == nullptr || mAnimator.HasReachedKey(miBoatTimeline, "hide_boat"))
        return;
    mpBoatModel->SetPosition(mAnimator.GetVector3(miBoatTimeline));
    mpBoatModel->UpdateWorldMatrix();
    mpBoatModel->Draw(WorldScreenCamera::mCamera);
}

// ---- The wave ----------------------------------------------------------------------------------

TidalWave::TidalWave(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
                     AudioDictionary::Range comment)
    : SuperFeature(type, bonus, title, comment), mCameraLookAt(KF_TARGET, KF_TARGET, 0.0f),
      mFrontScreenPosition(KF_FRONT_START_X, 0.0f),
      mWaveRotation(Matrix::CreateRotationZ(MathHelper::ToRadians(KF_WAVE_DEGREES)))
{
}

TidalWave::~TidalWave()
{
    DeleteDebris();
    AudioMixer::DestroyInstance(mShark.mpBiteSound);
}

void TidalWave::Initialize()
{
    mAnimator.CreateTimeline(miWaveTimeline);
    // The keys on this timeline hold no useful value; they are time marks looked up by name. Its
    // last key also ends the feature's play.
    mAnimator.AddKey(miWaveTimeline, 0.1f, 0.0f, "start_destroying");
    mAnimator.AddKey(miWaveTimeline, 6.0f, 0.0f, "ground_wet");
    mAnimator.AddKey(miWaveTimeline, KF_DURATION, 0.0f, "done");
    mAnimator.CreateTimeline(miFrontSpeedTimeline);
    mAnimator.AddKey(miFrontSpeedTimeline, 1.7f, 500.0f);
    mAnimator.AddKey(miFrontSpeedTimeline, 4.0f, 500.0f);
    mAnimator.AddKey(miFrontSpeedTimeline, 6.0f, 300.0f);
    mAnimator.AddKey(miFrontSpeedTimeline, 10.0f, 100.0f);
    mAnimator.CreateTimeline(miFrontDriftTimeline);
    mAnimator.AddKey(miFrontDriftTimeline, 1.7f, 30.0f);
    mAnimator.AddKey(miFrontDriftTimeline, 5.0f, 30.0f);
    mAnimator.AddKey(miFrontDriftTimeline, 10.0f, 0.0f);
    mAnimator.CreateTimeline(miScrollSpeedTimeline);
    mAnimator.AddKey(miScrollSpeedTimeline, 1.7f, 5.0f);
    mAnimator.AddKey(miScrollSpeedTimeline, 5.0f, 5.0f);
    mAnimator.AddKey(miScrollSpeedTimeline, 10.0f, 4.0f);
    mAnimator.CreateTimeline(miWaveAlphaTimeline);
    mAnimator.AddKey(miWaveAlphaTimeline, 8.0f, 1.0f);
    mAnimator.AddKey(miWaveAlphaTimeline, 10.0f, 0.0f);
}

void TidalWave::LoadLevel()
{
    mpWaveTopModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_WAVE_TOP);
    mpWaveMiddleModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_WAVE_MIDDLE);
    mpWaveBottomModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_WAVE_BOTTOM);
    mpWaterModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_WATER);
    mpWaterFadeModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_WATER_FADE);
    for (Model3D* model :
         {mpWaveTopModel, mpWaveMiddleModel, mpWaveBottomModel, mpWaterModel, mpWaterFadeModel})
        if (model != nullptr)
            model->mbAlphaBlendEnable = true;
    mShark.mpJawModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_SHARK_JAW);
    mShark.mpBodyModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_SHARK_BODY);
    mShark.mpPropellerModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_SHARK_PROPELLER);
    mShark.mpBoatModel = ModelDictionary::GetModel(ModelDictionary::E_MODEL_TUG_BOAT);
    AudioMixer::CreateInstance(mShark.mpBiteSound, AudioDictionary::E_SHARK_BITE);
}

void TidalWave::UnloadLevel()
{
    mpWaveTopModel = mpWaveMiddleModel = mpWaveBottomModel = mpWaterModel = mpWaterFadeModel = nullptr;
    mShark.mAnimator.ClearAllTimelines();
    // The ids go back to -1 with the timelines, so no stale id is left for StartAnimating. The
    // wave's own timelines stay, since Initialize made them.
    mShark.miSharkTimeline = mShark.miBoatTimeline = mShark.miJawTimeline = mShark.miRollTimeline = -1;
    mShark.mpJawModel = mShark.mpBodyModel = mShark.mpPropellerModel = mShark.mpBoatModel = nullptr;
    AudioMixer::DestroyInstance(mShark.mpBiteSound);
    DeleteDebris();
}

// Trigger creates these with new and the list holds raw pointers. Emptying the list makes a second
// call harmless, as when the destructor follows UnloadLevel.
void TidalWave::DeleteDebris()
{
    for (DummyVehicle* vehicle : maDebrisVehicles)
        delete vehicle;
    maDebrisVehicles.clear();
}

// Leaves the shark and debris as they are; Trigger restarts the one and replaces the other.
void TidalWave::Clear()
{
    SuperFeature::Clear();
    for (int timeline : {miWaveTimeline, miFrontSpeedTimeline, miFrontDriftTimeline, miScrollSpeedTimeline,
                         miWaveAlphaTimeline})
        mAnimator.Reset(timeline);
    mFrontScreenPosition = Vector2(KF_FRONT_START_X, 0.0f);
    mfWaveClock = 0.0f;
}

void TidalWave::Trigger()
{
    Clear();
    mbHasTriggered = mbIsPlaying = true;
    mShark.StartAnimating();
    mfFeatureScoreTime = KF_DURATION;
    for (int timeline : {miWaveTimeline, miFrontSpeedTimeline, miFrontDriftTimeline, miScrollSpeedTimeline,
                         miWaveAlphaTimeline})
        mAnimator.Play(timeline);
    mFrontScreenPosition = Vector2(KF_FRONT_START_X, 0.0f);
    mfWaveClock = 0.0f;
    const vystl::vector<vystl::wstring> keys = WorldScreenObjects::mTrafficManager.GetModelKeys();
    // Has to come before the early return below, or the last run's vehicles would be kept.
    DeleteDebris();
    auto next = [this] { return static_cast<float>(mRandom.NextDouble()); };
    float y = next() * KF_DEBRIS_FIRST_Y_RANGE + KF_DEBRIS_FIRST_Y;
    // A level without traffic models has nothing to sweep along.
    if (keys.empty())
        return;
    for (int i = 0; i < KI_NUM_DEBRIS; ++i) {
        Model3D* model = TrafficManager::GetModel(keys[mRandom.Next(0, static_cast<int>(keys.size()))]);
        // Named locals fix the order of the random draws, which C++ would leave open between
        // constructor arguments. A draw of 0.5 gives a delay of 4.5, a start angle of 180, a turn
        // of 135 and a turn time of 3.
        const float delay = KF_DEBRIS_DELAY + next();
        const float startAngle = next() * 360.0f;
        const float turn = next() * 270.0f;
        const float turnTime = KF_DEBRIS_TURN_TIME + KF_DEBRIS_TURN_TIME * next();
        maDebrisVehicles.push_back(new DummyVehicle(model, Vector2(-1.0f, 0.0f),
                                                    Vector2(KF_DEBRIS_START_X, y), KF_DEBRIS_SPEED, delay,
                                                    startAngle, turn, turnTime));
        // After a vehicle at y = 120 the next comes between 220 and 270, so the rows stay at least
        // 100 pixels apart.
        y += next() * KF_DEBRIS_GAP_RANGE + KF_DEBRIS_GAP;
    }
}

void TidalWave::Update(StepTime step)
{
    SuperFeature::Update(step);
    mAnimator.Update(step.mfSimTimestep);
    mbIsPlaying = mAnimator.IsPlaying(miWaveTimeline);
    if (!mbIsPlaying)
        return;
    // The front moves on game time, the wave's timelines on simulation time.
    mFrontScreenPosition.X -= mAnimator.GetFloat(miFrontSpeedTimeline) * step.mfGameTimestep;
    // The hit and push tests use only X; Y matters just for the projection in DrawWave. A drift of
    // 30 over 0.02 seconds adds 0.3 pixels.
    mFrontScreenPosition.Y += 0.5f * mAnimator.GetFloat(miFrontDriftTimeline) * step.mfGameTimestep;
    mfWaveClock += step.mfSimTimestep;
    for (DummyVehicle* vehicle : maDebrisVehicles)
        vehicle->Update();
    mShark.Update(step.mfSimTimestep);
}

// Wet from 6 seconds until the wave ends. Both tests are needed, since a passed key goes on
// counting as reached.
bool TidalWave::getIsGroundWet() const
{
    return mAnimator.HasReachedKey(miWaveTimeline, "ground_wet") &&
           !mAnimator.HasReachedKey(miWaveTimeline, "done");
}

// Whatever lies right of the front's X on the screen is pushed along x. This comparison ignores
// the front's slant, which only FrontLineHits takes into account.
TidalWave::Vector2 TidalWave::GetForce(Vector3 position) const
{
    if (mbIsPlaying && WorldScreenCamera::WorldToScreenPosition(position, true).X > mFrontScreenPosition.X)
        return Vector2(KF_PUSH, 0.0f);
    return Vector2();
}

// The front is a segment that starts at the top of the screen and slants like the strips. With a
// height of 720 it ends about 246 pixels further right and 677 down. A point is hit when the
// circle of KF_HIT_RADIUS round it touches the segment.
bool TidalWave::FrontLineHits(Vector2 front, Vector2 point)
{
    const Vector2 a(front.X + KF_LINE_OFFSET, 0.0f);
    const Vector2 b = a + FromAngle(KF_ALONG_DEGREES) * static_cast<float>(HostScreen::getConsoleHeight());
    return CollisionTest::LineSegmentIntersectsCircle(a, b, point, KF_HIT_RADIUS);
}

bool TidalWave::HasHitPosition(Vector3 position) const
{
    if (!mbIsPlaying || !mAnimator.HasReachedKey(miWaveTimeline, "start_destroying"))
        return false;
    return FrontLineHits(mFrontScreenPosition, WorldScreenCamera::WorldToScreenPosition(position, true));
}

void TidalWave::Draw(Camera& camera)
{
    if (!mbIsPlaying)
        return;
    // Shark and boat go first, so the translucent wave tiles are drawn over them.
    mShark.DrawShark();
    mShark.DrawBoat();
    DrawWave(camera);
}

void TidalWave::DrawObjectsInWorld(Camera& /*camera*/)
{
    if (!mbIsPlaying)
        return;
    for (DummyVehicle* vehicle : maDebrisVehicles)
        vehicle->Draw();
}

// Wraps at one tile length, because a strip of equal tiles repeats after that distance. fmod keeps
// the sign: if a tile were 10 long, a rate of -7 at 2 seconds would give -14, wrapped to -4.
float TidalWave::ScrollOffset(float rate, float clock)
{
    return static_cast<float>(
        std::fmod(static_cast<double>(rate) * clock, static_cast<double>(KF_TILE_LENGTH)));
}

void TidalWave::DrawWave(Camera& camera)
{
    const Vector3 front = WorldScreenCamera::ScreenToWorldPosition(mFrontScreenPosition);
    const Vector3 along = FromAngle3(KF_ALONG_DEGREES);
    const Vector3 stepAlong = along * KF_TILE_LENGTH;
    const Vector3 stepAcross = FromAngle3(KF_ACROSS_DEGREES) * KF_TILE_LENGTH;
    const Vector3 bottomScroll = along * ScrollOffset(KF_BOTTOM_SCROLL, mfWaveClock);
    const Vector3 middleScroll = along * ScrollOffset(KF_MIDDLE_SCROLL, mfWaveClock);
    // The current rate multiplies the whole clock, so before wrapping the offset is 5 * 5 = 25 at
    // 5 seconds and 4 * 10 = 40 at 10. A sudden change of rate would make the strip jump.
    const Vector3 topScroll = along * ScrollOffset(mAnimator.GetFloat(miScrollSpeedTimeline), mfWaveClock);
    const Vector3 top = Vector3(front.X, 0.0f, KF_ROW_Z) + topScroll;
    // This row is laid from its far end back, at 3.8, 2.8, 1.8, 0.8 and -0.2 tile lengths before
    // scrolling.
    Vector3 middle = Vector3(front.X, 0.0f, front.Z) + stepAlong * KF_MIDDLE_ROW_STEPS - middleScroll;
    middle.Z = KF_ROW_Z;
    const Vector3 bottom = Vector3(front.X, KF_BOTTOM_ROW_Y, KF_ROW_Z) + bottomScroll;
    // Built from top, so the fade and water tiles scroll with the top row.
    const Vector3 water(top.X + KF_WATER_FADE_X, top.Y, top.Z);
    // The bottom row's alpha follows the timeline; every other row takes the alpha it ends with.
    const float waveAlpha = mAnimator.GetFloat(miWaveAlphaTimeline);
    for (int i = 0; i < KI_TILES_PER_ROW; ++i)
        DrawTile(mpWaveBottomModel, bottom + stepAlong * static_cast<float>(i), mWaveRotation, waveAlpha,
                 camera);
    // Must follow the bottom row's loop, which sets this alpha; without that model the timeline's
    // value is used.
    const float alpha = mpWaveBottomModel != nullptr ? mpWaveBottomModel->getAlpha() : waveAlpha;
    for (int i = 0; i < KI_TILES_PER_ROW; ++i)
        DrawTile(mpWaveMiddleModel, middle - stepAlong * static_cast<float>(i), mWaveRotation, alpha, camera);
    for (int i = 0; i < KI_TILES_PER_ROW; ++i)
        DrawTile(mpWaterFadeModel, water + stepAlong * static_cast<float>(i), mWaveRotation, alpha, camera);
    // The fade strip takes the place of row 0, so the water begins one step across from it and
    // fills 6 rows of 5 tiles.
    for (int row = 1; row <= KI_WATER_ROWS; ++row)
        for (int i = 0; i < KI_TILES_PER_ROW; ++i)
            DrawTile(mpWaterModel,
                     water + stepAcross * static_cast<float>(row) + stepAlong * static_cast<float>(i),
                     mWaveRotation, alpha, camera);
    for (int i = 0; i < KI_TILES_PER_ROW; ++i)
        DrawTile(mpWaveTopModel, top + stepAlong * static_cast<float>(i), mWaveRotation, alpha, camera);
}

} // namespace ZarvoLib
