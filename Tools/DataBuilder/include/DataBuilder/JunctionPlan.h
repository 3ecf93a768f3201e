#pragma once
// The plan of one of the game's 18 junctions, from which the data builder writes its paths file,
// its props file and its ground models, so that all three agree: the roads with their lanes (from
// the junction's spline layout), the water (sea basins and pools) and the holes vehicles sink
// into, and every placed prop, buildings first.
//
// Everything is in pixels of the ground image (8 to the metre, x east, y south); the ground is
// 1280 x 1845. The junction's crossing lies at y 640, where every level's camera looks, with its
// north-south road under the x at which the junction's stages start the player's car (599 to
// 691): the player drives in from the south edge up the middle of that road and leaves
// northwards.
//
// Junction N uses layout ((N - 1) mod 9) + 1 and the scenery of location (N - 1) / 3 (town,
// airfield, seaside, desert, campus, coast). Which ground models a junction has follows the
// stages that play it: "hole" models where a stage can open the quake's hole, "ice" decals where
// a stage can bring snow, a sea and pools where the stages name them.

#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/PropsFileWriter.h"

namespace DataBuilder {

constexpr int K_JUNCTION_COUNT = 18;
// The ground image, in pixels.
constexpr float K_GROUND_WIDTH = 1280.0f;
constexpr float K_GROUND_HEIGHT = 1845.0f;
// One lane across, and the pavement beside every road.
constexpr float K_LANE_WIDTH = 40.0f;
constexpr float K_PAVEMENT_WIDTH = 24.0f;
// The kerb's radius where two roads meet.
constexpr float K_CORNER_RADIUS = 48.0f;

struct JunctionPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// x0 <= x1, y0 <= y1.
struct JunctionRect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    bool Overlaps(const JunctionRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    JunctionRect Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    JunctionPoint Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// One arm of a road leaving the crossing: its name (empty for the player's access road, which
// carries no traffic), where it leaves the crossing and which way, and its lanes numbered across
// it southwards (arms running east or west) or eastwards (arms running north or south).
struct JunctionArm {
    std::string road;
    JunctionPoint origin;
    JunctionPoint out;
    int laneCount = 2;
    // Per lane number: traffic enters the crossing by it (the lane is a row's from-lane).
    std::vector<bool> inbound;
    // The road's surface: from behind the origin, across the crossing, out past the ground's edge.
    JunctionRect surface;
    // How far out from the origin the crossing ends and the arm's markings begin; 0 when no road
    // crosses this one.
    float mouth = 0.0f;

    float HalfWidth() const { return static_cast<float>(laneCount) * K_LANE_WIDTH / 2.0f; }
    bool RunsEastWest() const { return out.x != 0.0f; }
};

// A sink area: vehicles that drive wholly inside it sink, held by the walls of the same name with
// "_sunk" for "_sink". Water is lowered below the ground with its surface in its own model.
struct JunctionSink {
    enum class Kind { SEA, POOL, PIT };
    Kind kind = Kind::SEA;
    // "water_sink_..." or "hole_sink_...".
    std::string name;
    JunctionRect area;
};

struct JunctionBuilding {
    // The prop type's common name ("building_boat01").
    std::string type;
    // The footprint it is placed for, the props record's position at its centre.
    JunctionRect footprint;
};

struct JunctionPlan {
    int junction = 0;
    int layout = 0;
    // 0 to 5: town, airfield, seaside, desert, campus, coast.
    int location = 0;
    std::vector<JunctionArm> arms;
    // Where the quake opens its hole (the stages' sinkhole position).
    JunctionPoint quakeHole;
    // The centre of the crossing, over the car's start.
    JunctionPoint crossing;
    // Where the traffic of the east-west roads enters and leaves the ground, beyond the play area
    // (-80 to 1400): how far out decides when a stage's first vehicles reach the crossing.
    float eastEdge = 1640.0f;
    float westEdge = -360.0f;
    std::vector<JunctionSink> sinks;
    std::vector<JunctionBuilding> buildings;
    // Every placement of the props file: buildings, street furniture, trees, a parked car, the
    // money-bag and manhole spots.
    std::vector<PropsFileRecord> props;
    bool hasHoleModels = false;
    bool hasIceDecals = false;
    bool hasSea = false;
    bool hasPools = false;
    // Concave corners where two roads meet: the corner of the two surfaces and the way into the
    // space between them (each -1 or 1); the kerb rounds each with K_CORNER_RADIUS.
    struct Corner {
        JunctionPoint at;
        float sx = 0.0f, sy = 0.0f;
    };
    std::vector<Corner> corners;
};

// A value in [0, 1) for a seed and a number, the same on every run: the scatter of scenery.
float JunctionNoise(uint32_t seed, uint32_t n);

// Junction 1 to 18; an empty plan (junction 0, no arms) for any other number.
JunctionPlan MakeJunctionPlan(int junction);

// Whether the point lies on a road of the plan (grow 0), or within grow pixels of one; corners
// where roads meet are rounded with the kerb's radius.
bool IsOnRoad(const JunctionPlan& plan, float x, float y, float grow = 0.0f);

} // namespace DataBuilder
