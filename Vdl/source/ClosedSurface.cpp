#include "ClosedSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "Determinant.h"

namespace Quenlaris {
namespace Vdl {
namespace {

using Place = std::array<uint32_t, 3>;

// A coordinate's bits, with -0 taken as 0: the two are one place.
uint32_t CoordinateBits(float value)
{
    value += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The triangles' corners as places: each vertex used is given the number of its position, the
// same for every vertex at that position. Empty when an index is out of range or a position is not
// finite.
std::vector<uint32_t> CornerPlaces(const float* vertices, size_t stride, size_t vertexCount,
                                   const std::vector<uint16_t>& corners,
                                   std::vector<std::array<double, 3>>* positions)
{
    std::vector<std::pair<Place, uint32_t>> used;
    used.reserve(corners.size());
    for (size_t c = 0; c < corners.size(); ++c) {
        if (corners[c] >= vertexCount)
            return {};
        const float* p = vertices + size_t(corners[c]) * stride;
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return {};
        used.push_back({{CoordinateBits(p[0]), CoordinateBits(p[1]), CoordinateBits(p[2])}, uint32_t(c)});
    }
    std::sort(used.begin(), used.end());
    std::vector<uint32_t> places(corners.size());
    for (size_t i = 0; i < used.size(); ++i) {
        if (i == 0 || used[i].first != used[i - 1].first) {
            const float* p = vertices + size_t(corners[used[i].second]) * stride;
            positions->push_back({p[0], p[1], p[2]});
        }
        places[used[i].second] = static_cast<uint32_t>(positions->size() - 1);
    }
    return places;
}

uint32_t FindRoot(std::vector<uint32_t>& parent, uint32_t x)
{
    while (parent[x] != x) {
        parent[x] = parent[parent[x]];
        x = parent[x];
    }
    return x;
}

} // namespace

int ClosedSurfaceSide(const float* vertices, size_t stride, size_t vertexCount, const uint16_t* indices,
                      bool list, size_t firstIndex, int primitiveCount)
{
    if (vertices == nullptr || indices == nullptr || stride < 3 || primitiveCount <= 0)
        return 0;
    // The triangles as the draw makes them, those with a repeated index left out.
    std::vector<uint16_t> corners;
    corners.reserve(3 * size_t(primitiveCount));
    const uint16_t* first = indices + firstIndex;
    for (int t = 0; t < primitiveCount; ++t) {
        uint16_t a, b, c;
        if (list) {
            a = first[3 * t], b = first[3 * t + 1], c = first[3 * t + 2];
        } else {
            a = first[t], b = first[t + 1], c = first[t + 2];
            if (t % 2 != 0)
                std::swap(a, b);
        }
        if (a == b || b == c || a == c)
            continue;
        corners.insert(corners.end(), {a, b, c});
    }
    if (corners.empty())
        return 0;
    std::vector<std::array<double, 3>> positions;
    const std::vector<uint32_t> places = CornerPlaces(vertices, stride, vertexCount, corners, &positions);
    if (places.empty())
        return 0;

    // The directed edges of the triangles that draw something.
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    std::vector<uint32_t> triangles; // first corner of each triangle that draws something
    for (size_t c = 0; c < places.size(); c += 3) {
        const uint32_t a = places[c], b = places[c + 1], d = places[c + 2];
        if (a == b || b == d || a == d)
            continue;
        edges.insert(edges.end(), {{a, b}, {b, d}, {d, a}});
        triangles.push_back(static_cast<uint32_t>(c));
    }
    if (triangles.empty())
        return 0;
    // Every edge is run through as often one way as the other: solids that touch along an edge
    // or a face (two blocks stacked) run it twice each way.
    std::sort(edges.begin(), edges.end());
    for (auto run = edges.begin(); run != edges.end();) {
        const auto end = std::upper_bound(run, edges.end(), *run);
        const auto back =
            std::equal_range(edges.begin(), edges.end(), std::make_pair(run->second, run->first));
        if (end - run != back.second - back.first)
            return 0;
        run = end;
    }

    // The volume each connected piece encloses, from a corner of its own so that a piece far from
    // the origin loses no precision.
    std::vector<uint32_t> parent(positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (const auto& edge : edges)
        parent[FindRoot(parent, edge.first)] = FindRoot(parent, edge.second);
    std::vector<double> volume(positions.size(), 0.0);
    std::vector<double> extent(positions.size(), 0.0);
    std::vector<bool> drawn(positions.size(), false);
    for (uint32_t t : triangles) {
        const uint32_t root = FindRoot(parent, places[t]);
        drawn[root] = true;
        const std::array<double, 3>& o = positions[root];
        double p[3][3];
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 3; ++i) {
                p[k][i] = positions[places[t + k]][i] - o[i];
                extent[root] = std::max(extent[root], std::fabs(p[k][i]));
            }
        volume[root] += Determinant3(p);
    }
    int side = 0;
    for (uint32_t v = 0; v < positions.size(); ++v) {
        if (!drawn[v])
            continue;
        // A piece is solid when it encloses a share of its own extent's cube; rounding gives a
        // flat one a volume of that order at most.
        const double enough = 1e-6 * extent[v] * extent[v] * extent[v];
        const int pieceSide = volume[v] > enough ? 1 : volume[v] < -enough ? -1 : 0;
        if (pieceSide == 0 || (side != 0 && pieceSide != side))
            return 0;
        side = pieceSide;
    }
    return side;
}

} // namespace Vdl
} // namespace Quenlaris
