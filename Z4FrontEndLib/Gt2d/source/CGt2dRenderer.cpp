/*
 * Sends images, plain quads and rounded quads to one static sprite batch. setGraphicsDevice
 * creates the batch and the white texture and has to run before Begin or any draw. Images and
 * quads both end in DrawSprite, which turns a wanted size into a scale for the batch, and draws
 * belong between Begin and End. The clip region is kept on the device, so it stays in force until
 * it is set again or reset.
 */
#include "Z4Gt2d/CGt2dRenderer.h"

#include "RoundedQuad.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
namespace Graphics = Microsoft::Xna::Framework::Graphics;

namespace {

// Shared by quads and images, so depth does not tell one from the other.
constexpr float K_DEPTH = 0.5f;
// The size does not show in the result, since DrawSprite divides by it: a quad 100 wide uses a
// scale of 25.
constexpr int K_WHITE_TEXTURE_SIZE = 4;

} // namespace

Vector2 CGt2dRenderer::mGlobalScale{1.0f, 1.0f};
CGt2dRenderer::SpriteBatch* CGt2dRenderer::mSpriteBatch = nullptr;
// Neither this cell nor the current texture is freed by Release. While this one is null, rounded
// quads are drawn with square corners.
CGtTexture* CGt2dRenderer::mCornerTexture = nullptr;
CGtTexture* CGt2dRenderer::mCurrentTexture = nullptr;
CGt2dRenderer::GraphicsDevice* CGt2dRenderer::mGraphicsDevice = nullptr;
CGt2dRenderer::Texture2D* CGt2dRenderer::mWhiteTexture = nullptr;

// Releasing first means that a second call does not leak the earlier batch and white texture. The
// device itself is only pointed to, not owned.
void CGt2dRenderer::setGraphicsDevice(GraphicsDevice* device)
{
    Release();
    mGraphicsDevice = device;
    mSpriteBatch = new SpriteBatch(device);
    // Blank platform textures are opaque white.
    mWhiteTexture = new Texture2D(device, K_WHITE_TEXTURE_SIZE, K_WHITE_TEXTURE_SIZE, 1,
                                  Graphics::TextureUsage::None, Graphics::SurfaceFormat::Color);
}

// Can be called repeatedly, as the pointers are nulled and deleting null does nothing. Afterwards
// setGraphicsDevice must run again before anything is drawn.
void CGt2dRenderer::Release()
{
    delete mSpriteBatch;
    mSpriteBatch = nullptr;
    delete mWhiteTexture;
    mWhiteTexture = nullptr;
    mGraphicsDevice = nullptr;
}

void CGt2dRenderer::Begin()
{
    mSpriteBatch->Begin();
}

void CGt2dRenderer::End()
{
    mSpriteBatch->End();
}

void CGt2dRenderer::ResetClipRegion()
{
    mGraphicsDevice->setScissorRectangle(
        Rectangle(mGraphicsDevice->getScreenX(), mGraphicsDevice->getScreenY(),
                  mGraphicsDevice->getScreenWidth(), mGraphicsDevice->getScreenHeight()));
    mGraphicsDevice->getRenderState().setScissorTestEnable(false);
}

// Takes two corners, not a corner and a size. The width is subtracted before it is truncated: a
// left of 10.6 and a right of 20.4 give x 10 and width 9. The points are passed by value, so
// scaling them leaves the caller's copies alone.
void CGt2dRenderer::SetClipRegion(Vector2 topLeft, Vector2 bottomRight, bool applyGlobalScale)
{
    if (applyGlobalScale) {
        HardwareInterface::ApplyGlobalScaleToPoint(topLeft.X, topLeft.Y);
        HardwareInterface::ApplyGlobalScaleToPoint(bottomRight.X, bottomRight.Y);
    }
    mGraphicsDevice->setScissorRectangle(Rectangle(static_cast<int>(topLeft.X), static_cast<int>(topLeft.Y),
                                                   static_cast<int>(bottomRight.X - topLeft.X),
                                                   static_cast<int>(bottomRight.Y - topLeft.Y)));
    mGraphicsDevice->getRenderState().setScissorTestEnable(true);
}

void CGt2dRenderer::DrawRoundedQuad(Vector2 position, Vector2 size, Color colour, float rotation,
                                    float radius, bool applyGlobalScale)
{
    if (!mCornerTexture) {
        DrawSprite(mWhiteTexture, position, nullptr, colour, 0.0f, Vector2(), size,
                   Graphics::SpriteEffects::None, K_DEPTH, applyGlobalScale);
        return;
    }
    RoundedQuadPiece pieces[K_ROUNDED_QUAD_PIECES];
    // The radius is scaled by the horizontal factor alone, which keeps it a single number for both
    // directions.
    LayOutRoundedQuad(size, radius * mGlobalScale.X, pieces);
    Texture2D* sheet = CGtTextureArray::GetTexture(mCornerTexture->miTextureIndex);
    for (const RoundedQuadPiece& piece : pieces) {
        // Every piece turns about the quad's corner: a negative pivot puts the piece's own corner
        // where its rectangle starts. A piece without area keeps a zero pivot.
        const Vector2 extent = piece.mTo - piece.mFrom;
        // The pivot is a fraction of the piece. One that runs from 90 to 100 has extent 10 and
        // pivot -9; with a source 16 wide that is -144 texels, and the scale of 10/16 brings it to
        // 90 units from the quad's corner.
        const Vector2 pivot(extent.X != 0.0f ? -piece.mFrom.X / extent.X : 0.0f,
                            extent.Y != 0.0f ? -piece.mFrom.Y / extent.Y : 0.0f);
        if (piece.mbCorner)
            DrawSprite(sheet, position, &mCornerTexture->mSourceRect, colour, -rotation, pivot, extent,
                       piece.meEffects, K_DEPTH, applyGlobalScale);
        else
            DrawSprite(mWhiteTexture, position, nullptr, colour, -rotation, pivot, extent, piece.meEffects,
                       K_DEPTH, applyGlobalScale);
    }
}

// The pivot is given as a fraction of the source and the size in drawn units. For a 16 x 16
// source, a size of 64 x 32 gives scale (4, 2), and a pivot of 0.5 becomes 8 texels.
void CGt2dRenderer::DrawSprite(Texture2D* texture, Vector2 position, const Rectangle* source, Color colour,
                               float rotation, Vector2 pivot, Vector2 size, SpriteEffects effects,
                               float depth, bool applyGlobalScale)
{
    // A cell whose sheet is not registered has no texture to draw.
    if (!texture)
        return;
    // Without a source rectangle the whole texture is the source.
    const Vector2 sourceSize =
        source ? Vector2(static_cast<float>(source->Width), static_cast<float>(source->Height))
               : Vector2(static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight()));
    const Vector2 scale(size.X / sourceSize.X, size.Y / sourceSize.Y);
    mSpriteBatch->Draw(texture, position, source, colour, rotation, pivot * sourceSize, scale, effects, depth,
                       applyGlobalScale);
}

// Only the sheet comes from the current texture. The caller passes the rectangle, and a null one
// takes the whole sheet. Nothing is drawn while no texture is current.
void CGt2dRenderer::DrawImage(Vector2 position, Vector2 size, const Rectangle* source, Color colour,
                              float rotation, SpriteEffects effects, bool applyGlobalScale)
{
    if (!mCurrentTexture)
        return;
    DrawSprite(CGtTextureArray::GetTexture(mCurrentTexture->miTextureIndex), position, source, colour,
               -rotation, Vector2(), size, effects, K_DEPTH, applyGlobalScale);
}

} // namespace ZarvoLib
