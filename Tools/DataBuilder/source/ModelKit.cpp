/*
 * Builds palette-coloured meshes from simple shapes, and the pixels of the palettes they sample.
 * The shape methods work out corners and pass them to Polygon, which applies the current placement
 * and appends flat-shaded vertices to one list and triangle indices to the chosen surface's list.
 * The surfaces share that vertex list, so Deform, Clip and Remove renumber the indices of each
 * surface whenever they rebuild it. A face's colour is held only in its texture coordinates, so
 * Recolour can read a swatch back from a vertex. Build then packs the current state into
 * materials, parts and a bounding sphere.
 */
#include "DataBuilder/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DataBuilder {
namespace {

// RGBA rows looked up by the numeric value of Swatch, so they must stay in the enum's order. The
// array takes its length from COUNT: a row too many does not compile, but a forgotten one is
// silently filled with zeros at the end.
constexpr std::array<std::array<uint8_t, 4>, static_cast<size_t>(Swatch::COUNT)> K_SWATCHES = {{
    {240, 240, 236, 255}, // WHITE
    {190, 192, 196, 255}, // LIGHT_GREY
    {128, 130, 134, 255}, // GREY
    {70, 72, 76, 255}, // DARK_GREY
    {24, 24, 26, 255}, // BLACK
    {214, 40, 32, 255}, // RED
    {130, 22, 20, 255}, // DARK_RED
    {240, 128, 24, 255}, // ORANGE
    {246, 214, 40, 255}, // YELLOW
    {212, 168, 48, 255}, // GOLD
    {196, 164, 112, 255}, // TAN
    {128, 84, 46, 255}, // BROWN
    {74, 50, 32, 255}, // DARK_BROWN
    {64, 164, 64, 255}, // GREEN
    {30, 90, 40, 255}, // DARK_GREEN
    {118, 124, 60, 255}, // OLIVE
    {120, 184, 236, 255}, // SKY_BLUE
    {36, 96, 200, 255}, // BLUE
    {20, 44, 110, 255}, // DARK_BLUE
    {60, 200, 210, 255}, // CYAN
    {200, 236, 248, 200}, // ICE
    {226, 244, 250, 255}, // FOAM
    {120, 60, 170, 255}, // PURPLE
    {236, 120, 170, 255}, // PINK
    {52, 54, 58, 255}, // ASPHALT
    {30, 26, 24, 255}, // SCORCH
    {250, 96, 20, 255}, // LAVA
    {222, 200, 150, 255}, // SAND
    {0, 0, 0, 96}, // SHADE
}};

Vec3 Sub(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Newell's normal of a polygon (not normalised): robust for repeated corners and slightly bent
// quads.
Vec3 NewellNormal(const std::vector<Vec3>& corners)
{
    Vec3 n;
    // The modulo joins the last corner back to the first. The sum has twice the polygon's area as
    // its length and points to the side from which the corners run anticlockwise: (0,0,0),
    // (0,0,1), (1,0,1), (1,0,0) gives (0, 2, 0), facing up.
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// A value in [-1, 1] for a seed and a corner, the same on every run.
float Jitter(uint32_t seed, int a, int b)
{
    // Multiplication binds tighter than the exclusive or, so each input is spread by its own odd
    // constant before they are mixed. Unsigned arithmetic wraps by definition, which keeps the
    // result the same on every platform.
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^ static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits run from 0 to 65535, so dividing by 32767.5 gives 0 to 2 and the subtraction
    // gives -1 to 1, both ends included.
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// Axis 0 is x, 1 is y and anything else is z. The nine numbers are rows applied to a column
// vector, as Point does it: 90 degrees about z sends (1, 0, 0) to (0, 1, 0), and 90 degrees about
// y sends it to (0, 0, -1).
Placement Turn(int axis, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    Placement p;
    // Rows of the right-handed turn about the axis.
    if (axis == 0)
        p.linear = {1, 0, 0, 0, c, -s, 0, s, c};
    else if (axis == 1)
        p.linear = {c, 0, s, 0, 1, 0, -s, 0, c};
    else
        p.linear = {c, -s, 0, s, c, 0, 0, 0, 1};
    return p;
}

// Corners around the vertical line through centre at height y, the given radius, first at +x
// and going towards +z.
std::vector<Vec3> Ring(Vec3 centre, float y, float radius, int sides)
{
    std::vector<Vec3> ring;
    // The first corner is not repeated at the end, so users of a ring must wrap round themselves,
    // as Frustum and NewellNormal do with a modulo.
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back({centre.x + radius * std::cos(a), y, centre.z + radius * std::sin(a)});
    }
    return ring;
}

} // namespace

std::array<uint8_t, 4> GetSwatchColour(Swatch swatch)
{
    return K_SWATCHES[static_cast<size_t>(swatch)];
}

// The half added to column and row lands in the middle of the cell, as far as possible from
// neighbouring colours when the texture is filtered. If there were 8 swatches to a row, index 10
// would be column 2, row 1 and give (0.3125, 0.1875).
std::array<float, 2> GetSwatchCentre(Swatch swatch)
{
    const int index = static_cast<int>(swatch);
    const float cells = static_cast<float>(K_PALETTE_SWATCHES_PER_ROW);
    return {(static_cast<float>(index % K_PALETTE_SWATCHES_PER_ROW) + 0.5f) / cells,
            (static_cast<float>(index / K_PALETTE_SWATCHES_PER_ROW) + 0.5f) / cells};
}

// The inverse of GetSwatchCentre: any point within a swatch's cell gives that swatch. The two must
// use the same row-by-row layout, or Recolour would read wrong colours.
Swatch GetSwatchAt(std::array<float, 2> texCoord)
{
    const auto cell = [](float t) {
        const int i = static_cast<int>(std::floor(t * static_cast<float>(K_PALETTE_SWATCHES_PER_ROW)));
        // A coordinate of exactly 1 would floor to one cell past the end, so it is pulled back
        // into the last cell, and negative ones into the first. Cells after the last swatch are
        // likewise read as the last swatch below.
        return std::clamp(i, 0, K_PALETTE_SWATCHES_PER_ROW - 1);
    };
    const int index = cell(texCoord[1]) * K_PALETTE_SWATCHES_PER_ROW + cell(texCoord[0]);
    return static_cast<Swatch>(std::min(index, static_cast<int>(Swatch::COUNT) - 1));
}

std::vector<uint8_t> BuildPalettePixels()
{
    // Filling with 255 first leaves the cells that have no swatch opaque white, as the loop skips
    // them.
    std::vector<uint8_t> rgba(static_cast<size_t>(K_PALETTE_SIZE) * K_PALETTE_SIZE * 4, 255);
    for (int y = 0; y < K_PALETTE_SIZE; ++y) {
        for (int x = 0; x < K_PALETTE_SIZE; ++x) {
            // The integer division by the swatch size must come before the multiplication, as it
            // does from left to right: it finds the whole row of cells a pixel is in, and only
            // then is that turned into a swatch index.
            const size_t index = static_cast<size_t>(y / K_PALETTE_SWATCH_SIZE * K_PALETTE_SWATCHES_PER_ROW +
                                                     x / K_PALETTE_SWATCH_SIZE);
            if (index >= K_SWATCHES.size())
                continue;
            std::copy(K_SWATCHES[index].begin(), K_SWATCHES[index].end(),
                      &rgba[(static_cast<size_t>(y) * K_PALETTE_SIZE + x) * 4]);
        }
    }
    return rgba;
}

std::vector<uint8_t> BuildShadedPalettePixels()
{
    std::vector<uint8_t> rgba = BuildPalettePixels();
    // The share of light left under the translucent black SHADE swatch: its alpha is 96, so 159
    // parts of 255 stay. Adding 127 before the division rounds to nearest, so 240 becomes (240 *
    // 159 + 127) / 255 = 150. Alpha bytes are left alone.
    const int kept = 255 - GetSwatchColour(Swatch::SHADE)[3];
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * kept + 127) / 255);
    return rgba;
}

Placement Placement::Scale(Vec3 factors)
{
    Placement p;
    p.linear = {factors.x, 0, 0, 0, factors.y, 0, 0, 0, factors.z};
    return p;
}

Placement Placement::TurnX(float degrees)
{
    return Turn(0, degrees);
}

Placement Placement::TurnY(float degrees)
{
    return Turn(1, degrees);
}

Placement Placement::TurnZ(float degrees)
{
    return Turn(2, degrees);
}

Placement Placement::Move(Vec3 offset)
{
    Placement p;
    p.offset = offset;
    return p;
}

// Applies this placement first and next second, so the matrices multiply as next times this. The
// order matters: Move by (1, 0, 0) then TurnZ(90) takes the origin to (0, 1, 0), while TurnZ(90)
// then Move takes it to (1, 0, 0).
Placement Placement::Then(const Placement& next) const
{
    Placement result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += next.linear[static_cast<size_t>(r * 3 + k)] * linear[static_cast<size_t>(k * 3 + c)];
            result.linear[static_cast<size_t>(r * 3 + c)] = sum;
        }
    // This offset is where the first placement puts the origin, so it has to go through the whole
    // of the second one, turn and move alike.
    result.offset = next.Point(offset);
    return result;
}

Vec3 Placement::Point(Vec3 p) const
{
    const auto& m = linear;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + offset.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + offset.y,
            m[6] * p.x + m[7] * p.y + m[8] * p.z + offset.z};
}

// Adds one flat face with its own vertices, so neighbouring faces keep hard edges. Corners run
// anticlockwise seen from the front and must form a convex outline, since the face is cut into a
// fan from its first corner. Faces that collapse to a line or point are dropped without a word,
// and shapes such as cones rely on that.
void ModelBuilder::Polygon(const std::vector<Vec3>& corners, Swatch swatch, Surface surface)
{
    std::vector<Vec3> placed;
    // A mirroring placement turns the winding round; taking the corners backwards keeps the
    // face looking outwards.
    const auto& m = mPlacement.linear;
    // The determinant of the placement's matrix is negative exactly when it mirrors, for example
    // with Scale({-1, 1, 1}). Two mirrored axes cancel out and need no reversal.
    const float determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                              m[2] * (m[3] * m[7] - m[4] * m[6]);
    std::vector<Vec3> ordered(corners);
    if (determinant < 0)
        std::reverse(ordered.begin(), ordered.end());
    for (const Vec3& corner : ordered) {
        const Vec3 p = mPlacement.Point(corner);
        // Repeated corners (the tip of a cone, a sphere's poles) would give empty triangles.
        if (placed.empty() || Dot(Sub(p, placed.back()), Sub(p, placed.back())) > 1e-12f)
            placed.push_back(p);
    }
    // The loop above compares neighbours only, so a last corner equal to the first is still there.
    // The limit is a squared distance, so corners up to a millionth of a unit apart count as one.
    while (placed.size() > 1 &&
           Dot(Sub(placed.front(), placed.back()), Sub(placed.front(), placed.back())) <= 1e-12f)
        placed.pop_back();
    if (placed.size() < 3)
        return;
    // Taken from the placed corners, so the normal already includes any turn, uneven scale or
    // mirror of the placement.
    Vec3 n = NewellNormal(placed);
    const float length = std::sqrt(Dot(n, n));
    // Three or more distinct corners can still lie on one line, which leaves no direction to
    // normalise.
    if (length <= 0)
        return;
    n = {n.x / length, n.y / length, n.z / length};

    const std::array<float, 2> uv = GetSwatchCentre(swatch);
    const auto first = static_cast<uint32_t>(mVertices.size());
    for (const Vec3& p : placed) {
        CxmVertex vertex;
        vertex.position = {p.x, p.y, p.z};
        vertex.normal = {n.x, n.y, n.z};
        vertex.texCoord = uv;
        mVertices.push_back(vertex);
    }
    std::vector<uint32_t>& indices = mIndices[static_cast<size_t>(surface)];
    // Four corners give the triangles (0, 1, 2) and (0, 2, 3), counted from first. Each keeps the
    // winding of the whole face.
    for (uint32_t i = 1; i + 1 < placed.size(); ++i)
        indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// Makes two faces and no rim: the front lies on the given corners, the back is shifted against the
// normal by thickness. The thickness is measured before the placement, so a scaling placement
// scales it too.
void ModelBuilder::Sheet(const std::vector<Vec3>& corners, Swatch front, Swatch back, float thickness,
                         Surface surface)
{
    Vec3 n = NewellNormal(corners);
    const float length = std::sqrt(Dot(n, n));
    if (length <= 0)
        return;
    n = {n.x / length * thickness, n.y / length * thickness, n.z / length * thickness};
    Polygon(corners, front, surface);
    std::vector<Vec3> behind;
    // Walking the corners from last to first turns the winding round, so the back face looks the
    // opposite way.
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner)
        behind.push_back(Sub(*corner, n));
    Polygon(behind, back, surface);
}

// Here c is the middle of the box and size its full extents, halved below; at picks a corner by
// signs. With all sizes above zero it adds 24 vertices and 12 triangles. One negative size would
// swap two opposite sides and turn the faces inwards.
void ModelBuilder::Box(Vec3 c, Vec3 size, Swatch swatch, Surface surface)
{
    const float hx = size.x / 2, hy = size.y / 2, hz = size.z / 2;
    auto at = [&](float sx, float sy, float sz) { return Vec3{c.x + sx * hx, c.y + sy * hy, c.z + sz * hz}; };
    // Each face anticlockwise seen from outside.
    Polygon({at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), at(1, -1, 1)}, swatch, surface);
    Polygon({at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1), at(-1, -1, -1)}, swatch, surface);
    Polygon({at(-1, 1, -1), at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1)}, swatch, surface);
    Polygon({at(-1, -1, 1), at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1)}, swatch, surface);
    Polygon({at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1)}, swatch, surface);
    Polygon({at(1, -1, -1), at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1)}, swatch, surface);
}

// A box whose bottom and top rectangles may differ, for tapered walls or roofs. The first digit in
// a corner's name picks x0 or x1, the second z0 or z1. Each side has two parallel edges, so it is
// flat for any pair of rectangles. If the top rectangle shrinks to a line, its cap vanishes and
// two sides become triangles. Top must be above bottom for the faces to look outwards.
void ModelBuilder::Block(float bottom, Rect low, float top, Rect high, Swatch sides, Swatch cap,
                         Surface surface)
{
    const Vec3 l00{low.x0, bottom, low.z0}, l10{low.x1, bottom, low.z0}, l11{low.x1, bottom, low.z1},
        l01{low.x0, bottom, low.z1};
    const Vec3 h00{high.x0, top, high.z0}, h10{high.x1, top, high.z0}, h11{high.x1, top, high.z1},
        h01{high.x0, top, high.z1};
    // Each face anticlockwise seen from outside, as in Box.
    Polygon({l10, h10, h11, l11}, sides, surface);
    Polygon({l01, h01, h00, l00}, sides, surface);
    Polygon({l01, l11, h11, h01}, sides, surface);
    Polygon({l10, l00, h00, h10}, sides, surface);
    Polygon({h00, h01, h11, h10}, cap, surface);
    Polygon({l01, l00, l10, l11}, cap, surface);
}

// Base is the middle of the bottom circle, and bottom and top are radii. A radius of 0 makes a
// cone: both upper corners of each side fall together, Polygon turns the quad into a triangle, and
// that cap disappears.
void ModelBuilder::Frustum(Vec3 base, float bottom, float top, float height, int sides, Swatch side,
                           Swatch caps, Surface surface)
{
    const std::vector<Vec3> low = Ring(base, base.y, bottom, sides);
    const std::vector<Vec3> high = Ring(base, base.y + height, top, sides);
    for (size_t i = 0; i < low.size(); ++i) {
        const size_t j = (i + 1) % low.size();
        Polygon({low[i], high[i], high[j], low[j]}, side, surface);
    }
    // The ring runs clockwise seen from above, so the top cap takes it backwards.
    Polygon(std::vector<Vec3>(high.rbegin(), high.rend()), caps, surface);
    // Clockwise from above is anticlockwise from below, so the bottom cap can use the ring as it
    // is.
    Polygon(low, caps, surface);
}

// Builds quads between neighbouring rings, from the pole at +y down to the one at -y; Polygon
// reduces those touching a pole to triangles. Roughness moves each corner along its line from the
// centre: 0.1 puts it between 0.9 and 1.1 of the radii. It needs at least 2 rings and 3 segments
// to enclose space.
void ModelBuilder::Sphere(Vec3 centre, Vec3 radii, int segments, int rings, Swatch swatch, float roughness,
                          uint32_t seed, Surface surface)
{
    auto corner = [&](int ring, int segment) {
        // The last segment ends where the first begins. Wrapping the number gives both the same
        // angle and the same jitter, so no gap opens along the seam.
        segment %= segments;
        const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
        const bool pole = ring == 0 || ring == rings;
        const float scale = pole ? 1.0f : 1.0f + roughness * Jitter(seed, ring, segment);
        // A pole is one point for every segment: the sine of pi in floats is not quite zero, and
        // corners a hair apart would leave the sphere open there.
        const float across = pole ? 0.0f : std::sin(theta);
        const float up = ring == 0 ? 1.0f : ring == rings ? -1.0f : std::cos(theta);
        return Vec3{centre.x + scale * radii.x * across * std::cos(phi), centre.y + scale * radii.y * up,
                    centre.z + scale * radii.z * across * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            Polygon({corner(r, s), corner(r, s + 1), corner(r + 1, s + 1), corner(r + 1, s)}, swatch,
                    surface);
}

// A single face looking up, because the clockwise ring is taken backwards; nothing is added for
// the underside.
void ModelBuilder::Disc(Vec3 centre, float radius, int sides, Swatch swatch, Surface surface)
{
    const std::vector<Vec3> ring = Ring(centre, centre.y, radius, sides);
    Polygon(std::vector<Vec3>(ring.rbegin(), ring.rend()), swatch, surface);
}

// Changes what has already been built, while the builder's own placement affects only faces added
// later.
void ModelBuilder::Transform(const Placement& placement)
{
    // Normals go through the cofactor matrix (the inverse transposed, times the determinant),
    // which keeps them square to their faces under any scale; a mirror turns the faces' corners
    // round as well, so both flip back with the determinant's sign.
    const auto& m = placement.linear;
    const std::array<float, 9> cofactor = {
        m[4] * m[8] - m[5] * m[7], m[5] * m[6] - m[3] * m[8], m[3] * m[7] - m[4] * m[6],
        m[2] * m[7] - m[1] * m[8], m[0] * m[8] - m[2] * m[6], m[1] * m[6] - m[0] * m[7],
        m[1] * m[5] - m[2] * m[4], m[2] * m[3] - m[0] * m[5], m[0] * m[4] - m[1] * m[3]};
    const float determinant = m[0] * cofactor[0] + m[1] * cofactor[1] + m[2] * cofactor[2];
    const float sign = determinant < 0 ? -1.0f : 1.0f;
    for (CxmVertex& vertex : mVertices) {
        const Vec3 p = placement.Point({vertex.position[0], vertex.position[1], vertex.position[2]});
        vertex.position = {p.x, p.y, p.z};
        const auto& n = vertex.normal;
        // Computed in full before vertex.normal is written, since n refers to that same array.
        // Under Scale({2, 1, 1}) a normal along (1, 1, 0) becomes (1, 2, 0), which is square to
        // the stretched face.
        Vec3 turned{cofactor[0] * n[0] + cofactor[1] * n[1] + cofactor[2] * n[2],
                    cofactor[3] * n[0] + cofactor[4] * n[1] + cofactor[5] * n[2],
                    cofactor[6] * n[0] + cofactor[7] * n[1] + cofactor[8] * n[2]};
        // The signed length does the flip. Mirroring x gives the cofactor diagonal (1, -1, -1), so
        // a normal (1, 0, 0) stays put and dividing by -1 turns it into (-1, 0, 0). A length of
        // zero, from a scale that flattens the model, leaves the old normal.
        const float length = std::sqrt(Dot(turned, turned)) * sign;
        if (length != 0)
            vertex.normal = {turned.x / length, turned.y / length, turned.z / length};
    }
    if (determinant < 0)
        for (std::vector<uint32_t>& indices : mIndices)
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                std::swap(indices[i + 1], indices[i + 2]);
}

// Moves each triangle's corners through map and rebuilds it with three vertices of its own and a
// fresh flat normal, so a box grows from 24 vertices to 36. The map is called again for each use
// of a point and must return the same result for the same input, or joined faces come apart. The
// winding is kept, so a map that mirrors would turn the model inside out.
void ModelBuilder::Deform(const std::function<Vec3(Vec3)>& map)
{
    std::vector<CxmVertex> vertices;
    for (std::vector<uint32_t>& indices : mIndices) {
        std::vector<uint32_t> kept;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::array<CxmVertex, 3> corners;
            std::array<Vec3, 3> p;
            for (size_t k = 0; k < 3; ++k) {
                corners[k] = mVertices[indices[i + k]];
                const auto& q = corners[k].position;
                p[k] = map({q[0], q[1], q[2]});
                corners[k].position = {p[k].x, p[k].y, p[k].z};
            }
            const Vec3 a = Sub(p[1], p[0]), b = Sub(p[2], p[0]);
            const Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
            const float length = std::sqrt(Dot(n, n));
            // The length is twice the triangle's area; one that map has squashed to nearly nothing
            // has no usable normal and is dropped.
            if (length <= 1e-8f)
                continue;
            for (CxmVertex& corner : corners) {
                corner.normal = {n.x / length, n.y / length, n.z / length};
                kept.push_back(static_cast<uint32_t>(vertices.size()));
                vertices.push_back(corner);
            }
        }
        indices = std::move(kept);
    }
    // Replaced only after the last surface is done, because the loop still reads old vertices
    // through the old indices.
    mVertices = std::move(vertices);
}

// Keeps the part where the dot product of normal and position is at most offset, so {0, 1, 0} with
// height 2 keeps everything up to y = 2. The cut is left open, with no face across it. Normal need
// not have unit length, as only signs and ratios of the distances are used.
void ModelBuilder::Clip(Vec3 normal, float offset)
{
    const auto distance = [&](const CxmVertex& v) {
        return normal.x * v.position[0] + normal.y * v.position[1] + normal.z * v.position[2] - offset;
    };
    const auto between = [](const CxmVertex& a, const CxmVertex& b, float t) {
        // Starting from a copy of a takes its normal along; that fits flat faces, whose corners
        // share one normal.
        CxmVertex v = a;
        for (size_t k = 0; k < 3; ++k)
            v.position[k] = a.position[k] + (b.position[k] - a.position[k]) * t;
        for (size_t k = 0; k < 2; ++k)
            v.texCoord[k] = a.texCoord[k] + (b.texCoord[k] - a.texCoord[k]) * t;
        return v;
    };
    std::vector<CxmVertex> vertices;
    for (std::vector<uint32_t>& indices : mIndices) {
        std::vector<uint32_t> kept;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // One plane cuts a triangle into at most four corners on the kept side.
            std::vector<CxmVertex> inside;
            for (size_t k = 0; k < 3; ++k) {
                const CxmVertex& a = mVertices[indices[i + k]];
                const CxmVertex& b = mVertices[indices[i + (k + 1) % 3]];
                // With da = -1 and db = 3 the edge is cut at t = -1 / -4 = 0.25, a quarter of the
                // way from a. The signs differ whenever this is used, so the divisor is never
                // zero.
                const float da = distance(a), db = distance(b);
                if (da <= 0)
                    inside.push_back(a);
                // A corner on the plane is kept as it is; only an edge from one side to the
                // other gets a new corner.
                if ((da < 0 && db > 0) || (da > 0 && db < 0))
                    inside.push_back(between(a, b, da / (da - db)));
            }
            const auto first = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), inside.begin(), inside.end());
            // With two corners kept, the two cut edges add two more and the fan gives two
            // triangles. Corners are collected in edge order, so the winding survives.
            for (uint32_t k = 1; k + 1 < inside.size(); ++k) {
                const auto& p0 = inside[0].position;
                const auto& p1 = inside[k].position;
                const auto& p2 = inside[k + 1].position;
                const Vec3 e1{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
                const Vec3 e2{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
                const Vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
                // What is left of a face lying in the plane has no area.
                if (Dot(n, n) > 1e-10f)
                    kept.insert(kept.end(), {first, first + k, first + k + 1});
            }
        }
        indices = std::move(kept);
    }
    mVertices = std::move(vertices);
}

// Finds triangles of the first surface that lie at y = 0 and face down, and adds an upward copy of
// each at the given height. An opened shell then shows a floor in the shape of its base.
void ModelBuilder::CoverGround(float height, Swatch swatch)
{
    const std::array<float, 2> uv = GetSwatchCentre(swatch);
    std::vector<uint32_t>& indices = mIndices[0];
    // The count is fixed before the loop because the copies are appended to the same list and must
    // not be visited themselves.
    const size_t count = indices.size();
    for (size_t i = 0; i + 2 < count; i += 3) {
        bool onGround = true;
        for (size_t k = 0; k < 3; ++k) {
            const CxmVertex& v = mVertices[indices[i + k]];
            onGround = onGround && std::fabs(v.position[1]) < 1e-3f && v.normal[1] < -0.99f;
        }
        if (!onGround)
            continue;
        // The same corners raised, taken the other way round so the copy faces up.
        const auto first = static_cast<uint32_t>(mVertices.size());
        for (size_t k : {size_t{0}, size_t{2}, size_t{1}}) {
            // A copy, not a reference: push_back may move the vertex storage.
            CxmVertex v = mVertices[indices[i + k]];
            v.position[1] = height;
            v.normal = {0, 1, 0};
            v.texCoord = uv;
            mVertices.push_back(v);
        }
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
}

void ModelBuilder::Remove(Surface surface)
{
    mIndices[static_cast<size_t>(surface)].clear();
    // Keeps only the vertices the other surfaces still use.
    std::vector<CxmVertex> vertices;
    // Maps old vertex numbers to new ones, with UINT32_MAX for those not moved yet. Vertices are
    // renumbered in order of first use, so indices 4, 5, 4 become 0, 1, 0. Dropping the unused
    // ones also keeps them out of the bounding sphere in Build.
    std::vector<uint32_t> moved(mVertices.size(), UINT32_MAX);
    for (std::vector<uint32_t>& indices : mIndices)
        for (uint32_t& index : indices) {
            if (moved[index] == UINT32_MAX) {
                moved[index] = static_cast<uint32_t>(vertices.size());
                vertices.push_back(mVertices[index]);
            }
            index = moved[index];
        }
    mVertices = std::move(vertices);
}

void ModelBuilder::Recolour(const std::function<Swatch(Swatch)>& map, Surface surface)
{
    // Triangles share vertices, and mapping one twice would go a step too far: with
    // Shapes::Scorched, WHITE would pass LIGHT_GREY and end as GREY.
    std::vector<bool> done(mVertices.size(), false);
    for (uint32_t index : mIndices[static_cast<size_t>(surface)]) {
        if (done[index])
            continue;
        done[index] = true;
        CxmVertex& vertex = mVertices[index];
        vertex.texCoord = GetSwatchCentre(map(GetSwatchAt(vertex.texCoord)));
    }
}

// Writes one material and one part for each surface that has triangles. The indices stay relative
// to the single vertex list, so parts differ only in their index range.
CxmModel ModelBuilder::Build() const
{
    CxmModel model;
    model.vertices = mVertices;
    for (size_t surface = 0; surface < mIndices.size(); ++surface) {
        const std::vector<uint32_t>& indices = mIndices[surface];
        if (indices.empty())
            continue;
        CxmMaterial material;
        material.textureName = K_PALETTE_TEXTURE_NAME;
        switch (static_cast<Surface>(surface)) {
        case Surface::SOLID:
            material.effectName = "DrawSpecular";
            material.specular = {0.35f, 0.35f, 0.35f};
            material.shininess = 16.0f;
            break;
        case Surface::GLOW:
            material.effectName = "DrawIlluminance";
            material.emissive = mGlow;
            break;
        case Surface::SHADED:
            material.textureName = K_SHADED_PALETTE_TEXTURE_NAME;
            [[fallthrough]];
        case Surface::MATTE:
            material.effectName = "DrawModel";
            break;
        }
        CxmPart part;
        // Both values are read before anything is appended, so they name the slots about to be
        // filled. Skipped surfaces take no slot: if only GLOW has triangles, its material is
        // number 0.
        part.material = static_cast<uint16_t>(model.materials.size());
        part.firstIndex = static_cast<uint16_t>(model.indices.size());
        part.indexCount = static_cast<uint16_t>(indices.size());
        for (uint32_t index : indices)
            model.indices.push_back(static_cast<uint16_t>(index));
        model.materials.push_back(material);
        model.parts.push_back(part);
    }

    if (!mVertices.empty()) {
        std::array<float, 3> low = mVertices[0].position, high = low;
        for (const CxmVertex& v : mVertices)
            for (size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], v.position[k]);
                high[k] = std::max(high[k], v.position[k]);
            }
        // The sphere sits at the middle of the bounding box and reaches the farthest vertex. It
        // holds the whole model but need not be the smallest one; a 2 by 2 by 2 box gives a radius
        // of about 1.73. With no vertices the sphere keeps its default.
        const Vec3 centre{(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
        float radius = 0;
        for (const CxmVertex& v : mVertices) {
            const Vec3 d = Sub({v.position[0], v.position[1], v.position[2]}, centre);
            radius = std::max(radius, std::sqrt(Dot(d, d)));
        }
        model.boundingSphere = {centre.x, centre.y, centre.z, radius};
    }
    return model;
}

} // namespace DataBuilder
