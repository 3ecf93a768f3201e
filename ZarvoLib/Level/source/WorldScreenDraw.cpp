// The world screen's frame drawn: the junction from the camera in a fixed order of passes (the
// backdrop and its scenery behind everything, ground, blob shadows, objects, effects over them,
// effects on top, weather), then the level's overlay screens.
#include "Vdl/ModelBatch.h"
#include "Vdl/ModelMesh.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaDevice/SpriteBatch.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "CollisionView.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibRendering/SuperFeatureEffects.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibRendering/PerformanceMonitorScope.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

namespace {

namespace Graphics = Microsoft::Xna::Framework::Graphics;

void BeginBatch(Graphics::SpriteSortMode::ESpriteSortMode sort)
{
    View::mSpriteBatch->Begin(Graphics::SpriteBlendMode::AlphaBlend, sort, Graphics::SaveStateMode::None,
                              Microsoft::Xna::Framework::Matrix::getIdentity());
}

} // namespace

void WorldScreen::Draw()
{
    if (!mbInScene || View::mSpriteBatch == nullptr || View::mGraphicsDevice == nullptr)
        return;
    PerformanceMonitorScope whole(maMonitors[E_MON_RENDER]);
    mCamera.UpdateRenderProperties();
    if (!Rendering::mbEffectCacheValid)
        Rendering::CreateDrawModelGlobalParameters();
    Rendering::UpdateGlobalParameters(mCamera);
    PixHelper::BeginEvent(255, u"StartDrawingFromCamera");
    Rendering::StartDrawingFromCamera();
    // Held back with the frame's opening clear until the first draw, so that a floor picture shown
    // is copied in before it (the clear then keeps only the depth and stencil).
    View::mGraphicsDevice->ClearOrHold(Graphics::Color::getGray());
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_BACKDROP]);
        DrawBackdrop();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_WORLD]);
        DrawWorld();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_WORLD_EFFECTS]);
        DrawEffectsOnTopOfWorld();
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_HUD]);
        View::mSpriteBatch->Begin();
        if (mpOverlayFlow != nullptr && !mpOverlayFlow->getDrawDisabled()) {
            if (mpOverlayFlow->getLeavingScreen() != nullptr)
                mpOverlayFlow->getLeavingScreen()->Draw();
            if (mpOverlayFlow->getCurrentScreen() != nullptr)
                mpOverlayFlow->getCurrentScreen()->Draw();
        }
        View::mSpriteBatch->End();
    }
    if (mbDebugShowSplines) {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_DEBUG_SPLINES]);
        if (Stage* stage = Progression::getCurrentStage()) {
            View::mSpriteBatch->Begin();
            stage->Draw(View::mSpriteBatch);
            View::mSpriteBatch->End();
        }
    }
    Rendering::StopDrawingFromCamera();
    PixHelper::EndEvent();
}

void WorldScreen::DrawBackdrop()
{
    // A floor picture being kept starts from the frame's clear; one shown stands for the backdrop
    // too.
    const FloorPicture::EMode floor = mGround.BeginFloor(mBackdrop, mCamera);
    if (floor == FloorPicture::EMode::Drawing)
        View::mGraphicsDevice->Clear(Graphics::Color::getGray());
    if (floor != FloorPicture::EMode::Showing)
        mBackdrop.Draw(mCamera);
}

void WorldScreen::DrawWorld()
{
    mGround.Draw(mCamera);
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_GROUND_EFFECTS]);
        mGround.DrawEffectsOnTheGround();
    }
    mPlayer.AddBlobbyShadow();
    mTrafficManager.AddBlobbyShadows();
    mParkedVehicleManager.AddBlobbyShadows();
    mSpriteManager3d.DrawOnGround();
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_RENDER_WORLD_OBJECTS]);
        DrawObjectsInWorld();
    }
    DrawEffectsOverObjects();
}

void WorldScreen::DrawObjectsInWorld()
{
    BeginBatch(Graphics::SpriteSortMode::BackToFront);
    // The objects' models draw their parts merged where they share an effect, a texture and their
    // material values (the vehicles, the props of a folder); the sprites of the pass come after.
    // Solid parts leave out the faces turned away from the camera where those cannot show.
    const Quenlaris::Vdl::ModelMesh::BackFaceScope solid;
    const Quenlaris::Vdl::ModelBatch::Scope merged;
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_TRAFFIC]);
        mTrafficManager.Draw(mCamera);
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_PARKED]);
        mParkedVehicleManager.Draw(mCamera);
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_ICE_CUBE]);
        mIceCubeManager.Draw(mCamera);
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_FEATURES]);
        FeatureManager::DrawObjectsInWorld(mCamera);
        SuperFeatureManager::DrawObjectsInWorld(mCamera);
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_PROPS]);
        mPropManager.Draw(mCamera);
    }
    {
        PerformanceMonitorScope scope(maMonitors[E_MON_DRAW_PLAYER]);
        mPlayer.Draw(mCamera);
    }
    View::mSpriteBatch->End();
}

void WorldScreen::DrawEffectsOverObjects()
{
    BeginBatch(Graphics::SpriteSortMode::BackToFront);
    mEscapeGlowManager.Draw();
    mPlayer.DrawSmashbreaker(mCamera);
    mTrafficManager.DrawSmashbreakers(mCamera);
    mParkedVehicleManager.DrawSmashbreakers(mCamera);
    mPropManager.DrawSmashbreakers(mCamera);
    mTrafficManager.DrawLights(mCamera);
    if (mPlayer.getHasAVehicle()) {
        BasePlayerVehicle* vehicle = mPlayer.getCurrentPlayerVehicle();
        vehicle->DrawLights(mCamera);
        if (vehicle->getImpactingWithBarrier())
            mBarrierImpact.Draw();
    }
    mImpactManager.Draw(mCamera);
    if (mGround.getHasOverlay())
        mGround.DrawOverlay();
    SuperFeatureManager::Draw(mCamera);
    View::mSpriteBatch->End();
}

void WorldScreen::DrawEffectsOnTopOfWorld()
{
    BeginBatch(Graphics::SpriteSortMode::Deferred);
    FeatureManager::DrawOverObjectsInWorld(mCamera);
    SuperFeatureManager::DrawOverObjectsInWorld(mCamera);
    mLightningManager.Draw(mCamera);
    View::mSpriteBatch->End();
    mPlayer.mDriveInTouchSplineManager.Draw(View::mGraphicsDevice, View::mNormalEffect,
                                            View::mNormalVertexDeclaration);
    mSpriteManager3d.DrawOverObjects();
    if (mbViewHealth || mbViewPuntDistance || mbDebugShowPhysics) {
        BeginBatch(Graphics::SpriteSortMode::Deferred);
        if (mbViewHealth)
            mTrafficManager.DrawHealth(mCamera);
        if (mbViewPuntDistance)
            mTrafficManager.DrawPuntDistances(mCamera);
        if (mbDebugShowPhysics)
            CollisionView::DrawDEBUGCollision(View::mSpriteBatch, mCamera, mCamera.getCameraScale());
        View::mSpriteBatch->End();
    }
    DrawWeather();
    BeginBatch(Graphics::SpriteSortMode::Deferred);
    SuperFeatureEffects::Draw(mCamera);
    View::mSpriteBatch->End();
}

void WorldScreen::DrawWeather()
{
    BeginBatch(Graphics::SpriteSortMode::Deferred);
    mWeather.Draw2d();
    View::mSpriteBatch->End();
    Graphics::GraphicsDevice* device = View::mGraphicsDevice;
    Graphics::BasicEffect* textured = View::mTexturedEffect;
    Graphics::BasicEffect* normal = View::mNormalEffect;
    if (textured == nullptr || normal == nullptr)
        return;
    // The particles lie over everything: no depth test, which comes back on for the passes after.
    Graphics::RenderState& state = device->getRenderState();
    state.setDepthBufferEnable(false);
    device->setVertexDeclaration(View::mTexturedColouredVertexDeclaration);
    // Snow with its texture, then the ticker tape through the plain effect (textured with the dot).
    textured->setTexture(mWeather.getSnowTexture());
    DrawWeatherPasses(*textured, mWeather.getSnowAlpha(), [] { mWeather.DrawSnow(); });
    textured->setTexture(View::mDot);
    DrawWeatherPasses(*normal, mWeather.getTickerTapeAlpha(), [] { mWeather.DrawTickerTape(); });
    state.setDepthBufferEnable(true);
}

void WorldScreen::DrawWeatherPasses(Graphics::BasicEffect& effect, float alpha, void (*draw)())
{
    effect.setAlpha(alpha);
    effect.setWorld(mXReflection);
    effect.setView(mCamera.getViewMatrix());
    effect.setProjection(mCamera.getProjectionMatrix());
    effect.Begin();
    if (effect.getCurrentTechnique() != nullptr) {
        for (Graphics::EffectPass* pass : effect.getCurrentTechnique()->getPasses()) {
            pass->Begin();
            draw();
            pass->End();
        }
    }
    effect.End();
}

} // namespace ZarvoLib
