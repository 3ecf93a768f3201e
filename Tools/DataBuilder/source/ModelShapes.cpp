/*
 * Adds ready-made pieces and damage effects on top of ModelBuilder. The cylinders and the turned
 * box set the builder's placement, add one shape around the origin and then reset the placement to
 * identity, so a placement set by the caller beforehand is lost. Remains edits a finished model in
 * place, using a colour map such as Burnt or Scorched, while Rubble scatters turned boxes by
 * Noise, so a seed gives the same heap each time.
 */
#include "ModelShapes.h"

#include <cmath>
#include <numbers>

namespace DataBuilder {
namespace Shapes {

void CylinderX(ModelBuilder& b, Vec3 centre, float radius, float length, int sides, Swatch side, Swatch caps,
               ModelBuilder::Surface surface)
{
    // Built upright, then its axis turned from y to x.
    b.SetPlacement(Placement::TurnZ(-90).Then(Placement::Move({centre.x - length / 2, centre.y, centre.z})));
    b.Frustum({0, 0, 0}, radius, radius, length, sides, side, caps, surface);
    b.SetPlacement({});
}

void CylinderZ(ModelBuilder& b, Vec3 centre, float radius, float length, int sides, Swatch side, Swatch caps,
               ModelBuilder::Surface surface)
{
    // A turn of +90 about x sends +y to +z, so the side and caps follow z in the same way.
    b.SetPlacement(Placement::TurnX(90).Then(Placement::Move({centre.x, centre.y, centre.z - length / 2})));
    b.Frustum({0, 0, 0}, radius, radius, length, sides, side, caps, surface);
    b.SetPlacement({});
}

void TurnedBox(ModelBuilder& b, Vec3 centre, Vec3 size, float degrees, Swatch swatch)
{
    // Turning comes before moving, so the box spins about its own middle; the other way round it
    // would swing about the model's origin.
    b.SetPlacement(Placement::TurnY(degrees).Then(Placement::Move(centre)));
    b.Box({0, 0, 0}, size, swatch);
    b.SetPlacement({});
}

// Dark neutrals stay, warm colours go to DARK_BROWN, pale ones to GREY, and those not listed to
// DARK_GREY. A second pass can change the result again, as WHITE goes to GREY and then DARK_GREY.
Swatch Burnt(Swatch swatch)
{
    switch (swatch) {
    case Swatch::BLACK:
    case Swatch::SCORCH:
    case Swatch::ASPHALT:
        return swatch;
    case Swatch::RED:
    case Swatch::DARK_RED:
    case Swatch::ORANGE:
    case Swatch::YELLOW:
    case Swatch::GOLD:
    case Swatch::TAN:
    case Swatch::BROWN:
    case Swatch::PINK:
    case Swatch::LAVA:
    case Swatch::SAND:
        return Swatch::DARK_BROWN;
    case Swatch::WHITE:
    case Swatch::LIGHT_GREY:
    case Swatch::FOAM:
        return Swatch::GREY;
    case Swatch::DARK_BLUE:
    case Swatch::SKY_BLUE:
    case Swatch::ICE:
        return Swatch::BLACK;
    default:
        return Swatch::DARK_GREY;
    }
}

Swatch Scorched(Swatch swatch)
{
    switch (swatch) {
    case Swatch::WHITE:
    case Swatch::FOAM:
        return Swatch::LIGHT_GREY;
    case Swatch::LIGHT_GREY:
    case Swatch::SAND:
        return Swatch::GREY;
    case Swatch::GREY:
        return Swatch::DARK_GREY;
    case Swatch::RED:
    case Swatch::PINK:
        return Swatch::DARK_RED;
    case Swatch::YELLOW:
    case Swatch::ORANGE:
    case Swatch::GOLD:
    case Swatch::TAN:
        return Swatch::BROWN;
    case Swatch::BROWN:
        return Swatch::DARK_BROWN;
    case Swatch::GREEN:
    case Swatch::OLIVE:
        return Swatch::DARK_GREEN;
    case Swatch::BLUE:
    case Swatch::SKY_BLUE:
    case Swatch::CYAN:
    case Swatch::PURPLE:
        return Swatch::DARK_BLUE;
    default:
        // Swatches not named above are already dark or have no darker partner here and stay as
        // they are, except DARK_BLUE, which turns BLACK.
        return swatch == Swatch::DARK_BLUE ? Swatch::BLACK : swatch;
    }
}

float Noise(Vec3 p, float step, uint32_t seed)
{
    const auto cell = [step](float v) {
        // Rounds to the nearest grid point: with step 0.5, both 0.9 and 1.1 give cell 2, but 1.3
        // gives 3. Step must not be zero.
        return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v / step)));
    };
    uint32_t h =
        seed * 0x9E3779B1u ^ cell(p.x) * 0x85EBCA77u ^ cell(p.y) * 0xC2B2AE3Du ^ cell(p.z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// The order matters: colours are changed before the floor is added, so the floor keeps its own
// swatch. The cut leaves the shell open at the top, which is why the floor inside can be seen.
void Remains(ModelBuilder& b, float height, Swatch (*recolour)(Swatch), float floorHeight, Swatch floor)
{
    b.Remove(ModelBuilder::Surface::GLOW);
    b.Clip({0, 1, 0}, height);
    b.Recolour(recolour);
    b.CoverGround(floorHeight, floor);
}

void Rubble(ModelBuilder& b, Vec3 centre, float radius, float height, int blocks, Swatch swatch,
            uint32_t seed)
{
    for (int i = 0; i < blocks; ++i) {
        // Each block has an equal slice of the circle and strays from its place by at most half a
        // slice.
        const float a =
            2 * std::numbers::pi_v<float> *
            (static_cast<float>(i) + 0.5f * Noise({1, 0, 0}, 1, seed + static_cast<uint32_t>(i))) /
            static_cast<float>(blocks);
        const float r =
            radius * (0.25f + 0.6f * std::fabs(Noise({0, 1, 0}, 1, seed + 3 * static_cast<uint32_t>(i))));
        const float size = 0.35f + 0.5f * std::fabs(Noise({0, 0, 1}, 1, seed + 7 * static_cast<uint32_t>(i)));
        // A block is size * height * 0.6 tall and its middle sits at half that, so its underside
        // rests on centre.y: size 0.5 and height 2 give a block 0.6 tall, centred 0.3 up.
        const Vec3 at{centre.x + r * std::cos(a), centre.y + size * height * 0.3f,
                      centre.z + r * std::sin(a)};
        const Swatch colour = i % 3 == 0 ? Scorched(swatch) : swatch;
        TurnedBox(b, at, {size * 1.2f, size * height * 0.6f, size}, 37.0f * static_cast<float>(i + seed % 5),
                  colour);
    }
}

} // namespace Shapes
} // namespace DataBuilder
