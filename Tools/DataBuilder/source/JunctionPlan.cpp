#include "DataBuilder/JunctionPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "PropRowModels.h"
#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"
#include "ZarvoLibPropRows/PropRows.h"

namespace DataBuilder {

namespace {

using ZarvoLib::JunctionLayouts::Row;
namespace PropRows = ZarvoLib::PropRows;

// The prop of the row's name placed at heading 0, as the props file names it.
std::string AtHeading0(const char16_t* name)
{
    return PropRowModels::Narrow(name) + "_000";
}

// Arms run this far beyond the crossing, past every edge of the ground model.
constexpr float K_ARM_REACH = 4000.0f;
// Kept clear between a building, water or a hole and the pavement, and between buildings.
constexpr float K_ROAD_CLEARANCE = 16.0f;
constexpr float K_BUILDING_SPACING = 16.0f;
// Where placements may go: the ground less a strip along its edges.
constexpr JunctionRect K_PLACEABLE = {8.0f, 8.0f, K_GROUND_WIDTH - 8.0f, K_GROUND_HEIGHT - 8.0f};
// Candidate places are tried on this grid, nearest the wanted spot first.
constexpr float K_PLACEMENT_STEP = 16.0f;
// The crossing's centre before it is moved over the junction's start (the camera's focal area
// is the same in every stage, round (620, 640)).
constexpr float K_CROSSING_X = 640.0f;
constexpr float K_CROSSING_Y = 640.0f;

// The x in pixels at which every stage of the junction starts the player's car (the catalogue's
// start positions, the same in all three modes). The north-south road runs under it, so the car
// starts in the middle of its road and has the road's width to steer in before the crossing.
constexpr float kStartX[K_JUNCTION_COUNT] = {599, 626, 626, 646, 666, 601, 646, 626, 666,
                                             601, 601, 626, 666, 646, 601, 626, 666, 691};

// Where the quake opens its hole unless a stage moves it (the world's quake position), and the
// junctions whose arcade stage moves it.
constexpr JunctionPoint K_QUAKE_POSITION = {646.0f, 640.0f};
constexpr JunctionPoint K_MOVED_QUAKE_POSITION = {491.0f, 640.0f};

struct ArmSeed {
    const char* road;
    JunctionPoint origin;
    JunctionPoint out;
};

const ArmSeed kCrossing[] = {
    {"east", {640, 640}, {1, 0}},
    {"west", {640, 640}, {-1, 0}},
    {"north", {640, 640}, {0, -1}},
    {"south", {640, 640}, {0, 1}},
};
// The player's access road from the south is the only north-south arm.
const ArmSeed kEastWest[] = {
    {"east", {640, 640}, {1, 0}},
    {"west", {640, 640}, {-1, 0}},
    {"", {640, 640}, {0, 1}},
};
// Two east-west roads, the north arm meeting the upper one and the south arm the lower one.
const ArmSeed kTwoRoads[] = {
    {"eastnorth", {640, 540}, {1, 0}}, {"westnorth", {640, 540}, {-1, 0}}, {"north", {640, 540}, {0, -1}},
    {"eastsouth", {640, 740}, {1, 0}}, {"westsouth", {640, 740}, {-1, 0}}, {"south", {640, 740}, {0, 1}},
};
const ArmSeed kTwoNorthernArms[] = {
    {"east", {640, 640}, {1, 0}},       {"west", {640, 640}, {-1, 0}},      {"south", {640, 640}, {0, 1}},
    {"northeast", {760, 640}, {0, -1}}, {"northwest", {520, 640}, {0, -1}},
};

// The seeds moved east by dx: the whole crossing follows the junction's start.
template <size_t N>
std::vector<ArmSeed> Seeds(const ArmSeed (&seeds)[N], float dx)
{
    std::vector<ArmSeed> moved(seeds, seeds + N);
    for (ArmSeed& seed : moved)
        seed.origin.x += dx;
    return moved;
}

std::vector<ArmSeed> SeedsOfLayout(int layout, float dx)
{
    switch (layout) {
    case 4:
        return Seeds(kEastWest, dx);
    case 6:
        return Seeds(kTwoRoads, dx);
    case 9:
        return Seeds(kTwoNorthernArms, dx);
    default:
        return Seeds(kCrossing, dx);
    }
}

bool SameName(const std::string& name, const char16_t* wide)
{
    const std::u16string_view view(wide);
    return std::equal(name.begin(), name.end(), view.begin(), view.end(),
                      [](char a, char16_t b) { return static_cast<char16_t>(a) == b; });
}

float Dot(JunctionPoint a, JunctionPoint b)
{
    return a.x * b.x + a.y * b.y;
}

JunctionPoint Minus(JunctionPoint a, JunctionPoint b)
{
    return {a.x - b.x, a.y - b.y};
}

bool Perpendicular(const JunctionArm& a, const JunctionArm& b)
{
    return a.RunsEastWest() != b.RunsEastWest();
}

// The arms with their lanes, surfaces and mouths, and the corners between them.
void AddArms(JunctionPlan& plan)
{
    const ZarvoLib::JunctionLayouts::Layout rows = ZarvoLib::JunctionLayouts::Get(plan.layout);
    for (const ArmSeed& seed : SeedsOfLayout(plan.layout, plan.crossing.x - K_CROSSING_X)) {
        JunctionArm arm;
        arm.road = seed.road;
        arm.origin = seed.origin;
        arm.out = seed.out;
        int lanes = 0;
        for (const Row& row : rows) {
            if (SameName(arm.road, row.mFrom))
                lanes = std::max(lanes, row.miFromLane + 1);
            if (SameName(arm.road, row.mTo))
                lanes = std::max(lanes, row.miToLane + 1);
        }
        arm.laneCount = lanes > 0 ? lanes : 2;
        arm.inbound.assign(static_cast<size_t>(arm.laneCount), false);
        for (const Row& row : rows) {
            if (SameName(arm.road, row.mFrom))
                arm.inbound[static_cast<size_t>(row.miFromLane)] = true;
        }
        // Right-hand traffic comes in on the access road's eastern lane.
        if (arm.road.empty())
            arm.inbound[1] = true;
        plan.arms.push_back(arm);
    }

    for (JunctionArm& arm : plan.arms) {
        const JunctionPoint across = {std::fabs(arm.out.y), std::fabs(arm.out.x)};
        // The surface reaches back across every road that crosses this one at its origin.
        float back = 0.0f;
        for (const JunctionArm& other : plan.arms) {
            const JunctionPoint offset = Minus(other.origin, arm.origin);
            if (Perpendicular(arm, other) && std::fabs(Dot(offset, across)) < 1.0f)
                back = std::max(back, other.HalfWidth() - Dot(offset, arm.out));
        }
        const JunctionPoint from = {arm.origin.x - arm.out.x * back, arm.origin.y - arm.out.y * back};
        const JunctionPoint to = {arm.origin.x + arm.out.x * K_ARM_REACH,
                                  arm.origin.y + arm.out.y * K_ARM_REACH};
        const float half = arm.HalfWidth();
        arm.surface = {std::min(from.x, to.x) - across.x * half, std::min(from.y, to.y) - across.y * half,
                       std::max(from.x, to.x) + across.x * half, std::max(from.y, to.y) + across.y * half};
    }
    for (JunctionArm& arm : plan.arms) {
        for (const JunctionArm& other : plan.arms) {
            if (Perpendicular(arm, other) && arm.surface.Overlaps(other.surface))
                arm.mouth = std::max(arm.mouth, Dot(Minus(other.origin, arm.origin), arm.out) +
                                                    other.HalfWidth() + K_CORNER_RADIUS);
        }
    }

    // A concave corner stands where an east-west surface's edge meets a north-south one's and
    // both run on past it by at least the kerb's radius.
    const float r = K_CORNER_RADIUS;
    for (const JunctionArm& a : plan.arms) {
        if (!a.RunsEastWest())
            continue;
        for (const JunctionArm& b : plan.arms) {
            if (b.RunsEastWest())
                continue;
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    const float cx = sx < 0 ? b.surface.x0 : b.surface.x1;
                    const float cy = sy < 0 ? a.surface.y0 : a.surface.y1;
                    const bool onBoth =
                        cx >= a.surface.x0 && cx <= a.surface.x1 && cy >= b.surface.y0 && cy <= b.surface.y1;
                    const bool aRunsOn = sx > 0 ? a.surface.x1 > cx + r : a.surface.x0 < cx - r;
                    const bool bRunsOn = sy > 0 ? b.surface.y1 > cy + r : b.surface.y0 < cy - r;
                    if (onBoth && aRunsOn && bRunsOn)
                        plan.corners.push_back({{cx, cy}, sx, sy});
                }
            }
        }
    }
}

// The square between a corner's rounding and the rounding's centre, its corner end moved out into
// the space between the roads by the given distance (the kerb's edge of a road grown by it).
JunctionRect CornerSquare(const JunctionPlan::Corner& corner, float grow)
{
    const float ax = corner.at.x + corner.sx * grow, ay = corner.at.y + corner.sy * grow;
    const float fx = corner.at.x + corner.sx * K_CORNER_RADIUS;
    const float fy = corner.at.y + corner.sy * K_CORNER_RADIUS;
    return {std::min(ax, fx), std::min(ay, fy), std::max(ax, fx), std::max(ay, fy)};
}

// The point at that offset from the crossing's centre.
JunctionPoint Beside(const JunctionPlan& plan, float dx, float dy)
{
    return {plan.crossing.x + dx, plan.crossing.y + dy};
}

// Finds free places for rectangles of the plan: clear of the roads with their pavements, of the
// water and holes, and of everything placed before, nearest a wanted spot.
class Placer {
public:
    explicit Placer(const JunctionPlan& plan)
    {
        for (const JunctionArm& arm : plan.arms)
            mRoads.push_back(arm.surface.Grown(K_PAVEMENT_WIDTH));
        for (const JunctionPlan::Corner& corner : plan.corners)
            mRoads.push_back(CornerSquare(corner, 0.0f).Grown(K_PAVEMENT_WIDTH));
    }

    void Block(const JunctionRect& rect) { mTaken.push_back(rect); }

    bool IsFree(const JunctionRect& rect, float clearance, float spacing) const
    {
        if (rect.x0 < K_PLACEABLE.x0 || rect.y0 < K_PLACEABLE.y0 || rect.x1 > K_PLACEABLE.x1 ||
            rect.y1 > K_PLACEABLE.y1)
            return false;
        const JunctionRect nearRoad = rect.Grown(clearance);
        for (const JunctionRect& road : mRoads) {
            if (road.Overlaps(nearRoad))
                return false;
        }
        const JunctionRect spaced = rect.Grown(spacing);
        for (const JunctionRect& taken : mTaken) {
            if (taken.Overlaps(spaced))
                return false;
        }
        return true;
    }

    // The free rectangle of that size whose centre lies nearest the target, taken; false when
    // the ground has no room.
    bool Place(float width, float height, JunctionPoint target, JunctionRect* placed,
               float clearance = K_ROAD_CLEARANCE, float spacing = K_BUILDING_SPACING)
    {
        float best = std::numeric_limits<float>::max();
        for (float y = K_PLACEABLE.y0; y + height <= K_PLACEABLE.y1; y += K_PLACEMENT_STEP) {
            for (float x = K_PLACEABLE.x0; x + width <= K_PLACEABLE.x1; x += K_PLACEMENT_STEP) {
                const float dx = x + width / 2 - target.x, dy = y + height / 2 - target.y;
                const float distance = dx * dx + dy * dy;
                if (distance >= best)
                    continue;
                const JunctionRect rect = {x, y, x + width, y + height};
                if (IsFree(rect, clearance, spacing)) {
                    best = distance;
                    *placed = rect;
                }
            }
        }
        if (best == std::numeric_limits<float>::max())
            return false;
        Block(*placed);
        return true;
    }

private:
    std::vector<JunctionRect> mRoads;
    std::vector<JunctionRect> mTaken;
};

// The footprints the data builder places buildings for, in pixels: each holds its building's
// collision outline (the game's prop type table) with a little room.
struct BuildingSize {
    const char16_t* type;
    float width, height;
};

const BuildingSize kBuildingSizes[] = {
    {PropRows::KS_BUILDING_COMMERCIAL01, 136, 96},
    {PropRows::KS_BUILDING_COMMERCIAL02, 168, 100},
    {PropRows::KS_BUILDING_COMMERCIAL03, 132, 132},
    {PropRows::KS_BUILDING_COMMERCIAL04, 244, 148},
    {PropRows::KS_BUILDING_COMMERCIAL05, 148, 100},
    {PropRows::KS_BUILDING_TACKLE_SHOP, 84, 68},
    {PropRows::KS_BUILDING_RESIDENTIAL01, 100, 84},
    {PropRows::KS_BUILDING_RESIDENTIAL02, 132, 100},
    {PropRows::KS_BUILDING_RESIDENTIAL03, 148, 116},
    {PropRows::KS_BUILDING_RESIDENTIAL04, 180, 116},
    {PropRows::KS_BUILDING_BOWLING_ALLEY, 212, 116},
    {PropRows::KS_BUILDING_HOTEL, 132, 100},
    {PropRows::KS_BUILDING_GAS_STATION, 148, 84},
    {PropRows::KS_BUILDING_LIFEGUARD_HUT, 44, 44},
    {PropRows::KS_BUILDING_AIRCRAFT_HANGAR01, 196, 164},
    {PropRows::KS_BUILDING_AIRCRAFT_HANGAR02, 164, 84},
    {PropRows::KS_BUILDING_RESIDENTIAL04_MOTEL, 228, 68},
    {PropRows::KS_BUILDING_AIRTRAFFIC_CONTROLTOWER, 68, 68},
    {PropRows::KS_BUILDING_AIRPORT_TERMINAL, 324, 132},
    {PropRows::KS_BUILDING_AIRPLANE, 196, 196},
    {PropRows::KS_BUILDING_AIRPLANE_02, 116, 148},
    {PropRows::KS_BUILDING_HELICOPTER, 28, 100},
    {PropRows::KS_BUILDING_HELICOPTER_02, 60, 100},
    {PropRows::KS_BUILDING_CIVIC01, 196, 132},
    {PropRows::KS_BUILDING_SHED01, 52, 44},
    {PropRows::KS_BUILDING_WAREHOUSE01, 228, 164},
    {PropRows::KS_BUILDING_BARN, 132, 100},
    {PropRows::KS_BUILDING_SILO, 68, 68},
    {PropRows::KS_BUILDING_BOAT01, 44, 116},
    {PropRows::KS_BUILDING_BOAT02, 40, 132},
    {PropRows::KS_BUILDING_SATELLITE_DISH, 84, 84},
    {PropRows::KS_BUILDING_OBSERVATORY, 100, 100},
    {PropRows::KS_BUILDING_TRAILER01, 100, 44},
    {PropRows::KS_BUILDING_FRATERNITY_HOUSE, 164, 116},
    {PropRows::KS_BUILDING_SORORITY_HOUSE, 164, 100},
    {PropRows::KS_BUILDING_UNI_LIBRARY, 196, 132},
    {PropRows::KS_BUILDING_UNIVERSITY_03, 212, 116},
    {PropRows::KS_BUILDING_STATUE_01, 36, 36},
    {PropRows::KS_BUILDING_UNIVERSITY_02, 196, 148},
    {PropRows::KS_BUILDING_LIGHTHOUSE, 84, 84},
    {PropRows::KS_BUILDING_BOATHOUSE, 100, 84},
    {PropRows::KS_BUILDING_BOATHOUSE_02, 132, 100},
    {PropRows::KS_BUILDING_BANDSTAND, 84, 84},
};

const BuildingSize* FindBuildingSize(const char16_t* type)
{
    for (const BuildingSize& size : kBuildingSizes) {
        if (PropRows::SameText(type, size.type))
            return &size;
    }
    return nullptr;
}

// The buildings of each junction, nearest the crossing first: those its levels' star awards ask
// to be destroyed (with the counts they need), then the scenery of its location.
const std::vector<std::vector<const char16_t*>> kBuildings = {
    {},
    {PropRows::KS_BUILDING_COMMERCIAL01, PropRows::KS_BUILDING_RESIDENTIAL01,
     PropRows::KS_BUILDING_COMMERCIAL05, PropRows::KS_BUILDING_RESIDENTIAL02, PropRows::KS_BUILDING_HOTEL},
    {PropRows::KS_BUILDING_COMMERCIAL02, PropRows::KS_BUILDING_RESIDENTIAL01,
     PropRows::KS_BUILDING_COMMERCIAL03, PropRows::KS_BUILDING_RESIDENTIAL03},
    {PropRows::KS_BUILDING_CIVIC01, PropRows::KS_BUILDING_RESIDENTIAL02, PropRows::KS_BUILDING_COMMERCIAL05,
     PropRows::KS_BUILDING_RESIDENTIAL01},
    {PropRows::KS_BUILDING_AIRPLANE, PropRows::KS_BUILDING_AIRPLANE, PropRows::KS_BUILDING_AIRCRAFT_HANGAR02,
     PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_HELICOPTER},
    {PropRows::KS_BUILDING_AIRTRAFFIC_CONTROLTOWER, PropRows::KS_BUILDING_AIRPLANE,
     PropRows::KS_BUILDING_HELICOPTER, PropRows::KS_BUILDING_HELICOPTER,
     PropRows::KS_BUILDING_AIRCRAFT_HANGAR02, PropRows::KS_BUILDING_SHED01},
    {PropRows::KS_BUILDING_AIRPORT_TERMINAL, PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01,
     PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01,
     PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01,
     PropRows::KS_BUILDING_HELICOPTER},
    {PropRows::KS_BUILDING_BOAT01, PropRows::KS_BUILDING_BOAT01, PropRows::KS_BUILDING_BOAT01,
     PropRows::KS_BUILDING_BOAT02, PropRows::KS_BUILDING_BOAT02, PropRows::KS_BUILDING_TACKLE_SHOP,
     PropRows::KS_BUILDING_LIFEGUARD_HUT, PropRows::KS_BUILDING_BOATHOUSE},
    {PropRows::KS_BUILDING_COMMERCIAL04, PropRows::KS_BUILDING_TACKLE_SHOP, PropRows::KS_BUILDING_BOAT01,
     PropRows::KS_BUILDING_BOATHOUSE_02, PropRows::KS_BUILDING_LIFEGUARD_HUT},
    {PropRows::KS_BUILDING_BOWLING_ALLEY, PropRows::KS_BUILDING_HOTEL, PropRows::KS_BUILDING_BOAT02,
     PropRows::KS_BUILDING_TACKLE_SHOP, PropRows::KS_BUILDING_RESIDENTIAL04_MOTEL},
    {PropRows::KS_BUILDING_GAS_STATION, PropRows::KS_BUILDING_TRAILER01, PropRows::KS_BUILDING_TRAILER01,
     PropRows::KS_BUILDING_TRAILER01, PropRows::KS_BUILDING_TRAILER01, PropRows::KS_BUILDING_BARN,
     PropRows::KS_BUILDING_SILO},
    {PropRows::KS_BUILDING_SATELLITE_DISH, PropRows::KS_BUILDING_SATELLITE_DISH,
     PropRows::KS_BUILDING_OBSERVATORY, PropRows::KS_BUILDING_TRAILER01, PropRows::KS_BUILDING_BARN},
    {PropRows::KS_BUILDING_AIRPLANE_02, PropRows::KS_BUILDING_AIRPLANE_02, PropRows::KS_BUILDING_AIRPLANE_02,
     PropRows::KS_BUILDING_HELICOPTER_02, PropRows::KS_BUILDING_HELICOPTER_02,
     PropRows::KS_BUILDING_HELICOPTER_02, PropRows::KS_BUILDING_TRAILER01},
    {PropRows::KS_BUILDING_FRATERNITY_HOUSE, PropRows::KS_BUILDING_SORORITY_HOUSE,
     PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01,
     PropRows::KS_BUILDING_RESIDENTIAL04, PropRows::KS_BUILDING_RESIDENTIAL04,
     PropRows::KS_BUILDING_COMMERCIAL02, PropRows::KS_BUILDING_RESIDENTIAL01,
     PropRows::KS_BUILDING_RESIDENTIAL01, PropRows::KS_BUILDING_STATUE_01},
    {PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_FRATERNITY_HOUSE,
     PropRows::KS_BUILDING_RESIDENTIAL04, PropRows::KS_BUILDING_COMMERCIAL03,
     PropRows::KS_BUILDING_OBSERVATORY, PropRows::KS_BUILDING_WAREHOUSE01, PropRows::KS_BUILDING_UNI_LIBRARY,
     PropRows::KS_BUILDING_COMMERCIAL05, PropRows::KS_BUILDING_UNIVERSITY_02},
    {PropRows::KS_BUILDING_UNIVERSITY_03, PropRows::KS_BUILDING_UNI_LIBRARY, PropRows::KS_BUILDING_STATUE_01,
     PropRows::KS_BUILDING_RESIDENTIAL02, PropRows::KS_BUILDING_SORORITY_HOUSE},
    {PropRows::KS_BUILDING_BOAT01, PropRows::KS_BUILDING_BOAT01, PropRows::KS_BUILDING_BOAT02,
     PropRows::KS_BUILDING_COMMERCIAL02, PropRows::KS_BUILDING_COMMERCIAL03,
     PropRows::KS_BUILDING_COMMERCIAL04, PropRows::KS_BUILDING_RESIDENTIAL01,
     PropRows::KS_BUILDING_RESIDENTIAL03, PropRows::KS_BUILDING_RESIDENTIAL04, PropRows::KS_BUILDING_SHED01,
     PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_BOATHOUSE},
    {PropRows::KS_BUILDING_LIGHTHOUSE, PropRows::KS_BUILDING_BOATHOUSE, PropRows::KS_BUILDING_BOAT01,
     PropRows::KS_BUILDING_RESIDENTIAL03, PropRows::KS_BUILDING_COMMERCIAL02},
    {PropRows::KS_BUILDING_SHED01, PropRows::KS_BUILDING_RESIDENTIAL03, PropRows::KS_BUILDING_BANDSTAND,
     PropRows::KS_BUILDING_COMMERCIAL01, PropRows::KS_BUILDING_RESIDENTIAL04_MOTEL,
     PropRows::KS_BUILDING_BOATHOUSE_02},
};

// Trees and bushes of each location, and the small street furniture every junction has, placed
// at heading 0.
const char16_t* const kGreenery[6][3] = {
    {PropRows::KS_TREE01, PropRows::KS_TREE02, PropRows::KS_BUSH},
    {PropRows::KS_BUSH, PropRows::KS_SHRUB, PropRows::KS_TREE03},
    {PropRows::KS_PALM_TREE, PropRows::KS_PALM_TREE, PropRows::KS_BUSH},
    {PropRows::KS_CACTUS1, PropRows::KS_CACTUS2, PropRows::KS_BOULDER_02},
    {PropRows::KS_TREE02, PropRows::KS_TREE03, PropRows::KS_TREE04},
    {PropRows::KS_FIR_TREE, PropRows::KS_FIR_TREE, PropRows::KS_TREE05},
};
const char16_t* const kFurniture[] = {PropRows::KS_BUS_STOP,        PropRows::KS_PARK_BENCH,
                                      PropRows::KS_TRASH_CAN,       PropRows::KS_MAILBOX,
                                      PropRows::KS_PHONEBOOTH,      PropRows::KS_HOT_DOG_STAND,
                                      PropRows::KS_VENDING_MACHINE, PropRows::KS_BARREL_EXPLOSIVE};

// Sea to the north-east of the crossing, north of the east road with a promenade between, and
// room for a boatyard between it and the north road.
JunctionRect SeaArea(int layout)
{
    const float west = layout == 9 ? 1000.0f : 960.0f;
    return {west, -240.0f, 1600.0f, 496.0f};
}

void AddWater(JunctionPlan& plan, Placer& placer)
{
    using Kind = JunctionSink::Kind;
    if (plan.hasSea) {
        const JunctionRect sea = SeaArea(plan.layout);
        if (plan.junction == 16) {
            // Three basins between two piers, each a sink area of its own.
            const float edges[][2] = {{sea.x0, 1040.0f}, {1072.0f, 1152.0f}, {1184.0f, sea.x1}};
            const char* names[] = {"water_sink_basin1", "water_sink_basin2", "water_sink_basin3"};
            for (int i = 0; i < 3; ++i)
                plan.sinks.push_back({Kind::SEA, names[i], {edges[i][0], sea.y0, edges[i][1], sea.y1}});
        } else {
            plan.sinks.push_back({Kind::SEA, "water_sink_sea", sea});
        }
        placer.Block(sea.Grown(K_BUILDING_SPACING));
    }
    if (plan.hasPools) {
        const char* names[] = {"water_sink_pool1", "water_sink_pool2"};
        for (const char* name : names) {
            JunctionRect pool;
            if (placer.Place(112, 72, Beside(plan, -280, 280), &pool, 24.0f, 40.0f))
                plan.sinks.push_back({Kind::POOL, name, pool});
        }
    }
}

void AddBuildings(JunctionPlan& plan, Placer& placer)
{
    const JunctionRect* sea = nullptr;
    for (const JunctionSink& sink : plan.sinks) {
        if (sink.kind == JunctionSink::Kind::SEA && !sea)
            sea = &sink.area;
    }
    for (const char16_t* type : kBuildings[static_cast<size_t>(plan.junction)]) {
        const BuildingSize* size = FindBuildingSize(type);
        if (!size)
            continue;
        // Boats and boathouses stand by the water where there is any.
        const std::string name = PropRowModels::Narrow(type);
        const bool byWater = sea && (name.find("boat") != std::string::npos ||
                                     PropRows::SameText(type, PropRows::KS_BUILDING_LIGHTHOUSE));
        const JunctionPoint target =
            byWater ? JunctionPoint{sea->x0 - 80.0f, sea->y1 - 120.0f} : plan.crossing;
        JunctionRect footprint;
        if (!placer.Place(size->width, size->height, target, &footprint))
            continue;
        plan.buildings.push_back({name, footprint});
        const JunctionPoint centre = footprint.Centre();
        plan.props.push_back({PropsFileRecord::kProp, AtHeading0(type), centre.x, centre.y, 0.0f, {}});
    }
}

void AddRoadworks(JunctionPlan& plan, Placer& placer)
{
    // An open excavation beside the road: a hole the player can fall into at any time.
    JunctionRect pit;
    if (!placer.Place(64, 64, Beside(plan, 240, 240), &pit, 8.0f, 40.0f))
        return;
    plan.sinks.push_back({JunctionSink::Kind::PIT, "hole_sink_roadworks", pit});
    const JunctionRect fence = pit.Grown(12.0f);
    for (JunctionPoint p : {JunctionPoint{fence.x0, fence.y0}, JunctionPoint{fence.x1, fence.y0},
                            JunctionPoint{fence.x0, fence.y1}, JunctionPoint{fence.x1, fence.y1}})
        plan.props.push_back(
            {PropsFileRecord::kProp, AtHeading0(PropRows::KS_TRAFFIC_CONE), p.x, p.y, 0.0f, {}});
    plan.props.push_back({PropsFileRecord::kProp,
                          AtHeading0(PropRows::KS_SAWHORSE),
                          (fence.x0 + fence.x1) / 2,
                          fence.y0,
                          0.0f,
                          {}});
    plan.props.push_back({PropsFileRecord::kProp,
                          AtHeading0(PropRows::KS_SAWHORSE),
                          (fence.x0 + fence.x1) / 2,
                          fence.y1,
                          0.0f,
                          {}});
}

void AddStreetFurniture(JunctionPlan& plan, Placer& placer)
{
    // Lampposts down the middle of each arm's pavements.
    for (const JunctionArm& arm : plan.arms) {
        const JunctionPoint across = {std::fabs(arm.out.y), std::fabs(arm.out.x)};
        const float side = arm.HalfWidth() + K_PAVEMENT_WIDTH / 2;
        for (float along = arm.mouth + 32.0f; along < 1400.0f; along += 192.0f) {
            for (float s : {-1.0f, 1.0f}) {
                const float x = arm.origin.x + arm.out.x * along + across.x * side * s;
                const float y = arm.origin.y + arm.out.y * along + across.y * side * s;
                const JunctionRect spot = {x - 4, y - 4, x + 4, y + 4};
                bool clear = K_PLACEABLE.Contains(x, y) && !IsOnRoad(plan, x, y);
                for (const JunctionSink& sink : plan.sinks)
                    clear = clear && !sink.area.Grown(8.0f).Overlaps(spot);
                for (const JunctionBuilding& building : plan.buildings)
                    clear = clear && !building.footprint.Overlaps(spot);
                if (clear)
                    plan.props.push_back(
                        {PropsFileRecord::kProp, AtHeading0(PropRows::KS_LAMPPOST), x, y, 0.0f, {}});
            }
        }
    }

    // Benches, bins and the like behind the pavements near the crossing's corners.
    const uint32_t seed = static_cast<uint32_t>(plan.junction);
    size_t item = seed % std::size(kFurniture);
    for (const JunctionPlan::Corner& corner : plan.corners) {
        const JunctionPoint target = {corner.at.x + corner.sx * 96.0f, corner.at.y + corner.sy * 96.0f};
        JunctionRect spot;
        if (placer.Place(24, 24, target, &spot, 4.0f, 8.0f)) {
            const JunctionPoint c = spot.Centre();
            plan.props.push_back({PropsFileRecord::kProp,
                                  AtHeading0(kFurniture[item % std::size(kFurniture)]), c.x, c.y, 0.0f,
                                  item % 3 == 0 ? std::optional<bool>(true) : std::optional<bool>()});
            ++item;
        }
    }

    // Trees and bushes scattered round the crossing, in sight of the camera.
    const char16_t* const* greenery = kGreenery[plan.location];
    for (uint32_t i = 0; i < 18; ++i) {
        const float angle = JunctionNoise(seed, i) * 6.2831853f;
        const float distance = 220.0f + JunctionNoise(seed + 100, i) * 300.0f;
        const JunctionPoint target =
            Beside(plan, std::cos(angle) * distance * 1.3f, std::sin(angle) * distance * 0.8f);
        JunctionRect spot;
        if (placer.Place(32, 32, target, &spot, 4.0f, 8.0f)) {
            const JunctionPoint c = spot.Centre();
            plan.props.push_back({PropsFileRecord::kProp, AtHeading0(greenery[i % 3]), c.x, c.y, 0.0f, {}});
        }
    }

    JunctionRect parking;
    if (placer.Place(28, 48, Beside(plan, 240, -220), &parking, 8.0f, 8.0f)) {
        const JunctionPoint c = parking.Centre();
        plan.props.push_back({PropsFileRecord::kParkedVehicle, "car_generic", c.x, c.y, 90.0f, {}});
    }
}

void AddSpots(JunctionPlan& plan)
{
    // On the crossing's roads in every layout.
    using R = PropsFileRecord;
    for (JunctionPoint p : {Beside(plan, -80, -80), Beside(plan, 80, -80), Beside(plan, 0, 80)})
        plan.props.push_back(
            {R::kMoneyBag, PropRowModels::Narrow(PropRows::KS_MONEY_BAG_000), p.x, p.y, 0.0f, {}});
    for (JunctionPoint p : {Beside(plan, -40, 40), Beside(plan, 40, -40)})
        plan.props.push_back(
            {R::kManhole, PropRowModels::Narrow(PropRows::KS_MANHOLE_COVER), p.x, p.y, 0.0f, {}});
}

} // namespace

float JunctionNoise(uint32_t seed, uint32_t n)
{
    uint32_t h = seed * 0x9E3779B1u ^ n * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

bool IsOnRoad(const JunctionPlan& plan, float x, float y, float grow)
{
    for (const JunctionArm& arm : plan.arms) {
        if (arm.surface.Grown(grow).Contains(x, y))
            return true;
    }
    const float radius = K_CORNER_RADIUS - grow;
    for (const JunctionPlan::Corner& corner : plan.corners) {
        if (!CornerSquare(corner, grow).Contains(x, y))
            continue;
        const float dx = x - (corner.at.x + corner.sx * K_CORNER_RADIUS);
        const float dy = y - (corner.at.y + corner.sy * K_CORNER_RADIUS);
        if (dx * dx + dy * dy > radius * radius)
            return true;
    }
    return false;
}

JunctionPlan MakeJunctionPlan(int junction)
{
    JunctionPlan plan;
    if (junction < 1 || junction > K_JUNCTION_COUNT)
        return plan;
    plan.junction = junction;
    plan.layout = (junction - 1) % ZarvoLib::JunctionLayouts::KI_LAYOUT_COUNT + 1;
    plan.location = (junction - 1) / 3;
    // The models the junction's stages name.
    plan.hasHoleModels = junction <= 2 || (junction >= 7 && junction <= 12);
    plan.hasIceDecals = junction == 2 || junction == 3 || junction == 6 || junction >= 15;
    plan.hasSea = (junction >= 7 && junction <= 9) || junction >= 16;
    plan.hasPools = (junction >= 7 && junction <= 9) || junction == 14 || junction == 15 || junction == 18;
    plan.quakeHole = junction == 8 || junction == 14 ? K_MOVED_QUAKE_POSITION : K_QUAKE_POSITION;
    plan.crossing = {kStartX[junction - 1], K_CROSSING_Y};
    // The player's car takes about 6.4 s from its start to the crossing. Junction 5's arcade stage
    // sends its first two vehicles at 32 mph with no pre-roll: from the usual 125 m out they came
    // 2.3 s after the car had passed, so nothing could ever be met. Its east-west traffic enters
    // 93 m and 98 m out instead, just beyond the play area.
    if (junction == 5) {
        plan.eastEdge = 1408.0f;
        plan.westEdge = -120.0f;
    }

    AddArms(plan);
    Placer placer(plan);
    AddWater(plan, placer);
    if (junction == 3 || junction == 7)
        AddRoadworks(plan, placer);
    AddBuildings(plan, placer);
    AddStreetFurniture(plan, placer);
    AddSpots(plan);
    return plan;
}

} // namespace DataBuilder
