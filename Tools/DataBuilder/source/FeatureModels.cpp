#include "DataBuilder/FeatureModels.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "DataBuilder/ModelKit.h"
#include "DataBuilder/OutputFiles.h"

namespace DataBuilder {
namespace {

using S = Swatch;
using Surface = ModelBuilder::Surface;

// Adds solids under a local placement followed by the model's own (its scale or mirror).
class Shaper {
public:
    explicit Shaper(ModelBuilder& builder, Placement base = {}) : mBuilder(builder), mBase(base) { }
    ModelBuilder& At(const Placement& local = {})
    {
        mBuilder.SetPlacement(local.Then(mBase));
        return mBuilder;
    }

private:
    ModelBuilder& mBuilder;
    Placement mBase;
};

Placement Move(float x, float y, float z)
{
    return Placement::Move({x, y, z});
}

// Solids of revolution are built about y; this lays them along +z.
Placement AlongZ(float x, float y, float z)
{
    return Placement::TurnX(90).Then(Move(x, y, z));
}

float Degrees(int i, int count)
{
    return 360.0f * static_cast<float>(i) / static_cast<float>(count);
}

void MoneyBag(ModelBuilder& b, float size)
{
    Shaper s(b, Placement::Scale({size, size, size}));
    s.At().Sphere({0, 0.7f, 0}, {0.8f, 0.7f, 0.8f}, 10, 6, S::OLIVE);
    s.At().Frustum({0, 1.25f, 0}, 0.32f, 0.18f, 0.35f, 8, S::OLIVE, S::OLIVE);
    s.At().Frustum({0, 1.32f, 0}, 0.22f, 0.22f, 0.1f, 8, S::GOLD, S::GOLD);
    s.At().Frustum({0, 1.6f, 0}, 0.18f, 0.32f, 0.16f, 8, S::OLIVE, S::OLIVE);
    // A gold badge on the front, where the dollar sign is printed.
    s.At(Placement::TurnX(90).Then(Move(0, 0.72f, 0.79f))).Disc({0, 0, 0}, 0.28f, 10, S::GOLD);
}

void IceCube(ModelBuilder& b)
{
    b.Box({0, 1, 0}, {2, 2, 2}, S::ICE);
    b.Box({0, 2.02f, 0}, {1.8f, 0.04f, 1.8f}, S::FOAM);
}

void IceCubeSmashed(ModelBuilder& b)
{
    Shaper s(b);
    for (int i = 0; i < 7; ++i) {
        const float a = Degrees(i, 7) * std::numbers::pi_v<float> / 180.0f;
        const float size = 0.5f + 0.06f * static_cast<float>(i % 4);
        const Placement turn = Placement::TurnY(37.0f * static_cast<float>(i))
                                   .Then(Placement::TurnX(18.0f * static_cast<float>(i % 3)))
                                   .Then(Move(1.1f * std::cos(a), size / 2, 1.1f * std::sin(a)));
        s.At(turn).Box({0, 0, 0}, {size, size * 0.8f, size * 1.2f}, i % 2 ? S::ICE : S::FOAM);
    }
}

void Missile(ModelBuilder& b)
{
    Shaper s(b);
    s.At(AlongZ(0, 0, 0)).Frustum({0, -2.0f, 0}, 0.25f, 0.25f, 3.2f, 10, S::LIGHT_GREY, S::GREY);
    s.At(AlongZ(0, 0, 0)).Frustum({0, 1.2f, 0}, 0.25f, 0.0f, 0.8f, 10, S::RED, S::RED);
    for (int i = 0; i < 4; ++i)
        s.At(Placement::TurnZ(Degrees(i, 4))).Box({0.42f, 0, -1.7f}, {0.45f, 0.04f, 0.6f}, S::DARK_GREY);
    b.SetGlow({1.0f, 0.6f, 0.2f, 1.0f});
    s.At(AlongZ(0, 0, 0)).Frustum({0, -2.3f, 0}, 0.22f, 0.12f, 0.3f, 10, S::ORANGE, S::YELLOW, Surface::GLOW);
}

void Plane(ModelBuilder& b)
{
    Shaper s(b);
    s.At(AlongZ(0, 0, 0)).Frustum({0, -6, 0}, 0.9f, 0.9f, 11, 10, S::WHITE, S::LIGHT_GREY);
    s.At(AlongZ(0, 0, 0)).Frustum({0, 5, 0}, 0.9f, 0.15f, 1.8f, 10, S::WHITE, S::DARK_GREY);
    s.At(AlongZ(0, 0, 0)).Frustum({0, -8, 0}, 0.25f, 0.9f, 2, 10, S::WHITE, S::WHITE);
    s.At().Box({0, 0.3f, 0}, {1.84f, 0.3f, 9}, S::BLUE); // the window band
    s.At().Box({0, -0.3f, 0.5f}, {16, 0.25f, 2.2f}, S::LIGHT_GREY);
    s.At().Box({0, 1.6f, -6.8f}, {0.2f, 2.6f, 1.6f}, S::RED);
    s.At().Box({0, 0.2f, -6.9f}, {5, 0.2f, 1.1f}, S::LIGHT_GREY);
    for (float side : {-1.0f, 1.0f})
        s.At(AlongZ(side * 4, -0.8f, 0.8f)).Frustum({0, -1, 0}, 0.45f, 0.45f, 2, 8, S::DARK_GREY, S::BLACK);
}

// The plane's shadow on the ground: its outline, flat.
void GroundPlane(ModelBuilder& b)
{
    b.Box({0, 0.02f, 0.5f}, {16, 0.02f, 2.2f}, S::SCORCH);
    b.Box({0, 0.02f, -6.9f}, {5, 0.02f, 1.1f}, S::SCORCH);
    b.Box({0, 0.02f, -0.5f}, {1.8f, 0.02f, 15}, S::SCORCH);
}

void Ufo(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 2.0f, 6.0f, 1.0f, 16, S::LIGHT_GREY, S::GREY);
    b.Frustum({0, 1.0f, 0}, 6.0f, 2.5f, 0.8f, 16, S::GREY, S::GREY);
    b.Sphere({0, 1.8f, 0}, {2.2f, 1.6f, 2.2f}, 12, 6, S::SKY_BLUE);
    b.SetGlow({0.9f, 1.0f, 0.4f, 1.0f});
    Shaper s(b);
    for (int i = 0; i < 10; ++i)
        s.At(Placement::TurnY(Degrees(i, 10)))
            .Box({5.7f, 1.0f, 0}, {0.5f, 0.3f, 0.5f}, S::YELLOW, Surface::GLOW);
    b.SetPlacement({});
    b.Frustum({0, -0.15f, 0}, 1.2f, 1.9f, 0.15f, 16, S::CYAN, S::CYAN, Surface::GLOW);
}

// A rough rock whose glowing core shows through where the crust dips.
void Meteor(ModelBuilder& b, float radius, uint32_t seed)
{
    const Vec3 radii{radius, radius * 0.85f, radius * 1.1f};
    b.Sphere({0, 0, 0}, radii, 10, 7, S::DARK_BROWN, 0.22f, seed);
    b.SetGlow({1.0f, 0.45f, 0.1f, 1.0f});
    b.Sphere({0, 0, 0}, {radii.x * 0.93f, radii.y * 0.93f, radii.z * 0.93f}, 8, 6, S::LAVA, 0.12f, seed + 7,
             Surface::GLOW);
}

void Crater(ModelBuilder& b, float scale)
{
    Shaper s(b, Placement::Scale({scale, scale, scale}));
    s.At().Disc({0, 0.05f, 0}, 5.5f, 16, S::DARK_BROWN);
    s.At().Disc({0, 0.08f, 0}, 3.0f, 12, S::SCORCH);
    for (int i = 0; i < 12; ++i) {
        const float a = Degrees(i, 12) * std::numbers::pi_v<float> / 180.0f;
        const float r = 1.0f + 0.25f * static_cast<float>(i % 3);
        s.At().Sphere({6.0f * std::cos(a), 0.3f, 6.0f * std::sin(a)}, {r, 0.7f * r, r}, 6, 4,
                      i % 2 ? S::BROWN : S::DARK_BROWN, 0.25f, static_cast<uint32_t>(i + 1));
    }
}

void ScorchMark(ModelBuilder& b)
{
    b.Disc({0, 0.02f, 0}, 9.5f, 14, S::DARK_GREY);
    b.Disc({0, 0.03f, 0}, 8.0f, 18, S::SCORCH);
}

// The wave's curling crest: a sheet bent round a horizontal line along x, blue in front and
// foam behind.
void WaveTop(ModelBuilder& b)
{
    const int steps = 8;
    const float radius = 3.0f, half = 20.0f;
    for (int i = 0; i < steps; ++i) {
        auto at = [&](int k, float x) {
            const float a =
                std::numbers::pi_v<float> * 1.2f * static_cast<float>(k) / static_cast<float>(steps);
            return Vec3{x, 3.0f + radius * std::sin(a), -radius * std::cos(a)};
        };
        b.Sheet({at(i, -half), at(i, half), at(i + 1, half), at(i + 1, -half)}, i < 3 ? S::BLUE : S::FOAM,
                S::SKY_BLUE, 0.3f);
    }
}

void WaveMiddle(ModelBuilder& b)
{
    b.Box({0, 5, 0}, {40, 10, 3}, S::BLUE);
    for (int i = 0; i < 5; ++i)
        b.Box({-16.0f + 8.0f * static_cast<float>(i), 4.0f + static_cast<float>(i % 3), 1.55f},
              {5, 0.4f, 0.1f}, S::FOAM);
}

void WaveBottom(ModelBuilder& b)
{
    b.Box({0, 1, 0}, {40, 2, 8}, S::DARK_BLUE);
    b.Box({0, 2.05f, 3.7f}, {40, 0.3f, 0.6f}, S::FOAM);
}

void Water(ModelBuilder& b, float depth, Swatch swatch)
{
    b.Polygon({{-20, 0, depth / 2}, {20, 0, depth / 2}, {20, 0, -depth / 2}, {-20, 0, -depth / 2}}, swatch);
}

// A broken piece of road: an uneven slab, asphalt on top and earth on the sides, some with a
// piece of lane marking.
void RoadChunk(ModelBuilder& b, uint32_t seed)
{
    const int sides = 6;
    const float height = 0.6f + 0.08f * static_cast<float>(seed % 5);
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < sides; ++i) {
        // Clockwise seen from above (decreasing angle), so the top faces up.
        const float a = -Degrees(i, sides) * std::numbers::pi_v<float> / 180.0f;
        const float r = 1.5f + 0.35f * std::sin(static_cast<float>(seed * 7 + static_cast<uint32_t>(i) * 3));
        top.push_back({r * std::cos(a), height, r * std::sin(a)});
        bottom.push_back({0.7f * r * std::cos(a), 0, 0.7f * r * std::sin(a)});
    }
    b.Polygon(top, S::ASPHALT);
    b.Polygon(std::vector<Vec3>(bottom.rbegin(), bottom.rend()), S::DARK_BROWN);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        b.Polygon({bottom[static_cast<size_t>(j)], top[static_cast<size_t>(j)], top[static_cast<size_t>(i)],
                   bottom[static_cast<size_t>(i)]},
                  S::BROWN);
    }
    if (seed % 2 == 0)
        b.Box({0, height + 0.01f, 0}, {0.25f, 0.02f, 1.6f}, S::YELLOW);
}

// The lobster's parts, at the scale of the game's joints. Each part's origin is its joint, model y
// is up, the lobster faces -z and its left side is -x. A limb reaches from its joint to the joint
// of the part it carries, so the parts meet in every pose; a right part is its left one mirrored.
// The offsets below are the game's joints (the lobster's definition).
constexpr Vec3 KA_LOBSTER_ARM{-12.228f, -14.83f, -4.473f}; // arm to claw
constexpr Vec3 KA_LOBSTER_CLAW{1.138f, -5.107f, -14.176f}; // claw to thumb
constexpr Vec3 KA_LOBSTER_LEG_TOP{-5.107f, -11.828f, -3.877f}; // top to bottom leg
constexpr Vec3 KA_LOBSTER_LEG_BOTTOM{-1.191f, -17.846f, 2.957f}; // bottom leg to foot
constexpr Vec3 KA_LOBSTER_TAIL{0.0f, -25.138f, 17.84f}; // tail to tail end
// The body's joints of the head, the left arm, the left leg and the tail.
constexpr Vec3 KA_LOBSTER_HEAD{0.0f, 4.83f, -4.581f};
constexpr Vec3 KA_LOBSTER_SHOULDER{-14.646f, 3.095f, -2.901f};
constexpr Vec3 KA_LOBSTER_HIP{-6.893f, -13.857f, -0.664f};
constexpr Vec3 KA_LOBSTER_TAIL_ROOT{0.0f, -6.862f, 3.335f};
// The head's joints of the left and the small antenna.
constexpr Vec3 KA_LOBSTER_ANTENNA{-4.756f, -12.451f, -20.262f};
constexpr Vec3 KA_LOBSTER_ANTENNA_SMALL{0.009f, -3.698f, -16.139f};
// A foot's point lies this far below its joint (the footprint's centre).
constexpr float KF_LOBSTER_FOOT_DEPTH = 5.0f;

float Length(Vec3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 Scaled(Vec3 v, float k)
{
    return {v.x * k, v.y * k, v.z * k};
}

Vec3 Mirrored(Vec3 v, bool right)
{
    return {right ? -v.x : v.x, v.y, v.z};
}

// Turns +y onto the direction and then moves to the point: solids of revolution built about y
// then lie along the direction.
Placement Toward(Vec3 direction, Vec3 at = {})
{
    const Vec3 y = Scaled(direction, 1.0f / Length(direction));
    const Vec3 helper = std::fabs(y.z) > 0.9f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    Vec3 x{y.y * helper.z - y.z * helper.y, y.z * helper.x - y.x * helper.z, y.x * helper.y - y.y * helper.x};
    x = Scaled(x, 1.0f / Length(x));
    const Vec3 z{x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x};
    Placement placement;
    placement.linear = {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
    placement.offset = at;
    return placement;
}

// A tapering limb from the joint to the offset, with a round knuckle at its far end.
void Limb(ModelBuilder& b, Vec3 to, float from, float end, Swatch side, Swatch knuckle)
{
    b.SetPlacement(Toward(to));
    b.Frustum({0, 0, 0}, from, end, Length(to), 8, side, side);
    b.SetPlacement({});
    b.Sphere(to, {end * 1.15f, end * 1.15f, end * 1.15f}, 8, 5, knuckle);
}

// Reaching forward and up from the head.
void LobsterAntenna(ModelBuilder& b, Vec3 direction, float length)
{
    b.SetPlacement(Toward(direction));
    b.Frustum({0, 0, 0}, 0.7f, 0.15f, length, 6, S::DARK_RED, S::DARK_RED);
}

void LobsterArm(ModelBuilder& b, bool right)
{
    Limb(b, Mirrored(KA_LOBSTER_ARM, right), 2.6f, 2.0f, S::RED, S::DARK_RED);
}

// The claw's palm reaches from the wrist to the thumb's hinge; its fixed finger goes on beyond it
// on the outer side.
void LobsterClaw(ModelBuilder& b, bool right)
{
    const Vec3 hinge = Mirrored(KA_LOBSTER_CLAW, right);
    b.SetPlacement(Toward(hinge, Scaled(hinge, 0.5f)));
    b.Sphere({0, 0, 0}, {4.2f, Length(hinge) * 0.62f, 3.2f}, 10, 6, S::RED);
    const Vec3 side = Mirrored({-1.6f, 0, 0}, right);
    b.SetPlacement(Toward(hinge, {hinge.x + side.x, hinge.y, hinge.z}));
    b.Frustum({0, 0, 0}, 1.9f, 0.3f, 11.0f, 8, S::RED, S::RED);
    b.SetPlacement({});
    b.Sphere({hinge.x + side.x * 1.5f, hinge.y, hinge.z}, {1.4f, 1.4f, 1.4f}, 6, 4, S::ORANGE);
}

// The claw's moving finger, hinged at its joint and reaching forward.
void LobsterThumb(ModelBuilder& b, bool right)
{
    b.SetPlacement(Toward(Mirrored({0.3f, -0.15f, -1.0f}, right)));
    b.Frustum({0, 0, 0}, 1.6f, 0.25f, 10.0f, 8, S::ORANGE, S::ORANGE);
}

// A pointed foot standing on a sole as wide as its footprint.
void LobsterFoot(ModelBuilder& b)
{
    b.Frustum({0, -KF_LOBSTER_FOOT_DEPTH, 0}, 1.2f, 1.8f, KF_LOBSTER_FOOT_DEPTH, 8, S::DARK_RED, S::DARK_RED);
}

void LobsterFootprint(ModelBuilder& b)
{
    b.Disc({0, 0.02f, 0}, 1.2f, 10, S::DARK_BROWN);
    for (int i = -1; i <= 1; ++i)
        b.Disc({0.8f * static_cast<float>(i), 0.02f, 1.6f - 0.3f * std::fabs(static_cast<float>(i))}, 0.45f,
               8, S::DARK_BROWN);
}

void LobsterLeg(ModelBuilder& b, bool right, bool top)
{
    if (top)
        Limb(b, Mirrored(KA_LOBSTER_LEG_TOP, right), 2.8f, 2.3f, S::RED, S::DARK_RED);
    else
        Limb(b, Mirrored(KA_LOBSTER_LEG_BOTTOM, right), 2.3f, 1.8f, S::RED, S::DARK_RED);
}

// The shell from the hips to the shoulders, with round sockets at the joints it carries and bands
// across its back.
void LobsterBody(ModelBuilder& b)
{
    b.Sphere({0, -5.0f, 0}, {11.0f, 12.5f, 8.0f}, 12, 8, S::RED);
    for (bool right : {false, true}) {
        b.Sphere(Mirrored(KA_LOBSTER_SHOULDER, right), {3.4f, 3.4f, 3.4f}, 8, 5, S::DARK_RED);
        b.Sphere(Mirrored(KA_LOBSTER_HIP, right), {3.4f, 3.4f, 3.4f}, 8, 5, S::DARK_RED);
        b.SetPlacement(Toward(Mirrored(KA_LOBSTER_SHOULDER, right)));
        b.Frustum({0, 0, 0}, 5.0f, 3.0f, Length(KA_LOBSTER_SHOULDER), 8, S::RED, S::RED);
        b.SetPlacement({});
    }
    b.Sphere(KA_LOBSTER_HEAD, {5.0f, 4.0f, 5.0f}, 8, 5, S::RED);
    b.Sphere(KA_LOBSTER_TAIL_ROOT, {6.5f, 3.4f, 5.5f}, 10, 6, S::DARK_RED);
    for (int i = 0; i < 3; ++i)
        b.Box({0, -1.0f - 4.5f * static_cast<float>(i), 7.2f}, {14.0f, 1.2f, 1.6f}, S::DARK_RED);
}

// The head with its eyes on stalks and a snout reaching to where the antennae grow.
void LobsterHead(ModelBuilder& b)
{
    b.Sphere({0, 0, -2.0f}, {6.0f, 5.0f, 6.5f}, 10, 6, S::RED);
    const Vec3 snout{0, KA_LOBSTER_ANTENNA.y, KA_LOBSTER_ANTENNA.z};
    b.SetPlacement(Toward(snout));
    b.Frustum({0, 0, 0}, 4.5f, 2.6f, Length(snout), 8, S::RED, S::ORANGE);
    b.SetPlacement({});
    b.Box({0, KA_LOBSTER_ANTENNA.y, KA_LOBSTER_ANTENNA.z},
          {Length({KA_LOBSTER_ANTENNA.x, 0, 0}) * 2.2f, 2.2f, 2.2f}, S::DARK_RED);
    b.Sphere(KA_LOBSTER_ANTENNA_SMALL, {1.6f, 1.6f, 1.6f}, 6, 4, S::DARK_RED);
    for (float side : {-1.0f, 1.0f}) {
        b.Frustum({side * 2.6f, 3.5f, -4.0f}, 0.7f, 0.5f, 3.0f, 6, S::DARK_RED, S::DARK_RED);
        b.Sphere({side * 2.6f, 7.0f, -4.0f}, {1.3f, 1.3f, 1.3f}, 8, 5, S::BLACK);
    }
}

// Three shell rings from the body to the tail's end.
void LobsterTail(ModelBuilder& b)
{
    for (int i = 0; i < 3; ++i) {
        const float k = (0.5f + static_cast<float>(i)) / 3.0f;
        const float r = 7.0f - 1.5f * static_cast<float>(i);
        b.SetPlacement(Toward(KA_LOBSTER_TAIL, Scaled(KA_LOBSTER_TAIL, k)));
        b.Sphere({0, 0, 0}, {r, Length(KA_LOBSTER_TAIL) / 5.0f, 0.75f * r}, 10, 6,
                 i % 2 ? S::DARK_RED : S::RED);
    }
}

// The fan at the tail's end, going on in the tail's direction.
void LobsterTailEnd(ModelBuilder& b)
{
    for (int i = -2; i <= 2; ++i) {
        b.SetPlacement(Placement::TurnZ(14.0f * static_cast<float>(i)).Then(Toward(KA_LOBSTER_TAIL)));
        b.Sheet({{-1.8f, 0, 0}, {1.8f, 0, 0}, {3.0f, 9.0f, 0}, {-3.0f, 9.0f, 0}}, i % 2 ? S::ORANGE : S::RED,
                S::DARK_RED, 0.3f);
    }
}

void SharkJaw(ModelBuilder& b)
{
    Shaper s(b);
    for (int i = 0; i < 9; ++i) {
        const float a = (-80.0f + 20.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        const float x = 1.5f * std::sin(a), z = 1.5f * std::cos(a);
        s.At().Box({x, 0, z}, {0.6f, 0.4f, 0.6f}, S::DARK_RED);
        s.At().Frustum({x, 0.2f, z}, 0.16f, 0.0f, 0.5f, 4, S::WHITE, S::WHITE);
        s.At(Placement::TurnX(180)).Frustum({x, 0.2f, -z}, 0.16f, 0.0f, 0.5f, 4, S::WHITE, S::WHITE);
    }
}

void SharkBody(ModelBuilder& b)
{
    b.Sphere({0, 0, 0}, {1.4f, 1.2f, 5}, 12, 7, S::GREY);
    b.Sphere({0, -0.35f, 0.2f}, {1.3f, 0.9f, 4.6f}, 10, 6, S::WHITE);
    b.Sheet({{0, 1.0f, 1.2f}, {0, 1.0f, -1.0f}, {0, 3.0f, -1.6f}}, S::GREY, S::GREY);
    b.Sheet({{0, 0, -4.6f}, {0, 2.2f, -6.4f}, {0, -1.8f, -6.2f}}, S::GREY, S::GREY);
    for (float side : {-1.0f, 1.0f})
        b.Sheet({{side * 1.2f, -0.5f, 1.4f}, {side * 3.0f, -1.2f, -0.2f}, {side * 1.2f, -0.5f, -0.4f}},
                S::GREY, S::GREY);
}

void SharkPropeller(ModelBuilder& b)
{
    Shaper s(b);
    s.At(AlongZ(0, 0, 0)).Frustum({0, -0.6f, 0}, 0.35f, 0.25f, 1.2f, 8, S::DARK_GREY, S::GREY);
    for (int i = 0; i < 3; ++i)
        s.At(Placement::TurnY(25).Then(Placement::TurnZ(Degrees(i, 3))))
            .Box({0, 1.0f, 0}, {0.7f, 1.6f, 0.08f}, S::GOLD);
}

void TugBoat(ModelBuilder& b)
{
    b.Box({0, 0.75f, -0.5f}, {5, 1.5f, 9}, S::RED);
    // The bow: a wedge closing the hull's front.
    const Vec3 l0{-2.5f, 0, 4}, r0{2.5f, 0, 4}, l1{-2.5f, 1.5f, 4}, r1{2.5f, 1.5f, 4}, tip0{0, 0, 6.5f},
        tip1{0, 1.5f, 7};
    b.Polygon({l1, r1, tip1}, S::RED);
    b.Polygon({r0, l0, tip0}, S::DARK_RED);
    b.Polygon({r0, tip0, tip1, r1}, S::RED);
    b.Polygon({l0, l1, tip1, tip0}, S::RED);
    b.Box({0, 1.6f, 0}, {5.1f, 0.3f, 9.1f}, S::WHITE);
    b.Box({0, 2.8f, -1.0f}, {3.5f, 2.2f, 4.0f}, S::WHITE);
    b.Box({0, 3.4f, -1.0f}, {3.6f, 0.5f, 4.1f}, S::SKY_BLUE);
    b.Frustum({0, 3.9f, -2.2f}, 0.6f, 0.6f, 1.6f, 10, S::BLACK, S::BLACK);
    b.Frustum({0, 5.1f, -2.2f}, 0.62f, 0.62f, 0.35f, 10, S::RED, S::BLACK);
    for (int i = 0; i < 4; ++i)
        b.Box({2.6f, 0.9f, -3.5f + 2.2f * static_cast<float>(i)}, {0.3f, 0.6f, 0.9f}, S::BLACK);
    for (int i = 0; i < 4; ++i)
        b.Box({-2.6f, 0.9f, -3.5f + 2.2f * static_cast<float>(i)}, {0.3f, 0.6f, 0.9f}, S::BLACK);
}

using FeatureMaker = std::function<void(ModelBuilder&)>;

struct FeatureRow {
    const char* path;
    FeatureMaker make;
};

std::vector<FeatureRow> FeatureRows()
{
    auto chunk = [](uint32_t seed) { return [seed](ModelBuilder& b) { RoadChunk(b, seed); }; };
    return {
        {"Props/Models/Moneybag_large", [](ModelBuilder& b) { MoneyBag(b, 1.4f); }},
        {"Props/Models/Moneybag_medium", [](ModelBuilder& b) { MoneyBag(b, 1.0f); }},
        {"Props/Models/Moneybag_small", [](ModelBuilder& b) { MoneyBag(b, 0.7f); }},
        {"Props/Models/icecube", IceCube},
        {"Props/Models/icecube_smashed", IceCubeSmashed},
        {"Vehicles/Models/missile", Missile},
        {"Features/Models/plane", Plane},
        {"Features/Models/ground_plane", GroundPlane},
        {"Features/Models/UFO", Ufo},
        {"Features/Models/meteor_01", [](ModelBuilder& b) { Meteor(b, 3.0f, 1); }},
        {"Features/Models/meteor_02", [](ModelBuilder& b) { Meteor(b, 2.6f, 2); }},
        {"Features/Models/meteor_01_small", [](ModelBuilder& b) { Meteor(b, 1.0f, 3); }},
        {"Features/Models/meteor_02_small", [](ModelBuilder& b) { Meteor(b, 0.8f, 4); }},
        {"Features/Models/crator", [](ModelBuilder& b) { Crater(b, 1.0f); }},
        {"Features/Models/crator_scorchmark", ScorchMark},
        {"Features/Models/crator_small", [](ModelBuilder& b) { Crater(b, 0.4f); }},
        {"Features/Models/wave_top", WaveTop},
        {"Features/Models/wave_middle", WaveMiddle},
        {"Features/Models/wave_bottom", WaveBottom},
        {"Features/Models/water", [](ModelBuilder& b) { Water(b, 40, S::BLUE); }},
        {"Features/Models/water_fade", [](ModelBuilder& b) { Water(b, 10, S::SKY_BLUE); }},
        {"Features/models/chunk01", chunk(1)},
        {"Features/models/chunk02", chunk(2)},
        {"Features/models/chunk03", chunk(3)},
        {"Features/models/chunk04", chunk(4)},
        {"Features/models/chunk05", chunk(5)},
        {"Features/models/chunk06", chunk(6)},
        {"Features/models/chunk07", chunk(7)},
        {"Features/models/chunk08", chunk(8)},
        {"Features/Models/lobster_antenna_L",
         [](ModelBuilder& b) {
             LobsterAntenna(b, {-0.35f, 0.55f, -1.0f}, 26);
         }},
        {"Features/Models/lobster_antenna_R",
         [](ModelBuilder& b) {
             LobsterAntenna(b, {0.35f, 0.55f, -1.0f}, 26);
         }},
        {"Features/Models/lobster_antenna_small",
         [](ModelBuilder& b) {
             LobsterAntenna(b, {0.0f, 0.5f, -1.0f}, 10);
         }},
        {"Features/Models/lobster_arm_L", [](ModelBuilder& b) { LobsterArm(b, false); }},
        {"Features/Models/lobster_arm_R", [](ModelBuilder& b) { LobsterArm(b, true); }},
        {"Features/Models/lobster_body", LobsterBody},
        {"Features/Models/lobster_claw_l", [](ModelBuilder& b) { LobsterClaw(b, false); }},
        {"Features/Models/lobster_claw_r", [](ModelBuilder& b) { LobsterClaw(b, true); }},
        {"Features/Models/lobster_foot_l", LobsterFoot},
        {"Features/Models/lobster_foot_l", LobsterFoot},
        {"Features/Models/lobster_footprint", LobsterFootprint},
        {"Features/Models/lobster_head", LobsterHead},
        {"Features/Models/lobster_leg_bottom_l", [](ModelBuilder& b) { LobsterLeg(b, false, false); }},
        {"Features/Models/lobster_leg_bottom_r", [](ModelBuilder& b) { LobsterLeg(b, true, false); }},
        {"Features/Models/lobster_leg_top_l", [](ModelBuilder& b) { LobsterLeg(b, false, true); }},
        {"Features/Models/lobster_leg_top_r", [](ModelBuilder& b) { LobsterLeg(b, true, true); }},
        {"Features/Models/lobster_tail", LobsterTail},
        {"Features/Models/lobster_tail_end", LobsterTailEnd},
        {"Features/Models/lobster_thumb_l", [](ModelBuilder& b) { LobsterThumb(b, false); }},
        {"Features/Models/lobster_thumb_r", [](ModelBuilder& b) { LobsterThumb(b, true); }},
        {"Features/Models/shark_jaw", SharkJaw},
        {"Features/Models/shark_body", SharkBody},
        {"Features/Models/shark_propeller", SharkPropeller},
        {"Features/Models/tug_boat", TugBoat},
    };
}

} // namespace

std::vector<NamedModel> BuildFeatureModels()
{
    std::vector<NamedModel> models;
    for (const FeatureRow& row : FeatureRows()) {
        ModelBuilder builder;
        row.make(builder);
        models.push_back({row.path, builder.Build()});
    }
    return models;
}

std::string ModelEntryName(std::string_view path)
{
    std::string name = UpperCase(path);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name + ".CXM";
}

} // namespace DataBuilder
