// Whether a part's triangles close around solids, and which way they wind: boxes built face by face
// (each face with vertices of its own, as the data set's models are made) are closed whatever the
// order of their faces, apart or stacked; a missing face, a face doubled, a flat sheet seen from both sides, pieces
// wound both ways, an index out of range or a position that is not a number make a part open.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "ClosedSurface.h"

namespace Vdl = Quenlaris::Vdl;

namespace {

constexpr size_t K_STRIDE = 8; // position, normal, texture coordinate, as in the model files

struct Mesh {
    std::vector<float> vertices;
    std::vector<uint16_t> indices;

    uint16_t Add(std::array<float, 3> p)
    {
        vertices.insert(vertices.end(), {p[0], p[1], p[2], 0, 0, 1, 0.5f, 0.5f});
        return static_cast<uint16_t>(vertices.size() / K_STRIDE - 1);
    }

    // A face with corners of its own, as two listed triangles.
    void Quad(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c, std::array<float, 3> d)
    {
        const uint16_t i = Add(a), j = Add(b), k = Add(c), l = Add(d);
        indices.insert(indices.end(), {i, j, k, i, k, l});
    }

    int Side(bool list = true) const
    {
        const int triangles = list ? int(indices.size() / 3) : int(indices.size()) - 2;
        return Vdl::ClosedSurfaceSide(vertices.data(), K_STRIDE, vertices.size() / K_STRIDE, indices.data(),
                                      list, 0, triangles);
    }
};

using Face = std::array<std::array<float, 3>, 4>;

// A box's faces, each anticlockwise seen from outside.
std::vector<Face> BoxFaces(std::array<float, 3> low, std::array<float, 3> high)
{
    auto at = [&](int x, int y, int z) {
        return std::array<float, 3>{x ? high[0] : low[0], y ? high[1] : low[1], z ? high[2] : low[2]};
    };
    return {
        {at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1)},
        {at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0)},
        {at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0)},
        {at(0, 0, 1), at(0, 0, 0), at(1, 0, 0), at(1, 0, 1)},
        {at(0, 0, 1), at(1, 0, 1), at(1, 1, 1), at(0, 1, 1)},
        {at(1, 0, 0), at(0, 0, 0), at(0, 1, 0), at(1, 1, 0)},
    };
}

void AddBox(Mesh* mesh, std::array<float, 3> low, std::array<float, 3> high, bool inward = false,
            int leaveOut = -1)
{
    const std::vector<Face> faces = BoxFaces(low, high);
    for (size_t f = 0; f < faces.size(); ++f) {
        if (static_cast<int>(f) == leaveOut)
            continue;
        const Face& q = faces[f];
        if (inward)
            mesh->Quad(q[3], q[2], q[1], q[0]);
        else
            mesh->Quad(q[0], q[1], q[2], q[3]);
    }
}

TEST(ClosedSurfaceTest, PartsCloseOrNot)
{
    struct Case {
        const char* reason;
        Mesh mesh;
        int side;
    };
    std::vector<Case> cases;
    auto add = [&](const char* reason, int side, auto build) {
        Case c{reason, {}, side};
        build(&c.mesh);
        cases.push_back(std::move(c));
    };
    add("a box wound anticlockwise from outside", 1, [](Mesh* m) { AddBox(m, {-1, -1, -1}, {1, 2, 3}); });
    add("the same box wound the other way", -1, [](Mesh* m) { AddBox(m, {-1, -1, -1}, {1, 2, 3}, true); });
    add("two boxes apart, one part", 1, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        AddBox(m, {3, 0, 0}, {4, 1, 1});
    });
    add("two boxes through one another", 1, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {2, 2, 2});
        AddBox(m, {1, 1, 1}, {3, 3, 3});
    });
    add("two boxes stacked, sharing the corners of a face", 1, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        AddBox(m, {0, 1, 0}, {1, 2, 1});
    });
    add("a box far from the origin", 1, [](Mesh* m) {
        AddBox(m, {1000, 2000, 3000}, {1000.5f, 2000.25f, 3000.5f});
    });
    add("a box without its bottom", 0, [](Mesh* m) { AddBox(m, {0, 0, 0}, {1, 1, 1}, false, 3); });
    add("a box with a face doubled", 0, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        const Face top = BoxFaces({0, 0, 0}, {1, 1, 1})[2];
        m->Quad(top[0], top[1], top[2], top[3]);
    });
    add("a sheet with its two sides at one place", 0, [](Mesh* m) {
        m->Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
        m->Quad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0});
    });
    add("a box beside one turned inside out", 0, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        AddBox(m, {3, 0, 0}, {4, 1, 1}, true);
    });
    add("a box whose corners meet at 0 and at -0", 1, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        for (size_t v = 0; v < m->vertices.size(); v += 2 * K_STRIDE)
            for (int c = 0; c < 3; ++c)
                if (m->vertices[v + c] == 0.0f)
                    m->vertices[v + c] = -0.0f;
    });
    add("a box with a corner that is not a number", 0, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        m->vertices[0] = std::numeric_limits<float>::quiet_NaN();
    });
    add("a box with an index past its vertices", 0, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        m->indices[4] = static_cast<uint16_t>(m->vertices.size() / K_STRIDE);
    });
    add("a box with an empty triangle among its own", 1, [](Mesh* m) {
        AddBox(m, {0, 0, 0}, {1, 1, 1});
        const uint16_t a = m->Add({0, 0, 0}), b = m->Add({0, 0, 0});
        m->indices.insert(m->indices.end(), {a, b, 0});
    });
    add("no triangles", 0, [](Mesh* m) { m->Add({0, 0, 0}); });
    for (const Case& c : cases)
        EXPECT_EQ(c.mesh.Side(), c.side) << c.reason;
}

// A strip's odd triangles swap their first two corners, and the joins between faces (two repeated
// indices) draw nothing: a box as one strip is as closed as the box as a list.
TEST(ClosedSurfaceTest, AStripKeepsItsWinding)
{
    Mesh mesh;
    for (const Face& face : BoxFaces({0, 0, 0}, {1, 2, 1})) {
        const uint16_t a = mesh.Add(face[0]), b = mesh.Add(face[1]), c = mesh.Add(face[2]),
                       d = mesh.Add(face[3]);
        if (!mesh.indices.empty())
            mesh.indices.insert(mesh.indices.end(), {mesh.indices.back(), a});
        // a, b, d, c: the triangles (a, b, d) and, swapped, (d, b, c), both as the face turns.
        mesh.indices.insert(mesh.indices.end(), {a, b, d, c});
    }
    EXPECT_EQ(mesh.Side(false), 1);
    // Read as a list, the same indices are no surface.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    EXPECT_EQ(mesh.Side(true), 0);
}

// Only the part's own range of indices is looked at.
TEST(ClosedSurfaceTest, APartIsItsRangeOfIndices)
{
    Mesh mesh;
    mesh.Quad({5, 5, 5}, {6, 5, 5}, {6, 6, 5}, {5, 6, 5}); // another part's open face first
    const size_t first = mesh.indices.size();
    AddBox(&mesh, {0, 0, 0}, {1, 1, 1});
    const int triangles = int(mesh.indices.size() - first) / 3;
    EXPECT_EQ(Vdl::ClosedSurfaceSide(mesh.vertices.data(), K_STRIDE, mesh.vertices.size() / K_STRIDE,
                                     mesh.indices.data(), true, first, triangles),
              1);
    EXPECT_EQ(mesh.Side(), 0) << "with the open face, the whole is open";
}

} // namespace
