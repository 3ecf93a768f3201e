/*
 * Applies a layer's drawing state to the renderer, touching only what differs from the state
 * before it. Both methods take the previous value and return the current one, so a caller can
 * thread the result of one layer into the next. The renderer holds the real state, so the value
 * passed in must match what was last applied.
 */
#include "Z4Gt2d/CGt2dLayer.h"

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dRenderer.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

uint32_t CGt2dLayer::UpdateProperties(uint32_t previous) const
{
    const uint32_t changed = previous ^ muProperties;
    const uint32_t blendBits = K_BLEND_1 | K_BLEND_2 | K_BLEND_3;
    // K_NOTHING_APPLIED in the previous value but not in this layer's makes all three tests true,
    // so blend, filter and address are all set whatever the other bits say.
    if (changed & (blendBits | K_NOTHING_APPLIED)) {
        const uint32_t blend = muProperties & blendBits;
        // Bits that equal none of the three constants select E_BLEND_0.
        CGt2dRenderer::SetBlendMode(blend == K_BLEND_3   ? CGt2dRenderer::E_BLEND_3
                                    : blend == K_BLEND_2 ? CGt2dRenderer::E_BLEND_2
                                    : blend == K_BLEND_1 ? CGt2dRenderer::E_BLEND_1
                                                         : CGt2dRenderer::E_BLEND_0);
    }
    if (changed & (K_FILTER | K_NOTHING_APPLIED))
        CGt2dRenderer::SetTextureFilterMode((muProperties & K_FILTER) ? CGt2dRenderer::E_FILTER_1
                                                                      : CGt2dRenderer::E_FILTER_0);
    if (changed & (K_ADDRESS | K_NOTHING_APPLIED))
        CGt2dRenderer::SetTextureAddressMode((muProperties & K_ADDRESS) ? CGt2dRenderer::E_TEX_ADDRESS_1
                                                                        : CGt2dRenderer::E_TEX_ADDRESS_0);
    return muProperties;
}

CGt2dFrame* CGt2dLayer::UpdateClipFrame(CGt2dFrame* previous) const
{
    // Frames are compared by pointer, so passing the same frame again sends no new region.
    if (mpClipFrame == previous)
        return mpClipFrame;
    if (!mpClipFrame) {
        CGt2dRenderer::ResetClipRegion();
        return nullptr;
    }
    // The world rectangle, rotation ignored, corners ordered so the first is the minimum.
    const CGt2dFrameSpace& world = mpClipFrame->getWorldSpace();
    const Vector2 a = world.mTopLeft, b = world.mTopLeft + world.mBoundingBoxSize;
    const Vector2 lo(a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y);
    const Vector2 hi(a.X < b.X ? b.X : a.X, a.Y < b.Y ? b.Y : a.Y);
    CGt2dRenderer::SetClipRegion(lo, hi, mpClipFrame->getApplyGlobalScale());
    return mpClipFrame;
}

} // namespace ZarvoLib
