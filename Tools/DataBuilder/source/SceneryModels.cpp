#include "DataBuilder/SceneryModels.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "DataBuilder/JunctionPlan.h"
#include "DataBuilder/ModelKit.h"

namespace DataBuilder {

namespace {

using S = Swatch;

constexpr float K_DEGREES = std::numbers::pi_v<float> / 180.0f;

// A point on a ring round the junction's middle: the angle in degrees, the distance and height.
Vec3 OnRing(float degrees, float radius, float height)
{
    return {K_SCENERY_CENTRE_X + std::cos(degrees * K_DEGREES) * radius, height,
            K_SCENERY_CENTRE_Z + std::sin(degrees * K_DEGREES) * radius};
}

// An upright band between two angles of a ring, from its foot to each end's top, facing the
// middle (corners anticlockwise seen from inside).
void Band(ModelBuilder& b, float from, float to, float radius, float foot, float topFrom, float topTo,
          Swatch swatch, ModelBuilder::Surface surface = ModelBuilder::Surface::SOLID)
{
    b.Polygon({OnRing(from, radius, foot), OnRing(to, radius, foot), OnRing(to, radius, topTo),
               OnRing(from, radius, topFrom)},
              swatch, surface);
}

// The sky's bands from below the horizon (so no gap shows under the hills) to the top, each
// elevation in degrees with the swatch of the band above it: haze low down, blue overhead.
struct SkyBand {
    float elevation;
    Swatch swatch;
};
constexpr SkyBand kSkyBands[] = {{-12.0f, S::ICE},     {4.0f, S::ICE},       {12.0f, S::SKY_BLUE},
                                 {30.0f, S::SKY_BLUE}, {55.0f, S::SKY_BLUE}, {90.0f, S::SKY_BLUE}};
constexpr int K_SKY_SEGMENTS = 24;

CxmModel BuildSkydome()
{
    ModelBuilder b;
    // Lit from inside the dome the faces would darken where the sun does not reach; the glow
    // keeps the sky bright under every location's light.
    b.SetGlow({0.45f, 0.55f, 0.7f, 0.6f});
    const float step = 360.0f / K_SKY_SEGMENTS;
    for (size_t band = 0; band + 1 < std::size(kSkyBands); ++band) {
        const float low = kSkyBands[band].elevation * K_DEGREES;
        const float high = kSkyBands[band + 1].elevation * K_DEGREES;
        for (int i = 0; i < K_SKY_SEGMENTS; ++i) {
            const float a = step * static_cast<float>(i);
            const float c = a + step;
            auto at = [](float degrees, float elevation) {
                return OnRing(degrees, K_SKY_RADIUS * std::cos(elevation),
                              K_SKY_RADIUS * std::sin(elevation));
            };
            b.Polygon({at(a, low), at(c, low), at(c, high), at(a, high)}, kSkyBands[band].swatch,
                      ModelBuilder::Surface::GLOW);
        }
    }
    return b.Build();
}

// An upright ring round the middle in the given segments: segment i's band from the foot up to
// top(i) at its start and top(i + 1) at its end (top takes any i; it wraps round itself).
void UprightRing(ModelBuilder& b, int segments, float radius, float foot,
                 const std::function<float(int)>& top, const std::function<Swatch(int)>& swatch)
{
    const float step = 360.0f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = step * static_cast<float>(i);
        Band(b, a, a + step, radius, foot, top(i), top(i + 1), swatch(i));
    }
}

constexpr int K_HILL_SEGMENTS = 72;

CxmModel BuildHorizon()
{
    ModelBuilder b;
    const uint32_t seed = 4099u;
    // The heights of the ridge at each segment's ends, metres: rolling hills with a few peaks.
    auto ridge = [](int i) {
        const uint32_t n = static_cast<uint32_t>(i % K_HILL_SEGMENTS);
        const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(n) * 0.61f);
        return 120.0f + 260.0f * wave * JunctionNoise(seed, n) + 80.0f * JunctionNoise(seed + 1, n);
    };
    // The far ridge, hazy, then a nearer, lower and greener one in front of it.
    UprightRing(b, K_HILL_SEGMENTS, K_HILLS_RADIUS, -20.0f, ridge,
                [](int i) { return i % 3 ? S::LIGHT_GREY : S::ICE; });
    UprightRing(
        b, K_HILL_SEGMENTS, K_HILLS_RADIUS * 0.8f, -20.0f, [&ridge](int i) { return ridge(i + 7) * 0.45f; },
        [](int i) { return i % 2 ? S::OLIVE : S::DARK_GREEN; });
    // The plain from the backdrop's land out to the hills, a little below the land, which draws
    // over it where they meet.
    const float step = 360.0f / K_HILL_SEGMENTS;
    for (int i = 0; i < K_HILL_SEGMENTS; ++i) {
        const float a = step * static_cast<float>(i);
        b.Polygon({OnRing(a, K_TREE_LINE_RADIUS * 0.9f, -1.0f),
                   OnRing(a + step, K_TREE_LINE_RADIUS * 0.9f, -1.0f),
                   OnRing(a + step, K_HILLS_RADIUS * 0.8f, -1.0f), OnRing(a, K_HILLS_RADIUS * 0.8f, -1.0f)},
                  S::OLIVE);
    }
    return b.Build();
}

constexpr int K_TREE_SEGMENTS = 120;

CxmModel BuildBackdropWall()
{
    ModelBuilder b;
    const uint32_t seed = 6007u;
    // The tree tops, metres: uneven, as crowns are.
    UprightRing(
        b, K_TREE_SEGMENTS, K_TREE_LINE_RADIUS, -2.0f,
        [](int i) { return 18.0f + 14.0f * JunctionNoise(seed, static_cast<uint32_t>(i % K_TREE_SEGMENTS)); },
        [](int i) { return i % 4 ? S::DARK_GREEN : S::GREEN; });
    return b.Build();
}

} // namespace

std::vector<NamedModel> BuildSceneryModels()
{
    return {{"Levels/Models/skydome01", BuildSkydome()},
            {"Levels/Models/horizon01", BuildHorizon()},
            {"Levels/Models/backdropwall01", BuildBackdropWall()}};
}

} // namespace DataBuilder
