#include "DataBuilder/JunctionModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>
#include <utility>

#include "DataBuilder/ModelKit.h"

namespace DataBuilder {

namespace {

using S = Swatch;

// The ground model's extent and the size of the cells it is laid out in, in pixels.
constexpr float K_CELL = 4.0f;
constexpr JunctionRect K_MODEL = {-320.0f, -240.0f, 1600.0f, 2080.0f};
constexpr int K_COLUMNS = static_cast<int>((K_MODEL.x1 - K_MODEL.x0) / K_CELL);
constexpr int K_ROWS = static_cast<int>((K_MODEL.y1 - K_MODEL.y0) / K_CELL);
constexpr float K_PIXELS_PER_METRE = 8.0f;

// Depths below the ground, in metres: the sea bed, a pool's floor, an excavation's floor; and
// the water surfaces.
constexpr float K_SEA_BED = -1.6f;
constexpr float K_POOL_FLOOR = -1.2f;
constexpr float K_PIT_FLOOR = -2.5f;
constexpr float K_SEA_LEVEL = -0.4f;
constexpr float K_POOL_LEVEL = -0.3f;

// The quake's hole as the hole model shows it, in pixels: the pit and the torn ground round it.
constexpr float K_HOLE_RADIUS = 56.0f;
constexpr float K_HOLE_RIM = 72.0f;

enum class Cover : uint8_t {
    VERGE,
    PAVEMENT,
    ROAD,
    PLOT,
    QUAY,
    SEA_BED,
    POOL_BED,
    POOL_EDGE,
    PIT,
    PIT_EDGE,
    HOLE,
    HOLE_RIM,
};

// What each location's open ground and building plots are.
const Swatch kVerge[6] = {S::GREEN, S::OLIVE, S::GREEN, S::SAND, S::GREEN, S::DARK_GREEN};
const Swatch kPlot[6] = {S::GREY, S::LIGHT_GREY, S::TAN, S::TAN, S::GREY, S::GREY};

float Metres(float pixels)
{
    return pixels / K_PIXELS_PER_METRE;
}

Vec3 At(float x, float height, float y)
{
    return {Metres(x), height, Metres(y)};
}

// A flat face at the given height (metres) over a rectangle of pixels, facing up.
void Flat(ModelBuilder& b, const JunctionRect& r, float height, Swatch swatch,
          ModelBuilder::Surface surface = ModelBuilder::Surface::SOLID)
{
    b.Polygon(
        {At(r.x0, height, r.y0), At(r.x0, height, r.y1), At(r.x1, height, r.y1), At(r.x1, height, r.y0)},
        swatch, surface);
}

// A convex polygon of ground pixels at the given height, facing up whichever way it is listed;
// matte, as the ground is.
void FlatPolygon(ModelBuilder& b, std::vector<JunctionPoint> corners, float height, Swatch swatch)
{
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const JunctionPoint& p = corners[i];
        const JunctionPoint& q = corners[(i + 1) % corners.size()];
        area += p.x * q.y - q.x * p.y;
    }
    // Facing up (+y) in model space needs the corners anticlockwise as the image shows them (y
    // down): a negative shoelace sum.
    if (area > 0)
        std::reverse(corners.begin(), corners.end());
    std::vector<Vec3> points;
    for (const JunctionPoint& p : corners)
        points.push_back(At(p.x, height, p.y));
    b.Polygon(points, swatch, ModelBuilder::Surface::MATTE);
}

JunctionRect Clipped(const JunctionRect& r)
{
    return {std::max(r.x0, K_MODEL.x0), std::max(r.y0, K_MODEL.y0), std::min(r.x1, K_MODEL.x1),
            std::min(r.y1, K_MODEL.y1)};
}

bool IsEmpty(const JunctionRect& r)
{
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

// The plan's ground, one cover per cell.
class CoverGrid {
public:
    // Each cell takes the cover of what lies at its centre: from the verge up, the building
    // plots, the water's and holes' edges, the pavements, the roads, then the water and holes.
    explicit CoverGrid(const JunctionPlan& plan)
        : mCells(static_cast<size_t>(K_COLUMNS) * K_ROWS, Cover::VERGE)
    {
        for (const JunctionBuilding& building : plan.buildings)
            Fill(building.footprint.Grown(12.0f), Cover::PLOT);
        for (const JunctionSink& sink : plan.sinks) {
            switch (sink.kind) {
            case JunctionSink::Kind::SEA:
                Fill(sink.area.Grown(16.0f), Cover::QUAY);
                break;
            case JunctionSink::Kind::POOL:
                Fill(sink.area.Grown(12.0f), Cover::POOL_EDGE);
                break;
            case JunctionSink::Kind::PIT:
                Fill(sink.area.Grown(12.0f), Cover::PIT_EDGE);
                break;
            }
        }
        for (const auto& [grow, cover] :
             {std::pair{K_PAVEMENT_WIDTH, Cover::PAVEMENT}, std::pair{0.0f, Cover::ROAD}}) {
            for (const JunctionArm& arm : plan.arms)
                Fill(arm.surface.Grown(grow), cover);
            // The rounded kerbs where roads meet.
            for (const JunctionPlan::Corner& corner : plan.corners) {
                const float ax = corner.at.x + corner.sx * grow, ay = corner.at.y + corner.sy * grow;
                const float fx = corner.at.x + corner.sx * K_CORNER_RADIUS;
                const float fy = corner.at.y + corner.sy * K_CORNER_RADIUS;
                const float radius = K_CORNER_RADIUS - grow;
                Fill({std::min(ax, fx), std::min(ay, fy), std::max(ax, fx), std::max(ay, fy)}, cover,
                     [fx, fy, radius](float x, float y) {
                         return (x - fx) * (x - fx) + (y - fy) * (y - fy) > radius * radius;
                     });
            }
        }
        for (const JunctionSink& sink : plan.sinks) {
            switch (sink.kind) {
            case JunctionSink::Kind::SEA:
                Fill(sink.area, Cover::SEA_BED);
                break;
            case JunctionSink::Kind::POOL:
                Fill(sink.area, Cover::POOL_BED);
                break;
            case JunctionSink::Kind::PIT:
                Fill(sink.area, Cover::PIT);
                break;
            }
        }
    }

    Cover At(int column, int row) const { return mCells[Index(column, row)]; }

    // Tears the quake's hole into the ground.
    void OpenHole(JunctionPoint centre)
    {
        const float reach = K_HOLE_RIM + 16.0f;
        Fill({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}, Cover::HOLE_RIM,
             [centre](float x, float y) {
                 const float angle = std::atan2(y - centre.y, x - centre.x);
                 // A ragged edge: the torn asphalt reaches further out in places.
                 const float rim =
                     K_HOLE_RIM + 10.0f * std::sin(5.0f * angle) + 6.0f * std::sin(11.0f * angle + 1.0f);
                 return std::hypot(x - centre.x, y - centre.y) < rim;
             });
        Fill({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}, Cover::HOLE,
             [centre](float x, float y) { return std::hypot(x - centre.x, y - centre.y) < K_HOLE_RADIUS; });
    }

private:
    static size_t Index(int column, int row) { return static_cast<size_t>(row) * K_COLUMNS + column; }

    // Sets the cells whose centres lie in the rectangle (and pass the test, if any).
    void Fill(const JunctionRect& r, Cover cover, const std::function<bool(float, float)>& test = {})
    {
        const int c0 =
            std::clamp(static_cast<int>(std::ceil((r.x0 - K_MODEL.x0) / K_CELL - 0.5f)), 0, K_COLUMNS);
        const int c1 =
            std::clamp(static_cast<int>(std::ceil((r.x1 - K_MODEL.x0) / K_CELL - 0.5f)), 0, K_COLUMNS);
        const int r0 =
            std::clamp(static_cast<int>(std::ceil((r.y0 - K_MODEL.y0) / K_CELL - 0.5f)), 0, K_ROWS);
        const int r1 =
            std::clamp(static_cast<int>(std::ceil((r.y1 - K_MODEL.y0) / K_CELL - 0.5f)), 0, K_ROWS);
        for (int row = r0; row < r1; ++row) {
            for (int column = c0; column < c1; ++column) {
                if (test && !test(K_MODEL.x0 + (static_cast<float>(column) + 0.5f) * K_CELL,
                                  K_MODEL.y0 + (static_cast<float>(row) + 0.5f) * K_CELL))
                    continue;
                mCells[Index(column, row)] = cover;
            }
        }
    }

    std::vector<Cover> mCells;
};

// How a layer paints a cover: not at all, or a swatch at a height (metres), in shade or not (the
// ground and its layers are matte).
struct JunctionPaint {
    bool draw = false;
    Swatch swatch = S::WHITE;
    float height = 0.0f;
    ModelBuilder::Surface surface = ModelBuilder::Surface::MATTE;
};

// Lays the painted cells down as few rectangles as rows of equal runs make.
void EmitCells(ModelBuilder& b, const std::function<JunctionPaint(int column, int row)>& paint)
{
    // first column, end column, swatch, height in mm, surface
    using Key = std::tuple<int, int, int, int, int>;
    std::map<Key, int> open; // the row each open rectangle began in
    auto emit = [&b](const Key& key, int firstRow, int endRow) {
        const auto& [c0, c1, swatch, millimetres, surface] = key;
        const JunctionRect r = {
            K_MODEL.x0 + static_cast<float>(c0) * K_CELL, K_MODEL.y0 + static_cast<float>(firstRow) * K_CELL,
            K_MODEL.x0 + static_cast<float>(c1) * K_CELL, K_MODEL.y0 + static_cast<float>(endRow) * K_CELL};
        Flat(b, r, static_cast<float>(millimetres) / 1000.0f, static_cast<Swatch>(swatch),
             static_cast<ModelBuilder::Surface>(surface));
    };
    for (int row = 0; row <= K_ROWS; ++row) {
        std::map<Key, int> next;
        int column = 0;
        while (row < K_ROWS && column < K_COLUMNS) {
            const JunctionPaint p = paint(column, row);
            int end = column + 1;
            while (end < K_COLUMNS) {
                const JunctionPaint q = paint(end, row);
                if (q.draw != p.draw || q.swatch != p.swatch || q.height != p.height ||
                    q.surface != p.surface)
                    break;
                ++end;
            }
            if (p.draw) {
                const Key key = {column, end, static_cast<int>(p.swatch),
                                 static_cast<int>(std::lround(p.height * 1000.0f)),
                                 static_cast<int>(p.surface)};
                const auto found = open.find(key);
                next[key] = found != open.end() ? found->second : row;
            }
            column = end;
        }
        for (const auto& [key, firstRow] : open) {
            if (!next.count(key))
                emit(key, firstRow, row);
        }
        open = std::move(next);
    }
}

JunctionPaint GroundPaint(const JunctionPlan& plan, Cover cover)
{
    const int location = plan.location;
    switch (cover) {
    case Cover::VERGE:
        return {true, kVerge[location], 0.0f};
    case Cover::PAVEMENT:
        return {true, S::LIGHT_GREY, 0.0f};
    case Cover::ROAD:
        return {true, S::ASPHALT, 0.0f};
    case Cover::PLOT:
        return {true, kPlot[location], 0.0f};
    case Cover::QUAY:
        return {true, S::GREY, 0.0f};
    case Cover::SEA_BED:
        return {true, S::DARK_BLUE, K_SEA_BED};
    case Cover::POOL_BED:
        return {true, S::BLUE, K_POOL_FLOOR};
    case Cover::POOL_EDGE:
        return {true, S::WHITE, 0.0f};
    case Cover::PIT:
        return {true, S::DARK_BROWN, K_PIT_FLOOR};
    case Cover::PIT_EDGE:
        return {true, S::BROWN, 0.0f};
    case Cover::HOLE:
        return {true, S::BLACK, 0.0f};
    case Cover::HOLE_RIM:
        return {true, S::DARK_BROWN, 0.0f};
    }
    return {};
}

// The walls down to a sunken area's floor, facing into it, along the edges that lie inside the
// model.
void AddWalls(ModelBuilder& b, const JunctionRect& area, float floor, Swatch swatch)
{
    const JunctionRect r = Clipped(area);
    if (IsEmpty(r))
        return;
    auto wall = [&b, floor, swatch](JunctionPoint p, JunctionPoint q) {
        // p to q runs with the area on its left in the image, so the face looks into the area.
        b.Polygon({At(p.x, floor, p.y), At(p.x, 0.0f, p.y), At(q.x, 0.0f, q.y), At(q.x, floor, q.y)}, swatch,
                  ModelBuilder::Surface::MATTE);
    };
    if (r.x0 > K_MODEL.x0)
        wall({r.x0, r.y0}, {r.x0, r.y1});
    if (r.y1 < K_MODEL.y1)
        wall({r.x0, r.y1}, {r.x1, r.y1});
    if (r.x1 < K_MODEL.x1)
        wall({r.x1, r.y1}, {r.x1, r.y0});
    if (r.y0 > K_MODEL.y0)
        wall({r.x1, r.y0}, {r.x0, r.y0});
}

// Whether a road cell lies within the given number of cells of something that is not road.
bool NearKerb(const CoverGrid& grid, int column, int row, int cells)
{
    for (const auto& [dc, dr] :
         {std::pair{cells, 0}, std::pair{-cells, 0}, std::pair{0, cells}, std::pair{0, -cells}}) {
        const int c = std::clamp(column + dc, 0, K_COLUMNS - 1), r = std::clamp(row + dr, 0, K_ROWS - 1);
        if (grid.At(c, r) != Cover::ROAD)
            return true;
    }
    return false;
}

// The cells in shade: round the buildings, and along the kerbs of the roads; never a sunken
// floor. The ground draws them from the shaded palette, so no layer of translucent shading is
// drawn over it.
std::vector<bool> ShadedCells(const JunctionPlan& plan, const CoverGrid& grid)
{
    // The buildings' shadows on the ground round them, cell by cell.
    std::vector<bool> shadow(static_cast<size_t>(K_COLUMNS) * K_ROWS);
    for (const JunctionBuilding& building : plan.buildings) {
        const JunctionRect r = building.footprint.Grown(14.0f);
        const int c0 = std::max(0, static_cast<int>((r.x0 - K_MODEL.x0) / K_CELL));
        const int c1 = std::min(K_COLUMNS, static_cast<int>((r.x1 - K_MODEL.x0) / K_CELL));
        const int r0 = std::max(0, static_cast<int>((r.y0 - K_MODEL.y0) / K_CELL));
        const int r1 = std::min(K_ROWS, static_cast<int>((r.y1 - K_MODEL.y0) / K_CELL));
        for (int row = r0; row < r1; ++row) {
            for (int column = c0; column < c1; ++column)
                shadow[static_cast<size_t>(row) * K_COLUMNS + column] = true;
        }
    }
    for (int row = 0; row < K_ROWS; ++row) {
        for (int column = 0; column < K_COLUMNS; ++column) {
            const size_t index = static_cast<size_t>(row) * K_COLUMNS + column;
            const Cover cover = grid.At(column, row);
            // The kerb's shadow along the edge of the road.
            if (cover == Cover::ROAD && NearKerb(grid, column, row, 1))
                shadow[index] = true;
            if (cover == Cover::SEA_BED || cover == Cover::POOL_BED || cover == Cover::PIT)
                shadow[index] = false;
        }
    }
    return shadow;
}

// The ground of the grid's covers, the shaded cells from the shaded palette.
CxmModel BuildGround(const JunctionPlan& plan, const CoverGrid& grid, const std::vector<bool>& shaded)
{
    ModelBuilder b;
    EmitCells(b, [&](int column, int row) {
        JunctionPaint paint = GroundPaint(plan, grid.At(column, row));
        if (shaded[static_cast<size_t>(row) * K_COLUMNS + column])
            paint.surface = ModelBuilder::Surface::SHADED;
        return paint;
    });
    for (const JunctionSink& sink : plan.sinks) {
        switch (sink.kind) {
        case JunctionSink::Kind::SEA:
            AddWalls(b, sink.area, K_SEA_BED, S::GREY);
            break;
        case JunctionSink::Kind::POOL:
            AddWalls(b, sink.area, K_POOL_FLOOR, S::WHITE);
            break;
        case JunctionSink::Kind::PIT:
            AddWalls(b, sink.area, K_PIT_FLOOR, S::BROWN);
            break;
        }
    }
    return b.Build();
}

// A marking in the arm's own terms: along from its origin and across from its centre line.
struct ArmFrame {
    const JunctionArm& arm;

    JunctionRect Rect(float along0, float along1, float across0, float across1) const
    {
        const JunctionPoint across = {std::fabs(arm.out.y), std::fabs(arm.out.x)};
        const float ax = arm.origin.x + arm.out.x * along0 + across.x * across0;
        const float ay = arm.origin.y + arm.out.y * along0 + across.y * across0;
        const float bx = arm.origin.x + arm.out.x * along1 + across.x * across1;
        const float by = arm.origin.y + arm.out.y * along1 + across.y * across1;
        return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    }

    // How far along the arm runs inside the model.
    float Reach() const
    {
        if (arm.out.x > 0)
            return K_MODEL.x1 - arm.origin.x;
        if (arm.out.x < 0)
            return arm.origin.x - K_MODEL.x0;
        if (arm.out.y > 0)
            return K_MODEL.y1 - arm.origin.y;
        return arm.origin.y - K_MODEL.y0;
    }
};

struct Marking {
    JunctionRect rect;
    Swatch swatch;
};

constexpr float K_LINE = 3.0f;
constexpr float K_DASH = 24.0f;
constexpr float K_ZEBRA_LENGTH = 32.0f;

std::vector<Marking> MakeMarkings(const JunctionPlan& plan)
{
    std::vector<Marking> markings;
    auto add = [&markings](const JunctionRect& r, Swatch swatch) {
        const JunctionRect clipped = Clipped(r);
        if (!IsEmpty(clipped))
            markings.push_back({clipped, swatch});
    };
    for (const JunctionArm& arm : plan.arms) {
        const ArmFrame frame{arm};
        const float half = arm.HalfWidth();
        const float reach = frame.Reach();
        float start = 0.0f;
        if (arm.mouth > 0) {
            // A zebra crossing where the arm leaves the crossing, then the stop line.
            for (float u = -half + 6.0f; u + 8.0f <= half - 6.0f; u += 16.0f)
                add(frame.Rect(arm.mouth, arm.mouth + K_ZEBRA_LENGTH, u, u + 8.0f), S::WHITE);
            float in0 = half, in1 = -half;
            for (int lane = 0; lane < arm.laneCount; ++lane) {
                if (!arm.inbound[static_cast<size_t>(lane)])
                    continue;
                in0 = std::min(in0, -half + K_LANE_WIDTH * static_cast<float>(lane));
                in1 = std::max(in1, -half + K_LANE_WIDTH * static_cast<float>(lane + 1));
            }
            if (in0 < in1)
                add(frame.Rect(arm.mouth + 40.0f, arm.mouth + 46.0f, in0 + 2.0f, in1 - 2.0f), S::WHITE);
            start = arm.mouth + 56.0f;
        }
        // Edge lines.
        for (float s : {-1.0f, 1.0f}) {
            const float u = s * (half - 6.0f);
            add(frame.Rect(start, reach, u - K_LINE / 2, u + K_LINE / 2), S::WHITE);
        }
        // Between lanes: dashes between lanes of one way, a double line between the two ways.
        for (int lane = 0; lane + 1 < arm.laneCount; ++lane) {
            const float u = -half + K_LANE_WIDTH * static_cast<float>(lane + 1);
            if (arm.inbound[static_cast<size_t>(lane)] == arm.inbound[static_cast<size_t>(lane + 1)]) {
                for (float t = start; t < reach; t += 2 * K_DASH)
                    add(frame.Rect(t, std::min(t + K_DASH, reach), u - K_LINE / 2, u + K_LINE / 2), S::WHITE);
            } else {
                for (float s : {-1.0f, 1.0f})
                    add(frame.Rect(start, reach, u + s * 3.5f - K_LINE / 2, u + s * 3.5f + K_LINE / 2),
                        S::YELLOW);
            }
        }
    }
    return markings;
}

bool NearHole(const JunctionRect& r, JunctionPoint centre)
{
    const float dx = std::max({r.x0 - centre.x, 0.0f, centre.x - r.x1});
    const float dy = std::max({r.y0 - centre.y, 0.0f, centre.y - r.y1});
    return dx * dx + dy * dy < (K_HOLE_RIM + 16.0f) * (K_HOLE_RIM + 16.0f);
}

CxmModel BuildMarkings(const std::vector<Marking>& markings)
{
    ModelBuilder b;
    for (const Marking& m : markings)
        Flat(b, m.rect, 0.0f, m.swatch, ModelBuilder::Surface::MATTE);
    return b.Build();
}

// The markings once the quake has opened its hole: none near it, and cracks running out from it.
CxmModel BuildHoleMarkings(const JunctionPlan& plan, const std::vector<Marking>& markings)
{
    ModelBuilder b;
    for (const Marking& m : markings) {
        if (!NearHole(m.rect, plan.quakeHole))
            Flat(b, m.rect, 0.0f, m.swatch, ModelBuilder::Surface::MATTE);
    }
    for (int i = 0; i < 9; ++i) {
        const float angle = static_cast<float>(i) * 0.7f + 0.3f * std::sin(static_cast<float>(i) * 2.1f);
        const float length = 70.0f + 40.0f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
        const JunctionPoint c = plan.quakeHole;
        const float dx = std::cos(angle), dy = std::sin(angle);
        const float r0 = K_HOLE_RIM - 8.0f, r1 = K_HOLE_RIM + length;
        // A narrowing crack: wide at the hole, a point at its end.
        FlatPolygon(b,
                    {{c.x + dx * r0 - dy * 3.0f, c.y + dy * r0 + dx * 3.0f},
                     {c.x + dx * r1, c.y + dy * r1},
                     {c.x + dx * r0 + dy * 3.0f, c.y + dy * r0 - dx * 3.0f}},
                    0.0f, S::BLACK);
    }
    return b.Build();
}

CxmModel BuildSnow(const CoverGrid& grid)
{
    ModelBuilder b;
    EmitCells(b, [&](int column, int row) {
        switch (grid.At(column, row)) {
        case Cover::VERGE:
        case Cover::PLOT:
            return JunctionPaint{true, S::WHITE, 0.0f};
        case Cover::PAVEMENT:
        case Cover::QUAY:
        case Cover::POOL_EDGE:
            return JunctionPaint{true, S::FOAM, 0.0f};
        case Cover::ROAD:
            // Slush along the kerbs; the wheels keep the lanes clear.
            return JunctionPaint{NearKerb(grid, column, row, 4), S::ICE, 0.0f};
        default:
            return JunctionPaint{};
        }
    });
    return b.Build();
}

CxmModel BuildWater(const JunctionPlan& plan, JunctionSink::Kind kind)
{
    ModelBuilder b;
    for (const JunctionSink& sink : plan.sinks) {
        if (sink.kind != kind)
            continue;
        const JunctionRect r = Clipped(sink.area);
        if (IsEmpty(r))
            continue;
        if (kind == JunctionSink::Kind::POOL) {
            Flat(b, r, K_POOL_LEVEL, S::CYAN);
            continue;
        }
        // Foam along the shores (the edges inside the model), open water within.
        constexpr float foam = 8.0f;
        const float w = r.x0 > K_MODEL.x0 ? foam : 0.0f, e = r.x1 < K_MODEL.x1 ? foam : 0.0f;
        const float n = r.y0 > K_MODEL.y0 ? foam : 0.0f, s = r.y1 < K_MODEL.y1 ? foam : 0.0f;
        const JunctionRect open = {r.x0 + w, r.y0 + n, r.x1 - e, r.y1 - s};
        Flat(b, open, K_SEA_LEVEL, S::BLUE);
        for (const JunctionRect& strip :
             {JunctionRect{r.x0, r.y0, r.x0 + w, r.y1}, JunctionRect{r.x1 - e, r.y0, r.x1, r.y1},
              JunctionRect{open.x0, r.y0, open.x1, r.y0 + n},
              JunctionRect{open.x0, r.y1 - s, open.x1, r.y1}}) {
            if (!IsEmpty(strip))
                Flat(b, strip, K_SEA_LEVEL, S::FOAM);
        }
    }
    return b.Build();
}

CxmModel BuildBackdrop(int number)
{
    const int location = (number - 1) / 3;
    ModelBuilder b;
    // Land round the ground model out to a kilometre each way.
    const JunctionRect land = {-8000.0f, -8000.0f, 9280.0f, 9840.0f};
    const Swatch verge = kVerge[location];
    // Matte, as the ground it meets is.
    constexpr ModelBuilder::Surface matte = ModelBuilder::Surface::MATTE;
    Flat(b, {land.x0, land.y0, land.x1, K_MODEL.y0}, 0.0f, verge, matte);
    Flat(b, {land.x0, K_MODEL.y1, land.x1, land.y1}, 0.0f, verge, matte);
    Flat(b, {land.x0, K_MODEL.y0, K_MODEL.x0, K_MODEL.y1}, 0.0f, verge, matte);
    Flat(b, {K_MODEL.x1, K_MODEL.y0, land.x1, K_MODEL.y1}, 0.0f, verge, matte);
    const bool coast = location == 2 || location == 5;
    if (coast) {
        // The open sea to the north-east, above the land.
        Flat(b, {K_MODEL.x1, land.y0, land.x1, K_MODEL.y0}, 0.05f, S::BLUE);
    }
    // Distant scenery in a ring round the junction, metres from its centre.
    const uint32_t seed = static_cast<uint32_t>(number) * 7919u;
    for (uint32_t i = 0; i < 28; ++i) {
        const float angle = JunctionNoise(seed, i) * 2.0f * std::numbers::pi_v<float>;
        const float distance = 320.0f + JunctionNoise(seed + 1, i) * 400.0f;
        const Vec3 base = {80.0f + std::cos(angle) * distance, 0.0f, 115.0f + std::sin(angle) * distance};
        if (coast && base.x > 200.0f && base.z < 0.0f)
            continue;
        const float size = 1.0f + JunctionNoise(seed + 2, i);
        switch (location) {
        case 0: // town: blocks of houses and offices
        case 4: { // campus
            const Swatch walls[] = {S::TAN, S::LIGHT_GREY, S::BROWN, S::DARK_RED};
            const float height = 8.0f + 22.0f * JunctionNoise(seed + 3, i);
            b.Box({base.x, height / 2, base.z}, {14.0f * size, height, 12.0f * size}, walls[i % 4]);
            break;
        }
        case 1: // airfield: long low hangars
            b.Box({base.x, 5.0f, base.z}, {40.0f * size, 10.0f, 24.0f}, i % 2 ? S::LIGHT_GREY : S::GREY);
            break;
        case 3: // desert: mesas
            b.Frustum(base, 30.0f * size, 18.0f * size, 25.0f * size, 7, i % 2 ? S::TAN : S::BROWN, S::SAND);
            break;
        default: // seaside and coast: green hills
            b.Sphere(base, {40.0f * size, 18.0f * size, 40.0f * size}, 8, 4, i % 2 ? S::GREEN : S::DARK_GREEN,
                     0.15f, seed + i);
            break;
        }
    }
    return b.Build();
}

} // namespace

std::string JunctionModelPath(int junction, const char* suffix)
{
    char path[64];
    std::snprintf(path, sizeof path, "Levels/Models/Junction%02d%s", junction, suffix);
    return path;
}

std::vector<NamedModel> BuildJunctionModels(const JunctionPlan& plan)
{
    std::vector<NamedModel> models;
    if (plan.arms.empty())
        return models;
    const int n = plan.junction;
    CoverGrid grid(plan);
    const std::vector<Marking> markings = MakeMarkings(plan);
    const std::vector<bool> shaded = ShadedCells(plan, grid);
    models.push_back({JunctionModelPath(n, ""), BuildGround(plan, grid, shaded)});
    // The shading is the ground's own colours: the layer for it stays, empty.
    models.push_back({JunctionModelPath(n, "_AO"), ModelBuilder().Build()});
    models.push_back({JunctionModelPath(n, "_Decals"), BuildMarkings(markings)});
    if (plan.hasIceDecals)
        models.push_back({JunctionModelPath(n, "_IceDecal"), BuildSnow(grid)});
    if (plan.hasSea)
        models.push_back({JunctionModelPath(n, "_Sea"), BuildWater(plan, JunctionSink::Kind::SEA)});
    if (plan.hasPools)
        models.push_back({JunctionModelPath(n, "_Pools"), BuildWater(plan, JunctionSink::Kind::POOL)});
    if (plan.hasHoleModels) {
        models.push_back({JunctionModelPath(n, "_Decals_hole"), BuildHoleMarkings(plan, markings)});
        grid.OpenHole(plan.quakeHole);
        // The holed ground keeps the whole ground's shading, as a layer over it would.
        models.push_back({JunctionModelPath(n, "_hole"), BuildGround(plan, grid, shaded)});
    }
    return models;
}

std::vector<NamedModel> BuildBackdropModels()
{
    std::vector<NamedModel> models;
    for (int number = 1; number <= K_JUNCTION_COUNT; ++number) {
        char path[64];
        std::snprintf(path, sizeof path, "Levels/Models/backdrop%02d", number);
        models.push_back({path, BuildBackdrop(number)});
    }
    return models;
}

} // namespace DataBuilder
