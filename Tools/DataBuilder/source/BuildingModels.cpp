/*
 * Builds the building models out of simple solids, each building in four states from intact to
 * rubble. A maker function draws one intact building into a ModelBuilder; AddStages runs it afresh
 * for each state, measures the first result and then cuts, recolours and litters the others.
 * Makers therefore have to give the same shapes on every run, and they steer the damage through
 * what they use: GLASS turns black and GLOW surfaces vanish. BuildBuildingModels walks the table
 * that pairs prop rows with makers, and a compile-time check keeps table and rows in step. Heights
 * start at y 0, the ground.
 */
#include "DataBuilder/BuildingModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "DataBuilder/ModelKit.h"
#include "ModelShapes.h"
#include "PropRowModels.h"

namespace DataBuilder {
namespace {

using S = Swatch;
using Surface = ModelBuilder::Surface;
namespace PropRows = ZarvoLib::PropRows;
using Shapes::CylinderX;
using Shapes::CylinderZ;

// Window glass on every building, so damage can find it; no wall uses it.
constexpr Swatch GLASS = S::SKY_BLUE;

// Mostly used to lay a thin shell just outside a wall, so that the two surfaces do not coincide
// and flicker. The rectangle grows on all four sides.
Rect Grow(Rect r, float by)
{
    return {r.x0 - by, r.x1 + by, r.z0 - by, r.z1 + by};
}

float MidX(Rect r)
{
    return (r.x0 + r.x1) / 2;
}

float MidZ(Rect r)
{
    return (r.z0 + r.z1) / 2;
}

void Walls(ModelBuilder& b, Rect r, float bottom, float top, Swatch wall, Swatch roof)
{
    // The same rectangle below and above gives upright walls; the second swatch colours the flat
    // top. Makers that set a gable on it pass the wall colour twice.
    b.Block(bottom, r, top, r, wall, roof);
}

// A band of glass round the walls in every storey.
void Bands(ModelBuilder& b, Rect r, float bottom, float storey, int floors, float fraction = 0.5f)
{
    for (int i = 0; i < floors; ++i) {
        // A band starts at 30% of its storey. With bottom 0, storey 5 and fraction 0.6 it runs
        // from 1.5 to 4.5, and on the next floor from 6.5 to 9.5. A fraction above 0.7 would run
        // into the next storey.
        const float y = bottom + static_cast<float>(i) * storey + storey * 0.3f;
        // A solid block through the whole building, of which only the 0.05 outside the walls
        // shows.
        b.Block(y, Grow(r, 0.05f), y + storey * fraction, Grow(r, 0.05f), GLASS, GLASS);
    }
}

// Rows of single windows on the four walls, one row per storey.
void Windows(ModelBuilder& b, Rect r, float bottom, float storey, int floors, float spacing = 2.5f,
             float width = 1.1f, Swatch glass = GLASS)
{
    for (int f = 0; f < floors; ++f) {
        // The centre of the window. A storey of 2.8 puts it at 1.54 with a height of 1.26, so the
        // glass spans 0.91 to 2.17.
        const float y = bottom + static_cast<float>(f) * storey + storey * 0.55f;
        const float h = storey * 0.45f;
        // Spacing is a wish: the count is rounded down, with at least one window, and the windows
        // are then spread evenly. A wall of 11 with spacing 2.6 gets 4 windows, 2.75 apart, the
        // first 1.375 from the corner.
        const int alongX = std::max(1, static_cast<int>((r.x1 - r.x0) / spacing));
        const int alongZ = std::max(1, static_cast<int>((r.z1 - r.z0) / spacing));
        for (int i = 0; i < alongX; ++i) {
            const float x =
                r.x0 + (static_cast<float>(i) + 0.5f) * (r.x1 - r.x0) / static_cast<float>(alongX);
            // The box is centred on the wall's plane, so half of its 0.12 depth stands out and the
            // rest is hidden in the wall.
            for (float z : {r.z0, r.z1})
                b.Box({x, y, z}, {width, h, 0.12f}, glass);
        }
        for (int i = 0; i < alongZ; ++i) {
            const float z =
                r.z0 + (static_cast<float>(i) + 0.5f) * (r.z1 - r.z0) / static_cast<float>(alongZ);
            for (float x : {r.x0, r.x1})
                b.Box({x, y, z}, {0.12f, h, width}, glass);
        }
    }
}

// A gable roof over r with its ridge along the longer side.
void GableRoof(ModelBuilder& b, Rect r, float bottom, float height, Swatch roof, float overhang = 0.35f)
{
    // The eaves reach past the walls by the overhang, while the ridge ends are pulled back by the
    // same amount and sit above the end walls. The shed's walls span x -2.8 to 2.8 with overhang
    // 0.25, so its eaves reach 3.05 and its ridge 2.8.
    const Rect o = Grow(r, overhang);
    // A square building counts as long in x.
    const bool alongX = r.x1 - r.x0 >= r.z1 - r.z0;
    const Rect ridge = alongX ? Rect{o.x0 + overhang, o.x1 - overhang, MidZ(r), MidZ(r)}
                              : Rect{MidX(r), MidX(r), o.z0 + overhang, o.z1 - overhang};
    // The upper rectangle has no width across the ridge, which closes the block to an edge.
    b.Block(bottom, o, bottom + height, ridge, roof, roof);
}

// A parapet round a flat roof, with air-conditioning boxes and a vent on it.
void RoofTop(ModelBuilder& b, Rect r, float y, Swatch trim, uint32_t seed)
{
    // The thickness of the parapet, which lies inside r and rises 0.6 above the roof.
    const float t = 0.3f;
    b.Box({MidX(r), y + 0.3f, r.z0 + t / 2}, {r.x1 - r.x0, 0.6f, t}, trim);
    b.Box({MidX(r), y + 0.3f, r.z1 - t / 2}, {r.x1 - r.x0, 0.6f, t}, trim);
    b.Box({r.x0 + t / 2, y + 0.3f, MidZ(r)}, {t, 0.6f, r.z1 - r.z0}, trim);
    b.Box({r.x1 - t / 2, y + 0.3f, MidZ(r)}, {t, 0.6f, r.z1 - r.z0}, trim);
    // Half the roof's size less 1.5, the farthest a box centre moves from the middle while the
    // noise stays within -1 to 1. The roof has to be more than 3 wide and deep for this to stay
    // positive.
    const float w = (r.x1 - r.x0) / 2 - 1.5f, d = (r.z1 - r.z0) / 2 - 1.5f;
    for (int i = 0; i < 3; ++i) {
        // The position depends on the index and the caller's fixed seed, so the boxes stand in the
        // same place in each of the building's stages.
        const float x = MidX(r) + w * Shapes::Noise({static_cast<float>(i), 0, 0}, 1, seed);
        const float z = MidZ(r) + d * Shapes::Noise({0, 0, static_cast<float>(i)}, 1, seed);
        b.Box({x, y + 0.45f, z}, {1.4f, 0.9f, 1.0f}, S::LIGHT_GREY);
    }
    b.Frustum({MidX(r) - w * 0.5f, y, MidZ(r) + d * 0.4f}, 0.3f, 0.3f, 1.2f, 6, S::GREY, S::DARK_GREY);
}

// A panel with a few blocks for letters, its face towards -z or +z (facing).
void Sign(ModelBuilder& b, Vec3 centre, float width, float height, float facing, Swatch panel, Swatch letters,
          bool glowing = false)
{
    b.Box(centre, {width, height, 0.25f}, panel);
    // About one letter per 0.9 of width, at least two. A panel 6 wide gets 6 letters, one per unit
    // and 0.6 wide.
    const int count = std::max(2, static_cast<int>(width / 0.9f));
    for (int i = 0; i < count; ++i) {
        const float x =
            centre.x - width / 2 + (static_cast<float>(i) + 0.5f) * width / static_cast<float>(count);
        // The offset puts the letters in front of the panel: they span 0.11 to 0.19 from its
        // centre, and the panel ends at 0.125. A facing other than 1 or -1 would scale that gap.
        b.Box({x, centre.y, centre.z + facing * 0.15f},
              {width / static_cast<float>(count) * 0.6f, height * 0.6f, 0.08f}, letters,
              glowing ? Surface::GLOW : Surface::SOLID);
    }
}

// A striped awning along the -z wall of r.
void Awning(ModelBuilder& b, Rect r, float y, Swatch a, Swatch c)
{
    // Stripes are about one unit wide, at least two. Only the x range and z0 of r are used.
    const int stripes = std::max(2, static_cast<int>((r.x1 - r.x0) / 1.0f));
    const float w = (r.x1 - r.x0) / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x = r.x0 + w * static_cast<float>(i);
        // The lower edge hangs 0.9 below y and about 1.5 in front of the wall, and the block leans
        // in to meet the wall at y. The first stripe takes the swatch c, the next a.
        b.Block(y - 0.9f, {x, x + w, r.z0 - 1.5f, r.z0 - 1.4f}, y, {x, x + w, r.z0 - 0.1f, r.z0},
                i % 2 ? a : c, i % 2 ? a : c);
    }
}

void Door(ModelBuilder& b, float x, float z, float width, float height, Swatch swatch)
{
    // Half the height as centre puts the foot at y 0, whatever the floor of the building. Callers
    // pass a z just in front of the wall.
    b.Box({x, height / 2, z}, {width, height, 0.14f}, swatch);
}

void Columns(ModelBuilder& b, float x0, float x1, float z, float height, int count, Swatch swatch)
{
    for (int i = 0; i < count; ++i) {
        // The first column stands on x0 and the last on x1, so count has to be at least 2; with 1
        // the division would be 0 by 0. From -2.4 to 2.4, four columns stand 1.6 apart.
        const float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(count - 1);
        b.Frustum({x, 0, z}, 0.4f, 0.35f, height, 8, swatch, swatch);
    }
}

// A round tower or tank of the given radius (a prism of many sides).
void Round(ModelBuilder& b, Vec3 base, float radius, float height, Swatch side, Swatch cap, int sides = 16)
{
    // Equal radii below and above make the frustum a straight prism.
    b.Frustum(base, radius, radius, height, sides, side, cap);
}

// Shops and offices.
void GeneralStore(ModelBuilder& b)
{
    // The two parts meet at x 0.5; the low one stops 2 short of the taller one's front.
    const Rect low{-7.5f, 0.5f, -3.5f, 5}, high{0.5f, 8.5f, -5.5f, 5};
    Walls(b, low, 0, 4.5f, S::TAN, S::GREY);
    Walls(b, high, 0, 6, S::WHITE, S::GREY);
    Windows(b, low, 0, 4.5f, 1, 2.4f, 1.6f);
    // Starts at height 3, so this row of windows is above the shop front drawn next.
    Windows(b, high, 3, 3, 1, 2.2f);
    b.Box({4.5f, 1.4f, -5.55f}, {6, 2.6f, 0.12f}, GLASS); // shop front
    Awning(b, {1, 8, -5.5f, 5}, 3.2f, S::RED, S::WHITE);
    Sign(b, {4.5f, 5.2f, -5.65f}, 6, 1.1f, -1, S::DARK_GREEN, S::WHITE);
    RoofTop(b, high, 6, S::LIGHT_GREY, 11);
    RoofTop(b, low, 4.5f, S::BROWN, 12);
    Door(b, -3, -3.55f, 1.2f, 2.2f, S::BROWN);
}

void CornerStore(ModelBuilder& b)
{
    const Rect r{-10.25f, 10.25f, -6, 6};
    Walls(b, r, 0, 7, S::DARK_RED, S::GREY);
    // The glass block is narrower than the walls in x but 0.05 deeper in z. Its ends stay buried
    // in the walls, and it shows as a shop window at front and back.
    b.Block(0.3f, Grow({-9.5f, 9.5f, -6, 6}, 0.05f), 3, Grow({-9.5f, 9.5f, -6, 6}, 0.05f), GLASS, GLASS);
    Windows(b, r, 3.5f, 3.5f, 1, 2.2f, 1.2f);
    Awning(b, {-9.5f, 9.5f, -6, 6}, 3.4f, S::GREEN, S::WHITE);
    Sign(b, {0, 4.4f, -6.2f}, 8, 0.9f, -1, S::YELLOW, S::DARK_RED);
    RoofTop(b, r, 7, S::GREY, 21);
}

void Office(ModelBuilder& b)
{
    const Rect r{-8, 8, -8, 8};
    // The walls are 0.2 inside r, leaving room for the corner posts. The roof edge below uses the
    // full r and so stands out over the walls.
    Walls(b, {-7.8f, 7.8f, -7.8f, 7.8f}, 0, 18, S::LIGHT_GREY, S::GREY);
    // Five storeys of 3.5 from 0.5 up: the last band ends at about 17.5, just under the roof at
    // 18.
    Bands(b, {-7.8f, 7.8f, -7.8f, 7.8f}, 0.5f, 3.5f, 5, 0.55f);
    for (float x : {-7.9f, 7.9f})
        for (float z : {-7.9f, 7.9f})
            b.Box({x, 9, z}, {0.6f, 18, 0.6f}, S::WHITE);
    RoofTop(b, r, 18, S::WHITE, 31);
    // The mast counts towards the building's height, which AddStages uses to choose where the
    // collapsed stage breaks.
    b.Frustum({3, 18, 3}, 0.12f, 0.05f, 5, 4, S::DARK_GREY, S::DARK_GREY);
    b.Box({0, 1.3f, -8}, {4, 2.6f, 0.3f}, S::DARK_GREY);
}

void Mall(ModelBuilder& b)
{
    const Rect r{-15, 15, -9, 9};
    Walls(b, r, 0, 8, S::SAND, S::LIGHT_GREY);
    b.Box({0, 0.2f, -9}, {30, 0.4f, 0.3f}, S::GREY);
    // One storey of 8 with fraction 0.35 gives a single band from 2.4 to 5.2.
    Bands(b, {-15, 15, -9, 9}, 0, 8, 1, 0.35f);
    // The entrance: a glass box under a canopy, the name over it.
    b.Box({0, 2.5f, -9.2f}, {8, 5, 1}, GLASS);
    b.Box({0, 5.2f, -9.6f}, {10, 0.4f, 2}, S::WHITE);
    Sign(b, {0, 6.6f, -9.2f}, 9, 1.4f, -1, S::PURPLE, S::WHITE, true);
    // Four skylights, 6 apart, from x -11 to 9.5. Their tops are 0.5 smaller on each side, so the
    // sides slope.
    for (int i = 0; i < 4; ++i)
        b.Block(8, {-11.0f + 6.0f * static_cast<float>(i), -8.5f + 6.0f * static_cast<float>(i), -4, 4}, 9.2f,
                {-10.5f + 6.0f * static_cast<float>(i), -9.0f + 6.0f * static_cast<float>(i), -3.5f, 3.5f},
                GLASS,
                GLASS); // skylights
    RoofTop(b, r, 8, S::SAND, 41);
}

void LocalMart(ModelBuilder& b)
{
    const Rect r{-9, 9, -6, 6};
    Walls(b, r, 0, 5.5f, S::WHITE, S::GREY);
    b.Box({0, 1.6f, -6.05f}, {12, 2.8f, 0.12f}, GLASS);
    // Slightly wider than the 18 of the walls, so the fascia wraps round the corners by 0.1.
    b.Box({0, 4.3f, -6.2f}, {18.2f, 1.2f, 0.4f}, S::ORANGE);
    Sign(b, {0, 4.3f, -6.45f}, 8, 0.8f, -1, S::ORANGE, S::WHITE, true);
    Door(b, 7, -6.08f, 1.6f, 2.3f, S::DARK_GREY);
    RoofTop(b, r, 5.5f, S::LIGHT_GREY, 51);
}

void TackleShop(ModelBuilder& b)
{
    const Rect r{-4.6f, 4.6f, -3.6f, 3.6f};
    Walls(b, r, 0, 3.2f, S::BROWN, S::BROWN);
    GableRoof(b, r, 3.2f, 1.4f, S::DARK_GREEN);
    Windows(b, r, 0, 3.2f, 1, 3);
    Door(b, 0, -3.65f, 1.2f, 2.2f, S::DARK_BROWN);
    // A big fish on the sign.
    b.Box({0, 3.6f, -4.0f}, {4, 1.2f, 0.2f}, S::WHITE);
    b.Sphere({-0.2f, 3.6f, -4.15f}, {1.2f, 0.4f, 0.1f}, 8, 4, S::BLUE);
    b.Block(3.3f, {0.9f, 1.0f, -4.2f, -4.1f}, 3.9f, {1.0f, 1.5f, -4.2f, -4.1f}, S::BLUE, S::BLUE);
}

// Houses.
void House(ModelBuilder& b, Rect r, int floors, Swatch wall, Swatch roof, Swatch trim)
{
    // Storeys are 2.8 high, so three floors put the eaves at 8.4.
    const float storey = 2.8f, top = storey * static_cast<float>(floors);
    Walls(b, r, 0, top, wall, wall);
    Windows(b, r, 0, storey, floors, 2.6f, 1.0f);
    // Deeper houses get higher roofs: a shorter side of 9 gives 1.2 + 1.08 = 2.28.
    GableRoof(b, r, top, 1.2f + 0.12f * (std::min(r.x1 - r.x0, r.z1 - r.z0)), roof);
    Door(b, MidX(r), r.z0 - 0.02f, 1.1f, 2.2f, trim);
    // Runs from the eaves to 3 above them. It tops the ridge as long as the shorter side is under
    // 15, where the roof's height would reach 3 as well.
    b.Box({r.x1 - 1.5f, top + 1.5f, MidZ(r) + 1}, {0.8f, 3, 0.8f}, S::DARK_RED); // chimney
}

void SmallHouse(ModelBuilder& b)
{
    House(b, {-5.5f, 5.5f, -4.5f, 4.5f}, 1, S::WHITE, S::DARK_RED, S::BLUE);
    b.Box({0, 0.1f, -5}, {2.5f, 0.2f, 1}, S::GREY);
}

void LargeHouse(ModelBuilder& b)
{
    // The house itself ends at x 3, where the lower garage begins, so the two share that wall
    // line.
    House(b, {-7.5f, 3, -5.5f, 5.5f}, 2, S::TAN, S::DARK_GREY, S::WHITE);
    Walls(b, {3, 7.5f, -5.5f, 2}, 0, 3, S::TAN, S::TAN); // garage
    // This part is deeper than wide, so its ridge runs along z, towards the front.
    GableRoof(b, {3, 7.5f, -5.5f, 2}, 3, 1.2f, S::DARK_GREY, 0.2f);
    b.Box({5.25f, 1.2f, -5.55f}, {3.2f, 2.4f, 0.12f}, S::WHITE);
}

void ApartmentBlock(ModelBuilder& b)
{
    const Rect r{-9, 9, -7, 7};
    Walls(b, r, 0, 20, S::SAND, S::GREY);
    Windows(b, r, 0, 3.2f, 6, 2.4f, 1.3f);
    // One slab for each storey above the ground floor, with its underside on the floor line: 3.2,
    // 6.4 and up to 16.
    for (int f = 1; f < 6; ++f)
        b.Box({0, 3.2f * static_cast<float>(f) + 0.1f, -7.6f}, {14, 0.2f, 1.2f}, S::WHITE); // balconies
    RoofTop(b, r, 20, S::LIGHT_GREY, 91);
    Round(b, {4, 20, 3}, 1.5f, 2.5f, S::BROWN, S::DARK_BROWN, 10); // water tank
    b.Box({0, 1.3f, -7.05f}, {2.4f, 2.6f, 0.2f}, S::DARK_GREY);
}

void Mansion(ModelBuilder& b)
{
    // The main body ends at z 2.8 and the portico goes on to z 7: this building's front is towards
    // +z, unlike the shops, whose signs face -z.
    const Rect wing{-10.8f, 10.8f, -6.8f, 2.8f};
    Walls(b, wing, 0, 7, S::WHITE, S::WHITE);
    Windows(b, wing, 0, 3.5f, 2, 2.6f, 1.2f);
    GableRoof(b, wing, 7, 3, S::DARK_GREY);
    // A portico of columns under a pediment at the front.
    b.Box({0, 0.2f, 4.8f}, {5.6f, 0.4f, 4}, S::LIGHT_GREY);
    Columns(b, -2.4f, 2.4f, 6.4f, 6, 4, S::WHITE);
    b.Box({0, 6.3f, 4.8f}, {5.8f, 0.6f, 4.2f}, S::WHITE);
    // The top rectangle has no width in x, so the block closes to a ridge along z and shows a
    // triangle at the front. Columns, beam and pediment stack at 6, 6.6 and 8.4.
    b.Block(6.6f, {-2.9f, 2.9f, 2.6f, 7}, 8.4f, {0, 0, 2.6f, 7}, S::WHITE, S::WHITE);
    Door(b, 0, 2.85f, 1.6f, 3, S::DARK_BROWN);
}

void BowlingAlley(ModelBuilder& b)
{
    const Rect r{-13, 13, -7, 7};
    Walls(b, r, 0, 6.5f, S::CYAN, S::LIGHT_GREY);
    b.Box({0, 5.6f, -7.1f}, {26, 1.4f, 0.3f}, S::PURPLE);
    Sign(b, {-5, 5.6f, -7.3f}, 10, 0.9f, -1, S::PURPLE, S::YELLOW, true);
    b.Box({6, 1.4f, -7.05f}, {6, 2.6f, 0.12f}, GLASS);
    // A giant pin on the roof.
    b.Frustum({4, 6.5f, 1}, 0.8f, 1.3f, 2.0f, 10, S::WHITE, S::WHITE);
    // Starts at 8.5, where the piece below ends, and with the same radius. It ends at 10.1, and
    // the head sphere reaches down to 9.8, so the neck has no gap.
    b.Frustum({4, 8.5f, 1}, 1.3f, 0.55f, 1.6f, 10, S::WHITE, S::WHITE);
    b.Frustum({4, 9.6f, 1}, 0.62f, 0.62f, 0.4f, 10, S::RED, S::RED);
    b.Sphere({4, 10.6f, 1}, {0.7f, 0.8f, 0.7f}, 10, 5, S::WHITE);
    RoofTop(b, r, 6.5f, S::LIGHT_GREY, 111);
}

void Hotel(ModelBuilder& b)
{
    const Rect r{-8, 8, -6, 6};
    Walls(b, {-7.5f, 7.5f, -5.5f, 5.5f}, 0, 30, S::WHITE, S::GREY);
    // Eight storeys of 3.2 begin on top of the ground floor at 3.5; the last band ends near 28.5,
    // below the roof at 30.
    Bands(b, {-7.5f, 7.5f, -5.5f, 5.5f}, 3.5f, 3.2f, 8, 0.5f);
    // The ground floor is 0.5 wider than the tower on each side and forms a base round it.
    Walls(b, r, 0, 3.5f, S::GOLD, S::GOLD);
    b.Box({0, 3.7f, -7}, {6, 0.3f, 3}, S::DARK_RED); // entrance canopy
    // Its centre is above the roof at 30, so the sign rises behind no wall and over the roof's 0.6
    // parapet.
    Sign(b, {0, 30.9f, -5.6f}, 8, 1.6f, -1, S::DARK_BLUE, S::GOLD, true);
    RoofTop(b, {-7.5f, 7.5f, -5.5f, 5.5f}, 30, S::GREY, 121);
}

void GasStation(ModelBuilder& b)
{
    const Rect shop{-9, -2, -5, 5};
    Walls(b, shop, 0, 4, S::WHITE, S::GREY);
    b.Box({-5.5f, 1.4f, -5.05f}, {5, 2.4f, 0.12f}, GLASS);
    b.Box({-5.5f, 3.6f, -5.15f}, {7, 0.8f, 0.3f}, S::RED);
    // The canopy on four columns over the pumps.
    for (float x : {0.5f, 7.5f})
        for (float z : {-3.5f, 3.5f})
            b.Box({x, 2.5f, z}, {0.5f, 5, 0.5f}, S::LIGHT_GREY);
    b.Box({4, 5.2f, 0}, {10, 0.6f, 10}, S::WHITE);
    // Thinner than the white slab but 0.05 wider on each side, so it shows as a red stripe round
    // the canopy's edge.
    b.Box({4, 5.2f, 0}, {10.1f, 0.3f, 10.1f}, S::RED);
    b.Box({4, 0.1f, 0}, {6, 0.2f, 2}, S::LIGHT_GREY);
    for (float x : {2.5f, 5.5f})
        b.Box({x, 1.0f, 0}, {0.8f, 1.8f, 0.6f}, S::RED);
    b.Frustum({-8, 0, 4}, 0.15f, 0.15f, 7, 6, S::GREY, S::GREY); // price pole
    // Centred on the pole's top end at height 7.
    Sign(b, {-8, 7, 4}, 2.4f, 1.6f, -1, S::RED, S::WHITE, true);
}

void LifeguardHut(ModelBuilder& b)
{
    for (float x : {-2, 2})
        for (float z : {-2, 2})
            b.Box({x, 1.5f, z}, {0.3f, 3, 0.3f}, S::WHITE);
    // The platform's top is at 3.225, so the hut, which starts at 3.2, sinks in slightly and
    // leaves no gap.
    b.Box({0, 3.1f, 0}, {5, 0.25f, 5}, S::TAN);
    const Rect hut{-1.8f, 1.8f, -1.2f, 1.8f};
    Walls(b, hut, 3.2f, 5.2f, S::WHITE, S::WHITE);
    b.Box({0, 4.4f, -1.25f}, {2.6f, 0.9f, 0.12f}, GLASS);
    GableRoof(b, hut, 5.2f, 0.9f, S::RED);
    b.Box({0, 4.1f, 1.9f}, {1.2f, 0.4f, 0.1f}, S::RED);
    b.Block(0, {-0.5f, 0.5f, -2.5f, -2.4f}, 3.2f, {-0.5f, 0.5f, -2.4f, -1.2f}, S::TAN, S::TAN); // ramp
}

// A half cylinder along z (or x) standing on the ground, squashed to the given height.
void Vault(ModelBuilder& b, Rect r, float height, bool alongZ, Swatch side, Swatch ends)
{
    // The cylinder's axis lies on the ground, so its lower half is below y 0 until the clip.
    if (alongZ)
        CylinderZ(b, {MidX(r), 0, MidZ(r)}, (r.x1 - r.x0) / 2, r.z1 - r.z0, 16, side, ends);
    else
        CylinderX(b, {MidX(r), 0, MidZ(r)}, (r.z1 - r.z0) / 2, r.x1 - r.x0, 16, side, ends);
    // Half the width across the vault, the cylinder's height before squashing.
    const float radius = alongZ ? (r.x1 - r.x0) / 2 : (r.z1 - r.z0) / 2;
    // Transform acts on all that the builder holds so far, so a vault has to be the first thing a
    // maker draws. The small hangar has radius 12 and height 10 and is scaled by 10/12.
    b.Transform(Placement::Scale({1, height / radius, 1}));
    // Clip keeps the points whose product with the normal is at most the given distance: -y <= 0
    // leaves the part above the ground.
    b.Clip({0, -1, 0}, 0);
}

void SmallHangar(ModelBuilder& b)
{
    // Comes first, because the vault's squashing and clipping would also change parts drawn
    // earlier.
    Vault(b, {-12, 12, -10, 10}, 10, true, S::LIGHT_GREY, S::GREY);
    b.Box({0, 3.5f, -10.05f}, {14, 7, 0.2f}, S::DARK_GREY);
    for (int i = 0; i < 3; ++i)
        b.Box({-5.0f + 5.0f * static_cast<float>(i), 4, -10.15f}, {0.1f, 7.8f, 0.1f}, S::GREY);
    Sign(b, {0, 8.3f, -10.1f}, 5, 0.8f, -1, S::BLUE, S::WHITE);
}

void Barracks(ModelBuilder& b)
{
    // Radius and height are both 5 here, so this vault keeps a true half circle.
    Vault(b, {-10, 10, -5, 5}, 5, false, S::OLIVE, S::OLIVE);
    for (float x : {-10.05f, 10.05f})
        b.Box({x, 1.1f, 0}, {0.2f, 2.2f, 1.4f}, S::DARK_GREEN);
    for (int i = 0; i < 5; ++i)
        for (float z : {-3.6f, 3.6f})
            b.Box({-8.0f + 4.0f * static_cast<float>(i), 2.2f, z * 1.05f}, {1.2f, 0.7f, 0.3f}, GLASS);
}

void LargeHangar(ModelBuilder& b)
{
    CylinderX(b, {0, 0, 0}, 13, 36, 18, S::GREY, S::LIGHT_GREY);
    // The half cylinder of radius 13 is flattened to a height of 6. Scale, clip and move go in
    // this order: moved up first, the clip at y 0 would no longer cut it in half.
    b.Transform(Placement::Scale({1, 6.0f / 13, 1}));
    b.Clip({0, -1, 0}, 0);
    b.Transform(Placement::Move({0, 8, 0}));
    // Drawn after the transforms, so the walls keep their place and carry the roof, which now
    // spans 8 to 14.
    Walls(b, {-18, 18, -13, 13}, 0, 8, S::LIGHT_GREY, S::LIGHT_GREY);
    b.Box({0, 4.5f, -13.05f}, {26, 9, 0.2f}, S::DARK_GREY);
    for (int i = 0; i < 5; ++i)
        b.Box({-10.4f + 5.2f * static_cast<float>(i), 4.5f, -13.15f}, {0.12f, 9, 0.12f}, S::GREY);
    // The band also crosses the front, but the door stands 0.1 further out and covers it there.
    Bands(b, {-18, 18, -13, 13}, 0, 8, 1, 0.2f);
}

void Motel(ModelBuilder& b)
{
    const Rect r{-14, 14, -3, 4};
    Walls(b, r, 0, 5.6f, S::SAND, S::DARK_RED);
    b.Box({0, 2.9f, -3.6f}, {28, 0.2f, 1.4f}, S::WHITE); // walkway
    for (int i = 0; i < 10; ++i) {
        // Ten rooms of 2.8 fill the front of 28, the first centre half a room from the corner:
        // -12.6, then up to 12.6.
        const float x = -12.6f + 2.8f * static_cast<float>(i);
        for (float y : {0.0f, 2.9f}) {
            // Room colours alternate along the row, while both floors of a column match.
            b.Box({x, y + 1.1f, -3.05f}, {1.0f, 2.1f, 0.12f}, i % 2 ? S::BLUE : S::ORANGE);
            b.Box({x + 1.0f, y + 1.6f, -3.05f}, {0.8f, 0.8f, 0.12f}, GLASS);
        }
    }
    GableRoof(b, r, 5.6f, 1.2f, S::DARK_RED);
    b.Box({13, 3.5f, -3.8f}, {0.3f, 7, 0.3f}, S::GREY);
    Sign(b, {13, 6.5f, -3.9f}, 2.6f, 1.2f, -1, S::RED, S::YELLOW, true);
}

void ControlTower(ModelBuilder& b)
{
    Walls(b, {-4, 4, -4, 4}, 0, 4, S::LIGHT_GREY, S::GREY);
    // The pieces stack without gaps: shaft 4 to 22, flare to 23, glass cab to 26, cap to 26.8 and
    // mast to 28. A change in one height has to be carried on to those above it.
    b.Frustum({0, 4, 0}, 2.2f, 1.8f, 18, 8, S::WHITE, S::WHITE);
    b.Frustum({0, 22, 0}, 2.6f, 3.8f, 1.0f, 8, S::GREY, S::GREY);
    b.Frustum({0, 23, 0}, 3.8f, 3.5f, 3, 8, GLASS, GLASS);
    b.Frustum({0, 26, 0}, 3.8f, 1.0f, 0.8f, 8, S::DARK_GREY, S::DARK_GREY);
    b.Frustum({0, 26.8f, 0}, 0.1f, 0.05f, 1.2f, 4, S::RED, S::RED);
    // The lamp is a glowing surface, so it is gone from the first damaged stage on.
    b.Box({0, 28.05f, 0}, {0.3f, 0.3f, 0.3f}, S::RED, Surface::GLOW);
}

void Terminal(ModelBuilder& b)
{
    const Rect r{-20, 20, -8, 8};
    Walls(b, r, 0, 10, S::LIGHT_GREY, S::WHITE);
    Bands(b, r, 0, 5, 2, 0.6f);
    // The slab lies from 10 to 11.2 and reaches 0.5 past the walls; the roof edge below starts on
    // its top.
    b.Box({0, 10.6f, 0}, {41, 1.2f, 17}, S::WHITE); // overhanging roof
    Sign(b, {0, 8.2f, -8.2f}, 14, 1.2f, -1, S::BLUE, S::WHITE, true);
    b.Box({12, 4.5f, 7.5f}, {2.5f, 2.5f, 1.2f}, S::GREY); // jet bridge stub
    RoofTop(b, {-19, 19, -7.5f, 7.5f}, 11.2f, S::LIGHT_GREY, 201);
}

// An airliner parked nose towards -z: fuselage, wings with engines, tail.
void Airliner(ModelBuilder& b, Swatch body, Swatch stripe, bool wrecked)
{
    // The height of the fuselage's axis and its radius; wings, engines and tail are placed
    // relative to them.
    const float y = 2.4f, r = 1.75f;
    if (wrecked)
        CylinderZ(b, {0, y, -2.25f}, r, 19.5f, 12, body, body);
    else
        CylinderZ(b, {0, y, -0.5f}, r, 21, 12, body, body);
    if (!wrecked) {
        // A frustum rises along y, so turning it by -90 degrees points it towards -z. The turn
        // comes first and the move carries it to the fuselage's front end; the other way round,
        // the offset would be turned too.
        b.SetPlacement(Placement::TurnX(-90).Then(Placement::Move({0, y, -11})));
        b.Frustum({0, 0, 0}, r, 0.3f, 1.0f, 12, body, S::DARK_GREY);
        b.SetPlacement(Placement::TurnX(90).Then(Placement::Move({0, y, 10})));
        b.Frustum({0, 0, 0}, r, 0.5f, 2.0f, 12, body, body);
        // Back to the plain axes, or the fin and all later parts would be turned like the tail
        // cone.
        b.SetPlacement({});
        b.Block(y + 0.5f, {-0.15f, 0.15f, 8.5f, 11.2f}, y + 5, {-0.12f, 0.12f, 10.6f, 11.8f}, stripe,
                stripe); // fin
        b.Block(y, {-5, 5, 9.5f, 11.3f}, y + 0.2f, {-5, 5, 10, 11.5f}, body, body); // tailplane
    }
    b.Box({0, y + 0.5f, -0.5f}, {2 * r + 0.05f, 0.3f, 20}, stripe); // window line
    // The intact wing is one block from tip to tip through the fuselage. On the wreck only the +x
    // half remains.
    b.Block(y - 0.7f, {wrecked ? 1.5f : -12, 12, -2, 2}, y - 0.4f, {wrecked ? 1.5f : -12, 12, -1.2f, 1.6f},
            S::LIGHT_GREY, S::LIGHT_GREY);
    for (float x : {-6.0f, 6.0f}) {
        // The engine on the side of the broken wing is left out.
        if (wrecked && x < 0)
            continue;
        CylinderZ(b, {x, y - 1.3f, -0.6f}, 0.75f, 3, 10, S::GREY, S::DARK_GREY);
    }
    // The stump of the broken wing, up to x -5.
    if (wrecked)
        b.Block(y - 0.7f, {-5, -1.5f, -1.8f, 1.5f}, y - 0.4f, {-5, -1.5f, -1.2f, 1.0f}, S::LIGHT_GREY,
                S::LIGHT_GREY);
    // The negative z is the nose gear, a narrow strut; the other stands for both main wheels with
    // one wide block.
    for (float z : {-9.0f, 1.5f})
        b.Box({0, 0.5f, z}, {z < 0 ? 0.3f : 3.2f, 1.0f, 0.4f}, S::DARK_GREY); // gear
}

void Fighter(ModelBuilder& b)
{
    CylinderZ(b, {0, 1.8f, -1}, 0.9f, 16, 10, S::GREY, S::DARK_GREY);
    // The fuselage ends at z -9; the cone turned towards -z carries it to -10 and closes to a
    // point.
    b.SetPlacement(Placement::TurnX(-90).Then(Placement::Move({0, 1.8f, -9})));
    b.Frustum({0, 0, 0}, 0.9f, 0.0f, 1.0f, 10, S::GREY, S::GREY);
    b.SetPlacement({});
    b.Sphere({0, 2.5f, -5}, {0.6f, 0.5f, 1.6f}, 8, 4, GLASS);
    // The delta wing, as the outline: nose at -10, tips at (+-7, 6).
    for (float y : {1.55f, 1.75f}) {
        // The loop runs over two heights, and the limit between them tells the upper face from the
        // lower.
        const bool top = y > 1.6f;
        std::vector<Vec3> wing = {{0, y, -7}, {7, y, 6}, {2, y, 7}, {-2, y, 7}, {-7, y, 6}};
        // The order of the points decides which way a polygon faces, so the lower face takes them
        // in reverse to look down.
        if (!top)
            std::reverse(wing.begin(), wing.end());
        b.Polygon(wing, top ? S::GREY : S::DARK_GREY);
    }
    // The fins lean outwards: their centres go from 1.4 at the foot to 1.6 at the top.
    for (float side : {-1.0f, 1.0f})
        b.Block(2.4f, {side * 1.4f - 0.08f, side * 1.4f + 0.08f, 4.5f, 7.8f}, 5.4f,
                {side * 1.6f - 0.06f, side * 1.6f + 0.06f, 6.8f, 7.9f}, S::GREY, S::GREY);
    for (float z : {-6.0f, 2.0f})
        b.Box({0, 0.6f, z}, {z < 0 ? 0.3f : 2.6f, 1.2f, 0.4f}, S::DARK_GREY);
}

// A helicopter with its nose towards -z; rotor blades reach past the outline, as rotors do.
void Helicopter(ModelBuilder& b, Swatch body, Swatch trim, bool wings, bool wrecked)
{
    b.Sphere({0, 2.0f, -1.5f}, {1.5f, 1.4f, 3.4f}, 10, 6, body);
    b.Sphere({0, 2.2f, -3.6f}, {1.1f, 0.9f, 1.3f}, 8, 5, GLASS);
    if (!wrecked) {
        // The boom begins inside the body and tapers to z 7, where the fin and tail rotor sit.
        b.Block(2.0f, {-0.35f, 0.35f, 1.5f, 2}, 2.6f, {-0.2f, 0.2f, 1.5f, 7}, body, body); // tail boom
        b.Block(2.3f, {-0.08f, 0.08f, 6, 7}, 4.0f, {-0.08f, 0.08f, 6.6f, 7}, trim, trim);
        CylinderX(b, {0.3f, 3.4f, 6.8f}, 0.9f, 0.05f, 8, S::DARK_GREY, S::DARK_GREY);
        b.Frustum({0, 3.3f, -1.5f}, 0.3f, 0.2f, 0.6f, 6, S::DARK_GREY, S::DARK_GREY);
        // Each box passes through the hub with a length of 12, so four of them, 45 degrees apart,
        // show eight blade tips.
        for (int i = 0; i < 4; ++i)
            Shapes::TurnedBox(b, {0, 3.95f, -1.5f}, {12, 0.08f, 0.4f}, 45.0f * static_cast<float>(i) + 20,
                              S::BLACK);
    } else {
        // The wreck has a shorter boom lying near the ground and one loose blade beside it.
        b.Block(0.05f, {-0.35f, 0.35f, 1.5f, 2}, 0.6f, {-0.2f, 0.2f, 1.5f, 5.0f}, body, body);
        Shapes::TurnedBox(b, {2.5f, 0.1f, 1}, {8, 0.08f, 0.4f}, 30, S::BLACK);
    }
    for (float side : {-1.0f, 1.0f})
        b.Box({side * 1.2f, 0.15f, -1.5f}, {0.15f, 0.15f, 5}, S::DARK_GREY); // skids
    if (wings)
        for (float side : {-1.0f, 1.0f}) {
            // Starts at 1.3 from the middle, inside the body's half width of 1.5, so wing and body
            // overlap.
            b.Box({side * 2.4f, 1.8f, -0.3f}, {2.2f, 0.15f, 1.2f}, trim);
            CylinderZ(b, {side * 3.2f, 1.5f, -0.3f}, 0.25f, 2, 6, S::DARK_GREY, S::RED);
        }
}

void TownHall(ModelBuilder& b)
{
    const Rect r{-12, 12, -8, 8};
    // The walls stop at z -6 and leave the front strip of r for steps, columns and pediment.
    Walls(b, {-12, 12, -6, 8}, 0, 10, S::SAND, S::LIGHT_GREY);
    Windows(b, {-12, 12, -6, 8}, 0, 5, 2, 3, 1.4f);
    b.Box({0, 0.3f, -7}, {12, 0.6f, 2}, S::LIGHT_GREY); // steps
    // Six columns between -5 and 5 stand 2 apart, which leaves an opening in the middle.
    Columns(b, -5, 5, -7.4f, 9, 6, S::WHITE);
    b.Box({0, 9.4f, -6.8f}, {11, 0.8f, 2.4f}, S::WHITE);
    b.Block(9.8f, {-5.5f, 5.5f, -8, -5.6f}, 12, {0, 0, -8, -5.6f}, S::WHITE, S::WHITE); // pediment
    // A clock tower in the middle.
    Walls(b, {-2, 2, -1, 3}, 10, 15, S::SAND, S::SAND);
    b.Box({0, 13.5f, -1.05f}, {1.8f, 1.8f, 0.1f}, S::WHITE);
    b.Frustum({0, 15, 1}, 2.6f, 0.2f, 3, 4, S::GREEN, S::GREEN);
    RoofTop(b, r, 10, S::SAND, 271);
}

void StateBuilding(ModelBuilder& b)
{
    Walls(b, {-14, 14, -7, 9}, 0, 11, S::WHITE, S::LIGHT_GREY);
    Windows(b, {-14, 14, -7, 9}, 0, 5.5f, 2, 3, 1.4f);
    b.Box({0, 0.3f, -8}, {14, 0.6f, 2}, S::LIGHT_GREY);
    Columns(b, -6, 6, -8.3f, 10, 7, S::WHITE);
    b.Box({0, 10.4f, -7.8f}, {13, 0.8f, 2.4f}, S::WHITE);
    b.Block(10.8f, {-6.5f, 6.5f, -9, -6.6f}, 13, {0, 0, -9, -6.6f}, S::WHITE, S::WHITE);
    Round(b, {0, 11, 1}, 4.5f, 2.5f, S::WHITE, S::WHITE);
    // The centre lies on the drum's top, so the drum hides the lower half. The dome reaches 17.3,
    // and the lantern starts at 17.2 to sink in.
    b.Sphere({0, 13.5f, 1}, {4.2f, 3.8f, 4.2f}, 12, 6, S::GREEN);
    b.Frustum({0, 17.2f, 1}, 0.6f, 0.4f, 1.5f, 8, S::WHITE, S::GOLD);
}

void Shed(ModelBuilder& b)
{
    const Rect r{-2.8f, 2.8f, -2.3f, 2.3f};
    Walls(b, r, 0, 2.4f, S::BROWN, S::BROWN);
    GableRoof(b, r, 2.4f, 1.0f, S::DARK_GREY, 0.25f);
    Door(b, 0, -2.35f, 1.4f, 2.0f, S::DARK_BROWN);
}

void Warehouse(ModelBuilder& b)
{
    const Rect r{-14, 14, -10, 10};
    // The walls end at the eaves, 8; the roof's block covers their top.
    Walls(b, r, 0, 8, S::BLUE, S::LIGHT_GREY);
    GableRoof(b, r, 8, 1.8f, S::LIGHT_GREY, 0.3f);
    for (int i = 0; i < 3; ++i)
        b.Box({-8.0f + 8.0f * static_cast<float>(i), 2.5f, -10.05f}, {5, 5, 0.15f}, S::LIGHT_GREY);
    // One storey of 3 from height 5 gives a band from 5.9 to 6.8, clear of the doors, which are 5
    // high.
    Bands(b, r, 5, 3, 1, 0.3f);
    Sign(b, {0, 7, -10.15f}, 10, 1.0f, -1, S::WHITE, S::BLUE);
}

void Barn(ModelBuilder& b)
{
    const Rect r{-7.8f, 7.8f, -5.8f, 5.8f};
    Walls(b, r, 0, 5, S::DARK_RED, S::DARK_RED);
    // A gambrel roof: steep lower slopes, shallow upper ones.
    b.Block(5, Grow(r, 0.3f), 8, {r.x0 - 0.3f, r.x1 + 0.3f, -3.4f, 3.4f}, S::DARK_GREY, S::DARK_GREY);
    // Starts from the very rectangle on which the lower slope ends, so the two tiers join without
    // a gap. The x range stays the same all the way up, which keeps the gable ends upright.
    b.Block(8, {r.x0 - 0.3f, r.x1 + 0.3f, -3.4f, 3.4f}, 9.8f, {r.x0 - 0.3f, r.x1 + 0.3f, 0, 0}, S::DARK_GREY,
            S::DARK_GREY);
    b.Box({r.x0 - 0.05f, 2.4f, 0}, {0.12f, 4.6f, 4}, S::WHITE);
    // The cross bars lie 0.05 further out than the door, or they would share its surface.
    b.Box({r.x0 - 0.1f, 2.4f, 0}, {0.12f, 0.3f, 4.4f}, S::WHITE);
    b.Box({r.x0 - 0.1f, 2.4f, 0}, {0.12f, 4.4f, 0.3f}, S::WHITE);
    b.Box({r.x0 - 0.08f, 6.3f, 0}, {0.12f, 1.2f, 1.4f}, S::WHITE);
}

void Silo(ModelBuilder& b)
{
    Round(b, {0, 0, 0}, 4.8f, 17, S::LIGHT_GREY, S::GREY);
    // Five hoops, 3 apart. They are only 0.06 larger in radius than the wall, enough to show.
    for (int i = 1; i < 6; ++i)
        Round(b, {0, 3.0f * static_cast<float>(i), 0}, 4.86f, 0.25f, S::GREY, S::GREY);
    // The dome has the radius and the 16 sides of the wall it sits on, so their edges line up.
    b.Sphere({0, 17, 0}, {4.8f, 2.4f, 4.8f}, 16, 4, S::BLUE);
    b.Box({4.9f, 9, 0}, {0.3f, 18, 0.6f}, S::DARK_GREY); // ladder
}

// A boat resting on blocks, its bow towards -z: the hull follows the outline.
void Boat(ModelBuilder& b, float bow, float shoulder, float stern, float halfWidth, Swatch hull, bool sails)
{
    // Heights of the hull's bottom and of the deck. The hull stands on blocks of the keel's
    // height.
    const float keel = 0.6f, deck = 2.2f;
    for (float y : {keel, deck}) {
        // The comparison is exact because y is a copy of one of the two constants.
        const float w = y == deck ? halfWidth : halfWidth * 0.6f;
        // The keel is narrower and its bow lies further back: bow -8 with half width 2.5 gives
        // -6.4 and 1.5. The shoulder has to stay behind the keel's bow, as -5 does here.
        const float front = y == deck ? bow : bow * 0.8f;
        std::vector<Vec3> outline = {
            {0, y, front}, {w, y, shoulder}, {w, y, stern}, {-w, y, stern}, {-w, y, shoulder}};
        // Reversed so that the hull's bottom faces down while the deck faces up.
        if (y == keel)
            std::reverse(outline.begin(), outline.end());
        b.Polygon(outline, y == deck ? S::TAN : hull);
    }
    // The hull's sides between the keel's outline and the deck's.
    const std::vector<Vec3> low = {{0, keel, bow * 0.8f},
                                   {halfWidth * 0.6f, keel, shoulder},
                                   {halfWidth * 0.6f, keel, stern},
                                   {-halfWidth * 0.6f, keel, stern},
                                   {-halfWidth * 0.6f, keel, shoulder}};
    // Entry i here and entry i of low are the same corner of the hull. Both lists repeat the
    // factors 0.8 and 0.6 and the order of the loop above, so a change of the hull's shape has to
    // be made in both places.
    const std::vector<Vec3> high = {{0, deck, bow},
                                    {halfWidth, deck, shoulder},
                                    {halfWidth, deck, stern},
                                    {-halfWidth, deck, stern},
                                    {-halfWidth, deck, shoulder}};
    for (size_t i = 0; i < low.size(); ++i) {
        // Wraps round, so the last side closes the hull between the final corner and the bow.
        const size_t j = (i + 1) % low.size();
        b.Polygon({low[j], high[j], high[i], low[i]}, hull);
    }
    b.Box({0, deck - 0.3f, (bow + stern) / 2}, {halfWidth * 2.02f, 0.25f, stern - bow - 1}, S::BLUE);
    // One block under the front and one under the rear, from the ground to the keel.
    for (float z : {bow * 0.5f, stern * 0.6f})
        b.Box({0, keel / 2, z}, {halfWidth, keel, 0.6f}, S::GREY); // blocks
    if (sails) {
        b.Frustum({0, deck, -1}, 0.12f, 0.08f, 11, 6, S::WHITE, S::WHITE);
        // The sails are thin triangles on either side of the mast at z -1: this one behind it, the
        // next in front, reaching towards the bow. Their tops stay below the mast's, 11 above the
        // deck.
        b.Sheet({{0, deck + 1.5f, -0.7f}, {0, deck + 1.5f, stern - 0.8f}, {0, deck + 10.5f, -0.7f}}, S::WHITE,
                S::WHITE, 0.05f);
        b.Sheet({{0, deck + 1, -1.3f}, {0, deck + 9, -1.3f}, {0, deck + 1, bow + 1.5f}}, S::WHITE, S::WHITE,
                0.05f);
        Walls(b, {-1.2f, 1.2f, 1, 4}, deck, deck + 1, S::WHITE, S::TAN);
    } else {
        Walls(b, {-1.6f, 1.6f, -2.5f, 1.5f}, deck, deck + 1.6f, S::WHITE, S::WHITE);
        b.Block(deck + 1.6f, {-1.6f, 1.6f, -2.8f, -2.4f}, deck + 2.4f, {-1.5f, 1.5f, -2.6f, -2.3f}, GLASS,
                GLASS);
        b.Box({0, deck + 0.6f, stern + 0.3f}, {0.6f, 1.4f, 0.6f}, S::DARK_GREY); // outboard motor
    }
}

void SatelliteDish(ModelBuilder& b)
{
    Walls(b, {-4.8f, 4.8f, -4.8f, 4.8f}, 0, 1.2f, S::LIGHT_GREY, S::GREY);
    b.Frustum({0, 1.2f, 0}, 0.8f, 0.5f, 3.5f, 8, S::WHITE, S::WHITE);
    // The dish, tilted up towards -z.
    b.SetPlacement(Placement::TurnX(-40).Then(Placement::Move({0, 5.5f, -0.3f})));
    // Under this placement y is the dish's own axis: the bowl widens from -0.8 to 0.8, the rod
    // goes on to 3.2 and the receiver sits at 3.3. Tilting them together keeps the receiver in
    // front of the bowl.
    b.Frustum({0, -0.8f, 0}, 0.6f, 4.4f, 1.6f, 16, S::WHITE, S::LIGHT_GREY);
    b.Frustum({0, 0.8f, 0}, 0.1f, 0.1f, 2.4f, 4, S::GREY, S::GREY);
    b.Box({0, 3.3f, 0}, {0.5f, 0.5f, 0.5f}, S::DARK_GREY);
    // The reset matters beyond this maker, because AddStages adds rubble to the same builder
    // afterwards.
    b.SetPlacement({});
}

void Observatory(ModelBuilder& b)
{
    Round(b, {0, 0, 0}, 7.9f, 6, S::WHITE, S::LIGHT_GREY, 16);
    // Centred on the top of the round wall, so half of the dome shows and its top is at 11.5.
    b.Sphere({0, 6, 0}, {7.2f, 5.5f, 7.2f}, 16, 8, S::LIGHT_GREY);
    b.Box({0, 10.5f, -3.4f}, {1.6f, 5, 6}, S::DARK_GREY); // the slit
    CylinderZ(b, {0, 10.8f, -4.5f}, 0.6f, 3, 8, S::WHITE, S::BLACK);
    Door(b, 0, -7.6f, 1.6f, 2.4f, S::BLUE);
}

void Trailer(ModelBuilder& b)
{
    const Rect r{-5.9f, 5.9f, -2.3f, 2.3f};
    // Three supports lift the trailer; the walls start on their tops at 0.5.
    for (float x : {-4, 0, 4})
        b.Box({x, 0.25f, 0}, {0.6f, 0.5f, 3.5f}, S::GREY);
    Walls(b, r, 0.5f, 3.4f, S::SAND, S::WHITE);
    // A stripe 0.05 proud of the walls on all sides.
    b.Box({0, 1.6f, 0}, {11.9f, 0.4f, 4.7f}, S::DARK_GREEN);
    Windows(b, r, 0.5f, 2.9f, 1, 2.5f, 1.0f);
    b.Box({2, 3.8f, 0}, {1.2f, 0.8f, 1.2f}, S::LIGHT_GREY);
    Door(b, -3, -2.35f, 0.9f, 2.6f, S::WHITE);
}

void GreekHouse(ModelBuilder& b, Rect r, Swatch wall, Swatch roof, Swatch letters)
{
    House(b, r, 3, wall, roof, S::WHITE);
    // The portico is centred on x 0, not on r, so r has to be symmetric in x.
    Columns(b, -3, 3, r.z0 - 1.2f, 6.5f, 4, S::WHITE);
    b.Box({0, 6.7f, r.z0 - 0.6f}, {7, 0.5f, 1.6f}, S::WHITE);
    Sign(b, {0, 7.6f, r.z0 - 0.2f}, 4, 1.0f, -1, S::WHITE, letters);
}

void Library(ModelBuilder& b, Rect r, float height, Swatch wall, bool dome)
{
    Walls(b, r, 0, height, wall, S::LIGHT_GREY);
    // Three storeys share the height, so 12 makes them 4 high.
    Windows(b, r, 0, height / 3, 3, 3, 1.4f);
    b.Box({0, 0.3f, r.z0 - 0.8f}, {10, 0.6f, 1.6f}, S::LIGHT_GREY);
    // The portico follows the building's height: the columns end 1.5 below the roof and the beam
    // starts 1.6 below it, a small overlap. As it is centred on x 0, r has to be symmetric in x.
    Columns(b, -4, 4, r.z0 - 1.0f, height - 1.5f, 5, S::WHITE);
    b.Box({0, height - 1.2f, r.z0 - 0.6f}, {9, 0.8f, 1.8f}, S::WHITE);
    if (dome) {
        // With a dome there is no parapet or roof equipment; the drum is 2 high and the sphere's
        // centre lies on its top.
        Round(b, {0, height, MidZ(r)}, 3.5f, 2, wall, wall);
        b.Sphere({0, height + 2, MidZ(r)}, {3.3f, 3, 3.3f}, 12, 6, S::GREEN);
    } else {
        RoofTop(b, r, height, wall, 411);
    }
}

void UniversityHall(ModelBuilder& b)
{
    const Rect r{-13, 13, -7, 7};
    Walls(b, r, 0, 11, S::DARK_RED, S::DARK_GREY);
    Windows(b, r, 0, 3.6f, 3, 2.6f, 1.2f);
    GableRoof(b, r, 11, 2.5f, S::DARK_GREY);
    // A clock tower at one end.
    Walls(b, {7, 11, -5, -1}, 11, 17, S::DARK_RED, S::DARK_RED);
    // The clock face, on the front of the tower. The tower starts at the eaves and passes through
    // the roof's slope.
    b.Box({9, 15.5f, -5.05f}, {2, 2, 0.1f}, S::WHITE);
    b.Frustum({9, 17, -3}, 2.9f, 0.1f, 3.5f, 4, S::DARK_GREY, S::DARK_GREY);
    Door(b, 0, -7.05f, 2, 3, S::DARK_BROWN);
}

void Statue(ModelBuilder& b)
{
    Walls(b, {-1.9f, 1.9f, -1.9f, 1.9f}, 0, 0.5f, S::LIGHT_GREY, S::LIGHT_GREY);
    Walls(b, {-1.3f, 1.3f, -1.3f, 1.3f}, 0.5f, 2.6f, S::SAND, S::SAND);
    // A figure in bronze gone green, one arm raised.
    const Swatch bronze = S::GREEN;
    // The legs span 2.6 to 4.4, from the plinth's top into the torso, which begins at 4.3.
    for (float side : {-1.0f, 1.0f})
        b.Box({side * 0.3f, 3.5f, 0}, {0.4f, 1.8f, 0.5f}, bronze);
    b.Box({0, 5.2f, 0}, {1.2f, 1.8f, 0.7f}, bronze);
    b.Sphere({0, 6.5f, 0}, {0.4f, 0.45f, 0.4f}, 8, 5, bronze);
    b.Box({-0.8f, 5.4f, 0}, {0.3f, 1.4f, 0.3f}, bronze);
    b.Block(5.8f, {0.55f, 0.85f, -0.15f, 0.15f}, 7.6f, {0.75f, 1.05f, -0.15f, 0.15f}, bronze, bronze);
    // The flame sits on the raised arm's end at 7.6 and glows, so damaged stages lose it while the
    // arm stays.
    b.Frustum({1.0f, 7.6f, 0}, 0.18f, 0.3f, 0.4f, 6, S::GOLD, S::YELLOW, Surface::GLOW);
}

void Lighthouse(ModelBuilder& b)
{
    for (int i = 0; i < 6; ++i) {
        // Each ring narrows by 0.18, and its top radius is the bottom radius of the next: 2.9 to
        // 2.72, then 2.72 to 2.54. Six rings of 3 end at 18, where the gallery starts.
        const float y = 3.0f * static_cast<float>(i), r0 = 2.9f - 0.18f * static_cast<float>(i);
        b.Frustum({0, y, 0}, r0, r0 - 0.18f, 3, 12, i % 2 ? S::WHITE : S::RED, S::WHITE);
    }
    b.Frustum({0, 18, 0}, 2.4f, 2.4f, 0.3f, 12, S::DARK_GREY, S::DARK_GREY);
    b.Frustum({0, 18.3f, 0}, 1.3f, 1.3f, 2.0f, 10, GLASS, GLASS);
    // The lamp stands inside the glass. In damaged stages it is removed and the glass round it
    // turns black.
    b.Frustum({0, 18.7f, 0}, 0.7f, 0.7f, 1.0f, 8, S::YELLOW, S::YELLOW, Surface::GLOW);
    b.Frustum({0, 20.3f, 0}, 1.6f, 0.2f, 1.6f, 10, S::RED, S::RED);
    Door(b, 0, -2.85f, 1.0f, 2.0f, S::DARK_GREY);
}

void Boathouse(ModelBuilder& b, Rect r, Swatch wall, Swatch roof, bool fancy)
{
    Walls(b, r, 0, fancy ? 6.5f : 4.5f, wall, wall);
    // Storeys times floors equals the wall height in both variants: twice 3.25 or once 4.5.
    Windows(b, r, 0, fancy ? 3.25f : 4.5f, fancy ? 2 : 1, 2.6f, 1.0f);
    GableRoof(b, r, fancy ? 6.5f : 4.5f, fancy ? 2.4f : 2.0f, roof);
    // The boat door is on the +z side, while the fancy variant's balcony is on the -z side.
    b.Box({MidX(r), 1.8f, r.z1 + 0.05f}, {(r.x1 - r.x0) * 0.55f, 3.4f, 0.15f}, S::DARK_BROWN); // boat door
    for (float x : {r.x0 + 0.6f, r.x1 - 0.6f})
        b.Box({x, 0.5f, r.z1 - 0.5f}, {0.4f, 1, 0.4f}, S::DARK_BROWN); // piles
    if (fancy) {
        b.Box({MidX(r), 3.3f, r.z0 - 0.8f}, {r.x1 - r.x0 - 2, 0.2f, 1.6f}, S::WHITE); // balcony
        b.Box({MidX(r), 3.8f, r.z0 - 1.55f}, {r.x1 - r.x0 - 2, 0.8f, 0.1f}, S::WHITE);
    }
}

void Bandstand(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 4.9f, 4.9f, 0.8f, 8, S::WHITE, S::TAN);
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees put eight posts on a circle of radius 4.3, as many as the floor and
        // roof have sides. They rise from the floor's top at 0.8 to the roof at 4.2.
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / 4;
        b.Frustum({4.3f * std::cos(a), 0.8f, 4.3f * std::sin(a)}, 0.15f, 0.15f, 3.4f, 6, S::WHITE, S::WHITE);
    }
    b.Frustum({0, 0.8f, 0}, 4.5f, 4.5f, 0.9f, 8, S::WHITE, S::WHITE);
    b.Frustum({0, 4.2f, 0}, 5.2f, 0.3f, 2.2f, 8, S::GREEN, S::GREEN);
    b.Frustum({0, 6.4f, 0}, 0.2f, 0.05f, 0.8f, 6, S::GOLD, S::GOLD);
}

// The four stages of a building from its maker.
void AddStages(std::vector<NamedModel>& models, const std::string& path,
               const std::function<void(ModelBuilder&)>& make, uint32_t seed)
{
    // The building's extent, for where its rubble goes and where it breaks.
    ModelBuilder whole;
    // This first run is both the intact stage and the measure for the others.
    make(whole);
    const CxmModel intact = whole.Build();
    // Starts inside out, so the first vertex replaces both ends. The maker has to draw something,
    // or these values would remain and the extent be meaningless.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const CxmVertex& v : intact.vertices) {
        low = {std::min(low.x, v.position[0]), std::min(low.y, v.position[1]),
               std::min(low.z, v.position[2])};
        high = {std::max(high.x, v.position[0]), std::max(high.y, v.position[1]),
                std::max(high.z, v.position[2])};
    }
    // On the ground under the middle of the building, as y is 0.
    const Vec3 centre{(low.x + high.x) / 2, 0, (low.z + high.z) / 2};
    // Half the shorter side on the ground. Rubble sizes are shares of it, so heaps suit narrow
    // buildings too. Parts that stick out, such as rotor blades, count in the extent.
    const float reach = std::min(high.x - low.x, high.z - low.z) / 2;
    models.push_back({path + "_a", intact});

    // Works by colour alone: anything drawn in GLASS breaks, whatever it is. That is why walls
    // must not use that swatch.
    const auto broken = [](Swatch s) { return s == GLASS ? S::BLACK : s; };
    {
        // Slightly damaged: the windows broken, lights out, the first bits fallen off.
        ModelBuilder b;
        // Drawn anew, because removing, recolouring and clipping change the builder's contents for
        // good.
        make(b);
        b.Remove(Surface::GLOW);
        b.Recolour(broken);
        // Added after the recolouring, which would otherwise apply to the rubble as well. It lies
        // near the corner with the lowest x and z.
        Shapes::Rubble(b, {low.x + reach * 0.4f, 0, low.z + 0.4f}, reach * 0.35f, 1.0f, 4, S::GREY, seed);
        models.push_back({path + "_b", b.Build()});
    }
    {
        // Fully damaged: burnt and fallen in along a slanting line, the rubble inside.
        ModelBuilder b;
        make(b);
        b.Remove(Surface::GLOW);
        // The break is at 55% of the full height, masts included: the office with its mast is 23
        // high and breaks at 12.65.
        const float cut = low.y + (high.y - low.y) * 0.55f;
        // The added terms make the plane pass through height cut right above the centre. From
        // there it falls by 0.12 per unit towards +x and 0.08 towards +z, so ten units further in
        // x the wall ends 1.2 lower.
        b.Clip({0.12f, 1, 0.08f}, cut + 0.12f * centre.x + 0.08f * centre.z);
        // Glass is broken first, so it is its black that gets scorched, not the blue.
        b.Recolour([broken](Swatch s) { return Shapes::Scorched(broken(s)); });
        // Floor and rubble come after clip and recolouring, so they are neither cut nor scorched.
        b.CoverGround(0.1f, S::DARK_GREY);
        // The heap's height follows the building's, 15% of it, but is never under 1.5, so low
        // buildings still get visible rubble. Above a height of 10 the share takes over.
        Shapes::Rubble(b, centre, reach * 0.8f, std::max(1.5f, (high.y - low.y) * 0.15f), 9, S::DARK_GREY,
                       seed + 1);
        models.push_back({path + "_c", b.Build()});
    }
    {
        // What is left: wall stumps on the burnt floor, heaps of rubble.
        ModelBuilder b;
        make(b);
        Shapes::Remains(b, 0.9f, Shapes::Burnt, 0.15f, S::GREY);
        // Spread a little wider than in the stage before, with a seed of its own so that the heaps
        // differ.
        Shapes::Rubble(b, centre, reach * 0.85f, 1.6f, 12, S::GREY, seed + 2);
        models.push_back({path + "_d", b.Build()});
    }
}

// The looks of the building rows of the prop table, each by its row's name: the four stages of
// each are made at the path the row names, in this order (which gives each its rubble's seed).
struct BuildingLook {
    const char16_t* name;
    // A plain function pointer, which lets the table be constexpr. Makers with parameters are
    // wrapped in lambdas, and these must not capture anything.
    void (*make)(ModelBuilder&);
};

// An entry put in the middle shifts the seeds of all later ones and so changes their rubble; one
// added at the end leaves the others as they are.
constexpr BuildingLook K_BUILDING_LOOKS[] = {
    {PropRows::KS_BUILDING_COMMERCIAL01, GeneralStore},
    {PropRows::KS_BUILDING_COMMERCIAL02, CornerStore},
    {PropRows::KS_BUILDING_COMMERCIAL03, Office},
    {PropRows::KS_BUILDING_COMMERCIAL04, Mall},
    {PropRows::KS_BUILDING_COMMERCIAL05, LocalMart},
    {PropRows::KS_BUILDING_TACKLE_SHOP, TackleShop},
    {PropRows::KS_BUILDING_RESIDENTIAL01, SmallHouse},
    {PropRows::KS_BUILDING_RESIDENTIAL02, LargeHouse},
    {PropRows::KS_BUILDING_RESIDENTIAL03, ApartmentBlock},
    {PropRows::KS_BUILDING_RESIDENTIAL04, Mansion},
    {PropRows::KS_BUILDING_BOWLING_ALLEY, BowlingAlley},
    {PropRows::KS_BUILDING_HOTEL, Hotel},
    {PropRows::KS_BUILDING_GAS_STATION, GasStation},
    {PropRows::KS_BUILDING_LIFEGUARD_HUT, LifeguardHut},
    {PropRows::KS_BUILDING_AIRCRAFT_HANGAR01, SmallHangar},
    {PropRows::KS_BUILDING_AIRCRAFT_HANGAR02, Barracks},
    {PropRows::KS_BUILDING_AIRCRAFT_HANGAR03, LargeHangar},
    {PropRows::KS_BUILDING_RESIDENTIAL04_MOTEL, Motel},
    {PropRows::KS_BUILDING_AIRTRAFFIC_CONTROLTOWER, ControlTower},
    {PropRows::KS_BUILDING_AIRPORT_TERMINAL, Terminal},
    {PropRows::KS_BUILDING_AIRPLANE, [](ModelBuilder& b) { Airliner(b, S::WHITE, S::BLUE, false); }},
    {PropRows::KS_BUILDING_AIRPLANE_02, Fighter},
    {PropRows::KS_BUILDING_AIRPLANE_JUNKYARD,
     [](ModelBuilder& b) { Airliner(b, S::LIGHT_GREY, S::DARK_RED, true); }},
    {PropRows::KS_BUILDING_HELICOPTER,
     [](ModelBuilder& b) { Helicopter(b, S::RED, S::WHITE, false, false); }},
    {PropRows::KS_BUILDING_HELICOPTER_02,
     [](ModelBuilder& b) { Helicopter(b, S::OLIVE, S::DARK_GREEN, true, false); }},
    {PropRows::KS_BUILDING_HELICOPTER_JUNKYARD,
     [](ModelBuilder& b) { Helicopter(b, S::GREY, S::DARK_GREY, false, true); }},
    {PropRows::KS_BUILDING_CIVIC01, TownHall},
    {PropRows::KS_BUILDING_CIVIC02, StateBuilding},
    {PropRows::KS_BUILDING_SHED01, Shed},
    {PropRows::KS_BUILDING_WAREHOUSE01, Warehouse},
    {PropRows::KS_BUILDING_BARN, Barn},
    {PropRows::KS_BUILDING_SILO, Silo},
    {PropRows::KS_BUILDING_BOAT01, [](ModelBuilder& b) { Boat(b, -8, -5, 6, 2.5f, S::WHITE, false); }},
    {PropRows::KS_BUILDING_BOAT02, [](ModelBuilder& b) { Boat(b, -9, -5.5f, 7, 2.25f, S::DARK_BLUE, true); }},
    {PropRows::KS_BUILDING_SATELLITE_DISH, SatelliteDish},
    {PropRows::KS_BUILDING_OBSERVATORY, Observatory},
    {PropRows::KS_BUILDING_TRAILER01, Trailer},
    {PropRows::KS_BUILDING_FRATERNITY_HOUSE,
     [](ModelBuilder& b) {
         GreekHouse(b, {-9.8f, 9.8f, -5.6f, 6.8f}, S::DARK_RED, S::DARK_GREY, S::BLUE);
     }},
    {PropRows::KS_BUILDING_SORORITY_HOUSE,
     [](ModelBuilder& b) {
         GreekHouse(b, {-9.8f, 9.8f, -4.6f, 5.8f}, S::PINK, S::WHITE, S::PURPLE);
     }},
    {PropRows::KS_BUILDING_UNI_LIBRARY,
     [](ModelBuilder& b) {
         Library(b, {-12, 12, -6.5f, 8}, 13, S::SAND, false);
     }},
    {PropRows::KS_BUILDING_UNIVERSITY_03, UniversityHall},
    {PropRows::KS_BUILDING_STATUE_01, Statue},
    {PropRows::KS_BUILDING_UNIVERSITY_02,
     [](ModelBuilder& b) {
         Library(b, {-12, 12, -7.5f, 9}, 12, S::TAN, true);
     }},
    {PropRows::KS_BUILDING_LIGHTHOUSE, Lighthouse},
    {PropRows::KS_BUILDING_BOATHOUSE,
     [](ModelBuilder& b) {
         Boathouse(b, {-5.8f, 5.8f, -4.8f, 4.8f}, S::BROWN, S::DARK_GREEN, false);
     }},
    {PropRows::KS_BUILDING_BOATHOUSE_02,
     [](ModelBuilder& b) {
         Boathouse(b, {-7.8f, 7.8f, -4.2f, 5.8f}, S::WHITE, S::BLUE, true);
     }},
    {PropRows::KS_BUILDING_BANDSTAND, Bandstand},
};

constexpr const char16_t K_BUILDINGS_FOLDER[] = u"Buildings/Models/";

// Each look names a row whose models are a building's stages under Buildings/Models, and each such
// row has exactly one look.
constexpr bool BuildingLooksMatchRows()
{
    // From rows to looks: a row in the buildings folder has to use the four stages and be named by
    // exactly one look, which catches missing and doubled entries. Rows elsewhere are passed over.
    for (const PropRows::Row& row : PropRows::KA_ROWS)
        if (PropRowModels::InFolder(row.models.path, K_BUILDINGS_FOLDER) &&
            (row.models.set != PropRows::ModelSet::STAGES ||
             PropRowModels::CountLooks(K_BUILDING_LOOKS, row.name) != 1))
            return false;
    // From looks to rows: catches a name that is in no row, or whose row keeps its models in
    // another folder.
    for (const BuildingLook& look : K_BUILDING_LOOKS) {
        const PropRows::Row* row = PropRowModels::RowNamed(look.name);
        // The null test comes first, as the path is read through the pointer.
        if (row == nullptr || !PropRowModels::InFolder(row->models.path, K_BUILDINGS_FOLDER))
            return false;
    }
    return true;
}

// A mismatch stops the build, so BuildBuildingModels does not have to check the names at run time.
static_assert(BuildingLooksMatchRows(),
              "every building row of the prop table has one look, and every look a row");

} // namespace

// Returns four models per look, in table order and with the endings _a to _d.
std::vector<NamedModel> BuildBuildingModels()
{
    std::vector<NamedModel> models;
    uint32_t seed = 1000;
    for (const BuildingLook& look : K_BUILDING_LOOKS) {
        AddStages(models, PropRowModels::PathOf(look.name), look.make, seed);
        // AddStages uses the seed and the two after it, so steps of 10 keep the buildings' seeds
        // apart: 1000 to 1002, then 1010 to 1012.
        seed += 10;
    }
    return models;
}

} // namespace DataBuilder
