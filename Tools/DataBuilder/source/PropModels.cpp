/*
 * Builds the models of the prop rows under Props/Models out of coloured boxes, frustums, spheres
 * and sheets. Maker functions draw a prop into a ModelBuilder, and three tables pair them with row
 * names: rows with one model, rows that also get a smashed and a destroyed one, and rows in four
 * stages. BuildPropModels walks the tables in that order and runs the maker afresh for each
 * variant, because the later steps alter the builder. LooksMatchRows holds the tables against the
 * rows at compile time. The builder passed in is the only state makers share, and those that set a
 * placement clear it before they return.
 */
#include "DataBuilder/PropModels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "DataBuilder/ModelKit.h"
#include "ZarvoLibPropRows/PropRows.h"
#include "ModelShapes.h"
#include "PropRowModels.h"

namespace DataBuilder {
namespace {

using S = Swatch;
using Surface = ModelBuilder::Surface;
namespace PropRows = ZarvoLib::PropRows;
using PropRowModels::CountLooks;
using PropRowModels::PathOf;
using PropRowModels::RowNamed;
using Shapes::CylinderX;
using Shapes::CylinderZ;
using Maker = void (*)(ModelBuilder&);

// For std::cos and std::sin, which take radians; the Placement turns below are given in degrees.
constexpr float K_PI = std::numbers::pi_v<float>;

// Stands on the ground and tapers to 85 percent, so a radius of 0.14 ends as 0.119. As in the rest
// of the makers, y is up and a frustum is placed by the middle of its base, while a box is placed
// by its centre and full size.
void Pole(ModelBuilder& b, float x, float z, float radius, float height, Swatch swatch)
{
    b.Frustum({x, 0, z}, radius, radius * 0.85f, height, 6, swatch, swatch);
}

// Street furniture.
void StreetLamp(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 0.32f, 0.25f, 0.6f, 8, S::DARK_GREY, S::DARK_GREY);
    Pole(b, 0, 0, 0.14f, 6.2f, S::GREY);
    b.Box({0, 6.1f, 0.8f}, {0.12f, 0.12f, 1.7f}, S::GREY);
    b.Box({0, 5.95f, 1.6f}, {0.45f, 0.25f, 0.8f}, S::DARK_GREY);
    // Spans 5.77 to 5.83 in height while the housing starts at 5.825, so the lit panel hangs just
    // below it; raised much further it would vanish inside.
    b.Box({0, 5.8f, 1.6f}, {0.35f, 0.06f, 0.6f}, S::YELLOW, Surface::GLOW);
}

void FancyLamp(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 0.38f, 0.2f, 0.9f, 8, S::BLACK, S::BLACK);
    Pole(b, 0, 0, 0.11f, 4.6f, S::BLACK);
    b.Box({0, 4.3f, 0}, {1.6f, 0.1f, 0.1f}, S::BLACK);
    for (float side : {-1.0f, 1.0f}) {
        // The globe reaches from 4.33 to 4.97, so it rests in the arm, whose top is at 4.35, and
        // pokes into the cap that starts at 4.9.
        b.Sphere({side * 0.75f, 4.65f, 0}, {0.28f, 0.32f, 0.28f}, 8, 5, S::WHITE, 0, 0, Surface::GLOW);
        b.Frustum({side * 0.75f, 4.9f, 0}, 0.15f, 0.02f, 0.2f, 6, S::BLACK, S::BLACK);
    }
    b.Sphere({0, 4.75f, 0}, {0.15f, 0.2f, 0.15f}, 6, 4, S::BLACK);
}

void SpeedSign(ModelBuilder& b)
{
    Pole(b, 0, 0, 0.06f, 2.4f, S::GREY);
    // The layers step towards -z, the front of the sign: the red plate ends at -0.08, the white
    // one at -0.11 and the digits at -0.135. Faces at equal depth would fight for the same pixels.
    // The white plate is 0.13 smaller, which leaves a red border of 0.065.
    b.Box({0, 2.3f, -0.06f}, {0.75f, 0.95f, 0.04f}, S::RED);
    b.Box({0, 2.3f, -0.09f}, {0.62f, 0.82f, 0.04f}, S::WHITE);
    for (float x : {-0.14f, 0.14f})
        b.Box({x, 2.25f, -0.12f}, {0.16f, 0.4f, 0.03f}, S::BLACK);
}

void StopSign(ModelBuilder& b)
{
    Pole(b, 0, 0, 0.06f, 2.3f, S::GREY);
    // Eight sides turn the round plate into the octagon of a stop sign.
    CylinderZ(b, {0, 2.4f, -0.08f}, 0.46f, 0.05f, 8, S::RED, S::RED);
    b.Box({0, 2.4f, -0.12f}, {0.6f, 0.16f, 0.03f}, S::WHITE);
}

// Draws one barrel at x, so that ExplosiveBarrels can place two and the plain barrel's row can use
// one at 0. The bands are 0.02 wider in radius than the body, or they would be hidden in it.
void Barrel(ModelBuilder& b, float x, Swatch body, Swatch band)
{
    b.Frustum({x, 0, 0}, 0.5f, 0.5f, 1.2f, 10, body, S::DARK_GREY);
    for (float y : {0.3f, 0.85f})
        b.Frustum({x, y, 0}, 0.52f, 0.52f, 0.08f, 10, band, band);
}

void ExplosiveBarrels(ModelBuilder& b)
{
    // With a radius of 0.5 the two barrels just touch at x = 0.
    for (float x : {-0.5f, 0.5f}) {
        Barrel(b, x, S::RED, S::YELLOW);
        b.Box({x, 0.58f, -0.5f}, {0.3f, 0.3f, 0.04f}, S::YELLOW);
        b.Box({x, 0.58f, -0.52f}, {0.08f, 0.2f, 0.03f}, S::BLACK);
    }
}

void PhoneBooth(ModelBuilder& b)
{
    // The walls lie at 0.6 from the middle; the panes below are 0.04 thick and centred at 0.62, so
    // they sit on the outside of the walls instead of inside them.
    b.Box({0, 1.2f, 0}, {1.2f, 2.4f, 1.2f}, S::RED);
    for (float z : {-0.62f, 0.62f})
        b.Box({0, 1.25f, z}, {0.8f, 1.5f, 0.04f}, S::SKY_BLUE);
    for (float x : {-0.62f, 0.62f})
        b.Box({x, 1.25f, 0}, {0.04f, 1.5f, 0.8f}, S::SKY_BLUE);
    // A Block joins a rectangle at a lower height to one at an upper height, each given as x from,
    // x to, z from, z to. Here the roof narrows from 1.3 across at 2.4 to 0.8 across at 2.7.
    b.Block(2.4f, {-0.65f, 0.65f, -0.65f, 0.65f}, 2.7f, {-0.4f, 0.4f, -0.4f, 0.4f}, S::RED, S::RED);
    b.Box({0, 2.25f, -0.63f}, {0.8f, 0.18f, 0.04f}, S::WHITE, Surface::GLOW);
}

void GasPumps(ModelBuilder& b)
{
    b.Block(0, {-4, 4, -1, 1}, 0.2f, {-3.9f, 3.9f, -0.95f, 0.95f}, S::LIGHT_GREY, S::LIGHT_GREY);
    for (float x : {-2.0f, 2.0f}) {
        // The centre at 1.1 and the height of 1.8 put the foot at 0.2, the top of the slab; a
        // change to the slab's height has to be followed here.
        b.Box({x, 1.1f, 0}, {0.9f, 1.8f, 0.6f}, S::WHITE);
        b.Box({x, 1.95f, 0}, {0.95f, 0.3f, 0.65f}, S::RED);
        b.Box({x, 1.4f, -0.31f}, {0.5f, 0.35f, 0.03f}, S::CYAN, Surface::GLOW);
        b.Box({x + 0.5f, 1.0f, 0}, {0.08f, 0.7f, 0.08f}, S::BLACK); // hose
    }
    for (float x : {-3.6f, 3.6f})
        Pole(b, x, 0, 0.15f, 1.0f, S::YELLOW);
}

void HayBale(ModelBuilder& b)
{
    // The centre is as high as the radius, so the bale lies on the ground. The strap is 0.02 wider
    // in radius to show around it.
    CylinderZ(b, {0, 0.74f, 0}, 0.74f, 1.9f, 10, S::GOLD, S::TAN);
    CylinderZ(b, {0, 0.74f, 0}, 0.76f, 0.12f, 10, S::SAND, S::SAND);
}

void Mailbox(ModelBuilder& b)
{
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.18f, 0.18f})
            b.Box({x, 0.2f, z}, {0.06f, 0.4f, 0.06f}, S::DARK_GREY);
    b.Box({0, 0.75f, 0}, {0.6f, 0.7f, 0.5f}, S::BLUE);
    // The radius is half the box's width and the centre lies on its top edge, so the upper half
    // makes the rounded lid and the lower half disappears in the body.
    CylinderZ(b, {0, 1.1f, 0}, 0.3f, 0.5f, 8, S::BLUE, S::BLUE);
    b.Box({0, 1.0f, -0.26f}, {0.35f, 0.06f, 0.03f}, S::DARK_GREY);
}

void HotDogStand(ModelBuilder& b)
{
    b.Box({0, 0.95f, 0}, {2.8f, 1.0f, 1.3f}, S::WHITE);
    b.Box({0, 0.95f, -0.66f}, {2.8f, 0.25f, 0.02f}, S::RED);
    b.Box({0, 1.48f, 0}, {2.9f, 0.06f, 1.4f}, S::LIGHT_GREY);
    // Centre height and radius are both 0.3, which sets the wheels on the ground.
    for (float x : {-0.9f, 0.9f})
        CylinderX(b, {x, 0.3f, 0.66f}, 0.3f, 0.12f, 8, S::BLACK, S::GREY);
    Pole(b, 0.9f, 0, 0.04f, 2.6f, S::GREY);
    // The canopy starts at 2.4 and the pole ends at 2.6, so the pole's end is hidden inside it.
    b.Frustum({0.9f, 2.4f, 0}, 1.4f, 0.05f, 0.6f, 8, S::YELLOW, S::RED);
    // A giant hot dog on the counter.
    CylinderX(b, {-0.5f, 1.7f, 0}, 0.16f, 1.3f, 8, S::DARK_RED, S::DARK_RED);
    // The bun is thicker but lower and shorter than the sausage, 1.0 against 1.3, which leaves the
    // sausage showing on top and at the ends.
    CylinderX(b, {-0.5f, 1.62f, 0}, 0.22f, 1.0f, 8, S::TAN, S::TAN);
}

void CafeTable(ModelBuilder& b)
{
    Pole(b, 0, 0, 0.06f, 0.75f, S::DARK_GREY);
    b.Frustum({0, 0.75f, 0}, 0.55f, 0.55f, 0.05f, 10, S::WHITE, S::WHITE);
    for (int i = 0; i < 3; ++i) {
        // Three seats at 0, 120 and 240 degrees around the table; only their places go round, the
        // boxes stay square to the axes.
        const float a = 2 * K_PI * static_cast<float>(i) / 3;
        const float x = 0.75f * std::cos(a), z = 0.75f * std::sin(a);
        b.Box({x, 0.45f, z}, {0.4f, 0.06f, 0.4f}, S::DARK_GREEN);
        b.Box({x, 0.22f, z}, {0.06f, 0.45f, 0.06f}, S::DARK_GREY);
    }
    Pole(b, 0, 0, 0.03f, 2.2f, S::WHITE);
    b.Frustum({0, 1.9f, 0}, 1.0f, 0.04f, 0.45f, 8, S::GREEN, S::WHITE);
}

void Newspapers(ModelBuilder& b)
{
    const Swatch colours[] = {S::BLUE, S::RED, S::YELLOW};
    for (int i = 0; i < 3; ++i) {
        // Gives -0.65, 0 and 0.65; at a width of 0.55 the boxes stand 0.1 apart.
        const float x = -0.65f + 0.65f * static_cast<float>(i);
        b.Box({x, 0.55f, 0}, {0.55f, 1.1f, 0.6f}, colours[i]);
        b.Box({x, 0.8f, -0.31f}, {0.4f, 0.3f, 0.03f}, S::SKY_BLUE);
    }
}

void VendingMachine(ModelBuilder& b)
{
    b.Box({0, 1.0f, 0}, {1.15f, 2.0f, 0.9f}, S::RED);
    b.Box({-0.15f, 1.2f, -0.46f}, {0.7f, 1.3f, 0.03f}, S::WHITE, Surface::GLOW);
    b.Box({0.38f, 1.2f, -0.46f}, {0.2f, 0.5f, 0.03f}, S::DARK_GREY);
}

void TrashCan(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 0.4f, 0.45f, 1.0f, 10, S::DARK_GREEN, S::DARK_GREEN);
    b.Frustum({0, 1.0f, 0}, 0.48f, 0.3f, 0.15f, 10, S::DARK_GREY, S::DARK_GREY);
}

void ParkBench(ModelBuilder& b)
{
    for (float x : {-0.9f, 0.9f}) {
        b.Box({x, 0.22f, 0}, {0.08f, 0.45f, 0.55f}, S::DARK_GREY);
        b.Box({x, 0.65f, 0.25f}, {0.08f, 0.5f, 0.08f}, S::DARK_GREY);
    }
    // Seat slats lie at z = -0.2, 0 and 0.2, each 0.16 deep, which leaves gaps of 0.04; the two
    // slats of the back follow at 0.7 and 0.9 in height.
    for (int i = 0; i < 3; ++i)
        b.Box({0, 0.47f, -0.2f + 0.2f * static_cast<float>(i)}, {2.3f, 0.05f, 0.16f}, S::BROWN);
    for (int i = 0; i < 2; ++i)
        b.Box({0, 0.7f + 0.2f * static_cast<float>(i), 0.3f}, {2.3f, 0.14f, 0.05f}, S::BROWN);
}

void Boxes(ModelBuilder& b)
{
    Shapes::TurnedBox(b, {-0.3f, 0.35f, -0.2f}, {0.8f, 0.7f, 0.7f}, 8, S::TAN);
    Shapes::TurnedBox(b, {0.4f, 0.3f, 0.25f}, {0.6f, 0.6f, 0.6f}, -12, S::TAN);
    // Its underside is at 0.7, the top of the first box, so the two must be changed together; the
    // tape below lies on that same top.
    Shapes::TurnedBox(b, {-0.2f, 0.95f, -0.1f}, {0.6f, 0.5f, 0.55f}, 25, S::SAND);
    b.Box({-0.3f, 0.71f, -0.2f}, {0.12f, 0.02f, 0.71f}, S::BROWN); // tape
}

// Walls, planters and fences lie along x.
void BrickWall(ModelBuilder& b, float half, Swatch brick)
{
    // The parameter half is half the length, as in the planters and fences below: 4 gives a wall 8
    // long, centred on x = 0.
    b.Box({0, 0.65f, 0}, {2 * half, 1.3f, 0.55f}, brick);
    b.Box({0, 1.35f, 0}, {2 * half + 0.05f, 0.1f, 0.65f}, S::LIGHT_GREY);
    // Joints at heights 0.32, 0.64 and 0.96 on both faces. They reach out to 0.29 where the brick
    // ends at 0.275, and their colour is derived from the brick's, so one swatch is enough for a
    // new wall.
    for (int row = 1; row < 4; ++row)
        for (float z : {-0.28f, 0.28f})
            b.Box({0, 0.32f * static_cast<float>(row), z}, {2 * half, 0.03f, 0.02f}, Shapes::Scorched(brick));
}

void Planter(ModelBuilder& b, float half, Swatch brick, Swatch flowers)
{
    // Both rectangles are equal, so the sides are upright; the second swatch colours the top as
    // soil.
    b.Block(0, {-half, half, -0.72f, 0.72f}, 0.7f, {-half, half, -0.72f, 0.72f}, brick, S::DARK_BROWN);
    // One and a half plants for each unit of half, rounded down, but at least two: a half of 3
    // gives 4.5 and so 4 plants, a half of 1 gives 1 and is raised to 2.
    const int plants = std::max(2, static_cast<int>(half * 1.5f));
    for (int i = 0; i < plants; ++i) {
        // Puts each plant in the middle of its equal share of the length: with a half of 3 and 4
        // plants, at -2.25, -0.75, 0.75 and 2.25.
        const float x = -half + (static_cast<float>(i) + 0.5f) * 2 * half / static_cast<float>(plants);
        b.Sphere({x, 0.95f, 0}, {0.55f, 0.45f, 0.5f}, 7, 4, S::GREEN, 0.2f, static_cast<uint32_t>(i + 1));
        b.Sphere({x + 0.2f, 1.3f, -0.15f}, {0.14f, 0.14f, 0.14f}, 5, 3, flowers);
    }
}

void PicketFence(ModelBuilder& b, float half)
{
    for (float y : {0.35f, 0.8f})
        b.Box({0, y, 0.05f}, {2 * half, 0.1f, 0.05f}, S::WHITE);
    // Counts the gaps, about 0.3 wide, and the loop draws one picket more than that. A half of 2
    // gives 13 gaps of 0.308 and 14 pickets, with the first and last exactly on the ends. The
    // count divides below, so half has to be at least 0.15.
    const int pickets = static_cast<int>(2 * half / 0.3f);
    for (int i = 0; i <= pickets; ++i) {
        const float x = -half + static_cast<float>(i) * 2 * half / static_cast<float>(pickets);
        b.Box({x, 0.5f, -0.02f}, {0.1f, 1.0f, 0.05f}, S::WHITE);
        // The upper rectangle has no width in x, so the block closes to a ridge and gives the
        // picket its point.
        b.Block(1.0f, {x - 0.05f, x + 0.05f, -0.045f, 0.005f}, 1.12f, {x, x, -0.045f, 0.005f}, S::WHITE,
                S::WHITE);
    }
}

void PostsAndRails(ModelBuilder& b, float half, float height, Swatch post)
{
    // Posts stand about 2 apart with one on each end: a half of 2 gives 3 posts, a half of 4 gives
    // 5. The minimum of two keeps the divisor posts - 1 from becoming zero on short fences.
    const int posts = std::max(2, static_cast<int>(2 * half / 2.0f) + 1);
    for (int i = 0; i < posts; ++i)
        b.Box({-half + static_cast<float>(i) * 2 * half / static_cast<float>(posts - 1), height / 2, 0},
              {0.12f, height, 0.12f}, post);
}

void MetalFence(ModelBuilder& b, float half)
{
    PostsAndRails(b, half, 1.6f, S::BLACK);
    for (float y : {0.2f, 1.4f})
        b.Box({0, y, 0}, {2 * half, 0.06f, 0.06f}, S::BLACK);
    // The step of 0.25 and the halves in use, 2 and 4, are exact in binary, so x arrives at half
    // precisely and the last bar is drawn. A step such as 0.3 could miss it through rounding.
    for (float x = -half; x <= half; x += 0.25f)
        b.Box({x, 0.8f, 0}, {0.03f, 1.6f, 0.03f}, S::DARK_GREY);
}

void WoodenFence(ModelBuilder& b, float half)
{
    PostsAndRails(b, half, 1.8f, S::DARK_BROWN);
    b.Box({0, 0.9f, 0.04f}, {2 * half, 1.7f, 0.05f}, S::BROWN);
    // The grooves start half a unit in and stop before the end, where the posts already stand: a
    // half of 2 gives seven, from -1.5 to 1.5.
    for (float x = -half + 0.5f; x < half; x += 0.5f)
        b.Box({x, 0.9f, 0.07f}, {0.03f, 1.7f, 0.02f}, S::DARK_BROWN);
}

void ChainLinkFence(ModelBuilder& b, float half)
{
    PostsAndRails(b, half, 2.0f, S::GREY);
    b.Box({0, 1.95f, 0}, {2 * half, 0.05f, 0.05f}, S::GREY);
    // One flat sheet stands in for the wire, from just above the ground up to the rail; its
    // corners run in order around the outline.
    b.Sheet({{-half, 0.05f, 0}, {half, 0.05f, 0}, {half, 1.95f, 0}, {-half, 1.95f, 0}}, S::LIGHT_GREY,
            S::LIGHT_GREY, 0.02f);
}

void Bush(ModelBuilder& b, Swatch leaves, uint32_t seed)
{
    // The three lumps take seed, seed + 1 and seed + 2, so that they do not share one pattern of
    // roughness.
    b.Sphere({-0.3f, 0.6f, 0}, {0.8f, 0.65f, 0.7f}, 8, 5, leaves, 0.25f, seed);
    b.Sphere({0.45f, 0.5f, 0.1f}, {0.6f, 0.5f, 0.6f}, 7, 4, leaves, 0.25f, seed + 1);
    b.Sphere({0.1f, 0.95f, -0.1f}, {0.55f, 0.45f, 0.5f}, 7, 4, leaves, 0.2f, seed + 2);
}

void BusStop(ModelBuilder& b)
{
    for (float x : {-1.8f, 1.8f})
        b.Box({x, 1.2f, 0.45f}, {0.1f, 2.4f, 0.1f}, S::GREY);
    // The pane and its posts stand at the +z side, which leaves the shelter open towards -z; the
    // advert is on the outer face of the pane.
    b.Box({0, 1.3f, 0.5f}, {3.6f, 1.9f, 0.05f}, S::SKY_BLUE);
    b.Box({0, 2.45f, 0}, {4.0f, 0.12f, 1.25f}, S::DARK_GREY);
    b.Box({0, 0.45f, 0.25f}, {2.6f, 0.08f, 0.4f}, S::BROWN);
    b.Box({1.2f, 1.5f, 0.54f}, {0.9f, 1.3f, 0.03f}, S::YELLOW, Surface::GLOW); // advert
}

void Fern(ModelBuilder& b)
{
    for (int i = 0; i < 7; ++i) {
        const float a = 360.0f * static_cast<float>(i) / 7;
        // Each frond is modelled flat along +z from the origin, tilted, and only then turned
        // around the stem. The other way round, all of them would tilt about the same axis. The
        // tilt switches between 35 and 45 degrees; as seven is odd, the last frond and the first
        // are neighbours with the same tilt and colour.
        b.SetPlacement(Placement::TurnX(-35 - 10.0f * static_cast<float>(i % 2)).Then(Placement::TurnY(a)));
        b.Sheet({{-0.1f, 0, 0}, {0.1f, 0, 0}, {0.15f, 0, 0.7f}, {0, 0, 1.0f}, {-0.15f, 0, 0.7f}},
                i % 2 ? S::GREEN : S::DARK_GREEN, S::DARK_GREEN, 0.02f);
    }
    // A placement applies to whatever is drawn after it, so it is cleared for the code that uses
    // the builder next.
    b.SetPlacement({});
}

void Shrub(ModelBuilder& b)
{
    b.Sphere({0, 0.55f, 0}, {0.7f, 0.55f, 0.7f}, 8, 5, S::DARK_GREEN, 0.2f, 7);
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * K_PI * static_cast<float>(i) / 5;
        b.Sphere({0.5f * std::cos(a), 0.75f, 0.5f * std::sin(a)}, {0.1f, 0.1f, 0.1f}, 5, 3, S::PINK);
    }
}

void Antenna(ModelBuilder& b)
{
    b.Box({0, 0.2f, 0}, {2.0f, 0.4f, 2.0f}, S::LIGHT_GREY);
    // Four legs lean inwards: the offset of 0.4 at the foot shrinks to 0.3 of that, 0.12, at the
    // height of 8.
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.4f, 0.4f})
            b.Block(0.4f, {x - 0.06f, x + 0.06f, z - 0.06f, z + 0.06f}, 8,
                    {x * 0.3f - 0.05f, x * 0.3f + 0.05f, z * 0.3f - 0.05f, z * 0.3f + 0.05f}, S::RED, S::RED);
    for (int i = 1; i < 8; ++i) {
        // The rings narrow as the legs close in: 0.745 wide at height 1.4 and 0.415 at 7.4. A
        // change to the legs' slope needs a new factor here.
        const float y = 0.4f + static_cast<float>(i), w = 0.8f - 0.055f * static_cast<float>(i);
        b.Box({0, y, 0}, {w, 0.06f, w}, i % 2 ? S::WHITE : S::RED);
    }
    CylinderZ(b, {0, 6.5f, -0.4f}, 0.45f, 0.15f, 10, S::WHITE, S::LIGHT_GREY);
    b.Box({0, 8.1f, 0}, {0.2f, 0.2f, 0.2f}, S::RED, Surface::GLOW);
}

void TrafficCone(ModelBuilder& b)
{
    b.Box({0, 0.03f, 0}, {0.45f, 0.06f, 0.45f}, S::BLACK);
    b.Frustum({0, 0.06f, 0}, 0.2f, 0.04f, 0.7f, 8, S::ORANGE, S::ORANGE);
    b.Frustum({0, 0.35f, 0}, 0.13f, 0.11f, 0.12f, 8, S::WHITE, S::WHITE);
}

void Sawhorse(ModelBuilder& b)
{
    b.Box({0, 0.9f, 0}, {2.0f, 0.25f, 0.08f}, S::WHITE);
    for (int i = 0; i < 4; ++i)
        b.Box({-0.75f + 0.5f * static_cast<float>(i), 0.9f, -0.045f}, {0.22f, 0.25f, 0.02f}, S::RED);
    // The upper rectangle is the same for both sides, so each pair of legs meets in an A. It ends
    // at 0.85, inside the beam, whose underside is at 0.775.
    for (float x : {-0.8f, 0.8f})
        for (float side : {-1.0f, 1.0f})
            b.Block(0, {x - 0.05f, x + 0.05f, side * 0.2f - 0.04f, side * 0.2f + 0.04f}, 0.85f,
                    {x - 0.05f, x + 0.05f, -0.04f, 0.04f}, S::BROWN, S::BROWN);
}

void Saguaro(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 0.33f, 0.28f, 3.2f, 8, S::GREEN, S::DARK_GREEN);
    b.Sphere({0, 3.2f, 0}, {0.28f, 0.2f, 0.28f}, 8, 3, S::GREEN);
    for (float side : {-1.0f, 1.0f}) {
        // Arms at different heights keep the cactus from looking mirrored. Each begins at 0.2 from
        // the middle, inside the trunk, so no gap shows.
        const float height = side < 0 ? 1.2f : 1.6f;
        b.Box({side * 0.5f, height, 0}, {0.6f, 0.36f, 0.36f}, S::GREEN);
        b.Frustum({side * 0.75f, height, 0}, 0.18f, 0.16f, 1.0f, 6, S::GREEN, S::DARK_GREEN);
    }
}

void BarrelCactus(ModelBuilder& b)
{
    // With the centre at 0.55 and a radius of 0.6, the ball sinks 0.05 into the ground instead of
    // balancing on a point.
    b.Sphere({0, 0.55f, 0}, {0.6f, 0.6f, 0.6f}, 10, 6, S::OLIVE, 0.05f, 3);
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * K_PI * static_cast<float>(i) / 5;
        b.Sphere({0.18f * std::cos(a), 1.12f, 0.18f * std::sin(a)}, {0.12f, 0.1f, 0.12f}, 5, 3, S::PINK);
    }
}

void Goals(ModelBuilder& b)
{
    for (float x : {-3.6f, 3.6f}) {
        b.Box({x, 1.2f, -0.2f}, {0.12f, 2.4f, 0.12f}, S::WHITE);
        b.Block(0, {x - 0.05f, x + 0.05f, 0.2f, 0.3f}, 2.4f, {x - 0.05f, x + 0.05f, -0.25f, -0.15f}, S::WHITE,
                S::WHITE);
    }
    b.Box({0, 2.4f, -0.2f}, {7.3f, 0.12f, 0.12f}, S::WHITE);
    // The net leans like the stays, from the back at the ground up to the crossbar at z = -0.2, so
    // the two have to be moved together.
    b.Sheet({{3.6f, 0, 0.3f}, {-3.6f, 0, 0.3f}, {-3.6f, 2.4f, -0.2f}, {3.6f, 2.4f, -0.2f}}, S::LIGHT_GREY,
            S::LIGHT_GREY, 0.02f);
}

void BeachUmbrella(ModelBuilder& b)
{
    // Everything up to the reset leans by the same 8 degrees, so pole and canopy stay in line.
    b.SetPlacement(Placement::TurnX(8));
    b.Frustum({0, 0, 0}, 0.04f, 0.04f, 2.2f, 6, S::WHITE, S::WHITE);
    for (int i = 0; i < 8; ++i) {
        const float a0 = 2 * K_PI * static_cast<float>(i) / 8, a1 = 2 * K_PI * static_cast<float>(i + 1) / 8;
        // Eight triangles share the tip at 2.35. With a1 before a0 the right-hand rule gives a
        // normal that points up and outwards; swapping the two would turn the canopy inside out.
        b.Polygon({{1.6f * std::cos(a1), 1.8f, 1.6f * std::sin(a1)},
                   {1.6f * std::cos(a0), 1.8f, 1.6f * std::sin(a0)},
                   {0, 2.35f, 0}},
                  i % 2 ? S::RED : S::WHITE);
    }
    b.SetPlacement({});
}

void Buoy(ModelBuilder& b)
{
    b.Frustum({0, 0, 0}, 0.5f, 0.5f, 0.4f, 10, S::RED, S::RED);
    b.Frustum({0, 0.4f, 0}, 0.35f, 0.12f, 1.4f, 8, S::RED, S::WHITE);
    b.Frustum({0, 1.0f, 0}, 0.24f, 0.2f, 0.25f, 8, S::WHITE, S::WHITE);
    b.Box({0, 1.9f, 0}, {0.2f, 0.2f, 0.2f}, S::YELLOW, Surface::GLOW);
}

// A shop sign on a pole: a panel with a picture block and letters, lit.
void ShopSign(ModelBuilder& b, Swatch panel, Swatch letters, Swatch picture)
{
    for (float x : {-0.6f, 0.6f})
        Pole(b, x, 0, 0.07f, 3.0f, S::GREY);
    b.Box({0, 3.5f, 0}, {2.0f, 1.1f, 0.3f}, panel);
    for (float face : {-1.0f, 1.0f}) {
        // Only the picture glows, so it is the part a knocked-over sign loses, while the panel and
        // the letters stay.
        b.Box({-0.6f, 3.5f, face * 0.16f}, {0.55f, 0.7f, 0.04f}, picture, Surface::GLOW);
        for (int i = 0; i < 3; ++i)
            b.Box({0.05f + 0.35f * static_cast<float>(i), 3.5f, face * 0.16f}, {0.22f, 0.45f, 0.03f},
                  letters);
    }
}

// Things in four stages: standing ("_a"), damaged, broken, what is left ("_d").
using StageMaker = void (*)(ModelBuilder&, int);

// A tree of the given leaves; the stages thin the crown, snap the trunk, leave the stump.
void Tree(ModelBuilder& b, int stage, float trunk, float height, Vec3 crown, Swatch leaves, uint32_t seed)
{
    // Stage 2 keeps 45 percent of the trunk and stage 3 keeps 12: a height of 5 becomes 2.25 and
    // 0.6. The vector crown holds the radii of the leaves, not a position.
    const float top = stage >= 2 ? height * (stage == 2 ? 0.45f : 0.12f) : height;
    b.Frustum({0, 0, 0}, trunk, trunk * 0.7f, top, 7, S::BROWN, S::DARK_BROWN);
    // Splinters around the stump: 2.1 radians is nearly 120 degrees, so each piece is turned by
    // about the angle at which it lies.
    if (stage == 3) {
        for (int i = 0; i < 3; ++i)
            Shapes::TurnedBox(b,
                              {trunk * std::cos(static_cast<float>(i) * 2.1f), 0.08f,
                               trunk * std::sin(static_cast<float>(i) * 2.1f)},
                              {trunk * 1.6f, 0.16f, 0.2f}, 120.0f * static_cast<float>(i), S::DARK_BROWN);
        return;
    }
    if (stage == 2) {
        // The crown fallen beside the broken trunk.
        b.SetPlacement(Placement::TurnZ(80).Then(Placement::Move({height * 0.55f, crown.x * 0.6f, 0.4f})));
        b.Frustum({0, 0, 0}, trunk * 0.7f, trunk * 0.4f, height * 0.5f, 6, S::BROWN, S::DARK_BROWN);
        // The crown below is given in the prop's own coordinates, so the trunk's placement has to
        // end here.
        b.SetPlacement({});
        // The crown lies on its side, so its former height now runs along x. Its centre is as high
        // as its new upright radius, crown.x * 0.6, which sets it on the ground.
        b.Sphere({height * 0.85f, crown.x * 0.6f, 0.4f}, {crown.y * 0.5f, crown.x * 0.6f, crown.z * 0.6f}, 8,
                 5, Shapes::Scorched(leaves), 0.3f, seed);
        return;
    }
    // Only stages 0 and 1 get this far. Stage 1 shrinks the crown to three quarters, scorches the
    // second lump and goes without the third.
    const float scale = stage == 1 ? 0.75f : 1.0f;
    b.Sphere({0, height, 0}, {crown.x * scale, crown.y * scale, crown.z * scale}, 9, 6, leaves, 0.25f, seed);
    b.Sphere({crown.x * 0.45f, height - crown.y * 0.45f, -crown.z * 0.3f},
             {crown.x * 0.6f * scale, crown.y * 0.55f * scale, crown.z * 0.6f * scale}, 7, 5,
             stage == 1 ? Shapes::Scorched(leaves) : leaves, 0.25f, seed + 1);
    if (stage == 0)
        b.Sphere({-crown.x * 0.4f, height - crown.y * 0.3f, crown.z * 0.35f},
                 {crown.x * 0.55f, crown.y * 0.5f, crown.z * 0.55f}, 7, 5, leaves, 0.25f, seed + 2);
}

void FirTree(ModelBuilder& b, int stage)
{
    // Full height by stage. The trunk below is capped at 2.0, which matters while cones cover the
    // rest; stage 2 adds a taller bare spike, and stage 3 is left with the stump of 0.6.
    const float height = stage == 0 ? 9.0f : stage == 1 ? 7.5f : stage == 2 ? 3.0f : 0.6f;
    b.Frustum({0, 0, 0}, 0.45f, 0.3f, std::min(height, 2.0f), 7, S::BROWN, S::DARK_BROWN);
    if (stage >= 2) {
        if (stage == 2)
            b.Frustum({0, 0, 0}, 0.45f, 0.15f, height, 7, S::DARK_BROWN, S::DARK_BROWN);
        return;
    }
    const Swatch needles = stage == 1 ? S::DARK_GREY : S::DARK_GREEN;
    for (int i = 0; i < 3; ++i) {
        const float y = 1.5f + 2.3f * static_cast<float>(i);
        const float r = 2.6f - 0.7f * static_cast<float>(i);
        // The cones start at 1.5, 3.8 and 6.1. At a height of 9 the limit is 10 and all three
        // pass, the last with 9.1; at 7.5 the limit is 8.5, so the damaged tree loses its top. Its
        // lowest cone is the one drawn in the grey of needles.
        if (y + 3 > height + 1)
            break;
        b.Frustum({0, y, 0}, r, 0.05f, 3.2f, 9, i == 0 ? needles : S::DARK_GREEN, S::DARK_GREEN);
    }
}

void PalmTree(ModelBuilder& b, int stage)
{
    // Intact and damaged palms keep the whole trunk of six segments and differ only in their
    // leaves; the broken one has three and the last stage one.
    const int segments = stage == 0 || stage == 1 ? 6 : stage == 2 ? 3 : 1;
    Vec3 at{0, 0, 0};
    for (int i = 0; i < segments; ++i) {
        const float lean = 4.0f * static_cast<float>(i);
        // Turned about its own foot first, then moved to the end of the segment before. Each leans
        // 4 degrees more than the last, which bends the trunk towards +x.
        b.SetPlacement(Placement::TurnZ(-lean).Then(Placement::Move(at)));
        b.Frustum({0, 0, 0}, 0.35f - 0.03f * static_cast<float>(i), 0.3f - 0.03f * static_cast<float>(i),
                  1.3f, 7, S::TAN, S::BROWN);
        // Steps to the end of this segment, with the same 1.3 and the same lean as drawn above; if
        // they differed the trunk would come apart. After six segments at is about (1.34, 7.63),
        // where leaves and nuts are attached.
        at = {at.x + 1.3f * std::sin(lean * K_PI / 180), at.y + 1.3f * std::cos(lean * K_PI / 180), 0};
    }
    b.SetPlacement({});
    if (stage >= 2)
        return;
    const int leaves = stage == 0 ? 8 : 4;
    for (int i = 0; i < leaves; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(leaves);
        // Droop, then turn around the trunk, then move to its top; moving earlier would swing the
        // leaves around the origin instead.
        b.SetPlacement(Placement::TurnX(-20).Then(Placement::TurnY(a)).Then(Placement::Move(at)));
        b.Sheet({{-0.15f, 0, 0}, {0.15f, 0, 0}, {0.5f, -0.4f, 2.2f}, {0, -1.0f, 3.2f}, {-0.5f, -0.4f, 2.2f}},
                i % 2 ? S::GREEN : S::DARK_GREEN, S::DARK_GREEN, 0.03f);
    }
    b.SetPlacement({});
    for (int i = 0; i < 3; ++i)
        b.Sphere({at.x + 0.3f * std::cos(static_cast<float>(i) * 2.1f), at.y - 0.3f,
                  0.3f * std::sin(static_cast<float>(i) * 2.1f)},
                 {0.18f, 0.2f, 0.18f}, 5, 3, S::BROWN);
}

void Windmill(ModelBuilder& b, int stage)
{
    if (stage == 3) {
        b.Frustum({0, 0, 0}, 1.95f, 1.85f, 0.8f, 8, S::DARK_GREY, S::DARK_GREY);
        Shapes::Rubble(b, {0, 0, 0}, 1.6f, 1.2f, 7, S::TAN, 77);
        return;
    }
    // Stage 2 halves the tower and keeps the door; the cap, hub and sails below are placed for the
    // full height of 9, so that stage returns before them.
    const float height = stage == 2 ? 4.5f : 9.0f;
    b.Frustum({0, 0, 0}, 1.95f, 1.3f, height, 8, S::WHITE, S::TAN);
    b.Box({0, 1.1f, -1.85f}, {0.9f, 2.0f, 0.2f}, S::DARK_BROWN);
    if (stage == 2) {
        Shapes::Rubble(b, {1.5f, 0, 0.5f}, 1.6f, 1.0f, 6, S::WHITE, 78);
        return;
    }
    b.Frustum({0, 9.0f, 0}, 1.5f, 0.2f, 1.6f, 8, S::DARK_RED, S::DARK_RED);
    CylinderZ(b, {0, 9.2f, -1.6f}, 0.25f, 0.6f, 6, S::DARK_GREY, S::DARK_GREY);
    // The sails stand at 45, 135, 225 and 315 degrees; the damaged mill keeps the first two.
    const int sails = stage == 0 ? 4 : 2;
    for (int i = 0; i < sails; ++i) {
        // A sail is modelled pointing up from the origin, so it has to turn there before it moves
        // to the hub. The z of -1.95 holds it clear in front of the tower.
        b.SetPlacement(
            Placement::TurnZ(45.0f + 90.0f * static_cast<float>(i)).Then(Placement::Move({0, 9.2f, -1.95f})));
        b.Box({0, 2.6f, 0}, {0.12f, 5.0f, 0.08f}, S::BROWN);
        b.Sheet({{0.08f, 0.6f, 0}, {1.0f, 0.6f, 0}, {1.0f, 5.0f, 0}, {0.08f, 5.0f, 0}}, S::WHITE,
                S::LIGHT_GREY, 0.03f);
    }
    b.SetPlacement({});
}

void Boulders(ModelBuilder& b, int stage, bool pile)
{
    const Vec3 centres[] = {{0, 0.9f, 0}, {1.3f, 0.6f, 0.5f}, {-1.2f, 0.55f, -0.4f}};
    const int count = pile ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        const Vec3 c = centres[i];
        // A lone boulder has a radius of 1.5, a pile one of 1.3 and two of 0.8; broken ones shrink
        // to 0.7 of that, so 1.5 becomes 1.05.
        const float r = (pile ? (i == 0 ? 1.3f : 0.8f) : 1.5f) * (stage == 2 ? 0.7f : 1.0f);
        if (stage == 3) {
            Shapes::Rubble(b, {c.x, 0, c.z}, r, 0.8f, 6, S::GREY, 90 + static_cast<uint32_t>(i));
            continue;
        }
        // The height is worked out from r: r * 0.8 is also the upright radius below, so the stone
        // rests on the ground at any size. A broken one sits a little deeper and is pushed
        // outwards, which makes room for its second half.
        const Vec3 at = stage == 2 ? Vec3{c.x * 1.3f + 0.5f, r * 0.7f, c.z * 1.3f} : Vec3{c.x, r * 0.8f, c.z};
        b.Sphere(at, {r, r * 0.8f, r * 0.9f}, 8, 5, stage == 1 ? S::DARK_GREY : S::GREY, 0.2f,
                 60 + static_cast<uint32_t>(i));
        // The other half of the split stone, smaller and on the -x side of the first.
        if (stage == 2)
            b.Sphere({at.x - r * 1.4f, r * 0.5f, at.z + 0.3f}, {r * 0.7f, r * 0.6f, r * 0.6f}, 7, 4, S::GREY,
                     0.2f, 70 + static_cast<uint32_t>(i));
    }
}

// A billboard along x on posts: the advert torn, then bent over, then only the stumps left.
void Billboard(ModelBuilder& b, int stage, float half, Swatch back, Swatch advert, Swatch text)
{
    // Wide boards get a third post: a half of 6 puts them at -4.2, 0 and 4.2, a half of 5 at -3.5
    // and 3.5. There are at least two, so posts - 1 can divide.
    const int posts = half > 5 ? 3 : 2;
    for (int i = 0; i < posts; ++i) {
        const float x = -half * 0.7f + 1.4f * half * static_cast<float>(i) / static_cast<float>(posts - 1);
        Pole(b, x, 0.15f, 0.22f, stage == 3 ? 0.8f : 3.4f, S::DARK_GREY);
    }
    if (stage == 3)
        return;
    b.Box({0, 3.1f, 0.15f}, {2 * half * 0.9f, 0.15f, 0.6f}, S::DARK_GREY); // walkway
    // The board has a builder of its own, so that cutting and bending it leaves the posts and the
    // walkway in b as they are.
    ModelBuilder panel;
    panel.Box({0, 5.2f, 0}, {2 * half, 4.2f, 0.25f}, back);
    // The same advert on both faces.
    for (float face : {-1.0f, 1.0f}) {
        panel.Box({-half * 0.45f, 5.2f, face * 0.14f}, {half * 0.9f, 3.6f, 0.04f}, advert);
        for (int i = 0; i < 4; ++i)
            panel.Box({half * (0.1f + 0.2f * static_cast<float>(i)), 5.6f, face * 0.15f},
                      {half * 0.15f, 0.9f, 0.03f}, text);
        panel.Box({half * 0.5f, 4.3f, face * 0.15f}, {half * 0.8f, 0.5f, 0.03f}, text);
    }
    // The cut runs along 0.35 x + y = 6.6. On a board with a half of 6 it takes the corner from x
    // = -2 on the top edge down to 4.5 on the right edge. It comes before the bend because the
    // plane is meant for the upright board.
    if (stage >= 1)
        panel.Clip({0.35f, 1, 0}, 6.6f); // a corner torn away
    // Brings the pivot at height 3.2 down to the origin, turns the board by 70 degrees there and
    // sets it back at 0.5; without the first move it would swing about the ground.
    if (stage == 2)
        panel.Transform(
            Placement::Move({0, -3.2f, 0}).Then(Placement::TurnX(70)).Then(Placement::Move({0, 0.5f, 0})));
    const CxmModel built = panel.Build();
    // Copies the panel's faces into the prop, keeping their colours.
    for (size_t i = 0; i + 2 < built.indices.size(); i += 3) {
        std::vector<Vec3> corners;
        for (size_t k = 0; k < 3; ++k) {
            const auto& p = built.vertices[built.indices[i + k]].position;
            corners.push_back({p[0], p[1], p[2]});
        }
        // A vertex carries its colour as a texture coordinate, which is turned back into a swatch
        // here. The first corner speaks for the whole triangle, so a triangle must have one
        // colour. The surface is not passed on, which suits a board drawn without glowing parts.
        b.Polygon(corners, GetSwatchAt(built.vertices[built.indices[i]].texCoord));
    }
}

// Knocked over: the prop turned onto its side, lying on the ground.
void KnockOver(ModelBuilder& b)
{
    // Takes the lit parts out, so a fallen lamp or machine is dark.
    b.Remove(Surface::GLOW);
    b.Transform(Placement::TurnX(82));
    // Built only to measure it: the lowest vertex after the turn depends on the prop, so it has to
    // be looked up. The caller builds the same builder again afterwards.
    const CxmModel model = b.Build();
    float low = 1e9f;
    for (const CxmVertex& v : model.vertices)
        low = std::min(low, v.position[1]);
    // Lifts or lowers the prop until its lowest vertex is at y = 0; a lowest point of -0.4 moves
    // it up by 0.4.
    b.Transform(Placement::Move({0, -low, 0}));
}

// Adds three models for a row: the plain path, then "_smashed" and "_destroyed". The maker runs
// once for each in a new builder, because KnockOver and Shapes::Remains change the parts they are
// given.
void AddSmashes(std::vector<NamedModel>& models, const std::string& path, Maker make)
{
    ModelBuilder standing;
    make(standing);
    models.push_back({path, standing.Build()});
    ModelBuilder smashed;
    make(smashed);
    KnockOver(smashed);
    models.push_back({path + "_smashed", smashed.Build()});
    ModelBuilder stump;
    make(stump);
    Shapes::Remains(stump, 0.3f, Shapes::Scorched, 0.02f, S::DARK_GREY);
    models.push_back({path + "_destroyed", stump.Build()});
}

void AddStages(std::vector<NamedModel>& models, const std::string& path, StageMaker make)
{
    // The stage number picks the suffix, so the order has to match what the stage makers do with 0
    // to 3. Unlike the smashed props, these have no model under the bare path.
    const char* suffixes[] = {"_a", "_b", "_c", "_d"};
    for (int stage = 0; stage < 4; ++stage) {
        ModelBuilder b;
        make(b, stage);
        models.push_back({path + suffixes[stage], b.Build()});
    }
}

// The looks of the prop rows under Props/Models, each by its row's name: the models are made at
// the paths the row names. A new prop's line goes at the end of the list of its row's model set.
struct Look {
    // The row's name, compared as text; the model's path is looked up from it, not stored here.
    const char16_t* name;
    // A plain function pointer. Lambdas without captures convert to it, which is how the tables
    // fix sizes and colours for a shared maker and still stay constexpr.
    Maker make;
};

// The one row with a single model.
constexpr Look K_WHOLE_LOOKS[] = {
    {PropRows::KS_BARREL_EXPLOSIVE, ExplosiveBarrels},
};

// The rows knocked over.
constexpr Look K_SMASH_LOOKS[] = {
    {PropRows::KS_LAMPPOST, StreetLamp},
    {PropRows::KS_LAMPPOST_FANCY, FancyLamp},
    {PropRows::KS_SPEED_LIMIT_SIGN, SpeedSign},
    {PropRows::KS_STOP_SIGN, StopSign},
    {PropRows::KS_BARREL, [](ModelBuilder& b) { Barrel(b, 0, S::BLUE, S::LIGHT_GREY); }},
    {PropRows::KS_PHONEBOOTH, PhoneBooth},
    {PropRows::KS_GAS_PUMPS, GasPumps},
    {PropRows::KS_HAYBALE, HayBale},
    {PropRows::KS_MAILBOX, Mailbox},
    {PropRows::KS_HOT_DOG_STAND, HotDogStand},
    {PropRows::KS_CAFE_TABLE, CafeTable},
    {PropRows::KS_NEWSPAPER_DISPENSERS, Newspapers},
    {PropRows::KS_VENDING_MACHINE, VendingMachine},
    {PropRows::KS_TRASH_CAN, TrashCan},
    {PropRows::KS_PARK_BENCH, ParkBench},
    {PropRows::KS_BOXES, Boxes},
    {PropRows::KS_WALL_BRICK, [](ModelBuilder& b) { BrickWall(b, 4, S::DARK_RED); }},
    {PropRows::KS_WALL_BRICK_GREY, [](ModelBuilder& b) { BrickWall(b, 4, S::GREY); }},
    {PropRows::KS_WALL_BRICK_SHORT, [](ModelBuilder& b) { BrickWall(b, 2, S::DARK_RED); }},
    {PropRows::KS_WALL_BRICK_SHORT_GREY, [](ModelBuilder& b) { BrickWall(b, 2, S::GREY); }},
    {PropRows::KS_BRICK_PLANTER_LONG, [](ModelBuilder& b) { Planter(b, 3, S::DARK_RED, S::YELLOW); }},
    {PropRows::KS_BRICK_PLANTER_SHORT, [](ModelBuilder& b) { Planter(b, 1, S::DARK_RED, S::YELLOW); }},
    {PropRows::KS_BRICK_PLANTER_2_LONG, [](ModelBuilder& b) { Planter(b, 3, S::LIGHT_GREY, S::PINK); }},
    {PropRows::KS_BRICK_PLANTER_2_SHORT, [](ModelBuilder& b) { Planter(b, 1, S::LIGHT_GREY, S::PINK); }},
    {PropRows::KS_PICKET_FENCE, [](ModelBuilder& b) { PicketFence(b, 2); }},
    {PropRows::KS_PICKET_FENCE_LONG, [](ModelBuilder& b) { PicketFence(b, 4); }},
    {PropRows::KS_METAL_FENCE, [](ModelBuilder& b) { MetalFence(b, 2); }},
    {PropRows::KS_METAL_FENCE_LONG, [](ModelBuilder& b) { MetalFence(b, 4); }},
    {PropRows::KS_WOODEN_FENCE, [](ModelBuilder& b) { WoodenFence(b, 2); }},
    {PropRows::KS_WOODEN_FENCE_LONG, [](ModelBuilder& b) { WoodenFence(b, 4); }},
    {PropRows::KS_CHAIN_LINK_FENCE, [](ModelBuilder& b) { ChainLinkFence(b, 2); }},
    {PropRows::KS_CHAIN_LINK_FENCE_LONG, [](ModelBuilder& b) { ChainLinkFence(b, 4); }},
    {PropRows::KS_BUSH, [](ModelBuilder& b) { Bush(b, S::GREEN, 11); }},
    {PropRows::KS_BUSH_BROWN, [](ModelBuilder& b) { Bush(b, S::BROWN, 12); }},
    {PropRows::KS_BUSH_YELLOW, [](ModelBuilder& b) { Bush(b, S::GOLD, 13); }},
    {PropRows::KS_BUSH_BLUE, [](ModelBuilder& b) { Bush(b, S::CYAN, 14); }},
    {PropRows::KS_BUS_STOP, BusStop},
    {PropRows::KS_FERN, Fern},
    {PropRows::KS_SHRUB, Shrub},
    {PropRows::KS_ANTENNA, Antenna},
    {PropRows::KS_TRAFFIC_CONE, TrafficCone},
    {PropRows::KS_SAWHORSE, Sawhorse},
    {PropRows::KS_CACTUS1, Saguaro},
    {PropRows::KS_CACTUS2, BarrelCactus},
    {PropRows::KS_FOOTBALL_GOALS, Goals},
    {PropRows::KS_BEACH_UMBRELLA, BeachUmbrella},
    {PropRows::KS_BUOY, Buoy},
    {PropRows::KS_SIGN_AUTOREPAIR, [](ModelBuilder& b) { ShopSign(b, S::BLUE, S::WHITE, S::LIGHT_GREY); }},
    {PropRows::KS_SIGN_CAFE, [](ModelBuilder& b) { ShopSign(b, S::BROWN, S::WHITE, S::TAN); }},
    {PropRows::KS_SIGN_GAS, [](ModelBuilder& b) { ShopSign(b, S::RED, S::WHITE, S::YELLOW); }},
    {PropRows::KS_SIGN_PARKING, [](ModelBuilder& b) { ShopSign(b, S::BLUE, S::WHITE, S::WHITE); }},
    {PropRows::KS_SIGN_GRILL, [](ModelBuilder& b) { ShopSign(b, S::DARK_RED, S::YELLOW, S::ORANGE); }},
    {PropRows::KS_SIGN_MALL, [](ModelBuilder& b) { ShopSign(b, S::PURPLE, S::WHITE, S::PINK); }},
    {PropRows::KS_SIGN_CAFE02, [](ModelBuilder& b) { ShopSign(b, S::DARK_GREEN, S::WHITE, S::TAN); }},
    {PropRows::KS_SIGN_BOWLING, [](ModelBuilder& b) { ShopSign(b, S::DARK_BLUE, S::YELLOW, S::WHITE); }},
    {PropRows::KS_SIGN_CARWASH, [](ModelBuilder& b) { ShopSign(b, S::CYAN, S::DARK_BLUE, S::SKY_BLUE); }},
    {PropRows::KS_SIGN_MOTEL, [](ModelBuilder& b) { ShopSign(b, S::RED, S::YELLOW, S::YELLOW); }},
};

// The same pairing for makers that take a stage from 0 to 3 and draw each one themselves.
struct StageLook {
    const char16_t* name;
    StageMaker make;
};

// The rows in four stages.
constexpr StageLook K_STAGE_LOOKS[] = {
    {PropRows::KS_TREE01,
     [](ModelBuilder& b, int s) {
         // Trunk radius, trunk height, crown radii, leaves and seed; the stage is passed straight
         // through.
         Tree(b, s, 0.35f, 5.0f, {2.8f, 2.4f, 2.8f}, S::GREEN, 21);
     }},
    {PropRows::KS_TREE02,
     [](ModelBuilder& b, int s) {
         Tree(b, s, 0.3f, 6.0f, {2.0f, 3.2f, 2.0f}, S::DARK_GREEN, 22);
     }},
    {PropRows::KS_TREE03,
     [](ModelBuilder& b, int s) {
         Tree(b, s, 0.45f, 4.5f, {3.6f, 2.2f, 3.4f}, S::OLIVE, 23);
     }},
    {PropRows::KS_TREE04,
     [](ModelBuilder& b, int s) {
         Tree(b, s, 0.32f, 5.0f, {2.6f, 2.5f, 2.6f}, S::ORANGE, 24);
     }},
    {PropRows::KS_TREE05,
     [](ModelBuilder& b, int s) {
         Tree(b, s, 0.3f, 4.6f, {2.5f, 2.2f, 2.5f}, S::PINK, 25);
     }},
    {PropRows::KS_FIR_TREE, FirTree},
    {PropRows::KS_PALM_TREE, PalmTree},
    {PropRows::KS_WINDMILL, Windmill},
    {PropRows::KS_BOULDER_01, [](ModelBuilder& b, int s) { Boulders(b, s, false); }},
    {PropRows::KS_BOULDER_02, [](ModelBuilder& b, int s) { Boulders(b, s, true); }},
    {PropRows::KS_BILLBOARD01,
     [](ModelBuilder& b, int s) { Billboard(b, s, 6, S::WHITE, S::BLUE, S::YELLOW); }},
    {PropRows::KS_BILLBOARD02,
     [](ModelBuilder& b, int s) { Billboard(b, s, 5, S::WHITE, S::RED, S::WHITE); }},
    {PropRows::KS_BILLBOARD03,
     [](ModelBuilder& b, int s) { Billboard(b, s, 6, S::WHITE, S::GREEN, S::YELLOW); }},
};

// The rows under Props/Models whose models another part of the builder makes: the money bag is
// the features' large money bag.
constexpr const char16_t* K_MADE_ELSEWHERE[] = {PropRows::KS_MONEY_BAG_000};

constexpr const char16_t K_FOLDER[] = u"Props/Models/";

constexpr bool InFolder(const char16_t* path)
{
    return PropRowModels::InFolder(path, K_FOLDER);
}

// Each look names a row of its model set under Props/Models, and each such row (a name and its
// models, whichever headings share them) has exactly one look or is made elsewhere.
constexpr bool LooksMatchRows()
{
    // Counts who makes a row, looking only in the table for its model set; the last return serves
    // the staged rows, as the caller skips NONE. A count of 0 means nobody makes it, and 2 means
    // two looks, or a look for something made elsewhere as well.
    const auto looksFor = [](const PropRows::Row& row) {
        int count = 0;
        for (const char16_t* name : K_MADE_ELSEWHERE)
            count += PropRows::SameText(name, row.name) ? 1 : 0;
        if (row.models.set == PropRows::ModelSet::NORMAL)
            return count + CountLooks(K_WHOLE_LOOKS, row.name);
        if (row.models.set == PropRows::ModelSet::SMASHES)
            return count + CountLooks(K_SMASH_LOOKS, row.name);
        return count + CountLooks(K_STAGE_LOOKS, row.name);
    };
    for (const PropRows::Row& row : PropRows::KA_ROWS) {
        // Rows without models, or with models in another folder, need no look here.
        if (row.models.set == PropRows::ModelSet::NONE || !InFolder(row.models.path))
            continue;
        // Rows may share a name, but BuildPropModels finds the path by name alone, so they must
        // all agree on path and model set. The name comes from the table being searched, which is
        // why the result is used without a null check.
        const PropRows::Row* first = RowNamed(row.name);
        if (!PropRows::SameText(first->models.path, row.models.path) || first->models.set != row.models.set)
            return false;
        if (looksFor(row) != 1)
            return false;
    }
    // The check in the other direction: a look must name an existing row in this folder whose
    // model set fits its table. It catches a look left behind when a row is removed or changes its
    // set.
    const auto named = [](const char16_t* name, PropRows::ModelSet set) {
        const PropRows::Row* row = RowNamed(name);
        return row && row->models.set == set && InFolder(row->models.path);
    };
    for (const Look& look : K_WHOLE_LOOKS)
        if (!named(look.name, PropRows::ModelSet::NORMAL))
            return false;
    for (const Look& look : K_SMASH_LOOKS)
        if (!named(look.name, PropRows::ModelSet::SMASHES))
            return false;
    for (const StageLook& look : K_STAGE_LOOKS)
        if (!named(look.name, PropRows::ModelSet::STAGES))
            return false;
    return true;
}

// A new row without a look, or a look in the wrong table, stops the compiler here instead of
// leaving a model out of the data.
static_assert(LooksMatchRows(), "every prop row under Props/Models has one look, of its model set");

} // namespace

// Returns one model for each whole look, then three for each smashed one and four for each staged
// one, in table order. Paths come from the rows, so renaming a path there moves the models without
// a change here.
std::vector<NamedModel> BuildPropModels()
{
    std::vector<NamedModel> models;
    for (const Look& look : K_WHOLE_LOOKS) {
        ModelBuilder b;
        look.make(b);
        models.push_back({PathOf(look.name), b.Build()});
    }
    for (const Look& look : K_SMASH_LOOKS)
        AddSmashes(models, PathOf(look.name), look.make);
    for (const StageLook& look : K_STAGE_LOOKS)
        AddStages(models, PathOf(look.name), look.make);
    return models;
}

} // namespace DataBuilder
