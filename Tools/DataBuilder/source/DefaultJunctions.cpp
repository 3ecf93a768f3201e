#include "DataBuilder/DefaultJunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "ZarvoLibJunctionLayouts/JunctionLayouts.h"

namespace DataBuilder {

namespace {

using ZarvoLib::JunctionLayouts::Row;

// Geometry in pixels of the 1280 x 1845 ground. The play area is (-80, 240) to (1400, 1040):
// every path starts and ends beyond it, so traffic enters it and can escape it.
constexpr float K_LANE_WIDTH = 40.0f;
// Where an arm's lanes meet the crossing, from the arm's origin: clear of the crossing roads'
// lanes in every layout.
constexpr float K_CROSSING_HALF_SIZE = 160.0f;
constexpr float K_EAST_EDGE = 1640.0f;
constexpr float K_WEST_EDGE = -360.0f;
constexpr float K_NORTH_EDGE = 0.0f;
constexpr float K_SOUTH_EDGE = 1400.0f;
// Points of a path's curve through the crossing, ends included.
constexpr int K_CURVE_SEGMENTS = 8;
// The quake opens its hole here (the world's quake position).
constexpr float K_QUAKE_X = 646.0f;
constexpr float K_QUAKE_Y = 640.0f;

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// A road arm: where it meets the crossing and the way out of the junction along it. Lanes are
// numbered across the arm southwards (east-west arms) or eastwards (north-south arms), so
// right-hand traffic enters on the lower numbers from the east and north.
struct Arm {
    const char16_t* road;
    Vec origin;
    Vec out;
};

const Arm kCrossing[] = {
    {u"east", {640, 640}, {1, 0}},
    {u"west", {640, 640}, {-1, 0}},
    {u"north", {640, 640}, {0, -1}},
    {u"south", {640, 640}, {0, 1}},
};
const Arm kEastWest[] = {
    {u"east", {640, 640}, {1, 0}},
    {u"west", {640, 640}, {-1, 0}},
};
// Two east-west roads, the north arm meeting the upper one and the south arm the lower one.
const Arm kTwoRoads[] = {
    {u"eastnorth", {640, 540}, {1, 0}}, {u"westnorth", {640, 540}, {-1, 0}}, {u"north", {640, 540}, {0, -1}},
    {u"eastsouth", {640, 740}, {1, 0}}, {u"westsouth", {640, 740}, {-1, 0}}, {u"south", {640, 740}, {0, 1}},
};
const Arm kTwoNorthernArms[] = {
    {u"east", {640, 640}, {1, 0}},       {u"west", {640, 640}, {-1, 0}},      {u"south", {640, 640}, {0, 1}},
    {u"northeast", {760, 640}, {0, -1}}, {u"northwest", {520, 640}, {0, -1}},
};

template <size_t N>
std::vector<Arm> Arms(const Arm (&arms)[N])
{
    return std::vector<Arm>(arms, arms + N);
}

std::vector<Arm> ArmsOfLayout(int layout)
{
    switch (layout) {
    case 4:
        return Arms(kEastWest);
    case 6:
        return Arms(kTwoRoads);
    case 9:
        return Arms(kTwoNorthernArms);
    default:
        return Arms(kCrossing);
    }
}

std::string Narrow(const char16_t* text)
{
    std::string narrow;
    for (; *text; ++text)
        narrow.push_back(static_cast<char>(*text));
    return narrow;
}

class JunctionTracer {
public:
    explicit JunctionTracer(int layout) : mArms(ArmsOfLayout(layout))
    {
        // A road's lanes are centred on its line: count them from the highest number used.
        for (const Row& row : ZarvoLib::JunctionLayouts::Get(layout)) {
            mLaneCount[row.mFrom] = std::max(mLaneCount[row.mFrom], row.miFromLane + 1);
            mLaneCount[row.mTo] = std::max(mLaneCount[row.mTo], row.miToLane + 1);
        }
    }

    PathsFilePath Trace(const Row& row) const
    {
        const Arm& from = FindArm(row.mFrom);
        const Arm& to = FindArm(row.mTo);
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
        const Vec c1 = in - from.out * reach;
        const Vec c2 = out - to.out * reach;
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
    const Arm& FindArm(const char16_t* road) const
    {
        const std::u16string_view name(road);
        return *std::find_if(mArms.begin(), mArms.end(), [name](const Arm& arm) { return name == arm.road; });
    }

    // The lane's line is the arm's line moved across by its place among the road's lanes.
    Vec LaneOffset(const Arm& arm, int lane) const
    {
        const Vec across = arm.out.x != 0.0f ? Vec{0, 1} : Vec{1, 0};
        const int count = mLaneCount.at(arm.road);
        return across * ((static_cast<float>(lane) - static_cast<float>(count - 1) * 0.5f) * K_LANE_WIDTH);
    }

    Vec CrossingPoint(const Arm& arm, int lane) const
    {
        return arm.origin + arm.out * K_CROSSING_HALF_SIZE + LaneOffset(arm, lane);
    }

    Vec EdgePoint(const Arm& arm, int lane) const
    {
        Vec p = arm.origin + LaneOffset(arm, lane);
        if (arm.out.x > 0)
            p.x = K_EAST_EDGE;
        else if (arm.out.x < 0)
            p.x = K_WEST_EDGE;
        else if (arm.out.y < 0)
            p.y = K_NORTH_EDGE;
        else
            p.y = K_SOUTH_EDGE;
        return p;
    }

    std::vector<Arm> mArms;
    std::map<std::u16string_view, int> mLaneCount;
};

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

std::vector<PathsFilePath> MakeJunctionPaths(int layout)
{
    std::vector<PathsFilePath> paths;
    const ZarvoLib::JunctionLayouts::Layout rows = ZarvoLib::JunctionLayouts::Get(layout);
    if (rows.miCount == 0)
        return paths;
    const JunctionTracer tracer(layout);
    for (const Row& row : rows)
        paths.push_back(tracer.Trace(row));
    // The hole the quake opens, and the walls that hold what falls in.
    paths.push_back(Octagon("hole_sink", K_QUAKE_X, K_QUAKE_Y, 56.0f));
    paths.push_back(Octagon("hole_sunk", K_QUAKE_X, K_QUAKE_Y, 64.0f));
    return paths;
}

std::vector<PropsFileRecord> MakeJunctionProps()
{
    using R = PropsFileRecord;
    // Clear of the roads of every layout: east-west lanes lie between y 460 and 820, north-south
    // lanes between x 480 and 780.
    return {
        {R::kProp, "Lamppost_000", 160, 300, 0, {}},
        {R::kProp, "trash_can_000", 260, 300, 0, {}},
        {R::kProp, "mailbox_000", 1020, 300, 0, {}},
        {R::kProp, "tree01_000", 1120, 300, 0, true},
        {R::kProp, "phonebooth_000", 1120, 1000, 0, {}},
        {R::kProp, "barrel_explosive_000", 1020, 1000, 0, {}},
        {R::kProp, "bush_000", 160, 1000, 0, false},
        {R::kParkedVehicle, "car_generic", 330, 1000, 90, {}},
        {R::kMoneyBag, "money_bag_000", 560, 560, 0, {}},
        {R::kMoneyBag, "money_bag_000", 720, 560, 0, {}},
        {R::kMoneyBag, "money_bag_000", 640, 720, 0, {}},
        {R::kManhole, "manhole_cover", 600, 680, 0, {}},
        {R::kManhole, "manhole_cover", 680, 600, 0, {}},
    };
}

bool WriteDefaultJunctions(const std::filesystem::path& dataRoot, std::string* error)
{
    for (int junction = 1; junction <= K_DEFAULT_JUNCTION_COUNT; ++junction) {
        if (!WritePathsFile(JunctionPathsFilePath(dataRoot, junction), MakeJunctionPaths(junction), error) ||
            !WritePropsFile(JunctionPropsFilePath(dataRoot, junction), MakeJunctionProps(), error))
            return false;
    }
    return true;
}

} // namespace DataBuilder
