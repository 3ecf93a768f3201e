#pragma once
// Draw-order offsets added to an object's layer depth: a smaller depth is drawn in front, so an
// object's effects lie just in front of it, each at its own distance.

namespace ZarvoLib {

class LayerDepths {
public:
    static constexpr float KF_PROPS_LAYER_DEPTH = 0.84f;
    // Smoke is drawn in front of every other effect of its object.
    static constexpr float KF_SMOKE_LAYER_DEPTH_OFFSET = -0.008f;
    static constexpr float KF_DEBRIS_LAYER_DEPTH_OFFSET = -0.007f;
    static constexpr float KF_EXPLOSION_LAYER_DEPTH_OFFSET = -0.006f;
    static constexpr float KF_FIRE_LAYER_DEPTH_OFFSET = -0.005f;
    static constexpr float KF_SMASHBREAKER_LAYER_DEPTH_OFFSET = -0.004f;
    static constexpr float KF_IMPACT_EFFECT_LAYER_DEPTH_OFFSET = -0.003f;
};

} // namespace ZarvoLib
