#include "DataBuilder/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DataBuilder {
namespace {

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
    uint32_t h =
        seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^ static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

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

std::array<float, 2> GetSwatchCentre(Swatch swatch)
{
    const int index = static_cast<int>(swatch);
    const float cells = static_cast<float>(K_PALETTE_SWATCHES_PER_ROW);
    return {(static_cast<float>(index % K_PALETTE_SWATCHES_PER_ROW) + 0.5f) / cells,
            (static_cast<float>(index / K_PALETTE_SWATCHES_PER_ROW) + 0.5f) / cells};
}

std::vector<uint8_t> BuildPalettePixels()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(K_PALETTE_SIZE) * K_PALETTE_SIZE * 4, 255);
    for (int y = 0; y < K_PALETTE_SIZE; ++y) {
        for (int x = 0; x < K_PALETTE_SIZE; ++x) {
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
    result.offset = next.Point(offset);
    return result;
}

Vec3 Placement::Point(Vec3 p) const
{
    const auto& m = linear;
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + offset.x, m[3] * p.x + m[4] * p.y + m[5] * p.z + offset.y,
            m[6] * p.x + m[7] * p.y + m[8] * p.z + offset.z};
}

void ModelBuilder::Polygon(const std::vector<Vec3>& corners, Swatch swatch, Surface surface)
{
    std::vector<Vec3> placed;
    // A mirroring placement turns the winding round; taking the corners backwards keeps the
    // face looking outwards.
    const auto& m = mPlacement.linear;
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
    while (placed.size() > 1 &&
           Dot(Sub(placed.front(), placed.back()), Sub(placed.front(), placed.back())) <= 1e-12f)
        placed.pop_back();
    if (placed.size() < 3)
        return;
    Vec3 n = NewellNormal(placed);
    const float length = std::sqrt(Dot(n, n));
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
    std::vector<uint32_t>& indices = mIndices[surface == Surface::SOLID ? 0 : 1];
    for (uint32_t i = 1; i + 1 < placed.size(); ++i)
        indices.insert(indices.end(), {first, first + i, first + i + 1});
}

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
    for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner)
        behind.push_back(Sub(*corner, n));
    Polygon(behind, back, surface);
}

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
    Polygon(low, caps, surface);
}

void ModelBuilder::Sphere(Vec3 centre, Vec3 radii, int segments, int rings, Swatch swatch, float roughness,
                          uint32_t seed, Surface surface)
{
    auto corner = [&](int ring, int segment) {
        segment %= segments;
        const float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
        const bool pole = ring == 0 || ring == rings;
        const float scale = pole ? 1.0f : 1.0f + roughness * Jitter(seed, ring, segment);
        return Vec3{centre.x + scale * radii.x * std::sin(theta) * std::cos(phi),
                    centre.y + scale * radii.y * std::cos(theta),
                    centre.z + scale * radii.z * std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            Polygon({corner(r, s), corner(r, s + 1), corner(r + 1, s + 1), corner(r + 1, s)}, swatch,
                    surface);
}

void ModelBuilder::Disc(Vec3 centre, float radius, int sides, Swatch swatch, Surface surface)
{
    const std::vector<Vec3> ring = Ring(centre, centre.y, radius, sides);
    Polygon(std::vector<Vec3>(ring.rbegin(), ring.rend()), swatch, surface);
}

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
        if (surface == 0) {
            material.effectName = "DrawSpecular";
            material.specular = {0.35f, 0.35f, 0.35f};
            material.shininess = 16.0f;
        } else {
            material.effectName = "DrawIlluminance";
            material.emissive = mGlow;
        }
        CxmPart part;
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
