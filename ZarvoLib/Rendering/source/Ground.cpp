/*
 * Draws and updates the floor of a stage: its 3D layers, the wet, snow and quake effects, and the
 * marks left on it. DrawPreGroundEffect looks at the world's weather and starts or ends a fade,
 * Update moves the fade timers, and GetEffectPhase turns them into one phase that sets model
 * alphas and the effect sprite's alpha. All effects share that one set of timers. The floor's
 * layers pass through mFloorPicture, so BeginFloor has to choose the mode before Draw runs.
 * Construct must come before Update, because it creates the timelines and monitors used there, and
 * stages are loaded and unloaded in pairs around the physics bodies.
 */
#include "ZarvoLibRendering/Ground.h"

#include <algorithm>
#include <iterator>

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaFramework/Plane.h"
#include "Vdl/Device.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibRendering/Backdrop.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibRendering/Effects.h"
#include "QuakeChunks.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/HostGraphics.h"
#include "ZarvoLibPulse/HostScreen.h"
#include "ZarvoLibRendering/PerformanceMonitorScope.h"
#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibRendering/Fire.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace ZarvoLib {

namespace {

namespace Graphics = Microsoft::Xna::Framework::Graphics;
using Graphics::Color;
using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Matrix;
using XnaPlane = Microsoft::Xna::Framework::Plane;
using Microsoft::Xna::Framework::Vector2;

// Sprite layer depths of the ground's 2D drawing.
constexpr float KF_DUST_RING_DEPTH = 0.792f;
constexpr float KF_TILED_EFFECT_DEPTH = 0.001f;
constexpr float KF_OVERLAY_DEPTH = 0.25f;

const Matrix kIdentity = Matrix::getIdentity();

void BeginSpriteBatch(Graphics::SpriteSortMode::ESpriteSortMode sortMode)
{
    HostGraphics::getSpriteBatch()->Begin(Graphics::SpriteBlendMode::AlphaBlend, sortMode,
                                          Graphics::SaveStateMode::None, kIdentity);
}

// Null when there is no device; DrawSkidsAndTrails then draws nothing.
Graphics::RenderState* DeviceState()
{
    return HostGraphics::getDevice() != nullptr ? &HostGraphics::getDevice()->getRenderState() : nullptr;
}

// Layers that share the stage's origin are told apart by z alone, which keeps overlays and decals
// from fighting with the ground in the depth test. A null model is accepted because a stage need
// not have every layer.
void PlaceAt(Model3D* model, float z)
{
    if (model == nullptr)
        return;
    model->SetPosition(0.0f, 0.0f, z);
    model->UpdateWorldMatrix();
}

void DrawIfAny(Model3D* model, Camera& camera, bool depthTest, bool depthWrites)
{
    if (model != nullptr)
        model->Draw(camera, depthTest, depthWrites);
}

} // namespace

Ground::Ground() = default;

// The quake chunks are deleted here because LoadGlobal allocates them. The models in mResources
// are plain pointers that UnloadStage merely drops.
Ground::~Ground()
{
    delete mpQuakeChunks;
}

void Ground::Construct()
{
    mResources = GroundResources();
    mSkidManager = SkidManager();
    mSnowSkidManager = SkidManager();
    mTrailManager = TrailManager();
    mScorchMarkManager = ScorchMarkManager();
    if (mpQuakeChunks != nullptr)
        mpQuakeChunks->Initialize();

    // Clearing first lets Construct run again without piling up timelines. CreateTimeline fills in
    // the index members that the later AddKey, Play and GetFloat calls use.
    mDustRingAnimator.ClearAllTimelines();
    mDustRingAnimator.CreateTimeline(miDustRingAlphaTimeline);
    mDustRingAnimator.AddKey(miDustRingAlphaTimeline, 0.0f, 0.0f);
    // Alpha is kept on a 0 to 255 scale, as DrawDustRing passes it to the colour as an integer.
    // Both timelines end at 2.0, so the ring has faded out when it reaches its full scale of 3.
    mDustRingAnimator.AddKey(miDustRingAlphaTimeline, 0.34f, 255.0f);
    mDustRingAnimator.AddKey(miDustRingAlphaTimeline, 2.0f, 0.0f);
    mDustRingAnimator.CreateTimeline(miDustRingScaleTimeline);
    mDustRingAnimator.AddKey(miDustRingScaleTimeline, 0.0f, 1.2f);
    mDustRingAnimator.AddKey(miDustRingScaleTimeline, 2.0f, 3.0f);

    miMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Ground Update");
    // The lambda reads miMonitorPage when it is called, so the page must have been added before
    // the first monitor.
    const auto add = [this](const char* name) {
        return HardwareInterface::AddPerformanceMonitor(name, miMonitorPage, 50.0f);
    };
    miScorchMarksMonitor = add("Scorch Marks");
    miSkidManagerMonitor = add("Skid Manager");
    miTrailManagerMonitor = add("Trail Manager");
    miSnowSkidManagerMonitor = add("Snow Skid Manager");
    miQuakeChunksMonitor = add("Quake Chunks");
    miPuddleManagerMonitor = add("Puddle Manager");
    miUpdate3dEffectsMonitor = add("Update 3D Effects");
    mbLowPerformanceHardware = HostScreen::IsLowPerformanceHardware();
}

// Old chunks are deleted before new ones are made, so a repeated call does not leak. The other
// methods test mpQuakeChunks for null and so can run before this one.
void Ground::LoadGlobal()
{
    delete mpQuakeChunks;
    mpQuakeChunks = new QuakeChunks();
    mPuddleManager = PuddleManager();
}

void Ground::LoadLevel()
{
    mResources.LoadCommonTextures();
    // Emptied before the loop, so that backgrounds of an earlier level do not mix with the ones
    // loaded now.
    mResources.ClearBackgrounds();
    const int stages = SceneryStages::getLevelStageCount();
    for (int stage = 0; stage < stages; ++stage)
        mResources.LoadBackgroundsForStage(stage);
}

void Ground::UnloadLevel()
{
    mResources.maCommonTextures.clear();
    mResources.ClearBackgrounds();
    if (mpQuakeChunks != nullptr)
        mpQuakeChunks->Reset();
    // Trails are reset here and not in ResetFloorAndMarks, so they outlast a stage restart while
    // skids and scorch marks do not.
    mTrailManager.Reset();
}

// With keep set, the models and traffic splines of the last load stay in use, and just the bodies,
// chunks, puddles and marks are set up again. RestartLevel relies on this.
void Ground::LoadStage(bool keep)
{
    // Read into the dust ring's kept scenery, which so takes the room of this stage's splines as
    // the stage loads.
    SceneryStages::Scenery& stage = mDustRingStage;
    // False means there is no current stage. The splines are then left empty on a full load, and
    // the chunks are not given a sinkhole position.
    const bool staged = SceneryStages::getCurrentStage(stage);
    if (!keep) {
        mResources.LoadStage();
        mTrafficSplines.clear();
        if (staged)
            mTrafficSplines = stage.maTrafficSplines;
    }
    // Pixels divided by KF_GROUND_SCALE give world units; DrawOverlay uses the result as the size
    // of the stage.
    mfWidth = KF_STAGE_WIDTH_PIXELS / KF_GROUND_SCALE;
    mfHeight = KF_STAGE_HEIGHT_PIXELS / KF_GROUND_SCALE;
    MakeBodies();
    if (mpQuakeChunks != nullptr && staged)
        mpQuakeChunks->LoadStage(stage.mSinkholePosition);
    mPuddleManager.LoadStage();
    ResetFloorAndMarks();
}

// The body pointers collected here are handed back in RemovePhysics, so UnloadStage has to come
// between two loads or the old bodies would stay in the world.
void Ground::MakeBodies()
{
    // The world makes them from the stage's ground outlines, in the physics world.
    RenderedWorld::MakeGroundBodies(maPhysicsBodies);
}

void Ground::ResetFloorAndMarks()
{
    // Times of -1 mean that no fade is running: GetEffectPhase tests for a time left above zero,
    // and with mbEffectEnding false it returns 0 without dividing by the -1 duration.
    mfFadeDuration = -1.0f;
    mfFadeInTimeLeft = -1.0f;
    mfFadeOutTime = -1.0f;
    mfFadeOutDuration = -1.0f;
    mEffectPosition = Vector3();
    mbEffectTiled = false;
    mbEffectEnding = false;
    mbEffectShown = false;
    mbQuake = false;
    mbSnow = false;

    mScorchMarkManager.Clear();
    mSkidManager.ClearAllSkids();
    mSnowSkidManager.ClearAllSkids();
    if (mpQuakeChunks != nullptr)
        mpQuakeChunks->Reset();
    mPuddleManager.Reset();
    RenderedWorld::ClearMonsterFootprints();
    mResources.Reset();
    // The models may be loaded anew where the old ones were.
    mFloorPicture.Forget();
}

// With keep set, the models survive for the LoadStage(true) that follows. The physics bodies are
// removed either way.
void Ground::UnloadStage(bool keep)
{
    ResetFloorAndMarks();
    if (!keep) {
        // The pointers are set to null, not deleted. With mpNormal null, Is3D returns false,
        // BeginFloor chooses direct drawing and DrawFloorLayers draws no ground.
        GroundResources& r = mResources;
        r.mpEffectTexture = nullptr;
        for (Model3D** model :
             {&r.mpNormal, &r.mpAmbientOcclusion, &r.mpDecals, &r.mpHole, &r.mpHoleDecals, &r.mpIceDecals,
              &r.mpSea, &r.mpPools, &r.mpNextNormal, &r.mpNextDecals, &r.mpNextSea, &r.mpNextPools})
            *model = nullptr;
        mTrafficSplines.clear();
    }
    RemovePhysics();
    if (mpQuakeChunks != nullptr)
        mpQuakeChunks->UnloadStage();
    mPuddleManager.UnloadStage();
}

void Ground::RemovePhysics()
{
    for (b2Body* body : maPhysicsBodies)
        RenderedWorld::RemoveGroundBody(body);
    // The bodies are gone from the world by now, so the list is emptied to keep a second call from
    // removing them again.
    maPhysicsBodies.clear();
}

// Unloads and reloads with keep set, which rebuilds the physics bodies and wipes the marks without
// loading the models again.
void Ground::RestartLevel()
{
    UnloadStage(true);
    LoadStage(true);
    ResetFloorAndMarks();
}

void Ground::OnStageTryAgain()
{
    RestartLevel();
}

// Puts the floor layers back at the origin. The ambient occlusion and decals get their own heights
// again from PlaceAt when DrawFloorLayers draws them.
void Ground::StartPlayingStage()
{
    if (!Is3D())
        return;
    GroundResources& r = mResources;
    for (Model3D* model : {r.mpNormal, r.mpAmbientOcclusion, r.mpDecals, r.mpPools, r.mpSea})
        if (model != nullptr)
            model->setPosition(Vector3());
}

// The pointer alone is not enough: a model may exist before its loading has finished.
bool Ground::Is3D() const
{
    return mResources.mpNormal != nullptr && mResources.mpNormal->getIsLoaded();
}

// Phase 1 means the effect is invisible and 0 means it is fully on. A fade-in runs from 1 to 0:
// with a duration of 2 and 0.5 left, the phase is 0.25. It then holds at 0 until the ending runs
// it from 0 to 1. It can pass 1, which callers use as the sign that the effect is over, so clamp
// it before using it as an alpha.
float Ground::GetEffectPhase() const
{
    if (mfFadeInTimeLeft > 0.0f)
        return mfFadeInTimeLeft / mfFadeDuration;
    if (!mbEffectEnding)
        return 0.0f;
    return mfFadeOutTime / mfFadeDuration;
}

void Ground::Update()
{
    const float step = FrameClock::GetGameTimestep();
    mDustRingAnimator.Update(step);
    // The timers move before Update3dEffects at the end, so the alphas belong to this frame's
    // phase. The time left may end slightly below zero, which counts as finished.
    if (mfFadeInTimeLeft > 0.0f)
        mfFadeInTimeLeft -= step;
    if (mbEffectEnding)
        mfFadeOutTime += step;
    {
        // The monitor measures for as long as it is in scope, so the braces around each block
        // decide what is timed.
        const PerformanceMonitorScope monitor(miScorchMarksMonitor);
        mScorchMarkManager.Update(WorldScreenCamera::mSpriteManager3d);
    }
    {
        const PerformanceMonitorScope monitor(miSkidManagerMonitor);
        mSkidManager.Update();
    }
    {
        const PerformanceMonitorScope monitor(miTrailManagerMonitor);
        // Trails fade by the simulation step: they hold while the game is paused.
        mTrailManager.Update(FrameClock::GetTimestep());
    }
    {
        const PerformanceMonitorScope monitor(miSnowSkidManagerMonitor);
        mSnowSkidManager.Update();
    }
    {
        const PerformanceMonitorScope monitor(miQuakeChunksMonitor);
        if (mpQuakeChunks != nullptr)
            mpQuakeChunks->Update(FrameClock::GetTimestep());
    }
    {
        const PerformanceMonitorScope monitor(miPuddleManagerMonitor);
        mPuddleManager.Update(FrameClock::GetTimestep(), WorldScreenCamera::mSpriteManager3d);
    }
    {
        const PerformanceMonitorScope monitor(miUpdate3dEffectsMonitor);
        Update3dEffects();
    }
}

// Setting mbEffectShown is what lets DrawPostGroundEffect draw the sprite, and it also blocks
// OnRain from starting again. The texture may be null, in which case the fade runs without a
// picture.
void Ground::ShowEffect(vystl::wstring name, float fadeIn, float fadeOut, bool tiled)
{
    mbEffectShown = true;
    mResources.mpEffectTexture = GetStageTexture(name);
    mbEffectTiled = tiled;
    StartFade(fadeIn, fadeOut);
}

// The fade-out length is just stored until BeginEnding copies it into mfFadeDuration, as both
// directions divide by that one field.
void Ground::StartFade(float fadeIn, float fadeOut)
{
    mfFadeOutTime = 0.0f;
    mbEffectEnding = false;
    mfFadeDuration = fadeIn;
    mfFadeOutDuration = fadeOut;
    mfFadeInTimeLeft = fadeIn;
    // The fade can start in the middle of drawing, after this frame's Update. Setting the alphas
    // at once keeps the layers from being drawn for one frame with old values.
    Update3dEffects();
}

// Runs on each drawn frame while the ground is wet, and the guard lets just the first call start
// the fade. If rain returns during a fade-out, mbEffectShown is still set, so the new fade-in
// waits until the old one has ended.
void Ground::OnRain()
{
    if (mbEffectShown)
        return;
    mEffectPosition = Vector3();
    ShowEffect(u"wet", KF_WET_FADE, KF_WET_FADE, true);
}

void Ground::OnEffectEnd()
{
    BeginEnding();
}

// Called on every frame without an active effect. The test on mbEffectEnding keeps those calls
// from setting the fade-out time back to zero, which would stop the fade from ever finishing.
void Ground::BeginEnding()
{
    if ((mbEffectShown || mbQuake || mbSnow) && !mbEffectEnding) {
        mbEffectEnding = true;
        mfFadeDuration = mfFadeOutDuration;
        mfFadeOutTime = 0.0f;
    }
}

// Starts or ends effects from the world's state, with wet ground taking precedence over snow and
// snow over a quake. A quake that is already fading out falls through to the last branch, which
// begins the ending here too.
void Ground::DrawPreGroundEffect()
{
    if (RenderedWorld::getIsGroundWet()) {
        OnRain();
    } else if (RenderedWorld::getIsSnowing()) {
        if (!mbSnow) {
            mbSnow = true;
            StartFade(KF_SNOW_FADE, KF_SNOW_FADE);
        }
    } else if (RenderedWorld::getIsQuaking() && !RenderedWorld::getIsFadingOutQuake()) {
        if (mpQuakeChunks != nullptr)
            mpQuakeChunks->Draw(WorldScreenCamera::mCamera);
        // The flag makes this a one-time start for each quake, while the chunks above are drawn on
        // each frame that the quake holds.
        if (!mbQuake) {
            mbQuake = true;
            StartFade(KF_QUAKE_FADE_IN, KF_QUAKE_FADE_OUT);
            // The timelines are reset before they are played, so that a later quake shows the dust
            // ring from its beginning again.
            mDustRingAnimator.Reset(miDustRingAlphaTimeline);
            mDustRingAnimator.Reset(miDustRingScaleTimeline);
            mDustRingAnimator.Play(miDustRingAlphaTimeline);
            mDustRingAnimator.Play(miDustRingScaleTimeline);
        }
    } else {
        BeginEnding();
    }
}

// Turns the phase into model alphas. The clamped value is used for the alphas, while the raw phase
// decides when an ending is complete. A quake goes before snow if both flags are set.
void Ground::Update3dEffects()
{
    const float phase = GetEffectPhase();
    const float a = std::clamp(phase, 0.0f, 1.0f);
    GroundResources& r = mResources;
    if (mbQuake) {
        if (r.mpNormal != nullptr)
            r.mpNormal->setAlpha(a);
        if (r.mpAmbientOcclusion != nullptr)
            r.mpAmbientOcclusion->setAlpha(a);
        // The decals switch over halfway instead of blending: at phase 0.6 the ordinary decals are
        // at 1 and the hole's at 0, and at 0.4 it is the other way round.
        const float decals = a >= 0.5f ? 1.0f : 0.0f;
        if (r.mpDecals != nullptr)
            r.mpDecals->setAlpha(decals);
        if (r.mpHoleDecals != nullptr)
            r.mpHoleDecals->setAlpha(1.0f - decals);
        // Tested after the alphas are written, so the ground is back at full alpha when the flag
        // drops. mbEffectEnding stays set until the next StartFade or reset, or until
        // DrawPostGroundEffect finishes a sprite effect.
        if (mbEffectEnding && phase >= 1.0f)
            mbQuake = false;
    } else if (mbSnow) {
        // The ice decals and the ordinary decals get opposite alphas, so when the snow has ended
        // the ordinary ones stand at 1 again.
        if (r.mpIceDecals != nullptr)
            r.mpIceDecals->setAlpha(1.0f - a);
        if (r.mpDecals != nullptr)
            r.mpDecals->setAlpha(a);
        if (mbEffectEnding && phase >= 1.0f)
            mbSnow = false;
    }
}

void Ground::Draw(Camera& camera)
{
    // Sorted sprites wait in the batch until End, while the models are drawn at once. The wet
    // texture therefore lands on top of the floor.
    BeginSpriteBatch(Graphics::SpriteSortMode::FrontToBack);
    DrawGround(camera);
    HostGraphics::getSpriteBatch()->End();
}

// The shadow pass draws models alone. Leaving out the effect steps there keeps a fade from being
// started or finished by a pass that does not show it.
void Ground::DrawGround(Camera& camera)
{
    const bool shadow = WorldScreenCamera::IsDrawingShadow();
    if (!shadow)
        DrawPreGroundEffect();
    // Read after DrawPreGroundEffect, which may have just started a fade. An earlier reading could
    // give 0 and flash the new effect at full strength for a frame.
    const float phase = GetEffectPhase();
    Draw3dEffects(camera);
    if (!shadow)
        DrawPostGroundEffect(phase);
}

// Call this ahead of drawing the backdrop and the floor, as a picture being made takes in what is
// drawn until Draw3dEffects calls Show. With nothing changing, the first steady frame is drawn
// directly, the second is drawn into the picture and the third can show it.
FloorPicture::EMode Ground::BeginFloor(const Backdrop& backdrop, const Camera& camera)
{
    const GroundResources& r = mResources;
    // The floor's state holds while it is drawn unless the pre-ground effect starts or runs the
    // quake or the snow, which change the layers' alphas (and draw the chunks) on the way.
    const bool steady = r.mpNormal != nullptr && !WorldScreenCamera::IsDrawingShadow() && !mbQuake &&
                        !mbSnow && !RenderedWorld::getIsSnowing() && !RenderedWorld::getIsQuaking();
    const FloorModels models = GetFloorModels(backdrop);
    return mFloorPicture.Begin(steady, camera, models.data(), static_cast<int>(models.size()));
}

// Uses the same list as BeginFloor, so the room reserved now fits the keys built later.
void Ground::PrepareFloor(const Backdrop& backdrop)
{
    const FloorModels models = GetFloorModels(backdrop);
    mFloorPicture.Prepare(models.data(), static_cast<int>(models.size()));
}

// These are the models whose state decides whether the kept picture is still valid. A layer added
// to the steady path of DrawFloorLayers must be added here as well, or its changes would not show.
// The hole and ice models are absent because quake and snow frames are drawn directly. Entries may
// be null.
Ground::FloorModels Ground::GetFloorModels(const Backdrop& backdrop) const
{
    const GroundResources& r = mResources;
    return {backdrop.getSkydome(),
            backdrop.getHorizon(),
            backdrop.getWall(),
            backdrop.getModel(),
            r.mpNormal,
            r.mpSea,
            r.mpPools,
            r.mpAmbientOcclusion,
            r.mpDecals};
}

// In Direct mode the layers are drawn and nothing else happens. In Drawing mode they go into the
// picture, which is then shown; in Showing mode they are skipped.
void Ground::Draw3dEffects(Camera& camera)
{
    const FloorPicture::EMode mode = mFloorPicture.getMode();
    if (mode != FloorPicture::EMode::Showing)
        DrawFloorLayers(camera);
    if (mode == FloorPicture::EMode::Direct)
        return;
    // True means the picture brought no depth with it, so the floor has to lay its depth again for
    // things drawn later to be hidden correctly. Finish is needed in both cases to restore the
    // device state.
    if (mFloorPicture.Show())
        DrawFloorDepth(camera);
    mFloorPicture.Finish();
}

// Draws the layers that write depth in a steady frame. Ambient occlusion and decals are left out
// because they are drawn without depth writes. mpNormal needs no null test, as BeginFloor chooses
// Direct without it and this is then not reached.
void Ground::DrawFloorDepth(Camera& camera)
{
    GroundResources& r = mResources;
    Quenlaris::Vdl::Device::SetColourWriteEnable(false);
    r.mpNormal->mbAlphaBlendEnable = false;
    r.mpNormal->setAlpha(1.0f);
    r.mpNormal->Draw(camera, true, true);
    DrawIfAny(r.mpSea, camera, true, true);
    DrawIfAny(r.mpPools, camera, true, true);
    // Colour writes must come back on, or the draws that follow would leave nothing visible.
    Quenlaris::Vdl::Device::SetColourWriteEnable(true);
}

void Ground::DrawFloorLayers(Camera& camera)
{
    GroundResources& r = mResources;
    // Every stage has its normal ground; a stage without one is outside what the ground supports
    // and draws no floor.
    if (r.mpNormal != nullptr) {
        if (mbQuake) {
            // Blending lets the alpha from Update3dEffects fade the ground away during a quake.
            // The hole is then drawn just above it with the depth test on.
            r.mpNormal->mbAlphaBlendEnable = true;
            r.mpNormal->Draw(camera, false, true);
            PlaceAt(r.mpHole, KF_Z_OVERLAY);
            DrawIfAny(r.mpHole, camera, true, true);
        } else {
            r.mpNormal->mbAlphaBlendEnable = false;
            // Blending and alpha are set anew on each draw, so nothing from a quake carries over
            // to the solid ground.
            r.mpNormal->setAlpha(1.0f);
            r.mpNormal->Draw(camera, true, true);
        }
    }
    // The shadow pass needs no more than the ground itself, and the hole during a quake.
    if (WorldScreenCamera::IsDrawingShadow())
        return;
    DrawIfAny(r.mpSea, camera, true, true);
    DrawIfAny(r.mpPools, camera, true, true);
    if (!mbLowPerformanceHardware && r.mpAmbientOcclusion != nullptr) {
        // The layer lies over the ground and is blended onto it, so it tests depth but does not
        // write it.
        PlaceAt(r.mpAmbientOcclusion, KF_Z_OVERLAY);
        r.mpAmbientOcclusion->Draw(camera, true, false);
    }
    // A stage without ordinary decals gets neither hole nor ice decals, since both are drawn below
    // this return.
    if (r.mpDecals == nullptr)
        return;
    PlaceAt(r.mpDecals, KF_Z_DECALS);
    // Both sets are drawn, but Update3dEffects keeps one at alpha 1 and the other at 0, so one of
    // them is seen at a time.
    if (mbQuake) {
        PlaceAt(r.mpHoleDecals, KF_Z_DECALS);
        DrawIfAny(r.mpHoleDecals, camera, true, false);
        r.mpDecals->Draw(camera, true, false);
    } else if (mbSnow) {
        // Ice decals are drawn in place of the ordinary ones while it snows. If the stage has
        // none, no decals appear until the snow has ended.
        PlaceAt(r.mpIceDecals, KF_Z_DECALS);
        DrawIfAny(r.mpIceDecals, camera, true, true);
    } else {
        r.mpDecals->Draw(camera, true, false);
    }
}

// Draws the effect sprite with alpha 1 - phase, so a phase of 0.25 gives 0.75. An effect that is
// not tiled is centred on mEffectPosition.
void Ground::DrawPostGroundEffect(float phase)
{
    if (!mbEffectShown)
        return;
    CGtTexture* texture = mResources.mpEffectTexture;
    if (texture != nullptr) {
        if (mbEffectTiled) {
            DrawTiledSprite(texture, 1.0f - phase);
        } else {
            const Vector3 size = Vector3(texture->getSize().X, texture->getSize().Y, 0.0f) / KF_GROUND_SCALE;
            Vector2 position;
            Vector2 screenSize;
            WorldScreenCamera::GetScreenSizeAndPosition(mEffectPosition, size, position, screenSize);
            Color colour(Color::getWhite(), 1.0f - phase);
            Vector2 origin(0.5f, 0.5f);
            HostGraphics::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &screenSize,
                                     Graphics::SpriteEffects::None, 0.0f, true);
        }
    }
    // The effect is closed here rather than in Update, after its last draw and even when it has no
    // texture. Clearing mbEffectShown is what allows OnRain to start the next one.
    if (mbEffectEnding && phase >= 1.0f) {
        mbEffectShown = false;
        mbEffectTiled = false;
        mbEffectEnding = false;
    }
}

void Ground::DrawTiledSprite(CGtTexture* texture, float alpha)
{
    const int width = texture->getWidth();
    const int height = texture->getHeight();
    // The loops below advance by these sizes, so a zero would keep them running forever.
    if (width <= 0 || height <= 0)
        return;
    Color colour(Color::getWhite(), alpha);
    Vector2 origin(0.0f, 0.0f);
    Vector2 size = texture->getSize();
    // Tiles start at the top left and may run past the far edges. A 512 by 512 texture on a 1280
    // by 720 screen takes 3 columns and 2 rows, which makes 6 sprites.
    for (int y = 0; y < HostScreen::getConsoleHeight(); y += height) {
        for (int x = 0; x < HostScreen::getConsoleWidth(); x += width) {
            Vector2 position(static_cast<float>(x), static_cast<float>(y));
            HostGraphics::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &size,
                                     Graphics::SpriteEffects::None, KF_TILED_EFFECT_DEPTH, true);
        }
    }
}

// The strips and wipes are drawn before the sprite batch is begun, and so lie under the smoke,
// ground features and dust ring, which are sorted and drawn when the batch ends.
void Ground::DrawEffectsOnTheGround()
{
    DrawSkidsAndTrails();
    WorldScreenScenery::mWipeManager.Draw(WorldScreenCamera::mCamera,
                                          {HostGraphics::getDevice(), HostGraphics::getNormalEffect(),
                                           HostGraphics::getNormalVertexDeclaration(),
                                           HostGraphics::getSpriteBatch()});
    BeginSpriteBatch(Graphics::SpriteSortMode::BackToFront);
    if (Smoke* smoke = RenderedWorld::getPlayerLandingSmoke())
        smoke->Draw(WorldScreenCamera::mCamera);
    RenderedWorld::DrawFeaturesOnGround(WorldScreenCamera::mCamera);
    DrawDustRing();
    HostGraphics::getSpriteBatch()->End();
}

void Ground::DrawSkidsAndTrails()
{
    Graphics::RenderState* state = DeviceState();
    // The strips carry their colour and alpha per vertex: the textured effect over a plain white
    // texture draws them so (the untextured one draws white).
    Graphics::BasicEffect* effect = HostGraphics::getTexturedEffect();
    if (state == nullptr || effect == nullptr || HostGraphics::getDot() == nullptr)
        return;
    state->setAlphaBlendEnable(true);
    HostGraphics::getDevice()->setVertexDeclaration(HostGraphics::getTexturedColouredVertexDeclaration());
    effect->setTextureEnabled(true);
    effect->setTexture(HostGraphics::getDot());
    // x mirrored, as the renderer mirrors it.
    effect->setWorld(Matrix::CreateReflection(XnaPlane(Vector3::getUnitX(), 0.0f)));
    effect->setView(WorldScreenCamera::mCamera.getViewMatrix());
    effect->setProjection(WorldScreenCamera::mCamera.getProjectionMatrix());
    effect->setAlpha(1.0f);
    effect->Begin();
    if (Graphics::EffectTechnique* technique = effect->getCurrentTechnique()) {
        for (Graphics::EffectPass* pass : technique->getPasses()) {
            pass->Begin();
            // The managers draw with ordinary alpha blending, and the previous blend factors are
            // put back before the pass ends. Alpha blending itself is not saved: it is off when
            // this method returns through its last line.
            const Graphics::Blend::EBlend source = state->getSourceBlend();
            const Graphics::Blend::EBlend destination = state->getDestinationBlend();
            state->setSourceBlend(Graphics::Blend::SourceAlpha);
            state->setDestinationBlend(Graphics::Blend::InverseSourceAlpha);
            mSkidManager.Draw(*HostGraphics::getDevice());
            mSnowSkidManager.Draw(*HostGraphics::getDevice());
            mTrailManager.Draw(*HostGraphics::getDevice());
            state->setSourceBlend(source);
            state->setDestinationBlend(destination);
            pass->End();
        }
    }
    effect->End();
    state->setAlphaBlendEnable(false);
}

void Ground::DrawDustRing()
{
    if (!mbQuake)
        return;
    CGtTexture* texture = GetStageTexture(mDustRingName);
    // mDustRingStage is shared working room that LoadStage, PlayQuakeChunks and this method each
    // overwrite, so do not keep anything in it between calls.
    SceneryStages::Scenery& stage = mDustRingStage;
    if (texture == nullptr || !SceneryStages::getCurrentStage(stage))
        return;
    const float scale = mDustRingAnimator.GetFloat(miDustRingScaleTimeline);
    // The animated scale works on the world size: a texture 200 pixels wide at scale 1.2 spans 240
    // / KF_GROUND_SCALE units around the sinkhole.
    const Vector3 size = Vector3(texture->getSize().X, texture->getSize().Y, 0.0f) * scale / KF_GROUND_SCALE;
    Vector2 position;
    Vector2 screenSize;
    WorldScreenCamera::GetScreenSizeAndPosition(stage.mSinkholePosition, size, position, screenSize);
    const float alpha = mDustRingAnimator.GetFloat(miDustRingAlphaTimeline);
    Color colour(255, 255, 255, static_cast<int>(alpha));
    Vector2 origin(0.5f, 0.5f);
    HostGraphics::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &screenSize,
                             Graphics::SpriteEffects::None, KF_DUST_RING_DEPTH, true);
}

// Needs the width and height set by LoadStage. Unlike Draw and DrawEffectsOnTheGround, it does not
// begin or end the sprite batch itself.
void Ground::DrawOverlay()
{
    CGtTexture* texture = GetStageTexture(u"overlay");
    if (texture == nullptr)
        return;
    Vector3 centre;
    Vector2 size(mfWidth, mfHeight);
    Vector2 position = WorldScreenScenery::WorldToScreenRect(&centre, &size);
    Color colour = Color::getWhite();
    Vector2 origin(0.0f, 0.5f);
    HostGraphics::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &size,
                             Graphics::SpriteEffects::None, KF_OVERLAY_DEPTH, false);
}

void Ground::PlayQuakeChunks()
{
    // Read into the ground's kept scenery (the dust ring's), which has the stage's room.
    SceneryStages::Scenery& stage = mDustRingStage;
    // Marks around the sinkhole are removed so that they do not hang over the opening. Without a
    // current stage this step is skipped, but the chunks still play.
    if (SceneryStages::getCurrentStage(stage))
        mScorchMarkManager.RemoveScorchMarksWithinRadius(stage.mSinkholePosition,
                                                         KF_QUAKE_SCORCH_CLEAR_RADIUS);
    if (mpQuakeChunks != nullptr)
        mpQuakeChunks->PlayQuakeChunks();
}

void Ground::AddScorchMark(Vector3 position, float radius, ImageDictionary::EImage image)
{
    mScorchMarkManager.Add(position, radius, image);
}

} // namespace ZarvoLib
