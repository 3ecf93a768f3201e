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
    // The roof lights of the ambulance and the police cars.
    static constexpr float KF_LIGHTS_ON_ROOF_LAYER_DEPTH_OFFSET = -0.002f;
    // Heights (world units along Z) of flat effects on the ground: the magnet's glow under the
    // player's vehicle and the manholes' parts.
    static constexpr float KF_Z_MAGNET = 0.015f;
    static constexpr float KF_MANHOLE_HOLE = 0.013f;
    static constexpr float KF_MANHOLE_COVER_INACTIVE = 0.014f;
    static constexpr float KF_MANHOLE_COVER_SPRAY_INACTIVE = 0.013f;
    static constexpr float KF_MANHOLE_WAVE_1 = 0.017f;
    static constexpr float KF_MANHOLE_WAVE_2 = 0.018f;
    static constexpr float KF_MANHOLE_TOWER = 0.019f;
    static constexpr float KF_MANHOLE_COVER_SPRAY = 0.02f;
    static constexpr float KF_MANHOLE_SPRAY_PARTICLES = 0.022f;
    static constexpr float KF_MANHOLE_COVER_ACTIVE = 0.21f;
    // The fog's sprites, and the step between two of them.
    static constexpr float KF_FOG_LAYER_DEPTH = 0.05f;
    static constexpr float KF_FOG_DEPTH_OFFSET = -0.001f;
    // The tornado's discs, from the ground layer (back) to the top one (front).
    static constexpr float KF_TORNADO_BACKMOST_LAYER_DEPTH = 0.8f;
    static constexpr float KF_TORNADO_FRONTMOST_LAYER_DEPTH = 0.2f;
    // The plane finale's sprites, and its dust burst just in front of them.
    static constexpr float KF_PLANE_LAYER_DEPTH = 0.3f;
    static constexpr float KF_PLANE_DUST_DEPTH_OFFSET = -0.01f;
    // The sprites over every object (the escape glows).
    static constexpr float KF_OBJECT_FRONTMOST_LAYER_DEPTH = 0.1f;
    // Height (metres) of the UFO's scorched ring above the ground.
    static constexpr float KF_Z_UFO_SCORCH_MARKS = 0.0145f;
};

} // namespace ZarvoLib
