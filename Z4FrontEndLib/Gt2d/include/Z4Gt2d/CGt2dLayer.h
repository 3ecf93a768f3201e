#pragma once
// The settings of one draw layer of the scene: property bits and the frame whose world rectangle
// clips the layer.

#include <cstdint>

namespace ZarvoLib {

class CGt2dFrame;

class CGt2dLayer {
public:
    // The layer's frames are not bucketed (not drawn); their children still are.
    static constexpr uint32_t K_SKIP = 1u;
    // Blend selection (bits 1, 2 and 5), texture filter (bit 3) and texture address (bit 4);
    // their setters have no effect on drawing.
    static constexpr uint32_t K_BLEND_1 = 2u;
    static constexpr uint32_t K_BLEND_2 = 4u;
    static constexpr uint32_t K_FILTER = 8u;
    static constexpr uint32_t K_ADDRESS = 16u;
    static constexpr uint32_t K_BLEND_3 = 32u;
    // Never set in a layer: stands for "nothing applied yet" as the previous properties.
    static constexpr uint32_t K_NOTHING_APPLIED = 64u;

    // Applies the settings that differ from the previous layer's; returns this layer's.
    uint32_t UpdateProperties(uint32_t previous) const;
    // Sets the clip region to the clip frame's world rectangle (or resets it without one) when the
    // clip frame differs from the previous layer's; returns this layer's.
    CGt2dFrame* UpdateClipFrame(CGt2dFrame* previous) const;

    uint32_t muProperties = 0;
    CGt2dFrame* mpClipFrame = nullptr;
};

} // namespace ZarvoLib
