#include "ZarvoLibRendering/WipeManager.h"

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaFramework/Matrix.h"
#include "XnaHardware/HardwareInterface.h"

namespace ZarvoLib {

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;

// The layout screen the shapes are given in.
constexpr float K_LAYOUT_WIDTH = 1280.0f;
constexpr float K_LAYOUT_HEIGHT = 720.0f;

} // namespace

void WipeManager::Activate(EWipeType type, DrawCallback callback, vystl::wstring name, Vector3 position,
                           uint32_t value)
{
    meWipeType = type;
    mpDrawCallback = callback;
    mDrawName = std::move(name);
    mDrawPosition = position;
    mDrawValue = value;
    mbActive = true;
}

void WipeManager::SetWipeVertex(int index, Vector2 p)
{
    if (index < 0 || index >= KI_MAX_SHAPE_VERTICES)
        return;
    maShapeVertices[static_cast<size_t>(index)] =
        VertexPositionColor(Vector3(p.X, p.Y, 0.0f), Gfx::Color::getBlack());
}

void WipeManager::Update(float step)
{
    if (mbActive && meWipeType == E_WIPE_CIRCLE)
        AnimateCircle(step);
}

void WipeManager::Draw(Camera& /*camera*/, const Targets& targets)
{
    if (!mbActive || targets.mpDevice == nullptr || targets.mpEffect == nullptr)
        return;
    // The platform queues sprites until the frame ends: those drawn before the wipe are drawn
    // now, unmasked, and the callback's are drawn before the mask is switched off.
    Microsoft::Xna::Framework::HardwareInterface::FlushRenderingFunction();
    Gfx::GraphicsDevice& device = *targets.mpDevice;
    Gfx::RenderState& state = device.getRenderState();
    device.setVertexDeclaration(targets.mpDeclaration);
    state.setCullMode(Gfx::CullMode::None);
    device.Clear(Gfx::ClearOptions::Stencil, Gfx::Color::getBlack(), 1.0f, 0);
    // The mask is a screen shape: the world's depths must not cut it.
    const bool depthTest = state.getDepthBufferEnable();
    state.setDepthBufferEnable(false);

    // The shape writes 1 into the stencil and leaves the colour as it is.
    state.setStencilEnable(true);
    state.setStencilFunction(Gfx::CompareFunction::Always);
    state.setStencilPass(Gfx::StencilOperation::Replace);
    state.setReferenceStencil(1);
    state.setAlphaBlendEnable(true);
    state.setSourceBlend(Gfx::Blend::Zero);
    state.setDestinationBlend(Gfx::Blend::One);
    Gfx::BasicEffect& effect = *targets.mpEffect;
    effect.setWorld(Matrix::getIdentity());
    // The shapes are layout pixels, whatever matrices the effect was last drawn with.
    effect.setView(Matrix::getIdentity());
    effect.setProjection(
        Matrix::CreateOrthographicOffCenter(0.0f, K_LAYOUT_WIDTH, K_LAYOUT_HEIGHT, 0.0f, -1.0f, 1.0f));
    effect.Begin();
    if (Gfx::EffectTechnique* technique = effect.getCurrentTechnique()) {
        for (Gfx::EffectPass* pass : technique->getPasses()) {
            pass->Begin();
            if (meWipeType == E_WIPE_SHAPE && miShapeVertexCount >= 3)
                device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleFan, maShapeVertices.data(), 0,
                                          miShapeVertexCount - 2);
            else if (meWipeType == E_WIPE_CIRCLE && miCircleVertexCount >= 3)
                device.DrawUserPrimitives(Gfx::PrimitiveType::TriangleFan, maCircleVertices.data(), 0,
                                          miCircleVertexCount - 2);
            pass->End();
        }
    }
    effect.End();

    // Then only where the shape was drawn. The sprites are not culled: the batch's quads face
    // either way.
    state.setCullMode(Gfx::CullMode::None);
    state.setStencilFunction(Gfx::CompareFunction::Equal);
    state.setReferenceStencil(1);
    state.setSourceBlend(Gfx::Blend::SourceAlpha);
    state.setDestinationBlend(Gfx::Blend::InverseSourceAlpha);
    if (targets.mpSpriteBatch != nullptr) {
        targets.mpSpriteBatch->Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Deferred,
                                     Gfx::SaveStateMode::None, Matrix::getIdentity());
        if (mpDrawCallback != nullptr)
            mpDrawCallback(mDrawName, mDrawPosition, mDrawValue);
        targets.mpSpriteBatch->End();
        Microsoft::Xna::Framework::HardwareInterface::FlushRenderingFunction();
    }
    state.setStencilEnable(false);
    state.setDepthBufferEnable(depthTest);
}

} // namespace ZarvoLib
