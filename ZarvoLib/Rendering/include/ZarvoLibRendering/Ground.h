#pragma once
// The junction's ground. Stage data and ground polygons are in pixels of the ground.

namespace ZarvoLib {

class Ground {
public:
    // Pixels of the ground per metre of the world.
    static constexpr float KF_GROUND_SCALE = 8.0f;
    static float getGroundScale() { return KF_GROUND_SCALE; }
};

} // namespace ZarvoLib
