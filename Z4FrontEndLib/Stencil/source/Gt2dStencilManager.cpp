/*
 * Queues quads in static arrays and, when the first layer of a range begins, draws them all
 * together to mark the stencil buffer. AddQuad and SetLayerRange fill the queue, Begin decides
 * whether DrawStencil runs, and End drops everything through Reset. The device's own
 * stencil-enable flag tells whether the mask is already in place, so code that switches the test
 * inside a range changes what the next Begin or End does. Construct has to come first, because
 * Begin, End and DrawStencil return at once without a device.
 */
#include "Z4Stencil/Gt2dStencilManager.h"

#include "XnaDevice/GraphicsDevice.h"
#include "XnaEffects/BasicEffect.h"
#include "XnaEffects/EffectPass.h"
#include "XnaEffects/EffectTechnique.h"
#include "XnaFramework/Matrix.h"

namespace ZarvoLib {

namespace Graphics = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Matrix;

Gt2dStencilManager::VertexPositionColor Gt2dStencilManager::maVertices[K_MAX_VERTICES];
uint16_t Gt2dStencilManager::maIndexes[K_MAX_INDICES];
int Gt2dStencilManager::miVertCount = 0;
int Gt2dStencilManager::miIndexCount = 0;
int Gt2dStencilManager::miQuadCount = 0;
int Gt2dStencilManager::miStartLayer = -1;
int Gt2dStencilManager::miEndLayer = -1;
Gt2dStencilManager::GraphicsDevice* Gt2dStencilManager::mGraphicsDevice = nullptr;
Gt2dStencilManager::VertexDeclaration* Gt2dStencilManager::mVertexDeclaration = nullptr;
Gt2dStencilManager::BasicEffect* Gt2dStencilManager::mEffect = nullptr;

void Gt2dStencilManager::Construct(GraphicsDevice* device, BasicEffect* effect,
                                   VertexDeclaration* declaration)
{
    mGraphicsDevice = device;
    mEffect = effect;
    mVertexDeclaration = declaration;
    Reset();
}

void Gt2dStencilManager::Release()
{
    Construct(nullptr, nullptr, nullptr);
}

void Gt2dStencilManager::Reset()
{
    miVertCount = 0;
    miIndexCount = 0;
    miQuadCount = 0;
    miStartLayer = -1;
    miEndLayer = -1;
}

bool Gt2dStencilManager::IsStencilEnabled()
{
    // Read from the device, not kept here, so a test that other code switched on counts too.
    // Without a device the answer is false, which is what keeps End from using a null pointer.
    return mGraphicsDevice && mGraphicsDevice->getRenderState().getStencilEnable();
}

void Gt2dStencilManager::Begin(int layer)
{
    // With a range of 1 to 2, layer 1 draws the mask and layer 2 finds the test on and reuses it.
    // With the empty range, layer 0 fails the upper bound.
    if (mGraphicsDevice && layer >= miStartLayer && layer <= miEndLayer && !IsStencilEnabled())
        DrawStencil();
}

void Gt2dStencilManager::End(int layer)
{
    // The mask holds through the last layer of its range and no further.
    if (layer < miEndLayer || !IsStencilEnabled())
        return;
    mGraphicsDevice->getRenderState().setStencilEnable(false);
    Reset();
}

bool Gt2dStencilManager::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    if (miQuadCount >= K_MAX_QUADS)
        return false;
    // Indices are relative to the whole array: the third quad starts at vertex 8 and gets 8 9 10 8
    // 10 11. The highest possible index is 399, well inside 16 bits.
    const int first = miVertCount;
    for (const Vector3* corner : {&a, &b, &c, &d})
        maVertices[miVertCount++] = VertexPositionColor(*corner, Graphics::Color::getWhite());
    // Two triangles: a b c and a c d.
    for (int offset : {0, 1, 2, 0, 2, 3})
        maIndexes[miIndexCount++] = static_cast<uint16_t>(first + offset);
    ++miQuadCount;
    return true;
}

void Gt2dStencilManager::SetLayerRange(int startLayer, int endLayer)
{
    miStartLayer = startLayer;
    miEndLayer = endLayer;
}

void Gt2dStencilManager::DrawStencil()
{
    // Returning before the clear leaves the stencil buffer and the render state untouched when
    // nothing is queued.
    if (miVertCount < 1 || !mGraphicsDevice)
        return;
    Graphics::RenderState& state = mGraphicsDevice->getRenderState();
    mGraphicsDevice->setVertexDeclaration(mVertexDeclaration);
    // Without culling, a quad masks whichever way round its corners were given.
    state.setCullMode(Graphics::CullMode::None);

    mGraphicsDevice->Clear(Graphics::ClearOptions::Stencil, Graphics::Color::getWhite(), 0.0f, 0);

    state.setStencilEnable(true);
    // Every covered pixel takes the reference value, so overlapping quads still leave 1.
    state.setStencilFunction(Graphics::CompareFunction::Always);
    state.setStencilPass(Graphics::StencilOperation::Replace);
    state.setReferenceStencil(1);

    // The mask leaves the colour buffer as it is: zero of the source, all of the destination.
    state.setAlphaBlendEnable(true);
    state.setSourceBlend(Graphics::Blend::Zero);
    state.setDestinationBlend(Graphics::Blend::One);
    state.setDepthBufferWriteEnable(false);

    if (mEffect) {
        mEffect->setWorld(Matrix::getIdentity());
        mEffect->Begin();
        if (Graphics::EffectTechnique* technique = mEffect->getCurrentTechnique()) {
            for (Graphics::EffectPass* pass : technique->getPasses()) {
                pass->Begin();
                mGraphicsDevice->DrawUserIndexedPrimitives(Graphics::PrimitiveType::TriangleList, maVertices,
                                                           0, miVertCount, maIndexes, 0, miQuadCount * 2);
                pass->End();
            }
        }
        mEffect->End();
    }

    // Later drawing passes only where the mask was written.
    state.setCullMode(Graphics::CullMode::CullCounterClockwiseFace);
    state.setStencilEnable(true);
    // The Replace operation stays set, but a passing pixel already holds 1 and is rewritten with
    // 1, so the layers do not alter the mask.
    state.setStencilFunction(Graphics::CompareFunction::Equal);
    state.setReferenceStencil(1);
    state.setAlphaBlendEnable(true);
    state.setSourceBlend(Graphics::Blend::SourceAlpha);
    state.setDestinationBlend(Graphics::Blend::InverseSourceAlpha);
    state.setDepthBufferWriteEnable(true);
}

} // namespace ZarvoLib
