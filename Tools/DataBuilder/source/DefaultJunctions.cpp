#include "DataBuilder/DefaultJunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"

namespace DataBuilder {

namespace {

using ZarvoLib::JunctionLayouts::Row;

// Where an arm's lanes meet the crossing, from the arm's origin: clear of the crossing roads'
// lanes in every layout.
constexpr float K_CROSSING_HALF_SIZE = 160.0f;
// Where paths begin and end, in pixels: the play area is (-80, 240) to (1400, 1040), and every
// path starts and ends beyond it, so traffic enters it and can escape it. The east and west ends
// are the plan's.
constexpr float K_NORTH_EDGE = 0.0f;
constexpr float K_SOUTH_EDGE = 1400.0f;
// Points of a path's curve through the crossing, ends included.
constexpr int K_CURVE_SEGMENTS = 8;
// The quake's hole and the walls that hold what falls in, round the plan's quake position.
constexpr float K_HOLE_SINK_RADIUS = 56.0f;
constexpr float K_HOLE_SUNK_RADIUS = 64.0f;
// How far a sink area's walls reach beyond it.
constexpr float K_SUNK_MARGIN = 8.0f;
// The play area's west, north and east edges in pixels (it runs from (-80, 240) to (1400, 1040)):
// force fields stand beyond them and reach this far out.
constexpr float K_PLAY_WEST = -80.0f;
constexpr float K_PLAY_NORTH = 240.0f;
constexpr float K_PLAY_EAST = 1400.0f;
constexpr float K_FORCEFIELD_REACH = 1600.0f;

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

Vec ToVec(JunctionPoint p)
{
    return {p.x, p.y};
}

std::string Narrow(const char16_t* text)
{
    std::string narrow;
    for (; *text; ++text)
        narrow.push_back(static_cast<char>(*text));
    return narrow;
}

// A rectangle's outline, turning the same way as the octagons.
PathsFilePath Outline(const std::string& name, const JunctionRect& r)
{
    return {name,
            {PathsFilePoint::At(r.x1, r.y0), PathsFilePoint::At(r.x1, r.y1), PathsFilePoint::At(r.x0, r.y1),
             PathsFilePoint::At(r.x0, r.y0)}};
}

// "water_sink_sea" holds its walls in "water_sunk_sea".
std::string SunkName(const std::string& sink)
{
    const size_t at = sink.find("_sink");
    return sink.substr(0, at) + "_sunk" + sink.substr(at + 5);
}

// Traces a layout's rows along the arms of a junction's plan. Lanes are numbered across an arm
// southwards (east-west arms) or eastwards (north-south arms), so right-hand traffic enters on
// the lower numbers from the east and north.
class JunctionTracer {
public:
    explicit JunctionTracer(const JunctionPlan& plan) : mPlan(plan) { }

    PathsFilePath Trace(const Row& row) const
    {
        const JunctionArm& from = FindArm(row.mFrom);
        const JunctionArm& to = FindArm(row.mTo);
        const Vec inFar = EdgePoint(from, row.miFromLane);
        const Vec in = CrossingPoint(from, row.miFromLane);
        const Vec out = CrossingPoint(to, row.miToLane);
        const Vec outFar = EdgePoint(to, row.miToLane);

        PathsFilePath path{Narrow(row.mName), {}};
        auto add = [&path](Vec p) { path.points.push_back(PathsFilePoint::At(p.x, p.y)); };
        add(inFar);
        add((inFar + in) * 0.5f);
        // A cubic curve leaving the entry lane's heading and joining the exit lane's.
        const float reach = (out - in).Length() * 0.5f;
        const Vec c1 = in - ToVec(from.out) * reach;
        const Vec c2 = out - ToVec(to.out) * reach;
        for (int i = 0; i <= K_CURVE_SEGMENTS; ++i) {
            const float t = static_cast<float>(i) / K_CURVE_SEGMENTS;
            const float u = 1.0f - t;
            add(in * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + out * (t * t * t));
        }
        add((out + outFar) * 0.5f);
        add(outFar);
        return path;
    }

private:
    const JunctionArm& FindArm(const char16_t* road) const
    {
        const std::string name = Narrow(road);
        return *std::find_if(mPlan.arms.begin(), mPlan.arms.end(),
                             [&name](const JunctionArm& arm) { return arm.road == name; });
    }

    // The lane's line is the arm's line moved across by its place among the road's lanes.
    static Vec LaneOffset(const JunctionArm& arm, int lane)
    {
        const Vec across = arm.RunsEastWest() ? Vec{0, 1} : Vec{1, 0};
        return across *
               ((static_cast<float>(lane) - static_cast<float>(arm.laneCount - 1) * 0.5f) * K_LANE_WIDTH);
    }

    static Vec CrossingPoint(const JunctionArm& arm, int lane)
    {
        return ToVec(arm.origin) + ToVec(arm.out) * K_CROSSING_HALF_SIZE + LaneOffset(arm, lane);
    }

    Vec EdgePoint(const JunctionArm& arm, int lane) const
    {
        Vec p = ToVec(arm.origin) + LaneOffset(arm, lane);
        if (arm.out.x > 0)
            p.x = mPlan.eastEdge;
        else if (arm.out.x < 0)
            p.x = mPlan.westEdge;
        else if (arm.out.y < 0)
            p.y = K_NORTH_EDGE;
        else
            p.y = K_SOUTH_EDGE;
        return p;
    }

    const JunctionPlan& mPlan;
};

// A force field's rectangle.
PathsFilePath Forcefield(const std::string& name, float x0, float y0, float x1, float y1)
{
    auto at = [](float x, float y) { return PathsFilePoint::At(x, y); };
    return {name, {at(x1, y0), at(x1, y1), at(x0, y1), at(x0, y0)}};
}

PathsFilePath Octagon(const std::string& name, float cx, float cy, float radius)
{
    PathsFilePath path{name, {}};
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 4.0f;
        path.points.push_back(
            PathsFilePoint::At(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    return path;
}

std::string FileName(int junction, const char* extension)
{
    std::string name = JunctionFileStem(junction) + extension;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

} // namespace

std::string JunctionFileStem(int junction)
{
    char stem[32];
    std::snprintf(stem, sizeof stem, "Junction%02d", junction);
    return stem;
}

std::filesystem::path JunctionPathsFilePath(const std::filesystem::path& dataRoot, int junction)
{
    return dataRoot / "LEVELS" / "PATHS" / FileName(junction, ".paths");
}

std::filesystem::path JunctionPropsFilePath(const std::filesystem::path& dataRoot, int junction)
{
    return dataRoot / "LEVELS" / "PROPS" / FileName(junction, ".props");
}

std::vector<PathsFilePath> MakeJunctionPaths(int junction)
{
    std::vector<PathsFilePath> paths;
    const JunctionPlan plan = MakeJunctionPlan(junction);
    if (plan.arms.empty())
        return paths;
    const JunctionTracer tracer(plan);
    for (const Row& row : ZarvoLib::JunctionLayouts::Get(plan.layout))
        paths.push_back(tracer.Trace(row));
    // The hole the quake opens, and the walls that hold what falls in.
    paths.push_back(Octagon("hole_sink", plan.quakeHole.x, plan.quakeHole.y, K_HOLE_SINK_RADIUS));
    paths.push_back(Octagon("hole_sunk", plan.quakeHole.x, plan.quakeHole.y, K_HOLE_SUNK_RADIUS));
    // Water and open holes, each with its walls.
    for (const JunctionSink& sink : plan.sinks) {
        paths.push_back(Outline(sink.name, sink.area));
        paths.push_back(Outline(SunkName(sink.name), sink.area.Grown(K_SUNK_MARGIN)));
    }
    // Force fields beyond the play area's west, north and east edges: they act on the player's car
    // alone, so a car that misses every vehicle on its way in crashes at the edge of the junction
    // and tries again instead of driving on for ever, and a flicked wreck is pushed back into the
    // junction. The traffic crosses them freely on its way out.
    const float far = K_FORCEFIELD_REACH;
    paths.push_back(
        Forcefield("forcefield_west", K_PLAY_WEST - far, -far, K_PLAY_WEST, K_GROUND_HEIGHT + far));
    paths.push_back(Forcefield("forcefield_north", K_PLAY_WEST, -far, K_PLAY_EAST, K_PLAY_NORTH));
    paths.push_back(
        Forcefield("forcefield_east", K_PLAY_EAST, -far, K_PLAY_EAST + far, K_GROUND_HEIGHT + far));
    return paths;
}

std::vector<PropsFileRecord> MakeJunctionProps(int junction)
{
    return MakeJunctionPlan(junction).props;
}

bool WriteDefaultJunctions(const std::filesystem::path& dataRoot, std::string* error)
{
    for (int junction = 1; junction <= K_DEFAULT_JUNCTION_COUNT; ++junction) {
        if (!WritePathsFile(JunctionPathsFilePath(dataRoot, junction), MakeJunctionPaths(junction), error) ||
            !WritePropsFile(JunctionPropsFilePath(dataRoot, junction), MakeJunctionProps(junction), error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
